/*
 * Tests the stored animation format: a header of three little-endian 16-bit values (frames, width,
 * height), then frames of three planes. Each plane is (width + 1) * (height + 1) bytes.
 * StoredAnimation and StoredPlanes check a file against its header before any read and throw
 * FileError on damage. StoredWriter leaves the old file in place until close() puts the new bytes
 * there whole.
 */
#include "core/StoredAnimation.h"

#include "FileBytes.h"
#include "support/HostFixture.h"
#include "support/Planes.h"

#include <QDir>

using namespace lvtest;

namespace {

class StoredAnimationTest : public HostFixture {};

// Paths lie in the fixture's temporary folder. A slot exists as soon as its file does, even an
// empty one.
TEST_F(StoredAnimationTest, SlotNamesCarryTheBlankBeforeTheNumber) {
    EXPECT_EQ(lv::slotFilePath(0), temp("AnimSlot 0.dat"));
    EXPECT_EQ(lv::slotFilePath(3), temp("AnimSlot 3.dat"));
    EXPECT_EQ(lv::slotThumbPath(2), temp("AnimThumb 2.bmp"));
    EXPECT_FALSE(lv::slotExists(1));
    writeBytes(temp("AnimSlot 1.dat"), {});
    EXPECT_TRUE(lv::slotExists(1));
}

TEST_F(StoredAnimationTest, ReadsFramesInFileOrderAndStopsWhereTheHeaderSays) {
    // Two frames of 2 x 1 (W = 1, H = 0), then a stale tail from an older, longer file.
    const QByteArray file = le16({2, 1, 0}) + bytes({1, 2, 3, 4, 5, 6}) + bytes({7, 8, 9, 10, 11, 12}) +
                            bytes({99, 99, 99, 99, 99, 99});
    writeBytes(temp("s.dat"), file);
    lv::StoredAnimation s(temp("s.dat"));
    EXPECT_EQ(s.frames(), 2);
    EXPECT_EQ(s.width(), 1);
    EXPECT_EQ(s.height(), 0);
    const lv::RgbPlanes f0 = s.readFrame();
    EXPECT_EQ(f0.R, plane(1, 0, {1, 2}));
    EXPECT_EQ(f0.G, plane(1, 0, {3, 4}));
    EXPECT_EQ(f0.B, plane(1, 0, {5, 6}));
    EXPECT_EQ(s.readFrame().B, plane(1, 0, {11, 12}));
    // The third read throws although six bytes remain, because the header says two frames.
    EXPECT_THROW(s.readFrame(), lv::FileError);
}

TEST_F(StoredAnimationTest, UndoLayoutWithNoFramesHoldsOnePicture) {
    writeBytes(temp("u.dat"), le16({0, 0, 0}) + bytes({7, 8, 9}));
    // In the Undo layout a header of zero frames still means one picture of (0 + 1) * (0 + 1) = 1
    // byte per plane, so 7, 8 and 9 are R, G and B.
    lv::StoredAnimation s(temp("u.dat"), lv::StoredAnimation::Layout::Undo);
    EXPECT_EQ(s.frames(), 0);
    EXPECT_EQ(s.pictures(), 1);
    EXPECT_EQ(s.readFrame().G, plane(0, 0, {8}));
    EXPECT_THROW(s.readFrame(), lv::FileError);
}

struct BadFile {
    const char* what;
    QByteArray bytes;
    lv::StoredAnimation::Layout layout;
};

TEST_F(StoredAnimationTest, RefusesDamagedOrForeignFilesBeforeReading) {
    using L = lv::StoredAnimation::Layout;
    // The constructor must refuse each case with the one message "Error when reading file". For
    // example, "one byte short" has two frames of 1 x 1 that need 2 * 3 = 6 bytes, but only 5
    // follow. "No frames" passes only in the Undo layout, and the oversized header asks for far
    // more than the three bytes present.
    const BadFile cases[] = {
        {"empty", {}, L::Slot},
        {"header cut short", le16({1, 0}), L::Slot},
        {"negative frames", le16({-1, 0, 0}) + bytes({1, 2, 3}), L::Undo},
        {"negative width", le16({1, -2, 0}) + bytes({1, 2, 3}), L::Slot},
        {"negative height", le16({1, 0, -1}) + bytes({1, 2, 3}), L::Slot},
        {"no frames in a slot", le16({0, 0, 0}) + bytes({1, 2, 3}), L::Slot},
        {"one byte short", le16({2, 0, 0}) + bytes({1, 2, 3, 4, 5}), L::Slot},
        {"undo picture missing", le16({0, 1, 1}), L::Undo},
        {"oversized header", le16({32767, 32767, 32767}) + bytes({1, 2, 3}), L::Slot},
    };
    for (const BadFile& c : cases) {
        writeBytes(temp("bad.dat"), c.bytes);
        try {
            lv::StoredAnimation s(temp("bad.dat"), c.layout);
            ADD_FAILURE() << c.what << ": accepted";
        } catch (const lv::FileError& e) {
            EXPECT_STREQ(e.what(), "Error when reading file") << c.what;
        }
    }
    EXPECT_THROW(lv::StoredAnimation(temp("missing.dat")), lv::FileError);
}

TEST_F(StoredAnimationTest, PlanesFilesAreCheckedTheSameWay) {
    writeBytes(temp("a.dat"), le16({1, 0}) + bytes({5, 6}));
    lv::StoredPlanes a(temp("a.dat"), 1);
    EXPECT_EQ(a.readPlane(), plane(1, 0, {5, 6}));
    EXPECT_THROW(a.readPlane(), lv::FileError);

    EXPECT_THROW(lv::StoredPlanes(temp("a.dat"), 3), lv::FileError);  // 2 of 6 plane bytes
    writeBytes(temp("b.dat"), le16({-1, 0}) + bytes({5, 6}));
    // A negative width is refused here as well.
    EXPECT_THROW(lv::StoredPlanes(temp("b.dat"), 1), lv::FileError);
    // Three bytes hold the first header value and only half of the second.
    writeBytes(temp("c.dat"), bytes({1, 0, 0}));
    EXPECT_THROW(lv::StoredPlanes(temp("c.dat"), 1), lv::FileError);
}

TEST_F(StoredAnimationTest, PeekHeaderReadsZerosPastTheEnd) {
    writeBytes(temp("p.dat"), le16({30, 319}) + bytes({5}));
    // peekHeader does not validate. The third value has one byte of two, yet reads 0, and a
    // missing file gives three zeros rather than throwing.
    EXPECT_EQ(lv::StoredAnimation::peekHeader(temp("p.dat")), (std::array<int32_t, 3>{30, 319, 0}));
    EXPECT_EQ(lv::StoredAnimation::peekHeader(temp("none.dat")), (std::array<int32_t, 3>{0, 0, 0}));
}

TEST_F(StoredAnimationTest, WriterLeavesExactlyItsBytesOnceClosedAndTheOldFileUntilThen) {
    const QByteArray old = bytes({9, 9, 9, 9, 9, 9, 9, 9, 9, 9});
    writeBytes(temp("w.dat"), old);
    {
        // Dropping the writer without close() leaves the old ten bytes untouched.
        lv::StoredWriter dropped(temp("w.dat"));  // a save that ends part-way
        dropped.writeHeader({1, 0, 0});
    }
    EXPECT_EQ(fileBytes(temp("w.dat")), old);
    lv::StoredWriter w(temp("w.dat"));
    w.writeHeader({1, 0, 0});
    w.writePlane(plane(0, 0, {42}));
    // Before close() the path still holds the old bytes. Afterwards it holds exactly the header
    // and one plane, and the folder lists no other file.
    EXPECT_EQ(fileBytes(temp("w.dat")), old);
    w.close();
    EXPECT_EQ(fileBytes(temp("w.dat")), le16({1, 0, 0}) + bytes({42}));
    EXPECT_EQ(QDir(tempDir.path()).entryList(QDir::Files), QStringList{"w.dat"});
}

TEST_F(StoredAnimationTest, HeaderValuesMustFitSixteenBits) {
    // 32767 is the largest value accepted; 32768 and negative values throw.
    EXPECT_NO_THROW(lv::checkFitsHeader({0, 32767, 1}));
    EXPECT_THROW(lv::checkFitsHeader({32768, 1, 1}), lv::FileError);
    EXPECT_THROW(lv::checkFitsHeader({1, -1, 1}), lv::FileError);
    lv::StoredWriter w(temp("big.dat"));
    // The throw comes before anything is written, so after close() the file reads as no bytes.
    EXPECT_THROW(w.writeHeader({40000, 0, 0}), lv::FileError);
    w.close();
    EXPECT_TRUE(fileBytes(temp("big.dat")).isEmpty());
}

}  // namespace
