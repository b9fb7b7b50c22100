#pragma once
// The six block-outs: square blocks of the picture turn into the source (To) or back out of it (From) in
// a random order, more blocks on each frame. The swap and colour procedures take their range from the
// block-out dialog as it stood when "Apply" started.
#include "run/RunSnapshot.h"

#include <cstdint>

namespace lv {

void BlockOut2Swap(const RunSnapshot& dialog);
void BlockOut2Color(const RunSnapshot& dialog);
void BlockOutFromSwap(const RunSnapshot& dialog);
void BlockOutFromColor(const RunSnapshot& dialog);
void BlockOut2Stored(int32_t& first, int16_t& slot);
void BlockOutFromStored(int32_t& last, int16_t& slot);

}  // namespace lv
