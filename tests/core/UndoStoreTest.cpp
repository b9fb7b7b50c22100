#include "core/UndoStore.h"

#include "FileBytes.h"
#include "support/FileCutDuringRun.h"
#include "support/HostFixture.h"
#include "support/Planes.h"
#include "support/QtPrint.h"
#include "support/WriteFault.h"

#include <QDir>

using namespace lvtest;

namespace {

class UndoStoreTest : public HostFixture {
protected:
    quorvelle::Model& model() { return host->model(); }
    void expectReleased() {
        EXPECT_FALSE(host->locked());
        EXPECT_FALSE(host->busyPointer());
        EXPECT_EQ(host->progress(), 0);
    }
    // The tail of the recorded calls.
    QStringList lastCalls(int n) { return host->calls().mid(host->calls().size() - n); }
};

TEST_F(UndoStoreTest, SingleComesOutByteForByte) {
    // A 2 x 1 picture: planes of (W+1)(H+1) = 3 x 2 bytes.
    model().newBuffer(2, 1);
    lv::RgbPlanes pic;
    pic.R = plane(2, 1, {1, 2, 3, 4, 5, 6});
    pic.G = plane(2, 1, {11, 12, 13, 14, 15, 16});
    pic.B = plane(2, 1, {21, 22, 23, 24, 25, 26});
    model().setCurrent(pic);
    model().setAlpha(plane(2, 1, {31, 32, 33, 34, 35, 36}));
    model().setSwap(quorvelle::Channel::R, plane(2, 1, {41, 42, 43, 44, 45, 46}));
    model().setSwap(quorvelle::Channel::G, plane(2, 1, {51, 52, 53, 54, 55, 56}));
    model().setSwap(quorvelle::Channel::B, plane(2, 1, {61, 62, 63, 64, 65, 66}));
    host->setRecording(true);

    ASSERT_TRUE(lv::SaveAnimUndo());

    EXPECT_EQ(fileBytes(temp("AnimUndo.dat")),
              le16({0, 2, 1}) + bytes({1, 2, 3, 4, 5, 6, 11, 12, 13, 14, 15, 16, 21, 22, 23, 24, 25, 26}));
    EXPECT_EQ(fileBytes(temp("AlphaUndo.dat")), le16({2, 1}) + bytes({31, 32, 33, 34, 35, 36}));
    EXPECT_EQ(fileBytes(temp("SwapUndo.dat")),
              le16({2, 1}) + bytes({41, 42, 43, 44, 45, 46, 51, 52, 53, 54, 55, 56, 61, 62, 63, 64, 65, 66}));
    // No scrubber without frames.
    EXPECT_EQ(host->calls(), (QStringList{"Quo_Lock", "Quo_ChangePointer(11)", "Quo_GotoFrame(0)",
                                          "Quo_SetProgress(0)", "Quo_RestorePointer", "Quo_Unlock"}));
    expectReleased();
    EXPECT_TRUE(ui.messages.isEmpty());
}

TEST_F(UndoStoreTest, AnimationSavesEveryFrameAndReturnsToTheCurrentOne) {
    makeAnimation(1, 0, 3);  // frames of 2 x 1 bytes, grey 1/2/3, 11/12/13, 21/22/23
    model().gotoFrame(1);
    host->setRecording(true);

    ASSERT_TRUE(lv::SaveAnimUndo());

    EXPECT_EQ(fileBytes(temp("AnimUndo.dat")),
              le16({3, 1, 0}) + bytes({1, 1, 2, 2, 3, 3, 11, 11, 12, 12, 13, 13, 21, 21, 22, 22, 23, 23}));
    EXPECT_EQ(model().currentFrame(), 1);
    EXPECT_EQ(lastCalls(5), (QStringList{"Quo_GotoFrame(1)", "Quo_ShowScrub(1, 3)", "Quo_SetProgress(0)",
                                         "Quo_RestorePointer", "Quo_Unlock"}));
    // The current frame is stored back before the frames are read.
    EXPECT_EQ(host->calls().mid(2, 3), (QStringList{"Quo_SetRFrame(1)", "Quo_SetGFrame(1)", "Quo_SetBFrame(1)"}));
    expectReleased();
}

TEST_F(UndoStoreTest, ThirtyFramesRoundTrip) {
    makeAnimation(319, 239, 30);
    model().setAlpha(pattern(319, 239, 7));
    model().setSwap(quorvelle::Channel::G, pattern(319, 239, 9));
    const std::vector<lv::RgbPlanes> before = [&] {
        std::vector<lv::RgbPlanes> v;
        for (int i = 0; i < 30; ++i) v.push_back(model().frameRef(i));
        return v;
    }();
    const lv::ColorPlane alpha = model().alpha();
    const lv::ColorPlane swapG = model().swap(quorvelle::Channel::G);
    model().gotoFrame(12);

    ASSERT_TRUE(lv::SaveAnimUndo());
    EXPECT_EQ(QFileInfo(temp("AnimUndo.dat")).size(), 6 + 30 * 3 * 320 * 240);
    model().newBuffer(9, 9);  // the user goes on and changes everything

    for (int pass = 0; pass < 2; ++pass) {  // a restore leaves the files: undo works twice
        lv::RestoreAnimUndo();
        ASSERT_EQ(model().totalFrames(), 30);
        EXPECT_EQ(model().width(), 319);
        EXPECT_EQ(model().height(), 239);
        for (int i = 0; i < 30; ++i) EXPECT_EQ(model().frameRef(i), before[static_cast<size_t>(i)]) << i;
        EXPECT_EQ(model().alpha(), alpha);
        EXPECT_EQ(model().swap(quorvelle::Channel::G), swapG);
        EXPECT_EQ(model().currentFrame(), 0);
        expectReleased();
        model().createAnim(2);
    }
    EXPECT_TRUE(QFile::exists(temp("AnimUndo.dat")));
}

TEST_F(UndoStoreTest, SinglePictureRoundTrip) {
    model().newBuffer(3, 2);
    model().setCurrent(patterned(3, 2));
    ASSERT_TRUE(lv::SaveAnimUndo());
    makeAnimation(3, 2, 4);
    host->setRecording(true);

    lv::RestoreAnimUndo();

    EXPECT_EQ(model().totalFrames(), 0);
    EXPECT_EQ(model().current(), patterned(3, 2));
    EXPECT_TRUE(host->calls().contains("Quo_CreateAnimAdv(0, 2)"));
}

TEST_F(UndoStoreTest, AShorterSaveLeavesExactlyItsBytes) {
    makeAnimation(1, 1, 20);
    ASSERT_TRUE(lv::SaveAnimUndo());
    makeAnimation(1, 1, 10);
    ASSERT_TRUE(lv::SaveAnimUndo());
    EXPECT_EQ(fileBytes(temp("AnimUndo.dat")).size(), 6 + 10 * 3 * 4);
    EXPECT_EQ(fileBytes(temp("AnimUndo.dat")).left(2), le16({10}));
    model().newBuffer(5, 5);
    lv::RestoreAnimUndo();
    EXPECT_EQ(model().totalFrames(), 10);
    EXPECT_EQ(model().frameRef(9), solid(1, 1, 91, 92, 93));
}

// The three files are one undo: a save that fails at the last of them keeps all three as they were, and the
// host as it was; "Undo" then gives back the earlier undo whole.
TEST_F(UndoStoreTest, ASaveThatFailsKeepsTheUndoThatWasThereWhole) {
    makeAnimation(2, 1, 20);
    model().setAlpha(pattern(2, 1, 4));
    ASSERT_TRUE(lv::SaveAnimUndo());
    QByteArray saved[4];
    const char* names[4] = {"AnimUndo.dat", "AlphaUndo.dat", "SwapUndo.dat", "AnimUndo.set"};
    for (int k = 0; k < 4; ++k) saved[k] = fileBytes(temp(names[k]));

    makeAnimation(3, 2, 10);
    model().gotoFrame(6);
    model().setAlpha(pattern(3, 2, 5));
    model().setSwap(quorvelle::Channel::B, pattern(3, 2, 6));
    const lv::RgbPlanes swap = model().swapRef();
    {
        WriteFault full("SwapUndo.dat", 10);
        EXPECT_FALSE(lv::SaveAnimUndo());
    }
    EXPECT_EQ(ui.messages, QStringList{"Error when writing file: " + temp("SwapUndo.dat") + "\nthe disk is full"});
    for (int k = 0; k < 4; ++k) EXPECT_EQ(fileBytes(temp(names[k])), saved[k]) << names[k];
    EXPECT_EQ(QDir(tempDir.path()).entryList(QDir::Files).size(), 4);  // no unfinished copy left
    EXPECT_EQ(model().totalFrames(), 10);
    for (int i = 0; i < 10; ++i) EXPECT_EQ(model().frameRef(i), animationFrame(3, 2, i)) << i;
    EXPECT_EQ(model().currentFrame(), 6);
    EXPECT_EQ(model().alpha(), pattern(3, 2, 5));
    EXPECT_EQ(model().swapRef(), swap);
    expectReleased();

    lv::RestoreAnimUndo();
    ASSERT_EQ(model().totalFrames(), 20);
    for (int i = 0; i < 20; ++i) EXPECT_EQ(model().frameRef(i), animationFrame(2, 1, i)) << i;
    EXPECT_EQ(model().alpha(), pattern(2, 1, 4));
}

// A restore whose file fails part-way (cut while it is read) gives the user's animation back, on the frame they
// stood on, and releases the host before it says why.
TEST_F(UndoStoreTest, ARestoreThatFailsPartWayGivesTheAnimationBackBeforeItSaysWhy) {
    makeAnimation(99, 99, 4);  // frames of 30 KB, more than the reader reads ahead
    ASSERT_TRUE(lv::SaveAnimUndo());
    makeAnimation(9, 9, 6);
    model().gotoFrame(4);
    lvtest::FileCutDuringRun cut(temp("AnimUndo.dat"), 6 + 2 * 3 * 100 * 100);
    host->setView(&cut);
    host->setRecording(true);
    EXPECT_FALSE(lv::RestoreAnimUndo());
    host->setView(nullptr);
    EXPECT_EQ(ui.messages, QStringList{"Error when reading file"});
    EXPECT_EQ(model().totalFrames(), 6);
    EXPECT_EQ(model().frameRef(5), lvtest::animationFrame(9, 9, 5));
    EXPECT_EQ(model().currentFrame(), 4);
    EXPECT_EQ(lastCalls(3), (QStringList{"Quo_RestorePointer", "Quo_Unlock", "Quo_MessageBox(Error when reading file)"}));
    expectReleased();
}

TEST_F(UndoStoreTest, RestoreWithoutFilesStillGoesToFrameZeroAndReleases) {
    makeAnimation(2, 2, 5);
    model().gotoFrame(3);
    host->setRecording(true);
    lv::RestoreAnimUndo();
    EXPECT_EQ(host->calls(), (QStringList{"Quo_Lock", "Quo_ChangePointer(11)", "Quo_GotoFrame(0)", "Quo_Refresh",
                                          "Quo_SetProgress(0)", "Quo_RestorePointer", "Quo_Unlock"}));
    EXPECT_EQ(model().totalFrames(), 5);
    EXPECT_EQ(model().currentFrame(), 0);
}

TEST_F(UndoStoreTest, AlphaAndSwapComeBackOnlyWhenTheirSizeFits) {
    model().newBuffer(2, 2);
    model().setAlpha(pattern(2, 2, 1));
    model().setSwap(quorvelle::Channel::R, pattern(2, 2, 2));
    ASSERT_TRUE(lv::SaveAnimUndo());

    // Resized since, but the animation file rebuilds the old size: both fit again.
    model().newBuffer(4, 4);
    lv::RestoreAnimUndo();
    EXPECT_EQ(model().alpha(), pattern(2, 2, 1));
    EXPECT_EQ(model().swap(quorvelle::Channel::R), pattern(2, 2, 2));

    // Without the animation file the others are no undo of their own: the picture keeps its new size and
    // neither is touched.
    QFile::remove(temp("AnimUndo.dat"));
    model().newBuffer(4, 4);
    model().setAlpha(pattern(4, 4, 5));
    const lv::RgbPlanes swap = model().swapRef();
    lv::RestoreAnimUndo();
    EXPECT_EQ(model().width(), 4);
    EXPECT_EQ(model().alpha(), pattern(4, 4, 5));
    EXPECT_EQ(model().swapRef(), swap);
    EXPECT_EQ(ui.messages, QStringList{"The undo files do not belong together: AnimUndo.dat is missing. Nothing "
                                       "was restored."});
}

// An effect's "Undo" puts the frames back into the picture the user opened: its name stays.
TEST_F(UndoStoreTest, ARestoreKeepsThePicturesName) {
    lv::HostObject h;
    h.Quo_RenameBuffer("picA.png");
    makeAnimation(3, 2, 4);
    ASSERT_TRUE(lv::SaveAnimUndo());
    model().newBuffer(5, 5);
    lv::RestoreAnimUndo();
    EXPECT_EQ(model().totalFrames(), 4);
    EXPECT_EQ(host->pictureName(), "picA.png");
}

struct Damage {
    const char* file;
    QByteArray bytes;
};

TEST_F(UndoStoreTest, DamagedFileChangesNothing) {
    const Damage cases[] = {
        {"AnimUndo.dat", le16({1, 0})},                                  // short header
        {"AnimUndo.dat", le16({-3, 1, 1}) + QByteArray(100, 1)},         // negative frame count
        {"AnimUndo.dat", le16({2, 1, 1}) + QByteArray(12 + 11, 1)},      // one byte below two frames
        {"AnimUndo.dat", le16({32000, 32000, 32000}) + QByteArray(50, 1)},  // oversized
        {"AlphaUndo.dat", le16({1})},
        {"AlphaUndo.dat", le16({2, 2}) + QByteArray(8, 1)},
        {"SwapUndo.dat", le16({-1, 2}) + QByteArray(30, 1)},
        {"SwapUndo.dat", le16({1, 1}) + QByteArray(11, 1)},
        // Whole files of sizes the host cannot take.
        {"AnimUndo.dat", le16({0, 32767, 0}) + QByteArray(3 * 32768, 1)},
        {"AnimUndo.dat", le16({1, 0, 32767}) + QByteArray(3 * 32768, 1)},
        {"AlphaUndo.dat", le16({32767, 0}) + QByteArray(32768, 1)},
        {"SwapUndo.dat", le16({0, 32767}) + QByteArray(3 * 32768, 1)},
    };
    for (const Damage& c : cases) {
        // Valid files for all three, then one damaged.
        model().newBuffer(1, 1);
        ASSERT_TRUE(lv::SaveAnimUndo());
        writeBytes(temp(c.file), c.bytes);
        makeAnimation(2, 1, 3);
        model().gotoFrame(2);
        model().setAlpha(pattern(2, 1, 3));
        ui.clear();
        host->setRecording(true);
        host->clearCalls();

        lv::RestoreAnimUndo();

        // Refused before the first host call, with the reader's own message.
        EXPECT_EQ(host->calls(), QStringList{"Quo_MessageBox(Error when reading file)"}) << c.file;
        EXPECT_EQ(model().totalFrames(), 3) << c.file;
        EXPECT_EQ(model().width(), 2) << c.file;
        EXPECT_EQ(model().currentFrame(), 2) << c.file;
        EXPECT_EQ(model().frameRef(1), solid(2, 1, 11, 12, 13)) << c.file;
        EXPECT_EQ(model().alpha(), pattern(2, 1, 3)) << c.file;
        expectReleased();
        EXPECT_FALSE(host->locked());
    }
}

TEST_F(UndoStoreTest, TooManyFramesForTheFileWritesNothing) {
    model().newBuffer(0, 0);
    model().createAnim(32768);
    EXPECT_FALSE(lv::SaveAnimUndo());
    EXPECT_EQ(ui.messages, QStringList{"Animation too large to store!"});
    EXPECT_FALSE(QFile::exists(temp("AnimUndo.dat")));
    expectReleased();
}

TEST_F(UndoStoreTest, WriteFailureReleasesTheHostAndReports) {
    makeAnimation(1, 1, 2);
    model().gotoFrame(1);
    QDir(tempDir.path()).mkdir("AlphaUndo.dat");  // a folder where the alpha file should go
    EXPECT_FALSE(lv::SaveAnimUndo());
    EXPECT_EQ(ui.messages,
              QStringList{"Error when writing file: " + temp("AlphaUndo.dat") + "\nAlphaUndo.dat is a folder"});
    EXPECT_FALSE(QFile::exists(temp("AnimUndo.dat")));  // nothing of this undo took its name
    expectReleased();
}

}  // namespace
