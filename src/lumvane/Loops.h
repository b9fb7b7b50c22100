// The inner loops of the kernels, built once per instruction set (SSE2 and AVX2) from the same source
// (loops/Table.cpp and the bodies it includes), and the set chosen once when the library is loaded: the widest the
// CPU reports. A third set, for CPUs with AVX-512 (BW, VL, VBMI, VNNI), is the AVX2 set with a wider horizontal
// pass of the resampling and the loops bound by their arithmetic in whole 512-bit vectors. Every loop gives the
// same bytes on every set; the procedures around them (argument checks, aliasing, scratch planes, bands for the
// threads) exist once.
#pragma once

#include "lumvane/Internal.h"

#include <memory>
#include <new>
#include <vector>

namespace lvk {

struct ResampleAxis;

// Storage on whole cache lines: tables read a vector of 64 bytes at a time, each from one line.
template <class T>
struct LineAligned {
    using value_type = T;
    LineAligned() = default;
    template <class U>
    LineAligned(const LineAligned<U>&) {}
    T* allocate(size_t n) { return static_cast<T*>(::operator new(n * sizeof(T), std::align_val_t{64})); }
    void deallocate(T* p, size_t) { ::operator delete(p, std::align_val_t{64}); }
    friend bool operator==(const LineAligned&, const LineAligned&) { return true; }
};

// n elements on whole cache lines, left uninitialised (scratch that is written before it is read).
template <class T>
auto lineArray(size_t n) {
    auto release = [](T* p) { LineAligned<T>().deallocate(p, 0); };
    return std::unique_ptr<T[], decltype(release)>(LineAligned<T>().allocate(n), release);
}

// The channel threshold's levels for its one pass: plane c's as byteLevel gives them (at[c], en[c]), and the grey
// step's bound thr from greySumBound (a pixel is light where R + G + B >= thr, as GreyThreshold compares).
struct ChannelLevels {
    u8 at[3], en[3];
    int16_t thr;
};
// The channel threshold's blends, in the order of its mixing list: none, fifty-fifty, add, difference, darken,
// lighten, multiply.
constexpr int kChannelMixes = 7;

// The most rows one horizontal pass of a resampling takes at once (the three planes' rows of one picture row).
constexpr size_t kPassRows = 3;

struct Loops {
    // d[i] := f(d[i], s[i]) over n bytes (d and s the same array or apart), for each blend mode
    enum Blend { Add, Darken, Diff, Fifty, Lighten, Multiply, kBlends };
    void (*blend[kBlends])(u8* d, const u8* s, size_t n);
    // MixBuffers over n bytes: (L v + (100 - L) o) / 100 rounded, d != s
    void (*mix)(u8* d, const u8* s, u16 L, size_t n);
    // d[i] := (a d[i] + b) / 100 rounded through a found one-multiply form (f.ok) or two multiplies
    void (*affine)(u8* d, size_t n, const Affine100& f, int32_t a, int32_t b);
    // d := (v (255 - m) + o m) / 255 rounded; planes may repeat (d is v in place); asks for the bytes `ahead` on
    // (kAhead, aheadOfRows)
    void (*alphaMix)(u8* d, const u8* v, const u8* o, const u8* m, size_t n, size_t ahead);
    // lines[k] := 0xff where m's 64 bytes from 64 k on hold one that takeWhere takes, 0 elsewhere, for the n / 64
    // whole lines of n bytes; asks for m's bytes kAhead on
    void (*linesTaking[2])(u8* lines, const u8* m, u8 t, size_t n);
    // d := o where m < t [0] or where m >= t [1] (t in 1..255), d untouched elsewhere; planes may repeat. lines (of
    // linesTaking over the n bytes and kTakeAhead more) skips the whole lines that take nothing and asks for d's and o's
    // lines kTakeAhead on where they take something
    void (*takeWhere[2])(u8* d, const u8* o, const u8* m, const u8* lines, u8 t, size_t n);
    // d := alphaMix(d, mix(d, o, L), m): the frame mixed with o as MixBuffers does, laid over it through m; d != o
    void (*mixThenAlpha)(u8* d, const u8* o, const u8* m, u16 L, size_t n);
    // d[i] := m[i] ? b[i] : a[i] (m 0 or 0xff); d may be a or b
    void (*select)(u8* d, const u8* a, const u8* b, const u8* m, size_t n);
    // GreyThreshold over n bytes of the nd distinct written planes d, against the reference sums
    void (*greyThreshold)(u8* const* d, int nd, const u8* r0, const u8* g0, const u8* b0, int16_t thr, size_t n);
    // The channel threshold over n bytes of three separate planes in place, by its mix and with the grey step [1]
    // or without [0]
    void (*channelThreshold[kChannelMixes][2])(u8* R, u8* G, u8* B, size_t n, const ChannelLevels& c);

    // The three planes of n pixels (planes may repeat: each block is read before any of it is written)
    void (*grey)(u8* R, u8* G, u8* B, size_t n);
    // g := the pixels' grey and neg := 255 - that grey; g may be R, or neg (which is written after it)
    void (*greyNegative)(u8* g, u8* neg, const u8* R, const u8* G, const u8* B, size_t n);
    // g := the pixels' grey; g may be R
    void (*greyInto)(u8* g, const u8* R, const u8* G, const u8* B, size_t n);
    // each plane := 255 where the pixel's grey is at least at and en is 0xff, else 0 (planes may repeat)
    void (*greyCut)(u8* R, u8* G, u8* B, size_t n, u8 at, u8 en);
    void (*greyOut[3])(u8* R, u8* G, u8* B, size_t n, u16 P, int16_t t);  // by channel 1..3
    void (*night[2])(u8* R, u8* G, u8* B, size_t n);                      // even rows, odd rows
    void (*negative)(u8* d, size_t n);
    void (*threshold)(u8* d, size_t n, u8 t);  // t in 1..255
    void (*posterize)(u8* d, size_t n, u32 k);  // k = levels - 1 in 1..254
    void (*chalk)(u8* d, const u8* lift, size_t n);
    // SketchHard, s = max(strength, 64); where sketchTable is set the loop reads table[x << 8 | r], the result for
    // every pair at the call's strength (built once per call), else it computes the pairs and table is null
    bool sketchTable;
    void (*sketch)(u8* d, const u8* r, size_t n, u32 s, const u8* table);
    // The same from the blurred grey b (the blurred negative is 255 - b: a box blur commutes with the negative) and
    // the reference held in R, written to all three planes: a grey picture's sketch
    void (*sketchOfGrey)(u8* R, u8* G, u8* B, const u8* b, size_t n, u32 s, const u8* table);

    // Rows [y0, y1) of a 3x3 blur of s into d (stride bytes a row, rows rows); the rows just outside the band
    // are read from above and below (copies when the pass works in place), ring holds 3 rows of u16.
    void (*blur[2])(u8* d, const u8* s, size_t stride, size_t y0, size_t y1, size_t rows, const u8* above,
                    const u8* below, u16* ring);  // box, tri
    // The same pass a row at a time: the horizontal sums of row r (ends repeated; the lines `ahead` bytes on asked
    // for, where that is not 0), and row o from the sums of the rows above it (a), its own (b) and below it (c)
    void (*blurRow[2])(const u8* r, u16* h, size_t n, size_t ahead);
    void (*blurColumn[2])(const u16* a, const u16* b, const u16* c, u8* o, size_t n);
    // n pixels of the toon filter: the greys of the blurred and the sharp triple give the edge strength, then each
    // of the nd distinct written planes d[c] comes from its sharp plane ds[c]
    void (*toon[2])(const u8* const* blurred, const u8* const* sharp, u8* const* d, const u8* const* ds, int nd,
                    size_t n);  // plain, edge boost

    // noise: d := level % noise + (100 - level) % d, then the alpha weighting where A is given
    void (*noise)(u8* d, const u8* A, u32 L, size_t n, NoiseStream& rng);
    void (*noiseFill)(NoiseStream& rng, u8* d, size_t n);

    // Resampling: source rows s[r] (r < rows <= kPassRows) to the rw samples of the horizontal axis each (8 extra
    // bits, held less 32640), and destination row y from the horizontal pass of its source rows (rows[k] for its
    // tap k).
    void (*resampleRow)(const ResampleAxis& ax, const u8* const* s, u16* const* t, size_t rows);
    // The same rows rounded on to bytes, as the column pass of an axis that keeps its size gives them.
    void (*resampleRowBytes)(const ResampleAxis& ax, const u8* const* s, u8* const* d, size_t rows);
    // The same for the rows s[r] and those `twin` bytes on (in the sources and the destinations alike): two picture
    // rows of the same planes.
    void (*resampleTwinRowBytes)(const ResampleAxis& ax, const u8* const* s, u8* const* d, size_t rows, size_t twin);
    void (*resampleColumn)(const ResampleAxis& ay, size_t y, const u16* const* rows, size_t rw, u8* d);
    // The horizontal pass reads the wide layout of the axis's tables (buildAxis builds it where this is set).
    bool resampleWide;
};

// The set in use (the widest the CPU has unless a test chose another).
const Loops& loops();

// SketchHard's s from its strength, and the table of every pair its loop reads on a set that reads one (else empty).
inline u32 sketchStrength(uint8_t strength) { return std::max<u32>(strength, 64); }
inline Bytes sketchTable(const Loops& L, u32 s) {
    Bytes table(L.sketchTable ? 65536 : 0);
    for (u32 x = 0; x < 256 && L.sketchTable; ++x)
        for (u32 r = 0; r < 256; ++r) table[(x << 8) | r] = sketchAt(static_cast<u8>(x), static_cast<u8>(r), s);
    return table;
}

namespace sse2 {
extern const Loops kLoops;
}
namespace avx2 {
extern const Loops kLoops;
}
namespace avx512 {
extern const Loops kLoops;
}

// The weights of one axis of a resampling: output sample i is the sum of w[i K + k] times input sample
// first[i] + k for k < taps[i] (K = the most taps of any sample, the rest of each row of w zero), rounded as
// the passes say. An axis of equal size has one tap of one per sample.
struct ResampleAxis {
    int32_t nIn = 0, nOut = 0, K = 0;
    int32_t whole = 0;  // the leading outputs whose K taps (weights past taps[i] zero) stay inside the row
    bool identity = false;
    std::vector<int32_t> first, taps;
    std::vector<u16> w;
    // AVX2 horizontal pass (built for the horizontal axis only). Paired, for two taps at most: while every 8
    // outputs read within 16 input bytes from the first one's first tap, the first `paired` outputs (groups of 16)
    // take their tap pairs from two 16-byte windows (outputs 0-7 and 8-15 of a group): group g's 128 bytes of
    // pairTable from g 128 hold at o 32 + h 16 the picks of the bytes of the even (o = 0) or odd (o = 1) outputs of
    // half h, and at 64 + o 32 + h 16 their weights (16-bit). Shuffled: while every 4 outputs read within 16 input
    // bytes from the first one's first tap, the first `shuffled` outputs (groups of 8) take their taps in pairs from
    // two 16-byte windows (outputs 0-3 and 4-7 of a group): for group g and tap pair p, pick[(g P + p) 32 + ...] selects the bytes and
    // pairW[(g P + p) 16 + ...] holds the weights, P the number of tap pairs; where every group's 8 outputs read
    // within the one window from its first output's first tap (`narrow`), both lanes' picks count from there.
    // Spread: from `spreadFrom`, where the layouts before end, while every 2 outputs read within 16 input bytes,
    // the outputs up to `spread` (groups of 8) take their tap pairs two outputs to a window, in M = `madds` =
    // ceil(P / 2) multiplies of two vectors (outputs 0-3 and 4-7): spreadPick[((g 2 + v) M + m) 32 + l 16 + o 8 + q 4]
    // picks the bytes of tap pair 2 m + q of output 4 v + 2 l + o of group g (counted from spreadFrom), spreadW
    // (16-bit, at half those offsets) its weights. Dotted: the first `dotted` outputs
    // (groups of 4) read C windows of 16 bytes from their first tap, dotW[(x C + c) 16 + k] the weight of tap
    // 16 c + k (zero past the output's taps); with one window (groups of 8), each even x and the next share 32
    // weights: dotW[16 x + 16 (k / 8) + 8 j + k % 8] the weight of tap k of output x + j.
    int32_t paired = 0;
    std::vector<u8> pairTable;
    int32_t pairs = 0, shuffled = 0;
    bool narrow = false;  // every shuffled group's picks from one window at its first output's first tap
    std::vector<u8> pick;
    std::vector<u16> pairW;
    int32_t spreadFrom = 0, spread = 0, madds = 0;
    std::vector<u8> spreadPick;
    std::vector<u16> spreadW;
    int32_t chunks = 0, dotted = 0;
    std::vector<u16> dotW;
    // AVX-512 horizontal pass to bytes, before the layouts above (which take the outputs after it). Wide: the
    // first `wide` outputs in groups of S = 16 / L (the last one may be short), L = `wideLanes` (1, 2 or 4) 32-bit
    // lanes an output, each group reading `wideWindows` (1 or 2) windows of 64 bytes from its first output's first
    // tap, which hold every tap of its outputs (bytes past the row read as zero).
    // For group g: widePick[g 64 + 4 (L j + h) + 2 q] is the byte in the windows of tap 2 h + q of output S g + j
    // (the odd bytes unused), that of its tap 2 L p + 2 h + q that plus 2 L p; for tap pair p < P = `widePairs`,
    // wideW[(g P + p) 32 + 2 (L j + h) + q] is the weight of tap 2 L p + 2 h + q (zero past the output's taps,
    // where the pick may name any byte). One pick a group keeps smaller the tables every pass reads again.
    int32_t wide = 0, wideWindows = 0, wideLanes = 0, widePairs = 0;
    // Whether the wide layout's pass over two picture rows also asks for the two rows after them, into the
    // second-level cache: set by a caller whose passes over this axis's rows alternate with passes over other
    // rows (there the processor's own prefetching loses the rows' streams); a single stream of rows it follows
    // itself, and asking costs.
    bool nextRows = false;
    std::vector<u8, LineAligned<u8>> widePick;
    std::vector<u16, LineAligned<u16>> wideW;
};
// The tables of one axis; `horizontal` builds the horizontal pass's layouts too, `wideLayout` its wide one.
void buildAxis(int32_t nIn, int32_t nOut, ResampleAxis& a, bool horizontal, bool wideLayout = false);

}  // namespace lvk
