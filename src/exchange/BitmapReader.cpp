/*
 * Parses a bitmap held in memory into separate red, green and blue planes. readBitmapBytes checks
 * the signature first, then the headers, the pixel format and the size. It then checks that the
 * palette and every row lie inside the data, and only after that copies any pixels. Read_Bitmap
 * opens the file and hands its bytes to that parser, mapped when it can be. The caller's picture
 * is replaced only after every row has been read, so a refusal at any point leaves it untouched.
 */
#include "exchange/BitmapReader.h"

#include "host/HostObject.h"

#include <QFile>
#include <QtEndian>

namespace lv {

namespace {

// The file header's length, and the shortest information header taken, which starts right after
// the file header.
constexpr int64_t kFileHeader = 14;
constexpr int64_t kInfoHeader = 40;

// Little-endian reads at a byte offset; each caller has already checked that the bytes read lie
// inside the data.
uint32_t u32(QByteArrayView b, int64_t at) { return qFromLittleEndian<uint32_t>(b.data() + at); }
int32_t i32(QByteArrayView b, int64_t at) { return qFromLittleEndian<int32_t>(b.data() + at); }
uint16_t u16(QByteArrayView b, int64_t at) { return qFromLittleEndian<uint16_t>(b.data() + at); }

}  // namespace

bool bitmapSizeAccepted(int32_t W, int32_t H) { return W >= 1 && H >= 1 && hostAcceptsPictureSize(W, H); }

int16_t readBitmapBytes(QByteArrayView file, BitmapPicture& picture, std::optional<std::pair<int32_t, int32_t>> size) {
    const int64_t n = file.size();
    // The signature is tested before any length, so a short file without "BM" reports kNotABitmap
    // rather than kBitmapRefused.
    if (n < 2 || file[0] != 'B' || file[1] != 'M') return kNotABitmap;
    if (n < kFileHeader + kInfoHeader) return kBitmapRefused;
    const int64_t infoSize = u32(file, kFileHeader);
    if (infoSize < kInfoHeader || kFileHeader + infoSize > n) return kBitmapRefused;
    const int32_t W = i32(file, 18), H = i32(file, 22);
    const uint16_t bits = u16(file, 28);
    const uint32_t compression = u32(file, 30);
    const uint32_t colorsUsed = u32(file, 46);
    if (bits < 8) return kBitmapTooFewBits;
    if (compression != 0) return kBitmapCompressed;
    if (bits != 8 && bits != 24) return kBitmapRefused;
    if (!bitmapSizeAccepted(W, H) || (size && *size != std::pair(W, H))) return kBitmapRefused;

    const int64_t paletteAt = kFileHeader + infoSize;
    const int64_t colors = colorsUsed == 0 ? 256 : colorsUsed;
    if (bits == 8 && (colors > 256 || paletteAt + 4 * colors > n)) return kBitmapRefused;
    // Rows are padded to a multiple of 4 bytes: 5 pixels of 24 bits take 15 bytes, rounded to 16;
    // 5 pixels of 8 bits take 5 bytes, rounded to 8.
    const int64_t stride = (static_cast<int64_t>(W) * bits / 8 + 3) / 4 * 4;
    const int64_t rowsAt = u32(file, 10);
    if (rowsAt + stride * H > n) return kBitmapRefused;

    BitmapPicture read{W, H, RgbPlanes(W, H)};
    for (int32_t r = 0; r < H; ++r) {
        const int32_t y = H - 1 - r;  // the file's first row is the picture's bottom row
        const auto* row = reinterpret_cast<const uint8_t*>(file.data() + rowsAt + stride * r);
        uint8_t* R = &read.planes.R.at(0, y);
        uint8_t* G = &read.planes.G.at(0, y);
        uint8_t* B = &read.planes.B.at(0, y);
        if (bits == 24) {
            for (int32_t x = 0; x < W; ++x) {
                B[x] = row[3 * x];
                G[x] = row[3 * x + 1];
                R[x] = row[3 * x + 2];
            }
        } else {
            for (int32_t x = 0; x < W; ++x) {
                // An index past the palette's colours is refused part way through, before picture
                // has been touched.
                if (row[x] >= colors) return kBitmapRefused;
                const int64_t e = paletteAt + 4 * static_cast<int64_t>(row[x]);
                B[x] = static_cast<uint8_t>(file[e]);
                G[x] = static_cast<uint8_t>(file[e + 1]);
                R[x] = static_cast<uint8_t>(file[e + 2]);
            }
        }
    }
    picture = std::move(read);
    return kBitmapRead;
}

int16_t Read_Bitmap(const QString& path, BitmapPicture& picture, std::optional<std::pair<int32_t, int32_t>> size) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) return kBitmapRefused;
    // Mapped rather than copied: an import reads every frame file twice.
    if (f.size() > 0)
        if (const uchar* mapped = f.map(0, f.size()))
            return readBitmapBytes(QByteArrayView(mapped, f.size()), picture, size);
    // Taken for an empty file, which then reports kNotABitmap, and when mapping fails.
    return readBitmapBytes(f.readAll(), picture, size);
}

}  // namespace lv
