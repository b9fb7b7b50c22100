// What every dialog the effects panel opens owes the user, checked on each of them: one instance at a
// time, released by "Done" or by closing its window; its caption and the texts of its controls; a run
// that fails gives the host back, leaves the dialog usable and is shown; a stored run the slot no longer
// allows is refused, and one from a damaged slot file reported before undo or the lock, once however "Apply" is
// pressed; every choice of direction and kind reaches a procedure. A new dialog joins with one row.
#include "dialog/EffectDialog.h"
#include "panel/Dispatch.h"
#include "run/SourceKind.h"
#include "support/DialogHelpers.h"
#include "support/QtPrint.h"
#include "support/SlotFiles.h"
#include "support/TransitionTestKit.h"

#include <QApplication>
#include <QFile>
#include <QPointer>
#include <algorithm>
#include <cctype>
#include <gtest/gtest.h>

using namespace lv;
using lvtest::choose;
using lvtest::entries;
using lvtest::FailingView;
using lvtest::numbers;

namespace {

// The texts of each dialog's own, typed here apart from the descriptions: the caption and the kinds (the kind
// list's entries or the option captions; none: no kind control). The rest of its names and lists the test reads
// from the dialog's description.
struct Registered {
    const char* entry;  // the panel's entry
    const char* caption;
    QStringList kinds;
    int32_t storedTop;   // a stored To range ends at N - storedTop
    FailingView::Member failing;  // a host member failing during a plain run on 0..5 ...
    int nth;                      // ... at its n-th call
    int sourceFrame;              // a frame wholly the source by then (-1: none)
};

using enum FailingView::Member;

const Registered kRegistered[] = {
    {"Wipes", "Lumvane-Wipes", {" Wipe To Right", " Wipe To Left", " Wipe To Bottom", " Wipe To Top"}, 3, Status, 5, 5},
    {"Fades", "Lumvane-Fades", {}, 4, PointerBack, 1, 5},
    {"Dissolves", "Lumvane - Dissolves", {}, 4, Refresh, 1, 5},
    {"Block Out", "Lumvane-Block Out", {}, 5, Status, 3, -1},
    {"Slides", "Lumvane-Slides",
     {"Slide In From Left", "Slide Out To Left", "Slide In From Right", "Slide Out To Right", "Slide In From Top",
      "Slide Out To Top", "Slide In From Bottom", "Slide Out To Bottom"},
     3, PointerBack, 1, 5},
    {"Pushes", "Lumvane-Pushes", {"Push To Left", "Push To Right", "Push Up", "Push Down"}, 3, PointerBack, 1, 5},
    {"Stripes/Weaves", "Lumvane-Stripes/Weaves", {"Horizontal Stripes", "Vertical Stripes", " Weaves"},
     3, PointerBack, 1, 5},
    {"Push Stripes", "Lumvane-Push Stripes", {"Horizontal Stripes", "Vertical Stripes"}, 3, PointerBack, 1, 5},
    {"Slide Stripes", "Lumvane-Slide Stripes", {"Horizontal Stripes", "Vertical Stripes"}, 3, PointerBack, 1, 5},
    {"Diamonds", "Lumvane - Diamonds", {"Diamond Open", "Diamond Close"}, 3, Refresh, 1, 5},
    {"Iris", "Lumvane - Iris Transitions", {"Iris Open", "Iris Close"}, 3, Refresh, 1, 5},
    {"X Transition", "Lumvane - X Transitons", {"X Open", "X Close"}, 3, Refresh, 1, 5},
    {"Circles", "Lumvane - Circle Transition", {"Circle Open", "Circle Close"}, 3, Refresh, 1, 5},
    {"Alpha Wipes", "Lumvane-Alpha Wipes (Requires Alpha Channel)",
     {" Wipe To Right", " Wipe To Left", " Wipe To Bottom", " Wipe To Top"}, 4, Status, 5, -1},
    {"Alpha Fades", "Lumvane-Alpha Fades", {}, 4, PointerBack, 1, -1},
    {"Rows/Columns", "Lumvane-Rows and Columns", {"Row Open", "Row Close", "Column Open", "Column Close"},
     3, Status, 5, 5},
    {"Crosses", "Lumvane-Crosses", {"Cross Open", "Cross Close"}, 3, Status, 5, 5},
    {"Boxes", "Lumvane-Boxes", {"Box Open", "Box Close"}, 3, Status, 5, 5},
    {"Doors", "Lumvane-Doors",
     {"Horizontal Door Open", "Horizontal Door Close", "Vertical Door Open", "Vertical Door Close"}, 3, Status, 5, 5},
    {"Blinds", "Lumvane-Blinds", {"Horizontal Blinds", "Vertical Blinds"}, 3, Refresh, 1, 5},
    {"Lines", "Lumvane - Lines", {"Lines to Left", "Lines to Right", "Lines Up", "Lines Down"}, 3, Refresh, 1, 5},
    {"Threshold Mask", "Lumvane-Threshold Mask Transition", {}, 3, Progress, 1, 5},
    {"Stretch/Squeeze", "Lumvane-Stretch / Squeeze",
     {"Stretch Over From Left", "Stretch Over From Right", "Stretch Over From Top", "Stretch Over From Bottom",
      "Stretch Horizontally From Center", "Stretch Vertically From Center", "Stretch Away To Left",
      "Stretch Away To Right", "Stretch Away To Top", "Stretch Away To Bottom", "Stretch Horizontally To Center",
      "Stretch Vertically To Center", "Squeeze To Left", "Squeeze To Right", "Squeeze To Top", "Squeeze To Bottom",
      "Squeeze Horizontally To Center", "Squeeze Vertically To Center"},
     3, Status, 6, 5},
    {"Alpha Slides", "Lumvane-Alpha Slides",
     {"Slide In From Left", "Slide Out To Left", "Slide In From Right", "Slide Out To Right", "Slide In From Top",
      "Slide Out To Top", "Slide In From Bottom", "Slide Out To Bottom"},
     4, PointerBack, 1, -1},
};

}  // namespace

class DialogConformance : public lvtest::TransitionTest, public ::testing::WithParamInterface<Registered> {
protected:
    DialogConformance() : TransitionTest(10, 10, {250, 250, 250}) {}
    ~DialogConformance() override {
        delete opened;  // the next test's host gets an instance of its own
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    const DispatchRow& row() const {
        const DispatchRow* r = findRow(GetParam().entry);
        EXPECT_NE(r, nullptr);
        return *r;
    }
    EffectDialog* open() {
        opened = qobject_cast<EffectDialog*>(row().open());
        EXPECT_NE(opened, nullptr);
        return opened;
    }
    // The dialog opened over 10 frames with "Save Undo" ticked and slot 0 cut short (five of its eight frames left)
    // before the user chooses it.
    EffectDialog* openWithSlotCutShort() {
        animation(10);
        lvtest::writeSlot(tempDir.path(), 0, 8, W, H);
        QFile(lvtest::slotPath(tempDir.path(), 0)).resize(6 + 3 * 11 * 11 * 5);
        EffectDialog* d = open();
        if (d) d->chkUndoSave->setChecked(true);
        return d;
    }

    QPointer<EffectDialog> opened;
};

TEST_P(DialogConformance, ThePanelsEntryOpensOneInstanceThatDoneReleases) {
    animation(6);
    EffectDialog* first = open();
    ASSERT_NE(first, nullptr);
    EXPECT_TRUE(first->isVisible());
    EXPECT_EQ(first->objectName(), first->description().frame.formName);
    EXPECT_EQ(entries(first->cboFrameEnd), numbers(0, 5));
    EXPECT_EQ(first->cboFrameStart->currentText(), "0");
    EXPECT_EQ(first->cboFrameEnd->currentText(), "5");
    EXPECT_EQ(open(), first);
    QPointer<QWidget> alive(first);
    first->cmdCancel_Click();
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(alive);
    EXPECT_NE(open(), nullptr);
}

TEST_P(DialogConformance, ClosingTheWindowReleasesTheDialogAtOnce) {
    // The next opening builds the form anew, even before the closed one is deleted.
    animation(6);
    EffectDialog* first = open();
    ASSERT_NE(first, nullptr);
    first->cboFrameStart->setCurrentIndex(2);
    first->close();
    EffectDialog* second = open();
    ASSERT_NE(second, nullptr);
    EXPECT_NE(second, first);
    EXPECT_EQ(second->cboFrameStart->currentIndex(), 0);
}

TEST_P(DialogConformance, ItsCaptionAndTexts) {
    animation(6);
    const Registered& r = GetParam();
    EffectDialog* d = open();
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(d->windowTitle(), r.caption);
    EXPECT_EQ(d->sourceList->objectName(), d->description().sourceListName);
    const QStringList sources = entries(d->sourceList);
    EXPECT_EQ(sources, d->description().sources);
    EXPECT_TRUE(sources == sourceListFull() || sources == sourceListShort() || sources == sourceListFade())
        << "one of the three source lists";
    EXPECT_EQ(d->sourceList->currentText(), "Swap");
    if (r.kinds.isEmpty()) {
        EXPECT_EQ(d->kindList, nullptr);
        EXPECT_FALSE(d->Label2->isVisibleTo(d)) << "no transition-type label";
    } else if (d->description().kind == KindControl::Options) {
        EXPECT_EQ(d->kindList, nullptr);
        QStringList captions;
        for (const QRadioButton* o : d->kindOptions) {
            captions << o->text();
            EXPECT_FALSE(o->isChecked()) << "no kind chosen at opening";
        }
        EXPECT_EQ(captions, r.kinds);
    } else {
        ASSERT_NE(d->kindList, nullptr);
        EXPECT_EQ(entries(d->kindList), r.kinds);
        EXPECT_EQ(d->kindList->currentIndex(), 0);
        EXPECT_EQ(d->Label2->text(), "Transition Type");
    }
    EXPECT_EQ(d->Label1->text(), "Main Buffer");
    EXPECT_EQ(d->lblToggle->text(), "----------->");
    EXPECT_EQ(d->lblKeyIn->text(), "Frame Start");
    EXPECT_EQ(d->lblKeyOut->text(), "Frame End");
    EXPECT_EQ(d->chkUndoSave->text(), "Save Undo");
    EXPECT_EQ(d->cmd_Run->text(), "Apply");
    EXPECT_EQ(d->cmdUndo->text(), "Undo");
    EXPECT_EQ(d->cmdCancel->text(), "Done");
}

TEST_P(DialogConformance, EveryDirectionAndKindReachesAPlainAndAStoredProcedure) {
    animation(6);
    EffectDialog* d = open();
    ASSERT_NE(d, nullptr);
    const QStringList& entries = d->description().kindEntries;
    const int kinds = static_cast<int>(entries.size());
    for (Direction direction : {Direction::To, Direction::From})
        for (int kind = kinds ? 0 : -1; kind < std::max(kinds, 0); ++kind) {
            int plain = 0, stored = 0;
            const QString text = kind >= 0 ? entries[kind] : QString();
            for (const ProcedureRow& row : d->description().dispatch) {
                if (!row.matches(direction, kind, text)) continue;
                plain += row.plain != nullptr;
                stored += row.stored != nullptr;
            }
            const std::string what = (direction == Direction::To ? "To " : "From ") + std::to_string(kind);
            EXPECT_GE(plain, 1) << what;
            EXPECT_EQ(stored, 1) << what;
        }
}

TEST_P(DialogConformance, AFailedRunGivesTheHostBackAndIsShown) {
    const Registered& r = GetParam();
    animation(6);
    FailingView view(r.failing, r.nth);
    EffectDialog* d = open();
    ASSERT_NE(d, nullptr);
    if (!d->kindOptions.empty()) d->kindOptions.front()->click();  // a run needs a kind chosen
    host->setView(&view);
    d->cmd_Run_Click();
    host->setView(nullptr);
    ASSERT_GE(view.calls, r.nth) << "the run reached the failing call";
    EXPECT_EQ(ui.messages, QStringList{view.message()});
    expectDialogGivenBack(*d, *d->cmd_Run);
    if (r.sourceFrame >= 0) {
        EXPECT_EQ(frame(r.sourceFrame), swap()) << "what the run wrote before it failed stays";
    }
}

TEST_P(DialogConformance, AStoredRunTheSlotNoLongerAllowsIsRefused) {
    animation(10);
    lvtest::writeSlot(tempDir.path(), 0, 12, W, H);
    EffectDialog* d = open();
    ASSERT_NE(d, nullptr);
    choose(d->sourceList, "Stored Animation #1");
    ASSERT_EQ(d->cboFrameStart->currentText(), "0");
    lvtest::writeSlot(tempDir.path(), 0, 5, W, H);  // the slot was stored anew meanwhile: 0 < 10 - 5
    d->cmd_Run_Click();
    EXPECT_EQ(ui.messages, QStringList{"Animation Size Changed. Settings updated."});
    EXPECT_TRUE(unchanged(10));
    EXPECT_FALSE(host->locked());
    EXPECT_EQ(entries(d->cboFrameStart), numbers(5, 10 - GetParam().storedTop)) << "the lists follow the slot";
}

TEST_P(DialogConformance, ADamagedSlotIsReportedBeforeUndoOrTheLock) {
    animation(10);
    lvtest::writeSlot(tempDir.path(), 0, 8, W, H);
    EffectDialog* d = open();
    ASSERT_NE(d, nullptr);
    choose(d->sourceList, "Stored Animation #1");
    QFile(lvtest::slotPath(tempDir.path(), 0)).resize(6 + 3 * 11 * 11 * 5);  // five of the eight frames left
    d->chkUndoSave->setChecked(true);
    host->setRecording(true);
    d->cmd_Run_Click();
    host->setRecording(false);
    EXPECT_EQ(ui.messages, QStringList{"Error when reading file"});
    EXPECT_FALSE(host->calls().contains("Quo_Lock"));
    EXPECT_FALSE(undoSaved());
    EXPECT_TRUE(unchanged(10));
    expectDialogGivenBack(*d, *d->cmd_Run);
}

// A slot cut short before the user chose it: choosing it (or turning the arrow) tells why it offers no range, and
// "Apply" over the empty lists that leaves tells the same once, not "Slot Empty" besides, which is for a slot that
// is not there; under either arrow, with no undo written and the frames as they were.
TEST_P(DialogConformance, ASlotCutShortIsToldByApplyInTheReadErrorAlone) {
    EffectDialog* d = openWithSlotCutShort();
    ASSERT_NE(d, nullptr);
    for (const bool to : {true, false}) {
        if (to) choose(d->sourceList, "Stored Animation #1");
        else d->lblToggle_Click();
        ASSERT_EQ(ui.messages, QStringList{"Error when reading file"}) << to;
        ASSERT_EQ(d->cboFrameStart->count() + d->cboFrameEnd->count(), 0) << to;
        ui.clear();
        d->cmd_Run_Click();
        EXPECT_EQ(ui.messages, QStringList{"Error when reading file"}) << to;
        ui.clear();
        EXPECT_FALSE(undoSaved()) << to;
        EXPECT_TRUE(unchanged(10)) << to;
        expectDialogGivenBack(*d, *d->cmd_Run);
    }
}

// The same slot with "Apply" pressed as a real click arrives: the press takes the focus from the source list the
// user picked the slot in, and a click from another of the program's windows activates the dialog's window first.
// What the focus leaving and the activation renew leaves the read error to "Apply": one box for the one click,
// while the pick itself told it at once; under either arrow, with no undo written and the frames as they were.
TEST_P(DialogConformance, OneRealClickOnApplyTellsASlotCutShortOnce) {
    EffectDialog* d = openWithSlotCutShort();
    ASSERT_NE(d, nullptr);
    QWidget panel(nullptr, Qt::Window);  // another window of the program's
    panel.show();
    lvtest::activate(d);
    d->sourceList->setFocus();
    QApplication::processEvents();
    if (QApplication::focusWidget() != d->sourceList) GTEST_SKIP() << "this platform gives no keyboard focus";
    const struct {
        bool to, fromAnotherWindow;
    } clicks[] = {{true, false}, {false, false}, {true, true}, {false, true}};
    for (const auto& c : clicks) {
        const std::string what = std::string(c.to ? "To" : "From") + (c.fromAnotherWindow ? ", from the panel" : "");
        choose(d->sourceList, "Swap");
        if ((d->direction() == Direction::To) != c.to) d->lblToggle_Click();
        d->sourceList->setFocus();
        QApplication::processEvents();
        ui.clear();
        choose(d->sourceList, "Stored Animation #1");
        ASSERT_EQ(ui.messages, QStringList{"Error when reading file"}) << what;
        ui.clear();
        if (c.fromAnotherWindow) {
            lvtest::activate(&panel);
            ASSERT_EQ(QApplication::activeWindow(), &panel) << what;
            lvtest::activate(d);
            ASSERT_EQ(QApplication::activeWindow(), d) << what;
        }
        ASSERT_EQ(QApplication::focusWidget(), d->sourceList) << what;
        d->cmd_Run->setFocus(Qt::MouseFocusReason);  // the press on "Apply" takes the focus from the list
        QApplication::processEvents();
        d->cmd_Run->click();
        EXPECT_EQ(ui.messages, QStringList{"Error when reading file"}) << what;
        EXPECT_FALSE(undoSaved()) << what;
        EXPECT_TRUE(unchanged(10)) << what;
        expectDialogGivenBack(*d, *d->cmd_Run);
    }
}

INSTANTIATE_TEST_SUITE_P(EveryRegisteredDialog, DialogConformance, ::testing::ValuesIn(kRegistered),
                         [](const ::testing::TestParamInfo<Registered>& info) {
                             std::string name;
                             for (const char* c = info.param.entry; *c; ++c)
                                 if (std::isalnum(static_cast<unsigned char>(*c))) name += *c;
                             return name;
                         });
