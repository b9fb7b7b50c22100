#pragma once
// The blind and line dialogs are the door dialog, control for control, with their own names, client area
// and source list, and some controls at other places.
#include "dialog/EffectDialog.h"

#include <vector>

namespace lv {

// The door dialog's description under another form name and caption, its client area (twips) and the name
// of its source list. The frame lists with their captions, "Save Undo" and the three buttons stand raise
// twips higher; each control named in moved stands at the place given there (twips); every other control
// where the door dialog has it. Lists, checks and procedures are the caller's to set.
DialogDescription doorDialogVariant(const QString& formName, const QString& caption, int clientWidth,
                                    int clientHeight, const QString& sourceListName, int raise,
                                    const std::vector<ControlPlace>& moved);

}  // namespace lv
