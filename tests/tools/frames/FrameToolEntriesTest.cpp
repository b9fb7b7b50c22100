// The four frame tools from the effects panel: which need an animation to open, and each working on the
// host's animation with "Undo" bringing it back and "Done" giving the panel back.
#include "dialog/DialogFrame.h"
#include "panel/Dispatch.h"
#include "panel/Mainfrm.h"
#include "support/QtPrint.h"
#include "tools/frames/FrameToolTest.h"

#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QSettings>
#include <gtest/gtest.h>

using namespace lv;

namespace {

// One row per tool: the panel entry's text, the object name of the form it opens, and what the
// tool should leave.
struct Entry {
    const char* entry;
    const char* form;
    bool needsFrames;
    const char* after;    // the host's frames after "Apply" on 4 frames ("" for a single picture)
    bool themedButtons;   // the buttons take the theme's fill (else they keep the platform's face)
};

// The two frame-pair tools work on their default pair, the first and last of the 4 frames, so
// swapping gives 3 1 2 0 and copying gives 0 1 2 0; ping pong appends the reversed frames, and the
// sprite sheet leaves one picture with no frames.
const Entry kEntries[] = {
    {"Frame Swapper", "frmFrameSwap", true, "3 1 2 0", false},
    {"Frame Copier", "frmFrameCopy", true, "0 1 2 0", false},
    {"Ping Pong Animation", "frmPingPong", false, "0 1 2 3 3 2 1 0", true},
    {"Anim to Spritesheet", "frmSpriteSheet", true, "", true},
};

}  // namespace

class FrameToolEntriesTest : public lvtest::FrameToolTest {
protected:
    FrameToolEntriesTest() {
        // The panel is shown first so each case can check that a tool hides it and that Done or a
        // refusal shows it again.
        panel = std::make_unique<Mainfrm>();
        panel->show();
    }
    // The dialog an entry opened, if any.
    DialogFrame* run(const Entry& e) {
        const DispatchRow* row = findRow(e.entry);
        EXPECT_NE(row, nullptr) << e.entry;
        if (!row) return nullptr;
        // The dialog is found afterwards among the visible top-level widgets by its object name,
        // since runRow returns none.
        panel->runRow(*row, false);
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->objectName() == e.form && w->isVisible()) return qobject_cast<DialogFrame*>(w);
        return nullptr;
    }

    std::unique_ptr<Mainfrm> panel;
};

TEST_F(FrameToolEntriesTest, WithoutAnAnimationOnlyPingPongOpens) {
    for (const Entry& e : kEntries) {
        makeAnimation(3, 2, 0);
        ui.clear();
        QPointer<DialogFrame> d = run(e);
        // Only an entry that needs frames is refused, and it shows one message and opens nothing.
        EXPECT_EQ(d != nullptr, !e.needsFrames) << e.entry;
        EXPECT_EQ(ui.messages, e.needsFrames ? QStringList{"Must have animation in memory!"} : QStringList{})
            << e.entry;
        if (d) d->cmdCancel_Click();
        EXPECT_TRUE(panel->isVisible()) << e.entry;
    }
}

TEST_F(FrameToolEntriesTest, EachToolWorksOnTheAnimationAndUndoBringsItBack) {
    for (const Entry& e : kEntries) {
        makeAnimation(3, 2, 4);
        ui.clear();
        QPointer<DialogFrame> d = run(e);
        ASSERT_NE(d, nullptr) << e.entry;
        EXPECT_FALSE(panel->isVisible()) << e.entry;
        d->chkUndoSave->setChecked(true);
        d->cmd_Run_Click();
        EXPECT_EQ(sequence(), e.after) << e.entry;
        d->cmdUndo_Click();
        EXPECT_EQ(sequence(), "0 1 2 3") << e.entry;
        EXPECT_TRUE(ui.messages.isEmpty()) << e.entry;
        d->cmdCancel_Click();
        EXPECT_TRUE(panel->isVisible()) << e.entry;
        // Done leaves the dialog to a deferred delete; flushing it here lets the QPointer show
        // whether the dialog was released.
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_FALSE(d) << e.entry << ": released by Done";
    }
}

TEST_F(FrameToolEntriesTest, TheTheme) {
    QSettings theme(QSettings::defaultFormat(), QSettings::UserScope, "quorvelle");
    // The colours are read with the low byte as red: 255 comes out red (255, 0, 0), 65280 green
    // (0, 255, 0), and 16711680 blue (0, 0, 255).
    theme.setValue("Startup/Button_Fill_Color", 255);
    theme.setValue("Startup/Textbox_Fill_Color", 65280);
    theme.setValue("Startup/Textbox_Text_Color", 16711680);
    theme.sync();
    for (const Entry& e : kEntries) {
        makeAnimation(3, 2, 4);
        QPointer<DialogFrame> d = run(e);
        ASSERT_NE(d, nullptr) << e.entry;
        // The form, its description and the undo checkbox take the textbox fill as background and
        // the textbox text colour as foreground.
        for (QWidget* w : std::initializer_list<QWidget*>{d, d->Label1, d->chkUndoSave}) {
            EXPECT_EQ(w->palette().color(QPalette::Window), QColor(0, 255, 0)) << e.entry;
            EXPECT_EQ(w->palette().color(QPalette::WindowText), QColor(0, 0, 255)) << e.entry;
        }
        // Every label the dialog shows, hidden ones aside, takes the textbox fill too.
        for (const QLabel* l : d->findChildren<QLabel*>())
            if (l->isVisibleTo(d)) {
                EXPECT_EQ(l->palette().color(QPalette::Window), QColor(0, 255, 0)) << l->objectName().toStdString();
            }
        for (QPushButton* b : {d->cmd_Run, d->cmdUndo, d->cmdCancel})
            EXPECT_EQ(b->palette().color(QPalette::Button),
                      e.themedButtons ? QColor(255, 0, 0) : QApplication::palette(b).color(QPalette::Button))
                << e.entry;
        d->cmdCancel_Click();
    }
}
