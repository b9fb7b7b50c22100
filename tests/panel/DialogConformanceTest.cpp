// What every dialog the effects panel opens owes the user, checked on each of them: one instance at a
// time, released by "Done" or by closing its window; its caption and the texts of its controls; a run
// that fails gives the host back, leaves the dialog usable and is shown; a stored run the slot no longer
// allows is refused, and one from a damaged slot file reported before undo or the lock; every choice of
// direction and kind reaches a procedure. A new dialog joins with one row.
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

struct Registered {
    const char* entry;  // the panel's entry
    const char* form;
    const char* caption;
    const char* sourceList;
    QStringList sources;
    QStringList kinds;           // the kind list's entries or option captions; none: no kind control
    int32_t storedTop;           // a stored To range ends at N - storedTop
    FailingView::Member failing;  // a host member failing during a plain run on 0..5 ...
    int nth;                      // ... at its n-th call
    int sourceFrame;              // a frame wholly the source by then (-1: none)
    bool storedRows = true;       // a stored source reaches a procedure (false: not built yet)
    std::vector<int> kindsToCome = {};  // kinds whose procedures are not built yet: they reach none
};

const Registered kRegistered[] = {
    {"Wipes", "frmWipes", "Lumvane-Wipes", "cboWipeOptions", sourceListFull(),
     {" Wipe To Right", " Wipe To Left", " Wipe To Bottom", " Wipe To Top"}, 3, FailingView::Member::Status, 5, 5},
    {"Fades", "frmFades", "Lumvane-Fades", "cboFadeOptions", sourceListFade(), {}, 4,
     FailingView::Member::PointerBack, 1, 5},
    {"Dissolves", "frmDissolves", "Lumvane - Dissolves", "cboDissolveOptions", sourceListFull(), {}, 4,
     FailingView::Member::Refresh, 1, 5},
    {"Block Out", "frmBlocks", "Lumvane-Block Out", "cboBlockOptions", sourceListShort(), {}, 5,
     FailingView::Member::Status, 3, -1},
    {"Slides", "frmSlides", "Lumvane-Slides", "cboSlideOptions", sourceListShort(),
     {"Slide In From Left", "Slide Out To Left", "Slide In From Right", "Slide Out To Right", "Slide In From Top",
      "Slide Out To Top", "Slide In From Bottom", "Slide Out To Bottom"},
     3, FailingView::Member::PointerBack, 1, 5},
    {"Pushes", "frmPushes", "Lumvane-Pushes", "cboPushOptions", sourceListShort(),
     {"Push To Left", "Push To Right", "Push Up", "Push Down"}, 3, FailingView::Member::PointerBack, 1, 5},
    {"Stripes/Weaves", "frmStripes", "Lumvane-Stripes/Weaves", "cboStripeOptions", sourceListFull(),
     {"Horizontal Stripes", "Vertical Stripes", " Weaves"}, 3, FailingView::Member::PointerBack, 1, 5},
    {"Push Stripes", "frmPushStripes", "Lumvane-Push Stripes", "cboStripeOptions", sourceListShort(),
     {"Horizontal Stripes", "Vertical Stripes"}, 3, FailingView::Member::PointerBack, 1, 5},
    {"Slide Stripes", "frmSlideStripes", "Lumvane-Slide Stripes", "cboStripeOptions", sourceListShort(),
     {"Horizontal Stripes", "Vertical Stripes"}, 3, FailingView::Member::PointerBack, 1, 5},
    {"Diamonds", "frmDiamonds", "Lumvane - Diamonds", "cboDiamondsOptions", sourceListFull(),
     {"Diamond Open", "Diamond Close"}, 3, FailingView::Member::Refresh, 1, 5},
    {"Iris", "frmIris", "Lumvane - Iris Transitions", "cboIrisOptions", sourceListFull(), {"Iris Open", "Iris Close"}, 3,
     FailingView::Member::Refresh, 1, 5},
    {"X Transition", "frmX", "Lumvane - X Transitons", "cboXOptions", sourceListFull(), {"X Open", "X Close"}, 3,
     FailingView::Member::Refresh, 1, 5},
    {"Circles", "frmCircles", "Lumvane - Circle Transition", "cboCircleOptions", sourceListFull(),
     {"Circle Open", "Circle Close"}, 3, FailingView::Member::Refresh, 1, 5},
    {"Alpha Wipes", "frmAlphaWipes", "Lumvane-Alpha Wipes (Requires Alpha Channel)", "cboWipeOptions",
     sourceListFull(), {" Wipe To Right", " Wipe To Left", " Wipe To Bottom", " Wipe To Top"}, 4,
     FailingView::Member::Status, 5, -1},
    {"Alpha Fades", "frmAlphaFades", "Lumvane-Alpha Fades", "cboFadeOptions", sourceListFade(), {}, 4,
     FailingView::Member::PointerBack, 1, -1},
    {"Rows/Columns", "frmRowsColumns", "Lumvane-Rows and Columns", "cboRCOptions", sourceListFull(),
     {"Row Open", "Row Close", "Column Open", "Column Close"}, 3, FailingView::Member::Status, 5, 5},
    {"Crosses", "frmCrosses", "Lumvane-Crosses", "cboCrossOptions", sourceListFull(), {"Cross Open", "Cross Close"}, 3,
     FailingView::Member::Status, 5, 5},
    {"Boxes", "frmBoxes", "Lumvane-Boxes", "cboBoxOptions", sourceListFull(), {"Box Open", "Box Close"}, 3,
     FailingView::Member::Status, 5, 5},
    {"Doors", "frmDoors", "Lumvane-Doors", "cboDoorOptions", sourceListShort(),
     {"Horizontal Door Open", "Horizontal Door Close", "Vertical Door Open", "Vertical Door Close"}, 3,
     FailingView::Member::Status, 5, 5},
    {"Blinds", "frmBlinds", "Lumvane-Blinds", "cboBlindsOptions", sourceListFull(),
     {"Horizontal Blinds", "Vertical Blinds"}, 3, FailingView::Member::Refresh, 1, 5},
    {"Lines", "frmLines", "Lumvane - Lines", "cboLineOptions", sourceListFull(),
     {"Lines to Left", "Lines to Right", "Lines Up", "Lines Down"}, 3, FailingView::Member::Refresh, 1, 5},
    {"Threshold Mask", "frmThresholdMask", "Lumvane-Threshold Mask Transition", "cboThreshold", sourceListShort(), {},
     3, FailingView::Member::Progress, 1, 5},
    {"Stretch/Squeeze", "frmStretches", "Lumvane-Stretch / Squeeze", "cboStretchOptions", sourceListShort(),
     {"Stretch Over From Left", "Stretch Over From Right", "Stretch Over From Top", "Stretch Over From Bottom",
      "Stretch Horizontally From Center", "Stretch Vertically From Center", "Stretch Away To Left",
      "Stretch Away To Right", "Stretch Away To Top", "Stretch Away To Bottom", "Stretch Horizontally To Center",
      "Stretch Vertically To Center", "Squeeze To Left", "Squeeze To Right", "Squeeze To Top", "Squeeze To Bottom",
      "Squeeze Horizontally To Center", "Squeeze Vertically To Center"},
     3, FailingView::Member::Status, 6, 5},
    {"Alpha Slides", "frmAlphaSlides", "Lumvane-Alpha Slides", "cboSlideOptions", sourceListShort(),
     {"Slide In From Left", "Slide Out To Left", "Slide In From Right", "Slide Out To Right", "Slide In From Top",
      "Slide Out To Top", "Slide In From Bottom", "Slide Out To Bottom"},
     4, FailingView::Member::PointerBack, 1, -1},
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

    QPointer<EffectDialog> opened;
};

TEST_P(DialogConformance, ThePanelsEntryOpensOneInstanceThatDoneReleases) {
    animation(6);
    EffectDialog* first = open();
    ASSERT_NE(first, nullptr);
    EXPECT_TRUE(first->isVisible());
    EXPECT_EQ(first->objectName(), GetParam().form);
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
    EXPECT_EQ(d->sourceList->objectName(), r.sourceList);
    EXPECT_EQ(entries(d->sourceList), r.sources);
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
    const int kinds = static_cast<int>(GetParam().kinds.size());
    for (Direction direction : {Direction::To, Direction::From})
        for (int kind = kinds ? 0 : -1; kind < std::max(kinds, 0); ++kind) {
            int plain = 0, stored = 0;
            const QString text = kind >= 0 ? GetParam().kinds[kind] : QString();
            for (const ProcedureRow& row : d->description().dispatch) {
                if (!row.matches(direction, kind, text)) continue;
                plain += row.plain != nullptr;
                stored += row.stored != nullptr;
            }
            const bool built = std::ranges::find(GetParam().kindsToCome, kind) == GetParam().kindsToCome.end();
            const std::string what = (direction == Direction::To ? "To " : "From ") + std::to_string(kind);
            if (built) {
                EXPECT_GE(plain, 1) << what;
            } else {
                EXPECT_EQ(plain, 0) << what;
            }
            EXPECT_EQ(stored, built && GetParam().storedRows ? 1 : 0) << what;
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
    d->cmd_Run_Click();
    EXPECT_EQ(ui.messages, QStringList{"Error when reading file"});
    EXPECT_FALSE(undoSaved());
    EXPECT_TRUE(unchanged(10));
    expectDialogGivenBack(*d, *d->cmd_Run);
}

INSTANTIATE_TEST_SUITE_P(EveryRegisteredDialog, DialogConformance, ::testing::ValuesIn(kRegistered),
                         [](const ::testing::TestParamInfo<Registered>& info) {
                             std::string name;
                             for (const char* c = info.param.entry; *c; ++c)
                                 if (std::isalnum(static_cast<unsigned char>(*c))) name += *c;
                             return name;
                         });
