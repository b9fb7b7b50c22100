/*
 * Turns a SourceName into planes of the picture's size. Start sources come from a swap-buffer
 * copy, a primary-colour fill, or both. Filter sources come from the frame, read again or copied,
 * then filtered in place. The colour is read from the host once, in makeStartSource, and
 * remakeStartPlanes repaints with that saved Rgb.
 */
#include "run/SourcePlanes.h"

#include "kernels/Kernels.h"
#include "run/SourceKind.h"

namespace lv {

namespace {

bool copiesSwap(const SourceName& name, ColourPlanes colour) {
    return colour == ColourPlanes::IntoSwapCopy || colour == ColourPlanes::IntoSwapCopyAfterLock ||
           name.is == SourceName::Is::Swap;
}

bool isColour(const SourceName& name) { return name.is == SourceName::Is::PrimaryColor; }

}  // namespace

Rgb unpackColor(int32_t c) {
    // The top byte is dropped; for example, c = 0x0A1428 gives r 40, g 20, b 10.
    return Rgb{static_cast<uint8_t>(c & 255), static_cast<uint8_t>((c & 65280) / 256),
               static_cast<uint8_t>((c & 16711680) / 65536)};
}

void paintColour(std::optional<RgbPlanes>& planes, const SourceName& name, ColourPlanes colour, Rgb c, int32_t W,
                 int32_t H) {
    // Nothing is painted unless the text is "Primary Color" and the family wants planes; where a
    // swap copy is already present, the fill goes over it.
    if (!isColour(name) || colour == ColourPlanes::Bytes) return;
    if (!planes) planes = RgbPlanes(W, H);
    kern::FillBufferColor(planes->R.data(), planes->G.data(), planes->B.data(), c.r, c.g, c.b, W, H);
}

StartSource makeStartSource(HostObject& host, const SourceName& name, int32_t W, int32_t H, ColourPlanes colour) {
    StartSource source{.name = name};
    if (copiesSwap(name, colour)) source.planes = host.getSwap();
    // With IntoSwapCopyAfterLock the colour is read whatever the text, and the painting is left to
    // remakeStartPlanes.
    const bool afterLock = colour == ColourPlanes::IntoSwapCopyAfterLock;
    if (isColour(name) || afterLock) source.colour = unpackColor(host.Quo_getPrimaryColor());
    if (!afterLock) paintColour(source.planes, name, colour, source.colour, W, H);
    return source;
}

bool remadeIsSwap(const SourceName& name, ColourPlanes colour) {
    // Example: "Primary Color" with IntoSwapCopy gives false, because a fill follows the copy,
    // while "GreyScale" with IntoSwapCopy gives true.
    return copiesSwap(name, colour) && !(isColour(name) && colour != ColourPlanes::Bytes);
}

std::optional<RgbPlanes> remakeStartPlanes(HostObject& host, const SourceName& name, int32_t W, int32_t H,
                                           ColourPlanes colour, Rgb c) {
    std::optional<RgbPlanes> planes;
    // Unlike makeStartSource, this also paints for IntoSwapCopyAfterLock, using the colour saved
    // at the start.
    if (copiesSwap(name, colour)) planes = host.getSwap();
    paintColour(planes, name, colour, c, W, H);
    return planes;
}

std::optional<RgbPlanes> makeMaskSource(HostObject& host, const QString& text, int32_t W, int32_t H) {
    // "Main Buffer" returns the current picture unfiltered; any other text converts implicitly to
    // a SourceName.
    if (text == kMainBuffer) return host.getBuffer();
    return makeStartSource(host, text, W, H).planes;
}

void applySourceFilter(RgbPlanes& p, const SourceName& name, int32_t W, int32_t H) {
    if (name.is == SourceName::Is::Negative) kern::Negative(p.R.data(), p.G.data(), p.B.data(), W, H);
    else if (name.is == SourceName::Is::GreyScale) kern::GreyScale(p.R.data(), p.G.data(), p.B.data(), W, H);
    else if (name.is == SourceName::Is::Channel)
        kern::MixBufferChannels(p.R.data(), p.G.data(), p.B.data(), 0, name.channel, W, H);
}

std::optional<RgbPlanes> makeFilterSource(HostObject& host, const SourceName& name, int32_t W, int32_t H) {
    if (!name.filter()) return std::nullopt;
    RgbPlanes p = host.getBuffer();
    applySourceFilter(p, name, W, H);
    return p;
}

std::optional<RgbPlanes> filterCopy(const RgbPlanes& frame, const SourceName& name, int32_t W, int32_t H) {
    if (!name.filter()) return std::nullopt;
    RgbPlanes p = frame;
    applySourceFilter(p, name, W, H);
    return p;
}

}  // namespace lv
