#include "masks/SendToAlpha.h"

#include "core/HostRelease.h"
#include "host/HostObject.h"
#include "masks/Grey.h"

#include <algorithm>

namespace lv {

namespace {

void sendToAlpha(RgbPlanes (HostObject::*source)()) {
    HostObject host;
    try {
        const int32_t H = host.Quo_BufferHeight(), W = host.Quo_BufferWidth();
        host.Quo_AlphaOn();
        const RgbPlanes s = (host.*source)();
        ColorPlane A = host.Quo_GetABuffer();
        host.Quo_SaveUndo();
        // Only where every plane reaches: the host gives planes of the picture's size, but a smaller one must
        // never be read or written past its end.
        const int32_t cols = std::min({W, A.W + 1, s.R.W + 1, s.G.W + 1, s.B.W + 1});
        const int32_t rows = std::min({H, A.H + 1, s.R.H + 1, s.G.H + 1, s.B.H + 1});
        for (int32_t y = 0; y < H; ++y) {
            if (y < rows)
                for (int32_t x = 0; x < cols; ++x) A.at(x, y) = greyOf(s.R.at(x, y), s.G.at(x, y), s.B.at(x, y));
            if (y % 20 == 1) host.Quo_SetProgress(100.0 / H * y);
        }
        host.Quo_SetProgress(0);
        host.Quo_SetAbuffer(A);
        host.Quo_AlphaOff();
        host.Quo_AlphaOn();
        host.Quo_InitMarquee();
    } catch (const std::exception& e) {
        reportError(host, e);
    }
}

}  // namespace

void SendMain2Alpha() { sendToAlpha(&HostObject::getBuffer); }
void SendSwap2Alpha() { sendToAlpha(&HostObject::getSwap); }

}  // namespace lv
