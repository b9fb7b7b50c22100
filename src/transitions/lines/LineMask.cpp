#include "transitions/lines/LineMask.h"

#include "core/Random.h"
#include "core/VbText.h"

namespace lv::lines {

ColorPlane buildLineMask(LineRule rule, int32_t W, int32_t H) {
    ColorPlane M(W, H);
    const bool rows = rule == LineRule::ToLeft || rule == LineRule::ToRight;
    const int32_t outer = rows ? H : W;
    const int32_t inner = rows ? W : H;
    const auto step = static_cast<uint8_t>(rule == LineRule::ToLeft ? 255 : 1);  // -1 or +1 in a wrapping byte
    auto phase = static_cast<uint8_t>(rule == LineRule::ToLeft ? 255 : 0);
    for (int32_t k = 0; k <= outer; ++k) {
        // the t-th byte of a ramp is its phase plus t steps, each byte on its own (a row's in one vector pass)
        if (rows) {
            uint8_t* const row = &M.at(0, k);
            for (int32_t t = 0; t <= inner; ++t) row[t] = static_cast<uint8_t>(phase + t * step);
        } else {
            for (int32_t t = 0; t <= inner; ++t)
                M.at(k, rule == LineRule::Up ? H - t : t) = static_cast<uint8_t>(phase + t * step);
        }
        phase = static_cast<uint8_t>(roundEvenInt(Random::next() * 255.0));
    }
    return M;
}

}  // namespace lv::lines
