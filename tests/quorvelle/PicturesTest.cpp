// Pictures between the host's planes and Qt's images: what the window's view shows of a picture, and a picture
// fitted to another size.
#include "quorvelle/Pictures.h"
#include "support/Planes.h"

#include <gtest/gtest.h>

namespace {

// A picture of W x H whose left half is red and right half blue (the edge column blue too).
lv::RgbPlanes halves(int32_t W, int32_t H) {
    lv::RgbPlanes p = lvtest::solid(W, H, 255, 0, 0);
    for (int32_t y = 0; y <= H; ++y)
        for (int32_t x = W / 2; x <= W; ++x) {
            p.R.at(x, y) = 0;
            p.B.at(x, y) = 255;
        }
    return p;
}

}  // namespace

// The view shows the picture at its own size where it fits, pixel for pixel as picturePixels has it; a larger one
// shrunk in proportion into the view's room, each pixel the mean of the part it covers; never more pixels than
// the room, whatever the picture's size.
TEST(Pictures, TheViewShowsAPictureAtMostAtTheViewsSize) {
    const lv::RgbPlanes small = lvtest::patterned(30, 20);
    EXPECT_EQ(quorvelle::viewPixels(small, nullptr, QSize(100, 100)), quorvelle::picturePixels(small));
    lv::ColorPlane alpha(30, 20, 255);
    EXPECT_EQ(quorvelle::viewPixels(small, &alpha, QSize(30, 20)), quorvelle::picturePixels(small, &alpha));

    struct Case {
        int32_t W, H;
        QSize room, shown;
    };
    for (const Case& c : {Case{400, 100, {100, 100}, {100, 25}}, Case{100, 400, {100, 100}, {25, 100}},
                          Case{3000, 3000, {640, 480}, {480, 480}}, Case{1000, 1, {10, 10}, {10, 1}}}) {
        SCOPED_TRACE(std::to_string(c.W) + " x " + std::to_string(c.H));
        const QImage img = quorvelle::viewPixels(halves(c.W, c.H), nullptr, c.room);
        ASSERT_EQ(img.size(), c.shown);
        EXPECT_EQ(img.pixel(0, 0), qRgb(255, 0, 0));
        EXPECT_EQ(img.pixel(img.width() - 1, img.height() - 1), qRgb(0, 0, 255));
    }
    // A column of the view over the border of the halves takes the mean of what it covers.
    const QImage mid = quorvelle::viewPixels(halves(6, 2), nullptr, QSize(3, 1));
    ASSERT_EQ(mid.size(), QSize(3, 1));
    EXPECT_EQ(mid.pixel(1, 0), qRgb(128, 0, 128));
    EXPECT_TRUE(quorvelle::viewPixels(lv::RgbPlanes(0, 0), nullptr, QSize(10, 10)).isNull());  // no pixels
}

// A picture fitted to another size keeps where its parts are and its colours where they are even, the column
// and row outside it repeating its edge.
TEST(Pictures, AFittedPictureKeepsItsPartsInPlace) {
    const lv::RgbPlanes wide = quorvelle::fitted(halves(4, 2), 400, 30);
    EXPECT_EQ(wide.R.at(0, 0), 255);
    EXPECT_EQ(wide.B.at(0, 29), 0);
    EXPECT_EQ(wide.B.at(399, 0), 255);
    EXPECT_EQ(wide.R.at(400, 30), 0);
    const lv::RgbPlanes narrow = quorvelle::fitted(halves(400, 30), 4, 2);
    EXPECT_EQ(narrow, halves(4, 2));
    EXPECT_EQ(quorvelle::fitted(lvtest::solid(5, 3, 10, 200, 30), 9, 7), lvtest::solid(9, 7, 10, 200, 30));
}
