#pragma once
// The working folder of this running copy of the program for its exports: their scripts, the bitmaps they
// convert and what the converter writes on the way. It lies in TempDir as "run-<pid>-XXXXXX", private
// (0700) and locked (flock on the folder) while the copy runs, so that two copies never share their files.
// TempDir itself keeps what outlives a run (undo files, stored animations).
//
// The first use clears what copies that were killed left: a "run-<pid>-XXXXXX" folder whose lock is free and
// whose process is gone, and the unfinished copy of an undo file, a slot file, a thumbnail or a set's record that
// such a copy was writing ("AnimUndo.dat.part<pid>-<n>", core/ReplacingFile.h), on the same terms
// (core/LeftBehind.h). Nothing else in TempDir
// is touched. The folder goes when the copy ends (closeExportFolder, or the program's exit).
#include <QString>

namespace lv {

class HostObject;

// The folder for the host's TempDir, made on first use (and again should TempDir change or the folder be
// gone); empty when it cannot be made.
QString exportFolder(HostObject& host);
QString exportFolder(const QString& tempDir);
// Why the last folder could not be made (an errno value), 0 when it was.
int exportFolderError();

// Removes this copy's folder.
void closeExportFolder();

}  // namespace lv
