#include "support/TransitionTestKit.h"

#include "support/Planes.h"
#include "support/SlotFiles.h"

namespace lvtest {

void TransitionTest::animation(int frames) {
    makeAnimation(W, H, frames);
    fillSwap(swap());
}

void TransitionTest::fillSwap(const lv::RgbPlanes& p) {
    host->model().setSwap(quorvelle::Channel::R, p.R);
    host->model().setSwap(quorvelle::Channel::G, p.G);
    host->model().setSwap(quorvelle::Channel::B, p.B);
}

lv::RgbPlanes TransitionTest::swap() const { return solid(W, H, swapColour_.r, swapColour_.g, swapColour_.b); }

lv::RgbPlanes TransitionTest::stored(int k) const { return storedFrame(W, H, k); }

bool TransitionTest::unchanged(int frames) const {
    for (int i = 0; i < frames; ++i)
        if (!(frame(i) == own(i))) return false;
    return host->model().totalFrames() == frames;
}

void TransitionTest::expectHostGivenBack() const {
    EXPECT_FALSE(host->locked());
    EXPECT_FALSE(host->busyPointer());
    EXPECT_FALSE(host->statusShown());
}

bool subset(const std::vector<bool>& a, const std::vector<bool>& b) {
    for (size_t p = 0; p < a.size(); ++p)
        if (a[p] && !b[p]) return false;
    return true;
}

}  // namespace lvtest
