// The slot list and frame the three stored-animation tools share, checked on each of them: the list read
// from the slot files, the chosen slot read through the checked reader before any undo, the size test,
// activation, closing, "Undo" and the theme.
#include "core/FormHost.h"
#include "core/Theme.h"
#include "core/UndoStore.h"
#include "tools/stored/frmAttachAnims.h"
#include "tools/stored/frmCombineAnims.h"
#include "tools/stored/frmCompositeAnims.h"

#include "StoredToolKit.h"

#include <QImage>

using namespace lvtest;
using lv::StoredToolDialog;

namespace {

// One row per tool: its form's name, a function that makes a new dialog, whether its Undo ends on
// frame 0, and the controls the theme colours or leaves alone that belong to that tool alone.
struct Tool {
    const char* form;
    StoredToolDialog* (*make)();
    bool undoReturnsToFirstFrame;
    QStringList ownColoured, ownKept;  // the tool's controls the theme colours, and those it leaves alone
};

// Attach is the only tool whose Undo adds no frame change, and it has no controls of its own that
// the theme leaves alone.
const Tool kTools[] = {
    {"frmCombineAnims", []() -> StoredToolDialog* { return new lv::frmCombineAnims; }, true,
     {"optCombineAnim(0)", "optCombineAnim(2)"}, {"cboSelectFrame"}},
    {"frmCompositeAnims", []() -> StoredToolDialog* { return new lv::frmCompositeAnims; }, true,
     {"Label3", "Label5", "Label7", "cboModeOptions", "cboAlphaOptions"}, {"cmdLoadMask"}},
    {"frmAttachAnims", []() -> StoredToolDialog* { return new lv::frmAttachAnims; }, false,
     {"optAttachAnim(0)", "optAttachAnim(3)"}, {}},
};

// Lets gtest print a row as its form name in failure messages.
void PrintTo(const Tool& t, std::ostream* os) { *os << t.form; }

class SlotPickerTest : public StoredToolTest, public ::testing::WithParamInterface<Tool> {
protected:
    // Each call makes a new dialog of the tool under test.
    StoredToolDialog* open() {
        StoredToolDialog* d = GetParam().make();
        track(d);
        return d;
    }
};

}  // namespace

// In a folder with no slot files, all four slots read EMPTY and cannot be chosen. Apply with the
// undo box checked then says so, saves no undo and leaves the animation unchanged.
TEST_P(SlotPickerTest, EmptySlotsAreListedEmptyAndCannotBeChosen) {
    makeAnimation(4, 3, 5);
    StoredToolDialog* d = open();
    EXPECT_EQ(d->objectName(), GetParam().form);
    EXPECT_EQ(d->Label2->text(), "Select Stored Animation");
    for (int k = 0; k < 4; ++k) {
        EXPECT_EQ(d->lblSlot[k]->text(), "EMPTY");
        EXPECT_FALSE(d->optSlot[k]->isEnabled());
        EXPECT_FALSE(d->optSlot[k]->isChecked());
        EXPECT_TRUE(d->picThumbnail[k]->picture().isNull());
    }
    // "Apply" with no slot chosen says so and changes nothing.
    d->chkUndoSave->setChecked(true);
    d->cmd_Run_Click();
    EXPECT_EQ(ui.messages, QStringList{"Please Select a Stored Animation"});
    EXPECT_FALSE(undoSaved());
    EXPECT_TRUE(unchanged(4, 3, 5));
}

TEST_P(SlotPickerTest, AFilledSlotShowsItsHeaderAndThumbnail) {
    makeAnimation(4, 3, 5);
    slot(1, 3, 320, 240);
    // Only slot 1 gets a thumbnail; slot 2 must show no picture but still be listed and enabled.
    QImage thumb(29, 21, QImage::Format_RGB32);
    thumb.fill(Qt::red);
    ASSERT_TRUE(thumb.save(temp("AnimThumb 1.bmp"), "BMP"));
    slot(2, 1, 4, 3);  // without a thumbnail
    StoredToolDialog* d = open();
    EXPECT_EQ(d->lblSlot[1]->text(), "3 Frames,  (320  X  240)");
    EXPECT_EQ(d->lblSlot[2]->text(), "1 Frames,  (4  X  3)");
    EXPECT_TRUE(d->optSlot[1]->isEnabled());
    EXPECT_TRUE(d->optSlot[2]->isEnabled());
    EXPECT_EQ(d->picThumbnail[1]->picture().pixelColor(0, 0), QColor(Qt::red));
    EXPECT_TRUE(d->picThumbnail[2]->picture().isNull());
    // The dialog keeps each slot's frames, width and height as read from the header.
    EXPECT_EQ(d->SlotFrames[1], 3);
    EXPECT_EQ(d->SlotWidth[1], 320);
    EXPECT_EQ(d->SlotHeight[1], 240);
}

TEST_P(SlotPickerTest, AMissingOrDamagedSlotIsRefusedBeforeTheUndo) {
    struct Case {
        const char* what;
        QByteArray bytes;  // the slot file; empty: none at "Apply"
        const char* listed;
        const char* message;
    };
    // A 4 x 3 frame is three 5 x 4 planes, 60 bytes.
    const QByteArray frame(3 * 5 * 4, '\x7f');  // one 4 x 3 frame
    // The line listed is whatever the dialog read from these bytes when it opened. The last case
    // has a valid slot at opening whose file is removed before Apply.
    const Case cases[] = {
        {"no frames", QByteArray("\x00\x00\x04\x00\x03\x00", 6), "0 Frames,  (4  X  3)", "Error when reading file"},
        {"a frame short", QByteArray("\x05\x00\x04\x00\x03\x00", 6) + frame, "5 Frames,  (4  X  3)",
         "Error when reading file"},
        {"a header cut", QByteArray("\x05\x00", 2), "5 Frames,  (0  X  0)", "Error when reading file"},
        {"gone by then", QByteArray(), "1 Frames,  (4  X  3)", "Slot Empty"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        makeAnimation(4, 3, 5);
        slot(0, 1, 4, 3);
        // These bytes are written over the file slot() made, before the dialog opens, so the list
        // reflects them.
        if (!c.bytes.isEmpty()) {
            QFile f(slotPath(tempDir.path(), 0));
            ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
            f.write(c.bytes);
        }
        StoredToolDialog* d = open();
        EXPECT_EQ(d->lblSlot[0]->text(), c.listed);
        EXPECT_TRUE(d->optSlot[0]->isEnabled());
        // The file is removed only after opening, so the slot is listed and enabled but missing at
        // Apply.
        if (c.bytes.isEmpty()) QFile::remove(slotPath(tempDir.path(), 0));
        ui.clear();
        applyWith(*d, 0);
        EXPECT_EQ(ui.messages, QStringList{c.message});
        EXPECT_FALSE(undoSaved());
        EXPECT_TRUE(unchanged(4, 3, 5));
        // A refusal gives Apply and the whole dialog back to the user.
        EXPECT_TRUE(d->cmd_Run->isEnabled());
        EXPECT_TRUE(d->isEnabled());
    }
}

TEST_P(SlotPickerTest, ActivationClearsTheChoiceAndLeavesALaterSlotDisabled) {
    makeAnimation(4, 3, 5);
    slot(1, 2, 4, 3);
    StoredToolDialog* d = open();
    d->optSlot[1]->setChecked(true);
    // This slot is filled while the dialog stays open: activation shows its line but leaves its
    // option disabled.
    slot(3, 2, 4, 3);  // filled while the window stays open
    d->Form_Activate();
    EXPECT_FALSE(d->optSlot[1]->isChecked());
    EXPECT_EQ(d->lblSlot[3]->text(), "2 Frames,  (4  X  3)");
    EXPECT_FALSE(d->optSlot[3]->isEnabled());
    d->cmd_Run_Click();
    EXPECT_EQ(ui.messages, QStringList{"Please Select a Stored Animation"});
}

TEST_P(SlotPickerTest, AChangedFrameCountIsOnlyReportedAndTheNextApplyGoesOn) {
    makeAnimation(4, 3, 5);
    StoredToolDialog* d = open();
    host->model().gotoFrame(0);
    // The frame count now differs from the one the dialog opened with.
    host->model().insertFrame(0);
    d->chkUndoSave->setChecked(true);
    // The first Apply only reports the change and saves no undo; the second goes on to the usual
    // check, which finds no slot chosen.
    d->cmd_Run_Click();
    EXPECT_EQ(ui.messages, QStringList{"Animation Size Changed!\nUpdating Settings"});
    EXPECT_FALSE(undoSaved());
    ui.clear();
    d->cmd_Run_Click();
    EXPECT_EQ(ui.messages, QStringList{"Please Select a Stored Animation"});
}

TEST_P(SlotPickerTest, ClosingGivesTheHostBackAndTheNextOpeningIsNew) {
    makeAnimation(4, 3, 5);
    QWidget panel;
    lv::setMainPanel(&panel);
    StoredToolDialog* d = open();
    d->show();
    host->setRecording(true);
    d->close();
    // Closing restores the pointer, unlocks twice, shows the main panel and marks the dialog
    // released; Cancel does the same for a new dialog.
    EXPECT_EQ(host->calls(), (QStringList{"Quo_RestorePointer", "Quo_Unlock", "Quo_Unlock"}));
    EXPECT_TRUE(panel.isVisible());
    EXPECT_TRUE(d->property(lv::kReleasedProperty).toBool());

    StoredToolDialog* again = open();
    panel.hide();
    again->cmdCancel_Click();
    EXPECT_TRUE(panel.isVisible());
    EXPECT_TRUE(again->property(lv::kReleasedProperty).toBool());
    lv::setMainPanel(nullptr);
}

TEST_P(SlotPickerTest, UndoRestoresAndTheCombineAndCompositeToolsGoToTheFirstFrame) {
    makeAnimation(4, 3, 5);
    ASSERT_TRUE(lv::SaveAnimUndo());
    host->setRecording(true);
    lv::RestoreAnimUndo();
    // The number of calls a bare RestoreAnimUndo makes, so that only what the dialog adds beyond
    // it is compared.
    const qsizetype restoring = host->calls().size();
    StoredToolDialog* d = open();
    host->model().gotoFrame(3);
    host->clearCalls();
    d->cmdUndo_Click();
    const QStringList extra = host->calls().mid(restoring);
    // Combine and Composite then go to frame 0 and refresh; Attach adds nothing.
    if (GetParam().undoReturnsToFirstFrame)
        EXPECT_EQ(extra, (QStringList{"Quo_GotoFrame(0)", "Quo_Refresh"}));
    else
        EXPECT_TRUE(extra.isEmpty()) << extra.join(", ").toStdString();
    EXPECT_TRUE(d->cmdUndo->isEnabled());
}

TEST_P(SlotPickerTest, TheThemeColoursTheListButNotUndo) {
    QSettings s(QSettings::defaultFormat(), QSettings::UserScope, "quorvelle");
    s.setValue("Startup/Textbox_Fill_Color", 255);        // red
    s.setValue("Startup/Textbox_Text_Color", 65280);      // green
    s.setValue("Startup/Button_Fill_Color", 16711680);    // blue
    s.sync();
    makeAnimation(4, 3, 5);
    StoredToolDialog* d = open();
    const QColor fill(255, 0, 0), text(0, 255, 0), button(0, 0, 255);
    // A missing control fails the check but gives an invalid colour, so the loop goes on to the
    // rest.
    auto color = [d](const QString& name, QPalette::ColorRole role) {
        QWidget* w = d->findChild<QWidget*>(name);
        EXPECT_NE(w, nullptr) << name.toStdString();
        return w ? w->palette().color(role) : QColor();
    };
    QStringList coloured = {"lblSlot(0)", "lblSlot(3)", "Label1", "Label2", "Frame1", "chkUndoSave"};
    coloured += GetParam().ownColoured;
    for (const QString& name : coloured) {
        EXPECT_EQ(color(name, QPalette::Window), fill) << name.toStdString();
        EXPECT_EQ(color(name, QPalette::WindowText), text) << name.toStdString();
    }
    EXPECT_EQ(d->palette().color(QPalette::Window), fill);
    // The slot options take the fill but keep their own text colour.
    EXPECT_EQ(color("optSlot(2)", QPalette::Window), fill);
    EXPECT_NE(color("optSlot(2)", QPalette::WindowText), text);
    EXPECT_EQ(color("cmd_Run", QPalette::Button), button);
    EXPECT_EQ(color("cmdCancel", QPalette::Button), button);
    // Undo and each tool's own kept controls differ from the theme in button, fill and text colour
    // alike.
    QStringList kept = {"cmdUndo"};
    kept += GetParam().ownKept;
    for (const QString& name : kept) {
        EXPECT_NE(color(name, QPalette::Button), button) << name.toStdString();
        EXPECT_NE(color(name, QPalette::Window), fill) << name.toStdString();
        EXPECT_NE(color(name, QPalette::ButtonText), text) << name.toStdString();
    }
}

// Each instance is named after its form, so a failure names the tool.
INSTANTIATE_TEST_SUITE_P(Tools, SlotPickerTest, ::testing::ValuesIn(kTools),
                         [](const auto& info) { return std::string(info.param.form); });
