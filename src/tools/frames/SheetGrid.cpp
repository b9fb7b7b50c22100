/*
 * Works out the sprite sheet's grid and size, and copies one frame's planes into the sheet as a
 * tile.
 */
#include "tools/frames/SheetGrid.h"

#include "host/HostObject.h"

#include <cmath>
#include <cstring>
#include <stdexcept>

namespace lv {

SheetGrid sheetGrid(int32_t count) {
    SheetGrid g;
    // E.g. 10 frames: floor(sqrt 10) = 3, 3 x 3 = 9 < 10 gives 4 columns, 12 >= 10 keeps 3 rows; 7
    // frames end at 3 x 3.
    g.Rows = static_cast<int16_t>(std::floor(std::sqrt(static_cast<double>(count))));
    g.Cols = g.Rows;
    if (g.Rows * g.Cols < count) ++g.Cols;
    if (g.Rows * g.Cols < count) ++g.Rows;
    return g;
}

std::optional<SheetSize> sheetSize(int16_t tw, int16_t th, SheetGrid grid) {
    const int32_t w = tw * grid.Cols;
    const int32_t h = th * grid.Rows;
    // Tested in 32 bits before the cast, so an oversized sheet is refused rather than narrowed.
    if (w > INT16_MAX || h > INT16_MAX || !hostAcceptsPictureSize(w, h)) return std::nullopt;
    return SheetSize{static_cast<int16_t>(w), static_cast<int16_t>(h)};
}

void placeTile(RgbPlanes& sheet, const RgbPlanes& frame, int32_t ox, int32_t oy) {
    if (ox < 0 || oy < 0 || ox + frame.W() > sheet.W() || oy + frame.H() > sheet.H())
        throw std::out_of_range("a sprite sheet tile lies outside the sheet");
    // W() is the highest column index, so a row holds W() + 1 bytes per plane.
    const auto rowBytes = static_cast<size_t>(frame.W() + 1);
    for (int c = 0; c < 3; ++c)
        for (int32_t y = 0; y <= frame.H(); ++y)
            std::memcpy(&sheet[c].at(ox, oy + y), frame[c].data() + static_cast<size_t>(y) * rowBytes, rowBytes);
}

}  // namespace lv
