#include "core/DIB_Commands.h"

#include "core/BitmapWriter.h"
#include "core/CheckedImage.h"
#include "core/ExportFolder.h"
#include "core/ReplacingFile.h"
#include "host/HostObject.h"

#include <algorithm>
#include <new>

namespace lv {

namespace {

constexpr int32_t kSideMax = 32767;

bool possibleSide(int32_t n) { return n >= 0 && n <= kSideMax; }

std::string sizeText(int32_t w, int32_t h) {
    return "picture of impossible size " + std::to_string(w) + " x " + std::to_string(h);
}

// The fields of a 24-bit, uncompressed w x h picture; the others keep what they hold.
void fill24BitHeader(BitmapInfoHeader& header, int32_t w, int32_t h) {
    header.biSize = 40;
    header.biWidth = w;
    header.biHeight = h;
    header.biPlanes = 1;
    header.biBitCount = 24;
    header.biCompression = 0;
}

}  // namespace

int32_t dibStride(int32_t w, int32_t bitsPerPixel) { return ((w * bitsPerPixel + 31) / 32) * 4; }

std::vector<uint8_t> toDibBytes(const PixelArray& pixels, int32_t w, int32_t h) {
    const int32_t stride = dibStride(w);
    std::vector<uint8_t> bytes(static_cast<size_t>(stride) * static_cast<size_t>(h), 0);
    for (int32_t y = 0; y < h; ++y) {
        uint8_t* row = bytes.data() + static_cast<size_t>(y) * static_cast<size_t>(stride);
        for (int32_t x = 0; x < w; ++x) {
            const PixelRGB& p = pixels.at(x, h - 1 - y);
            row[3 * x] = p.blue;
            row[3 * x + 1] = p.green;
            row[3 * x + 2] = p.red;
        }
    }
    return bytes;
}

PixelArray fromDibBytes(const std::vector<uint8_t>& bytes, int32_t w, int32_t h) {
    const int32_t stride = dibStride(w);
    PixelArray pixels;
    pixels.resize(w, h);
    for (int32_t y = 0; y < h; ++y) {
        const uint8_t* row = bytes.data() + static_cast<size_t>(y) * static_cast<size_t>(stride);
        for (int32_t x = 0; x < w; ++x) pixels.at(x, h - 1 - y) = PixelRGB{row[3 * x + 2], row[3 * x + 1], row[3 * x]};
    }
    return pixels;
}

void GetDIBPixels24Bit(PictureBox& box, BitmapInfoHeader& header, PixelArray& pixels) {
    const QImage image = converted(box.image(), QImage::Format_RGB32);
    const int32_t w = image.width(), h = image.height();
    if (w < 1 || h < 1 || !possibleSide(w) || !possibleSide(h))
        throw DibError("DIBHelper.GetDIBPixels24Bit", sizeText(w, h));
    fill24BitHeader(header, w, h);
    // What the DIB bytes, bottom row first, give back once turned top row first: the image's pixels as they
    // stand, so they are taken straight from its lines.
    pixels.w = w;  // every record is written below: the array's old values need not be cleared first
    pixels.h = h;
    pixels.px.resize(static_cast<size_t>(w) * static_cast<size_t>(h));
    for (int32_t y = 0; y < h; ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        PixelRGB* row = &pixels.at(0, y);
        for (int32_t x = 0; x < w; ++x)
            row[x] = PixelRGB{static_cast<uint8_t>(qRed(line[x])), static_cast<uint8_t>(qGreen(line[x])),
                              static_cast<uint8_t>(qBlue(line[x]))};
    }
}

void SetDIBPixels24Bit(PictureBox& box, const BitmapInfoHeader& header, const PixelArray& pixels) {
    const int32_t w = header.biWidth, h = header.biHeight;
    if (!possibleSide(w) || !possibleSide(h) || header.biBitCount != 24)
        throw DibError("DIBHelper.SetDIBPixels24Bit", sizeText(w, h));
    if (pixels.w < w || pixels.h < h)
        throw DibError("DIBHelper.SetDIBPixels24Bit", "pixel array smaller than the picture");
    if (w > 0 && h > 0 && !box.image().isNull()) {
        // The array's top w x h records, as the DIB bytes would draw them at the box's top left: written into the
        // box's own pixels where the two meet, without a picture of them made first.
        QImage& image = box.canvas();
        const int32_t cols = std::min(w, static_cast<int32_t>(image.width()));
        const int32_t rows = std::min(h, static_cast<int32_t>(image.height()));
        for (int32_t y = 0; y < rows; ++y) {
            const PixelRGB* row = &pixels.at(0, y);
            auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
            for (int32_t x = 0; x < cols; ++x) line[x] = qRgb(row[x].red, row[x].green, row[x].blue);
        }
    }
    box.setPicture(box.image());
}

void Planes_To_Picture(PictureBox& box, QLabel& img, const ColorPlane& R, const ColorPlane& G, const ColorPlane& B) {
    const int32_t W = R.W, H = R.H;
    BitmapInfoHeader header;
    fill24BitHeader(header, W, H);
    PixelArray pixels;
    pixels.resize(W + 1, H + 1);
    box.setInnerSize(QSize(W, H));
    for (int32_t y = 0; y <= H; ++y)
        for (int32_t x = 0; x <= W; ++x) pixels.at(x, y) = PixelRGB{R.at(x, y), G.at(x, y), B.at(x, y)};
    SetDIBPixels24Bit(box, header, pixels);
    img.setPixmap(pixmapOf(box.picture()));
    // The pixmap may share the box's pixels, which are then wiped in new ones: where there is no memory left for
    // them, the surface keeps the drawing (it is never shown) and the picture stands shown.
    try {
        box.clearPicture();
    } catch (const std::bad_alloc&) {
    }
}

void Save_Frame_Bitmap(PictureBox& /*box*/, int32_t frame) {
    HostObject host;
    const QString dir = exportFolder(host);
    if (dir.isEmpty())  // never "/temp<frame>.bmp"
        throw WriteError(host.Quo_GetTempDir(), writeFailure(exportFolderError(), host.Quo_GetTempDir()));
    const QString path = dir + "/temp" + QString::number(frame) + ".bmp";
    const int32_t cur = host.Quo_GetCurrentFrame();
    const RgbPlanes p = frame == cur ? host.getBuffer() : host.getFrame(frame);
    writeBitmap24(path, p.R, p.G, p.B);
}

}  // namespace lv
