#pragma once
// Puts an export's finished file at the user's path: its bytes are written beside that path under a name of
// their own, flushed to the disk and then renamed over it, so that a failure leaves the file that was there
// (a link at the path is followed, and an existing file keeps its permissions).
#include <QString>

namespace lv {

// Copies from to to; empty when done, otherwise why not, in words that name the cause (writeFailure).
QString placeOutput(const QString& from, const QString& to);

// Why writing into folder failed with the errno value error: "the disk is full", "no permission to write in
// <folder>", "the folder <folder> no longer exists", or the system's own words for any other cause.
QString writeFailure(int error, const QString& folder);

}  // namespace lv
