#pragma once
// The effect dialog that every transition family shows: direction toggle, source list with its
// stored-slot preview, kind control, frame range, "Save Undo", "Apply", "Undo", "Done". It is built and
// run from a DialogDescription; a family's form constructs it with its description and calls Form_Load.
//
// Every handler reports an error that reaches it with the host's message box and leaves the dialog
// usable: a run that fails re-enables the window and its buttons.
#include "dialog/ActivationTracker.h"
#include "dialog/ClickLabel.h"
#include "dialog/DialogDescription.h"
#include "host/HostObject.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QWidget>
#include <functional>
#include <optional>
#include <vector>

namespace lv {

class EffectDialog : public QWidget, public ActivatableForm {
    Q_OBJECT
public:
    explicit EffectDialog(DialogDescription description, QWidget* parent = nullptr);
    ~EffectDialog() override;

    // The skeleton's controls; a family's form may give them its own names as well.
    QLabel* Label1;
    ClickLabel* lblToggle;
    QComboBox* sourceList;
    QLabel* StoredPreview;
    QLabel* lblStoredDesc;
    QLabel* Label2;
    QComboBox* kindList = nullptr;            // KindControl::Combo
    std::vector<QRadioButton*> kindOptions;   // KindControl::Options
    QLabel* lblKeyIn;
    QComboBox* cboFrameStart;
    QLabel* lblKeyOut;
    QComboBox* cboFrameEnd;
    QCheckBox* chkUndoSave;
    QPushButton* cmd_Run;
    QPushButton* cmdUndo;
    QPushButton* cmdCancel;

    // Procedures and handlers of the skeleton.
    void Form_Load();
    void Form_Activate() override;
    void Fill_Frame_Combos();
    void Offer_New_Animation();
    void Fill_Source_List();
    void Apply_Theme();
    void Update_Source_Mode();
    void Show_Stored_Preview(int16_t slot);
    void lblToggle_Click();
    void cboFrameStart_Validate();
    void cboFrameEnd_Validate();
    void cmd_Run_Click();
    void cmdUndo_Click();
    void cmdCancel_Click();
    void Draw_Pattern(QWidget& target);

    const DialogDescription& description() const { return d_; }
    int32_t cachedCount() const { return cached_; }
    virtual RunSnapshot snapshot() const;  // a family with more options adds them
    Direction direction() const;  // the toggle's
    int32_t kindIndex() const;
    QString kindText() const;
    std::optional<int> chosenSlot() const;  // the slot of a stored source

protected:
    void closeEvent(QCloseEvent* e) override;  // Form_Unload

private:
    void build();
    QWidget* control(const QString& name) const;
    void guarded(const std::function<void()>& handler);
    void apply();
    bool storedRangeAllowed();
    void dispatch(const RunSnapshot& snap);
    void fillFrameLists(int32_t from, int32_t to);
    void setSelections(int startIndex, int endIndex);
    void onFocusChanged(QWidget* old, QWidget* now);

    DialogDescription d_;
    HostObject host_;
    int32_t cached_ = 0;
    QString tempDir_;
};

}  // namespace lv
