#pragma once
// The frame of the three stored-animation tools (combine, composite, attach): the dialog frame with the
// slot list under "Select Stored Animation", one option, size text and thumbnail per slot. A tool adds its
// own controls and places, its checks and its run.
//
// The slot list is built from the slot files each time the dialog is built or activated, which clears the
// choice; an empty slot's option stays disabled until the window is built anew. "Apply" finds the chosen
// slot after the size test and reads it through the checked reader before any undo is saved, so a missing
// or damaged slot is refused with nothing changed. Closing the window gives the host's pointer and lock
// back and releases the dialog as "Done" does.
#include "core/PictureBox.h"
#include "dialog/DialogFrame.h"

#include <QGroupBox>
#include <QLabel>
#include <QRadioButton>
#include <array>
#include <optional>

namespace lv {

inline const QString kToolSizeChanged = QStringLiteral("Animation Size Changed!\nUpdating Settings");
inline const QString kSelectStored = QStringLiteral("Please Select a Stored Animation");

// The three values of a slot file's header.
struct SlotHeader {
    int32_t frames = 0, width = 0, height = 0;
};

// The places every tool shares: the description Label1 with its design text, the slot list's frame and the
// row of buttons along the bottom, whose top is bottomTwips.
std::vector<ControlPlace> storedToolPlaces(const QString& label1, int bottomTwips);
// A tool's frame, given its names, height, places, "Apply" and options: the tools' width, no frame lists, and
// all the buttons disabled with "Apply".
FrameDescription storedToolFrame(FrameDescription d);

class StoredToolDialog : public DialogFrame {
    Q_OBJECT
public:
    QGroupBox* Frame1;
    QLabel* Label2;
    std::array<QRadioButton*, 4> optSlot;
    std::array<QLabel*, 4> lblSlot;
    std::array<PictureBox*, 4> picThumbnail;

    // Slot k's header as ResetSlots last read it; meaningless for an empty slot.
    std::array<int16_t, 4> SlotFrames{}, SlotWidth{}, SlotHeight{};
    int16_t SelectedSlot = -1;  // the slot the last "Apply" found chosen

    void ResetSlots();
    void Form_Activate() override;  // TempDir, the count and the slot list read again, then the tool's part
    void Apply_Theme() override;
    const FrameDescription& frame() const override { return d_; }

protected:
    explicit StoredToolDialog(FrameDescription d);

    void loadSlots();  // the frame's loading, then the slot list
    QString sizeChangedMessage() const override { return kToolSizeChanged; }
    virtual void activated() {}
    virtual bool checks() = 0;  // the tool's checks after the slot is found; false after a message
    // The chosen slot's header through the checked reader: none (after "Please Select a Stored Animation" or
    // "Slot Empty") when there is no slot to read; a damaged file throws FileError.
    std::optional<SlotHeader> readChosenSlot();
    bool hasFrames();  // false after "Must have animation in memory!"

    void fillFrames(int32_t) override {}  // the tools list no frame range
    bool ownStep(ApplyStep step) override;
    void closeEvent(QCloseEvent* e) override;

    FrameDescription d_;
};

}  // namespace lv
