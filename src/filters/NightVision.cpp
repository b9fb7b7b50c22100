/*
 * Defines the night-vision filter as one static description. The dialog and the module's two entry
 * points all use it, for the current frame or a range. The dialog runs it through FilterDialog and
 * afterwards either sets Preview again or shows itself again, depending on the option.
 */
#include "filters/NightVision.h"

#include "dialog/Layout.h"
#include "kernels/Kernels.h"

namespace lv {

namespace NightvisionMod {

namespace {

void nightVision(FilterWork& w) {
    kern::NightVision(w.planes.R.data(), w.planes.G.data(), w.planes.B.data(), w.W, w.H);
}

}  // namespace

// Built once on the first call and then shared. The host keeps its undo before the picture, the
// range goes by positions, and the progress share comes after each frame.
const FilterDescription& filter() {
    static const FilterDescription f{.previewSize = 120,
                                     .preview = nightVision,
                                     .picture = nightVision,
                                     .hostUndo = HostUndo::BeforePicture,
                                     .previewClearsProgress = true,
                                     .pictureEnd = {EndCall::ProgressZero},
                                     .range = RangeBy::Positions,
                                     .share = RangeShare::AfterFrame,
                                     .rangeEnd = {EndCall::ScrubAtCurrent, EndCall::ProgressZero}};
    // A reference to the static is returned, so every caller sees the same object.
    return f;
}

// Thin forwarders that bind the shared description, so callers outside the dialog run exactly the
// dialog's steps.
void Filter_Current_Frame(const FilterCall& call) { lv::Filter_Current_Frame(filter(), call); }
void Filter_Frame_Range(const RunSnapshot& settings) { lv::Filter_Frame_Range(filter(), settings); }

}  // namespace NightvisionMod

FrameDescription frmNightVision::description() {
    return {.formName = "frmNightVision",
            .caption = "Lumvane-NightVision Filter",
            .clientWidth = 4695,
            .clientHeight = 3135,
            .layout = joined({
                {{"Label1", "Creates a Nightvison goggles type effect", 120, 120, 4455, 255}},
                previewPlaces({.size = 1575, .left = 1860, .width = 1695, .firstTab = 5}),
                frameLists({.left = 1860, .top = 1440, .listLeft = 2880}),
                {undoBox(2160, 8)},
                buttonRow(2640, 9),
            }),
            // The undo files written, the remembered frame is current again before the run.
            .apply = replaced(filterApply(), ApplyStep::SaveUndo, {ApplyStep::SaveUndoThenReturn}),
            .fillOffers = true};
}

// The dialog and the module use the same description object; the dialog has no settings to rebuild
// it from.
frmNightVision::frmNightVision() : FilterDialog(description(), NightvisionMod::filter()) {
    placeControls();
    Form_Load();
}

// After the current picture the Preview flag is set back; after a range the dialog is shown again.
void frmNightVision::run(const RunSnapshot& snap) {
    // The base run does all the filtering; only what follows depends on the option.
    FilterDialog::run(snap);
    if (snap.option == 0) Preview = true;
    else showAgain();
}

}  // namespace lv
