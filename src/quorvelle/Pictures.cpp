#include "quorvelle/Pictures.h"

#include <algorithm>

namespace quorvelle {

QImage picturePixels(const lv::RgbPlanes& p, const lv::ColorPlane* alpha) {
    const int w = std::max(0, p.W()), h = std::max(0, p.H());
    QImage img(w, h, QImage::Format_RGB32);
    for (int y = 0; y < h; ++y) {
        auto* line = reinterpret_cast<QRgb*>(img.scanLine(y));
        for (int x = 0; x < w; ++x) {
            int r = p.R.at(x, y), g = p.G.at(x, y), b = p.B.at(x, y);
            if (alpha) {  // the alpha plane shown as a red veil where it is opaque
                const int a = alpha->at(x, y);
                r = (r * (255 - a / 2) + 255 * (a / 2)) / 255;
                g = g * (255 - a / 2) / 255;
                b = b * (255 - a / 2) / 255;
            }
            line[x] = qRgb(r, g, b);
        }
    }
    return img;
}

lv::RgbPlanes imagePlanes(const QImage& image) {
    const QImage img = image.convertToFormat(QImage::Format_RGB32);
    const int w = img.width(), h = img.height();
    lv::RgbPlanes p(w, h);
    for (int y = 0; y <= h; ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(img.constScanLine(std::min(y, h - 1)));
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
    return imagePlanes(picturePixels(p).scaled(W, H, Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
}

}  // namespace quorvelle
