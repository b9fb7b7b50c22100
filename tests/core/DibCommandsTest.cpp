#include "core/DIB_Commands.h"
#include "core/ExportFolder.h"

#include "FileBytes.h"
#include "core/StoredAnimation.h"
#include "support/AddressSpaceLimit.h"
#include "support/HostFixture.h"
#include "support/Planes.h"

#include <QtEndian>

using namespace lvtest;

namespace {

class DibCommandsTest : public HostFixture {};

TEST_F(DibCommandsTest, RowsArePaddedToFourBytes) {
    struct { int w, stride; } cases[] = {{1, 4}, {3, 12}, {4, 12}, {5, 16}, {320, 960}};
    for (auto c : cases) EXPECT_EQ(lv::dibStride(c.w), c.stride) << c.w;
}

TEST_F(DibCommandsTest, DibBytesRunBottomUpInBlueGreenRed) {
    // 3 x 2: the top row is red, green, blue; the bottom row grey 1, 2, 3.
    lv::PixelArray px;
    px.resize(3, 2);
    px.at(0, 0) = {255, 0, 0};
    px.at(1, 0) = {0, 255, 0};
    px.at(2, 0) = {0, 0, 255};
    for (int x = 0; x < 3; ++x) px.at(x, 1) = {uint8_t(x + 1), uint8_t(x + 1), uint8_t(x + 1)};
    const std::vector<uint8_t> expected = {1, 1, 1, 2, 2, 2, 3, 3, 3, 0, 0, 0,  // bottom row, 3 padding bytes
                                           0, 0, 255, 0, 255, 0, 255, 0, 0, 0, 0, 0};
    EXPECT_EQ(lv::toDibBytes(px, 3, 2), expected);
    const lv::PixelArray back = lv::fromDibBytes(expected, 3, 2);
    EXPECT_EQ(back.px, px.px);
}

TEST_F(DibCommandsTest, RedTopLeftPixelRoundTripsThroughABox) {
    lv::PictureBox box;
    box.setInnerSize({4, 3});
    box.canvas().fill(Qt::white);
    box.canvas().setPixel(0, 0, qRgb(255, 0, 0));

    lv::BitmapInfoHeader header;
    lv::PixelArray px;
    lv::GetDIBPixels24Bit(box, header, px);
    EXPECT_EQ(header.biSize, 40);
    EXPECT_EQ(header.biWidth, 4);
    EXPECT_EQ(header.biHeight, 3);
    EXPECT_EQ(header.biPlanes, 1);
    EXPECT_EQ(header.biBitCount, 24);
    EXPECT_EQ(header.biCompression, 0);
    EXPECT_EQ(px.at(0, 0), (lv::PixelRGB{255, 0, 0}));
    EXPECT_EQ(px.at(3, 2), (lv::PixelRGB{255, 255, 255}));

    lv::PictureBox other;
    other.setInnerSize({4, 3});
    lv::SetDIBPixels24Bit(other, header, px);
    EXPECT_EQ(other.picture().pixel(0, 0), qRgb(255, 0, 0));
    EXPECT_EQ(other.image().pixel(1, 0), qRgb(255, 255, 255));
}

TEST_F(DibCommandsTest, TheDrawnPictureStaysWhatWasDrawnWhenTheBoxIsDrawnOnAfterwards) {
    // A picture as large as the box, then one of its corner only: drawing on the box afterwards leaves the
    // picture as it was, and outside a smaller picture the box keeps its window colour.
    lv::BitmapInfoHeader header;
    header.biBitCount = 24;
    lv::PixelArray px;
    px.resize(3, 2);
    px.at(0, 0) = {10, 20, 30};
    px.at(2, 1) = {40, 50, 60};
    const QRgb window = lv::PictureBox().palette().color(QPalette::Window).rgb();
    for (auto [w, h] : {std::pair{3, 2}, {1, 1}}) {
        lv::PictureBox box;
        box.setInnerSize({3, 2});
        header.biWidth = w;
        header.biHeight = h;
        lv::SetDIBPixels24Bit(box, header, px);
        box.canvas().setPixel(0, 0, qRgb(1, 2, 3));
        EXPECT_EQ(box.picture().pixel(0, 0), qRgb(10, 20, 30)) << w;
        EXPECT_EQ(box.image().pixel(2, 1), w == 3 ? qRgb(40, 50, 60) : window) << w;
    }
}

TEST_F(DibCommandsTest, ImpossibleSizesRaiseAClearError) {
    lv::PictureBox box;  // no inner area at all
    lv::BitmapInfoHeader header;
    lv::PixelArray px;
    try {
        lv::GetDIBPixels24Bit(box, header, px);
        ADD_FAILURE() << "accepted an empty box";
    } catch (const lv::DibError& e) {
        EXPECT_STREQ(e.source(), "DIBHelper.GetDIBPixels24Bit");
    }
    header.biWidth = -1;
    header.biHeight = 2;
    header.biBitCount = 24;
    EXPECT_THROW(lv::SetDIBPixels24Bit(box, header, px), lv::DibError);
    header.biWidth = 2;  // an array smaller than the header says
    EXPECT_THROW(lv::SetDIBPixels24Bit(box, header, px), lv::DibError);
}

TEST_F(DibCommandsTest, PlanesShowWithoutTheirLastColumnAndRow) {
    const lv::ColorPlane R = pattern(100, 50, 0), G = pattern(100, 50, 1), B = pattern(100, 50, 2);
    lv::PictureBox box;
    QLabel img;
    lv::Planes_To_Picture(box, img, R, G, B);
    const QImage shown = img.pixmap().toImage();
    ASSERT_EQ(shown.size(), QSize(100, 50));
    for (auto [x, y] : {std::pair{0, 0}, {99, 0}, {0, 49}, {99, 49}, {37, 21}})
        EXPECT_EQ(shown.pixel(x, y), qRgb(R.at(x, y), G.at(x, y), B.at(x, y))) << x << "," << y;
    EXPECT_EQ(box.innerSize(), QSize(100, 50));
    EXPECT_TRUE(box.picture().isNull());
}

// Short of memory, the box's images are never null and never written through: a new size, a drawing's own
// pixels or a picture shown that cannot be had is std::bad_alloc, and what the box and the label showed stays.
TEST_F(DibCommandsTest, WhereAPicturesMemoryCannotBeHadTheBoxAndTheLabelKeepWhatTheyShowed) {
    if (!lvtest::ADDRESS_SPACE_LIMIT_WORKS) GTEST_SKIP() << "no address-space limit under the sanitizer";
    lv::PictureBox box;
    box.setInnerSize({3000, 3000});  // 36 MB
    box.canvas().setPixel(5, 5, qRgb(1, 2, 3));
    box.setPicture(box.image());  // the drawing now shares its pixels with the picture
    const QSize widget = box.size();
    QLabel img;
    img.setPixmap(QPixmap(7, 5));
    const lv::ColorPlane P = pattern(3000, 3000, 0);
    {
        const lvtest::AddressSpaceLimit limit(16 << 20);
        EXPECT_THROW(box.setInnerSize({20000, 20000}), std::bad_alloc);
        EXPECT_THROW(box.canvas(), std::bad_alloc);  // its own copy of the shared pixels
        EXPECT_THROW(lv::Planes_To_Picture(box, img, P, P, P), std::bad_alloc);
    }
    EXPECT_EQ(box.innerSize(), QSize(3000, 3000));
    EXPECT_EQ(box.size(), widget);
    EXPECT_EQ(box.image().pixel(5, 5), qRgb(1, 2, 3));
    EXPECT_EQ(img.pixmap().size(), QSize(7, 5));
}

// The pixel (x, y) of a 24-bit bottom-up BMP file.
QRgb bmpPixel(const QByteArray& f, int w, int h, int x, int y) {
    const int offset = qFromLittleEndian<int32_t>(f.constData() + 10);
    const auto* p = reinterpret_cast<const uint8_t*>(f.constData()) + offset + (h - 1 - y) * lv::dibStride(w) + 3 * x;
    return qRgb(p[2], p[1], p[0]);
}

TEST_F(DibCommandsTest, FrameBitmapsAre24BitPicturesOfTheFrame) {
    makeAnimation(3, 2, 13);
    host->model().gotoFrame(5);
    host->model().setCurrent(patterned(3, 2));  // the current frame holds edits
    lv::PictureBox box;

    lv::Save_Frame_Bitmap(box, 12);
    lv::Save_Frame_Bitmap(box, 5);
    lv::Save_Frame_Bitmap(box, 0);
    // in this copy's export folder
    const auto temp = [this](const QString& name) { return lv::exportFolder(tempDir.path()) + "/" + name; };

    EXPECT_EQ(host->model().currentFrame(), 5);
    const QByteArray f12 = fileBytes(temp("temp12.bmp"));
    ASSERT_GT(f12.size(), 54);
    EXPECT_EQ(f12.left(2), "BM");
    EXPECT_EQ(qFromLittleEndian<int32_t>(f12.constData() + 18), 3);  // W x H: column W and row H left out
    EXPECT_EQ(qFromLittleEndian<int32_t>(f12.constData() + 22), 2);
    EXPECT_EQ(qFromLittleEndian<int16_t>(f12.constData() + 28), 24);
    EXPECT_EQ(qFromLittleEndian<int32_t>(f12.constData() + 30), 0);
    EXPECT_EQ(bmpPixel(f12, 3, 2, 2, 1), qRgb(121, 122, 123));

    const QByteArray f5 = fileBytes(temp("temp5.bmp"));
    const lv::RgbPlanes p = patterned(3, 2);
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 3; ++x)
            EXPECT_EQ(bmpPixel(f5, 3, 2, x, y), qRgb(p.R.at(x, y), p.G.at(x, y), p.B.at(x, y)));
    EXPECT_TRUE(QFile::exists(temp("temp0.bmp")));
    EXPECT_TRUE(box.picture().isNull());

    // Frame numbers past 16 bits name their own files.
    host->model().newBuffer(1, 1);
    host->model().createAnim(40001);
    lv::Save_Frame_Bitmap(box, 40000);
    EXPECT_TRUE(QFile::exists(temp("temp40000.bmp")));
}

}  // namespace
