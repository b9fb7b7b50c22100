/*
 * Builders of test planes: solid colours, planes filled from listed bytes, and position-coded
 * patterns whose three channels differ only by their salt.
 */
#include "support/Planes.h"

#include <stdexcept>

namespace lvtest {

lv::RgbPlanes solid(int32_t W, int32_t H, int r, int g, int b) {
    return lv::RgbPlanes(W, H, static_cast<uint8_t>(r), static_cast<uint8_t>(g), static_cast<uint8_t>(b));
}

lv::ColorPlane plane(int32_t W, int32_t H, std::initializer_list<int> bytes) {
    lv::ColorPlane p(W, H);
    // A byte list whose count differs from the plane's size throws before any byte is written.
    if (bytes.size() != p.size()) throw std::invalid_argument("plane(): wrong number of bytes");
    size_t i = 0;
    for (int b : bytes) p.px[i++] = static_cast<uint8_t>(b);
    return p;
}

lv::ColorPlane pattern(int32_t W, int32_t H, int salt) {
    lv::ColorPlane p(W, H);
    // W and H are the highest indices, so both loops include them; at (1, 2) with salt 85 the byte
    // is 16 + 6 + 85 = 107.
    for (int y = 0; y <= H; ++y)
        for (int x = 0; x <= W; ++x) p.at(x, y) = static_cast<uint8_t>((x * 16 + y * 3 + salt) & 255);
    return p;
}

lv::RgbPlanes patterned(int32_t W, int32_t H) {
    lv::RgbPlanes p;
    p.R = pattern(W, H, 0);
    p.G = pattern(W, H, 85);
    p.B = pattern(W, H, 170);
    return p;
}

}  // namespace lvtest
