// The converter program on the command lines the exchange's scripts give it, its files read back by Qt's
// readers (frames as shown, delays, loops) and by the blocks they are made of.
#include "support/FewColourFrames.h"
#include "support/GiflibFrames.h"
#include "support/ManyColourFrames.h"
#include "support/QtPrint.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QImageReader>
#include <QProcess>
#include <QtEndian>
#include <QTemporaryDir>
#include <QThread>
#include <algorithm>
#include <array>
#include <cmath>
#include <gtest/gtest.h>
#include <map>
#include <set>
#include <fcntl.h>
#include <gif_lib.h>
#include <sys/socket.h>
#include <unistd.h>

namespace {

// What a GIF's blocks say of each frame, and its loop count (-1 without the looping extension).
struct StoredFrame {
    int left, top, width, height, delay, disposal, transparent;
};
struct Blocks {
    std::vector<StoredFrame> frames;
    int loopField = -1;
};

Blocks blocksOf(const QByteArray& b) {
    Blocks out;
    auto at = [&](qsizetype i) { return i < b.size() ? static_cast<uint8_t>(b[i]) : 0; };
    auto word = [&](qsizetype i) { return at(i) | at(i + 1) << 8; };
    auto skip = [&](qsizetype i) {
        while (i < b.size() && at(i) != 0) i += at(i) + 1;
        return i + 1;
    };
    qsizetype i = 13 + ((at(10) & 0x80) ? 3 * (2 << (at(10) & 7)) : 0);
    int delay = 0, disposal = 0, transparent = -1;
    while (i < b.size() && at(i) != 0x3B) {
        if (at(i) == 0x21 && at(i + 1) == 0xF9) {
            disposal = at(i + 3) >> 2 & 7;
            delay = word(i + 4);
            transparent = (at(i + 3) & 1) ? at(i + 6) : -1;
            i = skip(i + 2);
        } else if (at(i) == 0x21 && at(i + 1) == 0xFF && b.mid(i + 3, 11) == "NETSCAPE2.0") {
            out.loopField = word(i + 16);
            i = skip(i + 2);
        } else if (at(i) == 0x21) {
            i = skip(i + 2);
        } else {
            out.frames.push_back({word(i + 1), word(i + 3), word(i + 5), word(i + 7), delay, disposal, transparent});
            const uint8_t flags = at(i + 9);
            i = skip(i + 10 + ((flags & 0x80) ? 3 * (2 << (flags & 7)) : 0) + 1);
            delay = disposal = 0;
            transparent = -1;
        }
    }
    return out;
}

class ConverterTest : public ::testing::Test {
protected:
    // The converter the build made, or the one the environment names (the same under ThreadSanitizer).
    static QString converter() { return qEnvironmentVariable("CONVERTER_UNDER_TEST", QStringLiteral(CONVERTER)); }
    // Runs the converter (or a copy of it) in the test's folder; its exit code, its error output in `errors`
    // and its standard output in `output`.
    int convert(const QStringList& args, const QString& program = converter()) {
        QProcess p;
        p.setWorkingDirectory(dir.path());
        p.start(program, args);
        p.waitForFinished(60000);
        errors = QString::fromLocal8Bit(p.readAllStandardError());
        output = QString::fromLocal8Bit(p.readAllStandardOutput());
        return p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
    }
    QString path(const QString& name) const { return dir.filePath(name); }
    QByteArray bytes(const QString& name) const {
        QFile f(path(name));
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    void save(const QImage& img, const QString& name) { ASSERT_TRUE(img.save(path(name), "BMP")); }
    // The frames as Qt's reader shows them, with their delays in hundredths.
    std::vector<QImage> shown(const QString& name, std::vector<int>* delays = nullptr, int* loops = nullptr) {
        std::vector<QImage> frames;
        QImageReader r(path(name));
        for (QImage f; frames.size() < 10000 && r.read(&f);) {
            frames.push_back(f.convertToFormat(QImage::Format_ARGB32));
            if (delays) delays->push_back((r.nextImageDelay() + 5) / 10);
        }
        if (loops) *loops = r.loopCount();
        return frames;
    }

    QTemporaryDir dir;
    QString errors, output;
};

// A picture of w x h whose pixel (x, y) is f(x, y).
template <class F>
QImage picture(int w, int h, F f) {
    QImage img(w, h, QImage::Format_RGB32);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) img.setPixel(x, y, f(x, y));
    return img;
}

TEST_F(ConverterTest, NamesAreNamesAndNothingElse) {
    const QStringList names = {"a %d[0].bmp", "*.bmp", "$(touch ran).bmp"};
    for (int i = 0; i < 3; ++i) save(picture(2, 2, [i](int, int) { return qRgb(10 * i, 0, 0); }), names[i]);
    ASSERT_EQ(convert({names[0], names[1], names[2], "out %d[1] *.gif"}), 0) << errors.toStdString();
    EXPECT_EQ(shown("out %d[1] *.gif").size(), 3u);
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files).size(), 4);  // nothing beside the output
    // A name that starts as an option does is an option: the scripts never write one.
    EXPECT_EQ(convert({"-x", "out.gif"}), 1);
    EXPECT_EQ(errors, "convert: unrecognized option '-x'\n");
}

TEST_F(ConverterTest, ExactColoursAndOnlyTheChangedRectangleOfEachFrame) {
    // 300 colours in all, at most 40 in one frame; frame 1 differs from frame 0 in a 2 x 1 box, frame 2
    // equals frame 1, and each later frame differs from the one before in one pixel. So many frames are
    // compared with the ones before them on several workers at once.
    const auto base = [](int k) { return [k](int x, int y) { return qRgb(20 * x + k, 30 * y, 7 * k); }; };
    std::vector<QImage> sources{picture(6, 4, base(100))};
    sources.push_back(sources.back());
    sources.back().setPixel(2, 1, qRgb(1, 2, 3));
    sources.back().setPixel(3, 1, qRgb(4, 5, 6));
    sources.push_back(sources.back());
    std::vector<std::array<int, 4>> rects = {{0, 0, 6, 4}, {2, 1, 2, 1}, {0, 0, 1, 1}};
    for (int i = 3; i < 24; ++i) {
        sources.push_back(sources.back());
        sources.back().setPixel(i % 6, i % 4, qRgb(i, 2 * i, 3 * i));
        rects.push_back({i % 6, i % 4, 1, 1});
    }
    QStringList args{"-delay", "7"};
    for (size_t i = 0; i < sources.size(); ++i) {
        save(sources[i], QStringLiteral("temp%1.bmp").arg(i));
        args << QStringLiteral("temp%1.bmp").arg(i);
    }
    ASSERT_EQ(convert(args + QStringList{"-adjoin", "-loop", "3", "out.gif"}), 0) << errors.toStdString();
    std::vector<int> delays;
    int loops = 0;
    const std::vector<QImage> frames = shown("out.gif", &delays, &loops);
    ASSERT_EQ(frames.size(), sources.size());
    for (size_t i = 0; i < frames.size(); ++i)
        EXPECT_EQ(frames[i], sources[i].convertToFormat(QImage::Format_ARGB32)) << i;
    EXPECT_EQ(delays, std::vector<int>(sources.size(), 7));
    EXPECT_EQ(loops, 2);  // three showings
    const Blocks blocks = blocksOf(bytes("out.gif"));
    ASSERT_EQ(blocks.frames.size(), sources.size());
    for (size_t i = 0; i < sources.size(); ++i) {
        const StoredFrame& f = blocks.frames[i];
        EXPECT_EQ((std::array<int, 4>{f.left, f.top, f.width, f.height}), rects[i]) << i;
        EXPECT_EQ(f.disposal, 1) << i;  // each stays for the next to be drawn over
    }
}

// A bitmap file of the picture's pixels (RGB, rows top-down) at 8 (the colours in order as its palette), 24 or
// 32 bits a pixel, its rows stored bottom-up or top-down, each padded to 4 bytes.
QByteArray bitmapFile(int bits, bool topDown, int w, const std::vector<QRgb>& px) {
    const int h = static_cast<int>(px.size()) / w, stride = (w * bits / 8 + 3) / 4 * 4;
    std::vector<QRgb> palette;
    if (bits == 8)
        for (QRgb c : px)
            if (std::find(palette.begin(), palette.end(), c) == palette.end()) palette.push_back(c);
    const int dataAt = 54 + 4 * static_cast<int>(palette.size());
    QByteArray b(dataAt + stride * h, '\0');
    const auto put = [&](int at, uint32_t v, int n) {
        for (int i = 0; i < n; ++i) b[at + i] = static_cast<char>(v >> (8 * i));
    };
    put(0, 'B' | 'M' << 8, 2);
    put(2, static_cast<uint32_t>(b.size()), 4);
    put(10, static_cast<uint32_t>(dataAt), 4);
    put(14, 40, 4);
    put(18, static_cast<uint32_t>(w), 4);
    put(22, static_cast<uint32_t>(topDown ? -h : h), 4);
    put(26, 1, 2);
    put(28, static_cast<uint32_t>(bits), 2);
    put(46, static_cast<uint32_t>(palette.size()), 4);
    for (size_t i = 0; i < palette.size(); ++i) put(54 + 4 * static_cast<int>(i), palette[i] & 0xFFFFFF, 4);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const QRgb c = px[static_cast<size_t>(y * w + x)];
            const int at = dataAt + stride * (topDown ? y : h - 1 - y) + x * bits / 8;
            if (bits == 8)
                put(at, static_cast<uint32_t>(std::find(palette.begin(), palette.end(), c) - palette.begin()), 1);
            else
                put(at, c & 0xFFFFFF, bits / 8);  // blue, green, red (and a fourth byte of 0)
        }
    return b;
}

TEST_F(ConverterTest, BitmapsOfEachDepthAndRowOrderAsTheirFrames) {
    // 3 x 2 pixels of four colours; the green one made transparent or not. Alone, a bitmap's rows are read
    // twice (for its colours, then as they are compressed); in a row of frames its index plane is kept.
    const QRgb red = qRgb(200, 10, 20), green = qRgb(5, 150, 7), blue = qRgb(1, 2, 250), white = qRgb(255, 255, 255);
    const std::vector<QRgb> px = {red, green, red, blue, blue, white};
    const struct {
        int bits;
        bool topDown;
    } cases[] = {{8, false}, {8, true}, {24, false}, {24, true}, {32, false}, {32, true}};
    for (const bool clearGreen : {false, true}) {
        QStringList all{"-delay", "3"};
        for (const auto& c : cases) {
            const QString name = QStringLiteral("b%1%2.bmp").arg(c.bits).arg(c.topDown ? "t" : "b");
            SCOPED_TRACE(name.toStdString() + (clearGreen ? " with green transparent" : ""));
            {
                QFile f(path(name));
                ASSERT_TRUE(f.open(QIODevice::WriteOnly));
                f.write(bitmapFile(c.bits, c.topDown, 3, px));
            }
            all << name;
            ASSERT_EQ(convert(clearGreen ? QStringList{name, "-background", "rgb(5,150,7)", "-transparent",
                                                       "rgb(5,150,7)", "alone.gif"}
                                         : QStringList{name, "alone.gif"}),
                      0)
                << errors.toStdString();
            const std::vector<QImage> frames = shown("alone.gif");
            ASSERT_EQ(frames.size(), 1u);
            for (int i = 0; i < 6; ++i) {
                const QRgb got = frames[0].pixel(i % 3, i / 3), want = px[static_cast<size_t>(i)];
                if (clearGreen && want == green)
                    EXPECT_EQ(qAlpha(got), 0) << i;
                else
                    EXPECT_EQ(got, want) << i;
            }
        }
        if (clearGreen) continue;  // the one-shot line has no transparent colour
        all += QStringList{"-adjoin", "-loop", "0", "all.gif"};
        ASSERT_EQ(convert(all), 0) << errors.toStdString();
        const std::vector<QImage> frames = shown("all.gif");
        ASSERT_EQ(frames.size(), std::size(cases));
        for (const QImage& f : frames)
            for (int i = 0; i < 6; ++i) EXPECT_EQ(f.pixel(i % 3, i / 3), px[static_cast<size_t>(i)]) << i;
    }
}

TEST_F(ConverterTest, ColoursAsTheTableHoldsThemBesideATransparentEntry) {
    // n colours in a row of pictures 16 wide, pixel 0's colour made transparent or not: exact while the
    // colours and the transparent entry fit 256 entries, reduced otherwise.
    const struct {
        int colours;
        bool transparent, exact;
    } cases[] = {{256, false, true}, {256, true, true}, {257, true, false}, {257, false, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.colours << (c.transparent ? " with a transparent one" : ""));
        const QImage source = picture(16, (c.colours + 15) / 16, [&](int x, int y) {
            const int i = std::min(16 * y + x, c.colours - 1);
            return qRgb(i % 256, 255 - i / 2, (i * 7) % 256);
        });
        save(source, "temp0.bmp");
        const QString colour = QStringLiteral("rgb(0,255,0)");  // pixel 0's
        ASSERT_EQ(convert(c.transparent ? QStringList{"temp0.bmp", "-background", colour, "-transparent", colour,
                                                      "temp0.gif"}
                                        : QStringList{"temp0.bmp", "temp0.gif"}),
                  0)
            << errors.toStdString();
        const std::vector<QImage> frames = shown("temp0.gif");
        ASSERT_EQ(frames.size(), 1u);
        int differing = 0;
        for (int y = 0; y < source.height(); ++y)
            for (int x = 0; x < 16; ++x) {
                const QRgb got = frames[0].pixel(x, y);
                if (c.transparent && source.pixel(x, y) == qRgb(0, 255, 0)) {
                    EXPECT_EQ(qAlpha(got), 0) << x << "," << y;
                } else {
                    EXPECT_EQ(qAlpha(got), 255) << x << "," << y;
                    differing += got != source.pixel(x, y);
                }
            }
        EXPECT_EQ(differing == 0, c.exact) << differing;
    }
}

TEST_F(ConverterTest, LoopCountsAsTheFileHoldsThem) {
    save(picture(1, 1, [](int, int) { return qRgb(1, 2, 3); }), "a.bmp");
    const struct {
        const char* loops;
        int field;  // -1: no looping extension
    } cases[] = {{"0", 0}, {"1", -1}, {"2", 1}, {"3", 2}, {"-5", 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.loops);
        ASSERT_EQ(convert({"-delay", "1", "a.bmp", "a.bmp", "-adjoin", "-loop", c.loops, "out.gif"}), 0);
        EXPECT_EQ(blocksOf(bytes("out.gif")).loopField, c.field);
    }
}

TEST_F(ConverterTest, FramesAreAddedToTheOutputWithoutRewritingIt) {
    // Frame 1 covers a part of the screen: it goes as it is, the frame before it untouched.
    save(picture(3, 2, [](int x, int) { return qRgb(50 * x, 0, 0); }), "temp0.bmp");
    save(picture(2, 2, [](int x, int y) { return x == y ? qRgb(9, 9, 9) : qRgb(0, 80, 0); }), "temp1.bmp");
    ASSERT_EQ(convert({"temp0.bmp", "temp0.gif"}), 0) << errors.toStdString();
    ASSERT_EQ(convert({"temp1.bmp", "-background", "rgb(9,9,9)", "-transparent", "rgb(9,9,9)", "temp1.gif"}), 0)
        << errors.toStdString();
    ASSERT_EQ(convert({"-dispose", "previous", "-delay", "12", "-loop", "2", "+page", "temp0.gif", "out.gif"}), 0)
        << errors.toStdString();
    const QByteArray first = bytes("out.gif");
    ASSERT_EQ(
        convert({"-dispose", "previous", "out.gif", "-delay", "5", "-loop", "2", "+page", "temp1.gif", "out.gif"}), 0)
        << errors.toStdString();
    const QByteArray both = bytes("out.gif");
    EXPECT_EQ(both.left(first.size() - 1), first.left(first.size() - 1));  // all but the old trailer as it was
    const Blocks blocks = blocksOf(both);
    ASSERT_EQ(blocks.frames.size(), 2u);
    EXPECT_EQ(blocks.loopField, 1);
    EXPECT_EQ(blocks.frames[0].delay, 12);
    EXPECT_EQ(blocks.frames[1].delay, 5);
    EXPECT_EQ(blocks.frames[0].disposal, 3);
    EXPECT_EQ(blocks.frames[1].disposal, 3);
    ASSERT_GE(blocks.frames[1].transparent, 0);
    // Frame 1 as stored: its diagonal transparent, the rest green.
    const std::vector<QImage> frames = shown("temp1.gif");
    ASSERT_EQ(frames.size(), 1u);
    EXPECT_EQ(qAlpha(frames[0].pixel(0, 0)), 0);
    EXPECT_EQ(qAlpha(frames[0].pixel(1, 1)), 0);
    EXPECT_EQ(frames[0].pixel(1, 0), qRgb(0, 80, 0));
}

TEST_F(ConverterTest, ATransparentPixelShowsWhatTheLinesLeaveUnderIt) {
    // The last frame's diagonal is transparent: over the screen cleared (the frames before it disposed of to
    // what was before them) or over the frame before it, as the assembling lines dispose of the frames; after
    // one opaque frame, or after two, the second written over the first.
    const QImage frame0 = picture(4, 3, [](int x, int y) { return qRgb(60 * x + 1, 70 * y, 5); });
    QImage frame1 = frame0;
    frame1.setPixel(1, 1, qRgb(1, 2, 3));
    save(frame0, "temp0.bmp");
    save(frame1, "temp1.bmp");
    save(picture(4, 3, [](int x, int y) { return x == y ? qRgb(9, 9, 9) : qRgb(0, 80, 0); }), "temp2.bmp");
    for (const bool two : {false, true})
        for (const QString dispose : {"previous", "none", "background"}) {
            SCOPED_TRACE(dispose.toStdString() + (two ? ", two before" : ", one before"));
            const std::vector<int> which = two ? std::vector<int>{0, 1, 2} : std::vector<int>{0, 2};
            for (size_t k = 0; k < which.size(); ++k) {
                const QString bmp = QStringLiteral("temp%1.bmp").arg(which[k]);
                const QString gif = QStringLiteral("temp%1.gif").arg(which[k]);
                ASSERT_EQ(convert({bmp, "-background", "rgb(9,9,9)", "-transparent", "rgb(9,9,9)", gif}), 0);
                ASSERT_EQ(convert(k == 0 ? QStringList{"-dispose", dispose, "-delay", "5", "-loop", "0", "+page", gif,
                                                       "out.gif"}
                                         : QStringList{"-dispose", dispose, "out.gif", "-delay", "5", "-loop", "0",
                                                       "+page", gif, "out.gif"}),
                          0)
                    << errors.toStdString();
            }
            const std::vector<QImage> frames = lvtest::giflibFrames(path("out.gif"));
            ASSERT_EQ(frames.size(), which.size());
            const QImage& before = two ? frame1 : frame0;
            EXPECT_EQ(frames[which.size() - 2], before.convertToFormat(QImage::Format_ARGB32));
            for (int y = 0; y < 3; ++y)
                for (int x = 0; x < 4; ++x) {
                    const QRgb under = dispose == "none" ? before.pixel(x, y) : 0;
                    EXPECT_EQ(frames.back().pixel(x, y), x == y ? under : qRgb(0, 80, 0)) << x << ", " << y;
                }
            for (const char* name : {"out.gif", "out.gif.frame"}) QFile::remove(path(name));
        }
}

TEST_F(ConverterTest, FramesAddedOneRunAtATimeAreWrittenAsTheRectanglesTheyChangeIn) {
    // The per-frame export's lines: each bitmap converted alone, then added to the output a run at a time.
    // Frame 1 changes a 2 x 1 box, frame 2 one pixel, frame 3 nothing; frame 4's first colour is made
    // transparent, which needs the screen cleared under its diagonal: frame 3 is written again over a rectangle
    // that holds it.
    const auto base = [](int x, int y) { return qRgb(20 * x + 1, 30 * y + 2, 3); };
    std::vector<QImage> sources{picture(6, 4, base)};
    sources.push_back(sources.back());
    sources.back().setPixel(2, 1, qRgb(1, 2, 3));
    sources.back().setPixel(3, 1, qRgb(4, 5, 6));
    sources.push_back(sources.back());
    sources.back().setPixel(5, 3, qRgb(7, 8, 9));
    sources.push_back(sources.back());
    sources.push_back(picture(6, 4, [](int x, int y) { return x == y ? qRgb(9, 9, 9) : qRgb(0, 80, 0); }));
    for (size_t i = 0; i < sources.size(); ++i) {
        const QString bmp = QStringLiteral("temp%1.bmp").arg(i), gif = QStringLiteral("temp%1.gif").arg(i);
        save(sources[i], bmp);
        ASSERT_EQ(convert(i == 4 ? QStringList{bmp, "-background", "rgb(9,9,9)", "-transparent", "rgb(9,9,9)", gif}
                                 : QStringList{bmp, gif}),
                  0)
            << errors.toStdString();
        const QString delay = QString::number(10 + static_cast<int>(i));
        ASSERT_EQ(
            convert(i == 0 ? QStringList{"-dispose", "previous", "-delay", delay, "-loop", "0", "+page", gif, "out.gif"}
                           : QStringList{"-dispose", "previous", "out.gif", "-delay", delay, "-loop", "0", "+page", gif,
                                         "out.gif"}),
            0)
            << errors.toStdString();
    }
    const Blocks blocks = blocksOf(bytes("out.gif"));
    ASSERT_EQ(blocks.frames.size(), 5u);
    const struct {
        std::array<int, 4> rect;
        int disposal;  // 1 stays, 2 cleared to the background, 3 restored
    } expected[] = {{{0, 0, 6, 4}, 1}, {{2, 1, 2, 1}, 1}, {{5, 3, 1, 1}, 1}, {{0, 0, 4, 4}, 2}, {{0, 0, 6, 4}, 3}};
    for (size_t i = 0; i < 5; ++i) {
        const StoredFrame& f = blocks.frames[i];
        EXPECT_EQ((std::array<int, 4>{f.left, f.top, f.width, f.height}), expected[i].rect) << i;
        EXPECT_EQ(f.disposal, expected[i].disposal) << i;
        EXPECT_EQ(f.delay, 10 + static_cast<int>(i)) << i;
    }
    // Frame 3 is cleared with a transparent colour, to transparent in every reader that follows the format
    // (Qt's reader shows the screen under a transparent pixel opaque, after any disposal).
    EXPECT_GE(blocks.frames[3].transparent, 0);
    EXPECT_GE(blocks.frames[4].transparent, 0);
    const std::vector<QImage> frames = shown("out.gif");
    ASSERT_EQ(frames.size(), 5u);
    for (size_t i = 0; i < 4; ++i) EXPECT_EQ(frames[i], sources[i].convertToFormat(QImage::Format_ARGB32)) << i;
    EXPECT_EQ(frames[4].pixel(1, 0), qRgb(0, 80, 0));

    // A record that does not belong to its output as it is (here one of its earlier state) goes unused: the next
    // frame is added whole.
    const auto assemble = [&](const QString& gif, bool first) {
        return convert(first
                           ? QStringList{"-dispose", "previous", "-delay", "5", "-loop", "0", "+page", gif, "again.gif"}
                           : QStringList{"-dispose", "previous", "again.gif", "-delay", "5", "-loop", "0", "+page", gif,
                                         "again.gif"});
    };
    for (int i = 0; i < 3; ++i)
        ASSERT_EQ(convert({QStringLiteral("temp%1.bmp").arg(i), QStringLiteral("temp%1.gif").arg(i)}), 0);
    ASSERT_EQ(assemble("temp0.gif", true), 0);
    ASSERT_TRUE(QFile::copy(path("again.gif.frame"), path("earlier.frame")));
    ASSERT_EQ(assemble("temp1.gif", false), 0);
    QFile::remove(path("again.gif.frame"));
    ASSERT_TRUE(QFile::rename(path("earlier.frame"), path("again.gif.frame")));
    ASSERT_EQ(assemble("temp2.gif", false), 0) << errors.toStdString();
    const Blocks again = blocksOf(bytes("again.gif"));
    ASSERT_EQ(again.frames.size(), 3u);
    EXPECT_EQ(again.frames[1].width, 2);
    EXPECT_EQ(again.frames[2].width, 6);
    EXPECT_EQ(shown("again.gif")[2], sources[2].convertToFormat(QImage::Format_ARGB32));
}

// Frames of 8 x 6 in rows: each changes a little, a lot or not at all from the one before, or has transparent
// pixels (the colour 9, 9, 9 made transparent) that the screen shows a colour under, and more colours come
// than one table holds.
TEST_F(ConverterTest, EveryReaderShowsTheFramesAsTheyWereWhateverTheyChange) {
    const auto base = [](int k) { return [k](int x, int y) { return qRgb(30 * x + k, 40 * y, 5 * k); }; };
    const QRgb clear = qRgb(9, 9, 9);
    struct Row {
        const char* name;
        std::vector<QImage> frames;
        bool transparent = false;
        size_t partsFrom = 0;  // the per-frame lines write every frame from this one on as a part of the screen
    };
    // A clear screen with a 2 x 2 sprite at x (none: outside).
    const auto sprite = [&](int at) {
        return picture(8, 6, [&](int x, int y) {
            return x >= at && x < at + 2 && y >= 2 && y < 4 ? qRgb(200, 40 * (x - at) + 1, 90) : clear;
        });
    };
    std::vector<Row> rows;
    {
        Row r{"a little", {picture(8, 6, base(0))}};
        for (int i = 1; i < 6; ++i) {
            r.frames.push_back(r.frames.back());
            // Two pixels apart: the rectangle holds pixels that stay.
            r.frames.back().setPixel(i, (2 * i) % 6, qRgb(200, i, 7));
            r.frames.back().setPixel(7 - i, 5 - (2 * i) % 6, qRgb(9, 200, i));
        }
        rows.push_back(r);
    }
    {
        Row r{"a lot", {}};  // 6 x 48 colours: the global table fills up, later frames take tables of their own
        for (int i = 0; i < 6; ++i) r.frames.push_back(picture(8, 6, base(i * 41 + 1)));
        rows.push_back(r);
    }
    rows.push_back(Row{"not at all", std::vector<QImage>(4, picture(8, 6, base(3)))});
    {
        Row r{"in their alpha", {}, true};
        for (int i = 0; i < 5; ++i)
            r.frames.push_back(picture(8, 6, [i, &base](int x, int y) {
                return (x + y + i) % 3 == 0 ? qRgb(9, 9, 9) : base(i % 2)(x, y);
            }));
        rows.push_back(r);
    }
    // The sprite leaves pixels that become clear inside the rectangle the frame before was written as, and then
    // outside it (it stood still, then went away); frames without a clear pixel between.
    rows.push_back(
        Row{"crossing a clear screen", {sprite(0), sprite(1), sprite(3), sprite(3), sprite(-9), sprite(5)}, true, 1});
    {
        // The opaque frame before the sprite's comes again whole, to be cleared away.
        Row r{"clear, then opaque, then clear", {sprite(2), picture(8, 6, base(1))}, true, 3};
        r.frames.push_back(r.frames.back());
        r.frames.back().setPixel(7, 5, qRgb(1, 2, 3));
        for (const int at : {4, 4}) r.frames.push_back(sprite(at));
        rows.push_back(r);
    }
    // What a reader should show: the pixels, the transparent ones as 0.
    const auto expected = [&](const QImage& f) {
        QImage e = f.convertToFormat(QImage::Format_ARGB32);
        for (int y = 0; y < e.height(); ++y)
            for (int x = 0; x < e.width(); ++x)
                if (e.pixel(x, y) == clear) e.setPixel(x, y, 0);
        return e;
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        QStringList oneShot{"-delay", "4"};
        for (size_t i = 0; i < row.frames.size(); ++i) {
            const QString bmp = QStringLiteral("temp%1.bmp").arg(i), gif = QStringLiteral("temp%1.gif").arg(i);
            save(row.frames[i], bmp);
            oneShot << bmp;
            // The per-frame export's lines.
            ASSERT_EQ(convert(row.transparent
                                  ? QStringList{bmp, "-background", "rgb(9,9,9)", "-transparent", "rgb(9,9,9)", gif}
                                  : QStringList{bmp, gif}),
                      0)
                << errors.toStdString();
            ASSERT_EQ(convert(i == 0 ? QStringList{"-dispose", "previous", "-delay", "4", "-loop", "0", "+page", gif,
                                                   "frames.gif"}
                                     : QStringList{"-dispose", "previous", "frames.gif", "-delay", "4", "-loop", "0",
                                                   "+page", gif, "frames.gif"}),
                      0)
                << errors.toStdString();
        }
        ASSERT_EQ(convert(oneShot + QStringList{"-adjoin", "-loop", "0", "once.gif"}), 0) << errors.toStdString();
        if (row.partsFrom > 0) {
            const Blocks blocks = blocksOf(bytes("frames.gif"));
            ASSERT_EQ(blocks.frames.size(), row.frames.size());
            for (size_t i = row.partsFrom; i < row.frames.size(); ++i)
                EXPECT_LT(blocks.frames[i].width * blocks.frames[i].height, 8 * 6) << i;
        }
        for (const QString out : {"once.gif", "frames.gif"}) {
            SCOPED_TRACE(out.toStdString());
            const std::vector<QImage> byGiflib = lvtest::giflibFrames(path(out)), byQt = shown(out);
            ASSERT_EQ(byGiflib.size(), row.frames.size());
            ASSERT_EQ(byQt.size(), row.frames.size());
            for (size_t i = 0; i < row.frames.size(); ++i) {
                // The one-shot line makes no colour transparent.
                const QImage want = out == "once.gif" ? row.frames[i].convertToFormat(QImage::Format_ARGB32)
                                                      : expected(row.frames[i]);
                EXPECT_EQ(byGiflib[i], want) << i;
                // Qt's reader shows a pixel left transparent opaque, as the screen under it.
                for (int y = 0; y < 6; ++y)
                    for (int x = 0; x < 8; ++x) {
                        if (want.pixel(x, y) != 0) {
                            EXPECT_EQ(byQt[i].pixel(x, y), want.pixel(x, y)) << i;
                        }
                    }
            }
        }
    }
}

// The few-colour animations users make most, and content that scrolls: each frame shown exactly by giflib and
// by Qt, with its delay, in a file whose global table has no more room than its colours (and a transparent
// entry) take.
TEST_F(ConverterTest, FewColoursAndScrollingReadBackFrameByFrame) {
    struct Row {
        const char* name;
        QImage (*frame)(int, int, int);
        int width, height, frames;
    };
    const std::vector<Row> rows = {{"pixel art", lvtest::pixelArtFrame, 64, 64, 10},
                                   {"icon", lvtest::iconFrame, 16, 16, 12},
                                   {"cartoon", lvtest::cartoonFrame, 160, 120, 12},
                                   {"scrolling text", lvtest::scrollingTextFrame, 160, 120, 8},
                                   {"scrolling automaton", lvtest::automatonFrame, 64, 48, 10},
                                   {"one frame again and again", [](int w, int h, int) { return lvtest::iconFrame(w, h, 3); },
                                    16, 16, 5},
                                   // Both colours change at the ends of the rows, whose middles stay: what stays
                                   // codes shortest as a transparent entry of its own, beyond the two colours.
                                   {"two colours swapping at the ends",
                                    [](int w, int h, int i) {
                                        return picture(w, h, [w, i](int x, int) {
                                            const bool dark = x == 0 ? i % 2 : x == w - 1 ? 1 - i % 2 : (x * 37 ^ x >> 2) % 3 == 0;
                                            return dark ? qRgb(0, 0, 80) : qRgb(255, 255, 200);
                                        });
                                    },
                                    64, 4, 3}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        std::vector<QImage> sources;
        std::set<QRgb> colours;
        QStringList args{"-delay", "6"};
        for (int i = 0; i < row.frames; ++i) {
            sources.push_back(row.frame(row.width, row.height, i).convertToFormat(QImage::Format_ARGB32));
            for (int y = 0; y < row.height; ++y)
                for (int x = 0; x < row.width; ++x) colours.insert(sources.back().pixel(x, y));
            const QString bmp = QStringLiteral("temp%1.bmp").arg(i);
            save(sources.back(), bmp);
            args << bmp;
        }
        ASSERT_LE(colours.size(), 256u);
        ASSERT_EQ(convert(args + QStringList{"-adjoin", "-loop", "0", "out.gif"}), 0) << errors.toStdString();
        const std::vector<QImage> byGiflib = lvtest::giflibFrames(path("out.gif"));
        std::vector<int> delays;
        const std::vector<QImage> byQt = shown("out.gif", &delays);
        ASSERT_EQ(byGiflib.size(), sources.size());
        ASSERT_EQ(byQt.size(), sources.size());
        for (size_t i = 0; i < sources.size(); ++i) {
            EXPECT_EQ(byGiflib[i], sources[i]) << i;
            EXPECT_EQ(byQt[i], sources[i]) << i;
        }
        EXPECT_EQ(delays, std::vector<int>(sources.size(), 6));
        const QByteArray file = bytes("out.gif");
        ASSERT_GE(file.size(), 13);
        const size_t entries = size_t{2} << (static_cast<uint8_t>(file[10]) & 7);
        size_t room = 2;
        while (room < colours.size() + 1) room *= 2;
        EXPECT_LE(entries, room) << colours.size() << " colours";
        // ... which holds every frame's transparent entry (the frames of so few colours have no table of their own).
        for (const StoredFrame& f : blocksOf(file).frames) EXPECT_LT(f.transparent, static_cast<int>(entries));
    }
}

TEST_F(ConverterTest, TwoFramesByteForByte) {
    // 2 x 2 pictures of colours A B / A B, then the last pixel C: the colours in the global table as they
    // come, a table of 4 entries (3 colours); the second frame that one pixel; each frame's codes as wide as its
    // highest entry needs (the least code size, 2).
    const QRgb a = qRgb(1, 2, 3), b = qRgb(4, 5, 6), c = qRgb(7, 8, 9);
    save(picture(2, 2, [&](int x, int) { return x == 0 ? a : b; }), "temp0.bmp");
    save(picture(2, 2, [&](int x, int y) { return x == 1 && y == 1 ? c : x == 0 ? a : b; }), "temp1.bmp");
    ASSERT_EQ(convert({"-delay", "5", "temp0.bmp", "temp1.bmp", "-adjoin", "-loop", "0", "out.gif"}), 0)
        << errors.toStdString();
    QByteArray want("GIF89a\x02\x00\x02\x00\xF1\x00\x00", 13);
    want += QByteArray("\x01\x02\x03\x04\x05\x06\x07\x08\x09\x00\x00\x00", 12);
    want += QByteArray("\x21\xFF\x0BNETSCAPE2.0\x03\x01\x00\x00\x00", 19);
    // Frame 0: 3-bit codes clear (4), 0, 1, 6 (0 1), then end (5) at 4 bits, entry 7 having been given out.
    want += QByteArray("\x21\xF9\x04\x04\x05\x00\x00\x00\x2C\x00\x00\x00\x00\x02\x00\x02\x00\x00", 18);
    want += QByteArray("\x02\x02\x44\x5C\x00", 5);
    // Frame 1: pixel (1, 1) alone, as entry 2: clear, 2, end.
    want += QByteArray("\x21\xF9\x04\x04\x05\x00\x00\x00\x2C\x01\x00\x01\x00\x01\x00\x01\x00\x00", 18);
    want += QByteArray("\x02\x02\x54\x01\x00\x3B", 6);
    EXPECT_EQ(bytes("out.gif").toHex(' '), want.toHex(' '));
}

TEST_F(ConverterTest, AFrameRecordIsTrustedOnlyForTheGifItWasMadeFor) {
    // Frame 1 differs from frame 0 in one pixel. Before it is added, the output is replaced by one of its size
    // and the same frame in other colours, or its record is damaged: frame 1 is then added whole, and the
    // output's head stays as it was.
    const auto colours = [](int k) { return [k](int x, int y) { return qRgb(40 * x + k, 50 * y, 9); }; };
    const QImage frame0 = picture(4, 3, colours(0));
    QImage frame1 = frame0;
    frame1.setPixel(3, 2, qRgb(250, 1, 1));
    save(frame0, "temp0.bmp");
    save(frame1, "temp1.bmp");
    save(picture(4, 3, colours(1)), "other.bmp");
    const struct {
        const char* name;
        int recordByte;  // flipped, or -1: the output replaced
    } cases[] = {{"trusted", -1},
                 {"another GIF of its size", -1},
                 {"its picture", 170},
                 {"where its last frame lies", 64},
                 {"its GIF's size", 24},
                 {"the hash of its GIF's head and last frame", 48}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        for (const char* bmp : {"temp0", "temp1", "other"})
            ASSERT_EQ(convert({QStringLiteral("%1.bmp").arg(bmp), QStringLiteral("%1.gif").arg(bmp)}), 0);
        ASSERT_EQ(convert({"-dispose", "previous", "-delay", "5", "-loop", "0", "+page", "temp0.gif", "out.gif"}), 0);
        const bool replaced = std::string(c.name) == "another GIF of its size";
        if (replaced) {
            ASSERT_EQ(convert({"-dispose", "previous", "-delay", "5", "-loop", "0", "+page", "other.gif", "o.gif"}), 0);
            ASSERT_EQ(bytes("o.gif").size(), bytes("out.gif").size());
            QFile::remove(path("out.gif"));
            ASSERT_TRUE(QFile::rename(path("o.gif"), path("out.gif")));
        }
        if (c.recordByte >= 0) {
            QByteArray record = bytes("out.gif.frame");
            ASSERT_GT(record.size(), c.recordByte);
            record[c.recordByte] = static_cast<char>(record[c.recordByte] ^ 0x10);
            QFile f(path("out.gif.frame"));
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            f.write(record);
        }
        const QByteArray before = bytes("out.gif");
        ASSERT_EQ(
            convert({"-dispose", "previous", "out.gif", "-delay", "5", "-loop", "0", "+page", "temp1.gif", "out.gif"}),
            0)
            << errors.toStdString();
        const QByteArray after = bytes("out.gif");
        const bool trusted = std::string(c.name) == "trusted";
        // A trusted record lets the frame before stay under the new one and its colour into the global table.
        if (!trusted) {
            EXPECT_EQ(after.left(before.size() - 1), before.left(before.size() - 1));
        }
        const Blocks blocks = blocksOf(after);
        ASSERT_EQ(blocks.frames.size(), 2u);
        EXPECT_EQ(blocks.frames[1].width, trusted ? 1 : 4);
        const std::vector<QImage> frames = lvtest::giflibFrames(path("out.gif"));
        ASSERT_EQ(frames.size(), 2u);
        EXPECT_EQ(frames[0], (replaced ? picture(4, 3, colours(1)) : frame0).convertToFormat(QImage::Format_ARGB32));
        EXPECT_EQ(frames[1], frame1.convertToFormat(QImage::Format_ARGB32));
        for (const char* name : {"out.gif", "out.gif.frame"}) QFile::remove(path(name));
    }
}

TEST_F(ConverterTest, AFrameRecordIsRefusedForAGifChangedInPlace) {
    // Frames 1 and 2 each differ from the one before in one pixel. Before frame 2 is added, frame 0's delay is
    // changed in place (the GIF's size, head and last frame as they were): frame 2 is then added whole.
    const QImage frame0 = picture(4, 3, [](int x, int y) { return qRgb(40 * x, 50 * y, 9); });
    QImage frame1 = frame0, frame2 = frame0;
    frame1.setPixel(3, 2, qRgb(250, 1, 1));
    frame2.setPixel(3, 2, qRgb(250, 1, 1));
    frame2.setPixel(0, 0, qRgb(1, 250, 1));
    const QImage frames[] = {frame0, frame1, frame2};
    for (int i = 0; i < 3; ++i) save(frames[i], QStringLiteral("temp%1.bmp").arg(i));
    for (const bool changed : {false, true}) {
        SCOPED_TRACE(changed);
        for (int i = 0; i < 3; ++i) {
            const QString bmp = QStringLiteral("temp%1.bmp").arg(i), gif = QStringLiteral("temp%1.gif").arg(i);
            ASSERT_EQ(convert({bmp, gif}), 0);
            if (i == 2 && changed) {
                // The file system's clock moves in ticks of a few milliseconds: the change comes a tick later.
                QThread::msleep(50);
                QByteArray b = bytes("out.gif");
                const qsizetype control = b.indexOf(QByteArray("\x21\xF9\x04", 3));
                ASSERT_GT(control, 0);
                b[control + 4] = 6;
                QFile f(path("out.gif"));
                ASSERT_TRUE(f.open(QIODevice::ReadWrite));
                ASSERT_EQ(f.write(b), b.size());
            }
            ASSERT_EQ(convert(i == 0 ? QStringList{"-dispose", "previous", "-delay", "5", "-loop", "0", "+page", gif,
                                                   "out.gif"}
                                     : QStringList{"-dispose", "previous", "out.gif", "-delay", "5", "-loop", "0",
                                                   "+page", gif, "out.gif"}),
                      0)
                << errors.toStdString();
        }
        const Blocks blocks = blocksOf(bytes("out.gif"));
        ASSERT_EQ(blocks.frames.size(), 3u);
        EXPECT_EQ(blocks.frames[0].delay, changed ? 6 : 5);
        EXPECT_EQ(blocks.frames[2].width, changed ? 4 : 1);
        const std::vector<QImage> shown = lvtest::giflibFrames(path("out.gif"));
        ASSERT_EQ(shown.size(), 3u);
        for (int i = 0; i < 3; ++i) EXPECT_EQ(shown[i], frames[i].convertToFormat(QImage::Format_ARGB32)) << i;
        for (const char* name : {"out.gif", "out.gif.frame"}) QFile::remove(path(name));
    }
}

TEST_F(ConverterTest, ServingAScriptsLinesAheadAndAtOnce) {
    // The converter started once for a script's lines (convert -serve ENDS READY CHANNEL): lines sent ahead run
    // as the program makes them ready, several at once, their ends told on ENDS; a line run at once is answered
    // on CHANNEL with its status. After a failed line sent ahead, none starts. Frames that differ in one pixel
    // are added as that pixel, the records of the last frames kept in memory.
    for (int i = 0; i < 6; ++i)
        save(picture(3, 2, [i](int x, int y) { return x == 2 && y == 1 ? qRgb(40 * i, 1, 2) : qRgb(9, 9, 9); }),
             QStringLiteral("temp%1.bmp").arg(i));
    int ends[2], ready[2], channel[2];
    ASSERT_EQ(::pipe(ends), 0);
    ASSERT_EQ(::socketpair(AF_UNIX, SOCK_STREAM, 0, ready), 0);
    ASSERT_EQ(::socketpair(AF_UNIX, SOCK_STREAM, 0, channel), 0);
    for (int* fd : {&ends[0], &ends[1], &ready[0], &ready[1], &channel[0], &channel[1]}) {
        const int high = ::fcntl(*fd, F_DUPFD_CLOEXEC, 20);  // clear of the numbers the server gets
        ::close(*fd);
        *fd = high;
    }
    QProcess server;
    server.setWorkingDirectory(dir.path());
    server.setChildProcessModifier([=] {
        ::dup2(ends[1], 4);
        ::dup2(ready[1], 5);
        ::dup2(channel[1], 7);
    });
    server.start(converter(), {"-serve", "4", "5", "7"});
    ASSERT_TRUE(server.waitForStarted());
    for (int fd : {ends[1], ready[1], channel[1]}) ::close(fd);
    const auto send = [&](const QStringList& fields) {
        QByteArray bytes;
        for (const QString& f : fields) bytes += f.toUtf8() + '\0';
        ASSERT_EQ(::write(channel[0], bytes.data(), static_cast<size_t>(bytes.size())), bytes.size());
    };
    const auto readLine = [](int fd) {
        std::string line;
        for (char c; ::read(fd, &c, 1) == 1 && c != '\n';) line += c;
        return line;
    };
    const auto makeReady = [&] { ASSERT_EQ(::write(ready[0], "\n", 1), 1); };
    for (int i = 0; i < 6; ++i)
        send({"A", QString::number(i), "2", QStringLiteral("temp%1.bmp").arg(i), QStringLiteral("temp%1.gif").arg(i)});
    send({"A", "6", "2", "missing.bmp", "missing.gif"});
    send({"A", "7", "2", "temp0.bmp", "late.gif"});
    for (int i = 0; i < 6; ++i) makeReady();
    std::set<std::string> ended;
    for (int i = 0; i < 6; ++i) ended.insert(readLine(ends[0]));
    EXPECT_EQ(ended, (std::set<std::string>{"0 0", "1 0", "2 0", "3 0", "4 0", "5 0"}));
    send({"L", "9", "-dispose", "previous", "-delay", "5", "-loop", "0", "+page", "temp0.gif", "out.gif"});
    EXPECT_EQ(readLine(channel[0]), "0");
    for (int i = 1; i < 6; ++i) {
        send({"L", "10", "-dispose", "previous", "out.gif", "-delay", "5", "-loop", "0", "+page",
              QStringLiteral("temp%1.gif").arg(i), "out.gif"});
        EXPECT_EQ(readLine(channel[0]), "0") << i;
    }
    send({"L", "1", "out.gif"});
    EXPECT_EQ(readLine(channel[0]), "1");
    makeReady();
    EXPECT_EQ(readLine(ends[0]), "6 1");
    makeReady();  // line 7 stays unrun
    ::close(channel[0]);
    EXPECT_TRUE(server.waitForFinished(60000));
    EXPECT_EQ(server.exitCode(), 0);
    EXPECT_EQ(readLine(ends[0]), "");  // the server has gone, telling no more
    for (int fd : {ends[0], ready[0]}) ::close(fd);
    EXPECT_EQ(QString::fromLocal8Bit(server.readAllStandardError()),
              "convert: usage: convert [options] file... output\nconvert: missing.bmp: No such file or directory\n");
    EXPECT_FALSE(QFile::exists(path("late.gif")));
    const std::vector<QImage> frames = shown("out.gif");
    ASSERT_EQ(frames.size(), 6u);
    for (int i = 0; i < 6; ++i) EXPECT_EQ(frames[static_cast<size_t>(i)].pixel(2, 1), qRgb(40 * i, 1, 2)) << i;
    const Blocks blocks = blocksOf(bytes("out.gif"));
    ASSERT_EQ(blocks.frames.size(), 6u);
    for (size_t i = 1; i < 6; ++i) EXPECT_EQ(blocks.frames[i].width * blocks.frames[i].height, 1) << i;
    EXPECT_FALSE(QFile::exists(path("out.gif.frame")));
}

TEST_F(ConverterTest, AnOutputWhoseFirstFrameLiesFarInIsAddedToInPlace) {
    save(picture(3, 2, [](int x, int) { return qRgb(50 * x, 0, 0); }), "temp0.bmp");
    save(picture(3, 2, [](int x, int y) { return qRgb(0, 40 * x, 90 * y); }), "temp1.bmp");
    ASSERT_EQ(convert({"temp0.bmp", "temp0.gif"}), 0) << errors.toStdString();
    ASSERT_EQ(convert({"temp1.bmp", "temp1.gif"}), 0) << errors.toStdString();
    ASSERT_EQ(convert({"-dispose", "previous", "-delay", "4", "-loop", "2", "+page", "temp0.gif", "out.gif"}), 0)
        << errors.toStdString();
    // A comment of 40 sub-blocks (10 KiB) after the global table, before the looping extension and the first
    // frame.
    QByteArray comment("\x21\xFE");
    for (int i = 0; i < 40; ++i) comment += char(255) + QByteArray(255, 'c');
    QByteArray far = bytes("out.gif");
    const auto flags = static_cast<uint8_t>(far[10]);
    far.insert(13 + ((flags & 0x80) ? 3 * (2 << (flags & 7)) : 0), comment + '\0');
    {
        QFile f(path("out.gif"));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        ASSERT_EQ(f.write(far), far.size());
    }
    ASSERT_EQ(
        convert({"-dispose", "previous", "out.gif", "-delay", "5", "-loop", "3", "+page", "temp1.gif", "out.gif"}), 0)
        << errors.toStdString();
    const QByteArray both = bytes("out.gif");
    // Everything before the old trailer as it was, but for the loop count, set where it lies.
    QByteArray expected = far.left(far.size() - 1);
    const qsizetype count = expected.indexOf("NETSCAPE2.0") + 13;
    ASSERT_GT(count, 10000);
    expected[count] = 2;
    EXPECT_EQ(both.left(expected.size()), expected);
    const Blocks blocks = blocksOf(both);
    EXPECT_EQ(blocks.frames.size(), 2u);
    EXPECT_EQ(blocks.loopField, 2);
    EXPECT_EQ(shown("out.gif").size(), 2u);
}

TEST_F(ConverterTest, FramesOfThousandsOfColoursReducedCloseAndWithoutDithering) {
    std::vector<QImage> sources;
    QStringList args{"-delay", "4"};
    for (int f = 0; f < 4; ++f) {
        sources.push_back(lvtest::mandelbrotFrame(160, 120, 12 * f));
        save(sources.back(), QStringLiteral("temp%1.bmp").arg(f));
        args << QStringLiteral("temp%1.bmp").arg(f);
    }
    args += QStringList{"-adjoin", "-loop", "0", "out.gif"};
    ASSERT_EQ(convert(args), 0) << errors.toStdString();
    const std::vector<QImage> frames = shown("out.gif");
    ASSERT_EQ(frames.size(), 4u);
    EXPECT_GE(lvtest::meanPsnr(frames, sources), 39.76);  // median cut alone: 34.52
    // Each colour of a frame is shown as one colour wherever it stands: no dithering.
    for (size_t f = 0; f < frames.size(); ++f) {
        std::map<QRgb, QRgb> shownAs;
        int mixed = 0;
        for (int y = 0; y < 120; ++y)
            for (int x = 0; x < 160; ++x)
                mixed += shownAs.try_emplace(sources[f].pixel(x, y), frames[f].pixel(x, y)).first->second !=
                         frames[f].pixel(x, y);
        EXPECT_GT(shownAs.size(), 1000u) << f;
        EXPECT_EQ(mixed, 0) << f;
    }
}

TEST_F(ConverterTest, FramesOfManyColoursThatChangeLittleKeepTheirPaletteAndTheirShades) {
    // 64 x 32 pictures of 2048 shades, then a 3 x 3 box of shades from elsewhere in it, then the same again: the
    // second and third frames keep the first one's palette and are written as what changed; every frame as
    // close to its shades as a palette of the exact colours' median cut makes it (5-bit counts lose them).
    const QImage shades = picture(64, 32, [](int x, int y) { return qRgb(4 * x, 8 * y, (x + y) % 7); });
    QImage boxed = shades;
    for (int y = 10; y < 13; ++y)
        for (int x = 20; x < 23; ++x) boxed.setPixel(x, y, shades.pixel(x + 30, y + 15));
    const std::vector<QImage> sources = {shades, boxed, boxed};
    for (size_t i = 0; i < sources.size(); ++i) save(sources[i], QStringLiteral("temp%1.bmp").arg(i));
    ASSERT_EQ(convert({"-delay", "2", "temp0.bmp", "temp1.bmp", "temp2.bmp", "-adjoin", "-loop", "0", "out.gif"}), 0)
        << errors.toStdString();
    const Blocks blocks = blocksOf(bytes("out.gif"));
    ASSERT_EQ(blocks.frames.size(), 3u);
    EXPECT_LE(blocks.frames[1].width * blocks.frames[1].height, 9);
    EXPECT_EQ(blocks.frames[2].width * blocks.frames[2].height, 1);
    const std::vector<QImage> frames = lvtest::giflibFrames(path("out.gif"));
    ASSERT_EQ(frames.size(), 3u);
    // 36.5 dB from the 5-bit counts.
    for (size_t i = 0; i < 3; ++i) EXPECT_GT(lvtest::meanPsnr({frames[i]}, {sources[i]}), 36.8) << i;
    EXPECT_EQ(shown("out.gif"), frames);
}

TEST_F(ConverterTest, APictureOfMoreColoursNeedsTheReducerBesideTheConverter) {
    save(picture(17, 16, [](int x, int y) { return qRgb(x, y, 0); }), "many.bmp");  // 272 colours
    const QString copy = path("convert");
    ASSERT_TRUE(QFile::copy(converter(), copy));
    ASSERT_TRUE(QFile::setPermissions(copy, QFile::permissions(copy) | QFile::ExeOwner));
    EXPECT_EQ(convert({"many.bmp", "out.gif"}, copy), 1);
    EXPECT_EQ(errors, "convert: cannot start the colour reducer " + path("convert-quantize") +
                          ": No such file or directory\n");
    EXPECT_EQ(convert({"many.bmp", "out.gif"}), 0) << errors.toStdString();  // the built one has it
}

TEST_F(ConverterTest, TheColourReducerGetsItsStandardStreamsAlone) {
    // A stand-in reducer beside a copy of the converter writes down the descriptors it was started with: run
    // for one line, and served with the script's channels at 4, 5 and 7, it holds 0, 1 and 2 and nothing else
    // (nor what the converter itself was given beyond those by whoever started it).
    save(picture(17, 16, [](int x, int y) { return qRgb(x, y, 0); }), "many.bmp");  // 272 colours
    const QString copy = path("convert"), reducer = path("convert-quantize");
    ASSERT_TRUE(QFile::copy(converter(), copy));
    {
        QFile f(reducer);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("#!/bin/sh\nexec ls -l /proc/self/fd >>fds.txt\n");  // answers nothing
    }
    for (const QString& p : {copy, reducer})
        ASSERT_TRUE(QFile::setPermissions(p, QFile::permissions(p) | QFile::ExeOwner));
    EXPECT_EQ(convert({"many.bmp", "out.gif"}, copy), 1);
    int channels[3][2];
    for (auto& c : channels) {
        ASSERT_EQ(::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, c), 0);
        for (int& fd : c) {
            const int high = ::fcntl(fd, F_DUPFD_CLOEXEC, 20);
            ::close(fd);
            fd = high;
        }
    }
    QProcess server;
    server.setWorkingDirectory(dir.path());
    server.setChildProcessModifier([=] {
        ::dup2(channels[0][1], 4);
        ::dup2(channels[1][1], 5);
        ::dup2(channels[2][1], 7);
    });
    server.start(copy, {"-serve", "4", "5", "7"});
    ASSERT_TRUE(server.waitForStarted());
    for (auto& c : channels) ::close(c[1]);
    QByteArray line;
    for (const char* field : {"L", "2", "many.bmp", "out.gif"}) line += QByteArray(field) + '\0';
    ASSERT_EQ(::write(channels[2][0], line.data(), static_cast<size_t>(line.size())), line.size());
    char answer[2] = {};
    EXPECT_EQ(::read(channels[2][0], answer, 2), 2);
    EXPECT_EQ(QByteArray(answer, 2), "1\n");
    for (auto& c : channels) ::close(c[0]);
    EXPECT_TRUE(server.waitForFinished(60000));
    QStringList held;  // the descriptors of both runs, without the one ls reads the list through
    for (const QString& line : QString::fromLocal8Bit(bytes("fds.txt")).split('\n'))
        if (line.contains(" -> ") && !line.contains(" -> /proc/")) held << line.section(" -> ", 0, 0).section(' ', -1);
    EXPECT_EQ(held, (QStringList{"0", "1", "2", "0", "1", "2"})) << bytes("fds.txt").toStdString();
}

TEST_F(ConverterTest, OpacityFromTheMaskAndColoursFromThePicture) {
    const QImage colours = picture(4, 1, [](int x, int) { return qRgb(10 + x, 20 + x, 30 + x); });
    const std::vector<QRgb> mask = {qRgb(0, 0, 0), qRgb(77, 77, 77), qRgb(255, 255, 255), qRgb(255, 0, 0)};
    save(colours, "png_main.bmp");
    save(picture(4, 1, [&](int x, int) { return mask[static_cast<size_t>(x)]; }), "png_mask.bmp");
    ASSERT_EQ(convert({"png_main.bmp", "png_mask.bmp", "-compose", "copyopacity", "-composite", "out.png"}), 0)
        << errors.toStdString();
    const QImage png = QImage(path("out.png")).convertToFormat(QImage::Format_ARGB32);
    ASSERT_EQ(png.size(), QSize(4, 1));
    const int alpha[] = {0, 77, 255, 54};  // a coloured mask by its luma: 0.2127 of red
    for (int x = 0; x < 4; ++x) {
        EXPECT_EQ(qAlpha(png.pixel(x, 0)), alpha[x]) << x;
        if (alpha[x] > 0) {
            EXPECT_EQ(png.pixel(x, 0) & 0xFFFFFF, colours.pixel(x, 0) & 0xFFFFFF) << x;
        }
    }
}

TEST_F(ConverterTest, MngFramesWithTheirDelayAndLoops) {
    for (int i = 0; i < 3; ++i)
        save(picture(3, 2, [i](int, int) { return qRgb(40 * i, 1, 2); }), QStringLiteral("temp%1.bmp").arg(i));
    ASSERT_EQ(convert({"-delay", "9", "temp0.bmp", "temp1.bmp", "temp2.bmp", "-adjoin", "-loop", "2", "out.mng"}), 0)
        << errors.toStdString();
    std::vector<int> delays;
    int loops = 0;
    const std::vector<QImage> frames = shown("out.mng", &delays, &loops);
    ASSERT_EQ(frames.size(), 3u);
    for (int i = 0; i < 3; ++i) EXPECT_EQ(frames[static_cast<size_t>(i)].pixel(2, 1), qRgb(40 * i, 1, 2));
    EXPECT_EQ(delays, (std::vector<int>{9, 9, 9}));
    EXPECT_EQ(loops, 1);
}

// An MNG's chunks in order, by type and data (the signature and the checksums left out).
std::vector<std::pair<QByteArray, QByteArray>> mngChunks(const QByteArray& b) {
    std::vector<std::pair<QByteArray, QByteArray>> chunks;
    for (qsizetype i = 8; i + 12 <= b.size();) {
        const qsizetype n = qFromBigEndian<quint32>(b.constData() + i);
        chunks.emplace_back(b.mid(i + 4, 4), b.mid(i + 8, n));
        i += 12 + n;
    }
    return chunks;
}

QByteArray be32s(std::initializer_list<quint32> values) {
    QByteArray out;
    for (quint32 v : values) {
        const quint32 big = qToBigEndian(v);
        out.append(reinterpret_cast<const char*>(&big), 4);
    }
    return out;
}

TEST_F(ConverterTest, MngDelaysInFramingChunksEveryReaderTakes) {
    for (int i = 0; i < 3; ++i)
        save(picture(3, 2, [i](int, int) { return qRgb(40 * i, 1, 2); }), QStringLiteral("temp%1.bmp").arg(i));
    // A delay per frame where it changes: framing mode 1, no name, the delay changed for good, and the
    // termination and timeout at their defaults (deterministic, infinite) after it.
    const auto fram = [](quint32 delay) {
        return QByteArray("\x01\x00\x02\x02\x00\x00", 6) + be32s({delay, 0x7FFFFFFF});
    };
    const struct {
        QStringList args;
        std::vector<int> delays;
        std::vector<int> framBefore;  // the frames a FRAM chunk comes before
    } cases[] = {
        {{"-delay", "5", "temp0.bmp", "temp1.bmp", "temp2.bmp"}, {5, 5, 5}, {0}},
        {{"-delay", "50", "temp0.bmp", "temp1.bmp", "temp2.bmp"}, {50, 50, 50}, {0}},
        {{"-delay", "100", "temp0.bmp", "temp1.bmp", "temp2.bmp"}, {100, 100, 100}, {0}},
        {{"-delay", "5", "temp0.bmp", "-delay", "50", "temp1.bmp", "temp2.bmp"}, {5, 50, 50}, {0, 1}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.args.join(' ').toStdString());
        ASSERT_EQ(convert(c.args + QStringList{"-adjoin", "-loop", "0", "out.mng"}), 0) << errors.toStdString();
        const auto chunks = mngChunks(bytes("out.mng"));
        ASSERT_GE(chunks.size(), 3u);
        // 3 x 2, 100 ticks a second, no counts, simple features; repeated for ever, no pause before a repeat.
        EXPECT_EQ(chunks[0].first, "MHDR");
        EXPECT_EQ(chunks[0].second, be32s({3, 2, 100, 0, 0, 0, 3}));
        EXPECT_EQ(chunks[1].first, "TERM");
        EXPECT_EQ(chunks[1].second, QByteArray("\x03\x00", 2) + be32s({0, 0x7FFFFFFF}));
        EXPECT_EQ(chunks.back().first, "MEND");
        std::vector<int> framBefore;
        int frame = 0;
        for (size_t k = 2; k < chunks.size(); ++k) {
            if (chunks[k].first == "FRAM") {
                framBefore.push_back(frame);
                EXPECT_EQ(chunks[k].second, fram(static_cast<quint32>(c.delays[static_cast<size_t>(frame)])));
            }
            if (chunks[k].first == "IHDR") ++frame;
        }
        EXPECT_EQ(frame, 3);
        EXPECT_EQ(framBefore, c.framBefore);
        // Qt's reader counts a millisecond of its own clock against every frame's delay, whatever the file says.
        QImageReader r(path("out.mng"));
        for (size_t i = 0; i < 3; ++i) {
            ASSERT_FALSE(r.read().isNull()) << i;
            EXPECT_NEAR(r.nextImageDelay(), 10 * c.delays[i], 1) << i;
        }
    }
}

// The program's one-shot exports follow a long conversion by the frames it tells; run otherwise it tells none.
TEST_F(ConverterTest, FramesWrittenAreToldWhenAsked) {
    for (int i = 0; i < 3; ++i)
        save(picture(3, 2, [i](int, int) { return qRgb(40 * i, 1, 2); }), QStringLiteral("temp%1.bmp").arg(i));
    save(picture(3, 2, [](int, int) { return qRgb(0, 1, 2); }), "one.bmp");
    ASSERT_EQ(convert({"-loop", "0", "one.bmp", "one.gif"}), 0) << errors.toStdString();
    const struct {
        QStringList args;
        const char* told;
    } cases[] = {
        {{"-delay", "5", "temp0.bmp", "temp1.bmp", "temp2.bmp", "-adjoin", "-loop", "0", "out.gif"},
         "frame 1\nframe 2\nframe 3\n"},
        {{"-delay", "5", "temp0.bmp", "temp1.bmp", "temp2.bmp", "-adjoin", "-loop", "0", "out.mng"},
         "frame 1\nframe 2\nframe 3\n"},
        {{"-dispose", "previous", "one.gif", "-delay", "5", "-loop", "0", "+page", "temp1.bmp", "one.gif"},
         "frame 1\n"},  // only the frame added
    };
    for (const bool asked : {true, false}) {
        if (asked) qputenv("CONVERT_REPORT_FRAMES", "1");
        for (const auto& c : cases) {
            SCOPED_TRACE(c.args.join(' ').toStdString() + (asked ? " asked" : ""));
            EXPECT_EQ(convert(c.args), 0) << errors.toStdString();
            EXPECT_EQ(output, asked ? QString(c.told) : QString());
        }
        qunsetenv("CONVERT_REPORT_FRAMES");
    }
}

TEST_F(ConverterTest, CommandLinesItCannotCarryOutAreRefused) {
    save(picture(1, 1, [](int, int) { return qRgb(1, 2, 3); }), "a.bmp");
    QFile text(path("text.bmp"));
    ASSERT_TRUE(text.open(QIODevice::WriteOnly));
    text.write("not a picture");
    text.close();
    const struct {
        QStringList args;
        const char* error;
    } cases[] = {
        {{"a.bmp", "out.jpg"}, "convert: out.jpg: no encoder for this file's extension (gif, png, mng)\n"},
        {{"missing.bmp", "out.gif"}, "convert: missing.bmp: No such file or directory\n"},
        {{"text.bmp", "out.gif"}, "convert: text.bmp: no decoder for this file (bitmap or GIF)\n"},
        {{"a.bmp", "a.bmp", "out.png"}, "convert: out.png: a PNG file holds one picture\n"},
        {{"a.bmp", "a.bmp", "-composite", "out.png"}, "convert: -composite needs -compose copyopacity\n"},
        {{"-delay", "x", "a.bmp", "out.gif"}, "convert: invalid argument for -delay: 'x'\n"},
        {{"out.gif"}, "convert: usage: convert [options] file... output\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.args.join(' ').toStdString());
        EXPECT_EQ(convert(c.args), 1);
        EXPECT_EQ(errors, c.error);
        EXPECT_FALSE(QFile::exists(path(c.args.last())) && c.args.last().startsWith("out"));
    }
}


TEST_F(ConverterTest, AConversionThatFailsLeavesTheFileOfItsNameAsItWas) {
    save(picture(2, 2, [](int x, int y) { return qRgb(9 * x, 9 * y, 3); }), "a.bmp");
    // A bitmap whose head reads well and whose pixels are refused once the output is under way.
    QByteArray rle = bytes("a.bmp");
    rle[30] = 1;
    QFile f(path("rle.bmp"));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(rle);
    f.close();
    for (const QString out : {"out.gif", "out.mng", "out.png"}) {
        SCOPED_TRACE(out.toStdString());
        ASSERT_EQ(convert({"a.bmp", out}), 0) << errors.toStdString();
        const QByteArray before = bytes(out);
        EXPECT_EQ(convert(out == "out.png" ? QStringList{"rle.bmp", out} : QStringList{"a.bmp", "rle.bmp", out}), 1);
        EXPECT_EQ(errors, "convert: rle.bmp: a compressed bitmap\n");
        EXPECT_EQ(bytes(out), before);
        EXPECT_EQ(QDir(dir.path()).entryList({"*.part*"}, QDir::Files), QStringList());
    }
}

}  // namespace
