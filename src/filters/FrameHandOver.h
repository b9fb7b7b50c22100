#pragma once
// The frames of a run that changes one frame after another in place and writes each back: the host hands each
// frame's planes over (takeBuffer) instead of copying them, and the planes it gives back when a frame is written
// stand in for the next one; the first frame is copied, to have such planes. The host records the same calls as
// for getBuffer and setBuffer, and each byte of a frame is read and written once. While the change runs the host
// shows the stand-in's bytes, so nothing in it may read the host's picture.
#include "host/HostObject.h"

#include <utility>

namespace lv {

class FrameHandOver {
public:
    explicit FrameHandOver(HostObject& host) : host_(host) {}

    // change(planes) on the current picture's planes, which are then written back. Should it fail, a frame that was
    // handed over goes back to the host as the change left it.
    template <class Change>
    void change(Change&& change) {
        const bool taken = !spare_.R.empty();
        RgbPlanes p = taken ? host_.takeBuffer(std::move(spare_)) : host_.getBuffer();
        try {
            change(p);
        } catch (...) {
            if (taken) host_.takeBuffer(std::move(p));
            throw;
        }
        host_.setBuffer(std::move(p));
        spare_ = std::move(p);
    }

private:
    HostObject& host_;
    RgbPlanes spare_;  // the planes the host gave back for the last frame written
};

}  // namespace lv
