#pragma once
// One 8-bit channel of a picture. W and H are the highest indices, so a plane holds (W+1)*(H+1) bytes,
// x fastest. A default plane is empty (W = H = -1, no bytes).
#include "planes/PlaneMemory.h"

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <utility>

namespace lv {

struct ColorPlane {
    int32_t W = -1;
    int32_t H = -1;
    PlaneBytes px;

    ColorPlane() = default;
    ColorPlane(int32_t w, int32_t h, uint8_t fill = 0) : W(w), H(h), px(byteCount(w, h)) {
        if (!px.empty()) std::memset(px.data(), fill, px.size());
    }
    // Copies move the bytes with memcpy (the vector's own copy would store them one by one).
    ColorPlane(const ColorPlane& o) : W(o.W), H(o.H), px(o.px.size()) {
        if (!px.empty()) std::memcpy(px.data(), o.px.data(), px.size());
    }
    ColorPlane& operator=(const ColorPlane& o) {
        if (this == &o) return *this;
        if (px.size() != o.px.size()) px = PlaneBytes(o.px.size());
        if (!px.empty()) std::memcpy(px.data(), o.px.data(), px.size());
        W = o.W;
        H = o.H;
        return *this;
    }
    ColorPlane(ColorPlane&&) noexcept = default;
    ColorPlane& operator=(ColorPlane&&) noexcept = default;

    static size_t byteCount(int32_t w, int32_t h) {
        return (w < 0 || h < 0) ? 0 : static_cast<size_t>(w + 1) * static_cast<size_t>(h + 1);
    }
    size_t size() const { return px.size(); }
    bool empty() const { return px.empty(); }
    int32_t stride() const { return W + 1; }
    uint8_t* data() { return px.data(); }
    const uint8_t* data() const { return px.data(); }
    uint8_t& at(int32_t x, int32_t y) { return px[static_cast<size_t>(y) * static_cast<size_t>(W + 1) + x]; }
    uint8_t at(int32_t x, int32_t y) const { return px[static_cast<size_t>(y) * static_cast<size_t>(W + 1) + x]; }
    bool sameSize(const ColorPlane& o) const { return W == o.W && H == o.H; }
    bool operator==(const ColorPlane&) const = default;
};

// The three planes of one picture: a main buffer, the swap buffer, a frame or a stored frame.
struct RgbPlanes {
    ColorPlane R, G, B;

    RgbPlanes() = default;
    RgbPlanes(int32_t w, int32_t h, uint8_t r = 0, uint8_t g = 0, uint8_t b = 0) : R(w, h, r), G(w, h, g), B(w, h, b) {}
    RgbPlanes(const RgbPlanes&) = default;
    RgbPlanes(RgbPlanes&&) noexcept = default;
    RgbPlanes& operator=(RgbPlanes&&) noexcept = default;
    // A copy is whole or not made: planes of the same sizes take the bytes where they are (nothing to allocate,
    // nothing to fail); otherwise all three are made aside first, so memory that runs out between two planes
    // leaves this picture as it was instead of one with R copied and G and B of another size or none.
    RgbPlanes& operator=(const RgbPlanes& o) {
        if (this == &o) return *this;
        if (R.size() == o.R.size() && G.size() == o.G.size() && B.size() == o.B.size()) {
            R = o.R;
            G = o.G;
            B = o.B;
        } else {
            RgbPlanes made(o);
            *this = std::move(made);
        }
        return *this;
    }
    ColorPlane& operator[](int c) { return c == 0 ? R : (c == 1 ? G : B); }
    const ColorPlane& operator[](int c) const { return c == 0 ? R : (c == 1 ? G : B); }
    int32_t W() const { return R.W; }
    int32_t H() const { return R.H; }
    bool operator==(const RgbPlanes&) const = default;
};

}  // namespace lv
