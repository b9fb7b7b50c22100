#pragma once
// The four fades. FadeTo fades frames first..last toward the source, frame last showing the source alone;
// FadeFrom runs the other way. Fade2Stored fades the animation's end into a stored animation and appends
// the stored frames left over; FadeFromStored puts a stored animation's first frames in front and fades
// from its remaining frames into the animation's first frames. The stored fades take no lock.
#include <QString>
#include <cstdint>

namespace lv {

void FadeTo(int32_t& first, int32_t& last, const QString& source);
void FadeFrom(int32_t& first, int32_t& last, const QString& source);
void Fade2Stored(int32_t& first, int16_t& slot);
void FadeFromStored(int32_t& last, int16_t& slot);

}  // namespace lv
