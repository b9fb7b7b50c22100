#pragma once
// Puts an export's finished file at the user's path as the program writes every file it replaces
// (core/ReplacingFile.h): written beside that path, flushed to the disk and then renamed over it, so that a
// failure leaves the file that was there (a link at the path is followed, an existing file keeps its
// permissions, and a read-only one is not replaced).
#include "core/ReplacingFile.h"

#include <QString>

namespace lv {

// Copies from to to; empty when done, otherwise why not, in words that name the cause (writeFailure).
QString placeOutput(const QString& from, const QString& to);

}  // namespace lv
