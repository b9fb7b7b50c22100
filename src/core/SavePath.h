#pragma once
// Before a save writes over a file. A requester that answers the name as it was typed ("x." or "x.gif ")
// asked, if at all, about another file than the one the name stands for (quorvelle/SaveName.h), which the save
// writes; that one is asked about here.
#include <QString>

namespace lv {

class HostObject;

// Whether path, completed from the requester's answer, may be written: nothing is there, the answer named it
// as it stands (the requester asked), or the user answers Yes to "<name> already exists.\nDo you want to
// replace it?".
bool mayReplace(HostObject& host, const QString& answer, const QString& path);

}  // namespace lv
