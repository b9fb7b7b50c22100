/*
 * Defines the hard-line sketch through one kernel function that takes the settings and which run
 * is asking. A filter description binds it to the preview, the current picture and each range
 * frame. The dialog declares its own controls in a table and reads the settings back through it on
 * each redraw. Changes to either slider or the colour list redraw the preview. The colour list is
 * filled in Apply_Theme, which Form_Load calls after the controls exist.
 */
#include "filters/SketchHard.h"

#include "dialog/Layout.h"
#include "dialog/OwnControls.h"
#include "kernels/Kernels.h"

namespace lv {

namespace SketchHardFilter {

namespace {

// Which of the three runs is asking. They differ in the grey step, the blur kernel, and where
// posterising and chalking apply.
enum class Run { Preview, Picture, RangeFrame };

// Indexes into the colour list, in the order Apply_Theme adds its entries.
enum Option { Normal = 0, Overlay = 1, CellShaded = 2, GraphicNovel = 3 };

void sketch(FilterWork& w, const SketchHardSettings& s, Run run) {
    RgbPlanes& F = w.planes;
    // Gives a set's three plane pointers, so F and C unpack the same way.
    auto planes = [](RgbPlanes& p) { return std::tuple{p.R.data(), p.G.data(), p.B.data()}; };
    const auto [R, G, B] = planes(F);
    const int32_t option = s.option;
    // Only options 1 .. 3 keep colours; any other value ends with the plain lines.
    const bool coloured = option >= Overlay && option <= GraphicNovel;

    RgbPlanes C;  // the colours, as the frame holds them before any change
    // Copied before the sketch overwrites F, and only when a colour option will need it.
    if (coloured) C = F;
    // Narrowed to a byte; the slider keeps it within 128 .. 255.
    const auto strength = static_cast<uint8_t>(s.lineStrength);
    if (run == Run::RangeFrame) {
        // grey, negative, box blurs and the sketch in one sweep over the frame
        kern::LumvaneSketchHard(R, G, B, s.passes, strength, w.W, w.H);
    } else {
        // The full-size picture skips the grey step, so its sketch carries colour; the preview
        // sketches grey.
        if (run != Run::Picture) kern::GreyScale(R, G, B, w.W, w.H);
        // The unblurred reference for SketchHard, taken before Negative and the blurs change F.
        const RgbPlanes K = F;
        kern::Negative(R, G, B, w.W, w.H);
        // One TriBlur per Detail pass, in place; the slider keeps passes at 1 or more.
        for (int32_t i = 0; i < s.passes; ++i) kern::TriBlur(R, G, B, w.W, w.H);
        kern::SketchHard(R, G, B, K.R.data(), K.G.data(), K.B.data(), w.W, w.H, strength);
    }
    if (!coloured) return;

    const auto [cR, cG, cB] = planes(C);
    // Cell Shaded posterises the saved colours before the product at full size and in a range, but
    // posterises the product in the preview.
    if (option == CellShaded && run != Run::Preview) kern::Posterize(cR, cG, cB, 200, w.W, w.H);
    kern::MultiplyBuffers(R, G, B, cR, cG, cB, w.W, w.H);
    if (option == CellShaded && run == Run::Preview) kern::Posterize(R, G, B, 200, w.W, w.H);
    // Graphic Novel chalks at 51 in the preview and at 50 for the picture and each range frame.
    if (option == GraphicNovel) kern::ChalkFilter(R, G, B, w.W, w.H, run == Run::Preview ? 51 : 50);
}

}  // namespace

// Each lambda holds its own copy of s, so a description keeps the settings it was built from.
FilterDescription filter(const SketchHardSettings& s) {
    return {.previewSize = 200,
            .preview = [s](FilterWork& w) { sketch(w, s, Run::Preview); },
            .picture = [s](FilterWork& w) { sketch(w, s, Run::Picture); },
            .rangeFrame = [s](FilterWork& w) { sketch(w, s, Run::RangeFrame); },
            .hostUndo = HostUndo::EveryCall,
            .pictureClearsProgress = true,
            .pictureEnd = {EndCall::Refresh, EndCall::ProgressZero},
            .range = RangeBy::Positions,
            .share = RangeShare::BeforeFrame,
            .rangeEnd = {EndCall::Refresh, EndCall::ProgressZero}};
}

void Filter_Current_Frame(const FilterCall& call, const SketchHardSettings& s) {
    lv::Filter_Current_Frame(filter(s), call);
}
void Filter_Frame_Range(const RunSnapshot& range, const SketchHardSettings& s) {
    lv::Filter_Frame_Range(filter(s), range);
}

}  // namespace SketchHardFilter

namespace {

using S = SketchHardSettings;
// Line strength runs 128 .. 255 starting at 255, and Detail 1 .. 100 starting at 1. These match
// the settings' defaults. The list's index fills option.
const OwnControls<frmSketchHard, S> kControls{
    {LV_OWN(frmSketchHard, slider_LineStr), "", 1620, 2160, 2955, 375, 5, &S::lineStrength, {128, 255, 255}},
    {LV_OWN(frmSketchHard, slider_Passes), "", 1620, 2640, 2955, 375, 6, &S::passes, {1, 100, 1}},
    {LV_OWN(frmSketchHard, Label2), "Detail", 120, 2700, 1455, 255},
    {LV_OWN(frmSketchHard, Label3), "Line Strength", 120, 2220, 1455, 255},
    {LV_OWN(frmSketchHard, lblOptions), "Color Options", 120, 3180, 1455, 255},
    {LV_OWN(frmSketchHard, cboSketchOptions), "", 1620, 3135, 2955, 330, 7, &S::option},
};

}  // namespace

const OwnControls<frmSketchHard, SketchHardSettings>& frmSketchHard::controls() { return kControls; }

FrameDescription frmSketchHard::description() {
    return {.formName = "frmSketchHard",
            .caption = "Lumvane- Sketch Filter (Hard Line)",
            .clientWidth = 4695,
            .clientHeight = 4575,
            .layout = joined({
                {{"Label1", "This filter makes photos look more like sketched drawings", 120, 120, 4455, 255}},
                previewPlaces({.size = 1575, .left = 1860, .width = 1695, .firstTab = 8}),
                frameLists({.left = 1860, .top = 1440, .listLeft = 2880}),
                {undoBox(3600, 11)},
                buttonRow(4080, 12),
                places(kControls),
            }),
            .apply = filterApply(),
            .fillOffers = true,
            .disableAllButtons = true};
}

// Starts from the default settings: Normal, one pass, strength 255.
frmSketchHard::frmSketchHard() : FilterDialog(description(), SketchHardFilter::filter({})) {
    makeControls(*this, kControls);
    placeControls();
    // Every slider event redraws, reading the settings afresh.
    for (Slider* s : {slider_LineStr, slider_Passes}) onEverySliderEvent(s, this, &frmSketchHard::Refresh_Preview);
    // A list the user picks from: its Click is every change of the choice; it has no typing to Change.
    connect(cboSketchOptions, &QComboBox::currentIndexChanged, this, &frmSketchHard::Refresh_Preview);
    // Leaving the list redraws as well.
    onFocusLeaving(*cboSketchOptions, [this] { Refresh_Preview(); });
    Form_Load();
}

void frmSketchHard::Apply_Theme() {
    FilterDialog::Apply_Theme();
    {
        const QSignalBlocker adding(cboSketchOptions);  // Qt would choose the first entry as it is added
        cboSketchOptions->addItems(
            {QStringLiteral("Normal (No Color)"), QStringLiteral("Overlay Original"), QStringLiteral("Cell Shaded"),
             QStringLiteral("Graphic Novel")});
        // With signals still blocked, the index is forced to -1. The setCurrentIndex(0) after the
        // blocker ends is then a real change: it emits currentIndexChanged and draws the preview.
        cboSketchOptions->setCurrentIndex(-1);
    }
    cboSketchOptions->setCurrentIndex(0);
}

// Reads the current controls into new settings on each call.
FilterDescription frmSketchHard::withSettings() const {
    return SketchHardFilter::filter(readSettings(*this, kControls));
}

}  // namespace lv
