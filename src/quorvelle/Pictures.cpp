#include "quorvelle/Pictures.h"

#include <algorithm>
#include <cmath>
#include <new>
#include <vector>

namespace quorvelle {

namespace {

// Where each of `to` pixels along an axis of `from` pixels takes its value: `taps` source pixels and their
// weights each. Enlarging (or keeping the size) blends the two nearest pixel centres; shrinking spreads up to
// `most` samples evenly over the span a pixel covers.
struct AxisTaps {
    int taps = 1;
    std::vector<int32_t> at;
    std::vector<float> weight;
};

AxisTaps axisTaps(int32_t from, int32_t to, int most) {
    AxisTaps a;
    const double step = static_cast<double>(from) / to;
    a.taps = step <= 1 ? 2 : std::min(most, static_cast<int>(std::ceil(step)));
    a.at.resize(static_cast<size_t>(to) * a.taps);
    a.weight.resize(a.at.size());
    for (int32_t d = 0; d < to; ++d) {
        int32_t* at = &a.at[static_cast<size_t>(d) * a.taps];
        float* w = &a.weight[static_cast<size_t>(d) * a.taps];
        if (step <= 1) {
            const double c = std::max(0.0, (d + 0.5) * step - 0.5);
            const auto i = static_cast<int32_t>(c);
            const double f = c - i;
            at[0] = std::min(i, from - 1);
            at[1] = std::min(i + 1, from - 1);
            w[0] = static_cast<float>(1 - f);
            w[1] = static_cast<float>(f);
        } else {
            for (int k = 0; k < a.taps; ++k) {
                at[k] = std::min(static_cast<int32_t>(d * step + (k + 0.5) * step / a.taps), from - 1);
                w[k] = 1.0f / static_cast<float>(a.taps);
            }
        }
    }
    return a;
}

// Calls out(x, y, r, g, b) for every pixel of a dw x dh picture made of the w x h picture that colour(x, y, rgb)
// gives, at most `most` samples a pixel along each axis.
template <class Colour, class Out>
void resample(int32_t w, int32_t h, int32_t dw, int32_t dh, int most, Colour colour, Out out) {
    const AxisTaps xs = axisTaps(w, dw, most), ys = axisTaps(h, dh, most);
    for (int32_t y = 0; y < dh; ++y) {
        for (int32_t x = 0; x < dw; ++x) {
            float sum[3] = {0, 0, 0};
            for (int j = 0; j < ys.taps; ++j) {
                const size_t ty = static_cast<size_t>(y) * ys.taps + j;
                for (int i = 0; i < xs.taps; ++i) {
                    const size_t tx = static_cast<size_t>(x) * xs.taps + i;
                    const float wt = ys.weight[ty] * xs.weight[tx];
                    if (wt == 0) continue;
                    int rgb[3];
                    colour(xs.at[tx], ys.at[ty], rgb);
                    for (int c = 0; c < 3; ++c) sum[c] += wt * static_cast<float>(rgb[c]);
                }
            }
            const auto v = [](float s) { return static_cast<uint8_t>(std::clamp(std::lround(s), 0L, 255L)); };
            out(x, y, v(sum[0]), v(sum[1]), v(sum[2]));
        }
    }
}

// A pixel of the picture, with the alpha plane shown as a red veil where it is opaque.
struct Shown {
    const lv::RgbPlanes& p;
    const lv::ColorPlane* alpha;
    void operator()(int32_t x, int32_t y, int* rgb) const {
        int r = p.R.at(x, y), g = p.G.at(x, y), b = p.B.at(x, y);
        if (alpha) {
            const int a = alpha->at(x, y);
            r = (r * (255 - a / 2) + 255 * (a / 2)) / 255;
            g = g * (255 - a / 2) / 255;
            b = b * (255 - a / 2) / 255;
        }
        rgb[0] = r;
        rgb[1] = g;
        rgb[2] = b;
    }
};

// Whether every plane shown holds the picture's bytes: a picture that does not is never read, it shows as none.
bool whole(const lv::RgbPlanes& p, const lv::ColorPlane* alpha) {
    const size_t bytes = lv::ColorPlane::byteCount(p.W(), p.H());
    const auto fits = [&](const lv::ColorPlane& q) { return q.W == p.W() && q.H == p.H() && q.size() == bytes; };
    return fits(p.R) && fits(p.G) && fits(p.B) && (!alpha || fits(*alpha));
}

}  // namespace

QImage picturePixels(const lv::RgbPlanes& p, const lv::ColorPlane* alpha) {
    if (!whole(p, alpha)) return QImage();
    const int w = std::max(0, p.W()), h = std::max(0, p.H());
    QImage img(w, h, QImage::Format_RGB32);
    if (img.isNull()) return img;
    const Shown shown{p, alpha};
    for (int y = 0; y < h; ++y) {
        auto* line = reinterpret_cast<QRgb*>(img.scanLine(y));
        for (int x = 0; x < w; ++x) {
            int rgb[3];
            shown(x, y, rgb);
            line[x] = qRgb(rgb[0], rgb[1], rgb[2]);
        }
    }
    return img;
}

QImage viewPixels(const lv::RgbPlanes& p, const lv::ColorPlane* alpha, QSize room) {
    const int w = std::max(0, p.W()), h = std::max(0, p.H());
    if (w < 1 || h < 1) return QImage();
    QSize size(w, h);
    if (w > room.width() || h > room.height()) size = size.scaled(room.expandedTo(QSize(1, 1)), Qt::KeepAspectRatio);
    size = size.expandedTo(QSize(1, 1));
    if (size == QSize(w, h)) return picturePixels(p, alpha);  // a picture that fits is shown pixel for pixel
    if (!whole(p, alpha)) return QImage();
    QImage img(size, QImage::Format_RGB32);
    if (img.isNull()) return img;
    try {
        resample(w, h, size.width(), size.height(), 4, Shown{p, alpha}, [&](int32_t x, int32_t y, uint8_t r, uint8_t g, uint8_t b) {
            reinterpret_cast<QRgb*>(img.scanLine(y))[x] = qRgb(r, g, b);
        });
    } catch (const std::bad_alloc&) {
        return QImage();
    }
    return img;
}

lv::RgbPlanes imagePlanes(const QImage& image) {
    const int w = image.width(), h = image.height();
    lv::RgbPlanes p(w, h);
    if (w < 1 || h < 1) return p;
    // Another format is converted a band of rows at a time, so that no second picture of the image's size is
    // made beside it: a picture that only just fits is still read.
    constexpr int kBand = 16;
    const bool direct = image.format() == QImage::Format_RGB32;
    QImage band;
    for (int y = 0; y <= h; ++y) {
        const int row = std::min(y, h - 1);
        const QRgb* line = nullptr;
        if (direct) {
            line = reinterpret_cast<const QRgb*>(image.constScanLine(row));
        } else {
            if (row % kBand == 0 && y < h) {
                band = image.copy(0, row, w, std::min(kBand, h - row)).convertToFormat(QImage::Format_RGB32);
                if (band.isNull()) throw std::bad_alloc();
            }
            line = reinterpret_cast<const QRgb*>(band.constScanLine(row % kBand));
        }
        for (int x = 0; x <= w; ++x) {
            const QRgb c = line[std::min(x, w - 1)];
            p.R.at(x, y) = static_cast<uint8_t>(qRed(c));
            p.G.at(x, y) = static_cast<uint8_t>(qGreen(c));
            p.B.at(x, y) = static_cast<uint8_t>(qBlue(c));
        }
    }
    return p;
}

lv::RgbPlanes fitted(lv::RgbPlanes p, int32_t W, int32_t H) {
    if (p.W() == W && p.H() == H) return p;
    if (p.W() < 1 || p.H() < 1 || W < 1 || H < 1) return lv::RgbPlanes(W, H);
    // Planes to planes: nothing beside the result is made, and a result there is no memory for throws here.
    lv::RgbPlanes out(W, H);
    resample(p.W(), p.H(), W, H, 8, Shown{p, nullptr}, [&](int32_t x, int32_t y, uint8_t r, uint8_t g, uint8_t b) {
        out.R.at(x, y) = r;
        out.G.at(x, y) = g;
        out.B.at(x, y) = b;
    });
    // The column and row outside the picture repeat its edge, as a picture read from an image has them.
    for (int c = 0; c < 3; ++c) {
        lv::ColorPlane& q = out[c];
        for (int32_t y = 0; y < H; ++y) q.at(W, y) = q.at(W - 1, y);
        for (int32_t x = 0; x <= W; ++x) q.at(x, H) = q.at(x, H - 1);
    }
    return out;
}

}  // namespace quorvelle
