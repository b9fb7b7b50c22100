#include "filters/FilterPattern.h"

#include "core/DIB_Commands.h"
#include "core/VbText.h"
#include "filters/FrameHandOver.h"
#include "kernels/Kernels.h"

namespace lv {

namespace {

void endWith(HostObject& host, const std::vector<EndCall>& calls, int32_t first, int32_t current) {
    for (const EndCall c : calls) switch (c) {
            case EndCall::ProgressZero:
                host.Quo_SetProgress(0);
                break;
            case EndCall::Refresh:
                host.Quo_Refresh();
                break;
            case EndCall::ScrubAtCurrent:
                host.Quo_ShowScrub(current, host.Quo_GetTotalFrames() - 1);
                break;
            case EndCall::GotoFirst:
                host.Quo_GotoFrame(first);
                break;
            case EndCall::GotoCurrent:
                host.Quo_GotoFrame(current);
                break;
        }
}

// AlphaMix(unfiltered, filtered, alpha): the filtered picture shows as far as the host's alpha plane lets it
// through; the result replaces the filtered planes.
void blendThroughAlpha(const ColorPlane& A, RgbPlanes&& unfiltered, RgbPlanes& filtered, int32_t W, int32_t H) {
    kern::AlphaMix(unfiltered.R.data(), unfiltered.G.data(), unfiltered.B.data(), filtered.R.data(), filtered.G.data(),
                   filtered.B.data(), A.data(), W, H);
    filtered = std::move(unfiltered);
}

// The kernel work and the alpha blend of a full-size picture, whose planes hold the host's picture as it is: the
// blend's unfiltered picture is a copy of them taken first (the host may be showing other planes meanwhile).
void filterFullSize(const FilterDescription& f, const FilterKernel& kernel, HostObject& host, RgbPlanes& planes,
                    int32_t W, int32_t H, const RunSnapshot& settings) {
    const bool blend = f.useAlpha && settings.useAlpha == 1;
    // Everything the blend needs is taken before the kernel writes: a picture whose memory runs short is left
    // as it was, never filtered and not blended.
    RgbPlanes unfiltered;
    ColorPlane A;
    if (blend) {
        unfiltered = planes;
        A = host.Quo_GetABuffer();
    }
    FilterWork work{host, planes, W, H, settings};
    kernel(work);
    if (blend) blendThroughAlpha(A, std::move(unfiltered), planes, W, H);
}

void showPreview(const FilterDescription& f, HostObject& host, const RgbPlanes& picture, int32_t W, int32_t H,
                 const FilterCall& call) {
    const int32_t P = f.previewSize;
    RgbPlanes p(P, P);
    kern::ResizeBuffer(p.R.data(), p.G.data(), p.B.data(), picture.R.data(), picture.G.data(), picture.B.data(), P, P,
                       W, H);
    FilterWork work{host, p, P, P, call.settings};
    f.preview(work);
    if (call.target) {
        Planes_To_Picture(call.target->box, call.target->image, p.R, p.G, p.B);
        call.target->box.update();
    }
    if (f.previewClearsProgress) host.Quo_SetProgress(0);
}

int32_t rangeBound(const FilterDescription& f, const RunSnapshot& s, bool last) {
    if (f.range == RangeBy::Positions) return last ? s.endIndex : s.startIndex;
    return roundEvenInt(vbVal(last ? s.endText : s.startText));
}

}  // namespace

void Filter_Current_Frame(const FilterDescription& f, const FilterCall& call) {
    HostObject host;
    if (f.hostUndo == HostUndo::EveryCall) host.Quo_SaveUndo();
    const int32_t H = host.Quo_BufferHeight(), W = host.Quo_BufferWidth();
    RgbPlanes planes = host.getBuffer();
    if (call.preview) return showPreview(f, host, planes, W, H, call);
    if (f.hostUndo == HostUndo::BeforePicture) host.Quo_SaveUndo();
    filterFullSize(f, f.picture, host, planes, W, H, call.settings);
    if (f.pictureClearsProgress) host.Quo_SetProgress(0);
    host.setBuffer(std::move(planes));
    endWith(host, f.pictureEnd, 0, 0);
}

void Filter_Frame_Range(const FilterDescription& f, const RunSnapshot& settings) {
    HostObject host;
    if (f.hostUndo == HostUndo::EveryCall) host.Quo_SaveUndo();
    const int32_t H = host.Quo_BufferHeight(), W = host.Quo_BufferWidth();
    const int32_t first = rangeBound(f, settings, false), last = rangeBound(f, settings, true);
    const int32_t span = last - first;
    const int32_t current = host.Quo_GetCurrentFrame();
    const FilterKernel& kernel = f.rangeFrame ? f.rangeFrame : f.picture;
    // A one-frame range has no share to report; it is filtered as any other frame.
    auto share = [&](int32_t frame) {
        if (span == 0) return;
        const double done = frame - first;
        host.Quo_SetProgress(f.share == RangeShare::BeforeFrameQuotientFirst ? done / span * 100 : 100 * done / span);
    };
    // no filter's work reads the host's picture: each frame is handed over and filtered in place
    FrameHandOver frames(host);
    for (int32_t frame = first; frame <= last; ++frame) {
        host.Quo_GotoFrame(frame);
        if (f.share == RangeShare::BeforeFrame || f.share == RangeShare::BeforeFrameQuotientFirst) share(frame);
        frames.change([&](RgbPlanes& planes) {
            filterFullSize(f, kernel, host, planes, W, H, settings);
            if (f.share == RangeShare::AfterFrameClearedBeforeWrite) host.Quo_SetProgress(0);
        });
        if (f.refreshAfterFrame) host.Quo_Refresh();
        if (f.share == RangeShare::AfterFrame || f.share == RangeShare::AfterFrameClearedBeforeWrite) share(frame);
    }
    endWith(host, f.rangeEnd, first, current);
}

}  // namespace lv
