#include "transitions/rowscolumns/RowsColumns.h"

#include "transitions/common/CentredTransition.h"

namespace lv {

using enum Direction;
using namespace centred;

namespace {
// The rows never mix a band at their thin end, and a closing band starts each frame from a fresh source. The
// columns mix every frame, so where W leaves 3 on division by 4 the thin end is empty. RowOpen2Stored mixes
// its first frame too: one row of stored frame 0 at the centre line.
constexpr PlainWalk kRowCloseTo{.visitFrom = 1, .mix = BeforeLast, .renew = Renewal::Remade};
constexpr PlainWalk kRowCloseFrom{.mix = BeforeLast, .renew = Renewal::Remade};
}  // namespace

LV_DEFINE_PROCEDURES(LV_ROW_COLUMN_PROCEDURES)

DialogDescription frmRowsColumns::description() {
    return dialog({.form = "frmRowsColumns",
                   .caption = "Lumvane-Rows and Columns",
                   .height = 3120,
                   .sourceList = "cboRCOptions",
                   .kinds = {"Row Open", "Row Close", "Column Open", "Column Close"},
                   .frame = Frame::RangeFirst,
                   .dispatch = LV_PROCEDURE_ROWS(LV_ROW_COLUMN_PROCEDURES)});
}

frmRowsColumns::frmRowsColumns() : EffectDialog(description()), cboRCOptions(sourceList), cboTransitions(kindList) {
    Form_Load();
}

}  // namespace lv
