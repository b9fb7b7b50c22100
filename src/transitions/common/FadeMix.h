#pragma once
// The one kernel call that fades a frame toward its source at the frame's levels, chosen by the exact
// source text. "Swap" and "Primary Color" are fetched once per run; "GreyScale" reads the frame in hand
// a second time; the other texts act on the frame itself. A text of no source leaves the frame as it is.
#include "host/HostObject.h"
#include "planes/ColorPlane.h"
#include "run/SourcePlanes.h"
#include "transitions/common/FadeLevels.h"

#include <QString>

namespace lv::fades {

struct FadeSource {
    const QString& text;
    const RgbPlanes* swap = nullptr;  // "Swap" only
    Rgb colour;                       // "Primary Color" only
};

void fadeFrame(HostObject& host, RgbPlanes& frame, const FadeSource& source, Levels levels, int32_t W, int32_t H);

}  // namespace lv::fades
