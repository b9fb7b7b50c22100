#pragma once
// The pictures a stripe run is checked against: a frame as the kernel leaves it after the calls a step
// should make, each given by its size, its position worked out by hand and its orientation code.
#include "kernels/Kernels.h"
#include "planes/ColorPlane.h"

#include <initializer_list>

namespace lvtest {

struct StripeCall {
    int32_t size, position, code;
};

// One of the three stripe kernels, which share their arguments.
using StripeKernel = lv::kern::Proc<decltype(::StripeMix)>;

// a with b laid over it by the calls, in order (or, with the push or slide kernel, a moved in over b).
inline lv::RgbPlanes striped(lv::RgbPlanes a, const lv::RgbPlanes& b, std::initializer_list<StripeCall> calls,
                             const StripeKernel& kernel = lv::kern::StripeMix) {
    for (const StripeCall& c : calls)
        kernel(a.R.data(), a.G.data(), a.B.data(), b.R.data(), b.G.data(), b.B.data(), a.W(), a.H(), c.size,
               c.position, c.code);
    return a;
}

}  // namespace lvtest
