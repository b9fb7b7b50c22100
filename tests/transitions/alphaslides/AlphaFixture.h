#pragma once
// A transition fixture whose every animation carries one alpha plane (the host keeps one for all frames),
// so that the checks it inherits, which make their own animations, run through that alpha.
#include "planes/ColorPlane.h"

#include <functional>

namespace lvtest {

template <class Fixture>
class WithAlpha : public Fixture {
protected:
    void animation(int frames) override {
        Fixture::animation(frames);
        this->host->model().setAlpha(alpha());
    }

    // The alpha plane of the next animation: opaque unless a test says otherwise.
    std::function<lv::ColorPlane()> alpha = [this] { return lv::ColorPlane(this->W, this->H, 255); };
};

}  // namespace lvtest
