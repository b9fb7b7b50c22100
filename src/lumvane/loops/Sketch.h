// The sketches' steps around their blurs: the grey and its negative, and the hard sketch's dodge. Included by
// Table.cpp inside its path's namespace after Math.h, and for the AVX-512 set once more in whole 512-bit vectors:
// both are bound by their arithmetic.

// The planes' lines are asked for kAhead on, as eachPixel does: the grey is enough arithmetic between the loads
// that the processor's own prefetching falls behind. With Negative, neg := 255 - the grey too.
template <bool Negative>
void greyRowL(u8* g, u8* neg, const u8* R, const u8* G, const u8* B, size_t n) {
    size_t i = eachVectorAhead(R, G, B, n, [&](size_t k) {
        const T v = grey8(V::load(R + k), V::load(G + k), V::load(B + k));
        V::store(g + k, v);
        if constexpr (Negative) V::store(neg + k, V::xor_(v, V::set8(-1)));
    });
    for (; i < n; ++i) {
        const u8 v = grey(R[i], G[i], B[i]);
        g[i] = v;
        if constexpr (Negative) neg[i] = static_cast<u8>(255 - v);
    }
}
void greyNegativeL(u8* g, u8* neg, const u8* R, const u8* G, const u8* B, size_t n) {
    greyRowL<true>(g, neg, R, G, B, n);
}
void greyIntoL(u8* g, const u8* R, const u8* G, const u8* B, size_t n) { greyRowL<false>(g, nullptr, R, G, B, n); }

// The hard sketch over whole vectors by step(D, r), D = 255 - the blurred negative: from the blurred negative in d
// into d, or from the blurred grey b (which is D) and the reference in R into all three planes.
template <class Step>
void sketchEach(u8* d, const u8* r, size_t n, u32 s, const Step& step) {
    each2(d, r, n, [&](T x, T rv) { return step(V::xor_(x, V::set8(-1)), rv); },
          [=](u8 x, u8 rv) { return sketchAt(x, rv, s); });
}
template <class Step>
void sketchOfGreyEach(u8* R, u8* G, u8* B, const u8* b, size_t n, u32 s, const Step& step) {
    size_t i = 0;
    for (; i + V::kBytes <= n; i += V::kBytes) {
        const T v = step(V::load(b + i), V::load(R + i));
        V::store(R + i, v);
        V::store(G + i, v);
        V::store(B + i, v);
    }
    for (; i < n; ++i) R[i] = G[i] = B[i] = sketchAt(static_cast<u8>(255 - b[i]), R[i], s);
}

// SketchHard: q = min(255, r 255 / (255 - x)) (255 where x = 255), dark = min(255, ((255 - q) s) >> 6), 255 - dark.
// Where r < D = 255 - x the quotient is below 255: a float estimate from the reciprocal of D (relative error at
// most 1.5 2^-12, so within one of the true quotient) corrected by one step up and one down in exact 16-bit
// products; elsewhere q is 255.
#if LV_AVX512
// In whole 512-bit vectors the quotient comes from a table of 16-bit reciprocals m = ceil(65536 / D) (D >= 2; D < 2
// meets r < D at r = 0 alone, where the estimate is 0), looked up by D's bytes, a table of the low and one of the
// high bytes: num m / 65536 lies in [num / D, num / D + num / 65536), so floor(num m / 65536) is q or q + 1, and one
// step down where q D > num makes it exact. Where r >= D the lanes' arithmetic is left as it falls and the byte
// set to 255 at the end; elsewhere packing to bytes clips the darkness to 255.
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
struct SketchStep {
    T sv, c255 = V::set16(255), ones = V::set8(-1);
    V::Table256 mLo = V::table256(kSketchReciprocals.lo), mHi = V::table256(kSketchReciprocals.hi);
    explicit SketchStep(u32 s) : sv(V::set16(static_cast<int>(s))) {}
    T operator()(T D, T rv) const {
        auto darkness = [&](T Dh, T rh, T m) {  // 16-bit lanes: ((255 - q) s) >> 6
            const T num = V::mul16(rh, c255);
            T q = V::mulhi16(num, m);
            q = _mm512_mask_sub_epi16(q, _mm512_cmpgt_epu16_mask(V::mul16(q, Dh), num), q, V::set16(1));
            return V::srl16<6>(V::mul16(V::subsu16(c255, q), sv));
        };
        const T lo = V::lookup(mLo, D), hi = V::lookup(mHi, D);
        const T dark = V::packu16(darkness(V::lo8(D), V::lo8(rv), V::zip8lo(lo, hi)),
                                  darkness(V::hi8(D), V::hi8(rv), V::zip8hi(lo, hi)));
        return _mm512_mask_subs_epu8(ones, _mm512_cmplt_epu8_mask(rv, D), ones, dark);
    }
};
#elif !LV_AVX2
// In four float lanes the estimate costs more than a lookup per byte in the call's table of every pair.
constexpr bool kSketchTable = true;
void sketchL(u8* d, const u8* r, size_t n, u32, const u8* table) {
    for (size_t i = 0; i < n; ++i) d[i] = table[static_cast<u32>(d[i]) << 8 | r[i]];
}
void sketchOfGreyL(u8* R, u8* G, u8* B, const u8* b, size_t n, u32, const u8* table) {
    for (size_t i = 0; i < n; ++i) R[i] = G[i] = B[i] = table[static_cast<u32>(255 - b[i]) << 8 | R[i]];
}
#else
constexpr bool kSketchTable = false;
// The hard sketch's last steps in 16-bit lanes from an estimate q of num / D that is the quotient or one over (num
// = r 255, D = 255 - x): down one where q D > num (unsigned: a <= b when a -sat b is 0), 255 where r >= D, then
// 255 - min(255, ((255 - q) s) >> 6).
inline T sketchFromEstimate(T q, T D, T rv, T num, T sv) {
    const T c255 = V::set16(255);
    q = V::sub16(V::sub16(q, V::set16(1)), V::eq16(V::subsu16(V::mul16(q, D), num), V::zero()));
    q = V::select(V::gt16(D, rv), q, c255);
    return V::sub16(c255, V::min16(V::srl16<6>(V::mul16(V::sub16(c255, q), sv)), c255));
}

struct SketchStep {
    T sv, c255 = V::set16(255), one = V::set16(1), zero = V::zero();
    explicit SketchStep(u32 s) : sv(V::set16(static_cast<int>(s))) {}
    T operator()(T D, T rv) const {
        auto half = [&](T Dh, T rh) {  // 16-bit lanes
            const T num = V::mul16(rh, c255);
            auto estimate = [&](T n32, T d32) { return V::truncate(V::mulf(V::tofloat(n32), V::rcp(V::tofloat(d32)))); };
            T q = V::packs32(estimate(V::lo16(num), V::lo16(Dh)), estimate(V::hi16(num), V::hi16(Dh)));
            q = V::min16(V::max16(q, zero), V::set16(254));
            // up one where (q + 1) D <= num: then q is the quotient or one over
            q = V::sub16(q, V::eq16(V::subsu16(V::mul16(V::add16(q, one), Dh), num), zero));
            return sketchFromEstimate(q, Dh, rh, num, sv);
        };
        return V::packu16(half(V::lo8(D), V::lo8(rv)), half(V::hi8(D), V::hi8(rv)));
    }
};
#endif
#if LV_AVX2
void sketchL(u8* d, const u8* r, size_t n, u32 s, const u8*) { sketchEach(d, r, n, s, SketchStep(s)); }
void sketchOfGreyL(u8* R, u8* G, u8* B, const u8* b, size_t n, u32 s, const u8*) {
    sketchOfGreyEach(R, G, B, b, n, s, SketchStep(s));
}
#endif
