#pragma once
// The effect dialog that every transition family shows: the dialog frame with a direction toggle, a source
// list with its stored-slot preview and a kind control. It is built and run from a DialogDescription; a
// family's form constructs it with its description and calls Form_Load.
#include "core/PictureBox.h"
#include "dialog/ClickLabel.h"
#include "dialog/DialogDescription.h"
#include "dialog/DialogFrame.h"
#include "dialog/StripeSizes.h"

#include <QComboBox>
#include <QLabel>
#include <QRadioButton>
#include <memory>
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
    std::unique_ptr<StripeSizes> stripeSizes; // the description's stripe size group
    PictureBox* PreviewBox = nullptr;         // the description's drawing surface

    // Procedures and handlers of the effect dialog besides the frame's.
    void Form_Load();
    void Form_Activate() override;
    void Fill_Source_List();
    void Apply_Theme() override;
    void Update_Source_Mode();
    void Show_Stored_Preview(int16_t slot);
    void lblToggle_Click();
    void sourceList_Validate();  // Update_Source_Mode where the description asks for it

    const DialogDescription& description() const { return d_; }
    const FrameDescription& frame() const override { return d_; }
    RunSnapshot snapshot() const override;  // a family with more options adds them
    Direction direction() const;  // the toggle's
    int32_t kindIndex() const;
    QString kindText() const;
    std::optional<int> chosenSlot() const;  // the slot of a stored source

protected:
    void fillFrames(int32_t count) override;
    void run(const RunSnapshot& snap) override;
    bool ownStep(ApplyStep step) override;
    void refillAfterSizeChange() override { Update_Source_Mode(); }
    bool spanApplies() const override { return !chosenSlot(); }
    bool undoWanted() const override;
    void controlLeft(QWidget* old) override;

private:
    bool storedRangeAllowed();

    DialogDescription d_;
};

}  // namespace lv
