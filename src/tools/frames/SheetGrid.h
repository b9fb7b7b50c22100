#pragma once
// The sprite sheet's layout: the grid a frame count gives, the sheet's size, and one frame copied in as a
// tile. Tiles go left to right, Cols to a row, rows top to bottom, frame 0 at the top left.
#include "planes/ColorPlane.h"

#include <cstdint>
#include <optional>

namespace lv {

struct SheetGrid {
    int16_t Rows = 0;
    int16_t Cols = 0;
};

// Rows = Cols = floor(sqrt(count)); then one more column if the grid is short of count cells, then one
// more row if it still is. 0 frames give 0 x 0.
SheetGrid sheetGrid(int32_t count);

// The sheet's size (highest indices, as a picture's): tw * Cols by th * Rows; none when that is beyond a
// 16-bit size or a picture the host can hold.
struct SheetSize {
    int16_t newTW;
    int16_t newTH;
};
std::optional<SheetSize> sheetSize(int16_t tw, int16_t th, SheetGrid grid);

// The tile's origin in the sheet for frame k.
inline int32_t tileX(int32_t k, SheetGrid g, int16_t tw) { return (k % g.Cols) * tw; }
inline int32_t tileY(int32_t k, SheetGrid g, int16_t th) { return (k / g.Cols) * th; }

// Copies the whole of a frame's planes (its last column and row included) into the sheet with the frame's
// (0, 0) at (ox, oy); what lies there already is overwritten. A tile reaching past the sheet throws.
void placeTile(RgbPlanes& sheet, const RgbPlanes& frame, int32_t ox, int32_t oy);

}  // namespace lv
