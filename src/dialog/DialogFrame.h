#pragma once
// The frame every dialog stands on: the frame range in two lists, "Save Undo", "Apply", "Undo", "Done",
// the dialog's own host connection and cached frame count, the theme, the offer to create an animation,
// and "Apply" run as the description's steps around the dialog's run. A kind of dialog (the transitions'
// effect dialog, the filter and tool dialogs) makes its own controls, places everything and states its run;
// what differs between dialogs of a kind is data in the description where several share it, and the
// dialog's own override of one of the frame's hooks below where one dialog alone has it.
//
// Names: the public members carry the form's names (its controls, procedures and handlers: Fill_Frame_Combos,
// cmd_Run_Click); what is protected or private is the engine's own (fillFrames, spanRule).
//
// Every handler reports an error that reaches it with the host's message box and leaves the dialog usable:
// a run that fails re-enables what "Apply" disabled, clears the host's progress bar and goes back to the frame
// the user stood on; what it wrote before it failed stays written.
#include "dialog/ActivationTracker.h"
#include "dialog/FrameDescription.h"
#include "host/HostObject.h"
#include "run/Call.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QWidget>
#include <functional>
#include <vector>

namespace lv {

class DialogFrame : public QWidget, public ActivatableForm {
    Q_OBJECT
public:
    ~DialogFrame() override;

    // The frame's controls; a dialog's form may give them its own names as well.
    QLabel* Label1;
    QLabel* lblKeyIn;
    QComboBox* cboFrameStart;
    QLabel* lblKeyOut;
    QComboBox* cboFrameEnd;
    QCheckBox* chkUndoSave;
    QPushButton* cmd_Run;
    QPushButton* cmdUndo;
    QPushButton* cmdCancel;
    std::vector<QRadioButton*> options;  // the description's option array, when it has one

    // Procedures and handlers of the frame.
    void Form_Activate() override;  // with frames cached: Fill_Frame_Combos
    void Fill_Frame_Combos();
    void Offer_New_Animation();
    virtual void Apply_Theme();
    void cboFrameStart_Validate();
    void cboFrameEnd_Validate();
    void cmd_Run_Click();
    void cmdUndo_Click();
    void cmdCancel_Click();
    void Draw_Pattern(QWidget& target);

    virtual const FrameDescription& frame() const = 0;
    int32_t cachedCount() const { return cached_; }
    int32_t optionIndex() const;  // the chosen option (-1: none)
    // The dialog's controls now: the range's lists; a kind of dialog adds its own, a dialog its own settings.
    virtual RunSnapshot snapshot() const;

protected:
    // Makes the frame's controls and the description's option array; the kind makes its own after this.
    explicit DialogFrame(const FrameDescription& d);

    QWidget* control(const QString& name) const;
    // The description's places and texts, and the focus order, once every control exists: the tab numbers'
    // order where the kind keeps its design's, then every other control in reading order.
    void placeControls();
    virtual bool designFocusOrder() const { return false; }
    void loadFrame();      // the first steps of loading: "Save Undo" unticked, registered, count, lists
    void guarded(const std::function<void()>& handler);

    // Fill_Frame_Combos' work for a given count: the lists "0" .. count - 1 with the whole range chosen;
    // with no frame, the offer where the description makes one.
    virtual void fillFrames(int32_t count);
    void fillFrameLists(int32_t from, int32_t to);  // entries, none chosen
    void setSelections(int startIndex, int endIndex);

    // What the kind, or a dialog of its own, adds to the frame.
    virtual void run(const RunSnapshot& snap) = 0;
    virtual bool ownStep(ApplyStep step);            // a step the frame does not run itself; false ends "Apply"
    virtual bool sizeCheckApplies() const { return true; }  // whether SizeCheck tests anything this time
    // Whether the dialog's choice no longer fits the host's count (the cached one is still the old one).
    virtual bool choiceOutOfStep(int32_t /*count*/) const { return false; }
    virtual QString sizeChangedMessage() const { return kSizeChanged; }
    virtual void refillAfterSizeChange() { Fill_Frame_Combos(); }
    // The range test: whether it holds for this run, the least list-index difference and what a shorter one shows.
    virtual bool spanApplies() const { return true; }
    struct SpanRule {
        int16_t least;
        QString message;
    };
    virtual SpanRule spanRule() const {
        return {.least = 2, .message = QStringLiteral("Need at least 3 frames selected!")};
    }
    virtual bool undoWanted() const { return chkUndoSave->isChecked(); }  // whether SaveUndo saves
    virtual void afterUndo();  // the description's return to the first frame
    virtual void controlLeft(QWidget*) {}  // a control other than the frame lists lost the focus within the window
    virtual bool themeColoursFormText() const { return true; }  // the theme's text colour on the form itself too

    void closeEvent(QCloseEvent* e) override;  // Form_Unload: the panel shown, the dialog released
    void done(bool hide);  // "Done"'s host calls around the panel's return; the window hidden unless it closes

    HostObject host_;
    int32_t cached_ = 0;
    QString tempDir_;

private:
    void apply();  // the description's steps (ApplySteps.cpp)
    void refillWhenFramesRemoved();
    void onFocusChanged(QWidget* old, QWidget* now);
};

// An option array: buttons named "name(0)", "name(1)", ..., one choice among them.
std::vector<QRadioButton*> makeOptionArray(QWidget& parent, const QString& name, const QStringList& captions);

}  // namespace lv
