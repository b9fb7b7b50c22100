#pragma once
// The file a name given to a save requester stands for. Blanks at its end are no part of it (they would make a
// name that differs unseen from the one shown), and a name without an extension (letters and digits after its
// last dot) takes the requester's: "x", "x." and "x.gif " all stand for x.gif. The requester asks about this
// file before it replaces it, and the program writes this file, so that the two are always the same.
#include <QString>

namespace quorvelle {

QString completedSaveName(const QString& name, const QString& ext);

// Whether name ends in an extension of its own (letters and digits after its last dot).
bool hasExtension(const QString& name);

}  // namespace quorvelle
