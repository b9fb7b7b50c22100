#include "transitions/circles/CircleMask.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <tuple>
#include <utility>
#include <vector>

namespace lv {

namespace {

int32_t nearest(double v) { return static_cast<int32_t>(std::nearbyint(v)); }

}  // namespace

double outerRadius(CircleRadius kind, int32_t W, int32_t H) {
    if (kind == CircleRadius::Sum) return 0.24 * ((W + H) / 2.0 + W + H);
    return nearest(0.24 * (std::sqrt(static_cast<double>(W * H)) + W + H));
}

int32_t discGrey(double r, double R0) { return 255 - nearest((R0 == 0 ? 0.0 : r / R0) * 255); }

void paintDiscs(QImage& picture, int32_t W, int32_t H, CircleRadius kind, ColorPlane* red) {
    if (W < 1 || H < 1) return;  // no pixel to paint
    const double R0 = outerRadius(kind, W, H);
    // Disc m, 0 the smallest, has the radius R0 - (K - m) that the loop from R0 down by 1 reaches exactly.
    const auto K = static_cast<int32_t>(std::floor(R0));
    std::vector<double> r2(static_cast<size_t>(K) + 1);
    std::vector<QRgb> grey(r2.size());
    std::vector<uint8_t> level(r2.size());
    for (int32_t m = 0; m <= K; ++m) {
        const double r = R0 - (K - m);
        r2[m] = r * r;
        const int32_t g = discGrey(r, R0);
        grey[m] = qRgb(g, g, g);
        level[m] = static_cast<uint8_t>(g);
    }
    const double f = R0 - K;
    const double cx = W / 2.0 - 1, cy = H / 2.0 - 1;
    // The smallest disc that reaches a pixel at squared distance d2 (within the largest): a guess from the
    // distance, settled on the squares.
    auto smallest = [&](double d2) {
        int32_t m = std::clamp(static_cast<int32_t>(std::ceil(std::sqrt(d2) - f)), 0, K);
        while (m > 0 && r2[m - 1] >= d2) --m;
        while (r2[m] < d2) ++m;
        return m;
    };
    // Along a row the distance grows from the column nearest the centre outwards, so the disc index only
    // rises: the right half row is walked outwards from there, until it leaves the largest disc. The centre lies
    // on a whole or half pixel, 2 cx = W - 2 and 2 cy = H - 2: column x and column W - 2 - x lie at the same
    // distance, to the last bit (x - cx is exact and only its sign differs), and so do rows y and H - 2 - y. The
    // left half row takes its mirror's pixels, a row below the middle its mirror row's.
    const auto mid = static_cast<int32_t>(std::clamp(std::ceil(cx), 0.0, static_cast<double>(W)));
    std::vector<std::pair<int32_t, int32_t>> painted(static_cast<size_t>(H));  // each row's columns, [from, to)
    for (int32_t y = 0; y < H; ++y) {
        auto* line = reinterpret_cast<QRgb*>(picture.scanLine(y));
        uint8_t* cells = red ? &red->at(0, y) : nullptr;
        const double dy2 = (y - cy) * (y - cy);
        if (dy2 > r2[K]) continue;  // the whole row outside the largest disc: it stays
        auto& [from, to] = painted[static_cast<size_t>(y)];
        if (const int32_t mirror = H - 2 - y; mirror >= 0 && mirror < y) {
            std::tie(from, to) = painted[static_cast<size_t>(mirror)];
            const auto* source = reinterpret_cast<const QRgb*>(picture.constScanLine(mirror));
            std::copy(source + from, source + to, line + from);
            if (cells) std::copy(&red->at(from, mirror), &red->at(to, mirror), cells + from);
            continue;
        }
        int32_t x = mid;
        if (x < W) {
            double d2 = (x - cx) * (x - cx) + dy2;
            if (d2 <= r2[K]) {
                int32_t m = smallest(d2);
                for (; x < W; ++x) {
                    d2 = (x - cx) * (x - cx) + dy2;
                    while (m <= K && r2[m] < d2) ++m;
                    if (m > K) break;
                    line[x] = grey[m];
                    if (cells) cells[x] = level[m];
                }
            }
        }
        to = x;  // the first column the walk left alone
        int32_t l = mid - 1;
        for (; l >= 0 && W - 2 - l < to; --l) line[l] = line[W - 2 - l];
        from = l + 1;
        if (cells) std::reverse_copy(cells + W - 2 - mid + 1, cells + W - 2 - from + 1, cells + from);
    }
    const int32_t px = nearest(cx), py = nearest(cy);
    if (px >= 0 && px < W && py >= 0 && py < H) {
        reinterpret_cast<QRgb*>(picture.scanLine(py))[px] = grey[0];
        if (red) red->at(px, py) = level[0];
    }
}

ColorPlane Build_Circle_Mask(PictureBox* surface, HostObject& host, CircleRadius kind) {
    const int32_t W = host.Quo_BufferWidth(), H = host.Quo_BufferHeight();
    ColorPlane mask(W, H);

    std::optional<PictureBox> own;
    PictureBox& box = surface ? *surface : own.emplace();
    box.hide();  // grown to the picture, it would cover the dialog's buttons
    const int32_t boxHeight = host.Quo_BufferHeight();
    box.setInnerSize(QSize(host.Quo_BufferWidth(), boxHeight));
    // The W x H surface black, and that black kept as its picture: what drawing a 24-bit picture of black pixels
    // over all of it gives, without making one. (A surface whose memory cannot be had has thrown by now.)
    box.canvas().fill(qRgb(0, 0, 0));
    box.setPicture(box.image());
    // The red bytes go to the mask as the discs are painted, not read back from the surface: pixel (x, y) to
    // cell (x, y), black (0) where no disc reaches. Row 0 and column 0 take pixels too, which the edges below
    // replace whatever they hold.
    paintDiscs(box.canvas(), W, H, kind, &mask);
    box.update();

    // The edges repeat their inner neighbours, rows first, so the corners take their diagonal neighbours.
    if (H >= 1)
        for (int32_t x = 0; x <= W; ++x) {
            mask.at(x, 0) = mask.at(x, 1);
            mask.at(x, H) = mask.at(x, H - 1);
        }
    if (W >= 1)
        for (int32_t y = 0; y <= H; ++y) {
            mask.at(0, y) = mask.at(1, y);
            mask.at(W, y) = mask.at(W - 1, y);
        }
    return mask;
}

}  // namespace lv
