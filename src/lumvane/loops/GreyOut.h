// The grey-out's loop. Included by Table.cpp inside its path's namespace after Math.h, and for the AVX-512 set
// once more in whole 512-bit vectors: the loop is bound by its arithmetic.

// GreyOut: a pixel whose chosen channel exceeds the larger of the other two by more than t keeps its colour;
// every other pixel moves P % toward its grey (rounded, halves to even). The vectors compare in bytes: for t >= 0,
// c - o > t unless (c -sat o) -sat t is 0 (t = 256 as 255: never); for t < 0, c - o > t exactly when
// (o -sat c) -sat (-t - 1) is 0.
template <int Ch>
void greyOutL(u8* R, u8* G, u8* B, size_t n, u16 P, int16_t t) {
    const u16 A = static_cast<u16>(2 * (100 - P));  // the value's share, doubled for div100y
    const T p2 = V::set16(2 * P), a = V::set16(A), hundred = V::set16(100), zero = V::zero();
    const T tb = V::set8(t >= 0 ? std::min<int>(t, 255) : -t - 1);
    auto run = [&](auto above) {
        eachPixel(
            R, G, B, n,
            [&](T r, T g, T b, T& o0, T& o1, T& o2) {
                const T c = Ch == 1 ? r : (Ch == 2 ? g : b);
                const T other = V::max8(Ch == 1 ? g : r, Ch == 3 ? g : b);
                // above: the mask marks the pixels that grey; below: those that keep
                const T mask = decltype(above)::value ? V::eq8(V::subsu8(V::subsu8(c, other), tb), zero)
                                                      : V::eq8(V::subsu8(V::subsu8(other, c), tb), zero);
                const T rl = V::lo8(r), gl = V::lo8(g), bl = V::lo8(b);
                const T rh = V::hi8(r), gh = V::hi8(g), bh = V::hi8(b);
                T greyL, greyH;
                greyHalves(r, g, b, greyL, greyH);
                const T baseL = V::add16(V::mul16(greyL, p2), hundred);
                const T baseH = V::add16(V::mul16(greyH, p2), hundred);
                auto mix = [&](T v, T vl, T vh) {
                    const T m = V::packu16(div100y16(V::add16(baseL, V::mul16(vl, a))),
                                           div100y16(V::add16(baseH, V::mul16(vh, a))));
                    return decltype(above)::value ? V::select(mask, m, v) : V::select(mask, v, m);
                };
                o0 = mix(r, rl, rh);
                o1 = mix(g, gl, gh);
                o2 = mix(b, bl, bh);
            },
            [=](u8 r, u8 g, u8 b, u8& o0, u8& o1, u8& o2) {
                const u16 base = static_cast<u16>(static_cast<u16>(2 * P * grey(r, g, b)) + 100);
                const u8 c = Ch == 1 ? r : (Ch == 2 ? g : b);
                const u8 x = Ch == 1 ? g : r;
                const u8 z = Ch == 3 ? g : b;
                const u8 other = x > z ? x : z;
                const u8 keep = static_cast<int16_t>(c - other) > t ? 0xff : 0;
                auto mix = [=](u8 v) {
                    const u8 m = div100y(static_cast<u16>(base + static_cast<u16>(A * v)));
                    return static_cast<u8>((v & keep) | (m & static_cast<u8>(~keep)));
                };
                o0 = mix(r);
                o1 = mix(g);
                o2 = mix(b);
            });
    };
    if (t >= 0)
        run(std::true_type{});
    else
        run(std::false_type{});
}
