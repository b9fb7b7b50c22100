#pragma once
// The frame swapper and the frame copier: one form with two sets of texts. Two labels choose a pair of
// frames through the host's value box; "Apply" exchanges the pair's pictures (swapper) or copies the first
// over the second (copier). The planes travel whole through the host; nothing is locked, disabled or
// refreshed, and the host is left on the second frame.
#include "dialog/ClickLabel.h"
#include "tools/frames/FrameToolDialog.h"

#include <array>
#include <cstdint>

namespace lv {

// The workers, on the pair the dialog holds: the host calls in their fixed order.
void SwapFrames(int32_t frame1, int32_t frame2);
void CopyFrames(int32_t frame1, int32_t frame2);

// What makes the form the swapper or the copier.
struct FramePairTexts {
    const char* formName;
    const char* caption;
    const char* description;             // Label1
    const char* arrow;                   // Label2
    std::array<const char*, 2> prefixes;  // each frame label's text before its number
    std::array<const char*, 2> prompts;   // the value box's prompt for each frame
    void (*worker)(int32_t, int32_t);
};

class FramePairDialog : public FrameToolDialog {
    Q_OBJECT
public:
    QLabel* Label2;
    std::array<ClickLabel*, 2> lblFrameSelected;
    int32_t Frame1 = 0;  // swapper: the first frame; copier: the source
    int32_t Frame2 = 0;  // swapper: the second frame; copier: the destination

    void lblFrameSelected_Click(int index);

protected:
    explicit FramePairDialog(const FramePairTexts& texts);

    // A created animation, and a count changed in the host, bring the pair back to the first and last frame.
    void fillFrames(int32_t) override { Reset_Frame_Pair(); }
    bool choiceOutOfStep(int32_t count) const override;  // a chosen frame past the cached count
    bool ownStep(ApplyStep step) override;  // the two frames differ
    void runTool() override { texts_.worker(Frame1, Frame2); }

private:
    void Form_Load();
    void Reset_Frame_Pair();
    int32_t& frameOf(int index) { return index == 0 ? Frame1 : Frame2; }
    void showFrame(int index);

    const FramePairTexts& texts_;
};

class frmFrameSwap : public FramePairDialog {
    Q_OBJECT
public:
    frmFrameSwap();
};

class frmFrameCopy : public FramePairDialog {
    Q_OBJECT
public:
    frmFrameCopy();
};

}  // namespace lv
