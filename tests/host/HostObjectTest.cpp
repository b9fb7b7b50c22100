// The host object against the running stand-in host, with scripted boxes.
#include "support/HostFixture.h"
#include "support/Planes.h"

#include <gtest/gtest.h>
#include <limits>

using lv::HostObject;

// The tests use the fixture's host, ui and tempDir, and makeAnimation with width, height and frame
// count, as the buffer size checks below bear out.
class HostObjectTest : public lvtest::HostFixture {};

TEST_F(HostObjectTest, EveryObjectReachesTheOneRunningHost) {
    makeAnimation(4, 3, 3);
    // The two objects hold no state of their own: a frame chosen through a is the current frame
    // seen through b.
    HostObject a, b;
    a.Quo_GotoFrame(2);
    EXPECT_EQ(b.Quo_GetCurrentFrame(), 2);
    b.Quo_SetRbuffer(lv::ColorPlane(4, 3, 99));
    // Quo_SetRbuffer writes the current frame, 2, so frame 2 reads 99 through the other object.
    EXPECT_EQ(a.Quo_GetRFrame(2).px[0], 99);
    EXPECT_EQ(a.Quo_BufferWidth(), 4);
    EXPECT_EQ(a.Quo_BufferHeight(), 3);
    EXPECT_EQ(a.Quo_GetTempDir(), tempDir.path());
}

TEST_F(HostObjectTest, NoRunningHostIsAClearError) {
    // With no running host, constructing a HostObject throws; the host is put back so the fixture
    // and later tests find it again.
    quorvelle::Quorvelle::setRunning(nullptr);
    EXPECT_THROW(HostObject(), quorvelle::HostError);
    quorvelle::Quorvelle::setRunning(host.get());
}

TEST_F(HostObjectTest, ReleasesAreHarmlessWhenNothingIsHeld) {
    HostObject h;
    // These releases come before anything is held and must not fail.
    h.Quo_Unlock();
    h.Quo_RestorePointer();
    h.quo_StatusClose();
    h.Quo_Lock();
    h.Quo_Lock();
    h.Quo_ChangePointer(11);
    h.quo_status(40);
    EXPECT_TRUE(host->locked());
    EXPECT_TRUE(host->busyPointer());
    EXPECT_TRUE(host->statusShown());
    EXPECT_EQ(host->statusPercent(), 40);
    // Two locks then two unlocks leave the host unlocked; the second release of the pointer and of
    // the status changes nothing.
    h.Quo_Unlock();
    h.Quo_Unlock();
    h.Quo_RestorePointer();
    h.Quo_RestorePointer();
    h.quo_StatusClose();
    h.quo_StatusClose();
    EXPECT_FALSE(host->locked());
    EXPECT_FALSE(host->busyPointer());
    EXPECT_FALSE(host->statusShown());
}

TEST_F(HostObjectTest, ProgressRoundsHalvesToEvenAndShowsNoNumberAsZero) {
    HostObject h;
    const struct {
        double in;
        int shown;
    } cases[] = {{12.5, 12}, {37.5, 38}, {100, 100}, {std::numeric_limits<double>::quiet_NaN(), 0}, {std::numeric_limits<double>::infinity(), 0}};
    for (const auto& c : cases) {
        h.quo_status(c.in);
        EXPECT_EQ(host->statusPercent(), c.shown) << c.in;
        // Progress is rounded by the same rule as the status percentage.
        h.Quo_SetProgress(c.in);
        EXPECT_EQ(host->progress(), c.shown) << c.in;
    }
}

TEST_F(HostObjectTest, ScriptedBoxesAnswerAndRecord) {
    HostObject h;
    // Answers are used in order, one per box of that kind.
    ui.questionAnswers = {1, 2};
    ui.valueAnswers = {500, -1};
    ui.fileAnswers = {"/x/a.gif"};
    h.Quo_MessageBox("Slot Empty");
    EXPECT_EQ(h.Quo_QuestionBox("Proceed?"), 1);
    EXPECT_EQ(h.Quo_QuestionBox("Again?"), 2);
    // The answer 500 is above the range 1 to 239.5, so the box returns 239.5.
    EXPECT_EQ(h.Quo_ValueBox("Size", 1, 239.5), 239.5);  // clamped to the range, which need not be whole
    // -1 is returned as it is although it lies below the range, since it marks a cancelled box.
    EXPECT_EQ(h.Quo_ValueBox("Size", 1, 239), -1);   // cancelled
    EXPECT_EQ(h.Quo_RequestFile_open("Import animated gif", "", "gif(*.gif)|*.gif"), "/x/a.gif");
    EXPECT_EQ(ui.log, (QStringList{"message: Slot Empty", "question: Proceed?", "question: Again?",
                                   "value: Size [1..239.5]", "value: Size [1..239]", "open: Import animated gif"}));
    // messages collects only message box texts, while log holds every box with its kind and, for
    // value boxes, its range.
    EXPECT_EQ(ui.messages, QStringList{"Slot Empty"});
}

TEST_F(HostObjectTest, AnUnansweredBoxFailsInsteadOfWaiting) {
    HostObject h;
    // With no answers queued, the box throws Starved instead of blocking the test.
    EXPECT_THROW(h.Quo_QuestionBox("Proceed?"), quorvelle::ScriptedUi::Starved);
    ui.starved = false;  // seen; the fixture would report it otherwise
}

TEST_F(HostObjectTest, RecordsTheOrderOfCalls) {
    makeAnimation(2, 2, 2);
    // While recording, each call is added to calls() in order, with its integer argument in
    // parentheses.
    host->setRecording(true);
    HostObject h;
    h.Quo_Lock();
    h.Quo_ChangePointer(11);
    h.Quo_GotoFrame(1);
    h.quo_status(50);
    h.quo_StatusClose();
    h.Quo_RestorePointer();
    h.Quo_Unlock();
    EXPECT_EQ(host->calls(), (QStringList{"Quo_Lock", "Quo_ChangePointer(11)", "Quo_GotoFrame(1)", "quo_status(50)",
                                          "quo_StatusClose", "Quo_RestorePointer", "Quo_Unlock"}));
}

TEST_F(HostObjectTest, PlanesHandedOverAreSetAsCopiesAreAndAWrongSizeIsRefused) {
    makeAnimation(2, 1, 2);
    host->setRecording(true);
    HostObject h;
    h.Quo_GotoFrame(1);
    const lv::RgbPlanes a = lvtest::solid(2, 1, 5, 6, 7), b = lvtest::solid(2, 1, 8, 9, 10);
    // Only the setters are recorded; getFrame and getSwap add nothing to calls().
    h.setBuffer(lv::RgbPlanes(a));
    EXPECT_EQ(h.getFrame(1), a);
    h.setFrame(lv::RgbPlanes(b), 0);
    EXPECT_EQ(h.getFrame(0), b);
    h.setSwap(lv::RgbPlanes(a));
    EXPECT_EQ(h.getSwap(), a);
    EXPECT_EQ(host->calls(),
              (QStringList{"Quo_GotoFrame(1)", "Quo_SetRbuffer", "Quo_SetGbuffer", "Quo_SetBbuffer", "Quo_SetRFrame(0)",
                           "Quo_SetGFrame(0)", "Quo_SetBFrame(0)", "Quo_SetSwapRBuffer", "Quo_SetSwapGBuffer",
                           "Quo_SetSwapBBuffer"}));

    lv::RgbPlanes wrong = lvtest::solid(1, 1, 0, 0, 0);
    // 1 x 1 planes do not match the 2 x 1 picture and are refused.
    EXPECT_THROW(h.setBuffer(std::move(wrong)), quorvelle::HostError);
    // Frame 2 is out of range for a two-frame animation.
    EXPECT_THROW(h.setFrame(lvtest::solid(2, 1, 0, 0, 0), 2), quorvelle::HostError);
    // The refusals leave both frames as they were.
    EXPECT_EQ(h.getFrame(1), a);
    EXPECT_EQ(h.getFrame(0), b);
}

// A picture taken instead of copied: the caller holds the host's own planes while its spare stands in, and the
// move-set after it swaps them back, so the same planes serve every frame of a run.
TEST_F(HostObjectTest, APictureTakenIsTheHostsOwnAndItsSpareComesBackForTheNextFrame) {
    makeAnimation(2, 1, 3);
    host->setRecording(true);
    HostObject h;
    h.Quo_GotoFrame(1);
    // A copy out and a copy back first, to record the calls a copy makes for comparison below.
    const lv::RgbPlanes copy = h.getBuffer();
    h.setBuffer(lv::RgbPlanes(copy));
    const QStringList copyCalls = host->calls();

    host->clearCalls();
    h.Quo_GotoFrame(1);
    // The address of the host's own bytes, kept to show later that no copy was made.
    const uint8_t* own = h.viewBuffer().G.data();
    lv::RgbPlanes spare = lvtest::solid(2, 1, 0, 0, 0);
    const uint8_t* spareBytes = spare.G.data();
    // takeBuffer hands out the host's planes and puts the spare in their place.
    lv::RgbPlanes taken = h.takeBuffer(std::move(spare));
    EXPECT_EQ(taken, lvtest::animationFrame(2, 1, 1));
    EXPECT_EQ(taken.G.data(), own) << "no copy";
    EXPECT_EQ(h.viewBuffer().G.data(), spareBytes) << "the spare stands in";
    taken.G.px[1] = 99;
    h.setBuffer(std::move(taken));
    EXPECT_EQ(host->calls(), copyCalls) << "the calls a copy makes";
    // After the move-set, taken holds the spare again, ready for the next frame.
    EXPECT_EQ(taken.G.data(), spareBytes) << "the spare comes back";
    lv::RgbPlanes expected = lvtest::animationFrame(2, 1, 1);
    expected.G.px[1] = 99;
    EXPECT_EQ(h.getFrame(1), expected);

    // Handed back unwritten: the picture is the host's again, and nothing is recorded.
    host->clearCalls();
    // Taking with taken as spare hands out the written picture, and taking again with it puts that
    // picture back and returns the spare, leaving the host as before.
    lv::RgbPlanes again = h.takeBuffer(std::move(taken));
    taken = h.takeBuffer(std::move(again));
    EXPECT_EQ(taken.G.data(), spareBytes);
    EXPECT_EQ(h.getFrame(1), expected);
    // takeBuffer records no call, so a picture handed back unwritten leaves nothing in the record.
    EXPECT_TRUE(host->calls().isEmpty());

    // A spare of another size (one plane is enough) is refused before any plane is traded.
    for (lv::RgbPlanes wrong : {lv::RgbPlanes(), lvtest::solid(1, 1, 0, 0, 0)}) {
        wrong.R = lv::ColorPlane(2, 1);
        EXPECT_THROW(h.takeBuffer(std::move(wrong)), quorvelle::HostError);
        EXPECT_EQ(h.getFrame(1), expected);
        // The refused spare left the host's own planes in place.
        EXPECT_EQ(h.viewBuffer().G.data(), own);
    }
}

TEST_F(HostObjectTest, ColoursArePackedRedLowest) {
    host->setPrimaryColor(0x00336699);  // red 0x99, green 0x66, blue 0x33
    HostObject h;
    // Red in the lowest byte, green above it, blue above that.
    const int32_t c = h.Quo_getPrimaryColor();
    EXPECT_EQ(c & 255, 0x99);
    // 65280 is 0xFF00 and 16711680 is 0xFF0000; dividing by 256 and by 65536 moves each byte down
    // to the lowest.
    EXPECT_EQ((c & 65280) / 256, 0x66);
    EXPECT_EQ((c & 16711680) / 65536, 0x33);
    // With nothing set, the secondary colour reads 0xFFFFFF.
    EXPECT_EQ(h.Quo_getSecondaryColor(), 0xFFFFFF);
}

TEST_F(HostObjectTest, OneLayerOverTheMainBufferAndOneAlphaPlane) {
    makeAnimation(2, 2, 3);
    HostObject h;
    h.Quo_GotoFrame(1);
    EXPECT_EQ(h.Quo_GetCurrentLayer(), 0);
    // Layer 0 is the main buffer itself, at full opacity 255.
    EXPECT_EQ(h.Quo_GetLayerR(0), h.Quo_GetRBuffer());
    EXPECT_EQ(h.Quo_GetLayerOpacity(), 255);
    h.Quo_SetAbuffer(lv::ColorPlane(2, 2, 128));
    h.Quo_GotoFrame(2);
    // The alpha set on frame 1 reads back on frame 2, so there is a single alpha plane, not one
    // per frame.
    EXPECT_EQ(h.Quo_GetABuffer().px[0], 128);
}

TEST_F(HostObjectTest, HostUndoPutsTheCurrentPictureBack) {
    makeAnimation(2, 2, 2);
    HostObject h;
    h.Quo_GotoFrame(1);
    const auto before = h.getBuffer();
    // The undo point is saved before the picture is overwritten, so host->undo brings back what
    // frame 1 held then.
    h.Quo_SaveUndo();
    h.setBuffer(lvtest::solid(2, 2, 0, 0, 0));
    host->undo();
    EXPECT_EQ(h.getFrame(1), before);
}

TEST_F(HostObjectTest, TheReadersSizeCheckIsTheHostsOwn) {
    struct Size {
        int32_t W, H;
    };
    // Only sizes with one axis at 0: a full 32766 x 32766 picture would take gigabytes.
    for (const Size s : {Size{0, 0}, Size{32766, 0}, Size{0, 32766}, Size{32767, 0}, Size{0, 32767},
                         Size{-1, 0}, Size{0, -1}}) {
        bool taken = true;
        try {
            // Whether the host throws for a size must match hostAcceptsPictureSize's answer for
            // it.
            HostObject().Quo_NewBuffer(s.W, s.H);
        } catch (const quorvelle::HostError&) {
            taken = false;
        }
        EXPECT_EQ(lv::hostAcceptsPictureSize(s.W, s.H), taken) << s.W << " x " << s.H;
    }
}

TEST_F(HostObjectTest, TheReadersFrameCountCheckIsTheHostsOwn) {
    // 1 and 100000 should be taken and 100001 refused.
    for (const int32_t frames : {1, 100000, 100001}) {
        HostObject h;
        // A 0 x 0 picture, so even 100000 frames hold no pixels.
        h.Quo_NewBuffer(0, 0);
        bool taken = true;
        try {
            h.Quo_CreateAnimAdv(frames, 2);
        } catch (const quorvelle::HostError&) {
            taken = false;
        }
        EXPECT_EQ(lv::hostAcceptsFrameCount(frames), taken) << frames;
        // A refused count leaves no frames at all.
        EXPECT_EQ(h.Quo_GetTotalFrames(), taken ? frames : 0) << frames;
    }
}
