// Pictures read through Qt's reader once weighed: the bytes a reading holds at its peak, and what the reader
// tells of a file before decoding it.
#include "quorvelle/ImageFile.h"

#include "gif/FreeMemory.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// Lines are whole 32-bit words; the reading holds the frames' kept bytes beside the larger of the decoded images
// and what is made once they are let go.
TEST(ImageFile, APeakIsTheFramesKeptAndTheLargerOfTheImagesAndWhatComesAfter) {
    // Beside the images, rows the decoder and the making of planes work through: 256 bytes a column, 256 KB more.
    const auto rows = [](uint64_t width) { return 256 * width + 262'144; };
    const struct {
        quorvelle::ImageNeed need;
        uint64_t bytes;
    } cases[] = {
        {{QSize(7000, 7000), 32, 1, 1, 150'000'000, 0}, 150'000'000 + 196'000'000 + rows(7000)},
        {{QSize(7000, 7000), 32, 1, 1, 150'000'000, 200'000'000}, 350'000'000},  // what comes after is larger
        {{QSize(7001, 10), 8, 1, 1, 0, 0}, 7004 * 10 + rows(7001)},              // a line of 7001 bytes takes 7004
        {{QSize(33, 2), 1, 1, 1, 0, 0}, 8 * 2 + rows(33)},                       // 33 bits take two words
        {{QSize(100, 100), 64, 2, 1, 0, 0}, 2 * 80'000 + rows(100)},             // a turned copy beside
        {{QSize(100, 100), 32, 3, 5, 1000, 10}, 5 * 1000 + 3 * 40'000 + rows(100)},  // an animation
        {{QSize(), 32, 1, 1, 1000, 10}, 1000 + 10},                              // no size told
        {{QSize(32767, 32767), 64, 3, INT64_MAX, UINT64_MAX / 2, 0}, UINT64_MAX},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.need.size.width() << " x " << c.need.size.height() << " at "
                                        << c.need.depth << " bits, " << c.need.frames << " frames");
        EXPECT_EQ(quorvelle::imageReadBytes(c.need), c.bytes);
    }
}

uint64_t g_free = 0;
lv::FreeMemory freeNow() { return {g_free, false}; }

// The size and format come from the header alone: a file cut off in its data is weighed as the whole picture,
// refused where that does not fit the memory free now, and read (and found cut off) where it does.
TEST(ImageFile, AFileIsWeighedByItsHeaderBeforeAnythingIsDecoded) {
    QTemporaryDir dir;
    QImage picture(3000, 1000, QImage::Format_ARGB32);
    picture.fill(qRgba(1, 2, 3, 4));
    QByteArray bytes;
    {
        const QString whole = dir.filePath("whole.png");
        ASSERT_TRUE(picture.save(whole));
        QFile f(whole);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        bytes = f.readAll();
    }
    const QString cut = dir.filePath("cut.png");
    {
        QFile f(cut);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes.left(bytes.size() / 2));
    }
    const lv::FreeMemorySource system = lv::setFreeMemorySource(freeNow);
    quorvelle::ImageFile file(cut);
    EXPECT_EQ(file.size(), QSize(3000, 1000));
    EXPECT_EQ(file.frames(), 1);
    g_free = 30'000'000;  // the picture's 12 MB (and the rows decoding works through) and 20 MB kept do not fit
    EXPECT_EQ(file.refusal(20'000'000, 5'000'000),
              "cut.png is 3000 x 1000 pixels, which needs 33.0 MB of memory; the system has 30.0 MB of memory "
              "available now.");
    g_free = 33'030'144;
    EXPECT_EQ(file.refusal(20'000'000, 5'000'000), "");
    int frames = 0;
    EXPECT_FALSE(file.read([&](const QImage&) { ++frames; }));
    EXPECT_EQ(frames, 0);
    EXPECT_EQ(file.failure(), "Cannot read " + cut + ": Unable to read image data");
    lv::setFreeMemorySource(system);
}

}  // namespace
