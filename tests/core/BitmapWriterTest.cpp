// The one bitmap writer: its 54-byte header and its rows, byte for byte.
#include "core/BitmapWriter.h"

#include "core/StoredAnimation.h"
#include "FileBytes.h"

#include <QDir>
#include <QTemporaryDir>
#include <QtEndian>
#include <gtest/gtest.h>

using namespace lvtest;

namespace {

// Planes of (W+1) x (H+1) whose pixel (x, y) is R = 10x + y, G = 100 + R, B = 200 - R; column W and row H hold 255
// so that writing them would show.
lv::RgbPlanes numbered(int32_t W, int32_t H) {
    lv::RgbPlanes p(W, H, 255, 255, 255);
    for (int32_t y = 0; y < H; ++y)
        for (int32_t x = 0; x < W; ++x) {
            p.R.at(x, y) = static_cast<uint8_t>(10 * x + y);
            p.G.at(x, y) = static_cast<uint8_t>(100 + 10 * x + y);
            p.B.at(x, y) = static_cast<uint8_t>(200 - 10 * x - y);
        }
    return p;
}

int32_t le32(const QByteArray& b, int at) { return qFromLittleEndian<int32_t>(b.constData() + at); }
int16_t le16at(const QByteArray& b, int at) { return qFromLittleEndian<int16_t>(b.constData() + at); }

TEST(BitmapWriter, HeaderAndRowsForEachPadding) {
    QTemporaryDir dir;
    const struct {
        int32_t W;
        int rowSize;
    } cases[] = {{5, 16}, {6, 20}, {7, 24}, {8, 24}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.W);
        const int32_t H = 3;
        const lv::RgbPlanes p = numbered(c.W, H);
        const QString path = dir.filePath("out.bmp");
        lv::writeBitmap24(path, p.R, p.G, p.B);
        const QByteArray f = fileBytes(path);
        EXPECT_EQ(lv::bitmapRowSize24(c.W), c.rowSize);
        ASSERT_EQ(f.size(), 54 + c.rowSize * H);
        EXPECT_EQ(f.left(2), "BM");
        EXPECT_EQ(le32(f, 2), 54 + c.rowSize * H);  // file size
        EXPECT_EQ(le32(f, 6), 0);                   // reserved
        EXPECT_EQ(le32(f, 10), 54);                 // offset of the rows
        EXPECT_EQ(le32(f, 14), 40);
        EXPECT_EQ(le32(f, 18), c.W);
        EXPECT_EQ(le32(f, 22), H);
        EXPECT_EQ(le16at(f, 26), 1);
        EXPECT_EQ(le16at(f, 28), 24);
        for (int at = 30; at < 54; at += 4) EXPECT_EQ(le32(f, at), 0) << at;
        for (int k = 0; k < H; ++k) {
            const int y = H - 1 - k;  // the bottom row comes first
            const char* row = f.constData() + 54 + c.rowSize * k;
            for (int x = 0; x < c.W; ++x) {
                EXPECT_EQ(static_cast<uint8_t>(row[3 * x]), p.B.at(x, y));
                EXPECT_EQ(static_cast<uint8_t>(row[3 * x + 1]), p.G.at(x, y));
                EXPECT_EQ(static_cast<uint8_t>(row[3 * x + 2]), p.R.at(x, y));
            }
            for (int pad = 3 * c.W; pad < c.rowSize; ++pad) EXPECT_EQ(row[pad], 0);
        }
    }
}

TEST(BitmapWriter, ReportsProgressPerRowAndRefusesAnUnwritablePath) {
    QTemporaryDir dir;
    const lv::RgbPlanes p = numbered(2, 4);
    std::vector<int32_t> rows;
    lv::writeBitmap24(dir.filePath("a.bmp"), p.R, p.G, p.B, [&](int32_t k) { rows.push_back(k); });
    EXPECT_EQ(rows, (std::vector<int32_t>{0, 1, 2, 3}));
    // A folder where the file should be.
    ASSERT_TRUE(QDir(dir.path()).mkdir("b.bmp"));
    EXPECT_THROW(lv::writeBitmap24(dir.filePath("b.bmp"), p.R, p.G, p.B), lv::FileError);
}

}  // namespace
