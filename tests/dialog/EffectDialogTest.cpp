// The effect dialog engine driven offscreen: lists, checks and their messages, stored mode, the offer,
// undo, errors during a run, "Done".
#include "core/FormHost.h"
#include "core/UndoStore.h"
#include "dialog/DialogProbe.h"
#include "support/DialogHelpers.h"
#include "quorvelle/HostWindow.h"
#include "quorvelle/QtHostUi.h"
#include "support/HostFixture.h"
#include "support/InputBoxScript.h"
#include "support/QtPrint.h"
#include "support/SlotFiles.h"
#include "support/WriteFault.h"

#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QFile>
#include <QFileDialog>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QScrollBar>
#include <QTimer>
#include <gtest/gtest.h>
#include <memory>

using namespace lv;
using lvtest::choose;
using lvtest::entries;
using lvtest::numbers;

namespace {

// Notes whether a widget was painted while it was disabled.
struct DisabledPaintWatch : QObject {
    explicit DisabledPaintWatch(QWidget* w) { w->installEventFilter(this); }
    bool eventFilter(QObject* o, QEvent* e) override {
        if (e->type() == QEvent::Paint && !static_cast<QWidget*>(o)->isEnabled()) disabledPaint = true;
        return false;
    }
    bool disabledPaint = false;
};

// An animated GIF of n frames of one black pixel.
QByteArray tinyGif(int n) {
    QByteArray gif = QByteArrayLiteral("GIF89a\x01\x00\x01\x00\x80\x00\x00\x00\x00\x00\xff\xff\xff");
    for (int i = 0; i < n; ++i)
        gif += QByteArrayLiteral("\x2c\x00\x00\x00\x00\x01\x00\x01\x00\x00\x02\x02\x44\x01\x00");
    return gif + ';';
}

}  // namespace

class EffectDialogTest : public lvtest::HostFixture {
protected:

    std::unique_ptr<lvtest::ProbeDialog> open() { return std::make_unique<lvtest::ProbeDialog>(calls); }
    void slot(int n, int frames) { lvtest::writeSlot(tempDir.path(), n, frames, 3, 2); }
    bool undoSaved() const { return QFile::exists(temp("AnimUndo.dat")); }

    lvtest::ProbeCalls calls;
    lvtest::InputBoxScript input;
};

TEST_F(EffectDialogTest, OpensInPlainModeOverTheWholeAnimation) {
    makeAnimation(3, 2, 10);
    auto d = open();
    EXPECT_EQ(d->windowTitle(), "Probe");
    EXPECT_EQ(entries(d->cboFrameStart), numbers(0, 9));
    EXPECT_EQ(entries(d->cboFrameEnd), numbers(0, 9));
    EXPECT_EQ(d->cboFrameStart->currentText(), "0");
    EXPECT_EQ(d->cboFrameEnd->currentText(), "9");
    EXPECT_EQ(d->sourceList->currentText(), "Swap");
    EXPECT_EQ(entries(d->sourceList), sourceListFull());
    EXPECT_EQ(d->lblToggle->text(), "----------->");
    EXPECT_EQ(d->kindList->currentText(), "Kind A");
    EXPECT_FALSE(d->chkUndoSave->isChecked());
    EXPECT_TRUE(d->StoredPreview->isHidden());
    EXPECT_TRUE(d->lblStoredDesc->isHidden());
    EXPECT_FALSE(d->cboFrameEnd->isHidden());
    EXPECT_EQ(host->forms().size(), 1u);
}

TEST_F(EffectDialogTest, WithoutAnimationBothFrameListsAreEmpty) {
    makeAnimation(3, 2, 0);
    auto d = open();
    EXPECT_EQ(d->cboFrameStart->count(), 0);
    EXPECT_EQ(d->cboFrameStart->currentIndex(), -1);
    EXPECT_EQ(d->cboFrameEnd->currentIndex(), -1);
}

TEST_F(EffectDialogTest, ApplyRunsTheChosenProcedureAndReturnsToTheRememberedFrame) {
    makeAnimation(3, 2, 10);
    host->model().gotoFrame(3);
    auto d = open();
    calls.during = [&] {
        EXPECT_FALSE(d->isEnabled());
        EXPECT_FALSE(d->cmd_Run->isEnabled());
        host->model().gotoFrame(7);
    };
    host->setRecording(true);
    d->cmd_Run->click();
    EXPECT_EQ(calls.log, QStringList{"plain To/0 0 9 Swap"});
    EXPECT_EQ(host->calls(), (QStringList{"Quo_StopAnimation", "Quo_GotoFrame(3)", "Quo_Refresh"}));
    EXPECT_EQ(host->model().currentFrame(), 3);
    EXPECT_TRUE(d->isEnabled());
    EXPECT_TRUE(d->cmd_Run->isEnabled());
    EXPECT_EQ(calls.snapshot.startIndex, 0);
    EXPECT_EQ(calls.snapshot.endIndex, 9);
    EXPECT_EQ(calls.snapshot.direction, Direction::To);
    EXPECT_EQ(calls.snapshot.kindIndex, 0);
}

TEST_F(EffectDialogTest, TheDispatchFollowsToggleAndKind) {
    makeAnimation(3, 2, 10);
    auto d = open();
    choose(d->sourceList, "Red & Blue Channels");
    d->kindList->setCurrentIndex(1);
    d->lblToggle_Click();
    d->cmd_Run_Click();
    EXPECT_EQ(calls.log, QStringList{"plain From/1 0 9 Red & Blue Channels"});
    EXPECT_EQ(calls.snapshot.kindText, "Kind B");
}

// A family may name a row's kind by its text, and run one plain procedure under either arrow: the procedure
// reads the arrow from its snapshot.
TEST_F(EffectDialogTest, ARowMayNameItsKindByTextAndAnswerEitherArrow) {
    makeAnimation(3, 2, 10);
    lv::DialogDescription desc = lvtest::probeDescription(calls);
    desc.dispatch.clear();
    desc.dispatch.push_back({.eitherArrow = true, .choice = "Kind B", .plain = [this](const PlainCall& c) {
        calls.log << QStringLiteral("plain %1 %2").arg(c.snapshot.direction == Direction::To ? "To" : "From", c.source);
    }});
    desc.dispatch.push_back({.arrow = Direction::From, .choice = "Kind B", .stored = [this](const StoredCall& c) {
        calls.log << QStringLiteral("stored %1 %2").arg(c.frame).arg(c.slot);
    }});
    lvtest::ProbeDialog d(desc);
    d.cmd_Run_Click();  // "Kind A" names no row
    d.kindList->setCurrentIndex(1);
    d.cmd_Run_Click();
    d.lblToggle_Click();
    d.cmd_Run_Click();
    slot(0, 30);
    choose(d.sourceList, "Stored Animation #1");
    d.cmd_Run_Click();
    d.lblToggle_Click();
    d.cmd_Run_Click();  // a stored source under "----------->": no row
    EXPECT_EQ(calls.log, (QStringList{"plain To Swap", "plain From Swap", "stored 2 0"}));
}

TEST_F(EffectDialogTest, PlainRangesNeedThreeFrames) {
    makeAnimation(3, 2, 10);
    auto d = open();
    const struct {
        int start, end;
        bool runs;
    } cases[] = {{4, 5, false}, {4, 6, true}, {0, 1, false}, {6, 4, false}, {0, 9, true}};
    for (const auto& c : cases) {
        calls.log.clear();
        ui.clear();
        d->cboFrameStart->setCurrentIndex(c.start);
        d->cboFrameEnd->setCurrentIndex(c.end);
        d->cmd_Run_Click();
        EXPECT_EQ(calls.log.size(), c.runs ? 1 : 0) << c.start << "-" << c.end;
        EXPECT_EQ(ui.messages, c.runs ? QStringList{} : QStringList{"Need at least 3 frames selected!"});
    }
    makeAnimation(3, 2, 2);
    auto two = open();
    ui.clear();
    two->cmd_Run_Click();
    EXPECT_EQ(ui.messages, QStringList{"Need at least 3 frames selected!"});

    // Ranges past what 16 bits count run over every frame they name.
    host->model().newBuffer(0, 0);
    host->model().createAnim(65540);
    auto many = open();
    for (int end : {32768, 65537, 65539}) {
        calls.log.clear();
        ui.clear();
        many->cboFrameStart->setCurrentIndex(0);
        many->cboFrameEnd->setCurrentIndex(end);
        many->cmd_Run_Click();
        EXPECT_TRUE(ui.messages.isEmpty()) << end;
        ASSERT_EQ(calls.log.size(), 1) << end;
        EXPECT_TRUE(calls.log[0].contains(QStringLiteral(" 0 %1 ").arg(end))) << calls.log[0].toStdString();
    }
}

TEST_F(EffectDialogTest, LeavingAFrameListKeepsTheRangeInOrder) {
    makeAnimation(3, 2, 10);
    auto d = open();
    d->cboFrameStart->setCurrentIndex(7);
    d->cboFrameEnd->setCurrentIndex(3);
    d->cboFrameStart_Validate();
    EXPECT_EQ(d->cboFrameEnd->currentIndex(), 7);
    d->cboFrameEnd->setCurrentIndex(2);
    d->cboFrameEnd_Validate();
    EXPECT_EQ(d->cboFrameStart->currentIndex(), 2);
}

TEST_F(EffectDialogTest, ValidateIsTheFocusLeavingAListForAnotherControl) {
    makeAnimation(3, 2, 10);
    auto d = open();
    d->show();
    d->activateWindow();
    QApplication::processEvents();
    d->cboFrameStart->setFocus();
    QApplication::processEvents();
    if (QApplication::focusWidget() != d->cboFrameStart) GTEST_SKIP() << "this platform gives no keyboard focus";
    d->cboFrameStart->setCurrentIndex(8);
    d->cboFrameEnd->setCurrentIndex(4);
    d->cmd_Run->setFocus();
    QApplication::processEvents();
    EXPECT_EQ(d->cboFrameEnd->currentIndex(), 8);
}

// The host's window, and the boxes it opens, belong to another application: coming back from them neither
// refills the lists nor lets "Apply" run over a range the user never chose.
TEST_F(EffectDialogTest, AFrameCountChangedInTheHostsWindowStopsApply) {
    makeAnimation(3, 2, 783);
    host->workSaved();  // as opened: File > Open has nothing to ask
    const QString gif = temp("short.gif");
    QFile f(gif);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly) && f.write(tinyGif(301)) > 0);
    f.close();
    quorvelle::HostWindow hostWindow(*host);
    hostWindow.show();
    auto d = open();
    d->show();
    lvtest::activate(d.get());
    d->cboFrameStart->setCurrentIndex(700);
    d->cboFrameEnd->setCurrentIndex(782);
    d->cboFrameStart->setFocus();
    QApplication::processEvents();
    if (QApplication::focusWidget() != d->cboFrameStart) GTEST_SKIP() << "this platform gives no keyboard focus";

    // File > Open in the host's window, through the host's own file dialog.
    quorvelle::QtHostUi hostBoxes;
    host->setUi(hostBoxes);
    lvtest::activate(&hostWindow);
    QAction* open = nullptr;
    for (QAction* a : hostWindow.findChildren<QAction*>())
        if (a->text() == "&Open...") open = a;
    ASSERT_TRUE(open);
    QTimer chooser;
    QObject::connect(&chooser, &QTimer::timeout, [&] {
        // The user types the file's path into the box's name field and opens it.
        auto* box = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        auto* name = box ? qobject_cast<QLineEdit*>(box->focusWidget()) : nullptr;
        if (!name) return;
        name->setText(gif);
        static_cast<QDialog*>(box)->accept();
    });
    chooser.start(10);
    open->trigger();
    chooser.stop();
    host->setUi(ui);
    ASSERT_EQ(host->model().totalFrames(), 301);
    lvtest::activate(d.get());
    EXPECT_EQ(d->cboFrameStart->currentText(), "700");
    EXPECT_EQ(d->cboFrameEnd->currentText(), "782");

    d->cmd_Run->setFocus(Qt::MouseFocusReason);  // the press on "Apply" takes the focus from the list
    QApplication::processEvents();
    d->cmd_Run->click();
    EXPECT_TRUE(calls.log.isEmpty());
    EXPECT_EQ(ui.messages, QStringList{"Animation Size Changed. Settings updated."});
    EXPECT_EQ(entries(d->cboFrameStart), numbers(0, 300));
}

// Leaving a list refills lists that name frames the host no longer has, at once; added frames wait. Either
// way the cached count stays, so "Apply" reports the change instead of running over a range not chosen.
TEST_F(EffectDialogTest, LeavingAListRefillsForRemovedFramesAndLeavesTheChangeToApply) {
    const struct {
        int frames;
        QStringList lists;
    } cases[] = {{5, numbers(0, 4)}, {0, {}}, {12, numbers(0, 9)}};
    for (const auto& c : cases) {
        makeAnimation(3, 2, 10);
        auto d = open();
        makeAnimation(3, 2, c.frames);
        d->cboFrameStart_Validate();
        d->cboFrameEnd_Validate();
        EXPECT_EQ(entries(d->cboFrameStart), c.lists) << c.frames;
        EXPECT_EQ(entries(d->cboFrameEnd), c.lists) << c.frames;
        EXPECT_EQ(d->cboFrameEnd->currentIndex(), c.lists.size() - 1) << c.frames;
        EXPECT_EQ(d->cachedCount(), 10) << c.frames;
        ui.clear();
        d->cmd_Run_Click();
        EXPECT_EQ(ui.messages, QStringList{"Animation Size Changed. Settings updated."}) << c.frames;
    }
    EXPECT_TRUE(calls.log.isEmpty());
}

TEST_F(EffectDialogTest, AChangedFrameCountIsReportedAndTheNextApplyRuns) {
    makeAnimation(3, 2, 10);
    auto d = open();
    makeAnimation(3, 2, 12);
    host->setRecording(true);
    d->cmd_Run_Click();
    EXPECT_EQ(host->calls(), QStringList{"Quo_MessageBox(Animation Size Changed. Settings updated.)"});
    EXPECT_TRUE(calls.log.isEmpty());
    EXPECT_EQ(entries(d->cboFrameStart), numbers(0, 11));
    d->cmd_Run_Click();
    EXPECT_EQ(calls.log, QStringList{"plain To/0 0 11 Swap"});
}

struct StoredListCase {
    int N, F;
    bool to;
    QStringList lists;
};

TEST_F(EffectDialogTest, StoredModeRestrictsTheListsToWhatTheSlotAllows) {
    const StoredListCase cases[] = {
        {10, 4, true, {"6", "7"}},   {10, 30, true, numbers(0, 7)}, {10, 4, false, {"2", "3"}},
        {10, 30, false, numbers(2, 9)}, {2, 4, true, {}},           {10, 2, false, {}},
        {3, 3, true, {"0"}},
    };
    for (const auto& c : cases) {
        makeAnimation(3, 2, c.N);
        slot(1, c.F);
        auto d = open();
        if (!c.to) d->lblToggle_Click();
        choose(d->sourceList, "Stored Animation #2");
        const std::string what = std::to_string(c.N) + "/" + std::to_string(c.F) + (c.to ? " To" : " From");
        EXPECT_EQ(entries(d->cboFrameStart), c.lists) << what;
        EXPECT_EQ(entries(d->cboFrameEnd), c.lists) << what;
        const int chosen = c.lists.isEmpty() ? -1 : 0;
        EXPECT_EQ(d->cboFrameStart->currentIndex(), c.to ? chosen : -1) << what;
        EXPECT_EQ(d->cboFrameEnd->currentIndex(), c.to ? -1 : chosen) << what;
        EXPECT_EQ(d->cboFrameStart->isHidden(), !c.to) << what;
        EXPECT_EQ(d->lblKeyIn->isHidden(), !c.to) << what;
        EXPECT_EQ(d->cboFrameEnd->isHidden(), c.to) << what;
        EXPECT_EQ(d->lblStoredDesc->text(), QStringLiteral("%1 Frames, 3X2").arg(c.F)) << what;
        EXPECT_FALSE(d->lblStoredDesc->isHidden());
        EXPECT_FALSE(d->StoredPreview->isHidden());

        ui.clear();
        d->cmd_Run_Click();
        if (c.lists.isEmpty()) {
            EXPECT_EQ(ui.messages, QStringList{"Slot Empty"}) << what;
            EXPECT_TRUE(calls.log.isEmpty()) << what;
        } else {
            EXPECT_EQ(calls.log, QStringList{QStringLiteral("stored %1/0 %2 1").arg(c.to ? "To" : "From", c.lists[0])})
                << what;
        }
        calls.log.clear();
    }
}

TEST_F(EffectDialogTest, AMissingSlotOffersNoRange) {
    makeAnimation(3, 2, 10);
    auto d = open();
    choose(d->sourceList, "Stored Animation #3");
    EXPECT_EQ(d->lblStoredDesc->text(), "This Slot Is Empty!");
    EXPECT_EQ(d->cboFrameStart->count(), 0);
    EXPECT_FALSE(d->StoredPreview->isHidden());
    d->cmd_Run_Click();
    EXPECT_EQ(ui.messages, QStringList{"Slot Empty"});
    EXPECT_TRUE(calls.log.isEmpty());

    choose(d->sourceList, "Swap");  // back to plain: the whole animation, no preview
    EXPECT_EQ(entries(d->cboFrameStart), numbers(0, 9));
    EXPECT_TRUE(d->lblStoredDesc->isHidden());
}

TEST_F(EffectDialogTest, TheToggleSwapsTheStoredRangeAndResetsThePlainOne) {
    makeAnimation(3, 2, 10);
    slot(0, 4);
    auto d = open();
    d->cboFrameStart->setCurrentIndex(3);
    d->lblToggle_Click();
    EXPECT_EQ(d->lblToggle->text(), "<-----------");
    EXPECT_EQ(d->cboFrameStart->currentIndex(), 0);
    choose(d->sourceList, "Stored Animation #1");
    EXPECT_EQ(entries(d->cboFrameEnd), (QStringList{"2", "3"}));
    d->lblToggle_Click();
    EXPECT_EQ(d->lblToggle->text(), "----------->");
    EXPECT_EQ(entries(d->cboFrameStart), (QStringList{"6", "7"}));
    EXPECT_FALSE(d->cboFrameStart->isHidden());
    EXPECT_TRUE(d->cboFrameEnd->isHidden());
}

// The lists can hold the plain range while a slot stays chosen; "Apply" re-derives the slot's bounds and
// refuses before any undo is written or the host is locked.
TEST_F(EffectDialogTest, AStoredRunNeverStartsOutsideTheSlotsBounds) {
    makeAnimation(3, 2, 10);
    slot(0, 4);
    auto d = open();
    d->chkUndoSave->setChecked(true);
    choose(d->sourceList, "Stored Animation #1");
    ASSERT_EQ(entries(d->cboFrameStart), (QStringList{"6", "7"}));

    d->Form_Activate();  // refills the whole range, the slot stays chosen
    ASSERT_EQ(d->cboFrameStart->currentText(), "0");
    host->setRecording(true);
    d->cmd_Run_Click();
    EXPECT_EQ(host->calls(), (QStringList{"Quo_StopAnimation",
                                          "Quo_MessageBox(Animation Size Changed. Settings updated.)"}));
    EXPECT_EQ(entries(d->cboFrameStart), (QStringList{"6", "7"}));
    EXPECT_TRUE(calls.log.isEmpty());
    EXPECT_FALSE(undoSaved());

    // The animation shrank behind the dialog, and the user picked a frame it no longer allows.
    slot(0, 30);
    choose(d->sourceList, "Swap");
    choose(d->sourceList, "Stored Animation #1");
    makeAnimation(3, 2, 5);
    d->cboFrameStart->setCurrentIndex(4);
    d->cmd_Run_Click();
    EXPECT_EQ(ui.messages.last(), "Animation Size Changed. Settings updated.");
    EXPECT_EQ(entries(d->cboFrameStart), numbers(0, 2));
    EXPECT_TRUE(calls.log.isEmpty());

    // The slot was saved again with fewer frames since it was chosen.
    slot(0, 2);
    d->cmd_Run_Click();
    EXPECT_EQ(ui.messages.last(), "Animation Size Changed. Settings updated.");
    EXPECT_TRUE(calls.log.isEmpty());
    EXPECT_FALSE(undoSaved());
    EXPECT_FALSE(host->locked());
}

// A family that saves undo between the bounds test and the empty test: empty lists pass the first, so the
// undo files are written before "Slot Empty"; a range the slot no longer allows is still refused before them.
TEST_F(EffectDialogTest, EmptyListsPassTheBoundsTestWhereTheEmptyTestComesLater) {
    makeAnimation(3, 2, 10);
    lv::DialogDescription desc = lvtest::probeDescription(calls);
    using S = ApplyStep;
    desc.frame.apply = {S::Remember, S::SizeCheck, S::StopAnimation, S::OfferThenUpdate, S::SpanCheck,
                  S::StoredBoundsCheck, S::SaveUndo, S::EmptyCheck, S::Disable, S::Run, S::Enable,
                  S::ReturnAndRefresh};
    const struct {
        const char* what;
        int F;  // 0: no slot file
        bool activate;
        const char* message;
        bool undo;
    } cases[] = {
        {"no slot", 0, false, "Slot Empty", true},
        {"a two-frame slot", 2, false, "Slot Empty", true},
        {"the plain range refilled", 4, true, "Animation Size Changed. Settings updated.", false},
    };
    for (const auto& c : cases) {
        QFile::remove(lvtest::slotPath(tempDir.path(), 0));
        QFile::remove(temp("AnimUndo.dat"));
        if (c.F) slot(0, c.F);
        lvtest::ProbeDialog d(desc);
        d.chkUndoSave->setChecked(true);
        choose(d.sourceList, "Stored Animation #1");
        if (c.activate) d.Form_Activate();
        ui.clear();
        d.cmd_Run_Click();
        EXPECT_EQ(ui.messages, QStringList{c.message}) << c.what;
        EXPECT_EQ(undoSaved(), c.undo) << c.what;
        EXPECT_TRUE(calls.log.isEmpty()) << c.what;
    }
}

TEST_F(EffectDialogTest, ADamagedSlotIsReportedAndOffersNoRange) {
    makeAnimation(3, 2, 10);
    slot(0, 4);
    QFile(lvtest::slotPath(tempDir.path(), 0)).resize(20);
    auto d = open();
    choose(d->sourceList, "Stored Animation #1");
    EXPECT_EQ(ui.messages, QStringList{"Error when reading file"});
    EXPECT_EQ(d->cboFrameStart->count(), 0);
}

struct OfferCase {
    int answer;
    QString typed;
    int frames;  // after the offer
    bool refused = false;  // told that the count must be a whole number from 2 to 32767
};

// A count typed is taken whole or not at all: every text that is not a whole number from 2 to 32767 is told of
// and makes nothing; an empty answer (a cancelled box) makes nothing and says nothing.
TEST_F(EffectDialogTest, TheOfferCreatesOnlyAWholeCountFromTwoUp) {
    const OfferCase cases[] = {{2, "", 0},          {1, " 30", 30},        {1, "abc", 0, true}, {1, "1", 0, true},
                               {1, "", 0},          {1, "2.5", 0, true},   {1, "40000", 0, true}, {1, "2", 2},
                               {1, "-5", 0, true},  {1, "12 frames", 0, true}, {1, "32767", 32767}, {1, "30.0", 30}};
    for (const auto& c : cases) {
        makeAnimation(3, 2, 0);
        auto d = open();
        ui.clear();
        input.shown.clear();
        ui.questionAnswers.push_back(c.answer);
        if (c.answer != 2) input.answers << c.typed;
        host->setRecording(true);
        host->clearCalls();
        d->cmd_Run_Click();
        const std::string what = c.typed.toStdString();
        EXPECT_EQ(ui.log.value(0), "question: \nNo Animation in memory!\n\nWould you like to create an animation now?");
        EXPECT_EQ(input.shown, c.answer == 2 ? QStringList{} : QStringList{" Create new animation|Frame count| 30"}) << what;
        EXPECT_EQ(host->model().totalFrames(), c.frames) << what;
        EXPECT_EQ(ui.messages, c.refused ? QStringList{"The frame count must be a whole number from 2 to 32767."}
                                         : QStringList{}) << what;
        EXPECT_EQ(entries(d->cboFrameStart), c.frames ? numbers(0, c.frames - 1) : QStringList{}) << what;
        if (c.frames) {
            EXPECT_TRUE(host->calls().contains(QStringLiteral("Quo_ShowScrub(0, %1)").arg(c.frames))) << what;
            EXPECT_EQ(d->cboFrameEnd->currentIndex(), c.frames - 1);
        }
        EXPECT_TRUE(calls.log.isEmpty());
        host->setRecording(false);
    }
}

TEST_F(EffectDialogTest, AFailingRunIsShownBackOnTheRememberedFrameAndLeavesTheDialogUsable) {
    makeAnimation(3, 2, 10);
    host->model().gotoFrame(2);
    auto d = open();
    calls.during = [&] {
        HostObject().Quo_GotoFrame(7);
        throw std::runtime_error("Kernel procedure BoxMix not found");
    };
    host->setRecording(true);
    d->cmd_Run_Click();
    EXPECT_EQ(ui.messages, QStringList{"Kernel procedure BoxMix not found"});
    EXPECT_TRUE(d->isEnabled());
    EXPECT_TRUE(d->cmd_Run->isEnabled());
    EXPECT_EQ(host->model().currentFrame(), 2);
    EXPECT_EQ(host->calls().mid(host->calls().size() - 3),
              (QStringList{"Quo_GotoFrame(2)", "Quo_Refresh", "Quo_MessageBox(Kernel procedure BoxMix not found)"}));
}

TEST_F(EffectDialogTest, UndoIsSavedOnceAfterTheChecksAndRestored) {
    makeAnimation(3, 2, 10);
    auto d = open();
    d->chkUndoSave->setChecked(true);
    d->cboFrameEnd->setCurrentIndex(1);
    d->cmd_Run_Click();  // refused by the span check
    EXPECT_FALSE(undoSaved());

    d->cboFrameEnd->setCurrentIndex(9);
    calls.during = [&] {
        EXPECT_TRUE(undoSaved());
        host->model().setFrame(quorvelle::Channel::R, lv::ColorPlane(3, 2, 99), 4);
    };
    d->cmd_Run_Click();
    ASSERT_EQ(calls.log.size(), 1);
    EXPECT_EQ(host->model().frame(quorvelle::Channel::R, 4).px[0], 99);
    d->cmdUndo->click();
    EXPECT_EQ(host->model().frame(quorvelle::Channel::R, 4).px[0], 41);
    EXPECT_TRUE(d->cmdUndo->isEnabled());
}

// "Save Undo" ticked and the undo not saved (its disk full part-way): the run does not happen, the user is told
// which file and why, and "Undo" gives back the undo saved before, whole.
TEST_F(EffectDialogTest, AnUndoThatCannotBeSavedStopsTheRunAndKeepsTheEarlierUndo) {
    makeAnimation(3, 2, 10);
    auto d = open();
    d->chkUndoSave->setChecked(true);
    calls.during = [&] { host->model().setFrame(quorvelle::Channel::R, lv::ColorPlane(3, 2, 99), 4); };
    d->cmd_Run_Click();  // the earlier undo: the animation as made
    makeAnimation(3, 2, 10);
    host->model().setFrame(quorvelle::Channel::G, lv::ColorPlane(3, 2, 77), 2);
    host->model().gotoFrame(5);
    calls.log.clear();
    {
        lvtest::WriteFault full("AnimUndo.dat", 100);
        d->cmd_Run_Click();
    }
    EXPECT_EQ(ui.messages, QStringList{"Error when writing file: " + temp("AnimUndo.dat") + "\nthe disk is full"});
    EXPECT_TRUE(calls.log.isEmpty());
    EXPECT_EQ(host->model().frame(quorvelle::Channel::R, 4).px[0], 41);
    EXPECT_EQ(host->model().frame(quorvelle::Channel::G, 2).px[0], 77);
    EXPECT_EQ(host->model().currentFrame(), 5);
    EXPECT_TRUE(d->isEnabled());
    EXPECT_TRUE(d->cmd_Run->isEnabled());

    d->cmdUndo->click();
    ASSERT_EQ(host->model().totalFrames(), 10);
    for (int i = 0; i < 10; ++i) EXPECT_EQ(host->model().frameRef(i), lvtest::animationFrame(3, 2, i)) << i;
}

// What the user does while a run holds the host is dropped, not replayed once the run returns: a second
// "Apply" would save the undo again over the original, a "Done" would close the dialog afterwards.
TEST_F(EffectDialogTest, ClicksAndKeysDuringARunAreDropped) {
    makeAnimation(3, 2, 10);
    QPushButton panel(QStringLiteral("Panel"));
    int panelClicks = 0;
    QObject::connect(&panel, &QPushButton::clicked, [&] { ++panelClicks; });
    panel.show();
    auto* d = new lvtest::ProbeDialog(calls);
    QPointer<QWidget> alive(d);
    d->show();
    QApplication::processEvents();  // shown on the screen
    d->chkUndoSave->setChecked(true);
    DisabledPaintWatch paints(d->cmd_Run);

    const auto click = lvtest::postClick;
    calls.during = [&] {
        if (calls.log.size() > 1) return;
        EXPECT_TRUE(paints.disabledPaint);  // the window looks disabled while it runs
        host->model().setFrame(quorvelle::Channel::R, lv::ColorPlane(3, 2, 99), 4);
        click(d->cmd_Run);
        click(d->cmdCancel);  // "Done", then "Apply"
        click(d->cmd_Run);
        for (QEvent::Type t : {QEvent::KeyPress, QEvent::KeyRelease})
            QCoreApplication::postEvent(d->cmd_Run, new QKeyEvent(t, Qt::Key_Space, Qt::NoModifier, " "));
        click(&panel);
    };
    d->cmd_Run->click();
    QApplication::processEvents();
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

    EXPECT_EQ(calls.log.size(), 1);
    EXPECT_EQ(panelClicks, 0);
    ASSERT_TRUE(alive);
    EXPECT_TRUE(d->isVisible());
    EXPECT_TRUE(d->cmd_Run->isEnabled());
    RestoreAnimUndo();
    EXPECT_EQ(host->model().frame(quorvelle::Channel::R, 4).px[0], 41);  // the undo holds the original

    click(d->cmd_Run);  // once the run is over, the window takes input again
    QApplication::processEvents();
    EXPECT_EQ(calls.log.size(), 2);
    delete d;
}

TEST_F(EffectDialogTest, DoneAndClosingShowTheMainPanelAndReleaseTheDialog) {
    makeAnimation(3, 2, 10);
    QWidget panel;
    setMainPanel(&panel);
    auto* d = new lvtest::ProbeDialog(calls);
    QPointer<QWidget> alive(d);
    d->show();
    d->cmdCancel->click();
    EXPECT_TRUE(d->isHidden());
    EXPECT_TRUE(panel.isVisible());
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(alive);

    panel.hide();
    auto* e = new lvtest::ProbeDialog(calls);
    alive = e;
    e->show();
    e->close();
    EXPECT_TRUE(panel.isVisible());
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(alive);
    setMainPanel(nullptr);
}

TEST_F(EffectDialogTest, FamiliesWithOtherStepsAndExtras) {
    makeAnimation(3, 2, 10);
    lv::DialogDescription desc = lvtest::probeDescription(calls);
    using S = ApplyStep;
    desc.frame.apply = {S::Remember, S::SizeCheck, S::StopAnimation, S::Offer, S::EmptyCheck, S::SpanCheck,
                  S::Disable,  S::SaveUndo,  S::Run,           S::Unlock, S::ReturnAndRefresh};
    desc.frame.disableAllButtons = true;
    desc.frame.undoReturnsToFirstFrame = true;
    desc.frame.done = DoneCalls::PointerThenUnlock;
    desc.emptyMessage = "Slot Empty.";
    desc.stored = StoredBounds{.toTopOffset = 4};
    calls.during = [&] { EXPECT_FALSE(calls.log.isEmpty()); };
    lvtest::ProbeDialog d(desc);
    calls.during = [&] {
        EXPECT_FALSE(d.cmdUndo->isEnabled());
        EXPECT_FALSE(d.cmdCancel->isEnabled());
    };
    host->setRecording(true);
    d.cmd_Run_Click();
    EXPECT_EQ(host->calls(), (QStringList{"Quo_StopAnimation", "Quo_Unlock", "Quo_GotoFrame(0)", "Quo_Refresh"}));
    EXPECT_TRUE(d.cmdUndo->isEnabled());

    slot(0, 30);
    choose(d.sourceList, "Stored Animation #1");
    EXPECT_EQ(entries(d.cboFrameStart), numbers(0, 6));  // To up to N - 4
    slot(0, 1);
    choose(d.sourceList, "Swap");
    choose(d.sourceList, "Stored Animation #1");
    ui.clear();
    d.cmd_Run_Click();
    EXPECT_EQ(ui.messages, QStringList{"Slot Empty."});

    makeAnimation(3, 2, 11);
    ui.clear();
    d.cmd_Run_Click();
    EXPECT_EQ(ui.messages, QStringList{"Animation Size Changed. Settings updated."});
}

TEST_F(EffectDialogTest, AFamilyWhoseFrameFillReadsTheCount) {
    makeAnimation(3, 2, 10);
    lv::DialogDescription desc = lvtest::probeDescription(calls);
    desc.frame.fillRereadsCount = true;
    lvtest::ProbeDialog d(desc);
    makeAnimation(3, 2, 6);
    d.Form_Activate();
    EXPECT_EQ(entries(d.cboFrameStart), numbers(0, 5));

    // Update_Source_Mode keeps the count it finds: the stored range follows the cached 6, not the host's 12.
    makeAnimation(3, 2, 12);
    slot(0, 30);
    choose(d.sourceList, "Stored Animation #1");
    EXPECT_EQ(entries(d.cboFrameStart), numbers(0, 3));
    d.cmd_Run_Click();
    EXPECT_EQ(ui.messages.last(), "Animation Size Changed. Settings updated.");
}

TEST_F(EffectDialogTest, ScrollingTheOpenSourceListRenewsTheMode) {
    makeAnimation(3, 2, 10);
    auto d = open();
    d->cboFrameStart->setCurrentIndex(4);
    d->sourceList->view()->verticalScrollBar()->setValue(3);  // the list showing its selected entry: no event
    EXPECT_EQ(d->cboFrameStart->currentIndex(), 4);
    d->sourceList->view()->verticalScrollBar()->triggerAction(QAbstractSlider::SliderSingleStepAdd);
    EXPECT_EQ(d->cboFrameStart->currentIndex(), 0);  // plain mode: the whole animation again
}

TEST_F(EffectDialogTest, TheSnapshotHoldsTheRangeTheKindAndNoSettingsOfItsOwn) {
    makeAnimation(3, 2, 10);
    auto d = open();
    d->kindList->setCurrentIndex(1);
    lvtest::range(*d, 2, 7);
    const RunSnapshot s = d->snapshot();
    EXPECT_EQ(s.kindIndex, 1);
    EXPECT_EQ(s.kindText, "Kind B");
    EXPECT_EQ(s.startIndex, 2);
    EXPECT_EQ(s.startText, "2");
    EXPECT_EQ(s.endIndex, 7);
    EXPECT_EQ(s.endText, "7");
    EXPECT_FALSE(s.own.has_value());
}

// A kind chosen by option buttons: none at opening, and a click only chooses.
TEST_F(EffectDialogTest, OptionKindsStartUnchosenAndAClickOnlyChooses) {
    makeAnimation(3, 2, 10);
    host->model().gotoFrame(4);
    lv::DialogDescription desc = lvtest::probeDescription(calls);
    desc.kind = KindControl::Options;
    desc.kindEntries = {"Kind A", "Kind B", "Kind C"};
    for (int i = 0; i < 3; ++i)
        desc.frame.layout.push_back(
            {QStringLiteral("optDirection(%1)").arg(i), desc.kindEntries[i], 120, 1125 + 420 * i, 1575, 375});
    lvtest::ProbeDialog d(desc);
    ASSERT_EQ(d.kindOptions.size(), 3u);
    EXPECT_EQ(d.kindOptions[2]->text(), "Kind C");
    EXPECT_EQ(d.kindIndex(), -1);
    lvtest::range(d, 2, 7);

    host->setRecording(true);
    d.cmd_Run_Click();  // no kind: nothing run, yet back to the frame and refreshed
    EXPECT_TRUE(calls.log.isEmpty());
    EXPECT_TRUE(ui.messages.isEmpty());
    EXPECT_EQ(host->calls(), (QStringList{"Quo_StopAnimation", "Quo_GotoFrame(4)", "Quo_Refresh"}));

    host->clearCalls();
    d.kindOptions[1]->click();  // choosing touches neither the host nor the lists
    EXPECT_TRUE(host->calls().isEmpty());
    EXPECT_EQ(d.cboFrameStart->currentIndex(), 2);
    EXPECT_EQ(d.snapshot().kindIndex, 1);
    d.cmd_Run_Click();
    EXPECT_EQ(calls.log, QStringList{"plain To/1 2 7 Swap"});
    EXPECT_EQ(calls.snapshot.kindText, "Kind B");
}

// Leaving the source list for another control of the window leaves the lists as they are (a family may renew
// the source mode there; see the threshold-mask dialog).
TEST_F(EffectDialogTest, LeavingTheSourceListRenewsNothing) {
    makeAnimation(3, 2, 10);
    auto d = open();
    d->cboFrameStart->setCurrentIndex(4);
    d->sourceList_Validate();
    EXPECT_EQ(d->cboFrameStart->currentIndex(), 4);
    d->show();
    d->activateWindow();
    QApplication::processEvents();
    d->sourceList->setFocus();
    QApplication::processEvents();
    if (QApplication::focusWidget() != d->sourceList) GTEST_SKIP() << "this platform gives no keyboard focus";
    d->cboFrameStart->setCurrentIndex(4);  // the activation has renewed the lists
    d->cmd_Run->setFocus(Qt::MouseFocusReason);  // the press on "Apply" takes the focus from the list
    QApplication::processEvents();
    EXPECT_EQ(d->cboFrameStart->currentIndex(), 4);
}
