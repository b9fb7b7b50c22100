#pragma once
// The four dissolves: over a range the picture turns into its source, or back, pixel by pixel in the
// random order of one mask made per run. A pixel shows the source on a frame whose level is above its
// mask value, so once shown in a To run it stays shown.
#include <QString>
#include <cstdint>

namespace lv {

void DissolveTo(int32_t& first, int32_t& last, const QString& source);
void DissolveFrom(int32_t& first, int32_t& last, const QString& source);
void Dissolve2Stored(int32_t& first, int16_t& slot);
void DissolveFromStored(int32_t& last, int16_t& slot);

}  // namespace lv
