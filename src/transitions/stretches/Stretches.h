#pragma once
// The stretch and squeeze transitions and their dialog. A stretch over resamples the incoming picture into
// a region that grows from one edge until it fills the frame; a stretch away resamples the outgoing picture
// into a region that shrinks toward one edge, uncovering the incoming one. A centre stretch does the same
// in a band centred on the picture, opening from the centre (the incoming picture) or closing to it (the
// outgoing one). A squeeze fits the outgoing picture into a part that shrinks toward an edge or the centre
// and gives the incoming one the rest. Under "----------->" the frames turn into the source, under
// "<-----------" the source into the frames.
//
// The plain procedures take a mode and read the range's list positions and the arrow from the dialog's
// snapshot; the stored ones read the arrow and the kind's text from it.
#include "dialog/EffectDialog.h"
#include "dialog/ProcedureTable.h"

namespace lv {

// "Swap" or "Primary Color" over the snapshot's range; a mode the procedure does not have does nothing.
// StretchOver, StretchAway: 1 left, 2 right, 3 top, 4 bottom. StretchCenter: 1 horizontally from the
// centre, 2 vertically from it, 3 horizontally to it, 4 vertically to it. Squeeze: 1 to the left, 2 right,
// 3 top, 4 bottom, 5 horizontally to the centre, 6 vertically.
void StretchOver(const PlainCall& call, int16_t mode);
void StretchCenter(const PlainCall& call, int16_t mode);
void StretchAway(const PlainCall& call, int16_t mode);
void Squeeze(const PlainCall& call, int16_t mode);
// The stored procedures: name, arrow, the work (the plain procedure whose kinds it runs). The dialog picks
// them, and the plain ones with their mode, by the kind's text (Stretches.cpp).
#define LV_STRETCH_STORED_PROCEDURES(plain, stored)                              \
    stored(StretchOverToStored, To, {}, storedRun<Procedure::StretchOver, To>)     \
    stored(StretchOverFromStored, From, {}, storedRun<Procedure::StretchOver, From>) \
    stored(StretchCenterToStored, To, {}, storedRun<Procedure::StretchCenter, To>) \
    stored(StretchCenterFromStored, From, {}, storedRun<Procedure::StretchCenter, From>) \
    stored(StretchAwayToStored, To, {}, storedRun<Procedure::StretchAway, To>)     \
    stored(StretchAwayFromStored, From, {}, storedRun<Procedure::StretchAway, From>) \
    stored(SqueezeToStored, To, {}, storedRun<Procedure::Squeeze, To>)             \
    stored(SqueezeFromStored, From, {}, storedRun<Procedure::Squeeze, From>)
LV_DECLARE_PROCEDURES(LV_STRETCH_STORED_PROCEDURES)

// The stretch dialog: the short source list, a slot by its list position and eighteen kinds chosen by their
// text; opened centred on the panel.
class frmStretches : public EffectDialog {
    Q_OBJECT
public:
    frmStretches();

    QComboBox* const cboStretchOptions;  // the source list
    QComboBox* const cboTransitions;     // the kind list

    static DialogDescription description();
    void Form_Load();  // the effect dialog's, then Fill_Kind_List
    void Apply_Theme() override;  // the kind list left alone
    void Fill_Kind_List();
    std::optional<int> chosenSlot() const override;
};

}  // namespace lv
