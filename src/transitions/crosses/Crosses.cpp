#include "transitions/crosses/Crosses.h"

#include "transitions/common/CentredTransition.h"

namespace lv {

using enum Direction;
using namespace centred;

namespace {
// No cross is mixed at its thin end. Only CrossCloseTo, which writes into the source, starts each frame from
// a fresh one, reading the primary colour again.
constexpr PlainWalk kCloseTo{.visitFrom = 1, .mix = BeforeLast, .renew = Renewal::Remade, .rereadsColour = true};
}  // namespace

LV_DEFINE_PROCEDURES(LV_CROSS_PROCEDURES)

DialogDescription frmCrosses::description() {
    return dialog({.form = "frmCrosses",
                   .caption = "Lumvane-Crosses",
                   .height = 3195,
                   .sourceList = "cboCrossOptions",
                   .kinds = {"Cross Open", "Cross Close"},
                   .frame = Frame::ListsFirst,
                   .dispatch = LV_PROCEDURE_ROWS(LV_CROSS_PROCEDURES)});
}

frmCrosses::frmCrosses() : EffectDialog(description()), cboCrossOptions(sourceList), cboTransitions(kindList) {
    Form_Load();
}

}  // namespace lv
