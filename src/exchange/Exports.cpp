#include "exchange/Exports.h"

#include "core/DIB_Commands.h"
#include "core/ExportFolder.h"
#include "core/ReplacingFile.h"
#include "core/SavePath.h"
#include "core/VbText.h"
#include "dialog/FrameDescription.h"
#include "exchange/ConverterScript.h"
#include "exchange/OutputFile.h"
#include "host/HostObject.h"
#include "quorvelle/SaveName.h"

#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <algorithm>
#include <cstring>

namespace lv {

namespace {

// A delay or loop count: a file holds neither below 0, and the command lines carry 16 bits. A text that is not
// one number is refused like one out of range, rather than written as 0.
std::optional<int16_t> boxValue(HostObject& host, QLineEdit& box, const QString& what) {
    const std::optional<int32_t> v = typedNumberIn(box.text(), 0, 32767);
    if (!v) host.Quo_MessageBox(what + QStringLiteral(" must be from 0 to 32767."));
    return v ? std::optional<int16_t>(static_cast<int16_t>(*v)) : std::nullopt;
}

// The bar goes before the message: an export that failed shows no progress (the lines a failure skips count
// as ended, and would stand at 100%).
void reportFailure(HostObject& host, const QString& out, const QString& error) {
    host.Quo_SetProgress(0);
    host.Quo_MessageBox(QStringLiteral("Export failed: %1\n%2").arg(out, error));
}

}  // namespace

std::optional<DelayAndLoops> framesDelayAndLoops(HostObject& host, QLineEdit& txtDelay, QLineEdit& txtLoops) {
    if (host.Quo_GetTotalFrames() == 0) {
        host.Quo_MessageBox(kNeedAnimation);
        return std::nullopt;
    }
    const auto delay = boxValue(host, txtDelay, QStringLiteral("Delay"));
    if (!delay) return std::nullopt;
    const auto loops = boxValue(host, txtLoops, QStringLiteral("Loops"));
    if (!loops) return std::nullopt;
    return DelayAndLoops{*delay, *loops};
}

QString framePatterns(int32_t frames) {
    QString list = QStringLiteral(" ");
    const int digits = static_cast<int>(QString::number(std::max(frames - 1, 0)).size());
    for (int d = 1; d <= digits; ++d) list += QStringLiteral("temp") + QString(d, u'?') + QStringLiteral(".bmp ");
    return list;
}

QString requestOutput(HostObject& host, const ExportFile& file) {
    const QString answer = host.Quo_RequestFile_save(file.title, "", file.filter);
    const QString out = quorvelle::completedSaveName(answer, file.ext);
    if (QFileInfo(out).fileName().isEmpty()) return out;
    if (QFileInfo(out).suffix().compare(file.ext, Qt::CaseInsensitive) != 0) {
        host.Quo_MessageBox(QStringLiteral("The export writes %1: its name must end in .%2.").arg(file.kind, file.ext));
        return {};
    }
    // A read-only file is refused before it is asked about, and before anything is done.
    if (const QString refusal = readOnlyRefusal(out); !refusal.isEmpty()) {
        reportFailure(host, out, refusal);
        return {};
    }
    return mayReplace(host, answer, out) ? out : QString();
}

QString exportOutputName(const ExportFile& file) { return QStringLiteral("export_out.") + file.ext; }

QString workFolder(HostObject& host, const QString& out) {
    const QString folder = exportFolder(host);
    if (folder.isEmpty()) {
        const QString why = QString::fromLocal8Bit(std::strerror(exportFolderError()));
        reportFailure(host, out,
                      QStringLiteral("cannot make a working folder in %1: %2").arg(host.Quo_GetTempDir(), why));
    }
    return folder;
}

bool startExport(HostObject& host, ConverterScript& script, const QString& out) {
    if (script.start(converterPath(host))) return true;
    reportFailure(host, out, script.error());
    return false;
}

bool finishExport(HostObject& host, ConverterScript& script, const QString& converted, const QString& out) {
    QString error = script.finish() ? placeOutput(converted, out) : script.error();
    QFile::remove(converted);
    if (error.isEmpty()) return true;
    reportFailure(host, out, error);
    return false;
}

void exportOneShot(int16_t delay, int16_t loops, PictureBox& TempPic, const ExportFile& file) {
    HostObject host;
    const int32_t F = host.Quo_GetTotalFrames();
    const QString out = requestOutput(host, file);
    if (out.isEmpty()) return;
    const QString T = workFolder(host, out);
    if (T.isEmpty()) return;
    const QString converted = exportOutputName(file);
    RunFiles files(T, {"GifConvert.sh", "temp*.bmp", converted});

    // Each frame's bitmap straight from the frame: the host stays where it was.
    Save_Frame_Bitmap(TempPic, 0);
    for (int32_t i = 1; i < F; ++i) {
        Save_Frame_Bitmap(TempPic, i);
        host.Quo_SetProgress(static_cast<double>(i) / F * 50);
    }
    ConverterScript script(T, "GifConvert.sh");
    script.addLine(QStringLiteral(R"("$1" -delay %1%2-adjoin -loop %3 %4)")
                       .arg(delay)
                       .arg(framePatterns(F))
                       .arg(loops)
                       .arg(converted));
    script.addRemoval("temp*.bmp");
    script.followFrames();
    host.Quo_SetProgress(60);
    if (!startExport(host, script, out)) return;
    // The bar follows the frames as the converter writes them, up to 80 once all are in.
    for (int32_t i = 0; i < F; ++i) {
        if (!script.waitFor([&] { return script.framesWritten() > i; })) break;
        host.Quo_SetProgress(60 + static_cast<double>(i + 1) / F * 20);
    }
    script.waitFor([&] { return !anyFile(T, "temp*.bmp"); });
    host.Quo_SetProgress(80);
    if (finishExport(host, script, T + u'/' + converted, out)) host.workSaved();
}

}  // namespace lv
