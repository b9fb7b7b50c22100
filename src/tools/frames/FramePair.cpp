/*
 * Builds the frame swapper and the frame copier from one dialog class, each set up by a constant
 * text set that also carries the function "Apply" runs. The constructor makes the arrow label and
 * two clickable frame labels, places them and loads. Loading sets the pair to the first and last
 * frame, or, with no frames, to zeros with both labels disabled and an offer of a new animation. A
 * click asks the host's value box for a frame and stores it in Frame1 or Frame2. At its own-checks
 * step "Apply" refuses an equal pair; otherwise runTool hands the pair to the text set's worker.
 */
#include "tools/frames/FramePair.h"

#include "core/VbText.h"
#include "host/HostObject.h"

#include <algorithm>
#include <utility>

namespace lv {

namespace {

// Both prefixes read "Frame ", so the two labels differ only by position; SwapFrames is what
// runTool calls for this form.
const FramePairTexts kSwapTexts{"frmFrameSwap",
                                "Lumvane-Swap Frames",
                                "Swap any 2 Frames with each other",
                                "<----->",
                                {"Frame ", "Frame "},
                                {"Select Frame 1", "Select Frame 2"},
                                SwapFrames};

// The prefixes name the roles, so the labels read e.g. "Source Frame: 0" and "Destination Frame:
// 9".
const FramePairTexts kCopyTexts{"frmFrameCopy",
                                "Lumvane-Frame Copier",
                                "Copy one frame over to another",
                                "------------->",
                                {"Source Frame: ", "Destination Frame: "},
                                {"Select Source Frame", "Select Destination Frame"},
                                CopyFrames};

// Shown by ownStep when Frame1 equals Frame2, which ends that "Apply".
const QString kSameFrames = QStringLiteral("Please Select Two Different Frames");

// The design texts end in "0" until showFrame writes the real numbers; footTop 960 puts the button
// row below the frame labels (480 + 255 = 735), and toolDescription makes the window 960 + 975 =
// 1935 twips high.
FrameDescription pairDescription(const FramePairTexts& t) {
    const QString design0 = QString::fromUtf8(t.prefixes[0]) + "0";
    const QString design1 = QString::fromUtf8(t.prefixes[1]) + "0";
    using S = ApplyStep;
    return toolDescription({.formName = t.formName,
                            .caption = t.caption,
                            .footTop = 960,
                            .layout = {{"Label1", t.description, 120, 120, 4455, 255},
                                       {"lblFrameSelected(0)", design0, 120, 480, 1695, 255},
                                       {"Label2", t.arrow, 1920, 480, 855, 255},
                                       {"lblFrameSelected(1)", design1, 2880, 480, 1695, 255}},
                            // as the joining tools', with playback stopped and the offer after the size test; no
                            // frame remembered, none returned to
                            .apply = replaced(storedToolApply(), S::SizeCheck,
                                              {S::SizeCheck, S::StopAnimation, S::Offer}),
                            .platformButtons = true});
}

}  // namespace

// Both pictures are read before either is written, so neither is lost; each setBuffer goes to the
// frame made current just before it.
void SwapFrames(int32_t frame1, int32_t frame2) {
    HostObject host;
    host.Quo_GotoFrame(frame1);
    RgbPlanes a = host.getBuffer();
    host.Quo_GotoFrame(frame2);
    RgbPlanes b = host.getBuffer();
    host.Quo_GotoFrame(frame1);
    host.setBuffer(std::move(b));
    host.Quo_GotoFrame(frame2);
    host.setBuffer(std::move(a));
}

// Only frame2 is written; frame1 keeps its picture.
void CopyFrames(int32_t frame1, int32_t frame2) {
    HostObject host;
    host.Quo_GotoFrame(frame1);
    RgbPlanes p = host.getBuffer();
    host.Quo_GotoFrame(frame2);
    host.setBuffer(std::move(p));
}

FramePairDialog::FramePairDialog(const FramePairTexts& texts)
    : FrameToolDialog(pairDescription(texts)), texts_(texts) {
    // The object names match the layout's entries, which placeControls then positions.
    Label2 = new QLabel(this);
    Label2->setObjectName(QStringLiteral("Label2"));
    for (int i = 0; i < 2; ++i) {
        lblFrameSelected[i] = new ClickLabel(this);
        lblFrameSelected[i]->setObjectName(QStringLiteral("lblFrameSelected(%1)").arg(i));
        // i is captured by value, so each label reports its own index.
        connect(lblFrameSelected[i], &ClickLabel::clicked, this, [this, i] { lblFrameSelected_Click(i); });
    }
    placeControls();
    Form_Load();
}

void FramePairDialog::Form_Load() {
    guarded([this] {
        loadFrame();  // with frames, the pair is the first and the last
        // With no frames, both labels show 0 and stay disabled, so no value box can be opened
        // against an empty range.
        if (cached_ <= 0) {
            Frame1 = 0;
            Frame2 = 0;
            for (int i = 0; i < 2; ++i) {
                showFrame(i);
                lblFrameSelected[i]->setEnabled(false);
            }
            Offer_New_Animation();
        }
        Apply_Theme();
    });
}

void FramePairDialog::Reset_Frame_Pair() {
    Frame1 = 0;
    // E.g. 10 frames give 0 and 9; a single frame gives 0 and 0, which ownStep later refuses.
    Frame2 = cached_ - 1;
    for (int i = 0; i < 2; ++i) {
        showFrame(i);
        lblFrameSelected[i]->setEnabled(true);
    }
}

void FramePairDialog::showFrame(int index) {
    // E.g. the copier's index 1 with Frame2 = 7 shows "Destination Frame: 7".
    lblFrameSelected[index]->setText(QString::fromUtf8(texts_.prefixes[index]) + QString::number(frameOf(index)));
}

// -1 is the box's cancel; the same number again changes nothing.
void FramePairDialog::lblFrameSelected_Click(int index) {
    guarded([this, index] {
        // The box's range is 0 to the last cached frame.
        const double answer = host_.Quo_ValueBox(QString::fromUtf8(texts_.prompts[index]), 0, cached_ - 1);
        // A reference, so the assignment below lands in Frame1 or Frame2 directly.
        int32_t& chosen = frameOf(index);
        if (answer > -1 && answer != chosen) {
            chosen = roundEvenInt(answer);
            showFrame(index);
        }
    });
}

// The parameter is unused; the test reads cached_. E.g. 9 chosen, then the count drops to 5: 9 >
// 4, so true.
bool FramePairDialog::choiceOutOfStep(int32_t) const { return cached_ > 0 && std::max(Frame1, Frame2) > cached_ - 1; }

bool FramePairDialog::ownStep(ApplyStep step) {
    // Every other step passes untouched; only the own-checks step compares the pair.
    if (step != ApplyStep::OwnChecks || Frame1 != Frame2) return true;
    host_.Quo_MessageBox(kSameFrames);
    return false;
}

frmFrameSwap::frmFrameSwap() : FramePairDialog(kSwapTexts) {}

frmFrameCopy::frmFrameCopy() : FramePairDialog(kCopyTexts) {}

}  // namespace lv
