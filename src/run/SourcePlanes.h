#pragma once
// Source preparation shared by the transition procedures: a source text becomes source planes of the
// picture's size. "Swap" and "Primary Color" are made once per run (and again where a family renews
// them); the filter sources are made from the frame in hand, every frame.
#include "host/HostObject.h"
#include "planes/ColorPlane.h"
#include "run/SourceKind.h"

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
// IntoSwapCopyAfterLock: into the swap copy too, the colour read with the source whatever the text (before
// the lock where the family locks after it) but painted only once the host is locked: by the top of every
// frame instead, where the source is remade there, so that no fill goes into a copy no frame uses.
enum class ColourPlanes { New, IntoSwapCopy, IntoSwapCopyAfterLock, Bytes };

// A source made at the start of a run: what its text names, its planes (none where the text names none)
// and, for "Primary Color", the colour's bytes as read then. The run hands it on to every frame.
struct StartSource {
    SourceName name;
    std::optional<RgbPlanes> planes = {};
    Rgb colour = {};
};

// "Swap": copies of the swap buffer (the buffer itself is never written); "Primary Color": the colour read
// from the host once, and planes filled with it. With IntoSwapCopy the swap copy is made first, whatever
// the text; with IntoSwapCopyAfterLock the colour is read as well, and nothing painted yet; with Bytes
// "Primary Color" makes no planes. Any other text gives no planes.
StartSource makeStartSource(HostObject& host, const SourceName& name, int32_t W, int32_t H,
                            ColourPlanes colour = ColourPlanes::New);
// Whether the planes made again for the text are the swap buffer as it stands (no colour painted into them).
bool remadeIsSwap(const SourceName& name, ColourPlanes colour);
// The same planes made again, the colour taken as it was read before.
std::optional<RgbPlanes> remakeStartPlanes(HostObject& host, const SourceName& name, int32_t W, int32_t H,
                                           ColourPlanes colour, Rgb c);
// Planes painted with the colour where the text is "Primary Color" (new planes where there are none).
void paintColour(std::optional<RgbPlanes>& planes, const SourceName& name, ColourPlanes colour, Rgb c, int32_t W,
                 int32_t H);

// A filter source: the frame in hand read again from the host and passed through the text's filter.
// Any other text gives nothing.
std::optional<RgbPlanes> makeFilterSource(HostObject& host, const SourceName& name, int32_t W, int32_t H);
// A filter source made from a copy of the frame already read: no host call.
std::optional<RgbPlanes> filterCopy(const RgbPlanes& frame, const SourceName& name, int32_t W, int32_t H);

// A source of the alpha-mask dialogs: "Main Buffer" the current picture as it stands, "Swap" and "Primary
// Color" as makeStartSource makes them. Any other text gives nothing.
std::optional<RgbPlanes> makeMaskSource(HostObject& host, const QString& text, int32_t W, int32_t H);

// The filter of a filter text applied in place: GreyScale, Negative, or the channel filter at level 0.
void applySourceFilter(RgbPlanes& p, const SourceName& name, int32_t W, int32_t H);

}  // namespace lv
