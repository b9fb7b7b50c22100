// Loops that work byte by byte or pixel by pixel: blends, mixes, grey, filters of one pixel. Included by
// Table.cpp inside its path's namespace after Math.h. Each vector loop has a scalar tail with the same formula.

// ---- blends ----

// Each blend mode on a vector of bytes and on one byte: v the first triple's, o the second's.
struct AddOp {
    static T vec(T v, T o) { return V::addsu8(v, o); }
    static u8 one(u8 v, u8 o) { return static_cast<u8>(v + o > 255 ? 255 : v + o); }
};
struct DarkenOp {
    static T vec(T v, T o) { return V::min8(v, o); }
    static u8 one(u8 v, u8 o) { return v < o ? v : o; }
};
struct LightenOp {
    static T vec(T v, T o) { return V::max8(v, o); }
    static u8 one(u8 v, u8 o) { return v > o ? v : o; }
};
struct DiffOp {
    static T vec(T v, T o) { return V::or_(V::subsu8(v, o), V::subsu8(o, v)); }
    static u8 one(u8 v, u8 o) { return static_cast<u8>(v > o ? v - o : o - v); }
};
struct FiftyOp {
    static T half(T a, T b) {
        const T s2 = V::add16(a, b);
        return V::srl16<1>(V::add16(s2, V::and_(V::srl16<1>(s2), V::set16(1))));
    }
    static T vec(T v, T o) { return V::packu16(half(V::lo8(v), V::lo8(o)), half(V::hi8(v), V::hi8(o))); }
    static u8 one(u8 v, u8 o) { return static_cast<u8>(div2(static_cast<u16>(v + o))); }
};
struct MultiplyOp {
    static T vec(T v, T o) {
        return V::packu16(div255x16(V::mul16(V::lo8(v), V::lo8(o))), div255x16(V::mul16(V::hi8(v), V::hi8(o))));
    }
    static u8 one(u8 v, u8 o) { return div255(static_cast<u16>(v * o)); }
};
// No blend: the first triple's byte as it is.
struct KeepOp {
    static T vec(T v, T) { return v; }
    static u8 one(u8 v, u8) { return v; }
};

template <class Op>
void blendL(u8* d, const u8* s, size_t n) {
    each2(d, s, n, [](T v, T o) { return Op::vec(v, o); }, [](u8 v, u8 o) { return Op::one(v, o); });
}

// ---- mixes ----

// MixBuffers' mix of v with o at level L in vectors of bytes; w = V::weights(L, 100 - L).
inline T mixV(T v, T o, const typename V::Weights& w) {
    T lo, hi;
    V::pairMul(v, o, w, lo, hi);
    return V::packu16(div100n16(lo), div100n16(hi));
}
inline u8 mixAt(u8 v, u8 o, u16 L) {
    return div100y(static_cast<u16>(static_cast<u16>(2 * L * v) + static_cast<u16>(2 * (100 - L) * o) + 100));
}
// AlphaMix of v with o through m in vectors of bytes.
inline T alphaMixV(T v, T o, T m) {
    const T im = V::xor_(m, V::set8(-1));
    const T lo = V::add16(V::mul16(V::lo8(v), V::lo8(im)), V::mul16(V::lo8(o), V::lo8(m)));
    const T hi = V::add16(V::mul16(V::hi8(v), V::hi8(im)), V::mul16(V::hi8(o), V::hi8(m)));
    return V::packu16(div255x16(lo), div255x16(hi));
}
inline u8 alphaMixAt(u8 v, u8 o, u8 m) {
    return div255(static_cast<u16>(static_cast<u16>(v * (255 - m)) + static_cast<u16>(o * m)));
}

void mixL(u8* d, const u8* s, u16 L, size_t n) {
    const auto w = V::weights(L, 100 - L);
    each2(d, s, n, [&](T v, T o) { return mixV(v, o, w); }, [=](u8 v, u8 o) { return mixAt(v, o, L); });
}

// The frame mixed with o at level L, and that mix laid over the frame through m: one pass of MixBuffers into a
// copy and AlphaMix of the frame with the copy.
void mixThenAlphaL(u8* d, const u8* o, const u8* m, u16 L, size_t n) {
    const auto w = V::weights(L, 100 - L);
    each3Ahead(d, d, o, m, n, kAhead, [&](T v, T ov, T mv) { return alphaMixV(v, mixV(v, ov, w), mv); },
          [=](u8 v, u8 ov, u8 mv) { return alphaMixAt(v, mixAt(v, ov, L), mv); });
}

void affineL(u8* d, size_t n, const Affine100& f, int32_t a, int32_t b) {
    size_t i = 0;
    if (f.ok) {
        const T kv = V::set8(f.k), flip = V::set8(f.flip ? -1 : 0);
        const T mv = V::set16(f.M), cv = V::set16(f.c);
        auto run = [&](auto last, auto flipped) {
            auto map = [&](u8* p) {
                T w = V::load(p);
                if constexpr (decltype(flipped)::value) w = V::xor_(w, flip);
                // 256 w + k in each 16-bit lane
                const T lo = last(V::add16(V::mulhi16(V::zip8lo(kv, w), mv), cv));
                const T hi = last(V::add16(V::mulhi16(V::zip8hi(kv, w), mv), cv));
                V::store(p, V::packu16(lo, hi));
            };
            for (; i + 2 * V::kBytes <= n; i += 2 * V::kBytes) {
                map(d + i);
                map(d + i + V::kBytes);
            }
            for (; i + V::kBytes <= n; i += V::kBytes) map(d + i);
        };
        auto halfStep = [](T t) { return halfEven128(t); };
        auto direct = [](T t) { return V::srl16<7>(t); };
        if (f.halfStep && f.flip)
            run(halfStep, std::true_type{});
        else if (f.halfStep)
            run(halfStep, std::false_type{});
        else if (f.flip)
            run(direct, std::true_type{});
        else
            run(direct, std::false_type{});
        for (; i < n; ++i) d[i] = affine100At(f, d[i]);
        return;
    }
    const u16 A = static_cast<u16>(2 * a), C = static_cast<u16>(2 * b + 100);  // modulo 2^16: the sum is in range
    const T av = V::set16(A), cv = V::set16(C);
    each1(d, n,
          [&](T v) { return wide16(v, [&](T x) { return div100y16(V::add16(V::mul16(x, av), cv)); }); },
          [=](u8 v) { return div100y(static_cast<u16>(static_cast<u16>(A * v) + C)); });
}

void alphaMixL(u8* d, const u8* v, const u8* o, const u8* m, size_t n, size_t ahead) {
    each3Ahead(d, v, o, m, n, ahead, [](T v, T ov, T mv) { return alphaMixV(v, ov, mv); },
          [](u8 v, u8 ov, u8 mv) { return alphaMixAt(v, ov, mv); });
}

// Where m takes: m < t, or m >= t with AtLeast (m < t exactly when min(m, t - 1) = m).
template <bool AtLeast>
inline T takesV(T mv, T below) {
    const T under = V::eq8(V::min8(mv, below), mv);
    return AtLeast ? V::xor_(under, V::set8(-1)) : under;
}

template <bool AtLeast>
void linesTakingL(u8* lines, const u8* m, u8 t, size_t n) {
    const T below = V::set8(t - 1);
    for (size_t k = 0; (k + 1) * kLine <= n; ++k) {
        const u8* const line = m + k * kLine;
        askAhead(line, kAhead);
        T any = takesV<AtLeast>(V::load(line), below);
        for (size_t j = V::kBytes; j < kLine; j += V::kBytes)
            any = V::or_(any, takesV<AtLeast>(V::load(line + j), below));
        lines[k] = V::bits8(any) != 0 ? 0xff : 0;
    }
}

// d takes o where the mask says so. A whole line that takes nothing is skipped; in the others the mask is read
// first: a vector that takes nothing reads and writes nothing of d and o, one that takes every byte writes o
// without reading d. The lines of d and o that take something are asked for kTakeAhead on: left to the processor's
// own prefetching, a pass that skips some lines and takes others waits on memory at most lines it takes. The 64
// bytes of a line here count from the plane's start, which need not lie on a cache line: both cache lines it
// spans are asked for, or the first line of each run of takes would wait on memory.
template <bool AtLeast>
void takeWhereL(u8* d, const u8* o, const u8* m, const u8* lines, u8 t, size_t n) {
    const T below = V::set8(t - 1);
    const auto at = [&](size_t i) {
        const T take = takesV<AtLeast>(V::load(m + i), below);
        const uint32_t bits = V::bits8(take);
        if (bits == 0) return;
        V::store(d + i, bits == V::kAllBytes ? V::load(o + i) : V::select(take, V::load(o + i), V::load(d + i)));
    };
    constexpr size_t kAheadLines = kTakeAhead / kLine;
    size_t i = 0;
    for (size_t k = 0; i + kLine <= n; i += kLine, ++k) {
        if (lines[k + kAheadLines]) {
            askAhead(o + i, kTakeAhead);
            askAhead(o + i, kTakeAhead + kLine - 1);
            askAhead(d + i, kTakeAhead);
            askAhead(d + i, kTakeAhead + kLine - 1);
        }
        if (lines[k])
            for (size_t j = i; j < i + kLine; j += V::kBytes) at(j);
    }
    for (; i + V::kBytes <= n; i += V::kBytes) at(i);
    for (; i < n; ++i)
        if ((m[i] < t) != AtLeast) d[i] = o[i];
}

void selectL(u8* d, const u8* a, const u8* b, const u8* m, size_t n) {
    size_t i = 0;
    for (; i + V::kBytes <= n; i += V::kBytes) V::store(d + i, V::select(V::load(m + i), V::load(b + i), V::load(a + i)));
    for (; i < n; ++i) d[i] = static_cast<u8>((a[i] & ~m[i]) | (b[i] & m[i]));
}

// dark: half(v); light: (v + 255) / 2 = 128 + half(v - 1) (and 128 for v = 0), where half(w) = w / 2 rounded to
// even = (w >> 1) + (w & (w >> 1) & 1); light is 0xff or 0.
inline u8 greyThresholdAt(u8 v, u8 light) {
    const u8 dec = light & 1;
    const u8 w = static_cast<u8>((v > dec ? v : dec) - dec);
    const u8 h = static_cast<u8>(w >> 1);
    return static_cast<u8>((h + (w & h & 1)) | (light & 0x80));
}
void greyThresholdL(u8* const* d, int nd, const u8* r0, const u8* g0, const u8* b0, int16_t thr, size_t n) {
    const T th = V::set16(thr), ones = V::set8(-1), one = V::set8(1), top = V::set8(0x80), low7 = V::set8(0x7f);
    size_t i = 0;
    for (; i + V::kBytes <= n; i += V::kBytes) {
        // the references of this block are read before any plane of it is written
        const T r = V::load(r0 + i), g = V::load(g0 + i), b = V::load(b0 + i);
        const T sl = V::add16(V::add16(V::lo8(r), V::lo8(g)), V::lo8(b));
        const T sh = V::add16(V::add16(V::hi8(r), V::hi8(g)), V::hi8(b));
        const T light = V::xor_(V::packs16(V::gt16(th, sl), V::gt16(th, sh)), ones);
        const T dec = V::and_(light, one);
        for (int k = 0; k < nd; ++k) {
            const T v = V::load(d[k] + i);
            const T w = V::sub8(V::max8(v, dec), dec);
            const T h = V::and_(V::srl16<1>(w), low7);
            V::store(d[k] + i, V::or_(V::add8(h, V::and_(V::and_(w, h), one)), V::and_(light, top)));
        }
    }
    for (; i < n; ++i) {
        const u8 light = static_cast<int16_t>(r0[i] + g0[i] + b0[i]) < thr ? 0 : 0xff;
        for (int k = 0; k < nd; ++k) d[k][i] = greyThresholdAt(d[k][i], light);
    }
}

// The channel threshold in one pass: each plane's byte v becomes 255 where v reaches its level and 0 below
// (ChannelLevels::at, en: where a level of 0 or less takes every byte and one above 255 none), with Grey that value
// stepped as greyThresholdL steps it by the unfiltered pixel's sum against thr, and then blended with v by Op. The
// unfiltered bytes stay in registers from their load to the blend: the planes are read and written once.
template <class Op, bool Grey>
void channelThresholdL(u8* R, u8* G, u8* B, size_t n, const ChannelLevels& c) {
    const T at[3] = {V::set8(c.at[0]), V::set8(c.at[1]), V::set8(c.at[2])};
    const T en[3] = {V::set8(c.en[0]), V::set8(c.en[1]), V::set8(c.en[2])};
    const T th = V::set16(c.thr), ones = V::set8(-1);
    // the stepped value of a byte that reached its level (y[1]) or did not (y[0]), on a dark or a light pixel
    const T y0Dark = V::set8(greyThresholdAt(0, 0)), y0Light = V::set8(greyThresholdAt(0, 0xff));
    const T y1Dark = V::set8(greyThresholdAt(255, 0)), y1Light = V::set8(greyThresholdAt(255, 0xff));
    eachPixel(
        R, G, B, n,
        [&](T r, T g, T b, T& o0, T& o1, T& o2) {
            const T v[3] = {r, g, b};
            T* const o[3] = {&o0, &o1, &o2};
            T reached = ones, missed = V::zero();
            if constexpr (Grey) {
                const T sl = V::add16(V::add16(V::lo8(r), V::lo8(g)), V::lo8(b));
                const T sh = V::add16(V::add16(V::hi8(r), V::hi8(g)), V::hi8(b));
                const T light = V::xor_(V::packs16(V::gt16(th, sl), V::gt16(th, sh)), ones);
                reached = V::select(light, y1Light, y1Dark);
                missed = V::select(light, y0Light, y0Dark);
            }
            for (int k = 0; k < 3; ++k) {
                const T x = V::and_(V::eq8(V::max8(v[k], at[k]), v[k]), en[k]);
                *o[k] = Op::vec(Grey ? V::select(x, reached, missed) : x, v[k]);
            }
        },
        [&](u8 r, u8 g, u8 b, u8& o0, u8& o1, u8& o2) {
            const u8 v[3] = {r, g, b};
            u8* const o[3] = {&o0, &o1, &o2};
            const u8 light = Grey && static_cast<int16_t>(r + g + b) >= c.thr ? 0xff : 0;
            for (int k = 0; k < 3; ++k) {
                const u8 x = v[k] >= c.at[k] ? c.en[k] : 0;
                *o[k] = Op::one(Grey ? greyThresholdAt(x, light) : x, v[k]);
            }
        });
}

// ---- one pixel at a time ----

void greyL(u8* R, u8* G, u8* B, size_t n) {
    eachPixel(
        R, G, B, n, [](T r, T g, T b, T& o0, T& o1, T& o2) { o0 = o1 = o2 = grey8(r, g, b); },
        [](u8 r, u8 g, u8 b, u8& o0, u8& o1, u8& o2) { o0 = o1 = o2 = grey(r, g, b); });
}

void greyCutL(u8* R, u8* G, u8* B, size_t n, u8 at, u8 en) {
    const T atV = V::set8(at), enV = V::set8(en);
    eachPixel(
        R, G, B, n,
        [&](T r, T g, T b, T& o0, T& o1, T& o2) {
            const T gy = grey8(r, g, b);
            o0 = o1 = o2 = V::and_(V::eq8(V::max8(gy, atV), gy), enV);
        },
        [=](u8 r, u8 g, u8 b, u8& o0, u8& o1, u8& o2) { o0 = o1 = o2 = grey(r, g, b) >= at ? en : 0; });
}

// NightVision: brightness v = min(255, 3/2 grey + 24), times K / 8 (7 on odd rows: scan lines);
// G = v, R = v * 77 / 256, B = v * 38 / 256 (rounded half up). The vectors take the brightness in bytes:
// 3 g / 2 = g + g / 2 (rounded down), saturating adds of terms that are all positive.
template <short K>
void nightL(u8* R, u8* G, u8* B, size_t n) {
    eachPixel(
        R, G, B, n,
        [](T r, T g, T b, T& o0, T& o1, T& o2) {
            const T gy = grey8(r, g, b);
            const T t = V::addsu8(V::addsu8(gy, V::and_(V::srl16<1>(gy), V::set8(0x7f))), V::set8(24));
            T vl = V::lo8(t), vh = V::hi8(t);
            if constexpr (K != 8) {
                vl = V::srl16<3>(V::mulK<K>(vl));
                vh = V::srl16<3>(V::mulK<K>(vh));
            }
            o0 = V::packu16(V::template mulRound8<77>(vl), V::template mulRound8<77>(vh));
            o1 = K == 8 ? t : V::packu16(vl, vh);
            o2 = V::packu16(V::template mulRound8<38>(vl), V::template mulRound8<38>(vh));
        },
        [](u8 r, u8 g, u8 b, u8& o0, u8& o1, u8& o2) {
            const u16 gy = grey(r, g, b);
            u16 t = static_cast<u16>(((gy * 3) >> 1) + 24);
            t = t > 255 ? 255 : t;
            const u16 v = static_cast<u16>((t * K) >> 3);
            o0 = static_cast<u8>((v * 77 + 128) >> 8);
            o1 = static_cast<u8>(v);
            o2 = static_cast<u8>((v * 38 + 128) >> 8);
        });
}

void negativeL(u8* d, size_t n) {
    each1(d, n, [](T v) { return V::xor_(v, V::set8(-1)); }, [](u8 v) { return static_cast<u8>(255 - v); });
}

void thresholdL(u8* d, size_t n, u8 t) {
    const T tv = V::set8(t);
    each1(d, n, [&](T v) { return V::eq8(V::max8(v, tv), v); }, [=](u8 v) { return static_cast<u8>(v >= t ? 255 : 0); });
}

// Posterize with k + 1 levels: v -> round(round(v k / 255) * 255 / k), rounded to nearest, halves to even.
// In 16-bit lanes: q = div255(v k); t = floor(256 (255 q + k / 2) / k + e), 0 <= e < 1, as I q + 128 +
// floor(q M / 65536) with 65280 = I k + A and M = ceil(65536 A / k) (q <= 254, so e < 0.004). t / 256 is 255 q / k
// rounded half up. For even k a remainder of r / k shows as r 256 / k >= 1 in the low byte of t, which is 0 only
// for a half; a half with an odd t / 256 goes down one (t - 1). Odd k: no halves.
void posterizeL(u8* d, size_t n, u32 k) {
    const T kv = V::set16(static_cast<int>(k)), iv = V::set16(static_cast<int>(65280 / k));
    const T mv = V::set16(static_cast<int>(((65280 % k) * 65536 + k - 1) / k));
    const T one = V::set16(1), c128 = V::set16(128), c257 = V::set16(257);
    auto run = [&](auto last) {
        auto post = [&](T v) {
            const T q = V::mulhi16(V::add16(V::mul16(v, kv), c128), c257);
            return last(V::add16(V::add16(V::mul16(q, iv), V::mulhi16(q, mv)), c128));
        };
        each1(d, n, [&](T v) { return wide16(v, post); },
              [=](u8 v) {
                  const u32 q = (v * k * 2 + 255) / 510;  // never a half
                  const u32 num = q * 255, r = num % k, base = num / k;
                  return static_cast<u8>(base + ((2 * r > k) | ((2 * r == k) & (base & 1))));
              });
    };
    if (k % 2 == 0)
        run([&](T t) { return V::srl16<8>(V::sub16(t, V::and_(V::srl16<8>(t), one))); });
    else
        run([](T t) { return V::srl16<8>(t); });
}

// Chalk: v + div255((255 - v) a), the product rounded by multiply-high.
void chalkL(u8* d, const u8* lift, size_t n) {
    each2(d, lift, n,
          [](T v, T a) {
              const T u = V::xor_(v, V::set8(-1));
              return V::add8(v, V::packu16(div255x16(V::mul16(V::lo8(u), V::lo8(a))),
                                           div255x16(V::mul16(V::hi8(u), V::hi8(a)))));
          },
          [](u8 v, u8 a) { return static_cast<u8>(v + div255(static_cast<u16>(static_cast<u16>(255 - v) * a))); });
}
