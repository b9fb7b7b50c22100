#include "dialog/EffectDialog.h"

#include "core/FileError.h"
#include "core/FormLayout.h"
#include "core/StoredAnimation.h"
#include "core/VbText.h"
#include "run/SourceKind.h"

#include <QAbstractItemView>
#include <QPixmap>
#include <QScrollBar>
#include <algorithm>

namespace lv {

namespace {

int32_t frameNumber(const QString& text) { return roundEvenInt(vbVal(text)); }

// The frame count of a slot that is there, from its header read anew: a file cut short or damaged throws its read
// error.
int32_t storedFrames(int slot) { return StoredAnimation(slotFilePath(slot)).frames(); }

}  // namespace

EffectDialog::EffectDialog(DialogDescription description)
    : DialogFrame(description.frame), d_(std::move(description)) {
    auto named = [this](auto* w, const QString& name) {
        w->setObjectName(name);
        return w;
    };
    lblToggle = named(new ClickLabel(this), QStringLiteral("lblToggle"));
    lblToggle->setFont(formFont(9.75));
    sourceList = named(new QComboBox(this), d_.sourceListName);
    StoredPreview = named(new QLabel(this), QStringLiteral("StoredPreview"));
    StoredPreview->setScaledContents(true);
    lblStoredDesc = named(new QLabel(this), QStringLiteral("lblStoredDesc"));
    Label2 = named(new QLabel(this), QStringLiteral("Label2"));
    if (d_.kind == KindControl::Combo) kindList = named(new QComboBox(this), QStringLiteral("cboTransitions"));
    if (d_.kind == KindControl::Options)
        kindOptions = makeOptionArray(*this, QStringLiteral("optDirection"), d_.kindEntries);

    auto sourceChanged = [this] { guarded([this] { Update_Source_Mode(); }); };
    connect(sourceList, &QComboBox::currentIndexChanged, this, sourceChanged);
    // The user scrolling the open list (not the list scrolling itself to the selected entry).
    connect(sourceList->view()->verticalScrollBar(), &QScrollBar::actionTriggered, this, sourceChanged);
    connect(lblToggle, &ClickLabel::clicked, this, &EffectDialog::lblToggle_Click);
}

void EffectDialog::Form_Load() {
    placeControls();
    guarded([this] {
        loadFrame();
        Fill_Source_List();
        Apply_Theme();
    });
}

void EffectDialog::fillFrames(int32_t count) {
    StoredPreview->clear();
    lblStoredDesc->setText(QString());
    StoredPreview->hide();
    lblStoredDesc->hide();
    if (d_.frame.fillRereadsCount) sourceList->setToolTip(QString());
    DialogFrame::fillFrames(count);
}

void EffectDialog::Fill_Source_List() {
    {
        const QSignalBlocker block(sourceList);
        sourceList->clear();
        sourceList->addItems(d_.sources);
        sourceList->setCurrentIndex(-1);
    }
    sourceList->setCurrentIndex(0);  // a selection from code counts as the user's pick
}

void EffectDialog::Apply_Theme() {
    themeControls();
    fillKindList();
}

void EffectDialog::themeControls() {
    DialogFrame::Apply_Theme();
    lblStoredDesc->setText(QString());
    lblStoredDesc->hide();
    StoredPreview->clear();
    StoredPreview->hide();
}

void EffectDialog::fillKindList() {
    if (!kindList) return;
    const QSignalBlocker block(kindList);
    kindList->clear();
    kindList->addItems(d_.kindEntries);
    kindList->setCurrentIndex(0);
}

std::optional<int> EffectDialog::chosenSlot() const { return storedSlotOf(sourceList->currentText()); }

void EffectDialog::Update_Source_Mode() {
    if (!d_.frame.fillRereadsCount) {
        cached_ = host_.Quo_GetTotalFrames();
        sourceList->setToolTip(QString());
    }
    const std::optional<int> slot = chosenSlot();
    if (!slot) {
        Fill_Frame_Combos();
        for (QWidget* w : {static_cast<QWidget*>(cboFrameStart), static_cast<QWidget*>(cboFrameEnd),
                           static_cast<QWidget*>(lblKeyIn), static_cast<QWidget*>(lblKeyOut)})
            w->show();
        return;
    }
    const bool to = direction() == Direction::To;
    cboFrameStart->setVisible(to);
    lblKeyIn->setVisible(to);
    cboFrameEnd->setVisible(!to);
    lblKeyOut->setVisible(!to);
    Show_Stored_Preview(static_cast<int16_t>(*slot));
}

void EffectDialog::Show_Stored_Preview(int16_t slot) {
    if (!slotExists(slot)) {
        fillFrameLists(0, -1);
        StoredPreview->clear();
        StoredPreview->show();
        lblStoredDesc->setText(kSlotIsEmpty);
        lblStoredDesc->show();
        return;
    }
    int32_t F = 0, w = 0, h = 0;
    try {
        const StoredAnimation header(slotFilePath(slot));
        F = header.frames();
        w = header.width();
        h = header.height();
    } catch (...) {
        // A slot that cannot be read offers no range at all.
        fillFrameLists(0, -1);
        StoredPreview->clear();
        StoredPreview->hide();
        lblStoredDesc->hide();
        throw;
    }
    // A missing thumbnail, one not saved with the slot, or one there is no memory for, shows nothing.
    StoredPreview->setPixmap(QPixmap::fromImage(slotThumbnail(slot)));
    StoredPreview->show();
    lblStoredDesc->setText(QStringLiteral("%1 Frames, %2X%3").arg(F).arg(w).arg(h));
    lblStoredDesc->show();

    fillFrameLists(0, -1);
    const int32_t N = cached_;
    if (direction() == Direction::From && N > 0) {
        fillFrameLists(d_.stored.fromLowest, std::min(N, F) - 1);
        if (cboFrameEnd->count() > 0) cboFrameEnd->setCurrentIndex(0);
    }
    if (direction() == Direction::To && N > 0) {
        fillFrameLists(std::max(0, N - F), N - d_.stored.toTopOffset);
        if (cboFrameStart->count() > 0) cboFrameStart->setCurrentIndex(0);
    }
}

void EffectDialog::lblToggle_Click() {
    guarded([this] {
        lblToggle->setText(lblToggle->text() == kToggleTo ? kToggleFrom : kToggleTo);
        Update_Source_Mode();
    });
}

// The click that set this off may be the one on "Apply", which reads the slot's header again and tells its read
// error then: telling it here as well would show the one failure twice for one click. The user's own choice of
// the slot or of the arrow goes through Update_Source_Mode and is told at once.
void EffectDialog::renewSourceMode() {
    guarded([this] {
        try {
            Update_Source_Mode();
        } catch (const FileError&) {
            // Show_Stored_Preview has emptied the lists and hidden the preview.
        }
    });
}

void EffectDialog::controlLeft(QWidget* old) {
    if (old == sourceList) sourceList_Validate();
}

int32_t EffectDialog::kindIndex() const {
    if (kindList) return kindList->currentIndex();
    for (size_t i = 0; i < kindOptions.size(); ++i)
        if (kindOptions[i]->isChecked()) return static_cast<int32_t>(i);
    return -1;
}

Direction EffectDialog::direction() const {
    return lblToggle->text() == kToggleTo ? Direction::To : Direction::From;
}

QString EffectDialog::kindText() const {
    if (kindList) return kindList->currentText();
    const int32_t i = kindIndex();
    return i >= 0 ? kindOptions[static_cast<size_t>(i)]->text() : QString();
}

RunSnapshot EffectDialog::snapshot() const {
    RunSnapshot s = DialogFrame::snapshot();
    s.direction = direction();
    s.kindIndex = kindIndex();
    s.kindText = kindText();
    return s;
}

bool EffectDialog::storedRangeAllowed() {
    const std::optional<int> slot = chosenSlot();
    if (!slot || !slotExists(*slot)) return true;  // a missing slot is the procedure's to report
    // A slot that cannot be read says so before anything else is tested or the undo saved.
    const int32_t F = storedFrames(*slot);
    // Empty lists are the empty test's to report where the family makes that test later.
    const auto& steps = d_.frame.apply;
    const bool emptyTestedLater =
        std::find(std::ranges::find(steps, ApplyStep::StoredBoundsCheck), steps.end(), ApplyStep::EmptyCheck) !=
        steps.end();
    if (emptyTestedLater && cboFrameStart->currentText().isEmpty() && cboFrameEnd->currentText().isEmpty())
        return true;
    const int32_t T = host_.Quo_GetTotalFrames();
    if (direction() == Direction::To) {
        const QString s = cboFrameStart->currentText();
        return !s.isEmpty() && storedToAllowed(frameNumber(s), T, F, d_.stored);
    }
    const QString e = cboFrameEnd->currentText();
    return !e.isEmpty() && storedFromAllowed(frameNumber(e), T, F, d_.stored);
}

bool EffectDialog::ownStep(ApplyStep step) {
    switch (step) {
        case ApplyStep::OfferThenUpdate:
            if (cached_ == 0) {
                Offer_New_Animation();
                Update_Source_Mode();
                return false;
            }
            return true;
        case ApplyStep::EmptyCheck:
            if (cboFrameEnd->currentText().isEmpty() && cboFrameStart->currentText().isEmpty()) {
                // Lists left empty by a slot that is there but cannot be read: its read error is the one box for
                // it, not the empty message besides.
                if (const std::optional<int> slot = chosenSlot(); slot && slotExists(*slot)) storedFrames(*slot);
                host_.Quo_MessageBox(d_.emptyMessage);
                return false;
            }
            return true;
        case ApplyStep::StoredBoundsCheck:
            // The lists may have been refilled with the plain range while a slot stayed chosen, or the slot or
            // the animation may have changed since: bring the lists back in step, run nothing.
            if (!storedRangeAllowed()) {
                Update_Source_Mode();
                host_.Quo_MessageBox(kSizeChanged);
                return false;
            }
            return true;
        default:
            return true;
    }
}

void EffectDialog::run(const RunSnapshot& snap) {
    const QString source = sourceList->currentText();
    const std::optional<int> slot = chosenSlot();
    const QString start = cboFrameStart->currentText(), end = cboFrameEnd->currentText();
    for (const ProcedureRow& row : d_.dispatch) {
        if (!row.matches(snap.direction, snap.kindIndex, snap.kindText)) continue;
        if (slot && row.stored) {
            const QString& shown = row.arrow == Direction::To ? start : end;
            row.stored(StoredCall{frameNumber(shown), static_cast<int16_t>(*slot), snap});
            return;
        }
        if (!slot && row.plain && (row.choice.source.isEmpty() || row.choice.source == source)) {
            row.plain(PlainCall{frameNumber(start), frameNumber(end), source, snap});
            return;
        }
    }
}

}  // namespace lv
