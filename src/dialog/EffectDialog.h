#pragma once
// The effect dialog that every transition family shows: the dialog frame with a direction toggle, a source
// list with its stored-slot preview and a kind control. It is built and run from a DialogDescription; a
// family's form constructs it with its description, makes the controls that are its own and calls
// Form_Load, which places every control.
#include "dialog/ClickLabel.h"
#include "dialog/DialogDescription.h"
#include "dialog/DialogFrame.h"

#include <QComboBox>
#include <QLabel>
#include <QRadioButton>
#include <optional>
#include <vector>

namespace lv {

class EffectDialog : public DialogFrame {
    Q_OBJECT
public:
    explicit EffectDialog(DialogDescription description);

    // The transition's controls besides the frame's; a family's form may give them its own names as well.
    ClickLabel* lblToggle;
    QComboBox* sourceList;
    QLabel* StoredPreview;
    QLabel* lblStoredDesc;
    QLabel* Label2;
    QComboBox* kindList = nullptr;            // KindControl::Combo
    std::vector<QRadioButton*> kindOptions;   // KindControl::Options: none chosen at opening, a click only chooses

    // Procedures and handlers of the effect dialog besides the frame's.
    void Form_Load();
    void Fill_Source_List();
    void Apply_Theme() override;  // also fills the kind list
    void Update_Source_Mode();
    void Show_Stored_Preview(int16_t slot);
    void lblToggle_Click();
    virtual void sourceList_Validate() {}  // leaving the source list for another control of the window

    const DialogDescription& description() const { return d_; }
    const FrameDescription& frame() const override { return d_.frame; }
    RunSnapshot snapshot() const override;  // a family with more options adds them
    Direction direction() const;  // the toggle's
    int32_t kindIndex() const;
    QString kindText() const;
    virtual std::optional<int> chosenSlot() const;  // the slot of a stored source, by the entry's text

protected:
    void fillFrames(int32_t count) override;
    void run(const RunSnapshot& snap) override;
    bool ownStep(ApplyStep step) override;
    void refillAfterSizeChange() override { Update_Source_Mode(); }
    bool spanApplies() const override { return !chosenSlot(); }
    bool designFocusOrder() const override { return true; }  // the transitions' dialogs keep their design's
    void controlLeft(QWidget* old) override;
    void themeControls();  // Apply_Theme's work but the kind list: the frame's theme, the stored preview hidden
    void fillKindList();   // the description's kinds, the first chosen
    // Update_Source_Mode as a click sets it off on its way to the control clicked (the focus leaving the source
    // list, the window's activation): a slot that cannot be read leaves the lists empty without a word.
    void renewSourceMode();

private:
    bool storedRangeAllowed();

    DialogDescription d_;
};

}  // namespace lv
