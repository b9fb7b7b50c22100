#pragma once
// Uncompressed bitmap files: 24 and 32 bits per pixel, and 8 bits with a palette, rows bottom-up or
// top-down. Their pixels come out opaque.
#include "converter/Picture.h"

#include <string>
#include <vector>

namespace converter {

// Whether the bytes start as a bitmap file does.
bool isBitmap(Bytes bytes);

// The picture the bytes hold, into `out` (its storage is reused); an Error naming `path` when they hold none
// the converter reads, or less than their headers promise.
void decodeBitmap(Bytes bytes, const std::string& path, Picture& out);

}  // namespace converter
