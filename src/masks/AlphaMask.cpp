/*
 * Composites the host's picture from two named sources through its alpha plane, once or for each
 * frame of a range. run reads the two list texts once, then calls AlphaMask for each frame after
 * moving the host to it. AlphaMask builds both sources, saves the undo copy, mixes into the
 * lighter source's planes and hands them to the host as the new buffer. showAlpha is shared by
 * loading, each composite and undo, so the host's alpha display is redone after each of them.
 */
#include "masks/AlphaMask.h"

#include "dialog/Layout.h"
#include "kernels/Kernels.h"
#include "run/SourceKind.h"
#include "run/SourcePlanes.h"

#include <stdexcept>

namespace lv {

namespace {

const OwnControls<MaskSourceDialog, MaskSourceSettings> kControls = maskSourceControls(480, 5);

// Throws invalid_argument naming the text when makeMaskSource yields nothing for it, so an unknown
// list entry stops the composite.
RgbPlanes maskSource(HostObject& host, const QString& text, int32_t W, int32_t H) {
    std::optional<RgbPlanes> p = makeMaskSource(host, text, W, H);
    if (!p) throw std::invalid_argument("no mask source " + text.toStdString());
    return std::move(*p);
}

// Turns the host's alpha display off and on again, then re-initialises its marquee.
void showAlpha(HostObject& host) {
    host.Quo_AlphaOff();
    host.Quo_AlphaOn();
    host.Quo_InitMarquee();
}

}  // namespace

const OwnControls<MaskSourceDialog, MaskSourceSettings>& frmAlphaMask::controls() { return kControls; }

void AlphaMask(const MaskSourceSettings& s) {
    HostObject host;
    const int32_t H = host.Quo_BufferHeight(), W = host.Quo_BufferWidth();
    const ColorPlane A = host.Quo_GetABuffer();
    // Both sources are made before Quo_SaveUndo, so a source that throws leaves no undo copy
    // behind.
    const RgbPlanes D = maskSource(host, s.darker, W, H);
    RgbPlanes L = maskSource(host, s.lighter, W, H);
    host.Quo_SaveUndo();
    // The mix is written into L's planes, which is why L is the non-const one and becomes the
    // buffer.
    kern::AlphaMix(L.R.data(), L.G.data(), L.B.data(), D.R.data(), D.G.data(), D.B.data(), A.data(), W, H);
    host.Quo_SetProgress(0);
    host.setBuffer(std::move(L));
    showAlpha(host);
    host.Quo_Refresh();
}

FrameDescription frmAlphaMask::description() {
    return withRangeOptions({.formName = "frmAlphaMask",
                             .caption = "Lumvane - Alpha  Mask",
                             .clientWidth = 4695,
                             .clientHeight = 3375,
                             .layout = joined({
                                 {
                                     {"Label1", "Composite Image using the Alpha Channel as a Mask", 120, 120, 4455,
                                      255},
                                     {"optDirection(0)", "Current Frame", 120, 1440, 1815, 255, 7},
                                     {"optDirection(1)", "Multiple Frames", 120, 1740, 1815, 255, 8},
                                 },
                                 frameLists({.left = 2520, .top = 1440, .listLeft = 3600, .listWidth = 975}),
                                 {undoBox(2280, 9)},
                                 buttonRow(2880, 10),
                                 places(kControls),
                             }),
                             // The undo files are written before the sources are compared.
                             .apply = moved(filterApply({ApplyStep::SourcesDiffer}), ApplyStep::SaveUndo,
                                            ApplyStep::SourcesDiffer),
                             .fillOffers = true});
}

frmAlphaMask::frmAlphaMask()
    : MaskSourceDialog(description(), MaskSources{{kMainBuffer, kSwap, kPrimaryColor}, 1, 0, kControls}) {
    placeControls();
    Form_Load();
}

void frmAlphaMask::Form_Load() {
    guarded([this] {
        loadFrame();
        showAlpha(host_);
        Apply_Theme();
    });
}

void frmAlphaMask::run(const RunSnapshot& snap) {
    const MaskSourceSettings sources = readSettings(*this, kControls);
    if (snap.option == 0) return AlphaMask(sources);
    // Frames run from startIndex to endIndex inclusive, and the settings were read once above, so
    // every frame uses the same sources.
    for (int32_t i = snap.startIndex; i <= snap.endIndex; ++i) {
        host_.Quo_GotoFrame(i);
        AlphaMask(sources);
    }
}

void frmAlphaMask::afterUndo() { showAlpha(host_); }

}  // namespace lv
