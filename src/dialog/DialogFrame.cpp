#include "dialog/DialogFrame.h"

#include "core/FormHost.h"
#include "core/FormKeys.h"
#include "core/FormLayout.h"
#include "core/HostRelease.h"
#include "core/InputBlock.h"
#include "core/Theme.h"
#include "core/UndoStore.h"
#include "core/VbText.h"
#include "dialog/InputBox.h"
#include "dialog/Reenable.h"

#include <QApplication>
#include <QCloseEvent>
#include <map>
#include <optional>

namespace lv {

std::vector<QRadioButton*> makeOptionArray(QWidget& parent, const QString& name, const QStringList& captions) {
    std::vector<QRadioButton*> out;
    for (int i = 0; i < captions.size(); ++i) {
        auto* o = new QRadioButton(captions[i], &parent);
        o->setObjectName(QStringLiteral("%1(%2)").arg(name).arg(i));
        o->setAutoExclusive(true);
        out.push_back(o);
    }
    return out;
}

DialogFrame::DialogFrame(const FrameDescription& d) : QWidget(nullptr, Qt::Window) {
    setAttribute(Qt::WA_DeleteOnClose);
    auto named = [this](auto* w, const QString& name) {
        w->setObjectName(name);
        return w;
    };
    Label1 = named(new QLabel(this), QStringLiteral("Label1"));
    lblKeyIn = named(new QLabel(this), QStringLiteral("lblKeyIn"));
    cboFrameStart = named(new QComboBox(this), QStringLiteral("cboFrameStart"));
    lblKeyOut = named(new QLabel(this), QStringLiteral("lblKeyOut"));
    cboFrameEnd = named(new QComboBox(this), QStringLiteral("cboFrameEnd"));
    chkUndoSave = named(new QCheckBox(this), QStringLiteral("chkUndoSave"));
    cmd_Run = named(new QPushButton(this), QStringLiteral("cmd_Run"));
    cmdUndo = named(new QPushButton(this), QStringLiteral("cmdUndo"));
    cmdCancel = named(new QPushButton(this), QStringLiteral("cmdCancel"));
    options = makeOptionArray(*this, d.optionsName, d.options);
    if (!options.empty()) options.front()->setChecked(true);

    ActivationTracker::instance();
    connect(qApp, &QApplication::focusChanged, this, &DialogFrame::onFocusChanged);
    connect(cmd_Run, &QPushButton::clicked, this, &DialogFrame::cmd_Run_Click);
    connect(cmdUndo, &QPushButton::clicked, this, &DialogFrame::cmdUndo_Click);
    connect(cmdCancel, &QPushButton::clicked, this, &DialogFrame::cmdCancel_Click);
    escapePresses(*this, *cmdCancel);
}

// ~QWidget closes the window, which moves the focus and emits focusChanged while this part is already gone.
DialogFrame::~DialogFrame() { disconnect(qApp, &QApplication::focusChanged, this, &DialogFrame::onFocusChanged); }

QWidget* DialogFrame::control(const QString& name) const {
    return findChild<QWidget*>(name, Qt::FindDirectChildrenOnly);
}

void DialogFrame::placeControls() {
    const FrameDescription& d = frame();
    setObjectName(d.formName);
    setupForm(*this, d.caption, d.clientWidth, d.clientHeight);
    // Places and design texts; a control the dialog does not place is not shown.
    for (QWidget* w : findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly)) w->hide();
    std::map<int, QWidget*> tabOrder;
    for (const ControlPlace& c : d.layout) {
        QWidget* w = control(c.name);
        if (!w) continue;
        w->setGeometry(twipsRect(c.left, c.top, c.width, c.height));
        if (auto* l = qobject_cast<QLabel*>(w)) l->setText(c.text);
        else if (auto* b = qobject_cast<QAbstractButton*>(w)) b->setText(c.text);
        w->show();
        if (c.tab > 0) tabOrder[c.tab] = w;
    }
    std::vector<QWidget*> numbered;
    if (designFocusOrder())
        for (auto& [tab, w] : tabOrder) numbered.push_back(w);
    setFocusOrder(*this, numbered);
    if (d.frameLists) cboFrameStart->setFocus();
}

void DialogFrame::guarded(const std::function<void()>& handler) { lv::guarded(host_, handler); }

void DialogFrame::loadFrame() {
    chkUndoSave->setChecked(false);
    host_.Quo_SendFormObject(this, 0);
    tempDir_ = host_.Quo_GetTempDir();
    cached_ = host_.Quo_GetTotalFrames();
    if (cached_ > 0) Fill_Frame_Combos();
}

void DialogFrame::Form_Activate() {
    guarded([this] {
        if (cached_ > 0) Fill_Frame_Combos();
    });
}

void DialogFrame::fillFrameLists(int32_t from, int32_t to) {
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

void DialogFrame::setSelections(int startIndex, int endIndex) {
    cboFrameStart->setCurrentIndex(startIndex);
    cboFrameEnd->setCurrentIndex(endIndex);
}

void DialogFrame::Fill_Frame_Combos() {
    if (frame().fillRereadsCount) cached_ = host_.Quo_GetTotalFrames();
    fillFrames(cached_);
}

void DialogFrame::fillFrames(int32_t count) {
    fillFrameLists(0, count - 1);
    if (count > 0) setSelections(0, count - 1);
    else if (frame().fillOffers) Offer_New_Animation();
}

void DialogFrame::Offer_New_Animation() {
    const int answer = host_.Quo_QuestionBox(
        QStringLiteral("\nNo Animation in memory!\n\nWould you like to create an animation now?"));
    const bool lists = frame().frameLists;
    if (answer == 2) {
        if (lists) fillFrameLists(0, -1);
        return;
    }
    const QString text = InputBox(this, QStringLiteral(" Create new animation"), QStringLiteral("Frame count"),
                                  QStringLiteral(" 30"));
    if (text.trimmed().isEmpty()) return;  // cancelled
    // Only a whole count the frame lists can hold makes an animation; any other text is told of and makes none.
    constexpr int32_t kLeast = 2, kMost = 32767;
    const std::optional<int32_t> n = typedWholeNumberIn(text, kLeast, kMost);
    if (!n) {
        host_.Quo_MessageBox(
            QStringLiteral("The frame count must be a whole number from %1 to %2.").arg(kLeast).arg(kMost));
        return;
    }
    host_.Quo_CreateAnim(*n);
    host_.Quo_ShowScrub(0, host_.Quo_GetTotalFrames());
    cached_ = host_.Quo_GetTotalFrames();
    Fill_Frame_Combos();
    if (lists) {
        cboFrameStart->setEnabled(true);
        cboFrameEnd->setEnabled(true);
    }
}

void DialogFrame::Apply_Theme() {
    lv::Apply_Theme(*this, themeColoursFormText());
    if (frame().platformButtons)
        for (QPushButton* b : {cmd_Run, cmdUndo, cmdCancel}) {
            const QPalette platform = QApplication::palette(b);
            QPalette p = b->palette();
            p.setColor(QPalette::Button, platform.color(QPalette::Button));
            p.setColor(QPalette::ButtonText, platform.color(QPalette::ButtonText));
            b->setPalette(p);
        }
}

// Frames removed in the host: lists that name frames no longer there are refilled at once (with none left,
// the offer where the dialog's fill makes one). The cached count stays as it was, so the next "Apply" still
// reports the change rather than running over a range the user did not choose: the click on "Apply" leaves
// the list first. More frames than entries leave the lists alone; "Apply" catches that too.
void DialogFrame::refillWhenFramesRemoved() {
    const int32_t count = host_.Quo_GetTotalFrames();
    if (cboFrameStart->count() > count || cboFrameEnd->count() > count) fillFrames(count);
}

// Leaving a list keeps the range in order: the list being left wins.
void DialogFrame::cboFrameEnd_Validate() {
    guarded([this] {
        refillWhenFramesRemoved();
        if (cboFrameStart->currentIndex() > cboFrameEnd->currentIndex())
            cboFrameStart->setCurrentIndex(cboFrameEnd->currentIndex());
    });
}

void DialogFrame::cboFrameStart_Validate() {
    guarded([this] {
        refillWhenFramesRemoved();
        if (cboFrameStart->currentIndex() > cboFrameEnd->currentIndex())
            cboFrameEnd->setCurrentIndex(cboFrameStart->currentIndex());
    });
}

void DialogFrame::onFocusChanged(QWidget* old, QWidget* now) {
    // A list is left for another control of this same window.
    if (!old || !now || now == old || now->window() != this) return;
    if (old == cboFrameStart) cboFrameStart_Validate();
    else if (old == cboFrameEnd) cboFrameEnd_Validate();
    else controlLeft(old);
}

int32_t DialogFrame::optionIndex() const {
    for (size_t i = 0; i < options.size(); ++i)
        if (options[i]->isChecked()) return static_cast<int32_t>(i);
    return -1;
}

RunSnapshot DialogFrame::snapshot() const {
    return {.startIndex = cboFrameStart->currentIndex(),
            .endIndex = cboFrameEnd->currentIndex(),
            .startText = cboFrameStart->currentText(),
            .endText = cboFrameEnd->currentText(),
            .option = optionIndex()};
}

void DialogFrame::cmd_Run_Click() {
    guarded([this] { apply(); });
}

bool DialogFrame::ownStep(ApplyStep) { return true; }

void DialogFrame::cmdUndo_Click() {
    guarded([this] {
        const InputBlock restoring;
        Reenable undo;
        undo.add(cmdUndo);
        const bool restored = RestoreAnimUndo();
        undo.release();
        if (restored) afterUndo();  // one refused left the user where they stood, with everything they had
    });
}

void DialogFrame::afterUndo() {
    if (frame().undoReturnsToFirstFrame) {
        host_.Quo_GotoFrame(0);
        host_.Quo_Refresh();
    }
}

void DialogFrame::cmdCancel_Click() {
    guarded([this] { done(true); });
}

void DialogFrame::done(bool hide) {
    const DoneCalls calls = frame().done;
    if (calls == DoneCalls::PointerThenUnlock) host_.Quo_RestorePointer();
    if (calls == DoneCalls::RefreshUnlockThenPointer) host_.Quo_Refresh();
    if (calls != DoneCalls::None) host_.Quo_Unlock();
    if (hide) formDone(*this);
    else {
        showMainPanel();
        releaseForm(*this);
    }
    if (calls == DoneCalls::RefreshUnlockThenPointer) host_.Quo_RestorePointer();
}

void DialogFrame::closeEvent(QCloseEvent* e) {
    // Closing the window unloads the form as "Done" does: the main panel shows, and the next opening builds
    // the form anew.
    guarded([this] {
        showMainPanel();
        releaseForm(*this);
    });
    e->accept();
}

void DialogFrame::Draw_Pattern(QWidget& target) { lv::Draw_Pattern(target); }

}  // namespace lv
