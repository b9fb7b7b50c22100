// The GIF reader against Qt's: files made by other programs and by hand, composed frame by frame; damaged files
// read as far as they go; the few places where Qt's reader draws outside a frame, where this one does not.
#include "gif/GifDecoder.h"

#include "support/GifFiles.h"

#include <QFile>
#include <algorithm>
#include <gtest/gtest.h>

using namespace lvtest;

namespace {

constexpr QRgb K = qRgb(0, 0, 0), R = qRgb(255, 0, 0), G = qRgb(0, 255, 0), B = qRgb(0, 0, 255),
               W = qRgb(255, 255, 255), Y = qRgb(255, 255, 0);
const std::vector<QRgb> kColours{K, R, G, B};

lv::GifFrames decode(const QByteArray& gif) {
    const lv::GifBytes bytes(reinterpret_cast<const uint8_t*>(gif.constData()), static_cast<size_t>(gif.size()));
    return lv::decodeGif(bytes, lv::scanGif(bytes));
}

// Frames of W x H given pixel by pixel, rows top-down.
std::vector<lv::RgbPlanes> framesOf(int32_t W, int32_t H, const std::vector<std::vector<QRgb>>& pixels) {
    std::vector<lv::RgbPlanes> frames;
    for (const auto& f : pixels) {
        lv::RgbPlanes p(W, H);
        for (int32_t y = 0; y < H; ++y)
            for (int32_t x = 0; x < W; ++x) {
                const QRgb c = f[static_cast<size_t>(y * W + x)];
                p.R.at(x, y) = static_cast<uint8_t>(qRed(c));
                p.G.at(x, y) = static_cast<uint8_t>(qGreen(c));
                p.B.at(x, y) = static_cast<uint8_t>(qBlue(c));
            }
        frames.push_back(std::move(p));
    }
    return frames;
}

std::vector<lv::RgbPlanes> firstOf(const std::vector<lv::RgbPlanes>& frames, size_t n) {
    return {frames.begin(), frames.begin() + static_cast<std::ptrdiff_t>(std::min(n, frames.size()))};
}

std::vector<uint8_t> indices(size_t n, int salt = 0) {
    std::vector<uint8_t> v(n);
    for (size_t i = 0; i < n; ++i) v[i] = static_cast<uint8_t>((i * 7 + static_cast<size_t>(salt)) % 4);
    return v;
}

TEST(GifDecoder, FilesOtherProgramsMadeComposeAsQtsReaderComposesThem) {
    for (const char* name : {"bg-offsets.gif", "bg-transparent.gif", "previous-transparent.gif", "previous-opaque.gif",
                             "mixed.gif", "im-interlaced.gif"}) {
        SCOPED_TRACE(name);
        const QString path = QStringLiteral(GIF_DATA "/") + name;
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        const lv::GifFrames got = decode(f.readAll());
        EXPECT_FALSE(got.damaged);
        EXPECT_EQ(firstDifference(got.frames, qtFrames(path)), "");
    }
}

TEST(GifDecoder, FilesMadeByHandComposeAsQtsReaderComposesThem) {
    const struct {
        const char* what;
        QByteArray gif;
    } cases[] = {
        {"a first frame at an offset, cleared to the background colour after it",
         GifBuilder(4, 3, kColours, 2).control(2).frame(1, 1, 2, 1, {1, 3}).frame(0, 0, 1, 1, {3}).trailer().bytes},
        {"a transparent first frame at an offset, cleared to transparent after it",
         GifBuilder(4, 3, kColours, 2)
             .control(2, 0)
             .frame(1, 1, 2, 2, {0, 1, 2, 0})
             .control(0)
             .frame(0, 0, 1, 1, {3})
             .trailer()
             .bytes},
        {"a later frame cleared to transparent in a GIF whose first frame is opaque",
         GifBuilder(4, 3, kColours)
             .frame(0, 0, 4, 3, indices(12))
             .control(2, 3)
             .frame(1, 0, 2, 2, {3, 2, 2, 3})
             .frame(0, 2, 1, 1, {2})
             .trailer()
             .bytes},
        {"without a global table a frame is cleared to the colour of the top-left pixel",
         GifBuilder(4, 3)
             .frame(0, 0, 4, 3, indices(12), {Y, R, G, B})
             .control(2)
             .frame(1, 1, 2, 2, {1, 2, 3, 0}, {W, K})
             .frame(3, 0, 1, 1, {1}, {G, B})
             .trailer()
             .bytes},
        {"a first frame restored after it gives back the background it was drawn on",
         GifBuilder(4, 3, kColours, 1).control(3).frame(1, 0, 2, 2, {2, 3, 3, 2}).frame(0, 2, 2, 1, {3, 0}).trailer().bytes},
        {"frames restored after them at offsets, with transparency",
         GifBuilder(4, 3, kColours)
             .frame(0, 0, 4, 3, indices(12, 1))
             .control(3, 1)
             .frame(1, 1, 3, 2, {1, 2, 1, 3, 1, 0})
             .control(3)
             .frame(2, 0, 2, 2, {0, 3, 3, 0})
             .frame(0, 0, 1, 1, {2})
             .trailer()
             .bytes},
        {"a transparent index stays for a frame without a control block",
         GifBuilder(4, 1, kColours)
             .frame(0, 0, 4, 1, {1, 1, 1, 1})
             .control(0, 2)
             .frame(0, 0, 4, 1, {2, 3, 2, 3})
             .frame(0, 0, 4, 1, {2, 2, 0, 2})
             .trailer()
             .bytes},
        {"indices past the table of an opaque GIF",
         GifBuilder(4, 1, {R, G}).frame(0, 0, 4, 1, {0, 1, 2, 3}).frame(0, 0, 2, 1, {7, 1}).trailer().bytes},
        {"indices past the table of a transparent GIF",
         GifBuilder(4, 1, {R, G}).control(0, 1).frame(0, 0, 4, 1, {0, 1, 2, 3}).frame(0, 0, 2, 1, {7, 0}).trailer().bytes},
        {"no colour table at all", GifBuilder(3, 1).frame(0, 0, 3, 1, {0, 2, 3}).frame(2, 0, 1, 1, {1}).trailer().bytes},
        {"frames partly and wholly outside the screen",
         GifBuilder(4, 3, kColours, 3)
             .frame(0, 0, 4, 3, indices(12))
             .control(3)
             .frame(2, 1, 3, 3, indices(9, 2))
             .control(1)
             .frame(5, 4, 2, 2, {1, 1, 1, 1})
             .frame(3, 2, 2, 2, {2, 0, 3, 1})
             .trailer()
             .bytes},
        {"an interlaced frame reaching below the screen interlaces the rows on it",
         GifBuilder(3, 6, kColours)
             .frame(0, 0, 3, 6, indices(18))
             .frame(0, 1, 3, 9, indices(27, 3), {}, true)
             .trailer()
             .bytes},
        {"a screen of no size takes the first frame's right and bottom edges",
         GifBuilder(0, 0, kColours).frame(1, 2, 2, 2, {1, 2, 3, 1}).frame(0, 0, 3, 5, indices(15)).trailer().bytes},
        {"zero-size frames between whole ones",
         GifBuilder(3, 2, kColours)
             .frame(0, 0, 3, 2, indices(6))
             .frame(1, 1, 0, 0, {})
             .control(2)
             .frame(1, 1, 4, 0, {})
             .control(1)
             .frame(2, 0, 0, 2, {})
             .frame(0, 1, 1, 1, {3})
             .trailer()
             .bytes},
        {"control blocks of 5 and 10 bytes",
         GifBuilder(3, 1, kColours)
             .frame(0, 0, 3, 1, {1, 2, 3})
             .control(2, 2, 5)
             .frame(0, 0, 3, 1, {2, 2, 1})
             .control(0, 1, 10)
             .frame(1, 0, 2, 1, {1, 3})
             .trailer()
             .bytes},
        {"frames with tables of their own",
         GifBuilder(3, 2, kColours, 1)
             .frame(1, 0, 2, 2, {0, 1, 2, 3})
             .control(2)
             .frame(0, 0, 2, 1, {5, 1}, {R, B, G, W, K, Y, Y, Y})
             .frame(0, 1, 3, 1, {3, 1, 0}, {W, Y, B, G})
             .trailer()
             .bytes},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const lv::GifFrames got = decode(c.gif);
        EXPECT_FALSE(got.damaged);
        EXPECT_EQ(firstDifference(got.frames, qtFrames(c.gif)), "");
    }
}

// Qt's reader draws a few things outside a frame's rectangle, each its own way; this reader keeps to it.
TEST(GifDecoder, NothingIsDrawnOutsideAFramesRectangle) {
    // A zero-size frame at the top left cleared to the background: Qt's reader clears the pixel there.
    const QByteArray zeroCleared =
        GifBuilder(2, 1, kColours, 0).frame(0, 0, 2, 1, {2, 3}).control(2).frame(0, 0, 0, 0, {}).frame(1, 0, 1, 1, {1}).trailer().bytes;
    EXPECT_EQ(firstDifference(decode(zeroCleared).frames, framesOf(2, 1, {{G, B}, {G, B}, {G, R}})), "");

    // Pixels past a frame's last row: Qt's reader draws them on the rows below it.
    const QByteArray excess = GifBuilder(2, 2, kColours)
                                  .frame(0, 0, 2, 2, {1, 1, 1, 1})
                                  .rawFrame(0, 0, 2, 1, 2, subBlocks(literalCodes({2, 3, 3, 2})))
                                  .trailer()
                                  .bytes;
    const lv::GifFrames past = decode(excess);
    EXPECT_FALSE(past.damaged);
    EXPECT_EQ(past.facts[1].end, lv::GifLzw::End::Excess);
    EXPECT_EQ(firstDifference(past.frames, framesOf(2, 2, {{R, R, R, R}, {G, B, R, R}})), "");

    // An interlaced frame of 3 rows stores rows 0, 2, 1: Qt's reader puts the last at row 2 again.
    const QByteArray three = GifBuilder(1, 3, kColours).frame(0, 0, 1, 3, {1, 2, 3}, {}, true).frame(0, 0, 1, 1, {1}).trailer().bytes;
    EXPECT_EQ(firstDifference(decode(three).frames, framesOf(1, 3, {{R, B, G}, {R, B, G}})), "");
}

// Data that end before a frame's last row, in sub-blocks that end whole, damage nothing: the frame is drawn as far
// as they go and the frames after it are read, as Qt's reader reads them.
TEST(GifDecoder, AShortFrameIsDrawnAsFarAsItsDataGoAndTheFramesAfterItAreRead) {
    std::vector<NamedGif> cases = shortFrameGifs();
    const auto interlaced = [](int transparent) {
        GifBuilder made(3, 16, kColours);
        made.frame(0, 0, 3, 16, indices(48, 1)).control(0, transparent);
        // Of its 16 rows: rows 0 and 8 (the first pass), 4 and 12 (the second), two pixels of 2 (the third).
        return made.frame(0, 0, 3, 16, indices(14, 2), {}, true).frame(1, 1, 1, 1, {2}).trailer().bytes;
    };
    cases.push_back({"a short interlaced frame: its rows copied down as far as the next row of their pass", interlaced(-1)});
    cases.push_back({"a short interlaced frame with a transparent index: its rows alone", interlaced(3)});
    cases.push_back({"a frame without a data byte",
                     GifBuilder(2, 1, kColours)
                         .frame(0, 0, 2, 1, {1, 2})
                         .rawFrame(0, 0, 2, 1, 2, subBlocks({}))
                         .frame(1, 0, 1, 1, {3})
                         .trailer()
                         .bytes});
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const lv::GifFrames got = decode(c.bytes);
        EXPECT_FALSE(got.damaged);
        EXPECT_EQ(firstDifference(got.frames, qtFrames(c.bytes)), "");
        EXPECT_TRUE(std::any_of(got.facts.begin(), got.facts.end(),
                                [](const lv::GifFrameFacts& f) { return f.end == lv::GifLzw::End::Short; }));
    }
    // The interlaced frame as worked out by hand: rows 0-3 show row 0, 4-7 row 4, 8-11 row 8, 12-15 row 12, and
    // row 2 begins with its own two pixels. Index i of indices(n, 2) is (7i + 2) mod 4.
    const lv::GifFrames got = decode(interlaced(-1));
    ASSERT_EQ(got.frames.size(), 3u);
    const auto colour = [](int i) { return kColours[static_cast<size_t>((7 * i + 2) % 4)]; };
    const int stored[16] = {0, 0, 0, 0, 2, 2, 2, 2, 1, 1, 1, 1, 3, 3, 3, 3};  // the stored row each row shows
    std::vector<QRgb> want;
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 3; ++x) want.push_back(colour(3 * stored[y] + x));
    want[6] = colour(12);
    want[7] = colour(13);
    EXPECT_EQ(firstDifference({got.frames[1]}, framesOf(3, 16, {want})), "");
}

TEST(GifDecoder, ADamagedFileIsReadAsFarAsItGoes) {
    GifBuilder made(3, 2, kColours);
    made.frame(0, 0, 3, 2, indices(6)).control(0, 1).frame(1, 0, 2, 2, {1, 2, 3, 0});
    // The last frame: its descriptor (10 bytes) from `last`, its code size, its data (4 bytes in one sub-block)
    // from last + 12, the terminator; then the trailer.
    const qsizetype last = made.bytes.size();
    const QByteArray whole = made.frame(0, 0, 3, 2, {3, 3, 2, 2, 1, 1}).trailer().bytes;
    ASSERT_EQ(whole.size(), last + 18);
    const QByteArray broken = GifBuilder(3, 2, kColours)
                                  .frame(0, 0, 3, 2, indices(6))
                                  .rawFrame(0, 0, 3, 2, 2, subBlocks(QByteArray::fromHex("cc01")))  // clear, 1, 7
                                  .trailer()
                                  .bytes;
    const struct {
        const char* what;
        QByteArray gif;
        size_t frames;  // kept, the last as far as it reads
        size_t likeQt;  // of which Qt's reader gives the same
    } cases[] = {
        {"cut inside the last frame's data", whole.left(last + 14), 3, 3},
        {"cut where the last frame's data begin", whole.left(last + 12), 2, 2},
        {"cut inside the last frame's descriptor", whole.left(last + 5), 2, 2},
        {"cut before the trailer", whole.left(whole.size() - 1), 3, 3},
        {"a byte that starts no record before the last frame", whole.left(last) + "X" + whole.mid(last), 2, 2},
        {"a code that means nothing", broken, 2, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const lv::GifFrames got = decode(c.gif);
        EXPECT_TRUE(got.damaged);
        ASSERT_EQ(got.frames.size(), c.frames);
        const std::vector<lv::RgbPlanes> qt = qtFrames(c.gif);
        EXPECT_EQ(firstDifference(firstOf(got.frames, c.likeQt), firstOf(qt, c.likeQt)), "");
    }
    // The broken frame is drawn as far as its codes meant something: its first pixel.
    const lv::GifFrames got = decode(broken);
    lv::RgbPlanes expected = got.frames[0];
    expected.R.at(0, 0) = 255;
    expected.G.at(0, 0) = expected.B.at(0, 0) = 0;
    EXPECT_EQ(got.frames[1], expected);
}

TEST(GifDecoder, TheFirstReadingCountsWhatTheDecodingGives) {
    const QByteArray gif = GifBuilder(2, 2, kColours).frame(0, 0, 2, 2, {1, 2, 3, 0}).frame(0, 0, 1, 0, {}).frame(1, 1, 1, 1, {2}).trailer().bytes;
    for (qsizetype cut : {qsizetype{0}, qsizetype{1}, qsizetype{5}, qsizetype{20}}) {
        SCOPED_TRACE(cut);
        const QByteArray part = gif.left(gif.size() - cut);
        const lv::GifBytes bytes(reinterpret_cast<const uint8_t*>(part.constData()), static_cast<size_t>(part.size()));
        const lv::GifScan scan = lv::scanGif(bytes);
        EXPECT_TRUE(scan.isGif);
        EXPECT_EQ(scan.width, 2);
        EXPECT_EQ(scan.damaged, cut > 0);
        EXPECT_EQ(scan.frames, static_cast<int64_t>(lv::decodeGif(bytes, scan).frames.size()));
    }
    for (const QByteArray& no : {QByteArray(), QByteArray("GIF89a\2\0"), QByteArray("BM") + gif.mid(2)}) {
        const lv::GifBytes bytes(reinterpret_cast<const uint8_t*>(no.constData()), static_cast<size_t>(no.size()));
        EXPECT_FALSE(lv::scanGif(bytes).isGif);
        EXPECT_TRUE(lv::decodeGif(bytes, lv::scanGif(bytes)).frames.empty());
    }
}

}  // namespace
