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
    return f;
}

void Filter_Current_Frame(const FilterCall& call) { lv::Filter_Current_Frame(filter(), call); }
void Filter_Frame_Range(const RunSnapshot& settings) { lv::Filter_Frame_Range(filter(), settings); }

}  // namespace NightvisionMod

FrameDescription frmNightVision::description() {
    return {.formName = "frmNightVision",
            .caption = "Lumvane-NightVision Filter",
            .clientWidth = 4695,
            .clientHeight = 3135,
            .layout = joined({
                {
                    {"Label1", "Creates a Nightvison goggles type effect", 120, 120, 4455, 255},
                    {"ImageBox", "", 120, 480, 1575, 1575},
                    {"optDirection(0)", "Current Frame", 1860, 480, 1695, 255, 5},
                    {"optDirection(1)", "Multiple Frames", 1860, 780, 1695, 255, 6},
                    {"chkUseAlpha", "Use Alpha?", 1860, 1080, 1695, 255, 7},
                },
                frameLists({.left = 1860, .top = 1440, .listLeft = 2880}),
                {undoBox(2160, 8)},
                buttonRow(2640, 9),
            }),
            // The undo files written, the remembered frame is current again before the run.
            .apply = replaced(filterApply(), ApplyStep::SaveUndo, {ApplyStep::SaveUndoThenReturn}),
            .fillOffers = true};
}

frmNightVision::frmNightVision() : FilterDialog(description(), NightvisionMod::filter()) {
    placeControls();
    Form_Load();
}

// After the current picture the Preview flag is set back; after a range the dialog is shown again.
void frmNightVision::run(const RunSnapshot& snap) {
    FilterDialog::run(snap);
    if (snap.option == 0) Preview = true;
    else showAgain();
}

}  // namespace lv
