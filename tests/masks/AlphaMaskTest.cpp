// The alpha mask filter: its composite through the alpha plane, its sources, its "Apply" on the current
// picture and on a range, and its alpha display.
// (What every dialog of the frame owes is checked once for all in tests/panel/FrameConformanceTest.cpp.)
#include "masks/AlphaMask.h"
#include "support/DialogHelpers.h"
#include "support/Planes.h"
#include "support/QtPrint.h"
#include "support/TransitionTestKit.h"

#include <QFile>
#include <gtest/gtest.h>

using namespace lv;
using lvtest::choose;
using lvtest::entries;

class AlphaMaskTest : public lvtest::TransitionTest {
protected:
    AlphaMaskTest() : TransitionTest(3, 2, {250, 240, 230}) {}

    // Frames 0..5, frame 2 current; the alpha plane 255 in its left half (x <= 1) and 0 elsewhere.
    std::unique_ptr<frmAlphaMask> open(int frames = 6) {
        animation(frames);
        host->model().gotoFrame(frames > 2 ? 2 : 0);
        host->model().setAlpha(alpha);
        auto d = std::make_unique<frmAlphaMask>();
        d->Form_Activate();  // shown: the first activation fills the source lists
        return d;
    }
    // Pixel by pixel: where the alpha is 255 the picture of `dark`, where it is 0 the picture of `light`.
    static bool composite(const RgbPlanes& p, const RgbPlanes& light, const RgbPlanes& dark) {
        for (int c = 0; c < 3; ++c)
            for (int y = 0; y <= p.H(); ++y)
                for (int x = 0; x <= p.W(); ++x)
                    if (p[c].at(x, y) != (x <= 1 ? dark : light)[c].at(x, y)) return false;
        return true;
    }

    const ColorPlane alpha = lvtest::plane(3, 2, {255, 255, 0, 0, 255, 255, 0, 0, 255, 255, 0, 0});
};

TEST_F(AlphaMaskTest, OpensWithItsSourcesAndTheAlphaShown) {
    host->setRecording(true);
    auto d = open();
    EXPECT_EQ(entries(d->cboLighter), (QStringList{"Main Buffer", "Swap", "Primary Color"}));
    EXPECT_EQ(entries(d->cboDarker), entries(d->cboLighter));
    EXPECT_EQ(d->cboLighter->currentText(), "Swap");
    EXPECT_EQ(d->cboDarker->currentText(), "Main Buffer");
    EXPECT_EQ(d->Label2->text(), "Lighter Colors Favor");
    EXPECT_EQ(d->Label3->text(), "Darker Colors Favor");
    EXPECT_TRUE(d->options[0]->isChecked());
    EXPECT_TRUE(host->alphaShown());
    EXPECT_TRUE(host->calls().join(' ').contains("Quo_AlphaOff Quo_AlphaOn Quo_InitMarquee"));

    choose(d->cboLighter, "Primary Color");
    d->Form_Activate();  // every activation puts the sources back
    EXPECT_EQ(d->cboLighter->currentText(), "Swap");
}

TEST_F(AlphaMaskTest, TheDarkerSourceShowsWhereTheAlphaIs255) {
    auto d = open();
    host->setRecording(true);
    d->cmd_Run_Click();
    EXPECT_TRUE(composite(frame(2), swap(), own(2)));
    for (int i : {0, 1, 3}) EXPECT_EQ(frame(i), own(i)) << i;
    EXPECT_EQ(host->model().swap(quorvelle::Channel::R), swap().R);
    EXPECT_EQ(host->model().alpha(), alpha);
    QStringList calls = host->calls();
    calls.removeIf([](const QString& c) { return c.startsWith("Quo_SetR") || c.startsWith("Quo_SetG") ||
                                                 c.startsWith("Quo_SetB"); });
    EXPECT_EQ(calls, (QStringList{"Quo_StopAnimation", "Quo_SaveUndo", "Quo_SetProgress(0)", "Quo_AlphaOff",
                                  "Quo_AlphaOn", "Quo_InitMarquee", "Quo_Refresh", "Quo_GotoFrame(2)", "Quo_Refresh"}));
}

TEST_F(AlphaMaskTest, ThePrimaryColourFillsTheWholePlane) {
    auto d = open();
    host->model().setAlpha(ColorPlane(W, H, 0));
    host->setPrimaryColor(0x336699);  // red 0x99, green 0x66, blue 0x33
    choose(d->cboLighter, "Primary Color");
    d->cmd_Run_Click();
    EXPECT_EQ(frame(2), lvtest::solid(W, H, 0x99, 0x66, 0x33));
}

// The undo files are written before the sources are compared.
TEST_F(AlphaMaskTest, TwoEqualSourcesAreRefusedAfterTheUndoFiles) {
    auto d = open();
    choose(d->cboDarker, "Swap");
    d->chkUndoSave->setChecked(true);
    host->setRecording(true);
    d->cmd_Run_Click();
    EXPECT_EQ(ui.messages, QStringList{"Please Select Two Different Sources"});
    EXPECT_TRUE(unchanged(6));
    EXPECT_TRUE(QFile::exists(temp("AnimUndo.dat")));
    EXPECT_FALSE(host->calls().contains("Quo_SaveUndo"));
    EXPECT_EQ(host->calls().last(), "Quo_MessageBox(Please Select Two Different Sources)");
}

// Every frame of the range, each with the host's own undo; the alpha plane read anew for each and kept.
TEST_F(AlphaMaskTest, ARangeCompositesEachFrame) {
    const struct {
        int first, last;
    } cases[] = {{1, 4}, {3, 3}};
    for (const auto& c : cases) {
        auto d = open();
        d->options[1]->setChecked(true);
        lvtest::range(*d, c.first, c.last);
        host->setRecording(true);
        host->clearCalls();
        d->cmd_Run_Click();
        for (int i = 0; i < 6; ++i)
            EXPECT_TRUE(i >= c.first && i <= c.last ? composite(frame(i), swap(), own(i)) : frame(i) == own(i))
                << c.first << " " << i;
        EXPECT_EQ(host->calls().count("Quo_SaveUndo"), c.last - c.first + 1);
        EXPECT_EQ(host->model().currentFrame(), 2);
        EXPECT_EQ(host->model().alpha(), alpha);
    }
}

TEST_F(AlphaMaskTest, WithoutAnAnimationTheCurrentPictureIsComposited) {
    auto d = open(0);
    const RgbPlanes picture = host->model().current();
    d->cmd_Run_Click();
    EXPECT_TRUE(composite(host->model().current(), swap(), picture));

    d->options[1]->setChecked(true);
    ui.questionAnswers.push_back(2);
    d->cmd_Run_Click();
    EXPECT_EQ(ui.log.value(0), "question: \nNo Animation in memory!\n\nWould you like to create an animation now?");
}

TEST_F(AlphaMaskTest, UndoShowsTheRestoredAlphaPlane) {
    auto d = open();
    d->chkUndoSave->setChecked(true);
    d->cmd_Run_Click();
    host->setAlphaShown(false);
    host->setRecording(true);
    d->cmdUndo_Click();
    EXPECT_EQ(frame(2), own(2));
    EXPECT_TRUE(host->alphaShown());
    EXPECT_EQ(host->calls().mid(host->calls().size() - 3),
              (QStringList{"Quo_AlphaOff", "Quo_AlphaOn", "Quo_InitMarquee"}));
}
