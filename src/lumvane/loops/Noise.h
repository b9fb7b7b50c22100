// The noise loops: the generator's stream made several lanes at a time and mixed with the picture as it comes,
// in registers. Included by Table.cpp inside its path's namespace after Math.h.

// Every whole 64-byte step of the stream over n bytes: at(i, v) is handed the vector of the stream's bytes
// i .. i + kBytes - 1. Lanes L g .. L g + L - 1 (L = lanes of a vector) make bytes 4 L g .. 4 L g + 4 L - 1 of each
// step, so each group of lanes runs through a block of steps in registers (a block of 4 KiB of the picture stays
// in the first-level cache while the groups visit it). Returns the bytes done; the caller takes the rest from one
// more step (NoiseStream::step, its first bytes).
template <class At>
inline size_t streamSteps(NoiseStream& st, size_t n, At at) {
    constexpr size_t L = V::kBytes / 4;
    const size_t steps = n / 64;
    for (size_t s0 = 0; s0 < steps; s0 += 64) {
        const size_t s1 = std::min(steps, s0 + 64);
        for (size_t g = 0; g < 16 / L; ++g) {
            T X = V::load(st.x + L * g), Y = V::load(st.y + L * g), Z = V::load(st.z + L * g);
            T W = V::load(st.w + L * g);
            // the newest value from the oldest (x) and the newest (w) of the four; four steps at a time name the
            // registers round, so no value moves
            auto next = [](T& x, T w) {
                const T t = V::xor_(x, V::sll32<11>(x));
                x = V::xor_(V::xor_(w, V::srl32<19>(w)), V::xor_(t, V::srl32<8>(t)));
            };
            const size_t at0 = 4 * L * g;
            size_t s = s0;
            for (; s + 4 <= s1; s += 4) {
                next(X, W);
                at(64 * s + at0, X);
                next(Y, X);
                at(64 * s + 64 + at0, Y);
                next(Z, Y);
                at(64 * s + 128 + at0, Z);
                next(W, Z);
                at(64 * s + 192 + at0, W);
            }
            for (; s < s1; ++s) {
                next(X, W);
                const T w = X;
                X = Y;
                Y = Z;
                Z = W;
                W = w;
                at(64 * s + at0, W);
            }
            V::store(st.x + L * g, X);
            V::store(st.y + L * g, Y);
            V::store(st.z + L * g, Z);
            V::store(st.w + L * g, W);
        }
    }
    return steps * 64;
}

// The stream's bytes into d.
void noiseFillL(NoiseStream& st, u8* d, size_t n) {
    const size_t i = streamSteps(st, n, [&](size_t at, T w) { V::store(d + at, w); });
    if (i < n) {
        st.step();
        std::memcpy(d + i, st.w, n - i);
    }
}

// div100q() in 16-bit lanes.
inline T div100q16(T n) {
    const T t = V::mulhi16(V::add16(n, V::set16(51)), V::set16(41943));
    return V::srl16<6>(V::sub16(t, V::and_(V::srl16<6>(t), V::set16(1))));
}

// d := level % noise plus (100 - level) % d, noise from the stream, with the alpha byte a (if any) then
// weighting the noisy value against the original: d := (d (255 - a) + noisy a) / 255.
void noiseL(u8* d, const u8* A, u32 L, size_t n, NoiseStream& rng) {
    if (!A && L == 100) {
        noiseFillL(rng, d, n);
        return;
    }
    const u16 K = static_cast<u16>(100 - L), L16 = static_cast<u16>(L);
    const auto w = V::weights(K, L16);
    auto noisy = [&](T v, T nz) {  // the mix of whole vectors, rounded to bytes
        T lo, hi;
        V::pairMul(v, nz, w, lo, hi);
        return V::packu16(div100q16(lo), div100q16(hi));
    };
    auto noisy1 = [=](u8 v, u8 nz) { return div100q(static_cast<u16>(K * v + L16 * nz)); };
    const u8* tail = reinterpret_cast<const u8*>(rng.w);
    if (!A) {
        const size_t i = streamSteps(rng, n, [&](size_t at, T nz) { V::store(d + at, noisy(V::load(d + at), nz)); });
        if (i < n) rng.step();
        for (size_t j = i; j < n; ++j) d[j] = noisy1(d[j], tail[j - i]);
        return;
    }
#if LV_AVX2
    // v (255 - a) + t a + 128 = (255 - a)(v - 128) + a (t - 128) + 32768: one multiply-add of unsigned byte pairs
    // (255 - a, a) with signed ones (v - 128, t - 128), whose sums lie in [-32640, 32385] (no saturation), then
    // div255's multiply-high on the sum plus 32768.
    const T c80 = V::set8(0x80), cff = V::set8(0xff), c8000 = V::set16(-32768), c257 = V::set16(257);
    auto weigh = [&](T v, T t, T a) {
        const T na = V::xor_(a, cff), vs = V::xor_(v, c80), ts = V::xor_(t, c80);
        auto half = [&](T aa, T vt) { return V::mulhi16(V::xor_(_mm256_maddubs_epi16(aa, vt), c8000), c257); };
        return V::packu16(half(V::zip8lo(na, a), V::zip8lo(vs, ts)), half(V::zip8hi(na, a), V::zip8hi(vs, ts)));
    };
#else
    // v (255 - a) + t a = 255 v + (t - v) a, exact modulo 2^16 (the sum is at most 65025)
    const T c255 = V::set16(255);
    auto weigh = [&](T v, T t, T a) {
        auto half = [&](T v16, T t16, T a16) {
            return div255x16(V::add16(V::mul16(v16, c255), V::mul16(V::sub16(t16, v16), a16)));
        };
        return V::packu16(half(V::lo8(v), V::lo8(t), V::lo8(a)), half(V::hi8(v), V::hi8(t), V::hi8(a)));
    };
#endif
    const size_t i = streamSteps(rng, n, [&](size_t at, T nz) {
        const T v = V::load(d + at);
        V::store(d + at, weigh(v, noisy(v, nz), V::load(A + at)));
    });
    if (i < n) rng.step();
    for (size_t j = i; j < n; ++j) {
        const u16 t = noisy1(d[j], tail[j - i]), a = A[j];
        d[j] = div255(static_cast<u16>(d[j] * (255 - a) + t * a));
    }
}
