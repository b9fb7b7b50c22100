#include "masks/MaskFile.h"

#include "core/FileBytes.h"
#include "masks/MaskBytes.h"
#include "support/HostFixture.h"
#include "support/Planes.h"

using namespace lvtest;

namespace {

class MaskFileTest : public HostFixture {};

TEST_F(MaskFileTest, ReaderGivesTheAnnouncedPlanesInOrderAndNoMore) {
    writeBytes(temp("m.msk"), le32({1, 0, 2}) + bytes({1, 2, 3, 4, 5, 6, 7}));  // three bytes of an old tail
    lv::MaskReader r(temp("m.msk"));
    EXPECT_EQ(r.width(), 1);
    EXPECT_EQ(r.height(), 0);
    EXPECT_EQ(r.frames(), 2);
    EXPECT_EQ(r.readPlane(), plane(1, 0, {1, 2}));
    EXPECT_EQ(r.readPlane(), plane(1, 0, {3, 4}));
    EXPECT_THROW(r.readPlane(), lv::FileError);
}

// Lengths whose product overflows 32 bits: read with a 32-bit length, the first would pass as 12 bytes.
TEST_F(MaskFileTest, ReaderMeasuresTheAnnouncedLengthIn64Bits) {
    for (const QByteArray& file : {le32({16383, 16383, 16}) + QByteArray(64, 1),
                                   le32({32766, 32766, 100000}) + QByteArray(64, 1)}) {
        writeBytes(temp("m.msk"), file);
        EXPECT_THROW(lv::MaskReader{temp("m.msk")}, lv::FileError) << file.left(12).toHex(' ').toStdString();
    }
}

}  // namespace
