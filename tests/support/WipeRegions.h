/*
 * Compares every pixel of all three planes of a picture with one of two reference pictures, chosen
 * by whether the pixel falls in any of the given boxes. It stops at the first pixel that differs
 * and reports its plane, position, value, the value wanted and the boxes, as a gtest assertion
 * result. The one-box form wraps its box in a list and calls the many-box form.
 */
#pragma once
// Checks that a picture holds one picture inside a rectangle (bounds inclusive), or inside the union of
// several, and another outside it.
#include "planes/ColorPlane.h"
#include "transitions/common/WipeBox.h"

#include <gtest/gtest.h>
#include <sstream>
#include <vector>

namespace lvtest {

// Its x2 and y2 lie below x1 and y1, so no pixel is inside it; given as the box, every pixel must
// match the outside picture.
inline const lv::wipes::Box kNoBox{0, 0, -1, -1};

inline ::testing::AssertionResult regionIs(const lv::RgbPlanes& p, const std::vector<lv::wipes::Box>& boxes,
                                           const lv::RgbPlanes& inside, const lv::RgbPlanes& outside) {
    auto in = [&](int32_t x, int32_t y) {
        for (const lv::wipes::Box& b : boxes)
            if (x >= b.x1 && x <= b.x2 && y >= b.y1 && y <= b.y2) return true;
        return false;
    };
    for (int c = 0; c < 3; ++c)
        for (int32_t y = 0; y <= p.H(); ++y)
            for (int32_t x = 0; x <= p.W(); ++x) {
                const bool inBox = in(x, y);
                // Each pixel is read from the inside or outside picture at the same position, so
                // both must be at least as large as the picture under check.
                const uint8_t want = (inBox ? inside : outside)[c].at(x, y);
                if (p[c].at(x, y) != want) {
                    std::ostringstream s;
                    s << "plane " << c << " at (" << x << ", " << y << ") is " << int(p[c].at(x, y)) << ", expected "
                      << int(want) << (inBox ? " (inside" : " (outside");
                    for (const lv::wipes::Box& b : boxes)
                        s << " " << b.x1 << ", " << b.y1 << ", " << b.x2 << ", " << b.y2 << ";";
                    s << ")";
                    // The first mismatch ends the scan, so only one pixel is ever reported.
                    return ::testing::AssertionFailure() << s.str();
                }
            }
    return ::testing::AssertionSuccess();
}

inline ::testing::AssertionResult regionIs(const lv::RgbPlanes& p, lv::wipes::Box b, const lv::RgbPlanes& inside,
                                           const lv::RgbPlanes& outside) {
    return regionIs(p, std::vector<lv::wipes::Box>{b}, inside, outside);
}

}  // namespace lvtest
