#pragma once
// Where one picture differs from the one before it: the rectangle a frame is written as.
#include "converter/Picture.h"

#include <optional>

namespace converter {

// The smallest rectangle outside which two pictures of w x h agree, as rowDiffers(y) tells of whole rows and
// differs(x, y) of pixels; none when they agree everywhere.
template <class RowDiffers, class Differs>
std::optional<Rect> differingRect(int32_t w, int32_t h, RowDiffers rowDiffers, Differs differs) {
    int32_t top = 0, bottom = h - 1;
    while (top < h && !rowDiffers(top)) ++top;
    if (top == h) return std::nullopt;
    while (!rowDiffers(bottom)) --bottom;
    int32_t left = w, right = -1;
    for (int32_t y = top; y <= bottom; ++y) {
        for (int32_t x = 0; x < left; ++x)
            if (differs(x, y)) {
                left = x;
                break;
            }
        for (int32_t x = w - 1; x > right; --x)
            if (differs(x, y)) {
                right = x;
                break;
            }
    }
    return Rect{left, top, right - left + 1, bottom - top + 1};
}

// The same, 1 x 1 at the origin when they agree everywhere: a frame has a pixel at the least.
template <class RowDiffers, class Differs>
Rect changedRect(int32_t w, int32_t h, RowDiffers rowDiffers, Differs differs) {
    return differingRect(w, h, rowDiffers, differs).value_or(Rect{0, 0, 1, 1});
}

}  // namespace converter
