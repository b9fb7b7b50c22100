#pragma once
// Files that are one whole and read as one (the undo's three files; a stored slot and its thumbnail). Each keeps
// its own layout; a record beside them names what each member is on the disk (its size, inode and time of last
// change) and is renamed into place after them, so that a set a kill left half renamed, or a member copied back
// from another save, no longer matches its record. A set copied or restored as a whole from elsewhere does not
// match either: it is refused, never mixed.
#include "core/ReplacingFile.h"

#include <QString>
#include <QStringList>
#include <vector>

namespace lv {

// Puts the members in place together (placeTogether), the record at recordPath last. Throws WriteError, and
// then every file that was there, the record included, stays.
void placeAsSet(const QString& recordPath, const std::vector<ReplacingFile*>& members);

// Empty when the files at memberPaths are the ones the record names, in that order; otherwise why not, in
// words ("AnimUndo.dat is not the one saved with the others", "AnimUndo.set is missing").
QString setMismatch(const QString& recordPath, const QStringList& memberPaths);

}  // namespace lv
