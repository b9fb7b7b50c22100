#include "core/UndoStore.h"

#include "core/FileSet.h"
#include "core/HostRelease.h"
#include "core/LoadOver.h"
#include "core/RunBracket.h"
#include "core/StoredAnimation.h"
#include "host/HostObject.h"

#include <QFile>
#include <optional>
#include <utility>

namespace lv {

namespace {

QString undoPath(HostObject& host, const char* name) { return host.Quo_GetTempDir() + "/" + name; }

// Runs under the save's lock; the file is put in place with the animation's.
void SaveAlphaUndo(HostObject& host, StoredWriter& file) {
    const int32_t H = host.Quo_BufferHeight(), W = host.Quo_BufferWidth();
    const ColorPlane A = host.Quo_GetABuffer();
    file.writeHeader({W, H});
    file.writePlane(A);
}

void SaveSwapUndo(HostObject& host, StoredWriter& file) {
    const int32_t H = host.Quo_BufferHeight(), W = host.Quo_BufferWidth();
    const RgbPlanes swap = host.getSwap();
    file.writeHeader({W, H});
    file.writeFrame(swap);
}

bool fitsBuffer(HostObject& host, int32_t W, int32_t H) {
    return host.Quo_BufferHeight() == H && host.Quo_BufferWidth() == W;
}

}  // namespace

bool SaveAnimUndo() {
    HostObject host;
    try {
        std::optional<RunBracket> bracket;  // released before an error is shown
        const int32_t cur = host.Quo_GetCurrentFrame();
        const int32_t F = host.Quo_GetTotalFrames();
        const QString path = undoPath(host, "AnimUndo.dat");
        const int32_t H = host.Quo_BufferHeight(), W = host.Quo_BufferWidth();
        checkFitsHeader({F, W, H});  // nothing is written for what the 16-bit fields cannot hold

        bracket.emplace(host, kProgressBarBracket);

        // The three files are one undo: all are written whole beside their names before they take them, one
        // right after the other and their record last, so that a failure keeps the undo that was there rather
        // than a new animation with an old alpha plane, and a kill between the renames leaves a set that "Undo"
        // refuses.
        StoredWriter file(path);
        file.writeHeader({F, W, H});
        if (F == 0) {
            file.writeFrame(host.getBuffer());
        } else {
            // The current frame's unsaved edits are part of the undo. (Without frames there is no frame to
            // store the picture into; the host refuses a frame that does not exist.)
            const int32_t cur2 = host.Quo_GetCurrentFrame();
            host.setFrame(host.getBuffer(), cur2);
        }
        for (int32_t i = 0; i < F; ++i) file.writeFrame(host.getFrame(i));

        StoredWriter alpha(undoPath(host, "AlphaUndo.dat"));
        SaveAlphaUndo(host, alpha);
        StoredWriter swap(undoPath(host, "SwapUndo.dat"));
        SaveSwapUndo(host, swap);
        placeAsSet(undoPath(host, kUndoRecord), {&file.file(), &alpha.file(), &swap.file()});

        host.Quo_GotoFrame(cur);
        if (F > 0) host.Quo_ShowScrub(cur, host.Quo_GetTotalFrames());
        bracket->close();
        return true;
    } catch (const std::exception& e) {
        reportError(host, e);
        return false;
    }
}

bool RestoreAnimUndo() {
    HostObject host;
    try {
        std::optional<RunBracket> bracket;  // released before an error is shown
        const QString animPath = undoPath(host, "AnimUndo.dat");
        const QString alphaPath = undoPath(host, "AlphaUndo.dat");
        const QString swapPath = undoPath(host, "SwapUndo.dat");

        // Every file that exists is checked before anything changes: a damaged one changes nothing, and so do
        // files that are not of one save.
        std::optional<StoredAnimation> anim;
        std::optional<StoredPlanes> alpha, swap;
        if (QFile::exists(animPath)) anim.emplace(animPath, StoredAnimation::Layout::Undo);
        if (QFile::exists(alphaPath)) alpha.emplace(alphaPath, 1);
        if (QFile::exists(swapPath)) swap.emplace(swapPath, 3);
        if (anim || alpha || swap) {
            const QString why = setMismatch(undoPath(host, kUndoRecord), {animPath, alphaPath, swapPath});
            if (!why.isEmpty())
                throw FileError(
                    QStringLiteral("The undo files do not belong together: %1. Nothing was restored.").arg(why).toStdString());
        }

        bracket.emplace(host, kProgressBarBracket);

        // The three files are one save (a file without the others is refused above): restored whole, or the user
        // keeps everything they had.
        if (anim) {
            const int32_t F = anim->frames();
            loadOver(host, {QStringLiteral("AnimUndo.dat"), anim->width(), anim->height(), F}, [&] {
                host.Quo_NewBuffer(anim->width(), anim->height());
                host.Quo_CreateAnimAdv(F, 2);
                if (F == 0) host.setBuffer(anim->readFrame());
                for (int32_t i = 0; i < F; ++i) {
                    host.Quo_GotoFrame(i);
                    host.setBuffer(anim->readFrame());
                }
                if (alpha) {
                    const ColorPlane A = alpha->readPlane();
                    if (fitsBuffer(host, alpha->width(), alpha->height())) host.Quo_SetAbuffer(A);
                }
                if (swap) {
                    RgbPlanes s;
                    s.R = swap->readPlane();
                    s.G = swap->readPlane();
                    s.B = swap->readPlane();
                    if (fitsBuffer(host, swap->width(), swap->height())) host.setSwap(std::move(s));
                }
            });
        }

        host.Quo_GotoFrame(0);
        host.Quo_Refresh();
        bracket->close();
        return true;
    } catch (const std::exception& e) {
        reportError(host, e);
        return false;
    }
}

}  // namespace lv
