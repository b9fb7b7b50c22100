// The animated alpha mask filter: the composite of two sources through each frame's mask frame, the
// thirteen sources, the mask repeated over the range, and the dialog's checks around a run.
#include "masks/AnimMask.h"

#include "core/FileBytes.h"
#include "kernels/Kernels.h"
#include "masks/MaskBytes.h"
#include "masks/MaskFile.h"
#include "run/SourceKind.h"
#include "support/DialogHelpers.h"
#include "support/Planes.h"
#include "support/QtPrint.h"
#include "support/TransitionTestKit.h"

#include <QFile>
#include <functional>
#include <gtest/gtest.h>
#include <vector>

using namespace lv;
using lvtest::solid;

// Each picture is 3 x 3 pixels (W and H of 2, with column W and row H drawn), and the swap plane
// is 250 in every channel, as the Swap case of TheThirteenSources expects.
class AnimMaskTest : public lvtest::TransitionTest {
protected:
    AnimMaskTest() : TransitionTest(2, 2, {250, 250, 250}) {}
    void animation(int frames) {
        TransitionTest::animation(frames);
        // Set again after every animation, so each case finds it; 0x332211 reads as red 0x11,
        // green 0x22, blue 0x33, as kPrimaryColor expects.
        host->setPrimaryColor(0x332211);
    }
    // A mask file of these planes, all of one size.
    QString mask(const std::vector<ColorPlane>& planes, const QString& name = "m.msk") {
        // The header takes the first plane's size and the number of planes; each plane then adds
        // (W + 1)(H + 1) bytes, 9 for a 2 x 2 plane.
        MaskWriter file(temp(name), planes.front().W, planes.front().H, static_cast<int32_t>(planes.size()));
        for (const ColorPlane& p : planes) file.writePlane(p);
        // Closed before the path is handed back, so the reader finds the whole file.
        file.close();
        return temp(name);
    }
    ColorPlane white() const { return ColorPlane(W, H, 255); }
    ColorPlane black() const { return ColorPlane(W, H, 0); }
};

TEST_F(AnimMaskTest, EachFrameTakesTheNextMaskFrameAndTheMaskStartsAgainAfterItsLast) {
    animation(7);
    const QString path = mask({white(), black()});
    // The sources go lighter first, darker second: frames 1 to 5 take mask frames 0 to 4 modulo 2,
    // and frames 0 and 6 lie outside the range.
    AnimMask(path, RunSnapshot::forRange(1, 5), {kMainBuffer, kSwap});
    // Mask frames 0, 1, 0, 1, 0: white keeps the lighter source, black takes the darker one.
    for (int i : {0, 1, 3, 5, 6}) EXPECT_EQ(frame(i), own(i)) << i;
    for (int i : {2, 4}) EXPECT_EQ(frame(i), swap()) << i;
    // The run reads the swap plane but leaves it as it was.
    EXPECT_EQ(host->model().swap(quorvelle::Channel::B), swap().B);
}

TEST_F(AnimMaskTest, AMaskOfAnotherSizeIsScaledToThePicture) {
    animation(3);
    // 2 x 1 pixels (Wm 1, Hm 0): columns 0 0 1 of the picture's 3 x 3, on every row.
    const QString path = mask({lvtest::plane(1, 0, {255, 0})});
    // Swap is the lighter source here: in columns 0 and 1 the 255 mask pixel gives 250, and in
    // column 2 the 0 pixel gives the frame's own.
    AnimMask(path, RunSnapshot::forRange(0, 1), {kSwap, kMainBuffer});
    for (int i : {0, 1}) {
        const RgbPlanes f = frame(i);
        for (int y = 0; y <= 2; ++y) {
            EXPECT_EQ(f.R.at(0, y), 250);
            EXPECT_EQ(f.R.at(1, y), 250);
            EXPECT_EQ(f.R.at(2, y), own(i).R.at(2, y));
        }
    }
}

TEST_F(AnimMaskTest, TheThirteenSources) {
    // Frame 2 is (21, 22, 23); the white mask shows the lighter source alone.
    struct Case {
        QString text;
        lvtest::Rgb expected;
    };
    // Worked: Negative is 255 - 21 = 234 and so on; GreyScale is (21 + 22 + 23) / 3 = 22 in every
    // channel; each channel case zeroes the channels it does not name.
    const Case cases[] = {
        {kMainBuffer, {21, 22, 23}},       {kSwap, {250, 250, 250}},        {kPrimaryColor, {0x11, 0x22, 0x33}},
        {kNegative, {234, 233, 232}},       {kGreyScale, {22, 22, 22}},       {kRedChannel, {21, 0, 0}},
        {kGreenChannel, {0, 22, 0}},        {kBlueChannel, {0, 0, 23}},       {kRedGreenChannels, {21, 22, 0}},
        {kRedBlueChannels, {21, 0, 23}},    {kGreenBlueChannels, {0, 22, 23}},
    };
    const QString path = mask({white()});
    for (const Case& c : cases) {
        // A fresh animation for each case, so no case sees an earlier case's composite.
        animation(4);
        // The darker source differs from the lighter one, though under the white mask it never
        // shows.
        AnimMask(path, RunSnapshot::forRange(2, 2), {c.text, c.text == kSwap ? kMainBuffer : kSwap});
        EXPECT_EQ(frame(2), solid(W, H, c.expected.r, c.expected.g, c.expected.b)) << c.text.toStdString();
    }

    // Blur: ten box-blur passes of the frame; noise: the frame replaced.
    animation(4);
    const RgbPlanes patterned = lvtest::patterned(W, H);
    // A patterned frame, so the blur has edges to soften; without it the comparison below could
    // pass with no blur at all.
    for (int c = 0; c < 3; ++c) host->model().setFrame(static_cast<quorvelle::Channel>(c), patterned[c], 2);
    AnimMask(path, RunSnapshot::forRange(2, 2), {kBlur, kSwap});
    RgbPlanes blurred = patterned;
    for (int pass = 0; pass < 10; ++pass)
        kern::BoxBlur(blurred.R.data(), blurred.G.data(), blurred.B.data(), blurred.R.data(), blurred.G.data(),
                      blurred.B.data(), W, H);
    EXPECT_EQ(frame(2), blurred);
    EXPECT_NE(blurred, patterned);
    AnimMask(path, RunSnapshot::forRange(3, 3), {kWhiteNoise, kSwap});
    // Noise is checked only as different from the frame, since its pixels are not fixed.
    EXPECT_NE(frame(3), own(3));
}

class frmAnimMaskTest : public AnimMaskTest {
protected:
    void load(frmAnimMask& d, const QString& path) {
        // The requester's answer is queued before the click, which opens the requester and reads
        // that answer.
        ui.fileAnswers.push_back(path);
        d.cmdLoadMask_Click();
    }
    // AnimUndo.dat in the temporary folder shows the dialog wrote its undo files.
    bool undoSaved() const { return QFile::exists(temp("AnimUndo.dat")); }
};

TEST_F(frmAnimMaskTest, ItOpensWithoutAMaskAndWithTheDefaultSources) {
    animation(6);
    frmAnimMask d;
    d.Form_Activate();
    EXPECT_EQ(d.Label5->text(), "No Mask Loaded");
    EXPECT_EQ(d.Label4->text(), "Mask Information");
    EXPECT_EQ(d.cmdLoadMask->text(), "Load Mask");
    // Before any load the mask path is the temporary folder, a path that names no file.
    EXPECT_EQ(d.MaskPath, tempDir.path());
    EXPECT_EQ(lvtest::entries(d.cboLighter),
              (QStringList{"Main Buffer", "Swap", "Primary Color", "Negative", "GreyScale", "Red Channel",
                           "Green Channel", "Blue Channel", "Red & Green Channels", "Red & Blue Channels",
                           "Green & Blue Channels", "White Noise (TV Snow)", "Blur"}));
    EXPECT_EQ(lvtest::entries(d.cboDarker), lvtest::entries(d.cboLighter));
    lvtest::choose(d.cboLighter, "Blur");
    d.Form_Activate();
    EXPECT_EQ(d.cboLighter->currentText(), "Main Buffer");
    EXPECT_EQ(d.cboDarker->currentText(), "Swap");
}

TEST_F(frmAnimMaskTest, LoadMaskShowsTheMasksSizeAndFirstFrame) {
    animation(6);
    frmAnimMask d;
    // A 5 x 3 plane: row 0 is 0, row 1 is 255 and row 2 is 9; the 4 x 2 image shows rows 0 and 1
    // only, so (3, 1) is white.
    load(d, mask({lvtest::plane(4, 2, {0, 0, 0, 0, 0, 255, 255, 255, 255, 255, 9, 9, 9, 9, 9}), ColorPlane(4, 2)}));
    EXPECT_EQ(ui.log, QStringList{"open: Select Animated Alpha Mask"});
    EXPECT_EQ(d.Label5->text(), "4 X 2 at 2 Frames");
    EXPECT_EQ(d.MaskFrames, 2);
    const QImage shown = d.ImageBox->pixmap().toImage();
    ASSERT_EQ(shown.size(), QSize(4, 2));  // column W and row H are not drawn
    EXPECT_EQ(QColor(shown.pixel(0, 0)), QColor(0, 0, 0));
    EXPECT_EQ(QColor(shown.pixel(3, 1)), QColor(255, 255, 255));

    // Cancelled, or a path that names no file: no mask; a damaged file: the same, with the reason.
    for (const QString& answer : {QString(), temp("missing.msk"), temp("bad.msk")}) {
        // A good mask is loaded first, so each answer has to clear a mask that was there.
        load(d, mask({ColorPlane(4, 2)}));
        // The header asks for two 2 x 2 planes of 4 bytes each, 8 in all, but only 7 follow.
        lvtest::writeBytes(temp("bad.msk"), lvtest::le32({1, 1, 2}) + QByteArray(7, 1));
        ui.clear();
        load(d, answer);
        EXPECT_EQ(d.Label5->text(), "No Mask Loaded") << answer.toStdString();
        EXPECT_TRUE(d.ImageBox->pixmap().isNull());
        // The path is kept as answered, even when it names no file or a damaged one.
        EXPECT_EQ(d.MaskPath, answer);
        EXPECT_EQ(ui.messages, answer == temp("bad.msk") ? QStringList{"Error when reading file"} : QStringList{});
    }
}

// Each check stops "Apply" with its message before anything changes; the sources are compared only after
// the undo files are written.
TEST_F(frmAnimMaskTest, ApplyChecksTheRangeTheMaskAndTheSources) {
    const QString hint = "\n\nPlease Load an Animated Mask to Proceed";
    struct Case {
        const char* what;
        std::function<void(frmAnimMask&)> set;
        QString message;
        bool undo;
    };
    const Case cases[] = {
        {"fresh", [](frmAnimMask&) {}, "File not found!" + hint, false},
        {"cancelled", [&](frmAnimMask& d) { load(d, ""); }, "No Mask Loaded!" + hint, false},
        {"one frame",
         [&](frmAnimMask& d) {
             load(d, mask({white()}));
             lvtest::range(d, 3, 3);
         },
         "Please select more than one frame.", false},
        {"removed",
         [&](frmAnimMask& d) {
             load(d, mask({white()}));
             QFile::remove(d.MaskPath);
         },
         "File not found!" + hint, false},
        {"damaged since",
         [&](frmAnimMask& d) {
             load(d, mask({white(), white()}));
             // Two 3 x 3 planes need 12 + 18 = 30 bytes; 29 leaves the second plane one byte
             // short.
             QFile::resize(d.MaskPath, 12 + 9 + 8);
         },
         "Error when reading file", false},
        {"same sources",
         [&](frmAnimMask& d) {
             load(d, mask({white()}));
             lvtest::choose(d.cboDarker, "Main Buffer");
         },
         "Please Select Two Different Sources", true},
    };
    for (const Case& c : cases) {
        animation(6);
        // Removed for each case, so a file left by the same-sources case cannot pass for a later
        // case's undo.
        QFile::remove(temp("AnimUndo.dat"));
        frmAnimMask d;
        d.Form_Activate();
        d.chkUndoSave->setChecked(true);
        c.set(d);
        ui.clear();
        d.cmd_Run_Click();
        EXPECT_EQ(ui.messages, QStringList{c.message}) << c.what;
        // Only the same-sources case writes undo files, since the sources are compared after them.
        EXPECT_EQ(undoSaved(), c.undo) << c.what;
        EXPECT_TRUE(unchanged(6)) << c.what;
    }
}

TEST_F(frmAnimMaskTest, ApplyCompositesTheRangeAndReturnsToTheFrameItStartedOn) {
    animation(6);
    // The run starts on frame 4, outside the range 1 to 2, so the return to the starting frame can
    // be seen.
    host->model().gotoFrame(4);
    frmAnimMask d;
    d.Form_Activate();
    load(d, mask({black()}));
    lvtest::range(d, 1, 2);
    host->setRecording(true);
    d.cmd_Run_Click();
    EXPECT_TRUE(ui.messages.isEmpty());
    EXPECT_EQ(frame(1), swap());
    EXPECT_EQ(frame(2), swap());
    EXPECT_EQ(frame(3), own(3));
    EXPECT_EQ(host->model().currentFrame(), 4);
    EXPECT_EQ(host->calls().mid(host->calls().size() - 2), (QStringList{"Quo_GotoFrame(4)", "Quo_Refresh"}));
    // Nothing in the run calls Quo_Lock, and the Apply button is enabled again once it ends.
    EXPECT_FALSE(host->calls().contains("Quo_Lock"));
    EXPECT_TRUE(d.cmd_Run->isEnabled());
}
