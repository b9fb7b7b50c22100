#pragma once
// The undo store: the whole animation, the alpha plane and the swap buffer saved to files in the host's
// temporary folder ("AnimUndo.dat", "AlphaUndo.dat", "SwapUndo.dat") and put back from them.
// Both report a failure to the user through the host's message box and never leave the host locked.
namespace lv {

// The record beside the three files that makes them one undo (core/FileSet.h): "Undo" restores the three of one
// save or nothing, and says why.
inline constexpr const char* kUndoRecord = "AnimUndo.set";

// False when the undo could not be saved (the user has been told why, and the files that were there are kept
// whole): the run that asked for it must not go on.
[[nodiscard]] bool SaveAnimUndo();
// False when the undo was refused or failed (the user has been told why, and holds everything they had, on the
// frame they stood on); true when it was restored, or when there is no undo to restore.
bool RestoreAnimUndo();

}  // namespace lv
