#pragma once
// The binding of the kernel library. The library is found by its bare name, the program's own folder
// first, loaded at the first call; each procedure is resolved at its own first call. A missing library
// or procedure throws KernelError naming it, to the caller.
//
//     lv::kern::Negative(m, m, m, W, H);
#include "lumvane/Fused.h"
#include "lumvane/FusedFlicker.h"
#include "lumvane/Lumvane.h"

#include <stdexcept>
#include <string>

namespace lv::kern {

class KernelError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// One shared library, opened on first use.
class Library {
public:
    explicit Library(std::string fileName);
    ~Library();
    Library(const Library&) = delete;
    Library& operator=(const Library&) = delete;

    void* symbol(const char* name);  // throws KernelError
    const std::string& fileName() const { return fileName_; }

private:
    void open();
    std::string fileName_;
    void* handle_ = nullptr;
};

Library& lumvane();  // the kernel library, "libLumvane.so"

// A procedure of a library, typed by the library's own declaration and bound at its first call.
template <typename Sig>
class Proc;

template <typename R, typename... A>
class Proc<R(A...)> {
public:
    using Signature = R(A...);
    using Fn = R (*)(A...);

    constexpr explicit Proc(const char* name, Library& (*lib)() = &lumvane) : name_(name), lib_(lib) {}
    R operator()(A... args) const { return bound()(args...); }
    const char* name() const { return name_; }

    // The procedure's address, resolved at the first use.
    Fn bound() const {
        if (!fn_) fn_ = reinterpret_cast<Fn>(lib_().symbol(name_));
        return fn_;
    }
    // Later calls go to fn: a test puts a recording procedure in the library's place and back again.
    void rebind(Fn fn) { fn_ = fn; }

private:
    const char* name_;
    Library& (*lib_)();
    mutable Fn fn_ = nullptr;
};

#define LV_KERNEL(name) inline Proc<decltype(::name)> name{#name};
LV_KERNEL(AddBuffers)
LV_KERNEL(DarkenBuffers)
LV_KERNEL(DiffBuffers)
LV_KERNEL(FiftyMixBuffers)
LV_KERNEL(LightenBuffers)
LV_KERNEL(MultiplyBuffers)
LV_KERNEL(AlphaMix)
LV_KERNEL(AlphaMixThresh)
LV_KERNEL(BoxMix)
LV_KERNEL(MixBuffers)
LV_KERNEL(MixBufferColor)
LV_KERNEL(MixBufferNegative)
LV_KERNEL(MixBufferChannels)
LV_KERNEL(IncreaseBrightness)
LV_KERNEL(IncreaseDarkness)
LV_KERNEL(FillBufferColor)
LV_KERNEL(GreyScale)
LV_KERNEL(Negative)
LV_KERNEL(ResizeBuffer)
LV_KERNEL(Threshold)
LV_KERNEL(WhiteNoise)
LV_KERNEL(WhiteNoiseAlpha)
LV_KERNEL(BoxBlur)
LV_KERNEL(TriBlur)
LV_KERNEL(ChalkFilter)
LV_KERNEL(GreyOut)
LV_KERNEL(GreyThreshold)
LV_KERNEL(NightVision)
LV_KERNEL(Posterize)
LV_KERNEL(SketchHard)
LV_KERNEL(ToonFilter)
LV_KERNEL(ToonFilter2)
LV_KERNEL(ASlideOverlay)
LV_KERNEL(BlindMix)
LV_KERNEL(DoorMix)
LV_KERNEL(PushOverlay)
LV_KERNEL(SlideOverlay)
LV_KERNEL(StripeMix)
LV_KERNEL(PushStripeMix)
LV_KERNEL(SlideStripeMix)
LV_KERNEL(SqueezeOverlay)
LV_KERNEL(StretchOverlay)
// the library's own fused passes
LV_KERNEL(LumvaneFlicker)
LV_KERNEL(LumvaneFlickerWeighted)
LV_KERNEL(LumvaneAlphaMixBox)
LV_KERNEL(LumvaneAlphaMixBoxInto)
LV_KERNEL(LumvaneTakeAtLeast)
LV_KERNEL(LumvaneMixThenAlphaMix)
LV_KERNEL(LumvaneChannelThreshold)
LV_KERNEL(LumvaneGreyCut)
LV_KERNEL(LumvaneBlurPasses)
LV_KERNEL(LumvaneToon)
LV_KERNEL(LumvaneSketchSoft)
LV_KERNEL(LumvaneSketchHard)
#undef LV_KERNEL

}  // namespace lv::kern
