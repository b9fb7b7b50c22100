#pragma once
// What the blind and line dialogs' tests check alike: each choice runs its procedure with the lists'
// numbers, where "Apply" stands while the undo files are written, a refused "Apply" writes no undo file and
// leaves the dialog usable, and a stored run that fails gives the host and the dialog back.
#include "core/Random.h"
#include "run/SourceKind.h"
#include "support/DialogHelpers.h"
#include "support/SlotFiles.h"
#include "support/TransitionTestKit.h"

#include <QFile>
#include <vector>

namespace lvtest {

class BlindDialogTest : public TransitionTest {
protected:
    BlindDialogTest() : TransitionTest(6, 4, {250, 240, 230}) {}

    // A kind and direction, and the procedures it runs for a plain and for a stored source.
    struct Choice {
        int kind;
        bool to;
        lv::PlainProcedure plain;
        lv::StoredProcedure stored;
    };

    // Twelve frames and "Stored Animation #3" of eight: To lists 4..9, From 2..7. Through the dialog, the
    // plain procedure gets the lists' numbers 3 and 10 and "Red & Green Channels", the stored one the shown
    // list's number and slot 2: the frames are those of the direct call, the generator started alike.
    template <class Dialog>
    void expectChoicesRunTheirProcedures(const std::vector<Choice>& choices) {
        for (const Choice& c : choices)
            for (const bool stored : {false, true}) {
                const std::string what = std::to_string(c.kind) + (c.to ? " To" : " From") + (stored ? " stored" : "");
                const int32_t storedFrame = c.to ? 5 : 7;
                animation(12);
                writeSlot(tempDir.path(), 2, 8, W, H);
                lv::Random::start(31);
                {
                    Dialog d;
                    d.kindList->setCurrentIndex(c.kind);
                    if (!c.to) d.lblToggle_Click();
                    if (stored) {
                        choose(d.sourceList, "Stored Animation #3");
                        choose(c.to ? d.cboFrameStart : d.cboFrameEnd, QString::number(storedFrame));
                    } else {
                        choose(d.sourceList, lv::kRedGreenChannels);
                        range(d, 3, 10);
                    }
                    d.cmd_Run_Click();
                }
                const std::vector<lv::RgbPlanes> viaDialog = frames();
                animation(12);
                lv::Random::start(31);
                if (stored) c.stored({storedFrame, 2});
                else c.plain(lv::PlainCall(3, 10, lv::kRedGreenChannels));
                EXPECT_TRUE(frames() == viaDialog) << what;
                EXPECT_FALSE(unchanged(12)) << what << ": the run changed the animation";
                EXPECT_TRUE(ui.messages.isEmpty()) << what;
            }
    }

    // "Save Undo" ticked, a plain run: whether "Apply" takes input while the undo files are written (the
    // save holds the busy pointer, which the plain run never does); the window itself does until the run.
    template <class Dialog>
    void expectApplyDuringTheUndoSave(bool applyEnabled) {
        struct Watch : quorvelle::HostView {
            explicit Watch(Dialog& d) : d(d) {}
            void busyPointer(bool on) override {
                if (on && !seen) {
                    seen = true;
                    apply = d.cmd_Run->isEnabled();
                    window = d.isEnabled();
                }
            }
            Dialog& d;
            bool seen = false, apply = false, window = false;
        };
        animation(5);
        Dialog d;
        d.chkUndoSave->setChecked(true);
        range(d, 1, 3);
        Watch watch(d);
        host->setView(&watch);
        d.cmd_Run_Click();
        host->setView(nullptr);
        ASSERT_TRUE(watch.seen && undoSaved());
        EXPECT_EQ(watch.apply, applyEnabled);
        EXPECT_TRUE(watch.window);
        EXPECT_TRUE(d.cmd_Run->isEnabled() && d.isEnabled());
    }

    // "Save Undo" ticked: a range of two frames is refused; "Slot Empty" comes before the range test and the
    // undo save, for a missing slot or a slot too short for any range. Then three frames run.
    template <class Dialog>
    void expectRefusalsWriteNoUndo() {
        const struct {
            const char* what;
            const char* source;
            bool to;
            int slotFrames;  // 0: no slot file
            const char* message;
        } cases[] = {
            {"two frames", "GreyScale", true, 0, "Need at least 3 frames selected!"},
            {"a missing slot", "Stored Animation #1", true, 0, "Slot Empty"},
            {"a slot of two frames, From", "Stored Animation #1", false, 2, "Slot Empty"},
        };
        for (const auto& c : cases) {
            animation(10);
            QFile::remove(slotPath(tempDir.path(), 0));
            if (c.slotFrames) writeSlot(tempDir.path(), 0, c.slotFrames, W, H);
            Dialog d;
            d.chkUndoSave->setChecked(true);
            if (!c.to) d.lblToggle_Click();
            choose(d.sourceList, c.source);
            if (!lv::isStoredEntry(c.source)) range(d, 4, 5);
            ui.clear();
            d.cmd_Run_Click();
            EXPECT_EQ(ui.messages, QStringList{c.message}) << c.what;
            EXPECT_FALSE(undoSaved()) << c.what;
            EXPECT_TRUE(unchanged(10)) << c.what;
            EXPECT_TRUE(d.cmd_Run->isEnabled() && d.isEnabled()) << c.what;
        }
        animation(10);
        Dialog d;
        choose(d.sourceList, lv::kNegative);
        range(d, 4, 6);
        ui.clear();
        d.cmd_Run_Click();
        EXPECT_TRUE(ui.messages.isEmpty());
        EXPECT_FALSE(unchanged(10));
    }

    // A stored run whose pointer fails to come back at its end.
    template <class Dialog>
    void expectFailedStoredRunGivesEverythingBack() {
        animation(10);
        writeSlot(tempDir.path(), 0, 8, W, H);
        Dialog d;
        choose(d.sourceList, "Stored Animation #1");
        FailingView view(FailingView::Member::PointerBack, 1);
        host->setView(&view);
        d.cmd_Run_Click();
        host->setView(nullptr);
        EXPECT_EQ(view.calls, 1);
        EXPECT_EQ(ui.messages, QStringList{view.message()});
        expectDialogGivenBack(d, *d.cmd_Run);
    }
};

}  // namespace lvtest
