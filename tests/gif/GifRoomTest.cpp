// Whether a GIF's frames fit: the sentence for each reason, and the bytes weighed.
#include "gif/GifRoom.h"

#include <gtest/gtest.h>

namespace {

TEST(GifRoom, EachReasonHasItsSentence) {
    const lv::GifRoom room{32766, 32766, 100000, uint64_t{24} << 30};
    const struct {
        lv::GifScan scan;
        const char* sentence;
    } cases[] = {
        {{true, 640, 421, 783, false}, ""},
        {{true, 65535, 65535, 2, false}, "a.gif is 65535 x 65535 pixels, larger than the 32766 x 32766 the host holds."},
        {{true, 32766, 32767, 2, false}, "a.gif is 32766 x 32767 pixels, larger than the 32766 x 32766 the host holds."},
        {{true, 1, 1, 100001, false}, "a.gif has 100001 frames, more than the 100000 the host holds."},
        {{true, 30000, 30000, 2000, false},
         "a.gif is 30000 x 30000 pixels with 2000 frames, which needs 5403.1 GB of memory; this machine has 25.8 GB "
         "to spare."},
    };
    for (const auto& c : cases) EXPECT_EQ(lv::gifRefusal("a.gif", c.scan, 0, room), c.sentence);
}

TEST(GifRoom, TheBytesWeighedAreEveryFramesPlanesOneMoreAndTheFile) {
    // 2 frames of 16000 x 16000: three planes of 16001 x 16001 each, for three frames, and the file.
    EXPECT_EQ(lv::gifDecodingBytes({true, 16000, 16000, 2, false}, 348000), 3 * 3 * uint64_t{16001} * 16001 + 348000);
    // More than 2^64 bytes is every byte there is.
    EXPECT_EQ(lv::gifDecodingBytes({true, 65535, 65535, int64_t{1} << 40, false}, 0), UINT64_MAX);
    const lv::GifRoom room{32766, 32766, int64_t{1} << 41, uint64_t{24} << 30};
    EXPECT_NE(lv::gifRefusal("a.gif", {true, 65535 / 2, 1, int64_t{1} << 40, false}, 0, room), "");
}

}  // namespace
