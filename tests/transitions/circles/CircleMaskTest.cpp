// The circle mask: its two outer radii and the discs' greys, masks of small pictures worked out by hand, the
// discs painted in one pass against painting them one after the other, the edges, the surface it is drawn on
// and the mask's cells against its red bytes, and pictures too small for it.
#include "support/HostFixture.h"
#include "support/Planes.h"
#include "support/QtPrint.h"
#include "transitions/circles/CircleMask.h"

#include <algorithm>
#include <cmath>
#include <gtest/gtest.h>
#include <utility>

using namespace lv;
using lvtest::plane;

namespace {

// The discs painted as the loop paints them: from R0 down by 1 while r >= 0, each over the ones before,
// covering the pixels within r of the centre and the pixel nearest the centre.
QImage discsOneByOne(int32_t W, int32_t H, CircleRadius kind) {
    QImage picture(W, H, QImage::Format_RGB32);
    picture.fill(Qt::black);
    const double R0 = outerRadius(kind, W, H), cx = W / 2.0 - 1, cy = H / 2.0 - 1;
    for (double r = R0; r >= 0; r -= 1) {
        const int g = discGrey(r, R0);
        for (int32_t y = 0; y < H; ++y)
            for (int32_t x = 0; x < W; ++x)
                if ((x - cx) * (x - cx) + (y - cy) * (y - cy) <= r * r) picture.setPixel(x, y, qRgb(g, g, g));
        picture.setPixel(static_cast<int>(std::nearbyint(cx)), static_cast<int>(std::nearbyint(cy)), qRgb(g, g, g));
    }
    return picture;
}

}  // namespace

class CircleMaskTest : public lvtest::HostFixture {
protected:
    ColorPlane build(int32_t W, int32_t H, CircleRadius kind, PictureBox* surface = nullptr) {
        makeAnimation(W, H, 1);
        HostObject h;
        return Build_Circle_Mask(surface, h, kind);
    }
};

TEST(CircleRadii, TheTwoOuterRadiiAndTheDiscsGreys) {
    const struct {
        int32_t W, H;
        double sum, root;
    } radii[] = {{100, 100, 72, 72}, {639, 479, 402.48, 401}, {1279, 719, 719.28, 710}, {4, 4, 2.88, 3}, {0, 0, 0, 0}};
    for (const auto& c : radii) {
        EXPECT_DOUBLE_EQ(outerRadius(CircleRadius::Sum, c.W, c.H), c.sum) << c.W << " x " << c.H;
        EXPECT_EQ(outerRadius(CircleRadius::Root, c.W, c.H), c.root) << c.W << " x " << c.H;
    }
    // 255 - nearest(r / 72 x 255): r = 36 gives nearest(127.5) = 128; an R0 of 0 counts its quotient as 0.
    const struct {
        double r, R0;
        int grey;
    } greys[] = {{72, 72, 0}, {71, 72, 4}, {36, 72, 127}, {1, 72, 251}, {0, 72, 255}, {0, 0, 255},
                 {0.47999999999996135, 402.47999999999996, 255}, {1.4799999999999613, 402.47999999999996, 254}};
    for (const auto& c : greys) EXPECT_EQ(discGrey(c.r, c.R0), c.grey) << c.r << " of " << c.R0;
}

TEST_F(CircleMaskTest, SmallMasksWorkedOutByHand) {
    // 5 x 5, the 4 x 4 surface centred at (1, 1). Sum: R0 = 2.88, discs 2.88 (grey 0), 1.88 (89), 0.88 (177):
    // the centre 177, its four neighbours and four diagonals (within 1.88) 89, the rest 0. Root: R0 = 3, discs
    // 3 (0), 2 (85), 1 (170), 0 (255). Then row 0 and row 4 repeat rows 1 and 3, column 0 and column 4
    // columns 1 and 3.
    EXPECT_EQ(build(4, 4, CircleRadius::Sum), plane(4, 4, {177, 177, 89, 0, 0,  //
                                                           177, 177, 89, 0, 0,  //
                                                           89,  89,  89, 0, 0,  //
                                                           0,   0,   0,  0, 0,  //
                                                           0,   0,   0,  0, 0}));
    EXPECT_EQ(build(4, 4, CircleRadius::Root), plane(4, 4, {255, 255, 170, 85, 85,  //
                                                            255, 255, 170, 85, 85,  //
                                                            170, 170, 85,  0,  0,   //
                                                            85,  85,  0,   0,  0,   //
                                                            85,  85,  0,   0,  0}));
}

TEST(CircleDiscs, OnePassGivesTheDiscsPaintedInOrder) {
    const struct {
        int32_t W, H;
    } sizes[] = {{30, 17}, {64, 9}, {16, 16}, {9, 5}, {7, 1}, {2, 3}, {1, 1}, {101, 60}, {80, 47}};
    for (const auto& s : sizes)
        for (CircleRadius kind : {CircleRadius::Sum, CircleRadius::Root}) {
            QImage picture(s.W, s.H, QImage::Format_RGB32);
            picture.fill(Qt::black);
            paintDiscs(picture, s.W, s.H, kind);
            EXPECT_EQ(picture, discsOneByOne(s.W, s.H, kind))
                << s.W << " x " << s.H << (kind == CircleRadius::Sum ? " sum" : " root");
        }
}

TEST_F(CircleMaskTest, EdgesRepeatTheirNeighboursAndTheCentreLiesUpAndLeft) {
    const ColorPlane sum = build(100, 100, CircleRadius::Sum);
    EXPECT_EQ(build(100, 100, CircleRadius::Root), sum) << "a whole R0: the same discs";
    EXPECT_EQ(sum.at(49, 49), 255);
    EXPECT_EQ(sum.at(50, 50), 248) << "the disc of radius 2";
    EXPECT_EQ(sum.at(51, 51), 244) << "the disc of radius 3";
    const ColorPlane wide = build(1279, 719, CircleRadius::Sum);
    EXPECT_NE(build(1279, 719, CircleRadius::Root), wide);
    for (const ColorPlane* M : {&sum, &wide}) {
        for (int32_t x = 0; x <= M->W; ++x) {
            ASSERT_EQ(M->at(x, 0), M->at(std::clamp(x, 1, M->W - 1), 1)) << x;
            ASSERT_EQ(M->at(x, M->H), M->at(std::clamp(x, 1, M->W - 1), M->H - 1)) << x;
        }
        for (int32_t y = 0; y <= M->H; ++y) {
            ASSERT_EQ(M->at(0, y), M->at(1, std::clamp(y, 1, M->H - 1))) << y;
            ASSERT_EQ(M->at(M->W, y), M->at(M->W - 1, std::clamp(y, 1, M->H - 1))) << y;
        }
    }
    for (auto [x, y] : {std::pair{0, 0}, {1279, 0}, {0, 719}, {1279, 719}}) EXPECT_EQ(wide.at(x, y), 0);
}

TEST_F(CircleMaskTest, TheSurfaceKeepsTheDiscsOutOfSight) {
    PictureBox box;
    box.show();
    const ColorPlane M = build(100, 60, CircleRadius::Sum, &box);
    EXPECT_FALSE(box.isVisible());
    EXPECT_EQ(box.innerSize(), QSize(100, 60));
    // The smallest disc, radius 0.6 of R0 = 57.6, at the centre: 255 - nearest(2.66).
    EXPECT_EQ(qRed(box.image().pixel(49, 29)), 252);
    EXPECT_EQ(M.at(49, 29), 252);
    build(20, 30, CircleRadius::Root, &box);
    EXPECT_EQ(box.innerSize(), QSize(20, 30)) << "the next build, the next size";
}

TEST_F(CircleMaskTest, TheInnerCellsAreTheSurfacesRedBytes) {
    // Odd and even sizes, wide and narrow, so that rows below the centre and the left half of every row come
    // from their mirrors, and discs that leave the surface on one side only.
    const struct {
        int32_t W, H;
    } sizes[] = {{30, 17}, {64, 9}, {9, 5}, {2, 3}, {101, 60}, {80, 47}, {7, 1}, {3, 40}};
    PictureBox box;
    for (const auto& s : sizes)
        for (CircleRadius kind : {CircleRadius::Sum, CircleRadius::Root}) {
            const ColorPlane M = build(s.W, s.H, kind, &box);
            for (int32_t y = 1; y <= s.H - 1; ++y)
                for (int32_t x = 1; x <= s.W - 1; ++x)
                    ASSERT_EQ(M.at(x, y), qRed(box.image().pixel(x, y)))
                        << s.W << " x " << s.H << (kind == CircleRadius::Sum ? " sum" : " root") << " at " << x
                        << ", " << y;
        }
}

TEST_F(CircleMaskTest, PicturesTooSmallBuildWithinThePlane) {
    // No surface pixel to read where W or H is 0, and no row or column to repeat past the plane: those cells
    // stay 0. One pixel wide, the surface's column 0 is never read.
    const struct {
        int32_t W, H;
    } sizes[] = {{0, 0}, {0, 6}, {6, 0}, {1, 1}, {1, 5}};
    for (const auto& s : sizes)
        for (CircleRadius kind : {CircleRadius::Sum, CircleRadius::Root})
            EXPECT_EQ(build(s.W, s.H, kind), ColorPlane(s.W, s.H, 0)) << s.W << " x " << s.H;
}
