/*
 * Moves animations between the host and mask files. The export visits every frame through the
 * host, turns each buffer grey with greyOf and streams the planes into a MaskWriter, which puts
 * the file in place only at close(). The import lets MaskReader check the whole header before
 * loadOver changes anything, then gives red, green and blue of each new frame the same plane. Both
 * leave the host on frame 0 when they succeed.
 */
#include "masks/AnimatedMask.h"

#include "core/HostRelease.h"
#include "core/LoadOver.h"
#include "core/ReplacingFile.h"
#include "core/SavePath.h"
#include "host/HostObject.h"
#include "masks/Grey.h"
#include "masks/MaskFile.h"
#include "quorvelle/Quorvelle.h"
#include "quorvelle/SaveName.h"

#include <QFileInfo>
#include <algorithm>

namespace lv {

void AMaskExport() {
    HostObject host;
    // The frame the export started on; backOnFrame goes back to it when any later step throws
    // after frames have been moved.
    const int32_t stood = host.Quo_GetCurrentFrame();
    try {
        const int32_t F = host.Quo_GetTotalFrames(), H = host.Quo_BufferHeight(), W = host.Quo_BufferWidth();
        ColorPlane grey(W, H);
        const QString answer = host.Quo_RequestFile_save(QStringLiteral("Save Animated Alpha Mask"), "", kMaskFilter);
        // Completed as the exports complete theirs: "x." and "x.msk " write x.msk, asked about first.
        const QString path = quorvelle::completedSaveName(answer, QStringLiteral("msk"));
        if (path.isEmpty()) return;
        // A read-only file is refused before it is asked about, and nothing is written.
        if (const QString refusal = readOnlyRefusal(path); !refusal.isEmpty()) throw WriteError(path, refusal);
        if (!mayReplace(host, answer, path)) return;
        MaskWriter file(path, W, H, F);
        for (int32_t i = 0; i < F; ++i) {
            host.Quo_GotoFrame(i);
            const RgbPlanes p = host.getBuffer();
            // Bounded by the smallest of the four planes, so no index runs past a shorter one.
            const size_t n = std::min({grey.size(), p.R.size(), p.G.size(), p.B.size()});
            for (size_t k = 0; k < n; ++k) grey.px[k] = greyOf(p.R.px[k], p.G.px[k], p.B.px[k]);
            file.writePlane(grey);
        }
        // Until close() the written planes do not replace the file at path.
        file.close();
        host.Quo_GotoFrame(0);
        host.Quo_Refresh();
    } catch (const std::exception& e) {
        backOnFrame(host, stood);
        reportError(host, e);
    }
}

void AMaskImport() {
    HostObject host;
    try {
        if (!host.mayLoseWork(quorvelle::WorkLoss::ImportMask)) return;
        const QString path = host.Quo_RequestFile_open(QStringLiteral("Import Animated Alpha Mask"), "", kMaskFilter);
        // A cancelled dialog or a path that is not a regular file ends the import before anything
        // changes.
        if (path.isEmpty() || !QFileInfo(path).isFile()) return;
        MaskReader mask(path);
        const int32_t F = mask.frames();
        loadOver(host, {QFileInfo(path).fileName(), mask.width(), mask.height(), F}, [&] {
            host.Quo_NewBuffer(mask.width(), mask.height());
            host.Quo_CreateAnimAdv(F, 2);
            for (int32_t i = 0; i < F; ++i) {
                host.Quo_GotoFrame(i);
                const ColorPlane p = mask.readPlane();
                host.Quo_SetRbuffer(p);
                host.Quo_SetGbuffer(p);
                host.Quo_SetBbuffer(p);
            }
        });
        host.workSaved();  // the picture is the file's again
        host.Quo_GotoFrame(0);
        host.Quo_Refresh();
    } catch (const std::exception& e) {
        reportError(host, e);
    }
}

}  // namespace lv
