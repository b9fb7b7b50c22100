#pragma once
// What the shape and circle runs are checked against: a picture taking another's pixels where a mask lies
// below a level (the threshold mix) or at or above it (the cut of a thresholded mask), the swap buffer as the
// host holds it, and a host window that renews the swap buffer and the primary colour at every frame.
#include "planes/ColorPlane.h"
#include "quorvelle/Quorvelle.h"

namespace lvtest {

// out with in's value in every cell whose mask value lies below t.
inline lv::RgbPlanes shaped(lv::RgbPlanes out, const lv::RgbPlanes& in, const lv::ColorPlane& M, int t) {
    for (int c = 0; c < 3; ++c)
        for (size_t p = 0; p < M.size(); ++p)
            if (M.px[p] < t) out[c].px[p] = in[c].px[p];
    return out;
}

// out with in's value in every cell whose mask value is at least level.
inline lv::RgbPlanes cut(lv::RgbPlanes out, const lv::RgbPlanes& in, const lv::ColorPlane& M, int level) {
    for (int c = 0; c < 3; ++c)
        for (size_t p = 0; p < M.size(); ++p)
            if (M.px[p] >= level) out[c].px[p] = in[c].px[p];
    return out;
}

inline lv::RgbPlanes swapNow(quorvelle::Quorvelle& host) {
    using quorvelle::Channel;
    lv::RgbPlanes p;
    p.R = host.model().swap(Channel::R);
    p.G = host.model().swap(Channel::G);
    p.B = host.model().swap(Channel::B);
    return p;
}

// A host window that, whenever the host moves to a frame, fills the swap buffer with 100 + the frame's number
// and makes the primary colour red 60 + that number: a source made again shows which frame it was made at.
class ChangingSwapAndColour : public quorvelle::HostView {
public:
    explicit ChangingSwapAndColour(quorvelle::Quorvelle& host) : host_(host) {}
    void modelChanged() override {
        const int i = host_.model().currentFrame();
        const lv::ColorPlane p(host_.model().width(), host_.model().height(), static_cast<uint8_t>(100 + i));
        for (auto c : {quorvelle::Channel::R, quorvelle::Channel::G, quorvelle::Channel::B}) host_.model().setSwap(c, p);
        host_.setPrimaryColor(60 + i);
    }

private:
    quorvelle::Quorvelle& host_;
};

}  // namespace lvtest
