#include "run/SourcePlanes.h"

#include "kernels/Kernels.h"
#include "run/SourceKind.h"

namespace lv {

Rgb unpackColor(int32_t c) {
    return Rgb{static_cast<uint8_t>(c & 255), static_cast<uint8_t>((c & 65280) / 256),
               static_cast<uint8_t>((c & 16711680) / 65536)};
}

std::optional<RgbPlanes> makeFixedSource(HostObject& host, const QString& text, int32_t W, int32_t H,
                                         ColourPlanes colour) {
    std::optional<RgbPlanes> source;
    if (colour == ColourPlanes::IntoSwapCopy || text == kSwap) source = host.getSwap();
    if (text == kPrimaryColor && colour != ColourPlanes::Bytes) {
        const Rgb c = unpackColor(host.Quo_getPrimaryColor());
        if (!source) source = RgbPlanes(W, H);
        kern::FillBufferColor(source->R.data(), source->G.data(), source->B.data(), c.r, c.g, c.b, W, H);
    }
    return source;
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

}  // namespace lv
