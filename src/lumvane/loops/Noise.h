// The noise loops: the generator's stream written several lanes at a time, and the mixes with the picture.
// Included by Table.cpp inside its path's namespace after Math.h.

// The stream's bytes into d: lanes L g .. L g + L - 1 (L = lanes of a vector) make bytes 4 L g .. 4 L g + 4 L - 1
// of each 64-byte step, so each group of lanes runs through a block of steps in registers (a block of 4 KiB
// stays in the first-level cache while the groups fill it).
void noiseFillL(NoiseStream& st, u8* d, size_t n) {
    constexpr size_t L = V::kBytes / 4;
    const size_t steps = n / 64;
    for (size_t s0 = 0; s0 < steps; s0 += 64) {
        const size_t s1 = std::min(steps, s0 + 64);
        for (size_t g = 0; g < 16 / L; ++g) {
            T X = V::load(st.x + L * g), Y = V::load(st.y + L * g), Z = V::load(st.z + L * g);
            T W = V::load(st.w + L * g);
            u8* out = d + 4 * L * g;
            for (size_t s = s0; s < s1; ++s) {
                const T t = V::xor_(X, V::sll32<11>(X));
                X = Y;
                Y = Z;
                Z = W;
                W = V::xor_(V::xor_(W, V::srl32<19>(W)), V::xor_(t, V::srl32<8>(t)));
                V::store(out + 64 * s, W);
            }
            V::store(st.x + L * g, X);
            V::store(st.y + L * g, Y);
            V::store(st.z + L * g, Z);
            V::store(st.w + L * g, W);
        }
    }
    const size_t i = steps * 64;
    if (i < n) {
        st.step();
        std::memcpy(d + i, st.w, n - i);
    }
}

// d := level % noise plus (100 - level) % d, noise from the stream, with the alpha byte a (if any) then
// weighting the noisy value against the original: d := (d (255 - a) + noisy a) / 255.
void noiseL(u8* d, const u8* A, u32 L, size_t n, NoiseStream& rng) {
    if (!A && L == 100) {
        noiseFillL(rng, d, n);
        return;
    }
    constexpr size_t chunk = 4096;
    alignas(32) u8 buf[chunk];
    const u16 K = static_cast<u16>(100 - L), L16 = static_cast<u16>(L);
    const auto w = V::weights(K, L16);
    const T c255 = V::set16(255);
    for (size_t off = 0; off < n; off += chunk) {
        const size_t c = std::min(chunk, n - off);
        noiseFillL(rng, buf, c);
        u8* dd = d + off;
        if (!A) {
            each2(dd, buf, c,
                  [&](T v, T nz) {
                      T lo, hi;
                      V::pairMul(v, nz, w, lo, hi);
                      return V::packu16(div100n16(lo), div100n16(hi));
                  },
                  [=](u8 v, u8 nz) {
                      return div100y(static_cast<u16>(static_cast<u16>(2 * K * v) + static_cast<u16>(2 * L16 * nz) + 100));
                  });
            continue;
        }
        // v (255 - a) + t a = 255 v + (t - v) a, exact modulo 2^16 (the sum is at most 65025)
        auto alpha16 = [&](T v, T t, T a) {
            return div255x16(V::add16(V::mul16(v, c255), V::mul16(V::sub16(t, v), a)));
        };
        each3(dd, buf, A + off, c,
              [&](T v, T nz, T a) {
                  T lo, hi;
                  V::pairMul(v, nz, w, lo, hi);
                  return V::packu16(alpha16(V::lo8(v), div100n16(lo), V::lo8(a)),
                                    alpha16(V::hi8(v), div100n16(hi), V::hi8(a)));
              },
              [=](u8 v, u8 nz, u8 a) {
                  const u16 t = div100(static_cast<u16>(static_cast<u16>(K * v) + static_cast<u16>(L16 * nz)));
                  return div255(static_cast<u16>(static_cast<u16>(v * (255 - a)) + static_cast<u16>(t * a)));
              });
    }
}
