/*
 * Base dialog of the stored-animation tools: a group box with four slot rows, each an option, a
 * thumbnail and a size label. ResetSlots fills the rows from the slot files and clears any choice;
 * activation also refreshes the temp folder and cached count, then calls the tool's activated
 * hook. At its own-checks step "Apply" records the checked slot in SelectedSlot and hands over to
 * the tool's checks, which can read that slot through readChosenSlot. Closing the window gives the
 * pointer and locks back before the frame's own close.
 */
#include "tools/stored/StoredToolDialog.h"

#include "core/FormLayout.h"
#include "core/StoredAnimation.h"
#include "core/Theme.h"
#include "tools/stored/frmMultiAnims.h"

#include <QCloseEvent>

namespace lv {

namespace {

// Both shown on an empty slot's label and compared against in ResetSlots to pick the empty branch.
constexpr const char* kEmpty = "EMPTY";
// The bottom row's "Done" ends at 5985 + 1095 = 7080, leaving 120 twips at the right.
constexpr int kClientWidth = 7200;

// An option of an exclusive group can only be turned off while it is not exclusive.
void turnOff(QRadioButton* o) {
    o->setAutoExclusive(false);
    o->setChecked(false);
    o->setAutoExclusive(true);
}

}  // namespace

std::vector<ControlPlace> storedToolPlaces(const QString& label1, int bottom) {
    // The slot frame starts at 960 and is 2235 high, ending at 3195; a tool's bottom row must lie
    // below that.
    return {
        {"Label1", label1, 120, 120, 6960, 495},
        {"Label2", "Select Stored Animation", 120, 720, 3375, 255},
        {"Frame1", "", 120, 960, 3375, 2235},
        {"chkUndoSave", "Save Undo", 120, bottom, 1335, 375, 20},
        {"cmd_Run", "Apply", 3600, bottom, 1095, 375, 21},
        {"cmdUndo", "Undo", 4785, bottom, 1095, 375, 22},
        {"cmdCancel", "Done", 5985, bottom, 1095, 375, 23},
    };
}

FrameDescription storedToolFrame(FrameDescription d) {
    // Only these three fields are overridden; everything else is the tool's own.
    d.clientWidth = kClientWidth;
    d.disableAllButtons = true;
    d.frameLists = false;
    return d;
}

StoredToolDialog::StoredToolDialog(FrameDescription d) : DialogFrame(d), d_(std::move(d)) {
    Label1->setWordWrap(true);
    Frame1 = new QGroupBox(this);
    Frame1->setObjectName(QStringLiteral("Frame1"));
    Label2 = new QLabel(this);
    Label2->setObjectName(QStringLiteral("Label2"));
    const std::vector<QRadioButton*> options = makeOptionArray(*Frame1, QStringLiteral("optSlot"), {"", "", "", ""});
    for (int k = 0; k < 4; ++k) {
        // Rows are 480 twips apart, from 240 for slot 0 to 1680 for slot 3, whose 375-high
        // thumbnail ends at 2055 inside the 2235-high frame.
        const int top = 240 + k * 480;
        optSlot[k] = options[static_cast<size_t>(k)];
        // The option and label sit 60 twips lower so their 255-high boxes are centred on the
        // 375-high thumbnail.
        optSlot[k]->setGeometry(twipsRect(120, top + 60, 255, 255));
        picThumbnail[k] = new PictureBox(Frame1);
        picThumbnail[k]->setObjectName(QStringLiteral("picThumbnail(%1)").arg(k));
        picThumbnail[k]->setGeometry(twipsRect(480, top, 495, 375));
        picThumbnail[k]->setInnerSize(QSize(twips(495) - 4, twips(375) - 4));
        lblSlot[k] = new QLabel(QStringLiteral("Slot %1").arg(k + 1), Frame1);
        lblSlot[k]->setObjectName(QStringLiteral("lblSlot(%1)").arg(k));
        lblSlot[k]->setGeometry(twipsRect(1095, top + 60, 2160, 255));
    }
    // The theme gives the slot options their background alone and leaves "Undo" the platform's face.
    for (QRadioButton* o : optSlot) o->setProperty("lvKeepColors", true);
    cmdUndo->setProperty("lvKeepColors", true);
}

void StoredToolDialog::loadSlots() {
    loadFrame();
    ResetSlots();
}

void StoredToolDialog::ResetSlots() {
    for (int k = 0; k < 4; ++k) {
        // Cleared first, so any earlier choice is dropped on every rebuild.
        turnOff(optSlot[k]);
        const QString path = slotFilePath(k);
        if (QFile::exists(path)) {
            const auto header = StoredAnimation::peekHeader(path);
            // The header's values are narrowed to 16 bits for the arrays.
            SlotFrames[k] = static_cast<int16_t>(header[0]);
            SlotWidth[k] = static_cast<int16_t>(header[1]);
            SlotHeight[k] = static_cast<int16_t>(header[2]);
            lblSlot[k]->setText(frmMultiAnims::slotSummary(SlotFrames[k], SlotWidth[k], SlotHeight[k]));
        } else {
            lblSlot[k]->setText(QString::fromLatin1(kEmpty));
        }
        // The decision rests on the label's text, so only rows that just got a summary get a
        // thumbnail.
        if (lblSlot[k]->text() != QLatin1String(kEmpty)) {
            // A slot without its own thumbnail shows an empty box.
            picThumbnail[k]->setPicture(slotThumbnail(k));
        } else {
            picThumbnail[k]->clearPicture();
            picThumbnail[k]->clear();
            optSlot[k]->setEnabled(false);
        }
    }
}

void StoredToolDialog::Form_Activate() {
    guarded([this] {
        // The temp folder is read before ResetSlots, which builds the slot paths.
        tempDir_ = host_.Quo_GetTempDir();
        cached_ = host_.Quo_GetTotalFrames();
        ResetSlots();
        activated();
    });
}

void StoredToolDialog::Apply_Theme() {
    // The base theme goes first, so these option backgrounds are the last word.
    DialogFrame::Apply_Theme();
    const ThemeColors t = readTheme();
    for (QRadioButton* o : optSlot) setBackColor(*o, t.textboxFill());
}

bool StoredToolDialog::hasFrames() {
    // Asks the host now rather than trusting cached_.
    if (host_.Quo_GetTotalFrames() > 0) return true;
    host_.Quo_MessageBox(kNeedAnimation);
    return false;
}

std::optional<SlotHeader> StoredToolDialog::readChosenSlot() {
    // SelectedSlot is -1 when ownStep found no option checked.
    if (SelectedSlot < 0) {
        host_.Quo_MessageBox(kSelectStored);
        return std::nullopt;
    }
    // Tested before the file is opened, so a missing file gets "Slot Empty" rather than a read
    // error.
    if (!slotExists(SelectedSlot)) {
        host_.Quo_MessageBox(QStringLiteral("Slot Empty"));
        return std::nullopt;
    }
    const StoredAnimation slot(slotFilePath(SelectedSlot));
    return SlotHeader{slot.frames(), slot.width(), slot.height()};
}

bool StoredToolDialog::ownStep(ApplyStep step) {
    if (step != ApplyStep::OwnChecks) return true;
    SelectedSlot = -1;
    // The group lets only one option be checked, so this keeps that one's index.
    for (int k = 0; k < 4; ++k)
        if (optSlot[k]->isChecked()) SelectedSlot = static_cast<int16_t>(k);
    return checks();
}

void StoredToolDialog::closeEvent(QCloseEvent* e) {
    // Guarded, so a host error does not stop the close; SelectedSlot is reset either way before
    // the base handles the event.
    guarded([this] {
        host_.Quo_RestorePointer();
        host_.Quo_Unlock();
        host_.Quo_Unlock();
    });
    SelectedSlot = -1;
    DialogFrame::closeEvent(e);
}

}  // namespace lv
