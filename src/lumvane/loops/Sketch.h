// The sketches' steps around their blurs: the grey and its negative, and the hard sketch's dodge. Included by
// Table.cpp inside its path's namespace after Math.h, and for the AVX-512 set once more in whole 512-bit vectors:
// both are bound by their arithmetic.

// The planes' lines are asked for kAhead on, as eachPixel does: the grey is enough arithmetic between the loads
// that the processor's own prefetching falls behind.
void greyNegativeL(u8* g, u8* neg, const u8* R, const u8* G, const u8* B, size_t n) {
    size_t i = eachVectorAhead(R, G, B, n, [&](size_t k) {
        const T v = grey8(V::load(R + k), V::load(G + k), V::load(B + k));
        V::store(g + k, v);
        V::store(neg + k, V::xor_(v, V::set8(-1)));
    });
    for (; i < n; ++i) {
        const u8 v = grey(R[i], G[i], B[i]);
        g[i] = v;
        neg[i] = static_cast<u8>(255 - v);
    }
}

// The hard sketch's last steps in 16-bit lanes from an estimate q of num / D that is the quotient or one over (num
// = r 255, D = 255 - x): down one where q D > num (unsigned: a <= b when a -sat b is 0), 255 where r >= D, then
// 255 - min(255, ((255 - q) s) >> 6).
inline T sketchFromEstimate(T q, T D, T rv, T num, T sv) {
    const T c255 = V::set16(255);
    q = V::sub16(V::sub16(q, V::set16(1)), V::eq16(V::subsu16(V::mul16(q, D), num), V::zero()));
    q = V::select(V::gt16(D, rv), q, c255);
    return V::sub16(c255, V::min16(V::srl16<6>(V::mul16(V::sub16(c255, q), sv)), c255));
}

// SketchHard: q = min(255, r 255 / (255 - x)) (255 where x = 255), dark = min(255, ((255 - q) s) >> 6), 255 - dark.
// Where r < D = 255 - x the quotient is below 255: a float estimate from the reciprocal of D (relative error at
// most 1.5 2^-12, so within one of the true quotient) corrected by one step up and one down in exact 16-bit
// products; elsewhere q is 255.
#if LV_AVX512
// In whole 512-bit vectors the quotient comes from a table of 16-bit reciprocals m = ceil(65536 / D) (D >= 2; D = 1
// meets r = 0 alone), looked up by D's bytes, a table of the low and one of the high bytes: num m / 65536 lies in
// [num / D, num / D + num / 65536), so floor(num m / 65536) is q or q + 1, and one step down where q D > num makes
// it exact.
constexpr bool kSketchTable = false;
struct SketchReciprocals {
    alignas(64) u8 lo[256];
    alignas(64) u8 hi[256];
};
constexpr SketchReciprocals sketchReciprocals() {
    SketchReciprocals t{};
    for (u32 D = 0; D < 256; ++D) {
        const u32 m = D < 2 ? 65535 : (65536 + D - 1) / D;
        t.lo[D] = static_cast<u8>(m & 255);
        t.hi[D] = static_cast<u8>(m >> 8);
    }
    return t;
}
constexpr SketchReciprocals kSketchReciprocals = sketchReciprocals();
void sketchL(u8* d, const u8* r, size_t n, u32 s, const u8*) {
    const T sv = V::set16(static_cast<int>(s)), c255 = V::set16(255);
    const V::Table256 mLo = V::table256(kSketchReciprocals.lo), mHi = V::table256(kSketchReciprocals.hi);
    auto half = [&](T D, T rv, T m) {  // 16-bit lanes
        const T num = V::mul16(rv, c255);
        return sketchFromEstimate(V::mulhi16(num, m), D, rv, num, sv);
    };
    each2(d, r, n,
          [&](T x, T rv) {
              const T D = V::xor_(x, V::set8(-1));
              const T lo = V::lookup(mLo, D), hi = V::lookup(mHi, D);
              return V::packu16(half(V::lo8(D), V::lo8(rv), V::zip8lo(lo, hi)),
                                half(V::hi8(D), V::hi8(rv), V::zip8hi(lo, hi)));
          },
          [=](u8 x, u8 rv) { return sketchAt(x, rv, s); });
}
#elif !LV_AVX2
// In four float lanes the estimate costs more than a lookup per byte in the call's table of every pair.
constexpr bool kSketchTable = true;
void sketchL(u8* d, const u8* r, size_t n, u32, const u8* table) {
    for (size_t i = 0; i < n; ++i) d[i] = table[static_cast<u32>(d[i]) << 8 | r[i]];
}
#else
constexpr bool kSketchTable = false;
void sketchL(u8* d, const u8* r, size_t n, u32 s, const u8*) {
    const T sv = V::set16(static_cast<int>(s)), c255 = V::set16(255), one = V::set16(1), zero = V::zero();
    auto half = [&](T D, T rv) {  // 16-bit lanes
        const T num = V::mul16(rv, c255);
        auto estimate = [&](T n32, T d32) { return V::truncate(V::mulf(V::tofloat(n32), V::rcp(V::tofloat(d32)))); };
        T q = V::packs32(estimate(V::lo16(num), V::lo16(D)), estimate(V::hi16(num), V::hi16(D)));
        q = V::min16(V::max16(q, zero), V::set16(254));
        // up one where (q + 1) D <= num: then q is the quotient or one over
        q = V::sub16(q, V::eq16(V::subsu16(V::mul16(V::add16(q, one), D), num), zero));
        return sketchFromEstimate(q, D, rv, num, sv);
    };
    each2(d, r, n,
          [&](T x, T rv) {
              const T D = V::xor_(x, V::set8(-1));
              return V::packu16(half(V::lo8(D), V::lo8(rv)), half(V::hi8(D), V::hi8(rv)));
          },
          [=](u8 x, u8 rv) { return sketchAt(x, rv, s); });
}
#endif
