#pragma once
// The Stored Animations panel: four slots, each a slot file and a thumbnail in the host's temporary
// folder, with "Load", "Save" and "Clear" per slot and a summary line ("30 Frames,  (319  X  239)" or
// "EMPTY"). The text of lblSlots(n) is the panel's record of whether slot n holds an animation.
#include "core/PictureBox.h"
#include "host/HostObject.h"

#include <QLabel>
#include <QPushButton>
#include <QWidget>
#include <array>

namespace lv {

class frmMultiAnims : public QWidget {
public:
    frmMultiAnims();

    // Stores the host's animation into CurrentSlot: its file and thumbnail whole, or, when they cannot be
    // written, the slot as it was (the user is told which file and why).
    void SaveAnimToSlot();
    void LoadAnimFromSlot();  // replaces the host's animation with CurrentSlot
    void Refresh_Slots();

    void cmdLoad_Click(int Index);
    void cmdSave_Click(int Index);
    void cmdClear_Click(int Index);
    void cmdCancel_Click();

    // The summary of a stored slot's header.
    static QString slotSummary(int32_t frames, int32_t W, int32_t H);

    int16_t CurrentSlot = 0;
    std::array<int32_t, 4> SlotFrames{}, SlotWidth{}, SlotHeight{};

    QLabel* lblList;
    QLabel* lblOptions;
    std::array<PictureBox*, 4> picThumbnail;
    std::array<QLabel*, 4> lblSlots;
    std::array<QPushButton*, 4> cmdLoad, cmdSave, cmdClear;
    QPushButton* cmdCancel;

protected:
    void closeEvent(QCloseEvent* e) override;  // Form_Unload

private:
    void Apply_Theme();
    void setSlotButtons(bool enabled);
    // The save or the load on slot Index with every slot button off while it runs, then the slots shown anew.
    void onSlot(int Index, void (frmMultiAnims::*action)());
    void drawThumbnail(QImage& img, const RgbPlanes& frame);
    QString slotPath(int n);
    QString thumbPath(int n);

    HostObject host_;
    QString TempDir;
};

}  // namespace lv
