#pragma once
// Puts count copies of frame 0 in front of the animation and leaves frame 0 current. No lock, no progress:
// the caller brackets it. A count below 1 does nothing.
#include <cstdint>

namespace lv {

void AddFrames(int32_t count);

}  // namespace lv
