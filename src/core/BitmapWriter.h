#pragma once
// The program's one bitmap writer: an uncompressed 24-bit file of the planes' picture, columns 0..W-1 and
// rows 0..H-1 (column W and row H lie outside the picture and stay out). 14-byte file header, 40-byte
// information header, then the rows bottom-up, each pixel blue, green, red, each row padded with zero bytes
// to a multiple of 4.
#include "planes/ColorPlane.h"

#include <QString>
#include <cstdint>
#include <functional>

namespace lv {

// Bytes of one row of a 24-bit file W pixels wide: 3 * W rounded up to a multiple of 4.
int64_t bitmapRowSize24(int32_t W);

// Writes the file; afterRow(k) is called once file row k has been filled (k = 0 .. H - 1).
// A working file of the run that writes it (core/ReplacingFile.h: writeWorkingFile); throws WriteError, which
// names the file and why, when it cannot be written whole.
void writeBitmap24(const QString& path, const ColorPlane& R, const ColorPlane& G, const ColorPlane& B,
                   const std::function<void(int32_t row)>& afterRow = {});

}  // namespace lv
