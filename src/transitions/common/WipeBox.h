#pragma once
// What the wipes and the alpha wipes share: where the edge of a wipe stands after j of n steps, the
// rectangle (bounds inclusive) that BoxMix copies, the step that copies it, and the wipe dialog. Right and
// Bottom move the edge from column or row 0 toward W or H; Left and Top from W or H toward 0. The share
// j / n is computed first, then scaled, in double, rounding halves to even.
#include "dialog/DialogDescription.h"
#include "planes/ColorPlane.h"
#include "run/Call.h"
#include "run/Step.h"

#include <cstdint>

namespace lv::wipes {

// The side the wipe moves toward.
enum class Side { Right, Left, Bottom, Top };

struct Box {
    int32_t x1, y1, x2, y2;
    bool operator==(const Box&) const = default;
};

// Right, Bottom: j/n x E. Left, Top: To E - j/n x E, From (n-j)/n x E. E is W or H.
int32_t edge(Side side, Direction d, int32_t j, int32_t n, int32_t W, int32_t H);
Box box(Side side, int32_t edge, int32_t W, int32_t H);

// Step j of n: To copies the source's box into the frame, From the frame's box into the source.
void boxStep(Side side, Direction d, Step& s);

// The wipe dialog of a family: the full source list and the four directions; "Apply" tests the range before
// the empty lists.
DialogDescription wipeDialog(FamilyForm form);

}  // namespace lv::wipes
