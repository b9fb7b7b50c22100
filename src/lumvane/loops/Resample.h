// The two passes of the separable resampling. Included by Table.cpp inside its path's namespace after Math.h.

// What the horizontal pass's samples are held less of: a sample (up to 65280) less it fits a signed 16-bit lane,
// and a column's weights (summing to 16384) times it are 2^29 - 2^21, so a column's sum over held samples is its
// sum with the rounding 2^21 added, less 128 whole results (2^29 = 128 x 2^22): no rounding add is left to do.
constexpr int32_t kHeldLess = 32640;

#if LV_AVX512
// The wide layout of the horizontal pass (AVX-512), the first ax.wide outputs of each row, to bytes; returns that
// count. A group of S = 16 / L outputs reads its window(s) of 64 bytes once a row; each tap pair's bytes are picked
// into 16-bit lanes (the high bytes zeroed) and multiplied, added and accumulated onto the rounding in one step;
// with more lanes an output (L = 2 or 4) their sums are added into the first. Two groups a step, their bytes put
// in order by one permutation. Where a window would reach past the row or the outputs end within the step, the
// loads and stores are masked.
// With Twin, each row r also stands for the row `twin` bytes on (in its source and in its destination): the next
// picture row of the same planes, which the tables in registers serve too.
template <size_t P, size_t W, size_t L, bool Twin, class Rows>
__attribute__((noinline)) size_t resampleWideRunL(const ResampleAxis& ax, const u8* const* sIn, u8* const* tIn,
                                                  Rows rowCount, size_t twin) {
    const size_t rows = rowCount;
    const u8* s[kPassRows];
    u8* t[kPassRows];
    std::copy_n(sIn, rows, s);
    std::copy_n(tIn, rows, t);
    const int32_t* first = ax.first.data();
    const u8* pick = ax.widePick.data();
    const u16* ww = ax.wideW.data();
    const size_t end = static_cast<size_t>(ax.wide);
    const int32_t nIn = ax.nIn;
    const __mmask64 low = 0x5555555555555555ull;
    constexpr size_t S = 16 / L;  // outputs a group
    // the rounding in each output's first lane
    const __m512i round = L == 1   ? _mm512_set1_epi32(32 + 8192)
                          : L == 2 ? _mm512_set1_epi64(32 + 8192)
                                   : _mm512_set4_epi32(0, 0, 0, 32 + 8192);
    // the low byte of each output's first lane in a, then in b
    alignas(64) u8 orderOf[64] = {};
    for (size_t i = 0; i < S; ++i) {
        orderOf[i] = static_cast<u8>(4 * L * i);
        orderOf[S + i] = static_cast<u8>(64 + 4 * L * i);
    }
    const __m512i order = _mm512_load_si512(orderOf);
    auto ones = [](int64_t count) { return count >= 64 ? ~0ull : (1ull << count) - 1; };
    auto sums = [&](const __m512i& a, const __m512i& b, const __m512i* m, const __m512i* w)
                    __attribute__((always_inline)) {
        __m512i acc = round;
        for (size_t p = 0; p < P; ++p)
            acc = _mm512_dpwssd_epi32(acc,
                                      W == 1 ? _mm512_maskz_permutexvar_epi8(low, m[p], a)
                                             : _mm512_maskz_permutex2var_epi8(low, a, m[p], b),
                                      w[p]);
        if constexpr (L >= 2) acc = _mm512_add_epi32(acc, _mm512_srli_epi64(acc, 32));
        if constexpr (L == 4) acc = _mm512_add_epi32(acc, _mm512_bsrli_epi128(acc, 8));
        return _mm512_srli_epi32(acc, 14);
    };
    // the windows from base, whole, or with the bytes past the row not read (and zero)
    auto whole = [&](const u8* row, int32_t base, __m512i& a, __m512i& b) __attribute__((always_inline)) {
        a = _mm512_loadu_si512(row + base);
        if constexpr (W == 2) b = _mm512_loadu_si512(row + base + 64);
    };
    auto part = [&](const u8* row, int32_t base, __m512i& a, __m512i& b) {
        a = _mm512_maskz_loadu_epi8(ones(nIn - base), row + base);
        if constexpr (W == 2) b = _mm512_maskz_loadu_epi8(ones(std::max(0, nIn - base - 64)), row + base + 64);
    };
    auto load = [&](size_t g, __m512i* m, __m512i* w) __attribute__((always_inline)) {
        m[0] = _mm512_loadu_si512(pick + g * 64);
        for (size_t p = 0; p < P; ++p) {
            if (p > 0) m[p] = _mm512_add_epi16(m[0], _mm512_set1_epi16(static_cast<short>(2 * L * p)));
            w[p] = _mm512_loadu_si512(ww + (g * P + p) * 32);
        }
    };
    // The rows come from memory: each step asks for every line of its rows up to kAhead bytes past where it reads,
    // as the other layouts do; with Twin and the axis's nextRows, also for the same lines of the two rows after its
    // own, which the caller takes next, into the second-level cache (they arrive a whole pass ahead).
    constexpr uintptr_t kAhead = 384;
    const bool next = Twin && ax.nextRows;
    uintptr_t asked = 0;
    auto ahead = [&](int32_t at) __attribute__((always_inline)) {
        for (asked = std::max(asked, static_cast<uintptr_t>(at)); asked < static_cast<uintptr_t>(at) + kAhead; asked += 64)
            for (size_t r = 0; r < rows; ++r)
                for (size_t k = 0; k < (Twin ? 2 : 1); ++k) {
                    const uintptr_t line = reinterpret_cast<uintptr_t>(s[r]) + k * twin + asked;
                    _mm_prefetch(reinterpret_cast<const char*>(line), _MM_HINT_T0);
                    if (next) _mm_prefetch(reinterpret_cast<const char*>(line + 2 * twin), _MM_HINT_T1);
                }
    };
    __m512i m0[P], w0[P], m1[P], w1[P];
    __m512i a = _mm512_setzero_si512(), b = a, c = a, d = a;
    size_t x = 0;
    // whole steps: both groups' windows inside the row
    for (; x + 2 * S <= end && first[x + S] + static_cast<int32_t>(64 * W) <= nIn; x += 2 * S) {
        load(x / S, m0, w0);
        load(x / S + 1, m1, w1);
        const int32_t b0 = first[x], b1 = first[x + S];
        ahead(b0);
        for (size_t r = 0; r < rows; ++r)
            for (size_t k = 0; k < (Twin ? 2 : 1); ++k) {
                whole(s[r] + k * twin, b0, a, b);
                whole(s[r] + k * twin, b1, c, d);
                const __m512i v = _mm512_permutex2var_epi8(sums(a, b, m0, w0), order, sums(c, d, m1, w1));
                u8* to = t[r] + k * twin + x;
                if constexpr (L == 1)
                    _mm256_storeu_si256(reinterpret_cast<__m256i*>(to), _mm512_castsi512_si256(v));
                else if constexpr (L == 2)
                    _mm_storeu_si128(reinterpret_cast<__m128i*>(to), _mm512_castsi512_si128(v));
                else
                    _mm_storel_epi64(reinterpret_cast<__m128i*>(to), _mm512_castsi512_si128(v));
            }
    }
    // the rest, a group at a time
    for (; x < end; x += S) {
        const auto mask = static_cast<__mmask16>(ones(static_cast<int64_t>(std::min(S, end - x))));
        load(x / S, m0, w0);
        const int32_t b0 = first[x];
        for (size_t r = 0; r < rows; ++r)
            for (size_t k = 0; k < (Twin ? 2 : 1); ++k) {
                if (b0 + static_cast<int32_t>(64 * W) <= nIn)
                    whole(s[r] + k * twin, b0, a, b);
                else
                    part(s[r] + k * twin, b0, a, b);
                _mm_mask_storeu_epi8(t[r] + k * twin + x, mask,
                                     _mm512_castsi512_si128(_mm512_permutexvar_epi8(order, sums(a, b, m0, w0))));
            }
    }
    return end;
}

template <bool Twin = false, class Rows>
size_t resampleWideL(const ResampleAxis& ax, const u8* const* s, u8* const* t, Rows rows, size_t twin = 0) {
    if (ax.wide == 0) return 0;
    auto with = [&](auto pairs) {
        constexpr size_t P = decltype(pairs)::value;
        auto lanes = [&](auto lanesOf) {
            constexpr size_t L = decltype(lanesOf)::value;
            return ax.wideWindows == 1 ? resampleWideRunL<P, 1, L, Twin>(ax, s, t, rows, twin)
                                       : resampleWideRunL<P, 2, L, Twin>(ax, s, t, rows, twin);
        };
        if (ax.wideLanes == 1) return lanes(std::integral_constant<size_t, 1>{});
        if (ax.wideLanes == 2) return lanes(std::integral_constant<size_t, 2>{});
        return lanes(std::integral_constant<size_t, 4>{});
    };
    switch (ax.widePairs) {
        case 2: return with(std::integral_constant<size_t, 2>{});
        case 3: return with(std::integral_constant<size_t, 3>{});
        case 4: return with(std::integral_constant<size_t, 4>{});
        default: return with(std::integral_constant<size_t, 5>{});
    }
}
#endif

// Source rows s[r] (r < rows, at most kPassRows) to the ax.nOut samples of t[r], with 8 extra bits: (sum of
// weight x sample + 32) >> 6, held less 32640 (the column pass multiplies and adds signed 16-bit lanes). With bytes
// out (a resampling whose other axis keeps its size) each sample goes on to its byte as the column pass of one tap
// would round it: (that + 128) >> 8, which is (sum + 32 + 8192) >> 14. The rows share the axis's tables: each
// group of outputs reads its tables once for all the rows.
// The rows' pointers are copied into the pass's own arrays, which no store of a sample can reach: the compiler
// keeps them in registers (and with the count known, unrolls the rows) instead of reading them again after
// every store of bytes.
// With wideDone the wide layout's outputs are made already (by its twin pass).
template <class Out, class Rows>
void resampleRowsL(const ResampleAxis& ax, const u8* const* sIn, Out* const* tIn, Rows rowCount,
                   [[maybe_unused]] bool wideDone = false) {
    const size_t rows = rowCount;
    const u8* s[kPassRows];
    Out* t[kPassRows];
    std::copy_n(sIn, rows, s);
    std::copy_n(tIn, rows, t);
    constexpr bool bytes = std::is_same_v<Out, u8>;
    const size_t nOut = static_cast<size_t>(ax.nOut);
    if (ax.identity) {
        for (size_t r = 0; r < rows; ++r) {
            if constexpr (bytes) {
                std::memcpy(t[r], s[r], nOut);
            } else {
                constexpr size_t L = V::kBytes / 2;
                const T bias = V::set16(kHeldLess);
                size_t x = 0;
                for (; x + L <= nOut; x += L) V::store(t[r] + x, V::sub16(V::sll16<8>(V::widen(s[r] + x)), bias));
                for (; x < nOut; ++x) t[r][x] = static_cast<u16>((s[r][x] << 8) - kHeldLess);
            }
        }
        return;
    }
    auto sample = [](u32 acc) {
        const u32 v = (acc + 32) >> 6;
        return static_cast<Out>(bytes ? (v + 128) >> 8 : v - kHeldLess);
    };
    size_t x = 0;
#if LV_AVX2
    // The sums of 32-bit lanes rounded on to their samples (less 32640, in the lanes' low halves) or bytes.
    const __m256i round = _mm256_set1_epi32(bytes ? 32 + 8192 : 32 - 64 * kHeldLess);
    auto rounded = [&](__m256i sum) {
        sum = _mm256_add_epi32(sum, round);
        return bytes ? _mm256_srli_epi32(sum, 14) : _mm256_srai_epi32(sum, 6);
    };
    // 16 samples in order (16-bit lanes) to row r from output at: as they are, or on to bytes
    auto put16 = [&](size_t r, size_t at, __m256i v) {
        if constexpr (bytes)
            _mm_storeu_si128(reinterpret_cast<__m128i*>(t[r] + at),
                             _mm256_castsi256_si128(_mm256_permute4x64_epi64(_mm256_packus_epi16(v, v), 0x08)));
        else
            _mm256_storeu_si256(reinterpret_cast<__m256i*>(t[r] + at), v);
    };
    // 8 samples in 32-bit lanes, in order, to row r from output at
    auto put8 = [&](size_t r, size_t at, __m256i v) {
        const __m128i q = _mm256_castsi256_si128(_mm256_permute4x64_epi64(_mm256_packs_epi32(v, v), 0x08));
        if constexpr (bytes)
            _mm_storel_epi64(reinterpret_cast<__m128i*>(t[r] + at), _mm_packus_epi16(q, q));
        else
            _mm_storeu_si128(reinterpret_cast<__m128i*>(t[r] + at), q);
    };
    auto window = [](const u8* row, int32_t lo, int32_t hi) {  // 16 bytes from lo in the low lane, from hi above
        return _mm256_loadu2_m128i(reinterpret_cast<const __m128i*>(row + hi), reinterpret_cast<const __m128i*>(row + lo));
    };
    // A window's tap pairs picked by the 32 bytes at m and multiplied and added to the 16 weights at w
    auto pairSums = [](const __m256i& win, const void* m, const void* w) {
        return _mm256_madd_epi16(_mm256_shuffle_epi8(win, _mm256_loadu_si256(static_cast<const __m256i*>(m))),
                                 _mm256_loadu_si256(static_cast<const __m256i*>(w)));
    };
    // The rows come from memory, read faster than the processor's own prefetching asks for them: each group asks
    // for every line of its rows up to this far past where it reads, each line once (a group reads more than one
    // line where the row shrinks much; a prefetch never faults, so it may reach past a row).
    constexpr uintptr_t kAhead = 384;
    uintptr_t asked = 0;
    auto ahead = [&](int32_t at) {
        for (asked = std::max(asked, static_cast<uintptr_t>(at)); asked < static_cast<uintptr_t>(at) + kAhead; asked += 64)
            for (size_t r = 0; r < rows; ++r)
                _mm_prefetch(reinterpret_cast<const char*>(reinterpret_cast<uintptr_t>(s[r]) + asked), _MM_HINT_T0);
    };
#if LV_AVX512
    // apart: the layouts below keep their registers
    if constexpr (bytes) x = wideDone ? static_cast<size_t>(ax.wide) : resampleWideL(ax, sIn, tIn, rowCount);
#endif
    // Paired (two taps at most): a group of 16 outputs reads two windows of 16 bytes, one for outputs 0-7 and one
    // for 8-15; the even and the odd outputs of each window are picked into 16-bit tap pairs and multiplied and
    // added to their weights, and the two sets of sums meet in order by one blend of 16-bit lanes (the odd sums
    // shifted into the high halves).
    {
        const int32_t* first = ax.first.data();
        const u8* table = ax.pairTable.data();
        const size_t end = static_cast<size_t>(ax.paired);
        for (; x < end; x += 16) {
            const __m256i* g = reinterpret_cast<const __m256i*>(table + x * 8);  // 128 bytes a group of 16
            const __m256i pickE = _mm256_loadu_si256(g), pickO = _mm256_loadu_si256(g + 1);
            const __m256i wE = _mm256_loadu_si256(g + 2), wO = _mm256_loadu_si256(g + 3);
            const int32_t lo = first[x], hi = first[x + 8];
            ahead(lo);
            for (size_t r = 0; r < rows; ++r) {
                const __m256i win = window(s[r], lo, hi);
                const __m256i e = _mm256_add_epi32(_mm256_madd_epi16(_mm256_shuffle_epi8(win, pickE), wE), round);
                const __m256i o = _mm256_add_epi32(_mm256_madd_epi16(_mm256_shuffle_epi8(win, pickO), wO), round);
                put16(r, x, bytes ? _mm256_blend_epi16(_mm256_srli_epi32(e, 14), _mm256_slli_epi32(o, 2), 0xAA)
                                  : _mm256_blend_epi16(_mm256_srli_epi32(e, 6), _mm256_slli_epi32(o, 10), 0xAA));
            }
        }
    }
    // Shuffled: outputs 0-3 from a window at the first one's first tap, 4-7 from another; each tap pair is
    // picked into 16-bit pairs and multiplied and added to its weights at once. Two groups a step, packed together.
    {
        const int32_t* first = ax.first.data();
        const u8* pick = ax.pick.data();
        const u16* pw = ax.pairW.data();
        const size_t P = static_cast<size_t>(ax.pairs), end = static_cast<size_t>(ax.shuffled);
        auto run = [&](auto pairsOf) {
            const size_t pairs = pairsOf();
            constexpr size_t kMostPairs = 4;  // tables held in registers up to this many pairs
            auto sums = [&](const __m256i& win, const __m256i* m, const __m256i* w) {
                __m256i sum = _mm256_madd_epi16(_mm256_shuffle_epi8(win, m[0]), w[0]);
                for (size_t p = 1; p < pairs; ++p)
                    sum = _mm256_add_epi32(sum, _mm256_madd_epi16(_mm256_shuffle_epi8(win, m[p]), w[p]));
                return rounded(sum);
            };
            auto load = [&](size_t at, __m256i* m, __m256i* w) {
                const size_t g = at / 8 * pairs;
                for (size_t p = 0; p < pairs; ++p) {
                    m[p] = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(pick + (g + p) * 32));
                    w[p] = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(pw + (g + p) * 16));
                }
            };
            if (pairs <= kMostPairs) {
                __m256i m0[kMostPairs], w0[kMostPairs], m1[kMostPairs], w1[kMostPairs];
                for (; x + 16 <= end; x += 16) {  // two groups: their 16 samples in order by one permutation
                    load(x, m0, w0);
                    load(x + 8, m1, w1);
                    const int32_t a0 = first[x], a1 = first[x + 4], b0 = first[x + 8], b1 = first[x + 12];
                    ahead(a0);
                    for (size_t r = 0; r < rows; ++r)
                        put16(r, x, _mm256_permute4x64_epi64(
                                        _mm256_packs_epi32(sums(window(s[r], a0, a1), m0, w0),
                                                           sums(window(s[r], b0, b1), m1, w1)),
                                        0xD8));
                }
                for (; x < end; x += 8) {
                    load(x, m0, w0);
                    for (size_t r = 0; r < rows; ++r) {
                        put8(r, x, sums(window(s[r], first[x], first[x + 4]), m0, w0));
                    }
                }
            } else {  // many pairs: the tables read from memory for every row
                for (; x < end; x += 8) {
                    const __m256i* m = reinterpret_cast<const __m256i*>(pick + x / 8 * pairs * 32);
                    const __m256i* w = reinterpret_cast<const __m256i*>(pw + x / 8 * pairs * 16);
                    for (size_t r = 0; r < rows; ++r) {
                        const __m256i win = window(s[r], first[x], first[x + 4]);
                        __m256i sum = _mm256_setzero_si256();
                        for (size_t p = 0; p < pairs; ++p)
                            sum = _mm256_add_epi32(sum, _mm256_madd_epi16(_mm256_shuffle_epi8(win, _mm256_loadu_si256(m + p)),
                                                                          _mm256_loadu_si256(w + p)));
                        put8(r, x, rounded(sum));
                    }
                }
            }
        };
        if (ax.narrow) {
            // Every group within one window, both lanes loading it: four groups a step, their 32 samples packed
            // to bytes or 16-bit lanes and put in order by one permutation. The tables are read from memory for
            // each row (one load each beside the shuffle or multiply that uses it).
            auto sums = [&](const u8* in, size_t at) {
                const __m256i win = _mm256_broadcastsi128_si256(_mm_loadu_si128(reinterpret_cast<const __m128i*>(in)));
                const u8* m = pick + at / 8 * 64;
                const u16* w = pw + at / 8 * 32;
                return rounded(_mm256_add_epi32(pairSums(win, m, w), pairSums(win, m + 32, w + 16)));
            };
            auto step = [&](const u8* in, Out* out, size_t at, const int32_t* f) {
                // packs of groups 0, 1 and 2, 3: lanes hold outputs 0-3 8-11 | 4-7 12-15 and 16-19 24-27 | ...
                const __m256i lo = _mm256_packs_epi32(sums(in + f[0], at), sums(in + f[1], at + 8));
                const __m256i hi = _mm256_packs_epi32(sums(in + f[2], at + 16), sums(in + f[3], at + 24));
                if constexpr (bytes) {
                    const __m256i order = _mm256_setr_epi32(0, 4, 1, 5, 2, 6, 3, 7);
                    _mm256_storeu_si256(reinterpret_cast<__m256i*>(out + at),
                                        _mm256_permutevar8x32_epi32(_mm256_packus_epi16(lo, hi), order));
                } else {
                    _mm256_storeu_si256(reinterpret_cast<__m256i*>(out + at), _mm256_permute4x64_epi64(lo, 0xD8));
                    _mm256_storeu_si256(reinterpret_cast<__m256i*>(out + at + 16), _mm256_permute4x64_epi64(hi, 0xD8));
                }
            };
            for (; x + 32 <= end; x += 32) {
                ahead(first[x]);
                const int32_t f[4] = {first[x], first[x + 8], first[x + 16], first[x + 24]};
                for (size_t r = 0; r < rows; ++r) step(s[r], t[r], x, f);
            }
            for (; x < end; x += 8)
                for (size_t r = 0; r < rows; ++r) put8(r, x, sums(s[r] + first[x], x));
        } else if (P == 1)  // one or two taps
            run([] { return size_t{1}; });
        else if (P == 2)  // three or four taps: reductions to two thirds and more
            run([] { return size_t{2}; });
        else if (P == 3)  // five or six taps: reductions to a quarter and more
            run([] { return size_t{3}; });
        else
            run([P] { return P; });
    }
    // Spread: two outputs to a lane, each in two 32-bit slots: the sums of a group's two vectors added across by
    // one horizontal add (outputs 0, 1, 4, 5 | 2, 3, 6, 7), two groups packed together and put in order by one
    // permutation of 32-bit lanes.
    {
        const int32_t* first = ax.first.data();
        const u8* pick = ax.spreadPick.data();
        const u16* sw = ax.spreadW.data();
        const size_t from = static_cast<size_t>(ax.spreadFrom), end = static_cast<size_t>(ax.spread);
        auto run = [&](auto madds) {
            constexpr size_t M = decltype(madds)::value;
            auto vector = [&](const u8* row, int32_t lo, int32_t hi, const u8* m, const u16* w) {
                const __m256i win = window(row, lo, hi);
                __m256i sum = pairSums(win, m, w);
                for (size_t k = 1; k < M; ++k) sum = _mm256_add_epi32(sum, pairSums(win, m + 32 * k, w + 16 * k));
                return sum;
            };
            auto group = [&](const u8* row, size_t at) {
                const size_t g = (at - from) / 8;
                const u8* mp = pick + g * 2 * M * 32;
                const u16* wp = sw + g * 2 * M * 16;
                return rounded(_mm256_hadd_epi32(vector(row, first[at], first[at + 2], mp, wp),
                                                 vector(row, first[at + 4], first[at + 6], mp + M * 32, wp + M * 16)));
            };
            const __m256i order = _mm256_setr_epi32(0, 4, 1, 5, 2, 6, 3, 7);
            for (; x + 16 <= end; x += 16) {
                ahead(first[x]);
                for (size_t r = 0; r < rows; ++r) {
                    const __m256i both = _mm256_packs_epi32(group(s[r], x), group(s[r], x + 8));
                    put16(r, x, _mm256_permutevar8x32_epi32(both, order));
                }
            }
            for (; x < end; x += 8)
                for (size_t r = 0; r < rows; ++r) put8(r, x, _mm256_permute4x64_epi64(group(s[r], x), 0xD8));
        };
        if (x < end) {
            if (ax.madds == 1)
                run(std::integral_constant<size_t, 1>{});
            else if (ax.madds == 2)
                run(std::integral_constant<size_t, 2>{});
            else
                run(std::integral_constant<size_t, 3>{});
        }
    }
    // Dotted: each output the sum of its windows of 16 bytes times their weights. With one window, two outputs a
    // vector (a window each half), widened by unpacking: three horizontal adds leave the 8 sums as outputs 0, 2, 4,
    // 6 | 1, 3, 5, 7, put in order by one permutation of 32-bit lanes. With more, 4 outputs a step, the 4 sums of 8
    // lanes added across by three horizontal adds and the two halves.
    {
        const int32_t* first = ax.first.data();
        const u16* dw = ax.dotW.data();
        const size_t C = static_cast<size_t>(ax.chunks), end = static_cast<size_t>(ax.dotted);
        if (C == 1) {
            const __m256i zero = _mm256_setzero_si256(), order = _mm256_setr_epi32(0, 4, 1, 5, 2, 6, 3, 7);
            for (; x < end; x += 8) {
                __m256i w[8];
                int32_t at[8];
                for (size_t k = 0; k < 8; ++k) {
                    w[k] = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(dw + x * 16) + k);
                    at[k] = first[x + k];
                }
                ahead(at[0]);
                for (size_t r = 0; r < rows; ++r) {
                    auto two = [&](size_t k) {  // outputs x + k and x + k + 1
                        const __m256i win = window(s[r], at[k], at[k + 1]);
                        return _mm256_add_epi32(_mm256_madd_epi16(_mm256_unpacklo_epi8(win, zero), w[k]),
                                                _mm256_madd_epi16(_mm256_unpackhi_epi8(win, zero), w[k + 1]));
                    };
                    const __m256i h =
                        _mm256_hadd_epi32(_mm256_hadd_epi32(two(0), two(2)), _mm256_hadd_epi32(two(4), two(6)));
                    put8(r, x, rounded(_mm256_permutevar8x32_epi32(h, order)));
                }
            }
        }
        for (; x < end; x += 4) {
            ahead(first[x]);
            for (size_t r = 0; r < rows; ++r) {
                auto dot = [&](size_t at) {
                    __m256i acc = _mm256_setzero_si256();
                    for (size_t c = 0; c < C; ++c) {
                        const __m256i v = _mm256_cvtepu8_epi16(
                            _mm_loadu_si128(reinterpret_cast<const __m128i*>(s[r] + first[at] + 16 * c)));
                        acc = _mm256_add_epi32(
                            acc, _mm256_madd_epi16(v, _mm256_loadu_si256(reinterpret_cast<const __m256i*>(dw + (at * C + c) * 16))));
                    }
                    return acc;
                };
                const __m256i h =
                    _mm256_hadd_epi32(_mm256_hadd_epi32(dot(x), dot(x + 1)), _mm256_hadd_epi32(dot(x + 2), dot(x + 3)));
                const __m128i q = _mm256_castsi256_si128(rounded(_mm256_castsi128_si256(
                    _mm_add_epi32(_mm256_castsi256_si128(h), _mm256_extracti128_si256(h, 1)))));
                const __m128i p = _mm_packs_epi32(q, q);
                if constexpr (bytes) {
                    const int32_t four = _mm_cvtsi128_si32(_mm_packus_epi16(p, p));
                    std::memcpy(t[r] + x, &four, 4);
                } else {
                    _mm_storel_epi64(reinterpret_cast<__m128i*>(t[r] + x), p);
                }
            }
        }
    }
#endif
    const size_t K = static_cast<size_t>(ax.K);
    for (size_t r = 0; r < rows; ++r) {
        size_t at = x;
        // every tap of the leading outputs (the weights past an output's own taps are zero), a fixed count each
        auto fixed = [&](auto k) {
            for (; at < static_cast<size_t>(ax.whole); ++at) {
                const u8* p = s[r] + ax.first[at];
                const u16* w = ax.w.data() + at * k;
                u32 acc = 0;
                for (size_t j = 0; j < k; ++j) acc += static_cast<u32>(w[j]) * p[j];
                t[r][at] = sample(acc);
            }
        };
        if (K == 2)
            fixed(std::integral_constant<size_t, 2>{});
        else if (K == 3)
            fixed(std::integral_constant<size_t, 3>{});
        else
            fixed(K);
        for (; at < nOut; ++at) {
            const u8* p = s[r] + ax.first[at];
            const u16* w = ax.w.data() + at * K;
            u32 acc = 0;
            for (int32_t k = 0; k < ax.taps[at]; ++k) acc += static_cast<u32>(w[k]) * p[k];
            t[r][at] = sample(acc);
        }
    }
}

template <class Out>
void resampleRowL(const ResampleAxis& ax, const u8* const* s, Out* const* t, size_t rows, bool wideDone) {
    if (rows == 3)
        resampleRowsL(ax, s, t, std::integral_constant<size_t, 3>{}, wideDone);
    else if (rows == 1)
        resampleRowsL(ax, s, t, std::integral_constant<size_t, 1>{}, wideDone);
    else
        resampleRowsL(ax, s, t, rows, wideDone);
}
template <class Out>
void resampleRowL(const ResampleAxis& ax, const u8* const* s, Out* const* t, size_t rows) {
    resampleRowL(ax, s, t, rows, false);
}

// Rows s[r] and the rows `twin` bytes on from them (and from t[r]) to bytes. Where the widest set has its wide
// layout, that layout takes both sets of rows with its tables loaded once.
void resampleTwinRowBytesL(const ResampleAxis& ax, const u8* const* s, u8* const* t, size_t rows, size_t twin) {
    const u8* s2[kPassRows];
    u8* t2[kPassRows];
    for (size_t r = 0; r < rows; ++r) {
        s2[r] = s[r] + twin;
        t2[r] = t[r] + twin;
    }
    bool wideDone = false;
#if LV_AVX512
    if (!ax.identity && ax.wide > 0) {
        if (rows == 3)
            resampleWideL<true>(ax, s, t, std::integral_constant<size_t, 3>{}, twin);
        else
            resampleWideL<true>(ax, s, t, rows, twin);
        wideDone = true;
        if (ax.wide == ax.nOut) return;
    }
#endif
    resampleRowL<u8>(ax, s, t, rows, wideDone);
    resampleRowL<u8>(ax, s2, t2, rows, wideDone);
}

#if !LV_AVX512  // the AVX-512 set takes the AVX2 column pass
// Destination row y from the rows of the horizontal pass (rw samples each): (sum of weight x row + 2^21) >> 22.
// The rows hold each sample less 32640 and a row's weights sum to 16384, so the sum of weight x held sample is the
// sum wanted plus 2^21 less 2^29: shifted by 22 with its sign it is the result less 128, with no rounding to add.
// The taps go in pairs through one multiply-add of signed 16-bit lanes (a last odd tap pairs with weight 0), and
// the results less 128 pack with signed saturation to bytes, 128 added back by flipping each byte's top bit.
void resampleColumnL(const ResampleAxis& ay, size_t y, const u16* const* r, size_t rw, u8* d) {
    const u16* w = ay.w.data() + y * static_cast<size_t>(ay.K);
    const int32_t taps = ay.taps[y];
    constexpr size_t L = V::kBytes / 2;
    constexpr int32_t kMaxPairs = 32;
    T pw[kMaxPairs];
    const int32_t pairs = (taps + 1) / 2;
    if (pairs <= kMaxPairs)
        for (int32_t p = 0; p < pairs; ++p) {
            const int32_t w0 = w[2 * p], w1 = 2 * p + 1 < taps ? w[2 * p + 1] : 0;
            pw[p] = V::set32(static_cast<int32_t>(static_cast<u32>(w1) << 16 | w0));
        }
    const T flip = V::set8(0x80);
    auto half = [&](size_t x) {  // L samples from x, in order when packed
        T a0 = V::zero(), a1 = V::zero();
        for (int32_t p = 0; p < pairs; ++p) {
            const T v0 = V::load(r[2 * p] + x);
            const T v1 = 2 * p + 1 < taps ? V::load(r[2 * p + 1] + x) : v0;
            a0 = V::add32(a0, V::madd16(V::zip16lo(v0, v1), pw[p]));
            a1 = V::add32(a1, V::madd16(V::zip16hi(v0, v1), pw[p]));
        }
        return V::packs32(V::sra32<22>(a0), V::sra32<22>(a1));
    };
    size_t x = 0;
    if (pairs == 1) {  // one or two taps (every enlargement): the pair's rows and weights held
        const u16* r0 = r[0];
        const u16* r1 = taps > 1 ? r[1] : r[0];
        const T w01 = pw[0];
        auto one = [&](size_t at) {
            const T v0 = V::load(r0 + at), v1 = V::load(r1 + at);
            return V::packs32(V::sra32<22>(V::madd16(V::zip16lo(v0, v1), w01)),
                              V::sra32<22>(V::madd16(V::zip16hi(v0, v1), w01)));
        };
        for (; x + 2 * L <= rw; x += 2 * L) V::store(d + x, V::xor_(V::narrowSigned(one(x), one(x + L)), flip));
    } else if (pairs <= kMaxPairs) {
        for (; x + 2 * L <= rw; x += 2 * L) V::store(d + x, V::xor_(V::narrowSigned(half(x), half(x + L)), flip));
    }
    for (; x < rw; ++x) {
        u32 acc = 0;
        for (int32_t k = 0; k < taps; ++k) acc += static_cast<u32>(w[k]) * static_cast<u16>(r[k][x] + kHeldLess);
        d[x] = static_cast<u8>((acc + (1u << 21)) >> 22);
    }
}
#endif
