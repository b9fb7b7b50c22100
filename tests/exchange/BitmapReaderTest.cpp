// The bitmap reader: strides, palettes, where the rows start, real files of another program, and every
// refusal leaving the picture as it was.
#include "exchange/BitmapReader.h"

#include "ExchangeFixture.h"

#include <QImage>
#include <QtEndian>
#include <gtest/gtest.h>

using namespace lvtest;

namespace {

// Bitmap files are built in memory by bmp() and handed to readBitmapBytes, or real files are read
// through Read_Bitmap, and the planes are checked against value(), the palette formula or a Qt
// decoding of the same file. Refusal tests start each read from untouched() and check that the
// returned code leaves planes and width as they were. expect24BitPixels checks the bottom-up row
// order and that the cells just past the picture stay 0.
void put32(QByteArray& b, int at, uint32_t v) { qToLittleEndian(v, b.data() + at); }
void put16(QByteArray& b, int at, uint16_t v) { qToLittleEndian(v, b.data() + at); }

// A bitmap file: file header, an information header of infoSize bytes (the first 40 filled in), a palette of
// `colors` entries (entry i = blue i, green 2i, red 3i), a gap of `gap` bytes, then H rows of `stride` bytes in
// which pixel x of file row r holds index or colour bytes from value(x, r), padding 0xEE.
struct BmpSpec {
    int32_t W = 4, H = 2;
    uint16_t bits = 24;
    uint32_t compression = 0, colorsUsed = 0;
    int infoSize = 40, colors = 0, gap = 0;
};

// Byte c of pixel x in file row r, wrapped by the cast: x=2, r=1, c=0 gives 87, and x=4, r=1, c=2
// gives 169.
uint8_t value(int x, int r, int c) { return static_cast<uint8_t>(40 * x + 7 * r + c); }

QByteArray bmp(const BmpSpec& s) {
    const int bytesPerPixel = s.bits / 8;
    // Rows are rounded up to a multiple of 4 bytes: W=5 at 24 bits gives 15 bytes, so the stride
    // is 16.
    const int stride = (s.W * bytesPerPixel + 3) / 4 * 4;
    // 14-byte file header, then the information header, the 4-byte palette entries and the gap: 8
    // bits with 256 colours puts the rows at 1078.
    const int rowsAt = 14 + s.infoSize + 4 * s.colors + s.gap;
    const int rows = std::abs(s.H);
    // At least 54 bytes, so the fixed header fields written below fit even when the picture has no
    // row bytes.
    QByteArray b(std::max(rowsAt + stride * rows, 54), '\0');
    b[0] = 'B';
    b[1] = 'M';
    put32(b, 2, b.size());
    put32(b, 10, rowsAt);
    put32(b, 14, static_cast<uint32_t>(s.infoSize));
    put32(b, 18, s.W);
    // The height is written signed while rows uses its absolute value, so a negative H gives a
    // file with top-down rows.
    put32(b, 22, s.H);
    put16(b, 26, 1);
    put16(b, 28, s.bits);
    put32(b, 30, s.compression);
    // The colour count is written apart from `colors`, so a header can claim more palette entries
    // than the file holds.
    put32(b, 46, s.colorsUsed);
    for (int i = 0; i < s.colors; ++i) {
        const int e = 14 + s.infoSize + 4 * i;
        b[e] = static_cast<char>(i);
        b[e + 1] = static_cast<char>(2 * i);
        b[e + 2] = static_cast<char>(3 * i);
    }
    for (int r = 0; r < rows; ++r) {
        char* row = b.data() + rowsAt + stride * r;
        // Padding is filled with 0xEE before the pixels are written, so a reader that took padding
        // bytes for pixels would show wrong colours.
        std::fill(row, row + stride, '\xEE');
        for (int x = 0; x < s.W; ++x)
            for (int c = 0; c < bytesPerPixel; ++c) row[bytesPerPixel * x + c] = static_cast<char>(value(x, r, c));
    }
    return b;
}

lv::BitmapPicture untouched() {
    // A 1 x 1 picture with known planes: the state every refusal below must leave alone.
    lv::BitmapPicture p{1, 1, lv::RgbPlanes(1, 1, 9, 9, 9)};
    return p;
}

void expect24BitPixels(const lv::BitmapPicture& p, int W, int H) {
    ASSERT_EQ(p.W, W);
    ASSERT_EQ(p.H, H);
    ASSERT_EQ(p.planes.W(), W);
    ASSERT_EQ(p.planes.H(), H);
    for (int r = 0; r < H; ++r)
        for (int x = 0; x < W; ++x) {
            const int y = H - 1 - r;  // the first file row is the bottom row
            EXPECT_EQ(p.planes.B.at(x, y), value(x, r, 0)) << x << "," << y;
            EXPECT_EQ(p.planes.G.at(x, y), value(x, r, 1)) << x << "," << y;
            EXPECT_EQ(p.planes.R.at(x, y), value(x, r, 2)) << x << "," << y;
        }
    for (int y = 0; y <= H; ++y) EXPECT_EQ(p.planes.R.at(W, y), 0);  // column W and row H stay 0
    for (int x = 0; x <= W; ++x) EXPECT_EQ(p.planes.G.at(x, H), 0);
}

TEST(BitmapReader, TwentyFourBitRowsOfEveryPadding) {
    for (int W : {4, 5, 6, 7}) {  // strides 12, 16, 20, 24
        SCOPED_TRACE(W);
        lv::BitmapPicture p;
        // Only width and height are given: 24 bits, no palette, no gap.
        ASSERT_EQ(lv::readBitmapBytes(bmp({.W = W, .H = 3}), p), lv::kBitmapRead);
        expect24BitPixels(p, W, 3);
    }
}

TEST(BitmapReader, EightBitRowsThroughThePalette) {
    // Width 5: rows of 8 bytes. A colour count of 0 stands for a palette of 256.
    for (uint32_t used : {256u, 0u}) {
        SCOPED_TRACE(used);
        lv::BitmapPicture p;
        ASSERT_EQ(lv::readBitmapBytes(bmp({.W = 5, .H = 2, .bits = 8, .colorsUsed = used, .colors = 256}), p),
                  lv::kBitmapRead);
        for (int r = 0; r < 2; ++r)
            for (int x = 0; x < 5; ++x) {
                // The file's first row is the bottom one, so r=0 lands on y=1. The expected
                // colours apply the palette formula to index v: x=4, r=1 gives v=167, green 334
                // wrapping to 78, red 501 wrapping to 245.
                const int v = value(x, r, 0), y = 1 - r;
                EXPECT_EQ(p.planes.B.at(x, y), v);
                EXPECT_EQ(p.planes.G.at(x, y), static_cast<uint8_t>(2 * v));
                EXPECT_EQ(p.planes.R.at(x, y), static_cast<uint8_t>(3 * v));
            }
    }
}

TEST(BitmapReader, RowsStartWhereTheFileHeaderSays) {
    // A 124-byte information header, and a gap before the rows: the same picture as the plain 40-byte file.
    lv::BitmapPicture plain, longHeader, gap;
    ASSERT_EQ(lv::readBitmapBytes(bmp({.W = 5, .H = 3}), plain), lv::kBitmapRead);
    ASSERT_EQ(lv::readBitmapBytes(bmp({.W = 5, .H = 3, .infoSize = 124}), longHeader), lv::kBitmapRead);
    ASSERT_EQ(lv::readBitmapBytes(bmp({.W = 5, .H = 3, .gap = 6}), gap), lv::kBitmapRead);
    EXPECT_EQ(longHeader.planes, plain.planes);
    EXPECT_EQ(gap.planes, plain.planes);
}

TEST(BitmapReader, FilesOfAnotherProgramReadExactly) {
    for (const char* name : {"real-8bit.bmp", "real-24bit.bmp"}) {
        SCOPED_TRACE(name);
        // Converted to RGB32 so that pixel() returns values comparable with qRgb of the three
        // planes.
        const QImage reference = QImage(dataFile(name)).convertToFormat(QImage::Format_RGB32);
        ASSERT_FALSE(reference.isNull());
        lv::BitmapPicture p;
        ASSERT_EQ(lv::Read_Bitmap(dataFile(name), p), lv::kBitmapRead);
        ASSERT_EQ(p.W, reference.width());
        ASSERT_EQ(p.H, reference.height());
        // Mismatches are counted rather than asserted one by one, so a bad file fails with one
        // line, not one per pixel.
        int wrong = 0;
        for (int y = 0; y < p.H; ++y)
            for (int x = 0; x < p.W; ++x)
                wrong += reference.pixel(x, y) !=
                         qRgb(p.planes.R.at(x, y), p.planes.G.at(x, y), p.planes.B.at(x, y));
        EXPECT_EQ(wrong, 0);
    }
}

TEST(BitmapReader, RefusalsLeaveThePictureAsItWas) {
    // The default spec: 4 x 2 pixels at 24 bits.
    QByteArray notBm = bmp({});
    notBm[1] = 'X';
    QByteArray rowsShort = bmp({.W = 5, .H = 3});
    rowsShort.chop(1);
    QByteArray indexPastPalette = bmp({.W = 5, .H = 2, .bits = 8, .colorsUsed = 16, .colors = 16});  // values reach 167
    // The header claims 256 entries but holds 2, and the rows start right after those 2, inside
    // the claimed palette.
    QByteArray palettePastEnd = bmp({.W = 2, .H = 1, .bits = 8, .colorsUsed = 256, .colors = 2});
    // Cut to 40 bytes, inside the information header, which runs to byte 54.
    QByteArray headerCut = bmp({}).left(40);
    QByteArray rowsAtPastEnd = bmp({});
    // A row offset far past the file's size, near the top of the unsigned 32-bit range.
    put32(rowsAtPastEnd, 10, 0xFFFFFFF0u);
    const struct {
        const char* what;
        QByteArray file;
        int16_t code;
    } cases[] = {
        {"empty", QByteArray(), lv::kNotABitmap},
        {"not BM", notBm, lv::kNotABitmap},
        {"4-bit", bmp({.W = 8, .H = 2, .bits = 4}), lv::kBitmapTooFewBits},
        {"RLE", bmp({.bits = 8, .compression = 1, .colors = 256}), lv::kBitmapCompressed},
        {"bit fields", bmp({.bits = 32, .compression = 3}), lv::kBitmapCompressed},
        {"32-bit uncompressed", bmp({.bits = 32}), lv::kBitmapRefused},
        {"16-bit uncompressed", bmp({.bits = 16}), lv::kBitmapRefused},
        {"header cut", headerCut, lv::kBitmapRefused},
        {"12-byte header", bmp({.infoSize = 12}), lv::kBitmapRefused},
        {"rows past the end", rowsShort, lv::kBitmapRefused},
        {"row offset past the end", rowsAtPastEnd, lv::kBitmapRefused},
        {"index past the palette", indexPastPalette, lv::kBitmapRefused},
        {"palette past the end", palettePastEnd, lv::kBitmapRefused},
        {"more than 256 colours", bmp({.bits = 8, .colorsUsed = 257, .colors = 257}), lv::kBitmapRefused},
        {"width beyond 16 bits", bmp({.W = 40000, .H = 1}), lv::kBitmapRefused},
        {"height 0", bmp({.W = 4, .H = 0}), lv::kBitmapRefused},
        {"top-down rows", bmp({.W = 4, .H = -2}), lv::kBitmapRefused},
    };
    // Each case gets a fresh untouched() picture, and both its planes and its width must come back
    // unchanged.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        lv::BitmapPicture p = untouched();
        EXPECT_EQ(lv::readBitmapBytes(c.file, p), c.code);
        EXPECT_EQ(p.planes, untouched().planes);
        EXPECT_EQ(p.W, 1);
    }
    // A size other than the one asked for.
    lv::BitmapPicture p = untouched();
    // The third argument is the size the caller expects: a 5 x 3 file is refused when 5 x 4 is
    // asked for and read when 5 x 3 is.
    EXPECT_EQ(lv::readBitmapBytes(bmp({.W = 5, .H = 3}), p, std::pair(5, 4)), lv::kBitmapRefused);
    // The picture is still untouched here, so the matching read below starts from the same state.
    EXPECT_EQ(p.planes, untouched().planes);
    EXPECT_EQ(lv::readBitmapBytes(bmp({.W = 5, .H = 3}), p, std::pair(5, 3)), lv::kBitmapRead);
}

TEST(BitmapReader, FilesOfAnotherProgramRefused) {
    const struct {
        const char* name;
        int16_t code;
    } cases[] = {{"real-8bit-rle.bmp", lv::kBitmapCompressed}, {"real.bmp", lv::kBitmapCompressed},
                 {"still-100.gif", lv::kNotABitmap}, {"no-such-file.bmp", lv::kBitmapRefused}};
    for (const auto& c : cases) {
        lv::BitmapPicture p = untouched();
        // The missing file gives kBitmapRefused and the GIF gives kNotABitmap, and the picture
        // stays untouched in every case.
        EXPECT_EQ(lv::Read_Bitmap(dataFile(c.name), p), c.code) << c.name;
        EXPECT_EQ(p.planes, untouched().planes) << c.name;
    }
}

}  // namespace
