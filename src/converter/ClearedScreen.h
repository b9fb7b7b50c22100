#pragma once
// The screen under frames with transparent pixels, as the frame chain compares pictures (FrameChain.h): a
// transparent pixel shows as kClear, which no colour of a table equals, so that a picture and the screen it is
// drawn on differ wherever a reader shows them differently; what must be cleared before a picture is drawn, and
// frames written over a part of the screen with a transparent entry for the pixels it shows already.
#include "converter/FrameDelta.h"
#include "converter/GifWriter.h"
#include "converter/Indexing.h"

#include <optional>

namespace converter {

// The colour of a transparent pixel in the pictures a chain compares.
inline constexpr uint32_t kClear = 0xFF000000u;

// A picture's transparent entry shown as kClear.
void markClear(Indexed& p);
// Whether a pixel of the picture is clear.
bool hasClear(const PictureView& p);
// Where `now` is clear and `before` shows a colour: what must be cleared before `now` is drawn; none when
// nowhere.
std::optional<Rect> toClear(const PictureView& now, const PictureView& before);
// The picture with rectangle r cleared; none when its palette has no room for a clear entry.
std::optional<Indexed> clearedIn(const PictureView& p, Rect r);
// The picture as the screen showed it before a frame written over r: its colours outside r, and inside r its
// clear pixels (a frame cannot clear them) and no known colour elsewhere; none when its palette has no room.
std::optional<Indexed> beforeFrameIn(const PictureView& p, Rect r);
// A screen clear everywhere.
Indexed clearScreenOf(int32_t width, int32_t height);
// `now` written over r onto a screen that shows `before` (its pixels of the same colour there may stay as they
// are shown), with a transparent entry where its table has room, taking the global table's colours. A clear
// pixel of `now` must be clear in `before` too.
GifFrame rectOver(GifWriter& out, const PictureView& now, const PictureView& before, Rect r);

}  // namespace converter
