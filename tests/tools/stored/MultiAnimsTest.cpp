/*
 * Tests the four-slot form for stored animations. Save writes a slot file and a thumbnail, then
 * puts the host on frame 0. Load asks before it replaces the buffer and takes the stored size.
 * Clear asks, then deletes the slot's files. Each test drives the form's click handlers or buttons
 * against the fixture's host and queues answers to its questions beforehand. It then checks the
 * files, the slot line, the buttons and the host's recorded calls. A save or load that fails must
 * leave the files and the animation as they were, with the host released. The last test covers
 * AddFrames.
 */
#include "core/AddFrames.h"
#include "core/FormHost.h"
#include "core/StoredAnimation.h"
#include "quorvelle/HostWindow.h"
#include "tools/stored/frmMultiAnims.h"

#include "core/FileBytes.h"
#include "support/HostFixture.h"
#include "support/Planes.h"
#include "support/QtPrint.h"
#include "support/SlotFiles.h"
#include "support/WriteFault.h"

#include <QCoreApplication>
#include <QDir>
#include <QEvent>
#include <QLabel>

using namespace lvtest;

namespace {

// The form's question texts, each logged behind "question: "; answer 1 goes on and answer 2
// declines, as the Save, Load and Clear tests show.
const QString kOverwriteSlot = "\nThis will overwrite the animation saved in this slot!\n\nProceed?";
const QString kOverwriteBuffer = "\nThis will overwrite the current buffer!\n\nProceed?";
const QString kDeleteSlot = "\nThis will delete the animation saved in this slot!\n\nProceed?";

// The fixture marks every animation it makes as saved, so the only questions logged are the form's
// own; a test wanting unexported work calls HostFixture::makeAnimation directly.
class MultiAnimsTest : public HostFixture {
protected:
    // The animations here stand for files just opened: reading another over them loses nothing, so the host
    // has nothing to ask.
    void makeAnimation(int32_t W, int32_t H, int frames) {
        HostFixture::makeAnimation(W, H, frames);
        host->workSaved();
    }
    quorvelle::Model& model() { return host->model(); }
    // After any Save, Load or Clear, whether it ends well or not, the host must be unlocked and
    // its busy pointer gone.
    void expectReleased() {
        EXPECT_FALSE(host->locked());
        EXPECT_FALSE(host->busyPointer());
    }
    // Load and Clear are enabled only for a slot holding an animation, while Save is enabled for
    // every slot.
    void expectButtons(lv::frmMultiAnims& f, int n, bool stored) {
        EXPECT_EQ(f.cmdLoad[n]->isEnabled(), stored) << n;
        EXPECT_EQ(f.cmdClear[n]->isEnabled(), stored) << n;
        EXPECT_TRUE(f.cmdSave[n]->isEnabled()) << n;
    }
};

// An empty slot gets no question; the save still leaves the host on frame 0 though it stood on
// frame 7.
TEST_F(MultiAnimsTest, SaveThirtyFramesIntoSlotTwo) {
    makeAnimation(319, 239, 30);
    model().gotoFrame(7);
    lv::frmMultiAnims f;
    expectButtons(f, 2, false);

    f.cmdSave_Click(2);  // an EMPTY slot: no question

    const QByteArray file = fileBytes(temp("AnimSlot 2.dat"));
    // Each plane is (W+1) x (H+1), so 319 x 239 gives 320 x 240 = 76800 bytes, and a frame is
    // three planes: 6 + 30 * 230400 = 6912006 bytes.
    ASSERT_EQ(file.size(), 6 + 30 * 3 * 320 * 240);
    // The header holds the frame count, width and height in that order.
    EXPECT_EQ(file.left(6), le16({30, 319, 239}));
    const qsizetype planeSize = 320 * 240;
    // The third plane of the last frame (index 29) starts at 6 + 3 * 76800 * 29 + 2 * 76800 =
    // 6835206, and it must be all one byte.
    EXPECT_EQ(file.mid(6 + 3 * planeSize * 29 + 2 * planeSize, planeSize), QByteArray(planeSize, char(293 & 255)));
    EXPECT_EQ(f.lblSlots[2]->text(), "30 Frames,  (319  X  239)");
    expectButtons(f, 2, true);
    expectButtons(f, 1, false);
    EXPECT_EQ(model().currentFrame(), 0);
    EXPECT_TRUE(QFile::exists(temp("AnimThumb 2.bmp")));
    EXPECT_TRUE(ui.log.isEmpty());
    expectReleased();

    // The thumbnail is frame 0 (grey 1, 2, 3) at the box's inner size.
    QImage thumb(temp("AnimThumb 2.bmp"));
    EXPECT_EQ(thumb.size(), f.picThumbnail[2]->innerSize());
    EXPECT_EQ(thumb.pixel(5, 5), qRgb(1, 2, 3));
}

// With recording on and no animation the form only says so: no lock is taken, no file is written
// and the slot stays EMPTY.
TEST_F(MultiAnimsTest, SaveWithoutAnimationOnlySaysSo) {
    lv::frmMultiAnims f;
    host->setRecording(true);
    f.cmdSave_Click(0);
    EXPECT_EQ(ui.messages, QStringList{"No Animation in memory!"});
    EXPECT_FALSE(QFile::exists(temp("AnimSlot 0.dat")));
    EXPECT_FALSE(host->calls().contains("Quo_Lock"));
    EXPECT_EQ(f.lblSlots[0]->text(), "EMPTY");
}

TEST_F(MultiAnimsTest, SavingOverAStoredSlotAsksAndLeavesExactlyTheNewFile) {
    makeAnimation(3, 2, 50);
    lv::frmMultiAnims f;
    f.cmdSave_Click(1);
    const qint64 longLength = QFileInfo(temp("AnimSlot 1.dat")).size();

    makeAnimation(3, 2, 5);
    // Answer 2 declines, so the slot line still reports the 50-frame file.
    ui.questionAnswers = {2};
    f.cmdSave_Click(1);
    EXPECT_EQ(ui.log, QStringList{"question: " + kOverwriteSlot});
    EXPECT_EQ(f.lblSlots[1]->text(), "50 Frames,  (3  X  2)");

    ui.questionAnswers = {1};
    f.cmdSave_Click(1);
    // A 3 x 2 frame is three 4 x 3 planes, 36 bytes: 1806 bytes for 50 frames against 186 for 5,
    // so no tail of the longer file may stay behind.
    EXPECT_EQ(longLength, 6 + 50 * 3 * 12);
    EXPECT_EQ(QFileInfo(temp("AnimSlot 1.dat")).size(), 6 + 5 * 3 * 12);
    EXPECT_EQ(f.lblSlots[1]->text(), "5 Frames,  (3  X  2)");
    lv::StoredAnimation s(temp("AnimSlot 1.dat"));
    EXPECT_EQ(s.frames(), 5);
}

TEST_F(MultiAnimsTest, LoadAlwaysAsksAndTakesTheStoredSize) {
    makeAnimation(4, 3, 6);
    model().setCurrent(patterned(4, 3));  // frame 0
    lv::frmMultiAnims f;
    f.cmdSave_Click(3);
    // The frames are copied before the 9 x 9 animation replaces them, so the load can be compared
    // against them.
    const std::vector<lv::RgbPlanes> saved = [&] {
        std::vector<lv::RgbPlanes> v;
        for (int i = 0; i < 6; ++i) v.push_back(model().frameRef(i));
        return v;
    }();
    makeAnimation(9, 9, 2);

    // Declining leaves the 9 x 9 buffer; a Load asks this question even over saved work.
    ui.questionAnswers = {2};
    f.cmdLoad_Click(3);
    EXPECT_EQ(model().width(), 9);

    ui.questionAnswers = {1};
    host->setRecording(true);
    f.cmdLoad_Click(3);
    EXPECT_EQ(ui.log, (QStringList{"question: " + kOverwriteBuffer, "question: " + kOverwriteBuffer}));
    ASSERT_EQ(model().totalFrames(), 6);
    EXPECT_EQ(model().width(), 4);
    for (int i = 0; i < 6; ++i) EXPECT_EQ(model().frameRef(i), saved[static_cast<size_t>(i)]) << i;
    EXPECT_EQ(model().currentFrame(), 0);
    // The load rebuilds the buffer at the stored 4 x 3 size through NewBuffer and makes no Refresh
    // call.
    EXPECT_FALSE(host->calls().contains("Quo_Refresh"));
    EXPECT_TRUE(host->calls().contains("Quo_NewBuffer(4, 3)"));
    EXPECT_EQ(host->pictureName(), "Stored Animation #4");  // what the host's window names
    expectReleased();
    for (int n = 0; n < 4; ++n) EXPECT_TRUE(f.cmdSave[n]->isEnabled());
}

// Over work not exported, the host asks too, after the slot's own question: Cancel keeps the animation.
TEST_F(MultiAnimsTest, LoadOverWorkNotExportedAsksTheHostToo) {
    writeSlot(tempDir.path(), 1, 3, 4, 3);
    // The fixture's own makeAnimation skips workSaved, so this animation counts as work not
    // exported.
    HostFixture::makeAnimation(2, 1, 5);  // changed since it was opened
    model().gotoFrame(4);
    lv::frmMultiAnims f;
    const QStringList asked = {"question: " + kOverwriteBuffer,
                               "lose: Quorvelle holds work that has not been exported.\n\n"
                               "Load the stored animation and lose it?"};
    ui.questionAnswers = {1};
    // The slot's question is answered yes but the host's is answered no: nothing is loaded and the
    // user stays on frame 4.
    ui.loseAnswers = {false};
    f.cmdLoad_Click(1);
    EXPECT_EQ(ui.log, asked);
    EXPECT_EQ(model().totalFrames(), 5);
    EXPECT_EQ(model().currentFrame(), 4);
    EXPECT_EQ(model().frameRef(4), animationFrame(2, 1, 4));
    expectButtons(f, 1, true);

    ui.clear();
    ui.questionAnswers = {1};
    ui.loseAnswers = {true};
    f.cmdLoad_Click(1);
    EXPECT_EQ(ui.log, asked);
    EXPECT_EQ(model().totalFrames(), 3);
    EXPECT_EQ(model().width(), 4);
}

// The host's window after a slot's Save and Load, with no touch of its own: the frame the host is on.
TEST_F(MultiAnimsTest, TheHostWindowShowsWhatSaveAndLoadLeave) {
    makeAnimation(3, 2, 5);
    model().gotoFrame(4);
    quorvelle::HostWindow w(*host);
    w.show();
    ASSERT_EQ(w.frameLabel()->text(), "Frame 5 of 5");
    lv::frmMultiAnims f;

    // Clicking the button, then letting queued events run, is what gives the window its chance to
    // update; a save leaves it on frame 1 of 5.
    f.cmdSave[0]->click();
    QCoreApplication::processEvents();
    EXPECT_EQ(w.frameLabel()->text(), "Frame 1 of 5");

    writeSlot(tempDir.path(), 1, 3, 4, 3);
    // The form learns the slots from the files when it is made, and this file was written after it
    // was made, so the slots are read again before Load.
    f.Refresh_Slots();
    ui.questionAnswers = {1};
    f.cmdLoad[1]->click();
    QCoreApplication::processEvents();
    EXPECT_EQ(w.frameLabel()->text(), "Frame 1 of 3");
    EXPECT_EQ(w.pictureView()->pixmap().toImage().pixel(0, 0), qRgb(200, 50, 7));
}

// The slot's file is gone by the time Load runs: the animation keeps its 3 frames and only moves
// to frame 0.
TEST_F(MultiAnimsTest, LoadOfAVanishedSlotChangesNothingButFrameZero) {
    makeAnimation(2, 2, 3);
    lv::frmMultiAnims f;
    f.cmdSave_Click(0);
    QFile::remove(temp("AnimSlot 0.dat"));
    model().gotoFrame(2);
    ui.questionAnswers = {1};
    f.cmdLoad_Click(0);
    EXPECT_EQ(model().totalFrames(), 3);
    EXPECT_EQ(model().currentFrame(), 0);
    EXPECT_EQ(f.lblSlots[0]->text(), "3 Frames,  (2  X  2)");  // the old summary stays
    expectReleased();
}

TEST_F(MultiAnimsTest, DamagedSlotIsRefusedAndTheAnimationKept) {
    struct Header {
        int frames, W, H, dataBytes;
    };
    // Each row is a header plus some bytes of value 1. The first needs three 11 x 11 planes for
    // each of 4 frames, 1452 bytes, and has 100. The next two are whole at 3 * 32768 bytes. The
    // last has a negative width.
    const Header cases[] = {
        {4, 10, 10, 100},         // cut short
        {1, 32767, 0, 3 * 32768},  // whole, but of a size the host cannot take
        {1, 0, 32767, 3 * 32768},
        {2, -1, 0, 100},
    };
    for (const Header& c : cases) {
        writeBytes(temp("AnimSlot 1.dat"), le16({c.frames, c.W, c.H}) + QByteArray(c.dataBytes, 1));
        // The 2 x 1, 3-frame animation is made again on each pass, so every case starts from the
        // same buffer.
        makeAnimation(2, 1, 3);
        model().gotoFrame(1);
        lv::frmMultiAnims f;
        // The list shows whatever the header says, even for a damaged file, and the refusal comes
        // only at Load.
        EXPECT_EQ(f.lblSlots[1]->text(), lv::frmMultiAnims::slotSummary(c.frames, c.W, c.H));
        ui.clear();
        ui.questionAnswers = {1};
        host->setRecording(true);
        // Only the calls of this Load are recorded: the question, then the reader's message.
        host->clearCalls();

        f.cmdLoad_Click(1);

        // Refused before the first host call, with the reader's own message.
        EXPECT_EQ(host->calls(), (QStringList{"Quo_QuestionBox(" + kOverwriteBuffer + ")",
                                              "Quo_MessageBox(Error when reading file)"})) << c.W;
        EXPECT_EQ(model().totalFrames(), 3);
        EXPECT_EQ(model().width(), 2);
        EXPECT_EQ(model().currentFrame(), 1);
        expectReleased();
        expectButtons(f, 1, true);
    }
}

TEST_F(MultiAnimsTest, FailureHalfWayReleasesHostAndButtons) {
    makeAnimation(2, 1, 3);
    // A folder under the thumbnail's name makes the thumbnail write fail; the host must still be
    // released with its progress back at 0.
    QDir(tempDir.path()).mkdir("AnimThumb 0.bmp");  // the thumbnail cannot be written
    lv::frmMultiAnims f;
    f.cmdSave_Click(0);
    EXPECT_EQ(ui.messages,
              QStringList{"Error when writing file: " + temp("AnimThumb 0.bmp") + "\nAnimThumb 0.bmp is a folder"});
    EXPECT_FALSE(QFile::exists(temp("AnimSlot 0.dat")));  // the slot file goes with its thumbnail, or not at all
    expectReleased();
    EXPECT_EQ(host->progress(), 0);
    for (int n = 0; n < 4; ++n) EXPECT_TRUE(f.cmdSave[n]->isEnabled());
}

// A save that fails shows nothing as saved: the line, the thumbnail and the buttons show what the slot's files
// hold, and an empty slot stays empty.
TEST_F(MultiAnimsTest, AFailedSaveShowsTheSlotAsItWas) {
    for (const bool stored : {true, false}) {
        SCOPED_TRACE(stored ? "over a stored slot" : "into an empty slot");
        // The same temporary folder serves both passes, so slot 1's files are removed first; the
        // second pass then starts with an empty slot.
        QFile::remove(temp("AnimSlot 1.dat"));
        QFile::remove(temp("AnimThumb 1.bmp"));
        lv::frmMultiAnims f;
        if (stored) {
            makeAnimation(3, 2, 4);
            f.cmdSave_Click(1);
        }
        // These bytes, the line and the picture are what the failed save must leave untouched.
        const QByteArray slot = fileBytes(temp("AnimSlot 1.dat")), thumb = fileBytes(temp("AnimThumb 1.bmp"));
        const QString line = f.lblSlots[1]->text();
        const QImage picture = f.picThumbnail[1]->picture();

        makeAnimation(9, 7, 20);  // another size, another first frame
        model().setFrame(quorvelle::Channel::R, lv::ColorPlane(9, 7, 250), 0);
        ui.clear();
        // Saving over a stored slot asks first, and an empty slot asks nothing.
        if (stored) ui.questionAnswers = {1};
        {
            // The fault stands only inside this block, so the checks below run with writing
            // working again.
            WriteFault full("AnimSlot 1.dat", 1000);
            f.cmdSave_Click(1);
        }
        EXPECT_EQ(ui.messages, QStringList{"Error when writing file: " + temp("AnimSlot 1.dat") +
                                           "\nthe disk is full"});
        EXPECT_EQ(fileBytes(temp("AnimSlot 1.dat")), slot);
        EXPECT_EQ(fileBytes(temp("AnimThumb 1.bmp")), thumb);
        EXPECT_EQ(QFile::exists(temp("AnimSlot 1.dat")), stored);  // no empty slot file
        EXPECT_EQ(f.lblSlots[1]->text(), stored ? "4 Frames,  (3  X  2)" : "EMPTY");
        EXPECT_EQ(f.lblSlots[1]->text(), line);
        EXPECT_EQ(f.picThumbnail[1]->picture(), picture);
        // An empty slot must show the same image as slot 0, which nothing saves in this test.
        EXPECT_EQ(f.picThumbnail[1]->image(), stored ? picture.convertToFormat(QImage::Format_RGB32)
                                                     : f.picThumbnail[0]->image());
        expectButtons(f, 1, stored);
        expectReleased();
    }
}

TEST_F(MultiAnimsTest, ClearAsksDeletesAndEmptiesTheSlot) {
    makeAnimation(2, 1, 3);
    lv::frmMultiAnims f;
    f.cmdClear_Click(1);  // EMPTY: nothing, no question
    EXPECT_TRUE(ui.log.isEmpty());

    f.cmdSave_Click(1);
    // Declining keeps the slot's file.
    ui.questionAnswers = {2};
    f.cmdClear_Click(1);
    EXPECT_TRUE(QFile::exists(temp("AnimSlot 1.dat")));

    ui.questionAnswers = {1};
    f.cmdClear_Click(1);
    EXPECT_EQ(ui.log, (QStringList{"question: " + kDeleteSlot, "question: " + kDeleteSlot}));
    EXPECT_FALSE(QFile::exists(temp("AnimSlot 1.dat")));
    EXPECT_FALSE(QFile::exists(temp("AnimThumb 1.bmp")));
    // Clear also removes the slot's .set file.
    EXPECT_FALSE(QFile::exists(temp("AnimSlot 1.set")));
    EXPECT_EQ(f.lblSlots[1]->text(), "EMPTY");
    EXPECT_TRUE(f.picThumbnail[1]->picture().isNull());
    expectButtons(f, 1, false);
}

TEST_F(MultiAnimsTest, MissingThumbnailShowsTheSlotWithoutOne) {
    makeAnimation(2, 1, 3);
    {
        lv::frmMultiAnims f;
        f.cmdSave_Click(2);
    }
    QFile::remove(temp("AnimThumb 2.bmp"));
    lv::frmMultiAnims f;  // learns the slots from the files when it loads
    EXPECT_EQ(f.lblSlots[2]->text(), "3 Frames,  (2  X  1)");
    EXPECT_TRUE(f.picThumbnail[2]->picture().isNull());
    expectButtons(f, 2, true);
    ui.questionAnswers = {1};
    f.cmdClear_Click(2);
    // Clearing a slot that has no thumbnail raises no error.
    EXPECT_TRUE(ui.messages.isEmpty());
    EXPECT_FALSE(QFile::exists(temp("AnimSlot 2.dat")));
    EXPECT_EQ(f.lblSlots[2]->text(), "EMPTY");
}

TEST_F(MultiAnimsTest, DoneAndCloseShowTheMainPanel) {
    QWidget panel;
    lv::setMainPanel(&panel);
    // The form is shared through openForm until Cancel closes it, after which a new one is handed
    // out.
    auto& f = lv::openForm<lv::frmMultiAnims>();
    f.show();
    f.cmdCancel_Click();
    EXPECT_TRUE(panel.isVisible());
    EXPECT_NE(&lv::openForm<lv::frmMultiAnims>(), &f);

    panel.hide();
    auto& g = lv::openForm<lv::frmMultiAnims>();
    g.show();
    // Closing the form with the host locked restores the pointer and unlocks it, which records
    // Unlock twice, and shows the main panel again.
    host->setLocked(true);
    host->setRecording(true);
    g.close();
    EXPECT_EQ(host->calls(), (QStringList{"Quo_RestorePointer", "Quo_Unlock", "Quo_Unlock"}));
    EXPECT_FALSE(host->locked());
    EXPECT_TRUE(panel.isVisible());
    // Any deletions posted while closing are run before the panel pointer is cleared and the local
    // panel goes away.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    lv::setMainPanel(nullptr);
}

// AddFrames(3) puts three copies of frame 0 in front, giving A, A, A, A, B, C, and goes to frame 0
// from frame 2.
TEST_F(MultiAnimsTest, AddFramesPutsCopiesOfFrameZeroInFront) {
    makeAnimation(1, 1, 3);  // A, B, C
    const lv::RgbPlanes A = model().frameRef(0), B = model().frameRef(1), C = model().frameRef(2);
    model().gotoFrame(2);
    lv::AddFrames(3);
    ASSERT_EQ(model().totalFrames(), 6);
    for (int i = 0; i < 4; ++i) EXPECT_EQ(model().frameRef(i), A) << i;
    EXPECT_EQ(model().frameRef(4), B);
    EXPECT_EQ(model().frameRef(5), C);
    EXPECT_EQ(model().currentFrame(), 0);

    // A count of zero or below adds nothing.
    lv::AddFrames(0);
    lv::AddFrames(-2);
    EXPECT_EQ(model().totalFrames(), 6);
}

}  // namespace
