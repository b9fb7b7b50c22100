#pragma once
// Whether a GIF file runs whole to its trailer. The image reader stops quietly at the end of what it can
// decode, so a file cut short would otherwise open as a shorter animation with no word of the loss.
#include <QByteArray>

namespace quorvelle {

// True when the blocks after the header follow one another whole up to the trailer; false when the data
// ends first or a byte that starts no block is met.
bool gifStreamIsWhole(const QByteArray& gif);

}  // namespace quorvelle
