/*
 * Reads a source text once into a fade kind, then applies that kind to each step's frame with one
 * kernel call. The constructor tries SourceName first and then three fixed texts. fadeFrame
 * switches on the stored kind: it passes keep to the kernels that blend two pictures, and effect
 * to those that act on the frame alone.
 */
#include "transitions/common/FadeMix.h"

#include "kernels/Kernels.h"
#include "run/SourceKind.h"

namespace lv::fades {

FadeSource::FadeSource(const QString& text) {
    using enum SourceName::Is;
    const SourceName name(text);
    // The channel code is copied whatever the kind; only Fade::Channel reads it.
    channel = name.channel;
    switch (name.is) {
        case Swap: fade = Fade::Swap; return;
        case PrimaryColor: fade = Fade::Colour; return;
        case GreyScale: fade = Fade::Grey; return;
        case Negative: fade = Fade::Negative; return;
        case Channel: fade = Fade::Channel; return;
        case Other: break;
    }
    // A text that SourceName leaves as Other is matched exactly against three constants; any other
    // text fades nothing.
    fade = text == kBrightness ? Fade::Brightness
           : text == kDarkness ? Fade::Darkness
           : text == kWhiteNoise ? Fade::Noise
                                 : Fade::None;
}

void fadeFrame(Step& s, const FadeSource& source, Levels levels) {
    uint8_t* r = s.frame.R.data();
    uint8_t* g = s.frame.G.data();
    uint8_t* b = s.frame.B.data();
    const int32_t keep = levels.keep, effect = levels.effect, W = s.W, H = s.H;
    switch (source.fade) {
        case Fade::Swap: {
            const RgbPlanes& p = *s.source;
            kern::MixBuffers(r, g, b, p.R.data(), p.G.data(), p.B.data(), keep, W, H);
            break;
        }
        case Fade::Colour: kern::MixBufferColor(r, g, b, s.colour.r, s.colour.g, s.colour.b, keep, W, H); break;
        case Fade::Grey: {
            // The host's picture is fetched again and greyed as a separate copy, so the frame
            // blends toward its own grey.
            RgbPlanes grey = s.host.getBuffer();
            kern::GreyScale(grey.R.data(), grey.G.data(), grey.B.data(), W, H);
            kern::MixBuffers(r, g, b, grey.R.data(), grey.G.data(), grey.B.data(), keep, W, H);
            break;
        }
        // These four kernels take effect rather than keep, so an effect of 0 leaves the frame
        // unchanged.
        case Fade::Negative: kern::MixBufferNegative(r, g, b, effect, W, H); break;
        case Fade::Channel: kern::MixBufferChannels(r, g, b, keep, source.channel, W, H); break;
        case Fade::Brightness: kern::IncreaseBrightness(r, g, b, effect, W, H); break;
        case Fade::Darkness: kern::IncreaseDarkness(r, g, b, effect, W, H); break;
        case Fade::Noise: kern::WhiteNoise(r, g, b, effect, W, H); break;
        case Fade::None: break;
    }
}

}  // namespace lv::fades
