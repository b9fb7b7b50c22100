#pragma once
// What the fade and alpha fade dialogs' tests check alike: after a run over a 3-frame animation the dialog
// unlocks the host once more and goes back to the frame that was current, and "Done" gives the pointer and the
// lock back, although the dialog took neither.
#include "support/QtPrint.h"
#include "support/TransitionTestKit.h"

#include <gtest/gtest.h>

namespace lvtest {

template <class Dialog>
void expectAnotherUnlockAfterARunAndTheHostGivenBackOnDone(quorvelle::Quorvelle& host) {
    host.model().gotoFrame(1);
    auto d = new Dialog;
    host.setRecording(true);
    host.clearCalls();
    d->cmd_Run_Click();
    const QStringList set{"Quo_SetRbuffer", "Quo_SetGbuffer", "Quo_SetBbuffer"};
    QStringList expected{"Quo_StopAnimation", "Quo_Lock", "Quo_ChangePointer(11)"};
    for (int i = 0; i <= 2; ++i) expected << QStringLiteral("Quo_GotoFrame(%1)").arg(i) << set;
    expected << "quo_StatusClose" << "Quo_RestorePointer" << "Quo_Unlock" << "Quo_Unlock" << "Quo_GotoFrame(1)"
             << "Quo_Refresh";
    EXPECT_EQ(host.calls(), expected);
    EXPECT_TRUE(d->isEnabled());
    EXPECT_TRUE(d->cmd_Run->isEnabled());

    host.clearCalls();
    d->cmdCancel_Click();
    EXPECT_EQ(host.calls(), (QStringList{"Quo_RestorePointer", "Quo_Unlock"}));
}

}  // namespace lvtest
