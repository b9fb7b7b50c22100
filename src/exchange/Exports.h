#pragma once
// What the exports share: their number boxes, the frame bitmaps' pattern list, the one-shot converter call
// (the animated GIF with one delay, and the MNG), and the end of every export.
//
// The converter writes an export into the export folder under a name of the program's own, and the file moves to the
// user's path only once the converter has succeeded: the user's path never reaches the shell or the
// converter (which takes "%d", "[...]" and wildcards in a name as instructions), and a failed export leaves
// the user's file as it was.
#include <QString>
#include <cstdint>
#include <optional>

class QLineEdit;

namespace lv {

class ConverterScript;
class HostObject;
class PictureBox;

// What "Save" checks before an export of frames: the host holds frames, and the delay and the loop count
// are from 0 to 32767. A box whose text is not a number becomes "0" first; values are rounded halves to even.
// After a refusal, which the user is told, nothing comes back.
struct DelayAndLoops {
    int16_t delay = 0, loops = 0;
};
std::optional<DelayAndLoops> framesDelayAndLoops(HostObject& host, QLineEdit& txtDelay, QLineEdit& txtLoops);

// The frame bitmaps for one converter call, one pattern per number of digits up to the last frame's, so that
// they come in frame order: 10 frames " temp?.bmp ", 11 to 100 " temp?.bmp temp??.bmp ", and so on.
QString framePatterns(int32_t frames);

// What an export writes: the save requester's title and filter, the file's extension and what the user is
// told it is ("a GIF file").
struct ExportFile {
    QString title, filter, ext, kind;
};

// The output path from the host's save requester, blanks at its end left out and the export's extension added
// to a name without one ("x" and "x." become "x.gif", quorvelle/SaveName.h): empty when cancelled, when the
// name ends in another extension (letters and digits after its last dot, in any case) than the export's, which
// the user is told, when that file is read-only ("Export failed: <path>" and "<name> is read-only", before any
// question), and when the user keeps a file of the completed name that the requester did not ask about
// (core/SavePath.h).
QString requestOutput(HostObject& host, const ExportFile& file);

// The name the converter writes: "export_out." and the export's extension (the converter takes the format
// from it).
QString exportOutputName(const ExportFile& file);

// This copy's export folder (core/ExportFolder.h), where the script runs and the converter writes; empty after
// telling the user, with out, why it could not be made.
QString workFolder(HostObject& host, const QString& out);

// Starts the script with the host's converter; false after telling the user why it could not.
bool startExport(HostObject& host, ConverterScript& script, const QString& out);
// Waits for the script's end and moves the export folder's `converted` file to out; false after telling the user,
// with out and the converter's first error (the host's bar cleared first, as for every failure told here).
bool finishExport(HostObject& host, ConverterScript& script, const QString& converted, const QString& out);

// The one-shot export: frame bitmaps from frame 0 to the last (the host stays on its frame), then one
// converter call with one delay and loop count for all of them, the bar following the frames it writes.
void exportOneShot(int16_t delay, int16_t loops, PictureBox& TempPic, const ExportFile& file);

}  // namespace lv
