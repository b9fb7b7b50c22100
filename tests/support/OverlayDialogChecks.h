#pragma once
// What the slide and push dialogs' tests check alike: that "Apply" runs the procedure its choices name, and
// that a refused "Apply" changes nothing.
#include "support/DialogHelpers.h"
#include "support/OverlayChecks.h"

#include <QFile>
#include <functional>
#include <vector>

namespace lvtest {

// A refused "Apply": the animation's frames, the source and the direction chosen, the slot's frame count
// (0: no slot file), the frame lists emptied or a range chosen by position, and the one message shown.
struct Refusal {
    const char* what;
    int frames;
    const char* source;
    bool to;
    int slotFrames;
    bool emptyLists;
    int start, end;
    const char* message;
};

class OverlayDialogTest : public OverlayTest {
protected:
    std::vector<lv::RgbPlanes> frames() const {
        std::vector<lv::RgbPlanes> all;
        for (int i = 0; i < host->model().totalFrames(); ++i) all.push_back(frame(i));
        return all;
    }

    // "Apply" with the kind, direction and source chosen over 6 frames and a six-frame slot 0 (plain range
    // 0..5; stored To from 0, From to 2) leaves the frames the direct call leaves.
    template <class Dialog>
    void expectApplyRuns(int kind, bool to, const QString& source, const std::function<void()>& direct,
                         const std::string& what) {
        animation(6);
        writeSlot(tempDir.path(), 0, 6, W, H);
        {
            Dialog d;
            d.cboTransitions->setCurrentIndex(kind);
            if (!to) d.lblToggle_Click();
            choose(d.sourceList, source);
            d.cmd_Run_Click();
        }
        const std::vector<lv::RgbPlanes> viaDialog = frames();
        animation(6);
        direct();
        EXPECT_TRUE(frames() == viaDialog) << what;
        EXPECT_TRUE(ui.messages.isEmpty()) << what;
    }

    // "Apply" with "Save Undo" ticked over a whole three-frame animation, frame 1 current: after the undo
    // store's run, the run over frames firstVisited..2 and the return to frame 1; checkRun looks at what the
    // run made of the frames; "Undo" brings them back.
    template <class Dialog>
    void expectApplyAndUndo(int firstVisited, const std::function<void()>& checkRun) {
        animation(3);
        host->model().gotoFrame(1);
        Dialog d;
        d.chkUndoSave->setChecked(true);
        host->setRecording(true);
        d.cmd_Run_Click();
        const QStringList calls = host->calls();
        ASSERT_EQ(calls.value(0), "Quo_StopAnimation");
        EXPECT_EQ(calls.mid(calls.lastIndexOf("Quo_Lock")),
                  plainCalls(firstVisited, 2) << "Quo_GotoFrame(1)" << "Quo_Refresh");
        EXPECT_TRUE(ui.messages.isEmpty());
        checkRun();
        d.cmdUndo_Click();
        EXPECT_TRUE(unchanged(3));
    }

    // From to frame 2 with a six-frame slot over six frames puts three stored frames in front: frame index 3,
    // current before the run, is current again and holds the animation's frame 0 at the start of the slide,
    // stored frame 3 whole. The next "Apply" only reports the new size and rebuilds the lists.
    template <class Dialog>
    void expectNextApplyOnlyReportsTheNewSize() {
        animation(6);
        writeSlot(tempDir.path(), 0, 6, W, H);
        host->model().gotoFrame(3);
        Dialog d;
        d.lblToggle_Click();
        choose(d.sourceList, "Stored Animation #1");
        d.cmd_Run_Click();
        ASSERT_EQ(host->model().totalFrames(), 9);
        EXPECT_EQ(host->model().currentFrame(), 3);
        EXPECT_EQ(frame(3), stored(3));

        host->clearCalls();
        host->setRecording(true);
        d.cmd_Run_Click();
        EXPECT_EQ(ui.messages, QStringList{"Animation Size Changed. Settings updated."});
        EXPECT_EQ(host->calls(), QStringList{"Quo_MessageBox(Animation Size Changed. Settings updated.)"});
        EXPECT_EQ(host->model().totalFrames(), 9);
        EXPECT_EQ(entries(d.cboFrameEnd), numbers(2, 5));
    }

    template <class Dialog>
    void expectRefused(const Refusal& r) {
        ui.clear();
        QFile::remove(slotPath(tempDir.path(), 0));
        QFile::remove(temp("AnimUndo.dat"));
        animation(r.frames);
        if (r.slotFrames > 0) writeSlot(tempDir.path(), 0, r.slotFrames, W, H);
        Dialog d;
        if (!r.to) d.lblToggle_Click();
        readyApply(d, r.source, r.emptyLists, r.start, r.end);
        host->clearCalls();
        host->setRecording(true);
        d.cmd_Run_Click();
        host->setRecording(false);
        EXPECT_EQ(ui.messages, QStringList{r.message}) << r.what;
        EXPECT_EQ(host->calls(), (QStringList{"Quo_StopAnimation", QStringLiteral("Quo_MessageBox(%1)").arg(r.message)}))
            << r.what;
        EXPECT_TRUE(unchanged(r.frames)) << r.what;
        EXPECT_FALSE(QFile::exists(temp("AnimUndo.dat"))) << r.what << ": a refused run writes no undo";
    }
};

}  // namespace lvtest
