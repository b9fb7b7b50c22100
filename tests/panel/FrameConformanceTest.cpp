// What every dialog on the filter and tool frame owes the user, checked on each of them: one instance at a
// time, released by "Done" or by closing its window with the main panel shown again; its caption and the
// frame's texts; no question when it opens without an animation; frames added in the host stop "Apply"; a
// failed run is shown, gives the dialog and the host back and leaves what it wrote. A new dialog joins
// with one row.
#include "dialog/DialogFrame.h"
#include "masks/AnimMask.h"
#include "masks/MaskFile.h"
#include "panel/Dispatch.h"
#include "support/DialogHelpers.h"
#include "support/QtPrint.h"
#include "support/TransitionTestKit.h"

#include <QApplication>
#include <QPointer>
#include <cctype>
#include <gtest/gtest.h>

using namespace lv;
using lvtest::entries;
using lvtest::FailingView;
using lvtest::numbers;

namespace {

// What a dialog needs before its run can start, beyond the frames (a mask to apply); the run then covers
// frames 0 .. lastWritten.
using Ready = void (*)(DialogFrame&, quorvelle::ScriptedUi&, const QString& tempDir);

// A black mask of the picture's size loaded, and frames 0 .. 2 chosen.
void blackMaskLoaded(DialogFrame& d, quorvelle::ScriptedUi& ui, const QString& tempDir) {
    const QString path = tempDir + "/black.msk";
    MaskWriter file(path, 10, 10, 1);
    file.writePlane(ColorPlane(10, 10, 0));
    file.close();
    ui.fileAnswers.push_back(path);
    auto* anim = qobject_cast<frmAnimMask*>(&d);
    ASSERT_NE(anim, nullptr);
    anim->cmdLoadMask_Click();
    lvtest::range(d, 0, 2);
}

// Frames 0 .. 4 chosen: the animated effects fail at their end, once every frame of the range is written.
void firstFiveFrames(DialogFrame& d, quorvelle::ScriptedUi&, const QString&) { lvtest::range(d, 0, 4); }

// The same with "Divider Line?" ticked, so that the vertical hold shows on flat frames.
void firstFiveFramesWithDivider(DialogFrame& d, quorvelle::ScriptedUi& ui, const QString& tempDir) {
    firstFiveFrames(d, ui, tempDir);
    d.findChild<QCheckBox*>("chkDivider")->setChecked(true);
}

struct FrameRow {
    const char* entry;  // the panel's entry
    const char* form;
    const char* caption;
    const char* description;      // Label1
    QStringList options;          // the option array's captions, if any
    int rangeOption;              // the option that runs over the range (-1: the dialog always does)
    FailingView::Member failing;  // a host member failing during a run over 0..5 ...
    int nth;                      // ... at its n-th call,
    int lastWritten;              // after the run wrote frames 0 .. lastWritten (-1: its writes cannot show on
                                  // the flat frames of these tests, as a blur's)
    Ready ready = nullptr;
};

const QStringList kRangeOptions{"Current Frame", "Multiple Frames"};

const FrameRow kFrameRows[] = {
    {"NightVision", "frmNightVision", "Lumvane-NightVision Filter", "Creates a Nightvison goggles type effect",
     kRangeOptions, 1, FailingView::Member::Progress, 3, 2},
    {"Alpha Mask Filter", "frmAlphaMask", "Lumvane - Alpha  Mask", "Composite Image using the Alpha Channel as a Mask",
     kRangeOptions, 1, FailingView::Member::Refresh, 3, 1},
    {"Toonify Filter", "frmToon", "Lumvane-Toonify Filter", "This filter makes photos look more like cartoon drawings",
     kRangeOptions, 1, FailingView::Member::Refresh, 2, 1},
    {"Sketch Filter (Hard Line)", "frmSketchHard", "Lumvane- Sketch Filter (Hard Line)",
     "This filter makes photos look more like sketched drawings", kRangeOptions, 1, FailingView::Member::Progress, 3,
     1},
    {"Sketch Filter (Soft Line)", "frmSketchSoft", "Lumvane- Sketch Filter (Soft Line)",
     "This filter makes photos look more like sketched drawings", kRangeOptions, 1, FailingView::Member::Refresh, 2,
     1},
    {"Channel Threshold", "frmChannelThreshold", "Lumvane - Channel Threshold Filter", "Threshold Filter By Channel",
     kRangeOptions, 1, FailingView::Member::Progress, 3, 1},
    {"GreyOut", "frmGreyOut", "Lumvane - GreyOut Filter", "Desaturate Filter By Channel", kRangeOptions, 1,
     FailingView::Member::Refresh, 2, -1},
    {"Animated Alpha Mask Filter", "frmAnimMask", "Lumvane - Animated Alpha  Mask",
     "Composite Animation(s) using an Animated Mask", {}, -1, FailingView::Member::Refresh, 1, 2, blackMaskLoaded},
    {"Vertical Hold", "frmVertHold", "Lumvane-Vertical Hold", "Creates a Rolling Vertical Hold Effect on the Animation",
     {}, -1, FailingView::Member::Progress, 1, 4, firstFiveFramesWithDivider},
    {"White Noise (TV Snow)", "frmTVSnow", "Lumvane-Animated White Noise / TV Snow", "Generates White Noise /TV Snow",
     {}, -1, FailingView::Member::Progress, 1, 4, firstFiveFrames},
    {"Animated Threshold", "frmGenThreshold", "Lumvane-Animated Threshold", "Frame by Frame Threshold Filter", {}, -1,
     FailingView::Member::Progress, 1, 4, firstFiveFrames},
    {"Flicker", "frmFlicker", "Lumvane-Animated Flicker Filter",
     "Generates a flickering effect using the Primary and Secondary Colors", {}, -1, FailingView::Member::Progress, 1,
     4, firstFiveFrames},
    {"Focus", "frmFocus", "Lumvane- Focus Effect", "Creates a Focus In / Out Effect", {"Focus In", "Focus Out"}, -1,
     FailingView::Member::Progress, 3, -1},
};

}  // namespace

class FrameConformance : public lvtest::TransitionTest, public ::testing::WithParamInterface<FrameRow> {
protected:
    FrameConformance() : TransitionTest(10, 10, {250, 250, 250}) { setMainPanel(&panel); }
    ~FrameConformance() override {
        delete opened;  // the next test's host gets an instance of its own
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        setMainPanel(nullptr);
    }

    DialogFrame* open() {
        const DispatchRow* row = findRow(GetParam().entry);
        EXPECT_NE(row, nullptr);
        opened = row ? qobject_cast<DialogFrame*>(row->open()) : nullptr;
        EXPECT_NE(opened, nullptr);
        if (opened) opened->Form_Activate();  // shown, the dialog's first activation
        return opened;
    }
    // Ready to run over the whole range.
    DialogFrame* openForRange() {
        DialogFrame* d = open();
        if (d && GetParam().rangeOption >= 0) d->options.at(static_cast<size_t>(GetParam().rangeOption))->setChecked(true);
        return d;
    }

    QWidget panel;
    QPointer<DialogFrame> opened;
};

TEST_P(FrameConformance, ThePanelsEntryOpensOneInstanceThatDoneReleases) {
    animation(6);
    DialogFrame* first = open();
    ASSERT_NE(first, nullptr);
    EXPECT_TRUE(first->isVisible());
    EXPECT_EQ(first->objectName(), GetParam().form);
    EXPECT_EQ(open(), first);
    QPointer<QWidget> alive(first);
    first->cmdCancel_Click();
    EXPECT_TRUE(panel.isVisible());
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(alive);
}

// Closing the window is "Done": the panel shows, and the next opening is a new dialog on its defaults.
TEST_P(FrameConformance, ClosingTheWindowShowsThePanelAndTheNextOpeningStartsAfresh) {
    animation(6);
    DialogFrame* first = open();
    ASSERT_NE(first, nullptr);
    first->chkUndoSave->setChecked(true);
    lvtest::range(*first, 2, 3);
    first->close();
    EXPECT_TRUE(panel.isVisible());
    DialogFrame* second = open();
    ASSERT_NE(second, nullptr);
    EXPECT_NE(second, first);
    EXPECT_FALSE(second->chkUndoSave->isChecked());
    EXPECT_EQ(second->cboFrameStart->currentIndex(), 0);
    EXPECT_EQ(second->cboFrameEnd->currentIndex(), 5);
}

TEST_P(FrameConformance, ItsCaptionAndTexts) {
    animation(6);
    const FrameRow& r = GetParam();
    DialogFrame* d = open();
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(d->windowTitle(), r.caption);
    EXPECT_EQ(d->Label1->text(), r.description);
    EXPECT_EQ(d->lblKeyIn->text(), "Frame Start");
    EXPECT_EQ(d->lblKeyOut->text(), "Frame End");
    EXPECT_EQ(d->chkUndoSave->text(), "Save Undo");
    EXPECT_EQ(d->cmd_Run->text(), "Apply");
    EXPECT_EQ(d->cmdUndo->text(), "Undo");
    EXPECT_EQ(d->cmdCancel->text(), "Done");
    QStringList options;
    for (const QRadioButton* o : d->options) options << o->text();
    EXPECT_EQ(options, r.options);
    EXPECT_EQ(entries(d->cboFrameEnd), numbers(0, 5));
}

TEST_P(FrameConformance, OpenedWithoutAnAnimationItAsksNothing) {
    animation(0);
    DialogFrame* d = open();
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(d->cboFrameStart->count(), 0);
    EXPECT_EQ(d->cboFrameEnd->count(), 0);
    EXPECT_TRUE(ui.log.isEmpty());
}

TEST_P(FrameConformance, FramesAddedInTheHostStopApply) {
    animation(6);
    DialogFrame* d = openForRange();
    ASSERT_NE(d, nullptr);
    animation(8);
    d->cmd_Run_Click();
    EXPECT_EQ(ui.messages, QStringList{"Animation Size Changed. Settings updated."});
    EXPECT_EQ(entries(d->cboFrameStart), numbers(0, 7));
    EXPECT_TRUE(unchanged(8));
}

TEST_P(FrameConformance, AFailedRunIsShownAndGivesTheDialogBack) {
    const FrameRow& r = GetParam();
    animation(6);
    FailingView view(r.failing, r.nth);
    DialogFrame* d = openForRange();
    ASSERT_NE(d, nullptr);
    if (r.ready) r.ready(*d, ui, tempDir.path());
    host->setView(&view);
    d->cmd_Run_Click();
    host->setView(nullptr);
    ASSERT_GE(view.calls, r.nth) << "the run reached the failing call";
    EXPECT_EQ(ui.messages, QStringList{view.message()});
    expectDialogGivenBack(*d, *d->cmd_Run);
    EXPECT_TRUE(d->cmdUndo->isEnabled());
    EXPECT_TRUE(d->cmdCancel->isEnabled());
    EXPECT_EQ(host->progress(), 0);
    if (r.lastWritten < 0) return;
    EXPECT_FALSE(frame(r.lastWritten) == own(r.lastWritten)) << "what the run wrote before it failed stays";
    EXPECT_EQ(frame(r.lastWritten + 1), own(r.lastWritten + 1));
}

INSTANTIATE_TEST_SUITE_P(EveryFrameDialog, FrameConformance, ::testing::ValuesIn(kFrameRows),
                         [](const ::testing::TestParamInfo<FrameRow>& info) {
                             std::string name;
                             for (const char c : std::string(info.param.entry))
                                 if (std::isalnum(static_cast<unsigned char>(c))) name += c;
                             return name;
                         });
