#pragma once
// The undo store: the whole animation, the alpha plane and the swap buffer saved to files in the host's
// temporary folder ("AnimUndo.dat", "AlphaUndo.dat", "SwapUndo.dat") and put back from them.
// Both report a failure to the user through the host's message box and never leave the host locked.
namespace lv {

void SaveAnimUndo();
void RestoreAnimUndo();

}  // namespace lv
