#include "tools/stored/frmCombineAnims.h"

#include "core/StoredAnimation.h"
#include "core/VbText.h"
#include "run/StoredTransition.h"

#include <QEvent>
#include <optional>

namespace lv {

namespace {

constexpr int kBottom = 3360;

FrameDescription combineFrame() {
    std::vector<ControlPlace> places = storedToolPlaces(
        "Combine Current Animation with a Stored Animation. (Stored Anims of Different Dimensions will be Scaled)",
        kBottom);
    places.push_back({"optCombineAnim(0)", "Insert Stored at Beggining of Animation", 3600, 720, 3480, 375, 1});
    places.push_back({"optCombineAnim(1)", "Append Stored to Animation", 3600, 1140, 3480, 375, 2});
    places.push_back({"optCombineAnim(2)", "Insert Stored after Frame", 3600, 1560, 3480, 375, 3});
    places.push_back({"cboSelectFrame", "", 3960, 1980, 1335, 330, 4});
    return storedToolFrame(
        {.formName = "frmCombineAnims",
         .caption = "Lumvane - Combine Animation w/ Stored Animation",
         .clientHeight = kBottom + 495,
         .layout = std::move(places),
         .optionsName = "optCombineAnim",
         .options = {"Insert Stored at Beggining of Animation", "Append Stored to Animation",
                     "Insert Stored after Frame"},
         .apply = storedToolApply(),
         .undoReturnsToFirstFrame = true});
}

// One insertion: the slot opened once its first frame is current (its header read), then
// its frames written, in the file's order, into the frames the procedure makes current.
class Insertion {
public:
    Insertion(HostObject& host, int16_t slot) : host_(host) {
        H_ = host.Quo_BufferHeight();
        W_ = host.Quo_BufferWidth();
        file_.emplace(slotFilePath(slot));
    }
    int32_t frames() const { return file_->frames(); }
    // The next stored frame, fitted to the picture, becomes the current frame.
    void moveNext() { host_.setBuffer(fitStored(file_->readFrame(), W_, H_)); }

private:
    HostObject& host_;
    int32_t W_ = 0, H_ = 0;
    std::optional<StoredAnimation> file_;
};

}  // namespace

frmCombineAnims::frmCombineAnims() : StoredToolDialog(combineFrame()), optCombineAnim(options) {
    cboSelectFrame = new QComboBox(this);
    cboSelectFrame->setObjectName(QStringLiteral("cboSelectFrame"));
    cboSelectFrame->setProperty("lvKeepColors", true);
    cboSelectFrame->installEventFilter(this);
    placeControls();
    Form_Load();
}

void frmCombineAnims::Form_Load() {
    guarded([this] {
        loadSlots();
        optCombineAnim[0]->setChecked(true);
        Apply_Theme();
    });
}

void frmCombineAnims::activated() {
    if (cached_ > 0) Fill_Select_Frame();
    optCombineAnim[0]->setChecked(true);
}

void frmCombineAnims::Fill_Select_Frame() {
    {
        const QSignalBlocker block(cboSelectFrame);
        cboSelectFrame->clear();
    }
    cboSelectFrame->setEnabled(false);
    cached_ = host_.Quo_GetTotalFrames();
    const int32_t T = cached_;
    if (T <= 0) return;
    QStringList items;
    for (int32_t k = 0; k < T; ++k) items << vbStr(k);
    cboSelectFrame->addItems(items);
    cboSelectFrame->setEnabled(true);
    cboSelectFrame->setCurrentIndex(0);
}

void frmCombineAnims::cboSelectFrame_GotFocus() { optCombineAnim[2]->setChecked(true); }

bool frmCombineAnims::eventFilter(QObject* watched, QEvent* e) {
    if (watched == cboSelectFrame && e->type() == QEvent::FocusIn) cboSelectFrame_GotFocus();
    return StoredToolDialog::eventFilter(watched, e);
}

bool frmCombineAnims::checks() { return hasFrames() && readChosenSlot(); }

void frmCombineAnims::run(const RunSnapshot& snap) {
    switch (snap.option) {
        case 0:
            Insert_Stored_At_Start();
            break;
        case 1:
            Append_Stored();
            break;
        case 2:
            Insert_Stored_After_Frame();
            break;
        default:
            break;
    }
}

// The frame count is read anew for every argument: each insert makes the new last frame one further on.
void frmCombineAnims::Append_Stored() {
    host_.Quo_GotoFrame(host_.Quo_GetTotalFrames() - 1);
    {
        Insertion stored(host_, SelectedSlot);
        for (int32_t j = 0; j < stored.frames(); ++j) {
            host_.Quo_GotoFrame(host_.Quo_GetTotalFrames() - 1);
            host_.Quo_InsertFrame(host_.Quo_GetTotalFrames() - 1);
            host_.Quo_GotoFrame(host_.Quo_GetTotalFrames() - 1);
            stored.moveNext();
        }
    }
    endInsertion();
}

void frmCombineAnims::Insert_Stored_At_Start() { insertAmong(0, 0); }

void frmCombineAnims::Insert_Stored_After_Frame() {
    const int32_t n = cboSelectFrame->currentIndex();
    insertAmong(n, n + 1);
}

// d copies of frame `copied` are made right after it, then frames first .. first + d - 1 take the stored
// frames: the one copy not overwritten, frame `copied` as it was, ends up after them (at the start) or the
// original stays before them (after a frame).
void frmCombineAnims::insertAmong(int32_t copied, int32_t first) {
    host_.Quo_GotoFrame(0);
    {
        Insertion stored(host_, SelectedSlot);
        const int32_t d = stored.frames();
        for (int32_t k = 0; k < d; ++k) {
            host_.Quo_GotoFrame(copied);
            host_.Quo_InsertFrame(copied);
            host_.Quo_GotoFrame(copied);
        }
        for (int32_t j = 0; j < d; ++j) {
            host_.Quo_GotoFrame(first + j);
            stored.moveNext();
        }
    }
    endInsertion();
}

// After the slot file is closed: the list holds every frame again, and the host shows the last one.
void frmCombineAnims::endInsertion() {
    cached_ = host_.Quo_GetTotalFrames();
    Fill_Select_Frame();
    host_.Quo_GotoFrame(host_.Quo_GetTotalFrames() - 1);
    host_.Quo_ShowScrub(host_.Quo_GetTotalFrames() - 1, host_.Quo_GetTotalFrames() - 1);
    host_.Quo_Refresh();
    cached_ = host_.Quo_GetTotalFrames();
}

}  // namespace lv
