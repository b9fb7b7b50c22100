// Loops over neighbourhoods: the 3x3 blurs and the toon filter. Included by Table.cpp inside its path's namespace
// after Math.h.

// One row of the horizontal blur pass: r[x - 1] + c r[x] + r[x + 1], the ends repeated (c = 2 tent, 1 box).
// The vectors after the first start at multiples of their lanes, so that their stores fill whole lines of h
// (which the column pass reads whole), and the last one ends at the row's last inner sample, overlapping the one
// before rather than leaving up to a vector of samples to a loop of one at a time. A row of a plane is often the
// first of its bytes read since they left the cache: with `ahead`, the lines that far on (the rows after it) are
// asked for.
template <bool Tri>
void blurRow(const u8* r, u16* h, size_t n, size_t ahead) {
    constexpr u16 c = Tri ? 2 : 1;
    if (n == 1) {
        h[0] = static_cast<u16>((c + 2) * r[0]);
        return;
    }
    h[0] = static_cast<u16>((c + 1) * r[0] + r[1]);
    constexpr size_t L = V::kBytes / 2;  // 16-bit lanes
    auto inner = [&](size_t x) {
        const T m = V::widen(r + x);
        const T mid = Tri ? V::add16(m, m) : m;
        V::store(h + x, V::add16(V::add16(V::widen(r + x - 1), mid), V::widen(r + x + 1)));
    };
    if (n >= L + 2) {
        inner(1);
        for (size_t x = L; x + L + 1 < n; x += L) {
            if (ahead && x % kLine == 0) askAhead(r + x, ahead);
            inner(x);
        }
        inner(n - 1 - L);
    } else {
        for (size_t x = 1; x + 1 < n; ++x) h[x] = static_cast<u16>(r[x - 1] + c * r[x] + r[x + 1]);
    }
    h[n - 1] = static_cast<u16>(r[n - 2] + (c + 1) * r[n - 1]);
}

// Tri: (a + 2 b + c) / 16 rounded, a half to the even neighbour. Box: (a + b + c + 4) / 9, the division as
// floor(x 7282 / 65536), exact for x < 2300.
template <bool Tri>
inline T blurColumn16(T a, T b, T c) {
    if constexpr (Tri) {
        const T s = V::add16(V::add16(a, V::add16(b, b)), c);
        return V::srl16<4>(V::add16(V::add16(s, V::set16(7)), V::and_(V::srl16<4>(s), V::set16(1))));
    } else {
        return V::mulhi16(V::add16(V::add16(V::add16(a, b), c), V::set16(4)), V::set16(7282));
    }
}
template <bool Tri>
inline u8 blurColumnAt(u32 a, u32 b, u32 c) {
    if constexpr (Tri)
        return static_cast<u8>(div16(static_cast<u16>(a + 2 * b + c)));
    else
        return static_cast<u8>((a + b + c + 4) / 9);
}

// One row of the vertical pass to bytes: o[x] from the horizontal sums of the rows above (a), at (b) and below (c).
// A row of at least a vector ends with one that overlaps the one before.
template <bool Tri>
void blurColumnL(const u16* a, const u16* b, const u16* c, u8* o, size_t n) {
    constexpr size_t L = V::kBytes / 2;
    auto block = [&](size_t x) {
        const T lo = blurColumn16<Tri>(V::load(a + x), V::load(b + x), V::load(c + x));
        const T hi = blurColumn16<Tri>(V::load(a + x + L), V::load(b + x + L), V::load(c + x + L));
        V::store(o + x, V::narrow(lo, hi));
    };
    size_t x = 0;
    for (; x + 2 * L <= n; x += 2 * L) block(x);
    if (x < n && n >= 2 * L) return block(n - 2 * L);
    for (; x < n; ++x) o[x] = blurColumnAt<Tri>(a[x], b[x], c[x]);
}

// Rows [y0, y1) of one 3x3 pass of s into d (the same plane or another), edges repeated. Rows are filtered
// horizontally into a ring of three scratch rows; row y of d is written only after row y + 1 has been read, so
// the pass works in place. The rows just outside the band come from above and below.
template <bool Tri>
void blurL(u8* d, const u8* s, size_t stride, size_t y0, size_t y1, size_t rows, const u8* above, const u8* below,
           u16* ring) {
    auto src = [&](size_t y) {  // y in y0 - 1 .. y1, within the plane
        if (y + 1 == y0) return above;
        if (y == y1) return below;
        return s + y * stride;
    };
    u16* hp = ring;
    u16* hc = ring + stride;
    u16* hn = ring + 2 * stride;
    blurRow<Tri>(src(y0 > 0 ? y0 - 1 : 0), hp, stride, kAhead);
    blurRow<Tri>(src(y0), hc, stride, kAhead);
    blurRow<Tri>(src(y0 + 1 < rows ? y0 + 1 : y0), hn, stride, kAhead);
    for (size_t y = y0; y < y1; ++y) {
        blurColumnL<Tri>(hp, hc, hn, d + y * stride, stride);
        if (y + 1 == y1) break;
        // the row above the next is this one; the next row's successor is read now, before the next row of d
        // is written
        u16* freed = hp;
        hp = hc;
        hc = hn;
        hn = freed;
        const size_t ny = y + 2 < rows ? y + 2 : rows - 1;
        if (ny == y + 1)
            std::memcpy(hn, hc, stride * sizeof(u16));
        else
            blurRow<Tri>(src(ny), hn, stride, kAhead);
    }
}

// Toon: the sharp colour posterised to 6 levels (0, 51, ..., 255) and darkened to black by the edge strength
// f: colour (255 - f) / 255 rounded. The level is floor((2 u + 51) / 102).
inline u8 toonAt(u16 u, u16 f) {
    const u16 q = static_cast<u16>(static_cast<u16>(static_cast<u16>(u * 2 + 51) / 102) * 51);
    return div255(static_cast<u16>(q * static_cast<u16>(255 - f)));
}
// Edge strength from the greys of the blurred (gb) and the sharp (gu) picture, clipped to 0..255:
// plain (gb - gu - 6) 16, boosted (|gb - gu| - 3) 24.
template <bool Boost>
inline u8 toonEdgeAt(u8 gb, u8 gu) {
    const int16_t e = static_cast<int16_t>(gb - gu);
    int16_t v;
    if (Boost)
        v = static_cast<int16_t>(((e < 0 ? -e : e) - 3) * 24);
    else
        v = static_cast<int16_t>((e - 6) * 16);
    return static_cast<u8>(v < 0 ? 0 : (v > 255 ? 255 : v));
}
// The edge strength of whole vectors of greys in bytes, each step saturating as the clipping does: plain
// (gb - gu - 6) 16 by four doublings, boosted (|gb - gu| - 3) 24 as 8 x + 16 x.
template <bool Boost>
inline T toonEdge8(T gb, T gu) {
    if constexpr (Boost) {
        T x = V::subsu8(V::or_(V::subsu8(gb, gu), V::subsu8(gu, gb)), V::set8(3));
        for (int i = 0; i < 3; ++i) x = V::addsu8(x, x);
        return V::addsu8(x, V::addsu8(x, x));
    } else {
        T x = V::subsu8(V::subsu8(gb, gu), V::set8(6));
        for (int i = 0; i < 4; ++i) x = V::addsu8(x, x);
        return x;
    }
}
// toonAt in 16-bit lanes from u and g = 255 - f: the level k = floor((u + 25) / 51) as (u + 25) 1286 / 65536, then
// 51 k g / 255 = k g / 5 rounded (never a half) as (k g + 2) 13108 / 65536; both exact over every u and g.
inline T toon16(T u, T g) {
    const T k = V::mulhi16(V::add16(u, V::set16(25)), V::set16(1286));
    return V::mulhi16(V::add16(V::mul16(k, g), V::set16(2)), V::set16(13108));
}

// n pixels of one row: the greys of the blurred and the sharp triple, then each written plane d[c] from its
// sharp plane ds[c]. Every plane of a block is read before any of it is written.
template <bool Boost>
void toonL(const u8* const* bl, const u8* const* sh, u8* const* d, const u8* const* ds, int nd, size_t n) {
    size_t i = 0;
    for (; i + V::kBytes <= n; i += V::kBytes) {
        const T gb = grey8(V::load(bl[0] + i), V::load(bl[1] + i), V::load(bl[2] + i));
        const T gu = grey8(V::load(sh[0] + i), V::load(sh[1] + i), V::load(sh[2] + i));
        const T inv = V::xor_(toonEdge8<Boost>(gb, gu), V::set8(-1));
        const T invL = V::lo8(inv), invH = V::hi8(inv);
        T out[3];
        for (int c = 0; c < nd; ++c) {
            const T u = V::load(ds[c] + i);
            out[c] = V::packu16(toon16(V::lo8(u), invL), toon16(V::hi8(u), invH));
        }
        for (int c = 0; c < nd; ++c) V::store(d[c] + i, out[c]);
    }
    for (; i < n; ++i) {
        const u8 f = toonEdgeAt<Boost>(grey(bl[0][i], bl[1][i], bl[2][i]), grey(sh[0][i], sh[1][i], sh[2][i]));
        u8 out[3];
        for (int c = 0; c < nd; ++c) out[c] = toonAt(ds[c][i], f);
        for (int c = 0; c < nd; ++c) d[c][i] = out[c];
    }
}
