#pragma once
// What the wipe and alpha wipe dialogs' tests check alike, on a 102 x 76 picture (W = 101, H = 75) whose
// swap buffer is grey 250: each choice of kind and toggle runs its wipe.
#include "support/DialogHelpers.h"
#include "support/TransitionTestKit.h"
#include "support/WipeRegions.h"

#include <functional>
#include <string>

namespace lvtest {

class WipeDialogTest : public TransitionTest {
protected:
    WipeDialogTest() : TransitionTest(101, 75, {250, 250, 250}) {}

    // Each kind both ways over 0..2 of a 4-frame animation made by setUp (whose alpha, where it has one, lets
    // the whole source through): frame 1 holds the source's box (To) or its own (From), frame 3 is untouched.
    template <class Dialog>
    void expectEveryKindAndToggleRuns(const std::function<void()>& setUp) {
        const struct {
            const char* kind;
            bool to;
            lv::wipes::Box box;
        } cases[] = {
            {" Wipe To Right", true, {0, 0, 50, H}},  {" Wipe To Right", false, {0, 0, 50, H}},
            {" Wipe To Left", true, {50, 0, W, H}},   {" Wipe To Left", false, {50, 0, W, H}},
            {" Wipe To Bottom", true, {0, 0, W, 38}}, {" Wipe To Bottom", false, {0, 0, W, 38}},
            {" Wipe To Top", true, {0, 38, W, H}},    {" Wipe To Top", false, {0, 38, W, H}},
        };
        for (const auto& c : cases) {
            setUp();
            Dialog d;
            choose(d.cboTransitions, c.kind);
            if (!c.to) d.lblToggle_Click();
            d.cboFrameEnd->setCurrentIndex(2);
            d.cmd_Run->click();
            const std::string what = std::string(c.kind) + (c.to ? " To" : " From");
            if (c.to) EXPECT_TRUE(regionIs(frame(1), c.box, swap(), own(1))) << what;
            else EXPECT_TRUE(regionIs(frame(1), c.box, own(1), swap())) << what;
            EXPECT_EQ(frame(3), own(3)) << what;
        }
    }
};

}  // namespace lvtest
