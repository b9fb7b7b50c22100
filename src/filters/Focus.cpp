#include "filters/Focus.h"

#include "dialog/Layout.h"
#include "dialog/OwnControls.h"
#include "filters/FrameHandOver.h"
#include "kernels/Kernels.h"

namespace lv {

namespace {

enum class Way { Out, In };

// Frame f gets one pass for every whole k from 0 to n, n its share of the range times 30 (the quotient
// first): from 1 pass at the sharp end to 31 at the blurred one. The progress after each frame is f's place
// in the range. With the alpha plane, the blurred second fetch shows through it.
void focus(const RunSnapshot& s, Way way, bool throughAlpha) {
    HostObject host;
    const int32_t H = host.Quo_BufferHeight(), W = host.Quo_BufferWidth();
    const int32_t start = s.startIndex, end = s.endIndex;
    ColorPlane A;
    if (throughAlpha) A = host.Quo_GetABuffer();
    const int32_t from = way == Way::Out ? start + 1 : start, to = way == Way::Out ? end : end - 1;
    FrameHandOver frames(host);
    for (int32_t f = from; f <= to; ++f) {
        host.Quo_GotoFrame(f);
        const double n = static_cast<double>(way == Way::Out ? f - start : end - f) / (end - start) * 30.0;
        const auto passes = static_cast<int32_t>(n) + 1;  // k = 0 .. floor(n)
        auto blur = [&](RgbPlanes& p) { kern::LumvaneBlurPasses(p.R.data(), p.G.data(), p.B.data(), passes, 0, W, H); };
        if (throughAlpha) {
            RgbPlanes p = host.getBuffer();
            RgbPlanes blurred = host.getBuffer();
            blur(blurred);
            kern::AlphaMix(p.R.data(), p.G.data(), p.B.data(), blurred.R.data(), blurred.G.data(), blurred.B.data(),
                           A.data(), W, H);
            host.setBuffer(std::move(p));
        } else {
            frames.change(blur);
        }
        host.Quo_SetProgress(static_cast<double>(f - start) / (end - start) * 100);
    }
    host.Quo_SetProgress(0);
    host.Quo_Refresh();
}

}  // namespace

void FocusOut(const RunSnapshot& s) { focus(s, Way::Out, false); }
void FocusIn(const RunSnapshot& s) { focus(s, Way::In, false); }
void FocusOutAlpha(const RunSnapshot& s) { focus(s, Way::Out, true); }
void FocusInAlpha(const RunSnapshot& s) { focus(s, Way::In, true); }

FrameDescription frmFocus::description() {
    return {.formName = "frmFocus",
            .caption = "Lumvane- Focus Effect",
            .clientWidth = 4695,
            .clientHeight = 2895,
            .layout = joined({
                {
                    {"Label1", "Creates a Focus In / Out Effect", 120, 120, 4455, 255},
                    {"optDirection(0)", "Focus In", 120, 480, 1695, 255, 5},
                    {"optDirection(1)", "Focus Out", 120, 780, 1695, 255, 6},
                    {"chkAlpha", "Use Alpha Channel?", 120, 1080, 1695, 255, 7},
                },
                frameLists({.left = 1860, .top = 480, .listLeft = 2880}),
                {undoBox(1920, 8)},
                buttonRow(2400, 9),
            }),
            .optionsName = "optDirection",
            .options = {"Focus In", "Focus Out"},
            .apply = filterApply(),
            .fillOffers = true,
            // Only "Focus Out" offers an animation; "Focus In" runs over whatever the lists hold, empty ones too.
            .offerOption = 1};
}

frmFocus::frmFocus() : FrameDialog(description()) {
    chkAlpha = new QCheckBox(this);
    chkAlpha->setObjectName(QStringLiteral("chkAlpha"));
    placeControls();
    Form_Load();
}

RunSnapshot frmFocus::snapshot() const {
    RunSnapshot s = FrameDialog::snapshot();
    s.useAlpha = controlValue(*chkAlpha);
    return s;
}

void frmFocus::run(const RunSnapshot& snap) {
    const bool alpha = snap.useAlpha == 1;
    if (snap.option == 0) (alpha ? FocusInAlpha : FocusIn)(snap);
    if (snap.option == 1) {
        (alpha ? FocusOutAlpha : FocusOut)(snap);
        showAgain();
    }
}

}  // namespace lv
