// The composite tool: each mode on bytes worked out by hand, the strength, stored animations shorter and
// longer than the animation, both masks, "Load Mask", and the mask frame files a run parks and removes.
#include "tools/stored/frmCompositeAnims.h"

#include "StoredToolKit.h"
#include "masks/MaskFile.h"
#include "support/DialogHelpers.h"
#include "support/Planes.h"
#include "support/FileCutDuringRun.h"
#include "support/TransitionTestKit.h"

#include <QDir>

using namespace lvtest;

namespace {

class CompositeTest : public StoredToolTest {
protected:
    lv::frmCompositeAnims* openWith(int slider, const QString& mode = "Standard Mixing",
                                    const QString& alpha = "No Alpha Masking") {
        auto* d = open<lv::frmCompositeAnims>();
        d->Slider1->setValue(slider);
        choose(d->cboModeOptions, mode);
        choose(d->cboAlphaOptions, alpha);
        return d;
    }
    // A mask file of the given grey planes, each of W x H.
    void writeMask(const QString& name, int32_t W, int32_t H, const std::vector<lv::ColorPlane>& planes,
                   int32_t frames = -1) {
        lv::MaskWriter m(temp(name), W, H, frames < 0 ? static_cast<int32_t>(planes.size()) : frames);
        for (const lv::ColorPlane& p : planes) m.writePlane(p);
        m.close();
    }
    void loadMask(lv::frmCompositeAnims& d, const QString& name) {
        ui.fileAnswers.push_back(temp(name));
        d.cmdLoadMask_Click();
    }
    QStringList tempMasks() const { return QDir(tempDir.path()).entryList({"TempMask*"}); }
};

}  // namespace

TEST_F(CompositeTest, ItsListsStrengthAndMaskControls) {
    makeAnimation(3, 2, 2);
    auto* d = open<lv::frmCompositeAnims>();
    EXPECT_EQ(d->windowTitle(), "Lumvane - Composite Animation w/ Stored Animation");
    EXPECT_EQ(entries(d->cboModeOptions),
              (QStringList{"Standard Mixing", "Additive", "Difference", "Multiply", "Lighten", "Darken"}));
    EXPECT_EQ(entries(d->cboAlphaOptions), (QStringList{"No Alpha Masking", "Use Alpha Channel", "Load Animated Alpha"}));
    EXPECT_EQ(d->Slider1->minimum(), 1);
    EXPECT_EQ(d->Slider1->maximum(), 100);
    EXPECT_EQ(d->Label5->text(), "Mix Strength\n(50% Main, 50% Stored)");
    d->Slider1->setValue(100);
    EXPECT_EQ(d->Label5->text(), "Mix Strength\n(0% Main, 100% Stored)");
    EXPECT_EQ(d->StoredPercent, 100);
    EXPECT_EQ(d->MainPercent, 0);
    EXPECT_EQ(d->Label7->text(), "No Mask Selected");
    for (const char* alpha : {"No Alpha Masking", "Load Animated Alpha", "Use Alpha Channel"}) {
        choose(d->cboAlphaOptions, alpha);
        const bool shown = QString(alpha) == "Load Animated Alpha";
        for (QWidget* w : {static_cast<QWidget*>(d->Label6), static_cast<QWidget*>(d->Label7),
                           static_cast<QWidget*>(d->cmdLoadMask), static_cast<QWidget*>(d->ImageBox)})
            EXPECT_EQ(w->isVisibleTo(d), shown) << alpha << " " << w->objectName().toStdString();
    }
}

TEST_F(CompositeTest, EachModeOnHandWorkedBytes) {
    // Frame 1 is (11, 12, 13), stored frame 1 (201, 51, 7); at strength 100 the frame becomes the mode's result.
    struct Case {
        const char* mode;
        int slider;
        int frame;
        Rgb expected;
    };
    const Case cases[] = {
        {"Standard Mixing", 100, 1, {201, 51, 7}},
        {"Additive", 100, 1, {212, 63, 20}},
        {"Difference", 100, 1, {190, 39, 6}},
        {"Multiply", 100, 1, {9, 2, 0}},  // 2211 / 255, 612 / 255, 91 / 255
        {"Lighten", 100, 1, {201, 51, 13}},
        {"Darken", 100, 1, {11, 12, 7}},
        // (1 x 200 + 99 x 1) / 100, (50 + 99 x 2) / 100, (7 + 99 x 3) / 100 on frame 0 and stored frame 0
        {"Standard Mixing", 1, 0, {3, 2, 3}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.mode << " at " << c.slider);
        makeAnimation(3, 2, 2);
        slot(0, 2, 3, 2);
        auto* d = openWith(c.slider, c.mode);
        applyWith(*d, 0);
        ASSERT_TRUE(ui.messages.isEmpty()) << ui.messages.join("|").toStdString();
        EXPECT_EQ(frame(c.frame), solid(3, 2, c.expected.r, c.expected.g, c.expected.b));
    }
}

TEST_F(CompositeTest, OnlyTheFramesBothHaveAreComposited) {
    struct Case {
        int stored;
        int composited;
    };
    for (const Case c : {Case{2, 2}, Case{6, 4}}) {
        SCOPED_TRACE(c.stored);
        makeAnimation(3, 2, 4);
        slot(1, c.stored, 7, 1);  // scaled to 3 x 2
        auto* d = openWith(100);
        host->setRecording(true);
        host->clearCalls();
        applyWith(*d, 1, false);
        ASSERT_EQ(frames(), 4);
        for (int i = 0; i < 4; ++i)
            EXPECT_EQ(frame(i), i < c.composited ? storedFrame(3, 2, i) : animationFrame(3, 2, i)) << i;
        EXPECT_EQ(host->model().currentFrame(), 0);
        EXPECT_EQ(host->calls().mid(host->calls().size() - 2), (QStringList{"Quo_GotoFrame(0)", "Quo_Refresh"}));
        for (const char* call : {"Quo_Lock", "Quo_ChangePointer(11)", "Quo_StopAnimation", "Quo_SetProgress(0)"})
            EXPECT_FALSE(host->calls().contains(call)) << call;
        EXPECT_TRUE(d->cmd_Run->isEnabled() && d->cmdUndo->isEnabled() && d->cmdCancel->isEnabled());
        ui.clear();
        d->cmd_Run_Click();  // no frame count changed
        EXPECT_TRUE(ui.messages.isEmpty());
        host->setRecording(false);
    }
}

TEST_F(CompositeTest, TheAlphaChannelChoosesWhereTheStoredFrameShows) {
    makeAnimation(3, 2, 2);
    slot(0, 2, 3, 2);
    host->model().setAlpha(plane(3, 2, {255, 0, 0, 0,  //
                                        0, 0, 0, 255,   //
                                        0, 0, 0, 0}));
    auto* d = openWith(100, "Standard Mixing", "Use Alpha Channel");
    applyWith(*d, 0);
    for (int i = 0; i < 2; ++i)
        for (int c = 0; c < 3; ++c) {
            const lv::ColorPlane& p = frame(i)[c];
            const int own = 10 * i + 1 + c, stored = storedFrame(3, 2, i)[c].at(0, 0);
            EXPECT_EQ(p.at(0, 0), stored);
            EXPECT_EQ(p.at(3, 1), stored);
            EXPECT_EQ(p.at(1, 0), own);
            EXPECT_EQ(p.at(2, 2), own);
        }
}

TEST_F(CompositeTest, AnAnimatedMaskIsScaledParkedAndRemoved) {
    // Two frames of a 2 x 2 mask, all 255, over three frames: the third goes through an all-zero mask and
    // keeps its picture, whatever a mask frame file left by another run holds.
    makeAnimation(3, 2, 3);
    slot(0, 3, 3, 2);
    writeMask("full.msk", 1, 1, {lv::ColorPlane(1, 1, 255), lv::ColorPlane(1, 1, 255)});
    {
        QFile stale(temp("TempMask 2.dat"));
        ASSERT_TRUE(stale.open(QIODevice::WriteOnly));
        stale.write(QByteArray(12, '\xff'));
    }
    auto* d = openWith(100, "Standard Mixing", "Load Animated Alpha");
    loadMask(*d, "full.msk");
    EXPECT_EQ(d->Label7->text(), "1 X 1 at 2 Frames");
    applyWith(*d, 0);
    ASSERT_TRUE(ui.messages.isEmpty()) << ui.messages.join("|").toStdString();
    EXPECT_EQ(frame(0), storedFrame(3, 2, 0));
    EXPECT_EQ(frame(1), storedFrame(3, 2, 1));
    EXPECT_EQ(frame(2), animationFrame(3, 2, 2));
    EXPECT_EQ(tempMasks(), QStringList{"TempMask 2.dat"});

    // A mask of the animation's own size is used as it is.
    writeMask("corner.msk", 3, 2, {plane(3, 2, {255, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0})});
    loadMask(*d, "corner.msk");
    makeAnimation(3, 2, 1);
    d->Form_Activate();
    applyWith(*d, 0);
    lv::RgbPlanes expected = animationFrame(3, 2, 0);
    for (int c = 0; c < 3; ++c) expected[c].at(0, 0) = storedFrame(3, 2, 0)[c].at(0, 0);
    EXPECT_EQ(frame(0), expected);
}

TEST_F(CompositeTest, LoadMaskShowsTheFirstFrameOrForgetsADamagedFile) {
    makeAnimation(3, 2, 2);
    slot(0, 2, 3, 2);
    auto* d = openWith(100, "Standard Mixing", "Load Animated Alpha");
    writeMask("good.msk", 4, 2, {lv::ColorPlane(4, 2, 128), lv::ColorPlane(4, 2, 0), lv::ColorPlane(4, 2, 9)});
    loadMask(*d, "good.msk");
    EXPECT_EQ(ui.log, QStringList{"open: Select Animated Alpha Mask"});
    EXPECT_EQ(d->Label7->text(), "4 X 2 at 3 Frames");
    EXPECT_EQ(d->ImageBox->pixmap().toImage().pixelColor(0, 0), QColor(128, 128, 128));

    writeMask("short.msk", 4, 2, {lv::ColorPlane(4, 2, 128)}, 3);
    ui.clear();
    loadMask(*d, "short.msk");
    EXPECT_EQ(ui.messages, QStringList{"Error when reading file"});
    EXPECT_EQ(d->Label7->text(), "No Mask Loaded");
    EXPECT_TRUE(d->MaskPath.isEmpty());

    ui.clear();
    ui.fileAnswers.push_back("");  // cancelled
    d->cmdLoadMask_Click();
    EXPECT_EQ(d->Label7->text(), "No Mask Loaded");
    applyWith(*d, 0);
    EXPECT_EQ(ui.messages, QStringList{"Please Select an Animated Mask"});
    EXPECT_FALSE(undoSaved());

    // A mask damaged after it was loaded is refused at "Apply", before the undo.
    loadMask(*d, "good.msk");
    ASSERT_TRUE(QFile::resize(temp("good.msk"), 50));  // 12 + 3 x 15 bytes whole
    ui.clear();
    applyWith(*d, 0);
    EXPECT_EQ(ui.messages, QStringList{"Error when reading file"});
    EXPECT_FALSE(undoSaved());
    EXPECT_TRUE(unchanged(3, 2, 2));
}

TEST_F(CompositeTest, AFailedRunRemovesTheMaskFramesAndGivesTheButtonsBack) {
    makeAnimation(3, 2, 3);
    slot(0, 3, 3, 2);
    writeMask("full.msk", 3, 2, {lv::ColorPlane(3, 2, 255), lv::ColorPlane(3, 2, 255)});
    auto* d = openWith(100, "Standard Mixing", "Load Animated Alpha");
    loadMask(*d, "full.msk");
    FailingModelView failing(3);  // part-way through frame 0
    host->setView(&failing);
    applyWith(*d, 0, false);
    host->setView(nullptr);
    EXPECT_EQ(ui.messages, QStringList{"The picture could not be updated"});
    EXPECT_TRUE(tempMasks().isEmpty());
    EXPECT_TRUE(d->cmd_Run->isEnabled() && d->cmdUndo->isEnabled() && d->cmdCancel->isEnabled());
}

// A stored animation damaged while the composite reads it: the frames composited before the damage stay, the
// others are as they were, and the host is back on the frame the user stood on, not on frame 0 where a composite
// that is done ends, with the error told and the dialog and the host given back.
TEST_F(CompositeTest, AStoredAnimationDamagedPartWayKeepsTheFramesDoneAndGoesBackToTheFrameTheUserStoodOn) {
    const int32_t W = 100, H = 60;  // a frame larger than the reader's buffer
    makeAnimation(W, H, 5);
    host->model().gotoFrame(3);
    slot(0, 5, W, H);
    auto* d = openWith(100);
    FileCutDuringRun cut(slotPath(tempDir.path(), 0), slotBytes(2, W, H));
    host->setView(&cut);
    applyWith(*d, 0, false);
    host->setView(nullptr);
    EXPECT_EQ(ui.messages, QStringList{"Error when reading file"});
    EXPECT_EQ(host->model().currentFrame(), 3);
    for (int i = 0; i < 5; ++i) EXPECT_EQ(frame(i), i < 2 ? storedFrame(W, H, i) : animationFrame(W, H, i)) << i;
    EXPECT_TRUE(d->cmd_Run->isEnabled() && d->cmdUndo->isEnabled() && d->cmdCancel->isEnabled());
    EXPECT_FALSE(host->locked());
}
