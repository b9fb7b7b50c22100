// The run-time binding of libLumvane.so (src/kernels).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "kernels/Kernels.h"

namespace {

// Built once on first call and never loaded; Proc takes a function returning its library, so this
// one is passed as that function.
lv::kern::Library& noSuchLibrary() {
    static lv::kern::Library lib("libNoSuch.so");
    return lib;
}

TEST(KernelBinding, MissingLibraryNamesTheLibrary) {
    // Naming a missing file does not throw; the error comes at the first symbol lookup.
    lv::kern::Library lib("libNoSuch.so");
    try {
        lib.symbol("Negative");
        FAIL() << "no error for a missing library";
    } catch (const lv::kern::KernelError& e) {
        const std::string what = e.what();
        EXPECT_NE(what.find("libNoSuch.so"), std::string::npos) << what;
        EXPECT_NE(what.find("could not be loaded"), std::string::npos) << what;
    }
}

TEST(KernelBinding, ProcOfMissingLibraryThrowsAtItsCall) {
    // Typed from ::Negative's own declaration; the error is raised at the call, before any buffer
    // is touched, as the unchanged bytes show.
    lv::kern::Proc<decltype(::Negative)> neg{"Negative", &noSuchLibrary};
    std::vector<uint8_t> p(4, 7);
    EXPECT_THROW(neg(p.data(), p.data(), p.data(), 1, 1), lv::kern::KernelError);
    EXPECT_EQ(p, std::vector<uint8_t>(4, 7));
}

TEST(KernelBinding, MissingProcedureNamesTheProcedure) {
    try {
        // The real library loads, so the error names the procedure and the library it was looked
        // up in.
        lv::kern::lumvane().symbol("NoSuchProcedure");
        FAIL() << "no error for a missing procedure";
    } catch (const lv::kern::KernelError& e) {
        const std::string what = e.what();
        EXPECT_NE(what.find("NoSuchProcedure"), std::string::npos) << what;
        EXPECT_NE(what.find("libLumvane.so"), std::string::npos) << what;
    }
    // Building a Proc for a missing name does not throw; the call does.
    lv::kern::Proc<void(int32_t)> missing{"NoSuchProcedure"};
    EXPECT_THROW(missing(1), lv::kern::KernelError);
}

TEST(KernelBinding, RealCallThroughTheBinding) {
    std::vector<uint8_t> r{0, 10, 200, 255}, g(4, 100), b(4, 1);
    lv::kern::Negative(r.data(), g.data(), b.data(), 1, 1);
    // Each byte becomes 255 minus it: 10 gives 245, 200 gives 55, and every 100 in g gives 155.
    EXPECT_EQ(r, (std::vector<uint8_t>{255, 245, 55, 0}));
    EXPECT_EQ(g, std::vector<uint8_t>(4, 155));
    lv::kern::FillBufferColor(r.data(), g.data(), b.data(), 1, 2, 3, 1, 1);
    EXPECT_EQ(r, std::vector<uint8_t>(4, 1));
    EXPECT_EQ(b, std::vector<uint8_t>(4, 3));
    // the mask passed three times is inverted once
    std::vector<uint8_t> m{0, 1, 254, 255};
    // One buffer passed as all three planes comes out inverted once: 0 gives 255, not 0 again.
    lv::kern::Negative(m.data(), m.data(), m.data(), 1, 1);
    EXPECT_EQ(m, (std::vector<uint8_t>{255, 254, 1, 0}));
}

// The 42 names here are as many as the procedure table in AllProceduresTest holds.
TEST(KernelBinding, EveryProcedureResolves) {
    for (const char* name :
         {"AddBuffers", "AlphaMix", "AlphaMixThresh", "ASlideOverlay", "BlindMix", "BoxBlur", "BoxMix", "ChalkFilter",
          "DarkenBuffers", "DiffBuffers", "DoorMix", "FiftyMixBuffers", "FillBufferColor", "GreyOut", "GreyScale",
          "GreyThreshold", "IncreaseBrightness", "IncreaseDarkness", "LightenBuffers", "MixBufferChannels",
          "MixBufferColor", "MixBufferNegative", "MixBuffers", "MultiplyBuffers", "Negative", "NightVision",
          "Posterize", "PushOverlay", "PushStripeMix", "ResizeBuffer", "SketchHard", "SlideOverlay", "SlideStripeMix",
          "SqueezeOverlay", "StretchOverlay", "StripeMix", "Threshold", "ToonFilter", "ToonFilter2", "TriBlur",
          "WhiteNoise", "WhiteNoiseAlpha"})
        EXPECT_NO_THROW(lv::kern::lumvane().symbol(name)) << name;
}

}  // namespace
