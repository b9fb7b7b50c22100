#pragma once
// A stored animation read over the user's (an undo restored, a slot loaded, an animated mask imported). It is
// weighed before anything is given up: one whose frames do not fit the memory free now is refused in a sentence
// naming the figure. While it loads, the user's animation, its current frame, swap buffer, alpha plane, names and
// unexported mark are kept aside (the host holds both at once, which the weighing counts); a load that fails part
// way, short of memory or on a file cut short, gives all of it back before the failure is told.
#include <QString>
#include <cstdint>
#include <functional>

namespace lv {

class HostObject;

struct LoadedAnimation {
    QString name;            // as the user knows it: "AnimUndo.dat", "Stored Animation #2", "walk.msk"
    int32_t W = 0, H = 0;    // the picture's size in pixels, as Quo_NewBuffer takes it
    int32_t frames = 0;      // 0: a single picture
};

// The bytes such a load makes beside what the host holds, at its peak: three planes a frame and seven more (the
// new buffer's swap buffer, alpha plane and picture, or the frame on its way in).
uint64_t loadBytes(const LoadedAnimation& a);

// Weighs the load, then runs `load` (whose first change of the host is Quo_NewBuffer) with the user's animation
// kept aside. Throws FileError with the refusal, or, once the user's animation is back, with the sentence of
// memory that ran out or the load's own error.
void loadOver(HostObject& host, const LoadedAnimation& a, const std::function<void()>& load);

}  // namespace lv
