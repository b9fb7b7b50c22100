#include "transitions/boxes/Boxes.h"

#include "transitions/common/CentredTransition.h"

namespace lv {

using enum Direction;
using namespace centred;

namespace {
// Both closing boxes start each frame from a fresh source, BoxCloseFrom although it only reads it.
constexpr PlainWalk kCloseFrom{.visitTo = -1, .renew = Renewal::Remade};
}  // namespace

LV_DEFINE_PROCEDURES(LV_BOX_PROCEDURES)

DialogDescription frmBoxes::description() {
    return dialog({.form = "frmBoxes",
                   .caption = "Lumvane-Boxes",
                   .height = 3195,
                   .sourceList = "cboBoxOptions",
                   .kinds = {"Box Open", "Box Close"},
                   .frame = Frame::ListsFirst,
                   .dispatch = LV_PROCEDURE_ROWS(LV_BOX_PROCEDURES)});
}

frmBoxes::frmBoxes() : EffectDialog(description()), cboBoxOptions(sourceList), cboTransitions(kindList) {
    Form_Load();
}

}  // namespace lv
