#include "transitions/common/Overlay.h"

#include "core/VbText.h"
#include "kernels/Kernels.h"

#include <algorithm>
#include <cstring>

namespace lv::overlay {

int32_t offset(Travel t, int32_t j, int32_t n, int32_t size) {
    const double share = static_cast<double>(t == Travel::Rising ? j : n - j) / static_cast<double>(n);
    return static_cast<int16_t>(roundEvenInt(share * size));
}

namespace {

// Displacements as the kernels take them: offset samples along an axis of highest index D, the whole axis from D.
size_t shift(int32_t offset, int32_t D) { return static_cast<size_t>(offset >= D ? D + 1 : std::max(offset, 0)); }

void slideWritten(RgbPlanes& base, RgbPlanes& moving, int32_t W, int32_t H, int32_t offset, int32_t code) {
    kern::SlideOverlay(base.R.data(), base.G.data(), base.B.data(), moving.R.data(), moving.G.data(), moving.B.data(),
                       W, H, offset, code);
}

void pushWritten(RgbPlanes& first, RgbPlanes& second, int32_t W, int32_t H, int32_t offset, int32_t code) {
    kern::PushOverlay(first.R.data(), first.G.data(), first.B.data(), second.R.data(), second.G.data(),
                      second.B.data(), W, H, offset, code);
}

// SlideOverlay's picture of the base and the moving picture, made in the moving picture's planes: its own bytes
// moved toward the side in place, then the base's bytes where it has moved off.
void slideComposed(RgbPlanes& base, RgbPlanes& moving, int32_t W, int32_t H, int32_t offset, int32_t code) {
    const size_t stride = static_cast<size_t>(W) + 1, rows = static_cast<size_t>(H) + 1;
    const size_t e = shift(offset, code <= 2 ? W : H);
    for (int c = 0; c < 3; ++c) {
        uint8_t* m = moving[c].data();
        const uint8_t* b = base[c].data();
        if (code == 1 || code == 2) {
            const size_t len = stride - e;
            for (size_t y = 0; y < rows; ++y, m += stride, b += stride) {
                if (code == 1) {
                    std::memmove(m, m + e, len);
                    std::memcpy(m + len, b + len, e);
                } else {
                    std::memmove(m + e, m, len);
                    std::memcpy(m, b, e);
                }
            }
        } else {
            const size_t moved = (rows - e) * stride, kept = e * stride;
            if (code == 3) {
                std::memmove(m, m + kept, moved);
                std::memcpy(m + moved, b + moved, kept);
            } else {
                std::memmove(m + kept, m, moved);
                std::memcpy(m, b, kept);
            }
        }
    }
}

// PushOverlay's picture of the first and the second, made in the second's planes: its own bytes moved on in place,
// then the first's part beside them.
void pushComposed(RgbPlanes& first, RgbPlanes& second, int32_t W, int32_t H, int32_t offset, int32_t code) {
    if (code == 4) code = 3;  // the same picture as code 3
    const size_t stride = static_cast<size_t>(W) + 1, rows = static_cast<size_t>(H) + 1;
    const size_t e = shift(offset, code <= 2 ? W : H);
    for (int c = 0; c < 3; ++c) {
        uint8_t* s = second[c].data();
        const uint8_t* f = first[c].data();
        if (code == 3) {  // rows [0, e) the first's lower part, then the second moved down by e
            std::memmove(s + e * stride, s, (rows - e) * stride);
            std::memcpy(s, f + (rows - e) * stride, e * stride);
            continue;
        }
        for (size_t y = 0; y < rows; ++y, s += stride, f += stride) {
            if (code == 1) {  // the first's right-hand part, then the second moved right by e
                std::memmove(s + e, s, stride - e);
                std::memcpy(s, f + stride - e, e);
            } else {  // the first moved left by e, then the second's left-hand part
                std::memmove(s + stride - e, s, e);
                std::memcpy(s, f + e, stride - e);
            }
        }
    }
}

// The frame is taken from the host unless an end frame reads it from the host again.
FrameRead frameRead(const Roles& r) {
    return r.end.at != At::None && r.end.keep == Keep::FrameReadAgain ? FrameRead::Copy : FrameRead::Take;
}

}  // namespace

const Kernel slideOverlay{slideWritten, slideComposed};
const Kernel pushOverlay{pushWritten, pushComposed};

WrittenBack step(const Roles& r, const Kernel& kernel, Step& s) {
    if ((r.end.at == At::First && s.j == 0) || (r.end.at == At::Last && s.j == s.n)) {
        if (r.end.keep == Keep::Source) return WrittenBack::SourcePlanes;
        if (r.end.keep == Keep::FrameReadAgain) s.frame = s.host.getBuffer();
        return WrittenBack::FramePlanes;
    }
    const int32_t o = offset(r.travel, s.j, s.n, r.axis == Axis::Width ? s.W : s.H);
    if (r.written == Picture::Frame) kernel.written(s.frame, *s.source, s.W, s.H, o, r.code);
    else kernel.composed(*s.source, s.frame, s.W, s.H, o, r.code);
    return WrittenBack::FramePlanes;
}

PlainFrameDescription plainFrame(PlainWalk walk) {
    return {.bracket = kProgressBarBracket,
            .colour = ColourPlanes::IntoSwapCopy,
            .filter = FilterFrom::OnFrame,  // no text makes a filter source here
            .read = walk.read,
            .visitFrom = walk.visitFrom,
            .visitTo = walk.visitTo};
}

void runPlain(const Roles& r, const Kernel& kernel, int32_t visitFrom, int32_t visitTo, const PlainCall& call) {
    const PlainFrameDescription d = plainFrame({.read = frameRead(r), .visitFrom = visitFrom, .visitTo = visitTo});
    runPlainTransition(d, call, [&r, &kernel](Step& s) { return step(r, kernel, s); });
}

void runStored(const Roles& r, const Kernel& kernel, Direction d, const StoredCall& call) {
    const StoredFrameDescription frame{.walk = kFromFrameZeroWalk, .read = frameRead(r)};
    runStoredTransition(frame, d, call, [&r, &kernel](Step& s) { return step(r, kernel, s); });
}

}  // namespace lv::overlay
