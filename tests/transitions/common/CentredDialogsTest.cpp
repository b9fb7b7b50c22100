// The row-and-column, cross and box dialogs driven offscreen: the procedure each kind, direction and source
// runs, the order of their checks and their messages, the offer with a slot chosen, and "Undo". (What every
// dialog of the panel owes is checked in tests/panel/DialogConformanceTest.cpp.)
#include "dialog/InputBox.h"
#include "run/SourceKind.h"
#include "support/DialogHelpers.h"
#include "support/QtPrint.h"
#include "support/SlotFiles.h"
#include "support/TransitionTestKit.h"
#include "transitions/boxes/Boxes.h"
#include "transitions/crosses/Crosses.h"
#include "transitions/rowscolumns/RowsColumns.h"

#include <gtest/gtest.h>
#include <functional>
#include <memory>

using namespace lv;
using lvtest::choose;
using lvtest::entries;
using lvtest::numbers;

namespace {

// The procedures a kind runs in one direction, with a plain and with a stored source.
struct KindRow {
    // Index set on the dialog's kind list with setCurrentIndex before the run.
    int kind;
    // When false, the test clicks lblToggle once to turn the dialog to the From direction.
    bool to;
    // Called directly with PlainCall(0, 9, kNegative) when the source chosen is "Negative", the
    // stored procedure otherwise.
    PlainProcedure plain;
    StoredProcedure stored;
};

// One parameter of CentredDialogsTest, so each test runs once for every dialog in kDialogs.
struct CentredDialog {
    const char* name;
    // Builds a new dialog each time, so no choice from one case carries into the next.
    std::function<std::unique_ptr<EffectDialog>()> make;
    QSize size;
    // Text expected inside Quo_MessageBox when the chosen slot has no file; it differs by a full
    // stop between the dialogs.
    QString emptyMessage;
    bool rangeFirst;  // tests the range before the lists, and leaves the lists as the offer filled them
    std::vector<KindRow> kinds;
};

// Lets gtest print a parameter in failure messages as the dialog's name.
void PrintTo(const CentredDialog& d, std::ostream* os) { *os << d.name; }

// One instantiation per dialog type, each converting to the std::function held in make.
template <class Form>
std::unique_ptr<EffectDialog> make() {
    return std::make_unique<Form>();
}

// The rows and columns dialog lists four kinds (0..3), the crosses and boxes dialogs two; every
// kind appears once per direction.
const CentredDialog kDialogs[] = {
    {"frmRowsColumns",
     make<frmRowsColumns>,
     {312, 208},
     "Slot Empty.",
     true,
     {{0, true, RowOpenTo, RowOpen2Stored},
      {0, false, RowOpenFrom, RowOpenFromStored},
      {1, true, RowCloseTo, RowClose2Stored},
      {1, false, RowCloseFrom, RowCloseFromStored},
      {2, true, ColumnOpenTo, ColumnOpen2Stored},
      {2, false, ColumnOpenFrom, ColumnOpenFromStored},
      {3, true, ColumnCloseTo, ColumnClose2Stored},
      {3, false, ColumnCloseFrom, ColumnCloseFromStored}}},
    {"frmCrosses",
     make<frmCrosses>,
     {312, 213},
     "Slot Empty",
     false,
     {{0, true, CrossOpenTo, CrossOpen2Stored},
      {0, false, CrossOpenFrom, CrossOpenFromStored},
      {1, true, CrossCloseTo, CrossClose2Stored},
      {1, false, CrossCloseFrom, CrossCloseFromStored}}},
    {"frmBoxes",
     make<frmBoxes>,
     {312, 213},
     "Slot Empty",
     false,
     {{0, true, BoxOpenTo, BoxOpen2Stored},
      {0, false, BoxOpenFrom, BoxOpenFromStored},
      {1, true, BoxCloseTo, BoxClose2Stored},
      {1, false, BoxCloseFrom, BoxCloseFromStored}}},
};

}  // namespace

class CentredDialogsTest : public lvtest::TransitionTest, public ::testing::WithParamInterface<CentredDialog> {
protected:
    CentredDialogsTest() : TransitionTest(23, 17, {250, 240, 230}) {}
    // Clears the scripted input-box answer so it cannot reach a later test.
    ~CentredDialogsTest() override { setInputBoxAnswer({}); }
};

TEST_P(CentredDialogsTest, ItsWindowAndTypeList) {
    animation(3);
    const std::unique_ptr<EffectDialog> d = GetParam().make();
    EXPECT_EQ(d->size(), GetParam().size);
    ASSERT_NE(d->kindList, nullptr);
    EXPECT_EQ(d->kindList->objectName(), "cboTransitions");
    EXPECT_EQ(d->Label2->text(), "Transition Type");
    EXPECT_TRUE(d->Label2->isVisibleTo(d.get()));
}

// For each row and source, the same ten frames are changed once through the dialog and once by
// calling the procedure directly; all frames must match.
TEST_P(CentredDialogsTest, KindToggleAndSourceChooseTheProcedure) {
    // Ten frames and a ten-frame slot 2 ("Stored Animation #3"): the plain range 0..9, stored To from 0,
    // From to 2.
    for (const KindRow& k : GetParam().kinds)
        for (const QString source : {"Negative", "Stored Animation #3"}) {
            const std::string what = std::to_string(k.kind) + (k.to ? " To " : " From ") + source.toStdString();
            animation(10);
            lvtest::writeSlot(tempDir.path(), 2, 10, W, H);
            {
                const std::unique_ptr<EffectDialog> d = GetParam().make();
                d->kindList->setCurrentIndex(k.kind);
                if (!k.to) d->lblToggle_Click();
                choose(d->sourceList, source);
                d->cmd_Run_Click();
            }
            const std::vector<RgbPlanes> viaDialog = frames();
            // Rebuilds the same ten-frame animation so the direct call starts from the frames the
            // dialog started from.
            animation(10);
            if (source == kNegative) k.plain(PlainCall(0, 9, kNegative));
            else k.stored(StoredCall{k.to ? 0 : 2, 2});
            EXPECT_TRUE(frames() == viaDialog) << what;
            // Rules out a match in which neither path changed the animation.
            EXPECT_NE(frame(3), own(3)) << what << ": the run changed the animation";
            EXPECT_TRUE(ui.messages.isEmpty()) << what;
        }
}

// Each case must stop at one message with the animation untouched and no undo saved.
TEST_P(CentredDialogsTest, RefusalsComeInTheirOrderWithNoFurtherHostCallAndNoUndo) {
    const CentredDialog& p = GetParam();
    const struct {
        const char* what;
        const char* source;
        bool emptyLists;
        int start, end;
        QString message;
    } cases[] = {
        {"slot 1 without a file", "Stored Animation #2", false, -1, -1, p.emptyMessage},
        {"two frames", "Swap", false, 3, 4, "Need at least 3 frames selected!"},
        {"a plain source with both lists emptied", "Swap", true, -1, -1,
         p.rangeFirst ? QStringLiteral("Need at least 3 frames selected!") : p.emptyMessage},
    };
    for (const auto& c : cases) {
        ui.clear();
        animation(6);
        const std::unique_ptr<EffectDialog> d = p.make();
        lvtest::readyApply(*d, c.source, c.emptyLists, c.start, c.end);
        // Recording covers only the click, so the expected list holds that click's calls alone.
        host->clearCalls();
        host->setRecording(true);
        d->cmd_Run_Click();
        host->setRecording(false);
        // In the third case a dialog that checks the range first reports too few frames; the
        // others report the empty slot.
        EXPECT_EQ(host->calls(), (QStringList{"Quo_StopAnimation", "Quo_MessageBox(" + c.message + ")"})) << c.what;
        EXPECT_TRUE(unchanged(6)) << c.what;
        EXPECT_FALSE(undoSaved()) << c.what;
    }
}

TEST_P(CentredDialogsTest, AnOfferWithASlotChosenNeverRunsOverFramesTheSlotLacks) {
    // No animation, a four-frame slot chosen: the offer makes 30 frames. The crosses and boxes show the
    // slot's range at once (26, 27); the rows and columns keep the plain lists the offer filled, and their
    // next "Apply" is refused and brings the lists in step instead of running from frame 0.
    const CentredDialog& p = GetParam();
    // An animation of no frames, so Apply must offer to make one.
    makeAnimation(W, H, 0);
    lvtest::writeSlot(tempDir.path(), 0, 4, W, H);
    setInputBoxAnswer([](const QString&, const QString&, const QString& text) { return text; });  // " 30"
    const std::unique_ptr<EffectDialog> d = p.make();
    choose(d->sourceList, "Stored Animation #1");
    // Scripts the answer to the question the dialog asks before making frames.
    ui.questionAnswers = {1};
    d->cmd_Run_Click();
    ASSERT_EQ(host->model().totalFrames(), 30);
    // With 30 frames and a four-frame slot the stored range starts at 30 - 4 = 26.
    EXPECT_EQ(entries(d->cboFrameStart), p.rangeFirst ? numbers(0, 29) : numbers(26, 27));
    // Checking "Save Undo" first makes undoSaved show whether the second Apply ran.
    d->chkUndoSave->setChecked(true);
    ui.clear();
    d->cmd_Run_Click();
    if (p.rangeFirst) {
        EXPECT_EQ(ui.messages, QStringList{"Animation Size Changed. Settings updated."});
        EXPECT_EQ(entries(d->cboFrameStart), numbers(26, 27));
        EXPECT_EQ(host->model().totalFrames(), 30);
        EXPECT_FALSE(undoSaved());
    } else {
        EXPECT_TRUE(ui.messages.isEmpty());
        EXPECT_EQ(host->model().totalFrames(), 30) << "26 + 4 frames";
        EXPECT_EQ(frame(29), stored(3));
        EXPECT_TRUE(undoSaved());
    }
    // Neither branch may leave the host locked.
    EXPECT_FALSE(host->locked());
}

// The default choice ends with frame 4 equal to the swap buffer; Undo must bring all five frames
// back.
TEST_P(CentredDialogsTest, UndoPutsTheAnimationBackAndTheCrossesAndBoxesEndOnFrameZero) {
    animation(5);
    const std::unique_ptr<EffectDialog> d = GetParam().make();
    d->chkUndoSave->setChecked(true);
    d->cmd_Run_Click();
    ASSERT_EQ(frame(4), swap());
    host->setRecording(true);
    d->cmdUndo->click();
    EXPECT_TRUE(unchanged(5));
    // The last two calls of the Undo click, which differ between the dialogs that test the range
    // first and the rest.
    const QStringList tail = host->calls().mid(host->calls().size() - 2);
    if (GetParam().rangeFirst) EXPECT_EQ(tail, (QStringList{"Quo_RestorePointer", "Quo_Unlock"}));
    else EXPECT_EQ(tail, (QStringList{"Quo_GotoFrame(0)", "Quo_Refresh"}));
}

INSTANTIATE_TEST_SUITE_P(EachDialog, CentredDialogsTest, ::testing::ValuesIn(kDialogs),
                         [](const ::testing::TestParamInfo<CentredDialog>& info) {
                             // The dialog's name becomes the suffix of each instantiated test's
                             // name.
                             return std::string(info.param.name);
                         });
