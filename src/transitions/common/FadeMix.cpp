#include "transitions/common/FadeMix.h"

#include "kernels/Kernels.h"
#include "run/SourceKind.h"

namespace lv::fades {

void fadeFrame(HostObject& host, RgbPlanes& frame, const FadeSource& source, Levels levels, int32_t W, int32_t H) {
    uint8_t* r = frame.R.data();
    uint8_t* g = frame.G.data();
    uint8_t* b = frame.B.data();
    const QString& t = source.text;
    const int32_t keep = levels.keep, effect = levels.effect;
    if (t == kSwap) {
        const RgbPlanes& s = *source.swap;
        kern::MixBuffers(r, g, b, s.R.data(), s.G.data(), s.B.data(), keep, W, H);
    } else if (t == kPrimaryColor) {
        kern::MixBufferColor(r, g, b, source.colour.r, source.colour.g, source.colour.b, keep, W, H);
    } else if (t == kGreyScale) {
        RgbPlanes grey = host.getBuffer();
        kern::GreyScale(grey.R.data(), grey.G.data(), grey.B.data(), W, H);
        kern::MixBuffers(r, g, b, grey.R.data(), grey.G.data(), grey.B.data(), keep, W, H);
    } else if (t == kNegative) {
        kern::MixBufferNegative(r, g, b, effect, W, H);
    } else if (const int code = channelCode(t); code != 0) {
        kern::MixBufferChannels(r, g, b, keep, code, W, H);
    } else if (t == kBrightness) {
        kern::IncreaseBrightness(r, g, b, effect, W, H);
    } else if (t == kDarkness) {
        kern::IncreaseDarkness(r, g, b, effect, W, H);
    } else if (t == kWhiteNoise) {
        kern::WhiteNoise(r, g, b, effect, W, H);
    }
}

}  // namespace lv::fades
