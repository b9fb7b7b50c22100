#include "tools/stored/frmMultiAnims.h"

#include "core/CheckedImage.h"
#include "core/FileSet.h"
#include "core/FormHost.h"
#include "core/FormKeys.h"
#include "core/FormLayout.h"
#include "core/HostRelease.h"
#include "core/LoadOver.h"
#include "core/RunBracket.h"
#include "core/StoredAnimation.h"
#include "core/Theme.h"
#include "core/VbText.h"
#include "quorvelle/ImageFile.h"
#include "quorvelle/Quorvelle.h"

#include <QBuffer>
#include <QCloseEvent>
#include <QFile>
#include <cmath>
#include <functional>
#include <optional>

namespace lv {

namespace {

constexpr const char* kEmpty = "EMPTY";
constexpr int kRowTop[4] = {360, 840, 1320, 1800};

// Runs its action however the scope is left.
struct OnExit {
    std::function<void()> action;
    ~OnExit() { action(); }
};

}  // namespace

frmMultiAnims::frmMultiAnims() {
    setupForm(*this, QStringLiteral("Lumvane-Stored Animations"), 5355, 2895);
    lblList = new QLabel(QStringLiteral("Animation Information"), this);
    lblList->setGeometry(twipsRect(720, 120, 2295, 255));
    lblOptions = new QLabel(QStringLiteral("Options"), this);
    lblOptions->setGeometry(twipsRect(3120, 120, 2055, 255));
    for (int n = 0; n < 4; ++n) {
        const int top = kRowTop[n];
        picThumbnail[n] = new PictureBox(this);
        picThumbnail[n]->setGeometry(twipsRect(120, top, 495, 375));
        picThumbnail[n]->setInnerSize(QSize(twips(495) - 4, twips(375) - 4));
        lblSlots[n] = new QLabel(QString::fromLatin1(kEmpty), this);
        lblSlots[n]->setGeometry(twipsRect(720, top, 2295, 375));
        cmdLoad[n] = new QPushButton(QStringLiteral("Load"), this);
        cmdLoad[n]->setGeometry(twipsRect(3120, top, 615, 375));
        cmdSave[n] = new QPushButton(QStringLiteral("Save"), this);
        cmdSave[n]->setGeometry(twipsRect(3840, top, 615, 375));
        cmdClear[n] = new QPushButton(QStringLiteral("Clear"), this);
        cmdClear[n]->setGeometry(twipsRect(4560, top, 615, 375));
        connect(cmdLoad[n], &QPushButton::clicked, this, [this, n] { guarded(host_, [&] { cmdLoad_Click(n); }); });
        connect(cmdSave[n], &QPushButton::clicked, this, [this, n] { guarded(host_, [&] { cmdSave_Click(n); }); });
        connect(cmdClear[n], &QPushButton::clicked, this, [this, n] { guarded(host_, [&] { cmdClear_Click(n); }); });
    }
    cmdCancel = new QPushButton(QStringLiteral("Done"), this);
    cmdCancel->setGeometry(twipsRect(3600, 2400, 1575, 375));
    connect(cmdCancel, &QPushButton::clicked, this, [this] { cmdCancel_Click(); });
    setFocusOrder(*this);
    escapePresses(*this, *cmdCancel);

    // Form_Load
    host_.Quo_SendFormObject(this, 0);
    TempDir = host_.Quo_GetTempDir();
    Refresh_Slots();
    Apply_Theme();
}

QString frmMultiAnims::slotSummary(int32_t frames, int32_t W, int32_t H) {
    return QStringLiteral("%1 Frames,  (%2  X  %3)").arg(frames).arg(W).arg(H);
}

QString frmMultiAnims::slotPath(int n) {
    TempDir = host_.Quo_GetTempDir();
    return TempDir + "/AnimSlot" + vbStr(n) + ".dat";
}

QString frmMultiAnims::thumbPath(int n) {
    TempDir = host_.Quo_GetTempDir();
    return TempDir + "/AnimThumb" + vbStr(n) + ".bmp";
}

void frmMultiAnims::Apply_Theme() {
    readTheme();  // read as every form does; the panel colours none of its controls
    setBackColor(*this, kBackdropColor);
    Draw_Pattern(*this);
}

void frmMultiAnims::setSlotButtons(bool enabled) {
    for (int n = 0; n < 4; ++n) {
        cmdLoad[n]->setEnabled(enabled);
        cmdSave[n]->setEnabled(enabled);
        cmdClear[n]->setEnabled(enabled);
    }
}

// Frame 0 scaled into the image point by point: x and then y in 0..W, 0..H, on a scale of W units across and
// H down; points that land on one pixel overwrite each other, the last one stays.
void frmMultiAnims::drawThumbnail(QImage& img, const RgbPlanes& frame) {
    const int iw = img.width(), ih = img.height();
    const int32_t W = frame.W(), H = frame.H();
    for (int32_t x = 0; x <= W; ++x) {
        const int px = W > 0 ? static_cast<int>(std::floor(static_cast<double>(x) * iw / W)) : 0;
        if (px >= iw) continue;
        for (int32_t y = 0; y <= H; ++y) {
            const int py = H > 0 ? static_cast<int>(std::floor(static_cast<double>(y) * ih / H)) : 0;
            if (py >= ih) continue;
            img.setPixel(px, py, qRgb(frame.R.at(x, y), frame.G.at(x, y), frame.B.at(x, y)));
        }
    }
}

void frmMultiAnims::SaveAnimToSlot() {
    try {
        std::optional<RunBracket> bracket;  // released before an error is shown
        const int32_t F = host_.Quo_GetTotalFrames();
        if (F == 0) {
            host_.Quo_MessageBox(QStringLiteral("No Animation in memory!"));
            return;
        }
        const QString path = slotPath(CurrentSlot);
        const int32_t H = host_.Quo_BufferHeight(), W = host_.Quo_BufferWidth();
        checkFitsHeader({F, W, H});  // nothing is written for what the 16-bit fields cannot hold

        bracket.emplace(host_, kProgressBarBracket);

        // The slot file and its thumbnail take their names together once both are whole, their record last:
        // until then the slot, and the list that shows it, stay what they were, and a thumbnail left from
        // another save is not shown.
        StoredWriter file(path);
        file.writeHeader({F, W, H});
        host_.Quo_GotoFrame(0);
        // Drawn over the box's cleared drawing, as the box itself would be; the box shows it once it is stored.
        PictureBox& box = *picThumbnail[CurrentSlot];
        box.clear();
        QImage thumb = box.image();
        ownPixels(thumb);  // drawn into a copy of its own, never into the box's pixels
        drawThumbnail(thumb, host_.getBuffer());
        QByteArray bmp;
        QBuffer encoded(&bmp);
        if (!encoded.open(QIODevice::WriteOnly) || !thumb.save(&encoded, "BMP")) throw FileError(kErrorWritingFile);
        ReplacingFile thumbFile(thumbPath(CurrentSlot));
        thumbFile.write(bmp);
        for (int32_t i = 0; i < F; ++i) file.writeFrame(host_.getFrame(i));
        placeAsSet(slotRecordPath(CurrentSlot), {&file.file(), &thumbFile});

        host_.Quo_GotoFrame(0);
        bracket->close();
    } catch (const std::exception& e) {
        reportError(host_, e);
    }
}

void frmMultiAnims::LoadAnimFromSlot() {
    try {
        std::optional<RunBracket> bracket;  // released before an error is shown
        const QString path = slotPath(CurrentSlot);
        // A damaged or foreign file is refused before the host's animation is touched.
        std::optional<StoredAnimation> slot;
        if (QFile::exists(path)) slot.emplace(path);

        bracket.emplace(host_, kProgressBarBracket);
        if (slot) {
            const QString name = QStringLiteral("Stored Animation #%1").arg(CurrentSlot + 1);
            loadOver(host_, {name, slot->width(), slot->height(), slot->frames()}, [&] {
                const int32_t F = slot->frames();
                host_.Quo_NewBuffer(slot->width(), slot->height());
                host_.Quo_CreateAnimAdv(F, 2);
                for (int32_t i = 0; i < F; ++i) {
                    host_.Quo_GotoFrame(i);
                    host_.setBuffer(slot->readFrame());
                }
                // The host's window names what it now shows.
                host_.Quo_RenameBuffer(name);
            });
        }
        host_.Quo_GotoFrame(0);
        Refresh_Slots();
        bracket->close();
    } catch (const std::exception& e) {
        reportError(host_, e);
    }
}

void frmMultiAnims::Refresh_Slots() {
    for (int n = 0; n < 4; ++n) {
        const QString path = slotPath(n);
        if (QFile::exists(path)) {
            const auto header = StoredAnimation::peekHeader(path);
            SlotFrames[n] = header[0];
            SlotWidth[n] = header[1];
            SlotHeight[n] = header[2];
            lblSlots[n]->setText(slotSummary(header[0], header[1], header[2]));
        }
        const bool stored = lblSlots[n]->text() != QLatin1String(kEmpty);
        if (stored) {
            // A missing or unreadable thumbnail, or one not saved with the slot, leaves the slot without one.
            picThumbnail[n]->setPicture(slotThumbnail(n));
        } else {
            picThumbnail[n]->clearPicture();
        }
        cmdLoad[n]->setEnabled(stored);
        cmdClear[n]->setEnabled(stored);
    }
}

void frmMultiAnims::cmdSave_Click(int Index) {
    if (lblSlots[Index]->text() != QLatin1String(kEmpty) &&
        host_.Quo_QuestionBox("\nThis will overwrite the animation saved in this slot!\n\nProceed?") == 2)
        return;
    onSlot(Index, &frmMultiAnims::SaveAnimToSlot);
}

void frmMultiAnims::cmdLoad_Click(int Index) {
    if (host_.Quo_QuestionBox("\nThis will overwrite the current buffer!\n\nProceed?") == 2) return;
    if (!host_.mayLoseWork(quorvelle::WorkLoss::LoadStored)) return;
    onSlot(Index, &frmMultiAnims::LoadAnimFromSlot);
}

void frmMultiAnims::onSlot(int Index, void (frmMultiAnims::*action)()) {
    {
        setSlotButtons(false);
        OnExit back{[this] { setSlotButtons(true); }};
        CurrentSlot = static_cast<int16_t>(Index);
        (this->*action)();
    }
    Refresh_Slots();
}

void frmMultiAnims::cmdClear_Click(int Index) {
    if (lblSlots[Index]->text() == QLatin1String(kEmpty)) return;
    if (host_.Quo_QuestionBox("\nThis will delete the animation saved in this slot!\n\nProceed?") == 2) return;
    // Only files that exist are deleted; the refresh shows what is left.
    const QString slot = slotPath(Index);
    if (QFile::exists(slot)) QFile::remove(slot);
    lblSlots[Index]->setText(QString::fromLatin1(kEmpty));
    for (const QString& path : {thumbPath(Index), slotRecordPath(Index)})
        if (QFile::exists(path)) QFile::remove(path);
    Refresh_Slots();
}

void frmMultiAnims::cmdCancel_Click() { formDone(*this); }

void frmMultiAnims::closeEvent(QCloseEvent* e) {
    guarded(host_, [this] {
        host_.Quo_RestorePointer();
        host_.Quo_Unlock();
        host_.Quo_Unlock();
    });
    showMainPanel();
    e->accept();
    releaseForm(*this);
}

}  // namespace lv
