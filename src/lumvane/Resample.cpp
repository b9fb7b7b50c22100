// Resampling: ResizeBuffer, StretchOverlay, SqueezeOverlay.
//
// Separable: each output sample along an axis is a weighted sum of input samples with weights in 1/16384.
// Enlarging interpolates linearly between the two nearest samples (sample centres aligned); reducing averages
// the input samples by the share of each that the output sample covers (area average). The tables are built
// once per call, so no pixel needs a division. An axis of equal size is copied exactly.
#include "lumvane/Internal.h"
#include "lumvane/Loops.h"
#include "lumvane/Lumvane.h"

namespace lvk {

namespace {

// a / b for the tables, by the 32-bit divide where both fit (several times quicker than the 64-bit one).
int64_t quotient(int64_t a, int64_t b) {
    if (a >= 0 && b > 0 && a <= INT32_MAX && b <= INT32_MAX) return static_cast<uint32_t>(a) / static_cast<uint32_t>(b);
    return a / b;
}

constexpr u32 kOne = 1u << 14;
constexpr size_t kMaxRingTaps = 64;  // row pointers on the stack up to this many taps

}  // namespace

void buildAxis(int32_t nIn, int32_t nOut, ResampleAxis& a, bool horizontal, bool wideLayout) {
    a.nIn = nIn;
    a.nOut = nOut;
    a.identity = (nIn == nOut);
    const size_t n = static_cast<size_t>(nOut);
    a.first.assign(n, 0);
    a.taps.assign(n, 0);
    std::vector<u16> w;  // the weights of all outputs one after another
    w.reserve(n + static_cast<size_t>(nIn) + 1);
    // Reducing: output sample i covers [i nIn, (i + 1) nIn) in units where input sample j covers [j nOut,
    // (j + 1) nOut). Its start lo = i nIn is kept as lo / nOut and lo % nOut, stepped by nIn a sample; each input
    // sample's rounded share (c kOne + nIn / 2) / nIn, c stepping by nOut, as a quotient and remainder stepped by
    // those of nOut kOne / nIn: one division a sample instead of one a tap.
    const int64_t loStep = nOut > 0 ? nIn / nOut : 0, loStepRem = nOut > 0 ? nIn % nOut : 0;
    const int64_t shareStep = nIn > 0 ? static_cast<int64_t>(nOut) * kOne / nIn : 0;
    const int64_t shareStepRem = nIn > 0 ? static_cast<int64_t>(nOut) * kOne % nIn : 0;
    int64_t loQ = 0, loR = 0;
    for (int32_t i = 0; i < nOut; ++i) {
        const size_t ui = static_cast<size_t>(i);
        const size_t before = w.size();
        if (nIn == nOut) {
            a.first[ui] = i;
            w.push_back(static_cast<u16>(kOne));
        } else if (nOut > nIn) {
            // centre of output sample i in input coordinates: ((2i + 1) nIn - nOut) / (2 nOut)
            const int64_t num = (2 * static_cast<int64_t>(i) + 1) * nIn - nOut;
            const int64_t den = 2 * static_cast<int64_t>(nOut);
            int64_t j0 = 0, f = 0;
            if (num > 0) {
                j0 = quotient(num, den);
                f = quotient((num - j0 * den) * kOne + den / 2, den);
            }
            if (j0 >= nIn - 1) {
                j0 = nIn - 1;
                f = 0;
            }
            if (f >= kOne) {
                ++j0;
                f = 0;
            }
            a.first[ui] = static_cast<int32_t>(j0);
            w.push_back(static_cast<u16>(kOne - f));
            if (f > 0) w.push_back(static_cast<u16>(f));
        } else {
            // Each weight is the step of the running share covered so far, rounded: the weights sum to exactly
            // one and none is negative, however many input samples one output sample takes (rounding each
            // weight alone lets the roundings pile up over hundreds of samples). The last input sample (j1, where
            // the output ends) completes the share: kOne.
            const int64_t j0 = loQ;
            int64_t hiQ = loQ + loStep, hiR = loR + loStepRem;
            if (hiR >= nOut) {
                hiR -= nOut;
                ++hiQ;
            }
            const int64_t j1 = hiR == 0 ? hiQ - 1 : hiQ;
            a.first[ui] = static_cast<int32_t>(j0);
            const int64_t num = (nOut - loR) * kOne + nIn / 2;  // the share up to the end of input sample j0
            int64_t upTo = quotient(num, nIn), rem = num - upTo * nIn, upToBefore = 0;
            for (int64_t j = j0; j < j1; ++j) {
                w.push_back(static_cast<u16>(upTo - upToBefore));
                upToBefore = upTo;
                upTo += shareStep;
                rem += shareStepRem;
                if (rem >= nIn) {
                    rem -= nIn;
                    ++upTo;
                }
            }
            w.push_back(static_cast<u16>(kOne - upToBefore));
            loQ = hiQ;
            loR = hiR;
        }
        a.taps[ui] = static_cast<int32_t>(w.size() - before);
        a.K = std::max(a.K, a.taps[ui]);
    }
    const size_t K = static_cast<size_t>(a.K);
    a.w.assign(n * K, 0);
    for (size_t i = 0, at = 0; i < n; at += static_cast<size_t>(a.taps[i]), ++i)
        std::copy_n(w.begin() + static_cast<std::ptrdiff_t>(at), a.taps[i], a.w.begin() + static_cast<std::ptrdiff_t>(i * K));

    while (static_cast<size_t>(a.whole) < n && a.first[static_cast<size_t>(a.whole)] + a.K <= nIn) ++a.whole;
    if (!horizontal) return;
    auto tapAt = [&](size_t x, size_t k) { return k < static_cast<size_t>(a.taps[x]) ? a.w[x * K + k] : u16{0}; };

    // The wide layout: one window of 64 bytes a group where every group's taps fit one, else two; the leading run
    // of groups that fit. From three taps (the paired layout below is as quick for two) to eight, groups of 16
    // outputs, a 32-bit lane each; from nine (16 outputs may span more than two windows) to eighteen, groups of 8,
    // two lanes an output, and to 34, groups of 4, four lanes an output; lane h of an output takes its tap pairs h,
    // h + L, ...
    if (wideLayout && a.K >= 3 && a.K <= 34) {
        const size_t L = a.K <= 8 ? 1 : a.K <= 18 ? 2 : 4, S = 16 / L;
        const size_t P = (static_cast<size_t>(a.K) + 2 * L - 1) / (2 * L);
        const size_t G = (n + S - 1) / S;
        auto span = [&](size_t g) {  // the bytes group g reads from its first tap
            int32_t most = 0;
            for (size_t x = S * g; x < std::min(n, S * g + S); ++x)
                most = std::max(most, a.first[x] + a.taps[x] - a.first[S * g]);
            return most;
        };
        size_t groups = 0;
        a.wideWindows = 1;
        for (size_t g = 0; g < G && a.wideWindows == 1; ++g)
            if (span(g) > 64) a.wideWindows = 2;
        while (groups < G && span(groups) <= 64 * a.wideWindows) ++groups;
        a.wide = static_cast<int32_t>(std::min(n, S * groups));
        a.wideLanes = static_cast<int32_t>(L);
        a.widePairs = static_cast<int32_t>(P);
        a.widePick.assign(groups * 64, 0);
        a.wideW.assign(groups * P * 32, 0);
        // Through plain pointers: as far as the compiler knows, a store of a byte could change the vectors
        // themselves, which it would then read again after every store.
        u8* pick = a.widePick.data();
        u16* wt = a.wideW.data();
        const int32_t* first = a.first.data();
        const int32_t* taps = a.taps.data();
        const u16* weights = a.w.data();
        for (size_t x = 0; x < static_cast<size_t>(a.wide); ++x) {
            const size_t g = x / S, j = x % S;
            const int32_t base = first[S * g];
            for (size_t k = 0; k < 2 * L; ++k)  // lane L j + k / 2 takes taps k, k + 2 L, ...
                pick[g * 64 + 4 * (L * j + k / 2) + 2 * (k % 2)] =
                    static_cast<u8>(first[x] - base + static_cast<int32_t>(k));
            for (size_t k = 0; k < static_cast<size_t>(taps[x]); ++k)
                wt[(g * P + k / (2 * L)) * 32 + 2 * (L * j + k / 2 % L) + k % 2] = weights[x * K + k];
        }
        if (a.wide == nOut) return;  // the layouts below take the outputs after the wide ones
    }
    // The leading run of groups of `size` outputs whose `parts` windows of 16 bytes (one from the first tap of each
    // part's first output) hold every tap of their part's outputs and stay inside the row.
    auto fitting = [&](size_t size, size_t parts, size_t from = 0) {
        const size_t each = size / parts;
        size_t groups = 0;
        for (; from + size * groups + size <= n; ++groups) {
            bool fits = true;
            for (size_t h = 0; h < parts; ++h) {
                const size_t x0 = from + size * groups + each * h;
                const int64_t base = a.first[x0];
                fits &= base + 16 <= nIn;
                for (size_t j = 0; j < each; ++j) fits &= a.first[x0 + j] - base + a.taps[x0 + j] <= 16;
            }
            if (!fits) break;
        }
        return groups;
    };

    // The paired layout (two taps at most): groups of 16 outputs, 8 to a window.
    if (a.K <= 2) {
        const size_t groups = fitting(16, 2);
        a.paired = static_cast<int32_t>(16 * groups);
        a.pairTable.assign(groups * 128, 0);
        for (size_t g = 0; g < groups; ++g) {
            std::fill_n(a.pairTable.begin() + static_cast<std::ptrdiff_t>(g * 128), 64, u8{0x80});
            for (size_t j = 0; j < 16; ++j) {
                const size_t x = 16 * g + j, h = j / 8, odd = j % 2, slot = (j % 8) / 2;
                const size_t base = static_cast<size_t>(a.first[16 * g + 8 * h]);
                u8* m = a.pairTable.data() + g * 128 + odd * 32 + h * 16 + slot * 4;
                u8* wt = a.pairTable.data() + g * 128 + 64 + odd * 32 + h * 16 + slot * 4;
                for (size_t q = 0; q < 2; ++q) {
                    if (q < static_cast<size_t>(a.taps[x])) m[2 * q] = static_cast<u8>(a.first[x] - base + q);
                    const u16 v = tapAt(x, q);
                    std::memcpy(wt + 2 * q, &v, 2);
                }
            }
        }
    }

    // The shuffled layout: groups of 8 outputs whose two windows of 16 bytes hold every tap of their 4 outputs
    // and stay inside the row; the leading run of such groups.
    a.pairs = (a.K + 1) / 2;
    const size_t P = static_cast<size_t>(a.pairs);
    // none where the paired layout takes the whole row
    const size_t groups = static_cast<size_t>(a.paired) < n ? fitting(8, 2) : 0;
    a.shuffled = static_cast<int32_t>(8 * groups);
    // narrow (two tap pairs, the pass has a loop for them): every group's 8 outputs read within the one window from
    // its first output's first tap (reductions by less than a half), which both lanes then load
    a.narrow = P == 2 && groups > 0 && fitting(8, 1) >= groups;
    a.pick.assign(groups * P * 32, 0x80);
    a.pairW.assign(groups * P * 16, 0);
    for (size_t g = 0; g < groups; ++g)
        for (size_t p = 0; p < P; ++p)
            for (size_t j = 0; j < 8; ++j) {
                const size_t x = 8 * g + j, base = static_cast<size_t>(a.first[8 * g + (a.narrow ? 0 : (j / 4) * 4)]);
                u8* m = a.pick.data() + (g * P + p) * 32 + j * 4;  // lane j / 4, output j % 4
                u16* wt = a.pairW.data() + (g * P + p) * 16 + j * 2;
                for (size_t q = 0; q < 2; ++q) {
                    const size_t k = 2 * p + q;
                    if (k < static_cast<size_t>(a.taps[x])) m[2 * q] = static_cast<u8>(a.first[x] - base + k);
                    wt[q] = tapAt(x, k);
                }
            }

    // The spread layout, from where the layouts before it end: groups of 8 outputs, two to a window of 16 bytes
    // (outputs 0-1, 2-3, 4-5, 6-7), while they fit. Per group, two vectors of 4 outputs (0-3 and 4-7), each with
    // M = ceil(P / 2) picks and weights of 32 bytes: lane l of vector v holds outputs 4 v + 2 l and the next, each
    // in two 32-bit slots, slot q of madd m taking the output's tap pair 2 m + q.
    a.spreadFrom = std::max(a.paired, a.shuffled);
    a.madds = (a.pairs + 1) / 2;
    const size_t M = static_cast<size_t>(a.madds), from = static_cast<size_t>(a.spreadFrom);
    const size_t spreadGroups = from < n && a.pairs <= 6 ? fitting(8, 4, from) : 0;
    a.spread = static_cast<int32_t>(from + 8 * spreadGroups);
    a.spreadPick.assign(spreadGroups * 2 * M * 32, 0x80);
    a.spreadW.assign(spreadGroups * 2 * M * 16, 0);
    for (size_t g = 0; g < spreadGroups; ++g)
        for (size_t j = 0; j < 8; ++j) {
            const size_t x = from + 8 * g + j, v = j / 4, lane = (j % 4) / 2, o = j % 2;
            const size_t base = static_cast<size_t>(a.first[from + 8 * g + (j / 2) * 2]);
            for (size_t p = 0; p < P; ++p) {
                const size_t m = p / 2, q = p % 2, at = ((g * 2 + v) * M + m);
                u8* pk = a.spreadPick.data() + at * 32 + lane * 16 + o * 8 + q * 4;
                u16* wt = a.spreadW.data() + at * 16 + lane * 8 + o * 4 + q * 2;
                for (size_t b = 0; b < 2; ++b) {
                    const size_t k = 2 * p + b;
                    if (k < static_cast<size_t>(a.taps[x])) pk[2 * b] = static_cast<u8>(a.first[x] - base + k);
                    wt[b] = tapAt(x, k);
                }
            }
        }

    // The dotted layout: the leading outputs whose windows stay inside the row, 4 at a time (8 with one window).
    a.chunks = (a.K + 15) / 16;
    const size_t C = static_cast<size_t>(a.chunks);
    size_t inside = 0;
    while (inside < n && a.first[inside] + 16 * a.chunks <= nIn) ++inside;
    a.dotted = static_cast<int32_t>(C == 1 ? inside / 8 * 8 : inside / 4 * 4);
    if (a.dotted <= std::max(a.spreadFrom, a.spread)) a.dotted = 0;  // the layouts before it take those outputs
    a.dotW.assign(static_cast<size_t>(a.dotted) * C * 16, 0);
    for (size_t x = 0; x < static_cast<size_t>(a.dotted); ++x)
        for (size_t k = 0; k < static_cast<size_t>(a.taps[x]); ++k) {
            // one window: the outputs in pairs, taps 0-7 of both and then taps 8-15 of both
            const size_t at = C == 1 ? (x & ~size_t{1}) * 16 + (k / 8) * 16 + (x & 1) * 8 + k % 8 : x * C * 16 + k;
            a.dotW[at] = a.w[x * K + k];
        }
}

namespace {

// A resampling of whole source planes (sw x sh samples) onto the rectangle [x0, x0 + rw) x [y0, y0 + rh) of their
// destination planes (stride dstride). Its tables are made with it, and it runs on threads that hold the scratch it
// asks for (scratchBytes), so that a procedure that writes through two takes what both need before it writes a
// byte. No source may be a destination.
class Resampling {
public:
    Resampling(int np, size_t dstride, int32_t x0, int32_t y0, int32_t rw, int32_t rh, int32_t sw, int32_t sh);
    bool shared() const { return bands_.n > 1; }
    size_t scratchBytes() const { return layout_.bytes(); }
    void run(const Workers& workers, u8* const* dst, const u8* const* src) const;

private:
    enum class Way { Nothing, Copy, Rows, Both };  // Rows: the rows keep their count, one horizontal pass
    Way way_ = Way::Nothing;
    size_t planes_ = 0, dstride_ = 0, x0_ = 0, y0_ = 0, urw_ = 0, urh_ = 0, usw_ = 0;
    ResampleAxis ax_, ay_;
    Bands bands_;
    // Both: the ring of R rows of the horizontal pass each band keeps, R the least power of two at or above K, the
    // most taps of a destination row, the source row each slot holds, and K row pointers where they are many.
    size_t K_ = 0, R_ = 1;
    ScratchLayout layout_;
    size_t ringAt_ = 0, heldAt_ = 0, manyRowsAt_ = 0;
};

Resampling::Resampling(int np, size_t dstride, int32_t x0, int32_t y0, int32_t rw, int32_t rh, int32_t sw,
                       int32_t sh) {
    if (np <= 0 || rw <= 0 || rh <= 0 || sw <= 0 || sh <= 0) return;
    planes_ = static_cast<size_t>(np);
    dstride_ = dstride;
    x0_ = static_cast<size_t>(x0);
    y0_ = static_cast<size_t>(y0);
    urw_ = static_cast<size_t>(rw);
    urh_ = static_cast<size_t>(rh);
    usw_ = static_cast<size_t>(sw);
    if (rw == sw && rh == sh) {
        way_ = Way::Copy;
        bands_ = bandsFor(planes_ * urh_, 2 * urw_);
        return;
    }
    // the wide layout for rows that keep their count (bytes out): for the vertical pass's rows the narrow
    // layout of reductions by less than a half is quicker
    buildAxis(sw, rw, ax_, true, loops().resampleWide && rh == sh);
    if (rh == sh) {
        way_ = Way::Rows;
        bands_ = bandsFor(urh_, planes_ * (urw_ + usw_), 1, Work::Compute);
        return;
    }
    way_ = Way::Both;
    buildAxis(sh, rh, ay_, false);
    K_ = static_cast<size_t>(ay_.K);
    while (R_ < K_) R_ *= 2;
    bands_ = bandsFor(planes_ * urh_, urw_ * (1 + 2 * K_), 1, Work::Compute);
    ringAt_ = layout_.add<u16>(R_ * urw_);
    heldAt_ = layout_.add<int64_t>(R_);
    manyRowsAt_ = layout_.add<const u16*>(K_ > kMaxRingTaps ? K_ : 0);
}

void Resampling::run(const Workers& workers, u8* const* dst, const u8* const* src) const {
    const size_t urw = urw_, urh = urh_, usw = usw_, planes = planes_;
    const int np = static_cast<int>(planes);
    auto at = [&](int c, size_t y) { return dst[c] + (y0_ + y) * dstride_ + x0_; };
    switch (way_) {
        case Way::Nothing:
            return;
        case Way::Copy:
            forBands(workers, bands_, [&](size_t b, size_t e, unsigned char*) {
                for (size_t i = b; i < e; ++i) {
                    const int c = static_cast<int>(i / urh);
                    std::memcpy(at(c, i % urh), src[c] + (i % urh) * usw, urw);
                }
            });
            return;
        case Way::Rows: {
            // each destination row is its source row resampled, in one pass that takes the planes' rows of a
            // picture row together; two picture rows a pass where the band has them and the rows of source and
            // destination lie as far apart
            const Loops& L = loops();
            const bool twins = usw == dstride_;
            forBands(workers, bands_, [&](size_t b, size_t e, unsigned char*) {
                const u8* in[kPassRows];
                u8* out[kPassRows];
                for (size_t y = b; y < e;) {
                    for (int c = 0; c < np; ++c) {
                        in[c] = src[c] + y * usw;
                        out[c] = at(c, y);
                    }
                    if (twins && y + 1 < e) {
                        L.resampleTwinRowBytes(ax_, in, out, planes, usw);
                        y += 2;
                    } else {
                        L.resampleRowBytes(ax_, in, out, planes);
                        ++y;
                    }
                }
            });
            return;
        }
        case Way::Both:
            break;
    }
    // rows [b, e) of the planes one after another, as plane c's row y
    auto eachRow = [urh](size_t b, size_t e, auto&& f) {
        int c = static_cast<int>(b / urh);
        for (size_t i = b, y = b % urh; i < e; ++i, ++y) {
            if (y == urh) {
                ++c;
                y = 0;
            }
            f(c, y);
        }
    };
    // Each band of destination rows keeps the horizontal pass (every source row to rw samples, with 8 extra bits)
    // of the source rows it needs in its ring: the rows a destination row reads lie within K of its first one,
    // which never goes back.
    const Loops& L = loops();
    const size_t R = R_;
    forBands(workers, bands_, [&](size_t b, size_t e, unsigned char* own) {
        u16* const ring = piece<u16>(own, ringAt_);
        int64_t* const held = piece<int64_t>(own, heldAt_);
        std::fill(held, held + R, -1);  // nothing of the ring is the band's own yet
        const u16* rows[kMaxRingTaps];
        const u16** use = K_ > kMaxRingTaps ? piece<const u16*>(own, manyRowsAt_) : rows;
        eachRow(b, e, [&](int c, size_t y) {
            if (y == 0) std::fill(held, held + R, -1);  // a new plane: nothing of the ring is its own
            const size_t first = static_cast<size_t>(ay_.first[y]);
            for (int32_t k = 0; k < ay_.taps[y]; ++k) {
                const size_t r = first + static_cast<size_t>(k), slot = r & (R - 1);
                u16* row = ring + slot * urw;
                if (held[slot] != static_cast<int64_t>(r)) {
                    const u8* in = src[c] + r * usw;
                    L.resampleRow(ax_, &in, &row, 1);
                    held[slot] = static_cast<int64_t>(r);
                }
                use[k] = row;
            }
            L.resampleColumn(ay_, y, use, urw, at(c, y));
        });
    });
}

}  // namespace

void resamplePlanes(u8* const* dst, const u8* const* src, int np, size_t dstride, int32_t x0, int32_t y0, int32_t rw,
                    int32_t rh, int32_t sw, int32_t sh) {
    const Resampling r(np, dstride, x0, y0, rw, rh, sw, sh);
    const Workers workers(r.shared(), r.scratchBytes());
    r.run(workers, dst, src);
}

void squeezeColumns(u8* const* dst, const u8* const* a, const u8* const* b, int np, size_t width, size_t rows,
                    size_t split) {
    if (np <= 0 || width == 0 || rows == 0) return;
    const Loops& L = loops();
    const int32_t w = static_cast<int32_t>(width), e = static_cast<int32_t>(split);
    ResampleAxis ax, bx;
    if (e > 0) buildAxis(w, e, ax, true, L.resampleWide);
    if (e < w) buildAxis(w, w - e, bx, true, L.resampleWide);
    // each pair of picture rows takes a pass over a's rows and one over b's: the passes ask for their next rows
    ax.nextRows = bx.nextRows = true;
    const size_t planes = static_cast<size_t>(np);
    // The part fitted from a reduces (e <= width), so its output x reads from input x on: it may be written over its
    // own source row from the left, the pass reading each window before it writes the outputs before it. The part
    // from b lies to the right of its source bytes and goes through a row buffer where b is the destination; so
    // does everything where a plane is the source of another plane's destination.
    bool crossed = false;
    for (size_t c = 0; c < planes; ++c)
        for (size_t k = 0; k < planes; ++k)
            crossed |= k != c && (a[c] == dst[k] || b[c] == dst[k]);
    bool bIsDst = false;
    for (size_t c = 0; c < planes; ++c) bIsDst |= b[c] == dst[c];
    const bool bufferA = crossed, bufferB = crossed || bIsDst;
    // Two picture rows a pass where the band has them: the pass loads its tables once for both.
    const Bands bands = bandsFor(rows, 3 * planes * width, 1, Work::Compute);
    const Workers workers(bands.n > 1, bufferA || bufferB ? 2 * planes * width : 0);
    // each thread's buffer: a plane's two rows one after the other
    forBands(workers, bands, [&](size_t first, size_t end, unsigned char* buffer) {
        const u8* in[kPassRows];
        u8* out[kPassRows];
        auto pass = [&](const ResampleAxis& axis, const u8* const* from, size_t y, size_t count, size_t to,
                        bool buffered) {
            if (axis.identity && !buffered) {  // a part of the whole width: its rows copied where they lie apart
                for (size_t c = 0; c < planes; ++c)
                    if (from[c] != dst[c]) std::memcpy(dst[c] + y * width, from[c] + y * width, count * width);
                return;
            }
            for (size_t c = 0; c < planes; ++c) {
                in[c] = from[c] + y * width;
                out[c] = (buffered ? buffer + 2 * c * width : dst[c] + y * width) + to;
            }
            if (count == 2) L.resampleTwinRowBytes(axis, in, out, planes, width);
            else L.resampleRowBytes(axis, in, out, planes);
        };
        for (size_t y = first; y < end; y += 2) {
            const size_t count = std::min<size_t>(2, end - y);
            if (e < w && bufferB) pass(bx, b, y, count, split, true);  // before part a writes over b's rows
            if (e > 0) pass(ax, a, y, count, 0, bufferA);
            if (e < w && !bufferB) pass(bx, b, y, count, split, false);
            for (size_t c = 0; c < planes; ++c)
                for (size_t k = 0; k < count; ++k) {
                    u8* row = dst[c] + (y + k) * width;
                    const u8* held = buffer + (2 * c + k) * width;
                    if (bufferA && e > 0) std::memcpy(row, held, split);
                    if (bufferB && e < w) std::memcpy(row + split, held + split, width - split);
                }
        }
    });
}

namespace {

// Extent v of a region along an axis of highest index D: [0, v), and the whole axis (D + 1 samples) at v >= D.
int32_t extent(int32_t v, int32_t D) { return v >= D ? D + 1 : (v < 0 ? 0 : v); }

// Sources of the call that are written planes of the same call are copied first.
void snapshotAll(const u8** src, int ns, u8* const* dst, int nd, size_t bytes, std::vector<Bytes>& keep) {
    for (int i = 0; i < ns; ++i) {
        for (int k = 0; k < nd; ++k) {
            if (src[i] == dst[k]) {
                keep.emplace_back(src[i], src[i] + bytes);
                src[i] = keep.back().data();
                break;
            }
        }
    }
}

}  // namespace

}  // namespace lvk

using namespace lvk;

extern "C" {

void ResizeBuffer(u8* R, u8* G, u8* B, const u8* sR, const u8* sG, const u8* sB, int32_t W, int32_t H,
                  int32_t srcW, int32_t srcH) {
    if (W < 0 || H < 0 || srcW < 0 || srcH < 0) return;
    Planes p = distinct(R, G, B, sR, sG, sB);
    const bool same = (W == srcW && H == srcH);
    std::vector<Bytes> keep;
    const u8* src[3] = {p.s[0], p.s[1], p.s[2]};
    // a source that is a written plane is read as it was on entry (its own destination too, unless the sizes
    // agree and it is copied onto itself)
    for (int c = 0; c < p.n; ++c) {
        for (int k = 0; k < p.n; ++k) {
            if (src[c] == p.d[k] && !(same && k == c)) {
                keep.emplace_back(src[c], src[c] + planeBytes(srcW, srcH));
                src[c] = keep.back().data();
                break;
            }
        }
    }
    if (same) {
        for (int c = 0; c < p.n; ++c)
            if (src[c] != p.d[c]) copyBytes(p.d[c], src[c], planeBytes(W, H));
        return;
    }
    resamplePlanes(p.d, src, p.n, static_cast<size_t>(W) + 1, 0, 0, W + 1, H + 1, srcW + 1, srcH + 1);
}

void StretchOverlay(u8* R, u8* G, u8* B, const u8* sR, const u8* sG, const u8* sB, int32_t W, int32_t H,
                    int32_t regionW, int32_t regionH, int32_t x, int32_t y, int32_t mode) {
    if (W < 0 || H < 0) return;
    int32_t cx0 = 0, cx1 = W + 1, cy0 = 0, cy1 = H + 1;  // the region, ends exclusive
    switch (mode) {
        case 1: cx1 = extent(regionW, W); break;
        case 2: cx0 = regionW <= 0 ? 0 : regionW; if (regionW >= W) cx0 = cx1; break;
        case 3: cy1 = extent(regionH, H); break;
        case 4: cy0 = regionH <= 0 ? 0 : regionH; if (regionH >= H) cy0 = cy1; break;
        case 5:  // columns x .. regionW (both included); x = 0 the whole width; equal or crossed edges nothing
            if (x <= 0) break;
            cx0 = x;
            cx1 = x < regionW ? std::min(regionW, W) + 1 : x;
            break;
        case 6:
            if (y <= 0) break;
            cy0 = y;
            cy1 = y < regionH ? std::min(regionH, H) + 1 : y;
            break;
        default: return;
    }
    if (cx0 >= cx1 || cy0 >= cy1) return;
    Planes p = distinct(R, G, B, sR, sG, sB);
    const u8* src[3] = {p.s[0], p.s[1], p.s[2]};
    std::vector<Bytes> keep;
    keep.reserve(3);
    snapshotAll(src, p.n, p.d, p.n, planeBytes(W, H), keep);
    resamplePlanes(p.d, src, p.n, static_cast<size_t>(W) + 1, cx0, cy0, cx1 - cx0, cy1 - cy0, W + 1, H + 1);
}

void SqueezeOverlay(u8* R, u8* G, u8* B, const u8* aR, const u8* aG, const u8* aB, const u8* bR, const u8* bG,
                    const u8* bB, int32_t W, int32_t H, int32_t partW, int32_t partH, int32_t, int32_t,
                    int32_t mode) {
    if (W < 0 || H < 0 || (mode != 1 && mode != 2)) return;
    Planes p = distinct(R, G, B, aR, aG, aB);
    if (mode == 1) {  // no snapshot: each row is read whole before it is written
        const u8* a[3] = {p.s[0], p.s[1], p.s[2]};
        const u8* b[3] = {};
        u8* in[3] = {R, G, B};
        const u8* bs[3] = {bR, bG, bB};
        for (int c = 0; c < p.n; ++c)
            for (int k = 0; k < 3; ++k)
                if (in[k] == p.d[c]) {
                    b[c] = bs[k];
                    break;
                }
        squeezeColumns(p.d, a, b, p.n, static_cast<size_t>(W) + 1, static_cast<size_t>(H) + 1,
                       static_cast<size_t>(extent(partW, W)));
        return;
    }
    const u8* bs[3] = {bR, bG, bB};
    const u8* src[6] = {};  // all six are copied below, also those that stay unused
    {
        // the b plane that goes with each distinct destination
        u8* in[3] = {R, G, B};
        for (int c = 0; c < p.n; ++c) {
            src[c] = p.s[c];
            for (int k = 0; k < 3; ++k)
                if (in[k] == p.d[c]) {
                    src[3 + c] = bs[k];
                    break;
                }
        }
    }
    std::vector<Bytes> keep;
    keep.reserve(6);
    const u8* all[6] = {src[0], src[1], src[2], src[3], src[4], src[5]};
    const u8* list[6];
    int n = 0;
    for (int c = 0; c < p.n; ++c) list[n++] = all[c];
    for (int c = 0; c < p.n; ++c) list[n++] = all[3 + c];
    snapshotAll(list, n, p.d, p.n, planeBytes(W, H), keep);
    const size_t stride = static_cast<size_t>(W) + 1;
    const u8* const* a = list;
    const u8* const* b = list + p.n;
    // the threads and the scratch of both parts taken before either is written
    const int32_t e = extent(partH, H);
    const Resampling top(p.n, stride, 0, 0, W + 1, e, W + 1, H + 1);
    const Resampling bottom(p.n, stride, 0, e, W + 1, H + 1 - e, W + 1, H + 1);
    const Workers workers(top.shared() || bottom.shared(), std::max(top.scratchBytes(), bottom.scratchBytes()));
    top.run(workers, p.d, a);
    bottom.run(workers, p.d, b);
}

}  // extern "C"
