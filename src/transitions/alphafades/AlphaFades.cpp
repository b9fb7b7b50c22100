#include "transitions/alphafades/AlphaFades.h"

#include "dialog/KindlessDialog.h"
#include "kernels/Kernels.h"
#include "run/PlainTransition.h"
#include "run/SourceKind.h"
#include "run/StoredTransition.h"
#include "transitions/alphafades/AlphaFadeLevels.h"
#include "transitions/common/FadeMix.h"

#include <utility>

namespace lv {

namespace {

using enum Direction;

// out keeps its pixels where A is 0 and takes in's where A is 255.
void alphaMix(RgbPlanes& out, const RgbPlanes& in, const ColorPlane& A, int32_t W, int32_t H) {
    kern::AlphaMix(out.R.data(), out.G.data(), out.B.data(), in.R.data(), in.G.data(), in.B.data(), A.data(), W, H);
}

// Locked before the source is made, as the fades; the alpha plane is read once, before the first frame.
// AFadeTo leaves frame first to the alpha step alone, which gives it back as it was; AFadeFrom fades every
// frame, the last at keep 100. "Swap" fades and lays the fade over the frame in one pass, in the frame taken
// from the host; every other source fades a copy of the frame as the fades do.
template <Direction D>
void plainAlphaFade(const PlainCall& call) {
    const fades::FadeSource fade(call.source);
    const PlainFrameDescription d{.lock = LockPoint::BeforeSource,
                                  .colour = ColourPlanes::Bytes,
                                  .filter = FilterFrom::OnFrame,
                                  .read = fades::framesFor(fade)};
    ColorPlane A;
    RgbPlanes asRead;  // the frame as read; its planes pass from frame to frame, so no frame allocates them
    auto step = [&](Step& s) {
        if (D == To && s.i == s.first) return WrittenBack::FramePlanes;  // the frame laid over itself
        const fades::Levels l = D == To ? alphafades::toLevels(s.i, s.first, s.last)
                                        : alphafades::fromLevels(s.i, s.first, s.last);
        if (fade.fade == fades::Fade::Swap) {
            const RgbPlanes& S = *s.source;
            kern::LumvaneMixThenAlphaMix(s.frame.R.data(), s.frame.G.data(), s.frame.B.data(), S.R.data(), S.G.data(),
                                         S.B.data(), A.data(), l.keep, s.W, s.H);
            return WrittenBack::FramePlanes;
        }
        asRead = s.frame;
        fades::fadeFrame(s, fade, l);
        alphaMix(asRead, s.frame, A, s.W, s.H);
        std::swap(asRead, s.frame);
        return WrittenBack::FramePlanes;
    };
    runPlainTransition(d, call,
                       PlainWork{.step = step, .beforeFrames = [&A](HostObject& host) { A = host.Quo_GetABuffer(); }});
}

// To reads the alpha plane before the lock, from the picture current when the run starts; From after the
// inserts, from the animation's former frame 0. Every mixed frame is faded and masked, the first included;
// appended and inserted frames are not.
template <Direction D>
void storedAlphaFade(const StoredCall& call) {
    ColorPlane A;
    const StoredPrepare readAlpha = [&A](HostObject& host, const StoredCounts&) {
        A = host.Quo_GetABuffer();
        return true;
    };
    const StoredPrepare readFormerFirstAlpha = [&A](HostObject& host, const StoredCounts& run) {
        host.Quo_GotoFrame(run.extra);
        A = host.Quo_GetABuffer();
        return true;
    };
    const StoredFrameDescription d{.bounds = kAlphaBounds,
                                   .walk = kAlphaWalk,
                                   .read = fades::framesFor(fades::FadeSource(kSwap)),  // mixed in as the swap is
                                   .beforeLock = D == To ? readAlpha : StoredPrepare{},
                                   .prepare = D == From ? readFormerFirstAlpha : StoredPrepare{}};
    runStoredTransition(d, D, call, [&A](Step& s) {
        // The stored frame keeps x percent of itself: 0 on the first mixed frame of To, 100 on that of From.
        // Mixing the stored frame keeping x of it is mixing the frame keeping 100 - x: the same sum, rounded once.
        const int32_t x = alphafades::storedShare(D == To ? s.j : s.n - s.j, s.n);
        RgbPlanes& S = *s.source;
        RgbPlanes& F = s.frame;
        kern::LumvaneMixThenAlphaMix(F.R.data(), F.G.data(), F.B.data(), S.R.data(), S.G.data(), S.B.data(), A.data(),
                                     100 - x, s.W, s.H);
        return WrittenBack::FramePlanes;
    });
}

}  // namespace

LV_DEFINE_PROCEDURES(LV_ALPHA_FADE_PROCEDURES)

DialogDescription frmAlphaFades::description() {
    return kindlessDialog({.formName = "frmAlphaFades",
                           .caption = "Lumvane-Alpha Fades",
                           .sourceListName = "cboFadeOptions",
                           .sources = sourceListFade(),
                           .stored = kAlphaBounds,
                           .order = {.rangeFirst = true},  // the range before the empty lists, unlike the fades
                           .platformButtons = false,
                           .dispatch = LV_PROCEDURE_ROWS(LV_ALPHA_FADE_PROCEDURES)});
}

frmAlphaFades::frmAlphaFades() : EffectDialog(description()), cboFadeOptions(sourceList) { Form_Load(); }

// Activation renews the source mode, so a stored source keeps its lists and preview; a slot that cannot be read
// is left to "Apply" to tell, a click on it being what activates the window.
void frmAlphaFades::Form_Activate() { renewSourceMode(); }

}  // namespace lv
