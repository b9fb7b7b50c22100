#pragma once
// Frames of the few-colour animations a paint-and-animation program's users make most, drawn without
// antialiasing unless said: a pixel-art sprite walking over tiles, a spinner icon, a flat cartoon with a sprite
// hopping, a text listing scrolling, and a cellular automaton scrolling up. Each is a function of its size and
// frame, so a test and a benchmark draw the same frames.
#include <QFont>
#include <QImage>
#include <QPainter>
#include <QString>
#include <array>
#include <cmath>
#include <map>
#include <vector>

namespace lvtest {

// 8 colours: sky, two of the tiled ground, a cloud, and a sprite of outline, skin, shirt and trousers that
// walks 2 pixels a frame, its legs in two steps.
inline QImage pixelArtFrame(int width, int height, int frame) {
    const std::array<QRgb, 8> c = {qRgb(92, 148, 252), qRgb(0, 168, 0), qRgb(136, 112, 0), qRgb(252, 252, 252),
                                   qRgb(0, 0, 0), qRgb(252, 188, 176), qRgb(200, 76, 12), qRgb(0, 88, 248)};
    QImage img(width, height, QImage::Format_RGB32);
    const int ground = height * 3 / 4;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            QRgb v = c[0];
            if (y >= ground) v = ((x / 4 + (y - ground) / 4) % 2 == 0) ? c[1] : c[2];
            const int cx = x - width / 5, cy = y - height / 6;  // a cloud
            if (cx * cx / 4 + cy * cy < 12) v = c[3];
            img.setPixel(x, y, v);
        }
    const int sx = (frame * 2) % (width + 8) - 8, sy = ground - 14;
    static const char* const kSprite[14] = {"..oooo..", ".osssso.", ".osooso.", ".osssso.", "..oooo..",
                                            ".occcco.", "occcccco", "ocsccsco", ".occcco.", ".otttto.",
                                            ".otttto.", ".ot..to.", ".ot..to.", ".oo..oo."};
    for (int y = 0; y < 14; ++y) {
        for (int x = 0; x < 8; ++x) {
            int px = sx + x;
            if (y >= 11 && frame % 2) px += (x < 4 ? -1 : 1);  // the legs apart every other frame
            if (px < 0 || px >= width) continue;
            const char k = kSprite[y][x];
            const QRgb v = k == 'o' ? c[4] : k == 's' ? c[5] : k == 'c' ? c[6] : k == 't' ? c[7] : 0;
            if (v) img.setPixel(px, sy + y, v);
        }
    }
    return img;
}

// 16 colours: a spinner of 12 spokes whose shades go round one spoke a frame, on a ground with a border.
inline QImage iconFrame(int width, int height, int frame) {
    QImage img(width, height, QImage::Format_RGB32);
    const double cx = (width - 1) / 2.0, cy = (height - 1) / 2.0, r = std::min(width, height) / 2.0;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            const double dx = x - cx, dy = y - cy, d = std::sqrt(dx * dx + dy * dy);
            QRgb v = qRgb(240, 240, 232);
            if (x == 0 || y == 0 || x == width - 1 || y == height - 1) v = qRgb(60, 60, 90);
            if (d >= r * 0.35 && d < r * 0.9) {
                const int spoke = static_cast<int>(std::lround((std::atan2(dy, dx) + M_PI) / (2 * M_PI) * 12)) % 12;
                const int shade = (spoke - frame % 12 + 24) % 12;
                v = qRgb(20 + 19 * shade, 40 + 16 * shade, 200 - 10 * shade);
            }
            if (d < r * 0.2) v = qRgb(250, 200, 0);
            img.setPixel(x, y, v);
        }
    return img;
}

// 9 colours: sky, sun, two clouds, a hill, the ground, and a round red sprite with eyes that hops to the
// right, its shadow on the ground under it.
inline QImage cartoonFrame(int width, int height, int frame) {
    const QRgb sky = qRgb(135, 206, 235), sun = qRgb(255, 220, 0), cloud = qRgb(255, 255, 255),
               hill = qRgb(60, 170, 60), earth = qRgb(150, 100, 50), body = qRgb(220, 40, 40), pupil = qRgb(0, 0, 0),
               shadow = qRgb(90, 60, 30), mouth = qRgb(120, 0, 0);
    QImage img(width, height, QImage::Format_RGB32);
    const int ground = height * 4 / 5;
    const double hop = std::abs(std::sin(frame * M_PI / 8)) * height / 4;
    const int bx = width / 12 + frame * width / 48, by = ground - height / 16 - static_cast<int>(hop),
              br = height / 16;
    const auto in = [](int x, int y, int cx, int cy, int rx, int ry) {
        const double u = static_cast<double>(x - cx) / rx, v = static_cast<double>(y - cy) / ry;
        return u * u + v * v <= 1;
    };
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            QRgb v = sky;
            if (in(x, y, width * 5 / 6, height / 6, height / 12, height / 12)) v = sun;
            if (in(x, y, width / 4, height / 7, width / 10, height / 20) ||
                in(x, y, width / 2, height / 5, width / 8, height / 22))
                v = cloud;
            if (in(x, y, width * 2 / 3, ground, width / 3, height / 4)) v = hill;
            if (y >= ground) v = earth;
            if (in(x, y, bx, ground + height / 60, br, height / 80)) v = shadow;
            if (in(x, y, bx, by, br, br)) {
                v = body;
                if (in(x, y, bx - br / 3, by - br / 3, br / 5, br / 4) || in(x, y, bx + br / 3, by - br / 3, br / 5, br / 4))
                    v = cloud;
                if (in(x, y, bx - br / 3 + 2, by - br / 3, br / 12, br / 10) ||
                    in(x, y, bx + br / 3 + 2, by - br / 3, br / 12, br / 10))
                    v = pupil;
                if (in(x, y, bx, by + br / 3, br / 2, br / 8)) v = mouth;
            }
            img.setPixel(x, y, v);
        }
    return img;
}

// A source listing in an antialiased monospaced font, dark on white with grey line numbers (at most 256
// shades), scrolling up 9 pixels a frame.
inline QImage scrollingTextFrame(int width, int height, int frame) {
    static std::map<std::pair<int, int>, QImage> pages;
    constexpr int kStep = 9, kLine = 15;
    QImage& page = pages[{width, height}];
    if (page.isNull()) {
        const int lines = (height + 64 * kStep) / kLine + 2;
        page = QImage(width, lines * kLine, QImage::Format_RGB32);
        page.fill(Qt::white);
        QPainter p(&page);
        QFont font(QStringLiteral("Liberation Mono"));
        font.setPixelSize(12);
        p.setFont(font);
        static const char* const kCode[] = {
            "for (size_t i = 0; i < frames.size(); ++i) {", "    const QImage& f = frames[i];",
            "    if (f.isNull()) continue;  // a frame not drawn yet", "    total += f.width() * f.height();",
            "}", "", "int next(int k) { return (k * 1103515245 + 12345) & 0x7fffffff; }",
            "struct Point { int x = 0, y = 0; };", "    std::vector<Point> path;", "    path.push_back({x, y});",
            "return std::accumulate(v.begin(), v.end(), 0);", "// the listing goes on and on"};
        for (int l = 0; l < lines; ++l) {
            p.setPen(QColor(140, 140, 140));
            p.drawText(4, l * kLine + 12, QString::number(l + 1).rightJustified(4));
            p.setPen(QColor(20, 20, 20));
            p.drawText(48, l * kLine + 12, QString::fromLatin1(kCode[(l * 7) % 12]));
        }
    }
    return page.copy(0, (frame * kStep) % (page.height() - height), width, height);
}

// A one-dimensional cellular automaton in which a cell becomes its left neighbour XOR (itself OR its right
// neighbour), grown from a seeded first row with a single cell in its middle, one row a step, the picture its
// last rows: it scrolls up 5 rows a frame. 2 colours.
inline QImage automatonFrame(int width, int height, int frame) {
    constexpr int kStep = 5;
    std::vector<uint8_t> row(static_cast<size_t>(width));
    for (int x = 0; x < width; ++x) row[x] = (x * 2654435761u >> 7) % 5 == 0 || x == width / 2;
    QImage img(width, height, QImage::Format_RGB32);
    const int last = frame * kStep + height;
    std::vector<uint8_t> next(row.size());
    for (int t = 0; t < last; ++t) {
        if (t >= last - height)
            for (int x = 0; x < width; ++x)
                img.setPixel(x, t - (last - height), row[x] ? qRgb(16, 16, 48) : qRgb(250, 246, 230));
        for (int x = 0; x < width; ++x) {
            const int l = row[(x + width - 1) % width], c = row[x], r = row[(x + 1) % width];
            next[x] = l ^ (c | r);
        }
        row.swap(next);
    }
    return img;
}

}  // namespace lvtest
