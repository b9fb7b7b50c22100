#pragma once
// Where the region of a stretch stands after j of n steps. Modes 1 left and 3 top measure the region's
// extent from that edge (0 empty, W or H the whole picture); modes 2 right and 4 bottom its inner boundary,
// the region reaching to the far edge (W or H empty, 0 the whole picture). A stretch over grows the
// region, a stretch away shrinks it. The shares g = j / n and r = (n - j) / n are each their own quotient
// of integers in double, then scaled, rounding halves to even.
//
// A centred band runs from its offset x to D - x along the width (D = W) or the height (D = H): it opens
// from the centre as the stretch over's share falls (x = nearest(r x D / 2)) or closes to it as the stretch
// away's grows (x = nearest(g x D / 2)), the quotient first, then times D, then halved, rounding last.
#include <cstdint>

namespace lv::stretches {

enum class Motion { Over, Away };

// The region value v of a mode 1 to 4 (0 for any other mode). A one-frame range (n = 0) stands at its end.
int32_t regionValue(Motion m, int32_t mode, int32_t j, int32_t n, int32_t W, int32_t H);
// Whether that region holds any of the picture: v > 0 in modes 1 and 3, v < W or H in modes 2 and 4.
bool regionShows(int32_t mode, int32_t v, int32_t W, int32_t H);
// Whether the mode's region is an extent from the left or top edge (modes 1 and 3).
bool fromNearEdge(int32_t mode);

struct Band {
    int32_t offset, far;  // x and D - x, both 16-bit
    bool operator==(const Band&) const = default;
};
// The band across D + 1 samples after j of n steps; a one-frame range stands at its end.
Band centreBand(Motion m, int32_t j, int32_t n, int32_t D);

// The end frame a band of columns leaves to itself, its band being empty there.
enum class Skip { None, First, Last };
// Whether a centre stretch calls its kernel: a band of columns when x < W and the frame is not the one it
// skips; a band of rows when its edges differ (y != H - y: a crossed band passes).
bool bandCalled(bool rows, Skip skip, Band b, int32_t j, int32_t n, int32_t W);

// Whether a squeeze calls its kernels at step j of n. An edge squeeze works at every frame strictly inside
// the range, its part being W, H or 0 there too; a centre squeeze (gap g) before the last frame, across the
// width only while g < W.
bool edgeSqueezed(int32_t j, int32_t n);
bool centreSqueezed(bool rows, int32_t g, int32_t j, int32_t n, int32_t W);

}  // namespace lv::stretches
