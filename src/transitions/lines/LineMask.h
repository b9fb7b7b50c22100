#pragma once
// The line mask: every row (lines to the left or right) or column (lines up or down) carries a ramp of
// byte values, so that as the level rises the incoming picture spreads along it from where the ramp passes
// through 0. The first row or column starts at a fixed phase, every later one at a phase drawn from the
// shared generator: one draw after each row or column, the last one included (it goes unused), so a mask
// takes H + 1 or W + 1 draws and the generator is never restarted here.
#include "planes/ColorPlane.h"

#include <cstdint>

namespace lv::lines {

enum class LineRule {
    ToLeft,   // rows, x = 0 .. W, from 255 down (0 wraps to 255)
    ToRight,  // rows, x = 0 .. W, from 0 up (255 wraps to 0)
    Up,       // columns, y = H down to 0, from 0 up
    Down,     // columns, y = 0 .. H, from 0 up
};

// A mask of (W + 1) x (H + 1) by the rule.
ColorPlane buildLineMask(LineRule rule, int32_t W, int32_t H);

}  // namespace lv::lines
