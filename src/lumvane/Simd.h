// Vectors of bytes for the loops that are compiled once per instruction set: V128 (SSE2, part of every x86-64)
// and V256 (AVX2). Both offer the same operations under the same names, so one loop body serves both; V512
// (AVX-512) offers those of them that its few loops use.
//
// Lanes follow memory order. Widening (lo/hi, zip) and narrowing (pack) work within each 128-bit half, so a value
// widened with lo and hi, worked on lane by lane and packed again lands where it came from; widen and narrow
// move whole runs of bytes to and from 16-bit lanes in order.
#pragma once

#include <immintrin.h>

#include <cstddef>
#include <cstdint>

namespace lvk {

// A constant in every 16-bit lane, read through a pointer the optimiser cannot see through: g++ otherwise turns
// a multiplication by a constant into chains of shifts and adds, several instructions where one pmullw does.
template <short K>
struct alignas(32) Lanes16 {
    static constexpr short v[16] = {K, K, K, K, K, K, K, K, K, K, K, K, K, K, K, K};
};
template <short K>
inline const void* lanes16() {
    const short* p = Lanes16<K>::v;
    asm("" : "+r"(p));
    return p;
}

#define LV_V128 static inline __attribute__((always_inline))
struct V128 {
    using T = __m128i;
    using F = __m128;
    static constexpr size_t kBytes = 16;
    static constexpr bool kGather = false;

    LV_V128 T load(const void* p) { return _mm_loadu_si128(static_cast<const T*>(p)); }
    LV_V128 void store(void* p, T v) { _mm_storeu_si128(static_cast<T*>(p), v); }
    LV_V128 T zero() { return _mm_setzero_si128(); }
    LV_V128 T set8(int v) { return _mm_set1_epi8(static_cast<char>(v)); }
    LV_V128 T set16(int v) { return _mm_set1_epi16(static_cast<short>(v)); }
    LV_V128 T set32(int v) { return _mm_set1_epi32(v); }

    LV_V128 T lo8(T v) { return _mm_unpacklo_epi8(v, _mm_setzero_si128()); }
    LV_V128 T hi8(T v) { return _mm_unpackhi_epi8(v, _mm_setzero_si128()); }
    LV_V128 T zip8lo(T a, T b) { return _mm_unpacklo_epi8(a, b); }
    LV_V128 T zip8hi(T a, T b) { return _mm_unpackhi_epi8(a, b); }
    LV_V128 T lo16(T v) { return _mm_unpacklo_epi16(v, _mm_setzero_si128()); }
    LV_V128 T hi16(T v) { return _mm_unpackhi_epi16(v, _mm_setzero_si128()); }
    LV_V128 T zip16lo(T a, T b) { return _mm_unpacklo_epi16(a, b); }
    LV_V128 T zip16hi(T a, T b) { return _mm_unpackhi_epi16(a, b); }
    LV_V128 T packu16(T lo, T hi) { return _mm_packus_epi16(lo, hi); }
    // kBytes / 2 bytes from p in 16-bit lanes, in order; two such vectors back to bytes (unsigned saturation)
    LV_V128 T widen(const void* p) { return lo8(_mm_loadl_epi64(static_cast<const T*>(p))); }
    LV_V128 T narrow(T a, T b) { return _mm_packus_epi16(a, b); }
    LV_V128 T narrowSigned(T a, T b) { return _mm_packs_epi16(a, b); }  // signed saturation, in order
    LV_V128 T packs16(T lo, T hi) { return _mm_packs_epi16(lo, hi); }
    LV_V128 T packs32(T lo, T hi) { return _mm_packs_epi32(lo, hi); }

    LV_V128 T add8(T a, T b) { return _mm_add_epi8(a, b); }
    LV_V128 T sub8(T a, T b) { return _mm_sub_epi8(a, b); }
    LV_V128 T addsu8(T a, T b) { return _mm_adds_epu8(a, b); }
    LV_V128 T subsu8(T a, T b) { return _mm_subs_epu8(a, b); }
    LV_V128 T min8(T a, T b) { return _mm_min_epu8(a, b); }
    LV_V128 T max8(T a, T b) { return _mm_max_epu8(a, b); }
    LV_V128 T eq8(T a, T b) { return _mm_cmpeq_epi8(a, b); }
    LV_V128 T add16(T a, T b) { return _mm_add_epi16(a, b); }
    LV_V128 T sub16(T a, T b) { return _mm_sub_epi16(a, b); }
    LV_V128 T subsu16(T a, T b) { return _mm_subs_epu16(a, b); }
    LV_V128 T mul16(T a, T b) { return _mm_mullo_epi16(a, b); }
    LV_V128 T mulhi16(T a, T b) { return _mm_mulhi_epu16(a, b); }
    LV_V128 T madd16(T a, T b) { return _mm_madd_epi16(a, b); }
    LV_V128 T min16(T a, T b) { return _mm_min_epi16(a, b); }
    LV_V128 T max16(T a, T b) { return _mm_max_epi16(a, b); }
    LV_V128 T gt16(T a, T b) { return _mm_cmpgt_epi16(a, b); }
    LV_V128 T eq16(T a, T b) { return _mm_cmpeq_epi16(a, b); }
    LV_V128 T add32(T a, T b) { return _mm_add_epi32(a, b); }
    LV_V128 T sub32(T a, T b) { return _mm_sub_epi32(a, b); }
    template <int K> LV_V128 T srl16(T v) { return _mm_srli_epi16(v, K); }
    template <int K> LV_V128 T sll16(T v) { return _mm_slli_epi16(v, K); }
    template <int K> LV_V128 T srl32(T v) { return _mm_srli_epi32(v, K); }
    template <int K> LV_V128 T sll32(T v) { return _mm_slli_epi32(v, K); }
    template <int K> LV_V128 T sra32(T v) { return _mm_srai_epi32(v, K); }
    LV_V128 T and_(T a, T b) { return _mm_and_si128(a, b); }
    LV_V128 T or_(T a, T b) { return _mm_or_si128(a, b); }
    LV_V128 T xor_(T a, T b) { return _mm_xor_si128(a, b); }
    LV_V128 T andnot(T a, T b) { return _mm_andnot_si128(a, b); }  // ~a & b
    LV_V128 T select(T m, T a, T b) { return _mm_or_si128(_mm_and_si128(m, a), _mm_andnot_si128(m, b)); }
    // the top bit of each byte, lane k in bit k; kAllBytes when every one is set
    LV_V128 uint32_t bits8(T v) { return static_cast<uint32_t>(_mm_movemask_epi8(v)); }
    static constexpr uint32_t kAllBytes = 0xffffu;

    template <short K> LV_V128 T mulK(T v) { return _mm_mullo_epi16(v, _mm_load_si128(static_cast<const T*>(lanes16<K>()))); }
    // (v K + 128) >> 8 in 16-bit lanes, v and K below 256
    template <short K> LV_V128 T mulRound8(T v) { return srl16<8>(_mm_add_epi16(mulK<K>(v), set16(128))); }

    // a wa + b wb in 16-bit lanes for the low and the high bytes; wa, wb <= 127 and no sum above 32767
    struct Weights {
        T a, b;
    };
    LV_V128 Weights weights(int wa, int wb) { return {set16(wa), set16(wb)}; }
    LV_V128 void pairMul(T a, T b, const Weights& w, T& lo, T& hi) {
        lo = _mm_add_epi16(_mm_mullo_epi16(lo8(a), w.a), _mm_mullo_epi16(lo8(b), w.b));
        hi = _mm_add_epi16(_mm_mullo_epi16(hi8(a), w.a), _mm_mullo_epi16(hi8(b), w.b));
    }
    // the same with each byte's own pair of weights (vectors of bytes wa and wb, within the same limits)
    LV_V128 void pairMulEach(T a, T b, T wa, T wb, T& lo, T& hi) {
        lo = _mm_add_epi16(_mm_mullo_epi16(lo8(a), lo8(wa)), _mm_mullo_epi16(lo8(b), lo8(wb)));
        hi = _mm_add_epi16(_mm_mullo_epi16(hi8(a), hi8(wa)), _mm_mullo_epi16(hi8(b), hi8(wb)));
    }

    LV_V128 F tofloat(T v) { return _mm_cvtepi32_ps(v); }
    LV_V128 T truncate(F v) { return _mm_cvttps_epi32(v); }
    LV_V128 F rcp(F v) { return _mm_rcp_ps(v); }
    LV_V128 F mulf(F a, F b) { return _mm_mul_ps(a, b); }
};
#undef LV_V128

#define LV_V256 static inline __attribute__((always_inline, target("avx2")))
struct V256 {
    using T = __m256i;
    using F = __m256;
    static constexpr size_t kBytes = 32;
    static constexpr bool kGather = true;

    LV_V256 T load(const void* p) { return _mm256_loadu_si256(static_cast<const T*>(p)); }
    LV_V256 void store(void* p, T v) { _mm256_storeu_si256(static_cast<T*>(p), v); }
    LV_V256 T zero() { return _mm256_setzero_si256(); }
    LV_V256 T set8(int v) { return _mm256_set1_epi8(static_cast<char>(v)); }
    LV_V256 T set16(int v) { return _mm256_set1_epi16(static_cast<short>(v)); }
    LV_V256 T set32(int v) { return _mm256_set1_epi32(v); }

    LV_V256 T lo8(T v) { return _mm256_unpacklo_epi8(v, _mm256_setzero_si256()); }
    LV_V256 T hi8(T v) { return _mm256_unpackhi_epi8(v, _mm256_setzero_si256()); }
    LV_V256 T zip8lo(T a, T b) { return _mm256_unpacklo_epi8(a, b); }
    LV_V256 T zip8hi(T a, T b) { return _mm256_unpackhi_epi8(a, b); }
    LV_V256 T lo16(T v) { return _mm256_unpacklo_epi16(v, _mm256_setzero_si256()); }
    LV_V256 T hi16(T v) { return _mm256_unpackhi_epi16(v, _mm256_setzero_si256()); }
    LV_V256 T zip16lo(T a, T b) { return _mm256_unpacklo_epi16(a, b); }
    LV_V256 T zip16hi(T a, T b) { return _mm256_unpackhi_epi16(a, b); }
    LV_V256 T packu16(T lo, T hi) { return _mm256_packus_epi16(lo, hi); }
    LV_V256 T widen(const void* p) { return _mm256_cvtepu8_epi16(_mm_loadu_si128(static_cast<const __m128i*>(p))); }
    LV_V256 T narrow(T a, T b) { return _mm256_permute4x64_epi64(_mm256_packus_epi16(a, b), 0xD8); }
    LV_V256 T narrowSigned(T a, T b) { return _mm256_permute4x64_epi64(_mm256_packs_epi16(a, b), 0xD8); }
    LV_V256 T packs16(T lo, T hi) { return _mm256_packs_epi16(lo, hi); }
    LV_V256 T packs32(T lo, T hi) { return _mm256_packs_epi32(lo, hi); }

    LV_V256 T add8(T a, T b) { return _mm256_add_epi8(a, b); }
    LV_V256 T sub8(T a, T b) { return _mm256_sub_epi8(a, b); }
    LV_V256 T addsu8(T a, T b) { return _mm256_adds_epu8(a, b); }
    LV_V256 T subsu8(T a, T b) { return _mm256_subs_epu8(a, b); }
    LV_V256 T min8(T a, T b) { return _mm256_min_epu8(a, b); }
    LV_V256 T max8(T a, T b) { return _mm256_max_epu8(a, b); }
    LV_V256 T eq8(T a, T b) { return _mm256_cmpeq_epi8(a, b); }
    LV_V256 T add16(T a, T b) { return _mm256_add_epi16(a, b); }
    LV_V256 T sub16(T a, T b) { return _mm256_sub_epi16(a, b); }
    LV_V256 T subsu16(T a, T b) { return _mm256_subs_epu16(a, b); }
    LV_V256 T mul16(T a, T b) { return _mm256_mullo_epi16(a, b); }
    LV_V256 T mulhi16(T a, T b) { return _mm256_mulhi_epu16(a, b); }
    LV_V256 T madd16(T a, T b) { return _mm256_madd_epi16(a, b); }
    LV_V256 T min16(T a, T b) { return _mm256_min_epi16(a, b); }
    LV_V256 T max16(T a, T b) { return _mm256_max_epi16(a, b); }
    LV_V256 T gt16(T a, T b) { return _mm256_cmpgt_epi16(a, b); }
    LV_V256 T eq16(T a, T b) { return _mm256_cmpeq_epi16(a, b); }
    LV_V256 T add32(T a, T b) { return _mm256_add_epi32(a, b); }
    LV_V256 T sub32(T a, T b) { return _mm256_sub_epi32(a, b); }
    template <int K> LV_V256 T srl16(T v) { return _mm256_srli_epi16(v, K); }
    template <int K> LV_V256 T sll16(T v) { return _mm256_slli_epi16(v, K); }
    template <int K> LV_V256 T srl32(T v) { return _mm256_srli_epi32(v, K); }
    template <int K> LV_V256 T sll32(T v) { return _mm256_slli_epi32(v, K); }
    template <int K> LV_V256 T sra32(T v) { return _mm256_srai_epi32(v, K); }
    LV_V256 T and_(T a, T b) { return _mm256_and_si256(a, b); }
    LV_V256 T or_(T a, T b) { return _mm256_or_si256(a, b); }
    LV_V256 T xor_(T a, T b) { return _mm256_xor_si256(a, b); }
    LV_V256 T andnot(T a, T b) { return _mm256_andnot_si256(a, b); }
    LV_V256 T select(T m, T a, T b) { return _mm256_blendv_epi8(b, a, m); }
    LV_V256 uint32_t bits8(T v) { return static_cast<uint32_t>(_mm256_movemask_epi8(v)); }
    static constexpr uint32_t kAllBytes = 0xffffffffu;

    template <short K> LV_V256 T mulK(T v) { return _mm256_mullo_epi16(v, _mm256_load_si256(static_cast<const T*>(lanes16<K>()))); }
    // (v K + 128) >> 8 in 16-bit lanes, v and K below 256: one rounded multiply-high, (v 128 K + 2^14) >> 15
    template <short K> LV_V256 T mulRound8(T v) { return _mm256_mulhrs_epi16(v, _mm256_load_si256(static_cast<const T*>(lanes16<K * 128>()))); }

    // a wa + b wb by one multiply-add of byte pairs (V128::pairMul's limits keep it from saturating)
    struct Weights {
        T ab;
    };
    LV_V256 Weights weights(int wa, int wb) { return {_mm256_set1_epi16(static_cast<short>((wb << 8) | wa))}; }
    LV_V256 void pairMul(T a, T b, const Weights& w, T& lo, T& hi) {
        lo = _mm256_maddubs_epi16(_mm256_unpacklo_epi8(a, b), w.ab);
        hi = _mm256_maddubs_epi16(_mm256_unpackhi_epi8(a, b), w.ab);
    }
    LV_V256 void pairMulEach(T a, T b, T wa, T wb, T& lo, T& hi) {
        lo = _mm256_maddubs_epi16(_mm256_unpacklo_epi8(a, b), _mm256_unpacklo_epi8(wa, wb));
        hi = _mm256_maddubs_epi16(_mm256_unpackhi_epi8(a, b), _mm256_unpackhi_epi8(wa, wb));
    }

    LV_V256 F tofloat(T v) { return _mm256_cvtepi32_ps(v); }
    LV_V256 T truncate(F v) { return _mm256_cvttps_epi32(v); }
    LV_V256 F rcp(F v) { return _mm256_rcp_ps(v); }
    LV_V256 F mulf(F a, F b) { return _mm256_mul_ps(a, b); }
};
#undef LV_V256

// Whole 512-bit vectors (AVX-512BW), for loops bound by their arithmetic: a processor with full-width 512-bit units
// does twice the bytes an operation that AVX2 does, one that splits them in two halves as many. Comparisons give
// vectors of bytes, as the narrower sets' do.
#define LV_V512 static inline __attribute__((always_inline, target("avx2,avx512f,avx512bw,avx512vl,avx512vbmi")))
struct V512 {
    using T = __m512i;
    using F = __m512;
    static constexpr size_t kBytes = 64;

    LV_V512 T load(const void* p) { return _mm512_loadu_si512(p); }
    LV_V512 void store(void* p, T v) { _mm512_storeu_si512(p, v); }
    LV_V512 T zero() { return _mm512_setzero_si512(); }
    LV_V512 T set8(int v) { return _mm512_set1_epi8(static_cast<char>(v)); }
    LV_V512 T set16(int v) { return _mm512_set1_epi16(static_cast<short>(v)); }

    LV_V512 T lo8(T v) { return _mm512_unpacklo_epi8(v, _mm512_setzero_si512()); }
    LV_V512 T hi8(T v) { return _mm512_unpackhi_epi8(v, _mm512_setzero_si512()); }
    LV_V512 T zip8lo(T a, T b) { return _mm512_unpacklo_epi8(a, b); }
    LV_V512 T zip8hi(T a, T b) { return _mm512_unpackhi_epi8(a, b); }
    LV_V512 T lo16(T v) { return _mm512_unpacklo_epi16(v, _mm512_setzero_si512()); }
    LV_V512 T hi16(T v) { return _mm512_unpackhi_epi16(v, _mm512_setzero_si512()); }
    LV_V512 T packu16(T lo, T hi) { return _mm512_packus_epi16(lo, hi); }
    LV_V512 T packs32(T lo, T hi) { return _mm512_packs_epi32(lo, hi); }
    LV_V512 T widen(const void* p) { return _mm512_cvtepu8_epi16(_mm256_loadu_si256(static_cast<const __m256i*>(p))); }
    LV_V512 T narrow(T a, T b) {
        return _mm512_permutexvar_epi64(_mm512_setr_epi64(0, 2, 4, 6, 1, 3, 5, 7), _mm512_packus_epi16(a, b));
    }

    LV_V512 T addsu8(T a, T b) { return _mm512_adds_epu8(a, b); }
    LV_V512 T subsu8(T a, T b) { return _mm512_subs_epu8(a, b); }
    LV_V512 T max8(T a, T b) { return _mm512_max_epu8(a, b); }
    LV_V512 T eq8(T a, T b) { return _mm512_movm_epi8(_mm512_cmpeq_epi8_mask(a, b)); }
    LV_V512 T add16(T a, T b) { return _mm512_add_epi16(a, b); }
    LV_V512 T sub16(T a, T b) { return _mm512_sub_epi16(a, b); }
    LV_V512 T mul16(T a, T b) { return _mm512_mullo_epi16(a, b); }
    LV_V512 T mulhi16(T a, T b) { return _mm512_mulhi_epu16(a, b); }
    LV_V512 T subsu16(T a, T b) { return _mm512_subs_epu16(a, b); }
    LV_V512 T min16(T a, T b) { return _mm512_min_epi16(a, b); }
    LV_V512 T max16(T a, T b) { return _mm512_max_epi16(a, b); }
    LV_V512 T gt16(T a, T b) { return _mm512_movm_epi16(_mm512_cmpgt_epi16_mask(a, b)); }
    LV_V512 T eq16(T a, T b) { return _mm512_movm_epi16(_mm512_cmpeq_epi16_mask(a, b)); }
    template <int K> LV_V512 T srl16(T v) { return _mm512_srli_epi16(v, K); }
    template <int K> LV_V512 T sll16(T v) { return _mm512_slli_epi16(v, K); }
    LV_V512 T and_(T a, T b) { return _mm512_and_si512(a, b); }
    LV_V512 T or_(T a, T b) { return _mm512_or_si512(a, b); }
    LV_V512 T xor_(T a, T b) { return _mm512_xor_si512(a, b); }
    // a where m's bits are set, b elsewhere: one three-input logic operation
    LV_V512 T select(T m, T a, T b) { return _mm512_ternarylogic_epi32(m, a, b, 0xca); }

    template <short K> LV_V512 T mulK(T v) {
        const __m256i k = _mm256_load_si256(static_cast<const __m256i*>(lanes16<K>()));
        return _mm512_mullo_epi16(v, _mm512_broadcast_i64x4(k));
    }

    struct Weights {
        T ab;
    };
    LV_V512 Weights weights(int wa, int wb) { return {_mm512_set1_epi16(static_cast<short>((wb << 8) | wa))}; }
    LV_V512 void pairMul(T a, T b, const Weights& w, T& lo, T& hi) {
        lo = _mm512_maddubs_epi16(_mm512_unpacklo_epi8(a, b), w.ab);
        hi = _mm512_maddubs_epi16(_mm512_unpackhi_epi8(a, b), w.ab);
    }

    // A table of 256 bytes in four vectors, and its bytes at the indices that v's bytes hold: each byte
    // permutation picks among 128 of them, the index's top bit between the two.
    struct Table256 {
        T q[4];
    };
    LV_V512 Table256 table256(const void* t) {
        const auto* b = static_cast<const char*>(t);
        return {{load(b), load(b + 64), load(b + 128), load(b + 192)}};
    }
    LV_V512 T lookup(const Table256& t, T v) {
        const T lo = _mm512_permutex2var_epi8(t.q[0], v, t.q[1]);
        const T hi = _mm512_permutex2var_epi8(t.q[2], v, t.q[3]);
        return _mm512_mask_blend_epi8(_mm512_movepi8_mask(v), lo, hi);
    }

    LV_V512 F tofloat(T v) { return _mm512_cvtepi32_ps(v); }
    LV_V512 T truncate(F v) { return _mm512_cvttps_epi32(v); }
    LV_V512 F rcp(F v) { return _mm512_rcp14_ps(v); }  // relative error below 2^-14, within the narrower sets'
    LV_V512 F mulf(F a, F b) { return _mm512_mul_ps(a, b); }
};
#undef LV_V512

}  // namespace lvk
