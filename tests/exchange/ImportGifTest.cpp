// The animated GIF import, both entries: small GIFs made here whose frames are worked out by hand, the real
// 783-frame file against an independent reader, damaged files, and files that are no animation.
#include "exchange/ImportGif.h"

#include "core/PictureBox.h"
#include "core/StoredAnimation.h"
#include "ExchangeFixture.h"
#include "support/Planes.h"

#include <QFile>
#include <atomic>
#include <gif_lib.h>
#include <thread>

using namespace lvtest;

namespace {

enum class Entry { Bitmaps, Direct };

// One frame of a GIF made for a test: its place, its colours, an index per pixel (rows top-down), how it is
// disposed of and which index is transparent.
struct MadeFrame {
    int left, top, width, height;
    std::vector<QRgb> colours;  // 2, 4, 8 ... entries
    std::vector<uint8_t> index;
    int disposal = DISPOSAL_UNSPECIFIED;
    int transparent = NO_TRANSPARENT_COLOR;
    bool interlaced = false;
};

void writeGif(const QString& path, int width, int height, const std::vector<MadeFrame>& frames) {
    int error = 0;
    GifFileType* g = EGifOpenFileName(QFile::encodeName(path).constData(), false, &error);
    ASSERT_TRUE(g);
    EGifSetGifVersion(g, true);
    ASSERT_EQ(EGifPutScreenDesc(g, width, height, 8, 0, nullptr), GIF_OK);
    for (const MadeFrame& f : frames) {
        GraphicsControlBlock control{f.disposal, false, 0, f.transparent};
        GifByteType ext[4];
        EGifGCBToExtension(&control, ext);
        ASSERT_EQ(EGifPutExtension(g, GRAPHICS_EXT_FUNC_CODE, 4, ext), GIF_OK);
        ColorMapObject* map = GifMakeMapObject(static_cast<int>(f.colours.size()), nullptr);
        for (size_t i = 0; i < f.colours.size(); ++i)
            map->Colors[i] = {static_cast<GifByteType>(qRed(f.colours[i])),
                              static_cast<GifByteType>(qGreen(f.colours[i])),
                              static_cast<GifByteType>(qBlue(f.colours[i]))};
        ASSERT_EQ(EGifPutImageDesc(g, f.left, f.top, f.width, f.height, f.interlaced, map), GIF_OK);
        GifFreeMapObject(map);
        std::vector<int> rows;
        if (f.interlaced)
            for (auto [start, step] : {std::pair(0, 8), std::pair(4, 8), std::pair(2, 4), std::pair(1, 2)})
                for (int y = start; y < f.height; y += step) rows.push_back(y);
        else
            for (int y = 0; y < f.height; ++y) rows.push_back(y);
        for (int y : rows) {
            std::vector<GifPixelType> line(f.index.begin() + y * f.width, f.index.begin() + (y + 1) * f.width);
            ASSERT_EQ(EGifPutLine(g, line.data(), f.width), GIF_OK);
        }
    }
    ASSERT_EQ(EGifCloseFile(g, &error), GIF_OK);
}

// Keeps every core busy while it lives, so that what runs beside it meets a loaded machine.
class Load {
public:
    Load() {
        for (unsigned i = 0; i < std::max(2u, std::thread::hardware_concurrency()); ++i)
            threads_.emplace_back([this] {
                volatile uint64_t x = 0;
                while (!stop_) x = x * 6364136223846793005u + 1;
            });
    }
    ~Load() {
        stop_ = true;
        for (std::thread& t : threads_) t.join();
    }

private:
    std::atomic<bool> stop_{false};
    std::vector<std::thread> threads_;
};

class ImportGifTest : public ExchangeFixture {
protected:
    ImportGifTest() {
        makeAnimation(3, 2, 4);  // what an import that fails must leave as it was
        host->model().gotoFrame(2);
        host->setRecording(true);
    }
    void import(Entry entry, const QString& gif) {
        ui.fileAnswers.push_back(gif);
        if (entry == Entry::Bitmaps)
            lv::Import_Anim_Gif();
        else
            lv::Import_Anim_Gif_Direct(box);
    }
    // The frames against an independent decode, where the decode is opaque.
    void expectFramesOf(const QString& gif) {
        const std::vector<QImage> expected = decodeGif(gif);
        ASSERT_EQ(host->model().totalFrames(), static_cast<int>(expected.size()));
        for (size_t i = 0; i < expected.size(); ++i) {
            const QImage got = framePicture(static_cast<int>(i));
            ASSERT_EQ(got.size(), expected[i].size()) << i;
            int wrong = 0;
            for (int y = 0; y < got.height(); ++y)
                for (int x = 0; x < got.width(); ++x) {
                    const QRgb e = expected[i].pixel(x, y);
                    wrong += qAlpha(e) == 255 && qRgb(qRed(e), qGreen(e), qBlue(e)) != got.pixel(x, y);
                }
            EXPECT_EQ(wrong, 0) << "frame " << i;
        }
    }
    void expectHostUnchanged() {
        EXPECT_EQ(host->model().totalFrames(), 4);
        EXPECT_EQ(host->model().width(), 3);
        EXPECT_EQ(host->model().currentFrame(), 2);
        EXPECT_EQ(host->model().frameRef(3), animationFrame(3, 2, 3));
        EXPECT_EQ(host->progress(), 0);
    }
    QString T(const QString& name) const { return oddTemp.path() + "/" + name; }
    // A file beside the test's own, named as a shell or the converter would read instructions in.
    QString odd(const QString& name) const { return T("in $(touch ran-dollar) `touch ran-backquote` %d[0] " + name); }

    lv::PictureBox box;
};

TEST_F(ImportGifTest, SevenHundredEightyThreeOptimisedFramesComeWholeOnALoadedMachine) {
    {
        Load load;
        import(Entry::Bitmaps, dataFile("real-anim-783.gif"));
    }
    EXPECT_TRUE(ui.messages.isEmpty()) << ui.messages.join(" | ").toStdString();
    EXPECT_EQ(host->model().width(), 640);
    EXPECT_EQ(host->model().height(), 421);
    expectFramesOf(dataFile("real-anim-783.gif"));
    EXPECT_TRUE(host->calls().contains("Quo_ShowScrub(0, 783)"));
    EXPECT_EQ(host->calls().last(), "Quo_Refresh");
    EXPECT_EQ(host->pictureName(), dataFile("real-anim-783.gif"));
    EXPECT_TRUE(tempFiles().isEmpty()) << tempFiles().join(" ").toStdString();
    EXPECT_EQ(host->progress(), 0);
}

TEST_F(ImportGifTest, FramesAreDrawnAsTheirPlacesTransparencyAndDisposalSay) {
    constexpr QRgb K = qRgb(0, 0, 0), R = qRgb(255, 0, 0), G = qRgb(0, 255, 0), B = qRgb(0, 0, 255);
    const struct {
        const char* what;
        int width, height;
        std::vector<MadeFrame> frames;
        std::vector<std::vector<QRgb>> expected;  // each frame's pixels, rows top-down
    } cases[] = {
        {"a small first frame on a black canvas, a later one cut off at the edge",
         4,
         3,
         {{1, 1, 2, 2, {R, G}, {0, 1, 1, 0}}, {3, 2, 2, 2, {B, G}, {0, 1, 1, 1}}},
         {{K, K, K, K, K, R, G, K, K, G, R, K}, {K, K, K, K, K, R, G, K, K, G, R, B}}},
        {"transparent pixels leave what lies under them",
         3,
         1,
         {{0, 0, 3, 1, {B, G}, {0, 0, 0}}, {0, 0, 3, 1, {R, G}, {0, 1, 0}, DISPOSAL_UNSPECIFIED, 1}},
         {{B, B, B}, {R, B, R}}},
        {"a frame to be restored gives back what it covered",
         3,
         1,
         {{0, 0, 3, 1, {B, G}, {0, 0, 0}}, {0, 0, 2, 1, {R, G}, {0, 0}, DISPOSE_PREVIOUS}, {2, 0, 1, 1, {G, K}, {0}}},
         {{B, B, B}, {R, R, B}, {B, B, G}}},
        {"a first frame to be restored gives back the black canvas",
         2,
         1,
         {{0, 0, 2, 1, {R, G}, {0, 1}, DISPOSE_PREVIOUS}, {1, 0, 1, 1, {B, K}, {0}}},
         {{R, G}, {K, B}}},
        {"a frame cleared to the background keeps its colours",
         3,
         1,
         {{0, 0, 3, 1, {B, G}, {0, 0, 0}}, {0, 0, 2, 1, {R, G}, {0, 1}, DISPOSE_BACKGROUND}, {2, 0, 1, 1, {G, K}, {0}}},
         {{B, B, B}, {R, G, B}, {R, G, G}}},
        {"interlaced rows in picture order",
         1,
         9,
         {{0, 0, 1, 9, {K, R, G, B}, {0, 1, 2, 3, 0, 1, 2, 3, 0}, DISPOSAL_UNSPECIFIED, NO_TRANSPARENT_COLOR, true},
          {0, 0, 1, 1, {B, K}, {0}}},
         {{K, R, G, B, K, R, G, B, K}, {B, R, G, B, K, R, G, B, K}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const QString gif = odd("made.gif");
        writeGif(gif, c.width, c.height, c.frames);
        for (Entry entry : {Entry::Bitmaps, Entry::Direct}) {
            ui.clear();
            import(entry, gif);
            EXPECT_TRUE(ui.messages.isEmpty()) << ui.messages.join(" | ").toStdString();
            ASSERT_EQ(host->model().totalFrames(), static_cast<int>(c.expected.size()));
            for (size_t f = 0; f < c.expected.size(); ++f) {
                const lv::RgbPlanes& p = host->model().frameRef(static_cast<int>(f));
                ASSERT_EQ(p.W(), c.width);
                ASSERT_EQ(p.H(), c.height);
                for (int y = 0; y <= c.height; ++y)
                    for (int x = 0; x <= c.width; ++x) {
                        // Column W and row H lie outside the picture and stay 0.
                        const QRgb e =
                            x < c.width && y < c.height ? c.expected[f][static_cast<size_t>(y * c.width + x)] : K;
                        EXPECT_EQ(qRgb(p.R.at(x, y), p.G.at(x, y), p.B.at(x, y)), e)
                            << "frame " << f << " at " << x << "," << y;
                    }
            }
        }
    }
    EXPECT_TRUE(box.picture().isNull());
    EXPECT_FALSE(shellRan("ran-dollar"));
}

TEST_F(ImportGifTest, EveryDisposalAgreesWithAnIndependentReader) {
    for (Entry entry : {Entry::Bitmaps, Entry::Direct}) {
        import(entry, dataFile("disposal-7.gif"));
        EXPECT_TRUE(ui.messages.isEmpty());
        expectFramesOf(dataFile("disposal-7.gif"));
    }
}

TEST_F(ImportGifTest, FilesThatAreNoAnimationAreRefused) {
    QFile::copy(dataFile("real-24bit.bmp"), T("picture.gif"));
    {
        QFile empty(T("empty.gif"));
        ASSERT_TRUE(empty.open(QIODevice::WriteOnly));
    }
    for (const QString& gif : {dataFile("still-100.gif"), T("picture.gif"), T("empty.gif"), T("missing.gif")}) {
        SCOPED_TRACE(gif.toStdString());
        for (Entry entry : {Entry::Bitmaps, Entry::Direct}) {
            ui.clear();
            import(entry, gif);
            EXPECT_EQ(ui.messages, QStringList{lv::kImportFailed});
            expectHostUnchanged();
        }
    }
}

TEST_F(ImportGifTest, ADamagedGifComesInAsFarAsItReads) {
    const QByteArray whole = [] {
        QFile f(dataFile("disposal-7.gif"));
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }();
    // Its blocks: frame 0 from byte 19 (its control extension) to 76, 1 to 107, 2 to 141, 3 to 172, 4 to
    // 202 (its data from 196), 5 to 233, 6 to 262, then the trailer.
    ASSERT_EQ(whole.size(), 263);
    const struct {
        const char* what;
        QByteArray bytes;
        int frames;  // read whole; fewer than 2 import nothing
    } cases[] = {
        {"cut short before the trailer", whole.left(262), 7},
        {"cut short in the fifth frame's data", whole.left(199), 4},
        {"a byte that starts no block after the third frame", whole.left(141) + "X" + whole.mid(142), 3},
        {"cut short in the second frame's data", whole.left(103), 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const QString gif = odd("damaged.gif");
        QFile f(gif);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(c.bytes);
        f.close();
        for (Entry entry : {Entry::Bitmaps, Entry::Direct}) {
            ui.clear();
            import(entry, gif);
            const QString told = lv::damagedGifText(gif, c.frames);
            if (c.frames < 2) {
                EXPECT_EQ(ui.messages, (QStringList{told, lv::kImportFailed}));
                expectHostUnchanged();
                continue;
            }
            EXPECT_EQ(ui.messages, QStringList{told});
            EXPECT_EQ(host->model().totalFrames(), c.frames);
            EXPECT_EQ(host->progress(), 0);
            makeAnimation(3, 2, 4);  // as the next import starts from
            host->model().gotoFrame(2);
        }
    }
    EXPECT_EQ(lv::damagedGifText("/a/b c.gif", 1), "b c.gif is damaged: 1 frame was read.");
    EXPECT_EQ(lv::damagedGifText("/a/b c.gif", 5), "b c.gif is damaged: 5 frames were read.");
}

TEST_F(ImportGifTest, FramesThatWouldNotFitInMemoryAreRefused) {
    // 2000 frames of a pixel each on a screen of 30000 x 30000: over 5 TB of planes, from a few kilobytes.
    const QString gif = odd("large.gif");
    writeGif(gif, 30000, 30000,
             std::vector<MadeFrame>(2000, MadeFrame{0, 0, 1, 1, {qRgb(1, 2, 3), qRgb(0, 0, 0)}, {0}}));
    for (Entry entry : {Entry::Bitmaps, Entry::Direct}) {
        ui.clear();
        import(entry, gif);
        EXPECT_EQ(ui.messages, QStringList{lv::tooLargeGifText(gif, 2000, 30000, 30000)});
        expectHostUnchanged();
    }
    EXPECT_EQ(lv::tooLargeGifText("/a/b.gif", 2, 3, 4),
              "b.gif is too large to import: its 2 frames of 3 x 4 need more memory than this machine has.");
}

TEST_F(ImportGifTest, ACancelledRequesterChangesNothing) {
    for (Entry entry : {Entry::Bitmaps, Entry::Direct}) {
        host->clearCalls();
        import(entry, "");
        EXPECT_TRUE(tempFiles().isEmpty());
        EXPECT_FALSE(host->calls().join(" ").contains("Quo_SetProgress"));
        expectHostUnchanged();
    }
}

TEST_F(ImportGifTest, TheDirectEntrySizesThePictureFromTheImage) {
    box.setInnerSize(QSize(50, 50));  // a box larger than the picture, as it was left by an earlier use
    host->model().createAnim(2);  // work that the import replaces: what is imported is kept in its file
    ASSERT_TRUE(host->holdsUnsavedWork());
    import(Entry::Direct, dataFile("disposal-7.gif"));
    EXPECT_FALSE(host->holdsUnsavedWork());
    EXPECT_EQ(host->model().width(), 20);
    EXPECT_EQ(host->model().height(), 20);
    EXPECT_EQ(host->model().totalFrames(), 7);
    EXPECT_TRUE(host->calls().contains("Quo_ShowScrub(0, 7)"));
}

}  // namespace
