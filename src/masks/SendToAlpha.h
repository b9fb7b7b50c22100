#pragma once
// The copies into the alpha plane: the alpha plane becomes the grey of the current picture
// (SendMain2Alpha) or of the swap buffer (SendSwap2Alpha), all but its last column and last row, which keep
// what they held. The host's own undo is the only way back; no undo files are written. A failure is shown
// with the host's message box.
namespace lv {

void SendMain2Alpha();
void SendSwap2Alpha();

}  // namespace lv
