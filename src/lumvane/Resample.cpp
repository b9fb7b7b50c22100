// Resampling: ResizeBuffer, StretchOverlay, SqueezeOverlay.
//
// Separable: each output sample along an axis is a weighted sum of input samples with weights in 1/16384.
// Enlarging interpolates linearly between the two nearest samples (sample centres aligned); reducing averages
// the input samples by the share of each that the output sample covers (area average). The tables are built
// once per call, so no pixel needs a division. An axis of equal size is copied exactly.
#include "lumvane/Internal.h"
#include "lumvane/Lumvane.h"

namespace lvk {

namespace {

constexpr u32 kOne = 1u << 14;

struct Taps {
    std::vector<int32_t> first;  // first input index of each output sample
    std::vector<int32_t> begin;  // index into w of each output sample's weights; begin[n] is the end
    std::vector<u16> w;
    bool identity = false;
};

void buildTaps(int32_t nIn, int32_t nOut, Taps& t) {
    t.first.resize(static_cast<size_t>(nOut));
    t.begin.resize(static_cast<size_t>(nOut) + 1);
    t.w.clear();
    t.identity = (nIn == nOut);
    for (int32_t i = 0; i < nOut; ++i) {
        t.begin[static_cast<size_t>(i)] = static_cast<int32_t>(t.w.size());
        if (nIn == nOut) {
            t.first[static_cast<size_t>(i)] = i;
            t.w.push_back(static_cast<u16>(kOne));
        } else if (nOut > nIn) {
            // centre of output sample i in input coordinates: ((2i + 1) nIn - nOut) / (2 nOut)
            const int64_t num = (2 * static_cast<int64_t>(i) + 1) * nIn - nOut;
            const int64_t den = 2 * static_cast<int64_t>(nOut);
            int64_t j0 = 0, f = 0;
            if (num > 0) {
                j0 = num / den;
                f = ((num - j0 * den) * kOne + den / 2) / den;
            }
            if (j0 >= nIn - 1) {
                j0 = nIn - 1;
                f = 0;
            }
            if (f >= kOne) {
                ++j0;
                f = 0;
            }
            t.first[static_cast<size_t>(i)] = static_cast<int32_t>(j0);
            t.w.push_back(static_cast<u16>(kOne - f));
            if (f > 0) t.w.push_back(static_cast<u16>(f));
        } else {
            // output sample i covers [i nIn, (i + 1) nIn) in units where input sample j covers [j nOut, (j + 1) nOut).
            // Each weight is the step of the running share covered so far, rounded: the weights sum to exactly
            // one and none is negative, however many input samples one output sample takes (rounding each
            // weight alone lets the roundings pile up over hundreds of samples).
            const int64_t lo = static_cast<int64_t>(i) * nIn, hi = lo + nIn;
            const int64_t j0 = lo / nOut, j1 = (hi - 1) / nOut;
            t.first[static_cast<size_t>(i)] = static_cast<int32_t>(j0);
            int64_t before = 0;  // the rounded share of the input samples before j
            for (int64_t j = j0; j <= j1; ++j) {
                const int64_t covered = std::min(hi, (j + 1) * nOut) - lo;
                const int64_t upTo = (covered * kOne + nIn / 2) / nIn;
                t.w.push_back(static_cast<u16>(upTo - before));
                before = upTo;
            }
        }
    }
    t.begin[static_cast<size_t>(nOut)] = static_cast<int32_t>(t.w.size());
}

}  // namespace

void resampleInto(u8* dst, size_t dstride, int32_t x0, int32_t y0, int32_t rw, int32_t rh, const u8* src,
                  int32_t sw, int32_t sh) {
    if (rw <= 0 || rh <= 0 || sw <= 0 || sh <= 0) return;
    if (rw == sw && rh == sh) {
        for (int32_t y = 0; y < rh; ++y)
            std::memcpy(dst + static_cast<size_t>(y0 + y) * dstride + x0, src + static_cast<size_t>(y) * sw,
                        static_cast<size_t>(rw));
        return;
    }
    Taps tx, ty;
    buildTaps(sw, rw, tx);
    buildTaps(sh, rh, ty);

    // Horizontal pass: every source row to rw samples, kept with 8 extra bits.
    std::vector<u16> tmp(static_cast<size_t>(rw) * static_cast<size_t>(sh));
    // Enlarging: every output sample has at most two taps; flat tables of both.
    const bool twoTaps = !tx.identity && rw > sw;
    std::vector<int32_t> j0, j1;
    std::vector<u32> wa, wb;
    if (twoTaps) {
        j0.resize(static_cast<size_t>(rw)), j1.resize(static_cast<size_t>(rw));
        wa.resize(static_cast<size_t>(rw)), wb.resize(static_cast<size_t>(rw));
        for (int32_t x = 0; x < rw; ++x) {
            const size_t ux = static_cast<size_t>(x);
            const int32_t b = tx.begin[ux], e = tx.begin[ux + 1];
            j0[ux] = tx.first[ux];
            wa[ux] = tx.w[static_cast<size_t>(b)];
            j1[ux] = e - b > 1 ? j0[ux] + 1 : j0[ux];
            wb[ux] = e - b > 1 ? tx.w[static_cast<size_t>(b) + 1] : 0;
        }
    }
    for (int32_t y = 0; y < sh; ++y) {
        const u8* s = src + static_cast<size_t>(y) * sw;
        u16* t = tmp.data() + static_cast<size_t>(y) * rw;
        if (tx.identity) {
            for (int32_t x = 0; x < rw; ++x) t[x] = static_cast<u16>(s[x] << 8);
            continue;
        }
        if (twoTaps) {
            for (int32_t x = 0; x < rw; ++x) {
                const size_t ux = static_cast<size_t>(x);
                t[x] = static_cast<u16>((wa[ux] * s[j0[ux]] + wb[ux] * s[j1[ux]] + 32) >> 6);
            }
            continue;
        }
        for (int32_t x = 0; x < rw; ++x) {
            const int32_t b = tx.begin[static_cast<size_t>(x)], e = tx.begin[static_cast<size_t>(x) + 1];
            const u8* p = s + tx.first[static_cast<size_t>(x)];
            u32 acc = 0;
            for (int32_t k = b; k < e; ++k) acc += static_cast<u32>(tx.w[static_cast<size_t>(k)]) * p[k - b];
            t[x] = static_cast<u16>((acc + 32) >> 6);
        }
    }
    // Vertical pass into the destination rows.
    std::vector<u32> acc(static_cast<size_t>(rw));
    for (int32_t y = 0; y < rh; ++y) {
        u8* d = dst + static_cast<size_t>(y0 + y) * dstride + x0;
        const int32_t b = ty.begin[static_cast<size_t>(y)], e = ty.begin[static_cast<size_t>(y) + 1];
        const u16* r = tmp.data() + static_cast<size_t>(ty.first[static_cast<size_t>(y)]) * rw;
        u32* __restrict a = acc.data();
        {
            const u32 w0 = ty.w[static_cast<size_t>(b)];
            for (int32_t x = 0; x < rw; ++x) a[x] = w0 * r[x];
        }
        for (int32_t k = b + 1; k < e; ++k) {
            const u32 wk = ty.w[static_cast<size_t>(k)];
            const u16* rk = r + static_cast<size_t>(k - b) * rw;
            for (int32_t x = 0; x < rw; ++x) a[x] += wk * rk[x];
        }
        for (int32_t x = 0; x < rw; ++x) d[x] = static_cast<u8>((a[x] + (1u << 21)) >> 22);
    }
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
    for (int c = 0; c < p.n; ++c) {
        if (same) {
            if (src[c] != p.d[c]) std::memcpy(p.d[c], src[c], planeBytes(W, H));
            continue;
        }
        resampleInto(p.d[c], static_cast<size_t>(W) + 1, 0, 0, W + 1, H + 1, src[c], srcW + 1, srcH + 1);
    }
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
    for (int c = 0; c < p.n; ++c)
        resampleInto(p.d[c], static_cast<size_t>(W) + 1, cx0, cy0, cx1 - cx0, cy1 - cy0, src[c], W + 1, H + 1);
}

void SqueezeOverlay(u8* R, u8* G, u8* B, const u8* aR, const u8* aG, const u8* aB, const u8* bR, const u8* bG,
                    const u8* bB, int32_t W, int32_t H, int32_t partW, int32_t partH, int32_t, int32_t,
                    int32_t mode) {
    if (W < 0 || H < 0 || (mode != 1 && mode != 2)) return;
    Planes p = distinct(R, G, B, aR, aG, aB);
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
    for (int c = 0; c < p.n; ++c) {
        const u8* a = list[c];
        const u8* b = list[p.n + c];
        if (mode == 1) {
            const int32_t e = extent(partW, W);
            resampleInto(p.d[c], stride, 0, 0, e, H + 1, a, W + 1, H + 1);
            resampleInto(p.d[c], stride, e, 0, W + 1 - e, H + 1, b, W + 1, H + 1);
        } else {
            const int32_t e = extent(partH, H);
            resampleInto(p.d[c], stride, 0, 0, W + 1, e, a, W + 1, H + 1);
            resampleInto(p.d[c], stride, 0, e, W + 1, H + 1 - e, b, W + 1, H + 1);
        }
    }
}

}  // extern "C"
