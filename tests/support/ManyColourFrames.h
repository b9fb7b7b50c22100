#pragma once
// Frames of thousands of colours, as a zoom into the Mandelbrot set renders them: smooth bands of every hue
// beside the set's flat black inside, a little deeper in each frame; and the measure of a reduced picture.
#include <QImage>
#include <algorithm>
#include <cmath>
#include <vector>

namespace lvtest {

inline QImage mandelbrotFrame(int width, int height, int frame) {
    constexpr double kCentreX = -0.743643887037, kCentreY = 0.131825904205, kPi = 3.14159265358979;
    constexpr int kMaxIterations = 64;
    const double scale = 3.0 * std::pow(0.95, frame) / width;
    const auto wave = [](double v) { return static_cast<int>(std::lround(127.5 + 127.5 * std::cos(2 * kPi * v))); };
    QImage img(width, height, QImage::Format_RGB32);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            const double cx = kCentreX + (x - width / 2.0) * scale, cy = kCentreY + (y - height / 2.0) * scale;
            double zx = 0, zy = 0, nearest = 4;
            int n = 0;
            while (n < kMaxIterations && zx * zx + zy * zy < 256) {
                const double t = zx * zx - zy * zy + cx;
                zy = 2 * zx * zy + cy;
                zx = t;
                nearest = std::min(nearest, zx * zx + zy * zy);
                ++n;
            }
            if (n == kMaxIterations) {
                // The inside, shaded by how near to 0 its orbit came and where it ended.
                const double v = std::sqrt(nearest), a = std::atan2(zy, zx) / (2 * kPi);
                img.setPixel(x, y, qRgb(wave(v * 0.9), wave(a) / 2, wave(v * 0.5 + a / 4) / 3));
            } else {
                // The escape count made continuous, through a cycle of hues.
                const double mu = n + 1 - std::log2(std::log2(zx * zx + zy * zy) / 2);
                img.setPixel(x, y, qRgb(wave(mu / 19), wave(mu / 29 + 0.33), wave(mu / 43 + 0.67)));
            }
        }
    return img;
}

// The mean over the frames of each one's peak signal-to-noise ratio against its source (red, green and blue
// alike), in dB.
inline double meanPsnr(const std::vector<QImage>& got, const std::vector<QImage>& sources) {
    double sum = 0;
    for (size_t i = 0; i < sources.size(); ++i) {
        double squares = 0;
        for (int y = 0; y < sources[i].height(); ++y)
            for (int x = 0; x < sources[i].width(); ++x) {
                const QRgb a = got[i].pixel(x, y), b = sources[i].pixel(x, y);
                for (int d : {qRed(a) - qRed(b), qGreen(a) - qGreen(b), qBlue(a) - qBlue(b)}) squares += d * d;
            }
        const double mse = std::max(squares, 1.0) / (3.0 * sources[i].width() * sources[i].height());
        sum += 10 * std::log10(255.0 * 255.0 / mse);
    }
    return sum / static_cast<double>(std::max<size_t>(sources.size(), 1));
}

}  // namespace lvtest
