#include "run/SourcePlanes.h"

#include "kernels/Kernels.h"
#include "run/SourceKind.h"

namespace lv {

namespace {

bool copiesSwap(const QString& text, ColourPlanes colour) {
    return colour == ColourPlanes::IntoSwapCopy || colour == ColourPlanes::IntoSwapCopyAfterLock || text == kSwap;
}

}  // namespace

Rgb unpackColor(int32_t c) {
    return Rgb{static_cast<uint8_t>(c & 255), static_cast<uint8_t>((c & 65280) / 256),
               static_cast<uint8_t>((c & 16711680) / 65536)};
}

void paintColour(std::optional<RgbPlanes>& planes, const QString& text, ColourPlanes colour, Rgb c, int32_t W,
                 int32_t H) {
    if (text != kPrimaryColor || colour == ColourPlanes::Bytes) return;
    if (!planes) planes = RgbPlanes(W, H);
    kern::FillBufferColor(planes->R.data(), planes->G.data(), planes->B.data(), c.r, c.g, c.b, W, H);
}

StartSource makeStartSource(HostObject& host, const QString& text, int32_t W, int32_t H, ColourPlanes colour) {
    StartSource source;
    if (copiesSwap(text, colour)) source.planes = host.getSwap();
    const bool afterLock = colour == ColourPlanes::IntoSwapCopyAfterLock;
    if (text == kPrimaryColor || afterLock) source.colour = unpackColor(host.Quo_getPrimaryColor());
    if (!afterLock) paintColour(source.planes, text, colour, source.colour, W, H);
    return source;
}

bool remadeIsSwap(const QString& text, ColourPlanes colour) {
    return copiesSwap(text, colour) && !(text == kPrimaryColor && colour != ColourPlanes::Bytes);
}

std::optional<RgbPlanes> remakeStartPlanes(HostObject& host, const QString& text, int32_t W, int32_t H,
                                           ColourPlanes colour, Rgb c) {
    std::optional<RgbPlanes> planes;
    if (copiesSwap(text, colour)) planes = host.getSwap();
    paintColour(planes, text, colour, c, W, H);
    return planes;
}

std::optional<RgbPlanes> makeMaskSource(HostObject& host, const QString& text, int32_t W, int32_t H) {
    if (text == kMainBuffer) return host.getBuffer();
    return makeStartSource(host, text, W, H).planes;
}

void applySourceFilter(RgbPlanes& p, const QString& text, int32_t W, int32_t H) {
    if (text == kNegative) kern::Negative(p.R.data(), p.G.data(), p.B.data(), W, H);
    else if (text == kGreyScale) kern::GreyScale(p.R.data(), p.G.data(), p.B.data(), W, H);
    else if (const int code = channelCode(text); code != 0)
        kern::MixBufferChannels(p.R.data(), p.G.data(), p.B.data(), 0, code, W, H);
}

std::optional<RgbPlanes> makeFilterSource(HostObject& host, const QString& text, int32_t W, int32_t H) {
    if (!isFilterSource(text)) return std::nullopt;
    RgbPlanes p = host.getBuffer();
    applySourceFilter(p, text, W, H);
    return p;
}

std::optional<RgbPlanes> filterCopy(const RgbPlanes& frame, const QString& text, int32_t W, int32_t H) {
    if (!isFilterSource(text)) return std::nullopt;
    RgbPlanes p = frame;
    applySourceFilter(p, text, W, H);
    return p;
}

}  // namespace lv
