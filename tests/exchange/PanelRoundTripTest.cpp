// The panel's six exchange entries and menus, taking animations out to real files and back in.
#include "core/FormHost.h"
#include "dialog/InputBox.h"
#include "exchange/frmSave2AnimGif.h"
#include "exchange/frmSave2MNG.h"
#include "exchange/frmSave2PNG.h"
#include "panel/Dispatch.h"
#include "panel/Mainfrm.h"
#include "ExchangeFixture.h"

#include <QApplication>
#include <memory>

using namespace lvtest;

namespace {

// Each test starts from a 5 by 4 animation of three frames and the main panel on the screen; the
// pictures are kept so that an import can be compared with them.
class PanelRoundTripTest : public ExchangeFixture {
protected:
    PanelRoundTripTest() {
        makeAnimation(5, 4, 3);
        for (int i = 0; i < 3; ++i) original.push_back(framePicture(i));
        panel = std::make_unique<lv::Mainfrm>();
        panel->show();
    }
    // Export dialogs that remain as top-level widgets are deleted so none outlives its test, and
    // the scripted input box answer is dropped.
    ~PanelRoundTripTest() override {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (dynamic_cast<lv::frmSave2AnimGif*>(w) || dynamic_cast<lv::frmSave2MNG*>(w) ||
                dynamic_cast<lv::frmSave2PNG*>(w))
                delete w;
        panel.reset();
        lv::setInputBoxAnswer({});
    }
    // findRow is dereferenced unchecked, so the entry must be one of the panel's rows.
    void run(const QString& entry) { panel->runRow(*lv::findRow(entry), false); }
    // The pictures, column W and row H aside (they lie outside the picture and are not exported).
    void expectOriginalFrames() {
        ASSERT_EQ(host->model().totalFrames(), 3);
        for (int i = 0; i < 3; ++i) EXPECT_EQ(framePicture(i), original[i]) << i;
    }
    // Another animation in the host, so that an import has to bring the exported one back; as a file opened
    // leaves it, with nothing to lose.
    void scramble() {
        makeAnimation(2, 2, 7);
        host->workSaved();
    }
    QString file(const QString& name) const { return oddTemp.path() + "/" + name; }

    std::vector<QImage> original;
    std::unique_ptr<lv::Mainfrm> panel;
};

TEST_F(PanelRoundTripTest, GifOutByTheEntryInByTheEntry) {
    run("Export To AnimGif");
    auto& d = lv::openForm<lv::frmSave2AnimGif>();
    EXPECT_TRUE(d.isVisible());
    // The entry hides the panel while its dialog is shown.
    EXPECT_FALSE(panel->isVisible());
    d.chkGlobalDelay->setChecked(true);
    // The same path is queued twice: once for the export's requester, and again below for the
    // import's.
    ui.fileAnswers.push_back(file("out.gif"));
    d.cmdSave->click();
    scramble();
    ui.fileAnswers.push_back(file("out.gif"));
    run("Import AnimGif");
    EXPECT_TRUE(ui.messages.isEmpty()) << ui.messages.join(" | ").toStdString();
    expectOriginalFrames();
}

TEST_F(PanelRoundTripTest, GifOutByTheMenuInByTheMenu) {
    panel->menuExportAnimGif_Click();
    auto& d = lv::openForm<lv::frmSave2AnimGif>();
    ui.fileAnswers.push_back(file("per frame.gif"));
    // The global delay box is left unticked here, unlike the entry test.
    d.cmdSave->click();  // delays per frame
    scramble();
    ui.fileAnswers.push_back(file("per frame.gif"));
    panel->menuImportAnimGif_Click();
    EXPECT_TRUE(ui.messages.isEmpty()) << ui.messages.join(" | ").toStdString();
    expectOriginalFrames();
    // The import leaves the panel's temporary picture empty.
    EXPECT_TRUE(panel->TempPic->picture().isNull());
}

TEST_F(PanelRoundTripTest, OnlyTheEntryRefillsTheDelays) {
    run("Export To AnimGif");
    auto& d = lv::openForm<lv::frmSave2AnimGif>();
    // Every input box now answers "9", so setting frame 1's delay stores 9.
    lv::setInputBoxAnswer([](const QString&, const QString&, const QString&) { return QStringLiteral("9"); });
    d.cboFrameList->setCurrentIndex(1);
    d.cmdSetDelay_Click();
    // Reopening by the menu shows the same dialog with its delays kept.
    panel->menuExportAnimGif_Click();  // the same dialog, its delays kept
    EXPECT_EQ(d.FrameDelays[1], 9);
    run("Export To AnimGif");
    // Running the entry refills the delays with 0, and the list text follows.
    EXPECT_EQ(d.FrameDelays[1], 0);
    EXPECT_EQ(d.cboFrameList->itemText(1), "Frame: 1 (Delay = 0)");
}

TEST_F(PanelRoundTripTest, MngOutReadBackWhole) {
    run("Export Anim To MNG");
    auto& d = lv::openForm<lv::frmSave2MNG>();
    ui.fileAnswers.push_back(file("out.mng"));
    d.cmdSave->click();
    EXPECT_TRUE(ui.messages.isEmpty()) << ui.messages.join(" | ").toStdString();
    // The frame limit stops the read after three frames, since the file loops without end.
    const Animation mng = readAnimation(file("out.mng"), original.size());  // it loops for ever
    ASSERT_EQ(mng.frames.size(), original.size());
    for (size_t i = 0; i < original.size(); ++i)
        EXPECT_EQ(mng.frames[i].convertToFormat(original[i].format()), original[i]) << i;
}

TEST_F(PanelRoundTripTest, TransparentPngOfTheCurrentPicture) {
    host->model().gotoFrame(2);
    run("Export Transparent PNG");
    auto& d = lv::openForm<lv::frmSave2PNG>();
    d.optTransparency[2]->setChecked(true);
    ui.fileAnswers.push_back(file("layer.png"));
    d.cmdSave->click();
    const QImage png(file("layer.png"));
    ASSERT_EQ(png.size(), QSize(5, 4));
    // The bottom-right pixel of the 5 by 4 picture comes out opaque.
    EXPECT_EQ(png.pixel(4, 3), qRgba(21, 22, 23, 255));
}

TEST_F(PanelRoundTripTest, EntriesThatNeedFramesRefuseWithoutThem) {
    // A buffer with no frames leaves only the current picture.
    host->model().newBuffer(5, 4);
    for (const char* entry : {"Export To AnimGif", "Export Anim To MNG"}) {
        ui.clear();
        run(entry);
        EXPECT_EQ(ui.messages, QStringList{"Must have animation in memory!"}) << entry;
        // Each refusal happens before any dialog opens, so the panel stays shown.
        EXPECT_TRUE(panel->isVisible());
    }
    run("Export Transparent PNG");  // the current picture needs no frames
    EXPECT_TRUE(lv::openForm<lv::frmSave2PNG>().isVisible());
}

}  // namespace
