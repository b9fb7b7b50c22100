#pragma once
// The diamond, iris and X transitions and their three dialogs: a shape mask orders the cells, and a level
// that moves from frame to frame changes the cells whose mask value lies below it. Open grows the shape
// (the diamond from the centre, the iris from the centre row and column, the X from the diagonals), Close
// shrinks it. To turns the range into the source by its last frame; From brings the frames out of it. The
// plain procedures take the range and the source's text as the dialog passes them; the stored ones the
// first (To) or last (From) frame and a slot.
#include "dialog/EffectDialog.h"
#include "run/Call.h"

namespace lv {

extern const PlainProcedure DiamondOpenTo, DiamondOpenFrom, DiamondCloseTo, DiamondCloseFrom;
extern const PlainProcedure IrisOpenTo, IrisOpenFrom, IrisCloseTo, IrisCloseFrom;
extern const PlainProcedure XOpenTo, XOpenFrom, XCloseTo, XCloseFrom;
extern const StoredProcedure DiamondOpen2Stored, DiamondOpenFromStored, DiamondClose2Stored, DiamondCloseFromStored;
extern const StoredProcedure IrisOpenToStored, IrisOpenFromStored, IrisCloseToStored, IrisCloseFromStored;
extern const StoredProcedure XOpen2Stored, XOpenFromStored, XClose2Stored, XCloseFromStored;

// What tells the shape dialogs apart: their names, the two kind entries, where the kind list and its label
// stand (twips) and the procedures their choices run.
struct ShapeDialogLook {
    QString formName, caption, sourceListName;
    QStringList kinds;  // Open, Close
    int labelLeft, labelTop;
    int kindLeft, kindTop, kindWidth;
};
// A shape dialog: the full source list, the two kinds, opened centred on the panel.
DialogDescription shapeDialog(const ShapeDialogLook& look, std::vector<ProcedureRow> dispatch);

class frmDiamonds : public EffectDialog {
    Q_OBJECT
public:
    frmDiamonds();
    QComboBox* const cboDiamondsOptions;  // the source list
    QComboBox* const cboTransitions;      // "Diamond Open", "Diamond Close"
    static DialogDescription description();
};

class frmIris : public EffectDialog {
    Q_OBJECT
public:
    frmIris();
    QComboBox* const cboIrisOptions;
    QComboBox* const cboTransitions;  // "Iris Open", "Iris Close"
    static DialogDescription description();
};

class frmX : public EffectDialog {
    Q_OBJECT
public:
    frmX();
    QComboBox* const cboXOptions;
    QComboBox* const cboTransitions;  // "X Open", "X Close"
    static DialogDescription description();
};

}  // namespace lv
