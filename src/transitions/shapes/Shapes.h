#pragma once
// The diamond, iris and X transitions and their three dialogs: a shape mask orders the cells, and a level
// that moves from frame to frame changes the cells whose mask value lies below it. Open grows the shape
// (the diamond from the centre, the iris from the centre row and column, the X from the diagonals), Close
// shrinks it. To turns the range into the source by its last frame; From brings the frames out of it. The
// plain procedures take the range and the source's text as the dialog passes them; the stored ones the
// first (To) or last (From) frame and a slot.
#include "dialog/EffectDialog.h"
#include "dialog/ProcedureTable.h"

namespace lv {

// In the order each dialog tests them: name, arrow, kind, the work (plain: the mask and the variant;
// stored: the mask and the row of Shapes.cpp).
#define LV_DIAMOND_PROCEDURES(plain, stored)                                                 \
    plain(DiamondOpenTo, To, 0, plainShape<Build_Diamond_Mask, OpenTo>)                      \
    stored(DiamondOpen2Stored, To, 0, storedShape<storedDiamond, To, kDiamondTo>)           \
    plain(DiamondOpenFrom, From, 0, plainShape<Build_Diamond_Mask, OpenFrom>)                \
    stored(DiamondOpenFromStored, From, 0, storedShape<storedDiamondInverted, From, kDiamondFrom>) \
    plain(DiamondCloseTo, To, 1, plainShape<Build_Diamond_Mask, CloseTo>)                    \
    stored(DiamondClose2Stored, To, 1, storedShape<storedDiamondInverted, To, kDiamondTo>)  \
    plain(DiamondCloseFrom, From, 1, plainShape<Build_Diamond_Mask, CloseFrom>)              \
    stored(DiamondCloseFromStored, From, 1, storedShape<storedDiamond, From, kDiamondFrom>)
#define LV_IRIS_PROCEDURES(plain, stored)                                                    \
    plain(IrisOpenTo, To, 0, plainShape<Build_Iris_Mask, OpenTo>)                            \
    stored(IrisOpenToStored, To, 0, storedShape<Build_Iris_Mask, To, kIrisOpenTo>)          \
    plain(IrisOpenFrom, From, 0, plainShape<Build_Iris_Mask, OpenFrom>)                      \
    stored(IrisOpenFromStored, From, 0, storedShape<Build_Iris_Mask, From, kIrisOpenFrom>)  \
    plain(IrisCloseTo, To, 1, plainShape<Build_Iris_Mask, CloseTo>)                          \
    stored(IrisCloseToStored, To, 1, storedShape<Build_Iris_Mask, To, kIrisCloseTo>)        \
    plain(IrisCloseFrom, From, 1, plainShape<Build_Iris_Mask, CloseFrom>)                    \
    stored(IrisCloseFromStored, From, 1, storedShape<Build_Iris_Mask, From, kIrisCloseFrom>)
#define LV_X_PROCEDURES(plain, stored)                                                       \
    plain(XOpenTo, To, 0, plainShape<Build_X_Mask, OpenTo>)                                  \
    stored(XOpen2Stored, To, 0, storedShape<Build_X_Mask, To, kXOpenTo>)                    \
    plain(XOpenFrom, From, 0, plainShape<Build_X_Mask, OpenFrom>)                            \
    stored(XOpenFromStored, From, 0, storedShape<Build_X_Mask, From, kXOpenFrom>)           \
    plain(XCloseTo, To, 1, plainShape<Build_X_Mask, CloseTo>)                                \
    stored(XClose2Stored, To, 1, storedShape<Build_X_Mask, To, kXCloseTo>)                  \
    plain(XCloseFrom, From, 1, plainShape<Build_X_Mask, CloseFrom>)                          \
    stored(XCloseFromStored, From, 1, storedShape<xInverted, From, kXCloseFrom>)
LV_DECLARE_PROCEDURES(LV_DIAMOND_PROCEDURES)
LV_DECLARE_PROCEDURES(LV_IRIS_PROCEDURES)
LV_DECLARE_PROCEDURES(LV_X_PROCEDURES)

// The three shape dialogs: the full source list and the two kinds, opened centred on the panel.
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
