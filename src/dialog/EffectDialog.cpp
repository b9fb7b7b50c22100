#include "dialog/EffectDialog.h"

#include "core/FormHost.h"
#include "core/FormLayout.h"
#include "core/HostRelease.h"
#include "core/InputBlock.h"
#include "core/StoredAnimation.h"
#include "core/Theme.h"
#include "core/UndoStore.h"
#include "core/VbText.h"
#include "dialog/InputBox.h"
#include "run/SourceKind.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QCloseEvent>
#include <QPixmap>
#include <QScrollBar>
#include <algorithm>
#include <map>

namespace lv {

namespace {

int32_t frameNumber(const QString& text) { return roundEvenInt(vbVal(text)); }

// Undoes, on every way out of a handler, the disabling the handler did.
class Reenable {
public:
    void add(QWidget* w) {
        w->setEnabled(false);
        w->repaint();  // the run that follows gives the event loop no chance to show it
        widgets_.push_back(w);
    }
    void release() {
        for (QWidget* w : widgets_) w->setEnabled(true);
        widgets_.clear();
    }
    ~Reenable() { release(); }

private:
    std::vector<QWidget*> widgets_;
};

}  // namespace

EffectDialog::EffectDialog(DialogDescription description, QWidget* parent)
    : QWidget(parent, Qt::Window), d_(std::move(description)) {
    setAttribute(Qt::WA_DeleteOnClose);
    build();
    ActivationTracker::instance();
    connect(qApp, &QApplication::focusChanged, this, &EffectDialog::onFocusChanged);
}

// ~QWidget closes the window, which moves the focus and emits focusChanged while this part is already gone.
EffectDialog::~EffectDialog() { disconnect(qApp, &QApplication::focusChanged, this, &EffectDialog::onFocusChanged); }

void EffectDialog::build() {
    setObjectName(d_.formName);
    setupForm(*this, d_.caption, d_.clientWidth, d_.clientHeight);
    const QFont base = formFont();

    auto named = [this](auto* w, const QString& name) {
        w->setObjectName(name);
        return w;
    };
    Label1 = named(new QLabel(this), QStringLiteral("Label1"));
    lblToggle = named(new ClickLabel(this), QStringLiteral("lblToggle"));
    QFont toggleFont = base;
    toggleFont.setPointSizeF(9.75);
    lblToggle->setFont(toggleFont);
    sourceList = named(new QComboBox(this), d_.sourceListName);
    StoredPreview = named(new QLabel(this), QStringLiteral("StoredPreview"));
    StoredPreview->setScaledContents(true);
    lblStoredDesc = named(new QLabel(this), QStringLiteral("lblStoredDesc"));
    Label2 = named(new QLabel(this), QStringLiteral("Label2"));
    if (d_.kind == KindControl::Combo) kindList = named(new QComboBox(this), d_.kindName);
    if (d_.kind == KindControl::Options)
        for (int i = 0; i < d_.kindEntries.size(); ++i) {
            auto* o = named(new QRadioButton(d_.kindEntries[i], this), QStringLiteral("%1(%2)").arg(d_.kindName).arg(i));
            o->setAutoExclusive(true);
            kindOptions.push_back(o);
        }
    lblKeyIn = named(new QLabel(this), QStringLiteral("lblKeyIn"));
    cboFrameStart = named(new QComboBox(this), QStringLiteral("cboFrameStart"));
    lblKeyOut = named(new QLabel(this), QStringLiteral("lblKeyOut"));
    cboFrameEnd = named(new QComboBox(this), QStringLiteral("cboFrameEnd"));
    chkUndoSave = named(new QCheckBox(this), QStringLiteral("chkUndoSave"));
    cmd_Run = named(new QPushButton(this), QStringLiteral("cmd_Run"));
    cmdUndo = named(new QPushButton(this), QStringLiteral("cmdUndo"));
    cmdCancel = named(new QPushButton(this), QStringLiteral("cmdCancel"));

    // Places and design texts; a control the family does not place is not shown.
    for (QWidget* w : findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly)) w->hide();
    std::map<int, QWidget*> tabOrder;
    for (const ControlPlace& c : d_.layout) {
        QWidget* w = control(c.name);
        if (!w) continue;
        w->setGeometry(twipsRect(c.left, c.top, c.width, c.height));
        if (auto* l = qobject_cast<QLabel*>(w)) l->setText(c.text);
        else if (auto* b = qobject_cast<QAbstractButton*>(w)) b->setText(c.text);
        w->show();
        if (c.tab > 0) tabOrder[c.tab] = w;
    }
    QWidget* previous = nullptr;
    for (auto& [tab, w] : tabOrder) {
        if (previous) setTabOrder(previous, w);
        previous = w;
    }
    cboFrameStart->setFocus();

    auto sourceChanged = [this] { guarded([this] { Update_Source_Mode(); }); };
    connect(sourceList, &QComboBox::currentIndexChanged, this, sourceChanged);
    // The user scrolling the open list (not the list scrolling itself to the selected entry).
    connect(sourceList->view()->verticalScrollBar(), &QScrollBar::actionTriggered, this, sourceChanged);
    connect(lblToggle, &ClickLabel::clicked, this, &EffectDialog::lblToggle_Click);
    connect(cmd_Run, &QPushButton::clicked, this, &EffectDialog::cmd_Run_Click);
    connect(cmdUndo, &QPushButton::clicked, this, &EffectDialog::cmdUndo_Click);
    connect(cmdCancel, &QPushButton::clicked, this, &EffectDialog::cmdCancel_Click);
}

QWidget* EffectDialog::control(const QString& name) const {
    return findChild<QWidget*>(name, Qt::FindDirectChildrenOnly);
}

void EffectDialog::guarded(const std::function<void()>& handler) {
    try {
        handler();
    } catch (const std::exception& e) {
        reportError(host_, e);
    }
}

void EffectDialog::Form_Load() {
    guarded([this] {
        chkUndoSave->setChecked(false);
        host_.Quo_SendFormObject(this, 0);
        tempDir_ = host_.Quo_GetTempDir();
        cached_ = host_.Quo_GetTotalFrames();
        if (cached_ > 0) Fill_Frame_Combos();
        Fill_Source_List();
        Apply_Theme();
    });
}

void EffectDialog::Form_Activate() {
    guarded([this] {
        switch (d_.activate) {
            case ActivateAction::FillFrameCombos:
                if (cached_ > 0) Fill_Frame_Combos();
                break;
            case ActivateAction::UpdateSourceMode:
                Update_Source_Mode();
                break;
        }
    });
}

void EffectDialog::fillFrameLists(int32_t from, int32_t to) {
    QStringList items;
    for (int32_t i = from; i <= to; ++i) items << QString::number(i);
    for (QComboBox* list : {cboFrameStart, cboFrameEnd}) {
        // Qt selects the first entry added; the lists must stay without a selection until one is set.
        const QSignalBlocker block(list);
        list->clear();
        list->addItems(items);
        list->setCurrentIndex(-1);
    }
}

void EffectDialog::setSelections(int startIndex, int endIndex) {
    cboFrameStart->setCurrentIndex(startIndex);
    cboFrameEnd->setCurrentIndex(endIndex);
}

void EffectDialog::Fill_Frame_Combos() {
    StoredPreview->clear();
    lblStoredDesc->setText(QString());
    StoredPreview->hide();
    lblStoredDesc->hide();
    if (d_.fillRereadsCount) {
        sourceList->setToolTip(QString());
        cached_ = host_.Quo_GetTotalFrames();
    }
    fillFrameLists(0, cached_ - 1);
    if (cached_ > 0) setSelections(0, cached_ - 1);
}

void EffectDialog::Offer_New_Animation() {
    const int answer = host_.Quo_QuestionBox(
        QStringLiteral("\nNo Animation in memory!\n\nWould you like to create an animation now?"));
    if (answer == 2) {
        fillFrameLists(0, -1);
        return;
    }
    const QString text = InputBox(this, QStringLiteral(" Create new animation"), QStringLiteral("Frame count"),
                                  QStringLiteral(" 30"));
    const double n = vbVal(text);
    // Only a whole count the frame lists can hold makes an animation.
    if (n < 2 || n > 32767 || n != std::floor(n)) return;
    host_.Quo_CreateAnim(n);
    host_.Quo_ShowScrub(0, host_.Quo_GetTotalFrames());
    cached_ = host_.Quo_GetTotalFrames();
    Fill_Frame_Combos();
    cboFrameStart->setEnabled(true);
    cboFrameEnd->setEnabled(true);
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
    lv::Apply_Theme(*this);
    if (d_.platformButtons)
        for (QPushButton* b : {cmd_Run, cmdUndo, cmdCancel}) {
            const QPalette platform = QApplication::palette(b);
            QPalette p = b->palette();
            p.setColor(QPalette::Button, platform.color(QPalette::Button));
            p.setColor(QPalette::ButtonText, platform.color(QPalette::ButtonText));
            b->setPalette(p);
        }
    if (kindList) {
        const QSignalBlocker block(kindList);
        kindList->clear();
        kindList->addItems(d_.kindEntries);
        kindList->setCurrentIndex(0);
    }
    lblStoredDesc->setText(QString());
    lblStoredDesc->hide();
    StoredPreview->clear();
    StoredPreview->hide();
}

std::optional<int> EffectDialog::chosenSlot() const {
    const QString text = sourceList->currentText();
    if (!isStoredEntry(text)) return std::nullopt;
    if (d_.slotByIndexOffset > 0) return sourceList->currentIndex() - d_.slotByIndexOffset;
    return storedSlotOf(text);
}

void EffectDialog::Update_Source_Mode() {
    if (!d_.fillRereadsCount) {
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
    StoredPreview->setPixmap(QPixmap(slotThumbPath(slot)));  // a missing thumbnail shows nothing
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

// Leaving a list keeps the range in order. A frame count that changed in the host behind the dialog is
// not taken here: the click on "Apply" leaves the list first, so taking it would refill the lists unasked
// and let "Apply" run over a range the user never chose instead of reporting the change.
void EffectDialog::cboFrameEnd_Validate() {
    if (cboFrameStart->currentIndex() > cboFrameEnd->currentIndex())
        cboFrameStart->setCurrentIndex(cboFrameEnd->currentIndex());
}

void EffectDialog::cboFrameStart_Validate() {
    if (cboFrameStart->currentIndex() > cboFrameEnd->currentIndex())
        cboFrameEnd->setCurrentIndex(cboFrameStart->currentIndex());
}

void EffectDialog::onFocusChanged(QWidget* old, QWidget* now) {
    // A list is left for another control of this same window.
    if (!old || !now || now == old || now->window() != this) return;
    if (old == cboFrameStart) cboFrameStart_Validate();
    else if (old == cboFrameEnd) cboFrameEnd_Validate();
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
    RunSnapshot s;
    s.startIndex = cboFrameStart->currentIndex();
    s.endIndex = cboFrameEnd->currentIndex();
    s.direction = direction();
    s.kindIndex = kindIndex();
    s.kindText = kindText();
    return s;
}

void EffectDialog::cmd_Run_Click() {
    guarded([this] { apply(); });
}

bool EffectDialog::storedRangeAllowed() {
    const std::optional<int> slot = chosenSlot();
    if (!slot || !slotExists(*slot)) return true;  // a missing slot is the procedure's to report
    const int32_t F = StoredAnimation(slotFilePath(*slot)).frames();
    const int32_t T = host_.Quo_GetTotalFrames();
    if (direction() == Direction::To) {
        const QString s = cboFrameStart->currentText();
        return !s.isEmpty() && storedToAllowed(frameNumber(s), T, F, d_.stored);
    }
    const QString e = cboFrameEnd->currentText();
    return !e.isEmpty() && storedFromAllowed(frameNumber(e), T, F, d_.stored);
}

void EffectDialog::apply() {
    const RunSnapshot snap = snapshot();
    int32_t remembered = 0;
    std::optional<InputBlock> running;
    Reenable disabled;
    Reenable runOnly;
    for (const ApplyStep step : d_.apply) {
        // The run starts with the first step past the checks (the undo save is part of it).
        if (!running && (step == ApplyStep::SaveUndo || step == ApplyStep::Disable || step == ApplyStep::DisableRun ||
                         step == ApplyStep::Run))
            running.emplace();
        switch (step) {
            case ApplyStep::Remember:
                remembered = host_.Quo_GetCurrentFrame();
                break;
            case ApplyStep::SizeCheck:
                if (cached_ != host_.Quo_GetTotalFrames()) {
                    host_.Quo_MessageBox(kSizeChanged);
                    cached_ = host_.Quo_GetTotalFrames();
                    Update_Source_Mode();
                    return;
                }
                break;
            case ApplyStep::StopAnimation:
                host_.Quo_StopAnimation();
                break;
            case ApplyStep::Offer:
            case ApplyStep::OfferThenUpdate:
                if (cached_ == 0) {
                    Offer_New_Animation();
                    if (step == ApplyStep::OfferThenUpdate) Update_Source_Mode();
                    return;
                }
                break;
            case ApplyStep::SpanCheck:
                if (!chosenSlot() &&
                    static_cast<int16_t>(cboFrameEnd->currentIndex() - cboFrameStart->currentIndex()) < d_.minSpan) {
                    host_.Quo_MessageBox(d_.spanMessage);
                    return;
                }
                break;
            case ApplyStep::EmptyCheck:
                if (cboFrameEnd->currentText().isEmpty() && cboFrameStart->currentText().isEmpty()) {
                    host_.Quo_MessageBox(d_.emptyMessage);
                    return;
                }
                break;
            case ApplyStep::StoredBoundsCheck:
                // The lists may have been refilled with the plain range while a slot stayed chosen, or the
                // slot or the animation may have changed since: bring the lists back in step, run nothing.
                if (!storedRangeAllowed()) {
                    Update_Source_Mode();
                    host_.Quo_MessageBox(kSizeChanged);
                    return;
                }
                break;
            case ApplyStep::SaveUndo:
                if (chkUndoSave->isChecked()) SaveAnimUndo();
                break;
            case ApplyStep::Disable:
                disabled.add(this);
                disabled.add(cmd_Run);
                if (d_.disableAllButtons) {
                    disabled.add(cmdUndo);
                    disabled.add(cmdCancel);
                }
                break;
            case ApplyStep::DisableRun:
                runOnly.add(cmd_Run);
                break;
            case ApplyStep::Run:
                dispatch(snap);
                break;
            case ApplyStep::Enable:
                disabled.release();
                break;
            case ApplyStep::EnableRun:
                runOnly.release();
                break;
            case ApplyStep::Unlock:
                host_.Quo_Unlock();
                break;
            case ApplyStep::ReturnAndRefresh:
                host_.Quo_GotoFrame(remembered);
                host_.Quo_Refresh();
                break;
            case ApplyStep::RefreshOnly:
                host_.Quo_Refresh();
                break;
        }
    }
}

void EffectDialog::dispatch(const RunSnapshot& snap) {
    const QString source = sourceList->currentText();
    const std::optional<int> slot = chosenSlot();
    const QString start = cboFrameStart->currentText(), end = cboFrameEnd->currentText();
    for (const ProcedureRow& row : d_.dispatch) {
        if (row.direction != snap.direction) continue;
        if (!row.kind.text.isEmpty() ? row.kind.text != snap.kindText : row.kind.index != snap.kindIndex) continue;
        if (slot && row.stored) {
            const QString& frame = row.direction == Direction::To ? start : end;
            row.stored(StoredCall{frameNumber(frame), static_cast<int16_t>(*slot), snap});
            return;
        }
        if (!slot && row.plain && (row.source.isEmpty() || row.source == source)) {
            row.plain(PlainCall{frameNumber(start), frameNumber(end), source, snap});
            return;
        }
    }
}

void EffectDialog::cmdUndo_Click() {
    guarded([this] {
        const InputBlock restoring;
        Reenable undo;
        undo.add(cmdUndo);
        RestoreAnimUndo();
        undo.release();
        if (d_.undoReturnsToFirstFrame) {
            host_.Quo_GotoFrame(0);
            host_.Quo_Refresh();
        }
    });
}

void EffectDialog::cmdCancel_Click() {
    guarded([this] {
        if (d_.doneReleasesHost) {
            host_.Quo_RestorePointer();
            host_.Quo_Unlock();
        }
        formDone(*this);
    });
}

void EffectDialog::closeEvent(QCloseEvent* e) {
    // Closing the window unloads the form as "Done" does: the next opening builds it anew.
    guarded([this] {
        showMainPanel();
        releaseForm(*this);
    });
    e->accept();
}

void EffectDialog::Draw_Pattern(QWidget& target) { lv::Draw_Pattern(target); }

}  // namespace lv
