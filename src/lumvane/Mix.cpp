// Mixes of a picture with a second picture, a colour or a filtered copy of itself, by a percentage or a mask.
#include "lumvane/Fused.h"
#include "lumvane/Internal.h"
#include "lumvane/Loops.h"
#include "lumvane/Lumvane.h"

using namespace lvk;

namespace {

// d := (a d + b) / 100 rounded over n bytes of each of the np planes d[c], with a[c], b[c].
void affinePlanes(u8* const* d, int np, const int32_t* a, const int32_t* b, size_t n) {
    Affine100 f[3];
    for (int c = 0; c < np; ++c) f[c] = findAffine100(a[c], b[c]);
    const auto map = loops().affine;
    forBytes(n, 2 * static_cast<size_t>(np), [&](size_t s, size_t e) {
        for (int c = 0; c < np; ++c) map(d[c] + s, e - s, f[c], a[c], b[c]);
    });
}

// Every distinct written plane c: d := level % of d plus (100 - level) % of o, o the constant k[c] (a plane in
// several positions takes its first position's constant).
void mixConst(u8* R, u8* G, u8* B, const u8 k[3], int32_t level, size_t n) {
    const u16 L = static_cast<u16>(clampi(level, 0, 100));
    if (L == 100) return;
    u8* in[3] = {R, G, B};
    u8* d[3];
    int32_t a[3], b[3];
    int np = 0;
    for (int c = 0; c < 3; ++c) {
        bool seen = false;
        for (int j = 0; j < c; ++j) seen |= (in[j] == in[c]);
        if (seen) continue;
        if (L == 0) {
            u8* p = in[c];
            const int o = k[c];
            forBytes(n, 1, [&](size_t s, size_t e) { std::memset(p + s, o, e - s); });
            continue;
        }
        d[np] = in[c];
        a[np] = L;
        b[np] = (100 - L) * k[c];
        ++np;
    }
    if (np) affinePlanes(d, np, a, b, n);
}

// The mask of a call, read as it was on entry where the call writes it (a written plane but the last one, which
// each pass reads before it writes).
const u8* maskOnEntry(const Planes& p, const u8* M, size_t n, Bytes& keep) {
    for (int c = 0; c < p.n; ++c)
        if (M == p.d[c] && c + 1 < p.n) {
            keep.assign(M, M + n);
            return keep.data();
        }
    return M;
}

// a..b (inclusive) narrowed to where both a position and the position d on from it lie in 0..D; false where none
// does (64-bit: a displacement may be anything).
bool clipDisplaced(int32_t& a, int32_t& b, int32_t d, int32_t D) {
    a = static_cast<int32_t>(std::max<int64_t>({a, 0, -int64_t{d}}));
    b = static_cast<int32_t>(std::min<int64_t>({b, D, int64_t{D} - d}));
    return a <= b;
}

// f(begin, end) over [b, e) in pieces whose mask stays in the cache while every plane takes its turn.
constexpr size_t kPiece = 16384;
template <class F>
void inPieces(size_t b, size_t e, F&& f) {
    for (size_t at = b; at < e; at += kPiece) f(at, std::min(e, at + kPiece));
}

// The first triple takes the second's pixel where M < level (AtLeast: M >= level), level in 1..255.
void takeWhere(bool atLeast, u8* R, u8* G, u8* B, const u8* iR, const u8* iG, const u8* iB, const u8* M,
               int32_t level, size_t n) {
    Planes p = distinct(R, G, B, iR, iG, iB);
    Bytes keep[3], keepM;
    snapshotSources(p, n, keep);
    M = maskOnEntry(p, M, n, keepM);
    const u8 t = static_cast<u8>(level);
    const auto take = loops().takeWhere[atLeast ? 1 : 0];
    const auto linesTaking = loops().linesTaking[atLeast ? 1 : 0];
    forBytes(n, 1 + 3 * static_cast<size_t>(p.n), [&](size_t b, size_t e) {
        // which lines of a piece and of the kTakeAhead bytes after it in the band take something (0 past those);
        // the first `known` were found with the piece before
        u8 lines[(kPiece + kTakeAhead) / kLine + 1];
        size_t known = 0;
        inPieces(b, e, [&](size_t s, size_t f) {
            const size_t seen = (std::min(e, f + kTakeAhead) - s) / kLine;
            linesTaking(lines + known, M + s + known * kLine, t, (seen - known) * kLine);
            std::memset(lines + seen, 0, sizeof lines - seen);
            for (int c = 0; c < p.n; ++c)
                if (p.d[c] != p.s[c]) take(p.d[c] + s, p.s[c] + s, M + s, lines, t, f - s);
            const size_t next = (f - s) / kLine;  // the next piece's lines found so far move to the front
            known = seen - next;
            std::memmove(lines, lines + next, known);
        });
    });
}

// The first triple takes the second whole.
void takeAll(u8* R, u8* G, u8* B, const u8* iR, const u8* iG, const u8* iB, size_t n) {
    Planes p = distinct(R, G, B, iR, iG, iB);
    Bytes keep[3];
    snapshotSources(p, n, keep);
    for (int c = 0; c < p.n; ++c)
        if (p.d[c] != p.s[c]) copyBytes(p.d[c], p.s[c], n);
}

}  // namespace

extern "C" {

void MixBuffers(u8* R, u8* G, u8* B, const u8* sR, const u8* sG, const u8* sB, int32_t level, int32_t W,
                int32_t H) {
    const size_t n = planeBytes(W, H);
    if (!n) return;
    const u16 L = static_cast<u16>(clampi(level, 0, 100));
    if (L == 100) return;
    Planes p = distinct(R, G, B, sR, sG, sB);
    Bytes keep[3];
    snapshotSources(p, n, keep);
    const auto mix = loops().mix;
    forBytes(n, 3 * static_cast<size_t>(p.n), [&](size_t b, size_t e) {
        for (int c = 0; c < p.n; ++c) {
            if (p.d[c] == p.s[c]) continue;  // v mixed with itself is v
            if (L == 0)
                std::memcpy(p.d[c] + b, p.s[c] + b, e - b);
            else
                mix(p.d[c] + b, p.s[c] + b, L, e - b);
        }
    });
}

void MixBufferColor(u8* R, u8* G, u8* B, uint8_t r, uint8_t g, uint8_t b, int32_t level, int32_t W, int32_t H) {
    const size_t n = planeBytes(W, H);
    if (!n) return;
    const u8 k[3] = {r, g, b};
    mixConst(R, G, B, k, level, n);
}

void MixBufferNegative(u8* R, u8* G, u8* B, int32_t level, int32_t W, int32_t H) {
    const size_t n = planeBytes(W, H);
    if (!n) return;
    const u16 L = static_cast<u16>(clampi(level, 0, 100));  // share of the negative
    if (L == 0) return;
    Planes p = distinct(R, G, B);
    if (L == 100) {
        const auto neg = loops().negative;
        forBytes(n, 2 * static_cast<size_t>(p.n), [&](size_t b, size_t e) {
            for (int c = 0; c < p.n; ++c) neg(p.d[c] + b, e - b);
        });
        return;
    }
    const int32_t a[3] = {100 - 2 * L, 100 - 2 * L, 100 - 2 * L}, b[3] = {255 * L, 255 * L, 255 * L};
    affinePlanes(p.d, p.n, a, b, n);  // (100 - L) v + L (255 - v)
}

void MixBufferChannels(u8* R, u8* G, u8* B, int32_t level, int32_t code, int32_t W, int32_t H) {
    const size_t n = planeBytes(W, H);
    if (!n || code < 1 || code > 6) return;
    // the channels that the filter passes: 1 red, 2 green, 3 blue, 4 red and green, 5 red and blue, 6 green and blue
    static const bool pass[7][3] = {{}, {1, 0, 0}, {0, 1, 0}, {0, 0, 1}, {1, 1, 0}, {1, 0, 1}, {0, 1, 1}};
    const u16 L = static_cast<u16>(clampi(level, 0, 100));  // share of the unfiltered picture
    if (L == 100) return;
    u8* in[3] = {R, G, B};
    u8* d[3];
    int np = 0;
    for (int c = 0; c < 3; ++c) {
        bool seen = false;
        for (int j = 0; j < c; ++j) seen |= (in[j] == in[c]);
        if (!seen && !pass[code][c]) d[np++] = in[c];  // the first position decides for a repeated plane
    }
    if (L == 0) {
        forBytes(n, static_cast<size_t>(np), [&](size_t b, size_t e) {
            for (int c = 0; c < np; ++c) std::memset(d[c] + b, 0, e - b);
        });
        return;
    }
    const int32_t a[3] = {L, L, L}, b[3] = {0, 0, 0};
    affinePlanes(d, np, a, b, n);
}

void IncreaseBrightness(u8* R, u8* G, u8* B, int32_t level, int32_t W, int32_t H) {
    const size_t n = planeBytes(W, H);
    if (!n) return;
    const u8 white[3] = {255, 255, 255};
    mixConst(R, G, B, white, 100 - clampi(level, 0, 100), n);
}

void IncreaseDarkness(u8* R, u8* G, u8* B, int32_t level, int32_t W, int32_t H) {
    const size_t n = planeBytes(W, H);
    if (!n) return;
    const u8 black[3] = {0, 0, 0};
    mixConst(R, G, B, black, 100 - clampi(level, 0, 100), n);
}

void AlphaMix(u8* R, u8* G, u8* B, const u8* iR, const u8* iG, const u8* iB, const u8* M, int32_t W, int32_t H) {
    const size_t n = planeBytes(W, H);
    if (!n) return;
    Planes p = distinct(R, G, B, iR, iG, iB);
    Bytes keep[3], keepM;
    snapshotSources(p, n, keep);
    M = maskOnEntry(p, M, n, keepM);
    const auto mix = loops().alphaMix;
    forBytes(n, 1 + 3 * static_cast<size_t>(p.n), [&](size_t b, size_t e) {
        for (int c = 0; c < p.n; ++c) mix(p.d[c] + b, p.d[c] + b, p.s[c] + b, M + b, e - b, kAhead);
    });
}

void AlphaMixThresh(u8* R, u8* G, u8* B, const u8* iR, const u8* iG, const u8* iB, const u8* M, int32_t level,
                    int32_t W, int32_t H) {
    const size_t n = planeBytes(W, H);
    if (!n || level <= 0) return;
    if (level > 255) takeAll(R, G, B, iR, iG, iB, n);
    else takeWhere(false, R, G, B, iR, iG, iB, M, level, n);
}

void LumvaneAlphaMixBoxInto(u8* oR, u8* oG, u8* oB, const u8* R, const u8* G, const u8* B, const u8* iR,
                            const u8* iG, const u8* iB, const u8* M, int32_t W, int32_t H, int32_t x1, int32_t y1,
                            int32_t x2, int32_t y2, int32_t dx, int32_t dy) {
    const size_t n = planeBytes(W, H);
    if (!n) return;
    const u8* const v[3] = {R, G, B};
    const u8* const o[3] = {iR, iG, iB};
    u8* const d[3] = {oR, oG, oB};
    // the box where both (x, y) and (x + dx, y + dy) lie on the planes; none, every row copied, where len is 0
    const bool any = clipDisplaced(x1, x2, dx, W) && clipDisplaced(y1, y2, dy, H);
    const size_t stride = static_cast<size_t>(W) + 1, len = any ? static_cast<size_t>(x2 - x1 + 1) : 0;
    const ptrdiff_t off = static_cast<ptrdiff_t>(dy) * static_cast<ptrdiff_t>(stride) + dx;
    const size_t ahead = aheadOfRows(stride, stride);
    const auto mix = loops().alphaMix;
    forBands(static_cast<size_t>(H) + 1, 7 * stride, [&](size_t b, size_t e) {
        for (size_t y = b; y < e; ++y) {
            const size_t row = y * stride;
            const bool boxed = len > 0 && y >= static_cast<size_t>(y1) && y <= static_cast<size_t>(y2);
            for (int c = 0; c < 3; ++c) {
                if (!boxed) {
                    std::memcpy(d[c] + row, v[c] + row, stride);
                    continue;
                }
                const size_t at = row + static_cast<size_t>(x1);
                std::memcpy(d[c] + row, v[c] + row, static_cast<size_t>(x1));
                mix(d[c] + at, v[c] + at, o[c] + at + off, M + at + off, len, ahead);
                std::memcpy(d[c] + at + len, v[c] + at + len, stride - static_cast<size_t>(x1) - len);
            }
        }
    });
}

void LumvaneAlphaMixBox(u8* R, u8* G, u8* B, const u8* iR, const u8* iG, const u8* iB, const u8* M, int32_t W,
                        int32_t H, int32_t x1, int32_t y1, int32_t x2, int32_t y2, int32_t dx, int32_t dy) {
    const size_t n = planeBytes(W, H);
    if (!n) return;
    if (!clipDisplaced(x1, x2, dx, W) || !clipDisplaced(y1, y2, dy, H)) return;
    Planes p = distinct(R, G, B, iR, iG, iB);
    Bytes keep[3], keepM;
    snapshotSources(p, n, keep);
    M = maskOnEntry(p, M, n, keepM);
    if (dx != 0 || dy != 0) {  // displaced, a plane read where it is also written is read as it was on entry
        for (int c = 0; c < p.n; ++c) {
            if (p.s[c] == p.d[c]) {
                keep[c].assign(p.s[c], p.s[c] + n);
                p.s[c] = keep[c].data();
            }
            if (M == p.d[c]) {
                keepM.assign(M, M + n);
                M = keepM.data();
            }
        }
    }
    const size_t stride = static_cast<size_t>(W) + 1, len = static_cast<size_t>(x2 - x1 + 1);
    const ptrdiff_t off = static_cast<ptrdiff_t>(dy) * static_cast<ptrdiff_t>(stride) + dx;
    const auto mix = loops().alphaMix;
    const size_t ahead = aheadOfRows(len, stride);
    forBands(static_cast<size_t>(y2 - y1 + 1), (1 + 3 * static_cast<size_t>(p.n)) * len, [&](size_t b, size_t e) {
        for (size_t y = b; y < e; ++y) {
            const size_t at = (static_cast<size_t>(y1) + y) * stride + static_cast<size_t>(x1);
            for (int c = 0; c < p.n; ++c) mix(p.d[c] + at, p.d[c] + at, p.s[c] + at + off, M + at + off, len, ahead);
        }
    });
}

void LumvaneTakeAtLeast(u8* R, u8* G, u8* B, const u8* iR, const u8* iG, const u8* iB, const u8* M, int32_t level,
                        int32_t W, int32_t H) {
    const size_t n = planeBytes(W, H);
    if (!n || level > 255) return;
    if (level <= 0) takeAll(R, G, B, iR, iG, iB, n);
    else takeWhere(true, R, G, B, iR, iG, iB, M, level, n);
}

void LumvaneMixThenAlphaMix(u8* R, u8* G, u8* B, const u8* sR, const u8* sG, const u8* sB, const u8* A,
                            int32_t level, int32_t W, int32_t H) {
    const size_t n = planeBytes(W, H);
    const u16 L = static_cast<u16>(clampi(level, 0, 100));
    if (!n || L == 100) return;  // the mix leaves the frame as it is, and so does the frame laid over itself
    Planes p = distinct(R, G, B, sR, sG, sB);
    Bytes keep[3], keepA;
    snapshotSources(p, n, keep);
    A = maskOnEntry(p, A, n, keepA);
    const auto mix = loops().mixThenAlpha;
    forBytes(n, 1 + 3 * static_cast<size_t>(p.n), [&](size_t b, size_t e) {
        inPieces(b, e, [&](size_t s, size_t f) {
            for (int c = 0; c < p.n; ++c)
                if (p.d[c] != p.s[c]) mix(p.d[c] + s, p.s[c] + s, A + s, L, f - s);
        });
    });
}

void BoxMix(u8* R, u8* G, u8* B, const u8* sR, const u8* sG, const u8* sB, int32_t W, int32_t H, int32_t x1,
            int32_t y1, int32_t x2, int32_t y2) {
    const size_t n = planeBytes(W, H);
    if (!n) return;
    x1 = std::max(x1, 0);
    y1 = std::max(y1, 0);
    x2 = std::min(x2, W);
    y2 = std::min(y2, H);
    if (x1 > x2 || y1 > y2) return;
    Planes p = distinct(R, G, B, sR, sG, sB);
    Bytes keep[3];
    snapshotSources(p, n, keep);
    const size_t stride = static_cast<size_t>(W) + 1, len = static_cast<size_t>(x2 - x1 + 1);
    forBands(static_cast<size_t>(y2 - y1 + 1), 2 * len * static_cast<size_t>(p.n), [&](size_t b, size_t e) {
        for (int c = 0; c < p.n; ++c) {
            if (p.d[c] == p.s[c]) continue;
            const size_t off = (static_cast<size_t>(y1) + b) * stride + static_cast<size_t>(x1);
            if (len == stride) {
                std::memcpy(p.d[c] + off, p.s[c] + off, (e - b) * stride);
                continue;
            }
            for (size_t y = 0; y < e - b; ++y) std::memcpy(p.d[c] + off + y * stride, p.s[c] + off + y * stride, len);
        }
    });
}

}  // extern "C"
