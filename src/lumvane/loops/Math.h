// Vector forms of the exact helpers of Internal.h and the loop shapes the kernels share. Included by Table.cpp
// inside its path's namespace, where V is the path's vector type.

using T = V::T;

// div100y's last step in 16-bit lanes: t / 128, a multiple of 128 with an odd quotient going down one.
inline T halfEven128(T t) { return V::srl16<7>(V::sub16(t, V::and_(V::srl16<7>(t), V::set16(1)))); }
// div100y() in 16-bit lanes.
inline T div100y16(T y) { return halfEven128(V::mulhi16(y, V::set16(41944))); }
// div100(n) in 16-bit lanes from n: y = 2 n + 100.
inline T div100n16(T n) { return div100y16(V::add16(V::add16(n, n), V::set16(100))); }
// div255() in 16-bit lanes.
inline T div255x16(T x) { return V::mulhi16(V::add16(x, V::set16(128)), V::set16(257)); }
// grey() in 16-bit lanes from a = 37 R + 73 G + 14 B and c = 3 R + 3 G + 2 B + 500, so that n + 500 = 8 a + c
// (n = 299 R + 587 G + 114 B): q = floor((n + 500) / 1000) = floor((a + c / 8) / 125) rounds to nearest, and a
// half, where (n + 500) mod 65536 = 8 a + c is q 1000 mod 65536, goes down to even where q is odd.
inline T greyOfSums(T a, T c) {
    const T q = V::srl16<6>(V::mulhi16(V::add16(a, V::srl16<3>(c)), V::set16(33555)));
    const T half = V::eq16(V::add16(V::sll16<3>(a), c), V::mulK<1000>(q));
    return V::sub16(q, V::and_(V::and_(q, half), V::set16(1)));
}
// The greys of whole vectors of bytes in 16-bit lanes, the low and the high half: the sums by one multiply-add of
// byte pairs each, red with green and blue with a 4 (which brings c's 500).
inline void greyHalves(T r, T g, T b, T& lo, T& hi) {
    T aL, aH, cL, cH, abL, abH, cbL, cbH;
    const T four = V::set8(4);
    V::pairMul(r, g, V::weights(37, 73), aL, aH);
    V::pairMul(r, g, V::weights(3, 3), cL, cH);
    V::pairMul(b, four, V::weights(14, 0), abL, abH);
    V::pairMul(b, four, V::weights(2, 125), cbL, cbH);
    lo = greyOfSums(V::add16(aL, abL), V::add16(cL, cbL));
    hi = greyOfSums(V::add16(aH, abH), V::add16(cH, cbH));
}
// The grey of whole vectors of bytes.
inline T grey8(T r, T g, T b) {
    T lo, hi;
    greyHalves(r, g, b, lo, hi);
    return V::packu16(lo, hi);
}
// f on both 16-bit halves of a vector of bytes, packed back.
template <class F>
inline T wide16(T v, F f) {
    return V::packu16(f(V::lo8(v)), f(V::hi8(v)));
}

// d[i] := vf / f (d[i]) over n bytes.
template <class VF, class F>
inline void each1(u8* d, size_t n, VF vf, F f) {
    size_t i = 0;
    for (; i + V::kBytes <= n; i += V::kBytes) V::store(d + i, vf(V::load(d + i)));
    for (; i < n; ++i) d[i] = f(d[i]);
}
// d[i] := vf / f (d[i], s[i]); d and s may be the same array (each vector is read before it is written).
template <class VF, class F>
inline void each2(u8* d, const u8* s, size_t n, VF vf, F f) {
    size_t i = 0;
    for (; i + V::kBytes <= n; i += V::kBytes) V::store(d + i, vf(V::load(d + i), V::load(s + i)));
    for (; i < n; ++i) d[i] = f(d[i], s[i]);
}
// Asks memory for the line of the byte `ahead` bytes past p: a hint, never a read, so an address past the planes
// is harmless (the address is formed as an integer for that reason).
inline void askAhead(const void* p, size_t ahead) {
    _mm_prefetch(reinterpret_cast<const char*>(reinterpret_cast<uintptr_t>(p) + ahead), _MM_HINT_T0);
}
// d[i] := vf / f (v[i], a[i], b[i]), asking for the arrays' lines `ahead` bytes on, one line at a time (d's
// too where it is not v); d may be v, and any of v, a and b may be the same array.
template <class VF, class F>
inline void each3Ahead(u8* d, const u8* v, const u8* a, const u8* b, size_t n, size_t ahead, VF vf, F f) {
    constexpr size_t kLineBytes = 64;
    size_t i = 0;
    for (; i + kLineBytes <= n; i += kLineBytes) {
        askAhead(v + i, ahead);
        askAhead(a + i, ahead);
        askAhead(b + i, ahead);
        if (d != v) askAhead(d + i, ahead);
        for (size_t k = i; k < i + kLineBytes; k += V::kBytes)
            V::store(d + k, vf(V::load(v + k), V::load(a + k), V::load(b + k)));
    }
    for (; i + V::kBytes <= n; i += V::kBytes) V::store(d + i, vf(V::load(v + i), V::load(a + i), V::load(b + i)));
    for (; i < n; ++i) d[i] = f(v[i], a[i], b[i]);
}
// d[i] := vf / f (d[i], a[i], b[i]); any of them may be the same array.
template <class VF, class F>
inline void each3(u8* d, const u8* a, const u8* b, size_t n, VF vf, F f) {
    size_t i = 0;
    for (; i + V::kBytes <= n; i += V::kBytes) V::store(d + i, vf(V::load(d + i), V::load(a + i), V::load(b + i)));
    for (; i < n; ++i) d[i] = f(d[i], a[i], b[i]);
}
// The three planes of each pixel through vf(r, g, b, out r, out g, out b) on vectors and f on the rest. Each
// block is read whole before it is written (B, then G, then R), so a plane in several positions ends as its first
// position's value. The planes' lines are asked for kAhead on: such a pass does enough arithmetic between its loads
// that the processor's own prefetching falls behind.
// block(i) for the vectors of n bytes of three planes, the planes' lines asked for kAhead on; returns where the
// bytes left over begin.
template <class Block>
inline size_t eachVectorAhead(const u8* R, const u8* G, const u8* B, size_t n, Block block) {
    size_t i = 0;
    for (; i + kLine <= n; i += kLine) {
        askAhead(R + i, kAhead);
        askAhead(G + i, kAhead);
        askAhead(B + i, kAhead);
        for (size_t k = i; k < i + kLine; k += V::kBytes) block(k);
    }
    for (; i + V::kBytes <= n; i += V::kBytes) block(i);
    return i;
}
template <class VF, class F>
inline void eachPixel(u8* R, u8* G, u8* B, size_t n, VF vf, F f) {
    size_t i = eachVectorAhead(R, G, B, n, [&](size_t k) {
        T o0, o1, o2;
        vf(V::load(R + k), V::load(G + k), V::load(B + k), o0, o1, o2);
        V::store(B + k, o2);
        V::store(G + k, o1);
        V::store(R + k, o0);
    });
    for (; i < n; ++i) {
        u8 o0, o1, o2;
        f(R[i], G[i], B[i], o0, o1, o2);
        B[i] = o2;
        G[i] = o1;
        R[i] = o0;
    }
}
