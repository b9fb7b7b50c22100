/*
 * The shared step of the slides and pushes. Each frame gets an offset from its share of the walk,
 * and a kernel then slides or pushes one picture over or past the other, writing into either the
 * frame or the source. runPlain (dialog indices) and runStored (a stored slot) differ only in
 * their frame description and in how they number the frame and the walk's length. Roles picks the
 * written picture, the travel, the axis, the kernel code and what the end frame keeps.
 */
#include "transitions/slides/Overlay.h"

#include "core/VbText.h"
#include "kernels/Kernels.h"

namespace lv::overlay {

// Rising travel takes j / n of size, falling takes (n - j) / n, rounded halves to even. For
// example, j = 1, n = 4 and size 640 rising gives 160, and falling gives 480.
int32_t offset(Travel t, int32_t j, int32_t n, int32_t size) {
    const double share = static_cast<double>(t == Travel::Rising ? j : n - j) / static_cast<double>(n);
    return static_cast<int16_t>(roundEvenInt(share * size));
}

void slideOverlay(RgbPlanes& base, const RgbPlanes& moving, int32_t W, int32_t H, int32_t offset, int32_t code) {
    kern::SlideOverlay(base.R.data(), base.G.data(), base.B.data(), moving.R.data(), moving.G.data(), moving.B.data(),
                       W, H, offset, code);
}

void pushOverlay(RgbPlanes& first, const RgbPlanes& second, int32_t W, int32_t H, int32_t offset, int32_t code) {
    kern::PushOverlay(first.R.data(), first.G.data(), first.B.data(), second.R.data(), second.G.data(),
                      second.B.data(), W, H, offset, code);
}

Written step(const Roles& r, Kernel kernel, HostObject& host, RgbPlanes& frame, RgbPlanes& source, int32_t j,
             int32_t n, int32_t W, int32_t H) {
    // The end frame runs no kernel. It keeps the source, or the frame, which FrameReadAgain
    // fetches afresh from the host.
    if ((r.end.at == At::First && j == 0) || (r.end.at == At::Last && j == n)) {
        if (r.end.keep == Keep::Source) return Written::Source;
        if (r.end.keep == Keep::FrameReadAgain) frame = host.getBuffer();
        return Written::Frame;
    }
    // The offset runs along the width or the height as the roles' axis says.
    const int32_t o = offset(r.travel, j, n, r.axis == Axis::Width ? W : H);
    if (r.written == Picture::Frame) {
        kernel(frame, source, W, H, o, r.code);
        return Written::Frame;
    }
    kernel(source, frame, W, H, o, r.code);
    return Written::Source;
}

PlainFrameDescription plainFrame() {
    PlainFrameDescription d;
    d.range = RangeFrom::DialogIndices;
    d.bracket = BracketStyle{.statusClose = false, .progressZero = true};
    d.colour = ColourPlanes::IntoSwapCopy;
    d.filter = FilterFrom::OnFrame;  // no text makes a filter source here
    return d;
}

void runPlain(const Roles& r, Kernel kernel, int32_t visitFrom, int32_t visitTo, const PlainCall& call) {
    PlainFrameDescription d = plainFrame();
    // Renewal is asked for only when the kernel writes into the source.
    d.renew = r.written == Picture::Source ? Renewal::KeptCopy : Renewal::None;
    d.visitFrom = visitFrom;
    d.visitTo = visitTo;
    runPlainTransition(d, call, [&r, kernel](PlainStep& s) {
        // Plain frames are counted from 0 at the range's first frame, with span as the walk's
        // length n.
        return step(r, kernel, s.host, s.frame, *s.source, s.i - s.first, s.span, s.W, s.H);
    });
}

void runStored(const Roles& r, Kernel kernel, Direction d, const StoredCall& call) {
    StoredFrameDescription frame;
    frame.bounds = kStoredBounds;
    frame.gotoZeroAfterLock = true;
    frame.gotoStartBeforeMix = true;
    runStoredTransition(frame, d, call, [&r, kernel](StoredStep& s) {
        return step(r, kernel, s.host, s.frame, s.stored, s.j, s.n, s.W, s.H);
    });
}

}  // namespace lv::overlay
