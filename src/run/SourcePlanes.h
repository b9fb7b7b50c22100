#pragma once
// Source preparation shared by the transition procedures: a source text becomes source planes of the
// picture's size. "Swap" and "Primary Color" are made once per run; the filter sources are made from the
// frame in hand, every frame.
#include "host/HostObject.h"
#include "planes/ColorPlane.h"

#include <QString>
#include <cstdint>
#include <optional>

namespace lv {

struct Rgb {
    uint8_t r = 0, g = 0, b = 0;
};
// The host's packed colour: red in the lowest byte, blue in the third.
Rgb unpackColor(int32_t c);

// Where "Primary Color" goes: into planes of its own, into the copy of the swap buffer that the family
// fetches for every source, or nowhere (Bytes: the family mixes the three bytes in itself).
enum class ColourPlanes { New, IntoSwapCopy, Bytes };

// "Swap": copies of the swap buffer (the buffer itself is never written); "Primary Color": planes
// filled with the primary colour. With IntoSwapCopy the swap copy is made whatever the text; with Bytes
// "Primary Color" makes no planes.
// Any other text gives nothing.
std::optional<RgbPlanes> makeFixedSource(HostObject& host, const QString& text, int32_t W, int32_t H,
                                         ColourPlanes colour = ColourPlanes::New);

// A filter source: the frame in hand read again from the host and passed through the text's filter.
// Any other text gives nothing.
std::optional<RgbPlanes> makeFilterSource(HostObject& host, const QString& text, int32_t W, int32_t H);

// The filter of a filter text applied in place: GreyScale, Negative, or the channel filter at level 0.
void applySourceFilter(RgbPlanes& p, const QString& text, int32_t W, int32_t H);

}  // namespace lv
