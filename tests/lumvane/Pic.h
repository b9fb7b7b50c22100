// Small pictures for the kernel table tests.
#pragma once
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <vector>

#include "lumvane/Lumvane.h"
#include "lumvane/Tuning.h"

namespace kt {

using Plane = std::vector<uint8_t>;

inline size_t bytes(int W, int H) { return static_cast<size_t>(W + 1) * static_cast<size_t>(H + 1); }

// A plane from its bytes row by row, or made by f(x, y).
inline Plane plane(std::initializer_list<int> v) {
    Plane p;
    for (int b : v) p.push_back(static_cast<uint8_t>(b));
    return p;
}
inline Plane make(int W, int H, const std::function<int(int, int)>& f) {
    Plane p(bytes(W, H));
    for (int y = 0; y <= H; ++y)
        for (int x = 0; x <= W; ++x) p[static_cast<size_t>(y) * (W + 1) + x] = static_cast<uint8_t>(f(x, y));
    return p;
}
// Telling positions apart: (x * 16 + y * 3 + salt) & 255.
inline Plane pattern(int W, int H, int salt = 0) {
    return make(W, H, [=](int x, int y) { return (x * 16 + y * 3 + salt) & 255; });
}

// Bytes that reach every lane and value: a multiplicative hash of the position.
inline Plane hashed(int W, int H, uint32_t salt) {
    Plane p(bytes(W, H));
    for (size_t i = 0; i < p.size(); ++i) p[i] = static_cast<uint8_t>(((i + 1) * 2654435761u + salt * 40503u) >> 24);
    return p;
}

struct Pic {
    int W = 0, H = 0;
    Plane R, G, B;
    Pic() = default;
    Pic(int w, int h, int r = 0, int g = 0, int b = 0)
        : W(w), H(h), R(bytes(w, h), uint8_t(r)), G(bytes(w, h), uint8_t(g)), B(bytes(w, h), uint8_t(b)) {}
    static Pic patterned(int w, int h, int salt = 0) {
        Pic p(w, h);
        p.R = pattern(w, h, salt);
        p.G = pattern(w, h, salt + 85);
        p.B = pattern(w, h, salt + 170);
        return p;
    }
    static Pic of(int w, int h, Plane r, Plane g, Plane b) {
        Pic p(w, h);
        p.R = std::move(r);
        p.G = std::move(g);
        p.B = std::move(b);
        return p;
    }
    uint8_t* r() { return R.data(); }
    uint8_t* g() { return G.data(); }
    uint8_t* b() { return B.data(); }
    const uint8_t* r() const { return R.data(); }
    const uint8_t* g() const { return G.data(); }
    const uint8_t* b() const { return B.data(); }
    uint8_t at(int c, int x, int y) const {
        const Plane& p = c == 0 ? R : (c == 1 ? G : B);
        return p[static_cast<size_t>(y) * (W + 1) + x];
    }
    bool operator==(const Pic& o) const = default;
};

// A way for the library to work: instruction set (0 the widest, 1 SSE2, 2 AVX2, 3 AVX-512), threads (0 one per
// core) and the least bytes of a band (0 the default). startWay is the one the binary was started with (Main.cpp).
struct Way {
    int path = 0, threads = 1, band = 0;
};
extern Way startWay;
inline void use(const Way& w) {
    LumvaneUsePath(w.path);
    LumvaneUseThreads(w.threads, w.band);
}

// Reference rounding: to nearest, halves to even (as std::nearbyint in the default mode).
inline int nearest(double v) { return static_cast<int>(std::nearbyint(v)); }

}  // namespace kt
