#pragma once
// The one kernel call that fades a frame toward its source at the frame's levels. What the source text names is
// read once, where the run starts: "Swap" and "Primary Color" are fetched once per run; "GreyScale" reads the frame
// in hand a second time; the other texts act on the frame itself. A text of no source leaves the frame as it is.
#include "run/Step.h"
#include "transitions/common/FadeLevels.h"

#include <QString>

namespace lv::fades {

enum class Fade { None, Swap, Colour, Grey, Negative, Channel, Brightness, Darkness, Noise };

struct FadeSource {
    explicit FadeSource(const QString& text);
    Fade fade = Fade::None;
    int channel = 0;  // the channel filter's code, for a channel text
};

// Whether a step reads the host's picture: only the fade toward the grey of the frame does, reading the frame again,
// so the host hands every other frame over.
inline FrameRead framesFor(const FadeSource& f) { return f.fade == Fade::Grey ? FrameRead::Copy : FrameRead::Take; }

// The frame in hand faded at the levels toward what the source names: "Swap" the step's source planes, "Primary
// Color" the step's colour.
void fadeFrame(Step& s, const FadeSource& source, Levels levels);

}  // namespace lv::fades
