// Reading a GIF when memory runs short where the guard cannot see it coming (an address-space cap), and the peak
// memory of a reading the guard let through: each in a child process (gif_memory_probe) with the program's two
// windows, so that the window's refresh is part of what is weighed.
#include "support/AddressSpaceLimit.h"
#include "support/ChildProbes.h"
#include "support/GifFiles.h"

#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <algorithm>
#include <iostream>

namespace {

constexpr const char* kSkip = "the sanitizers' shadow memory cannot live under an address-space cap";

const char* const kEntries[] = {"import", "open", "file"};
const char* entryName(const QString& entry) {
    return entry == "import" ? "Import AnimGif" : entry == "open" ? "Open AnimGif" : "File > Open";
}

// A screen of W x H in the colour of index 0 with `frames` frames of 1 x 1 pixel at (i, 0) in the colour of index
// 1, each drawn over the ones before: every frame of the file can be told from a blank one and from the others.
QString writeScreenGif(const QTemporaryDir& dir, int W, int H, int frames) {
    lvtest::GifBuilder gif(W, H, {qRgb(0, 0, 0), qRgb(255, 0, 0), qRgb(0, 255, 0), qRgb(0, 0, 255)});
    for (int i = 0; i < frames; ++i) gif.frame(i, 0, 1, 1, {1});
    gif.trailer();
    const QString path = dir.path() + QStringLiteral("/screen.gif");
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly) || f.write(gif.bytes) != gif.bytes.size()) return {};
    return path;
}

// A screen of 6000 x 2000 whose frames have several sizes, from 1 x 1 to the whole screen and back, the larger
// ones given back (disposal 3) before the next, their data packed small: frame i is drawn from (0, 0) in the colour
// of index 0 with the first i + 1 pixels of its top row in the colour of index 1, the last one a 1 x 1 frame at
// (i, 0), so that the probe tells each frame of the file as it tells those of writeScreenGif.
constexpr int kMixedFrames = 12;
QString writeMixedGif(const QTemporaryDir& dir) {
    const struct {
        int width, height, disposal;
    } sizes[kMixedFrames - 1] = {{1, 1, 1},       {6, 2, 1},       {60, 20, 1},     {600, 200, 1},
                                 {1500, 500, 1},  {3000, 1000, 3}, {6000, 2000, 3}, {4500, 1500, 3},
                                 {3000, 1000, 1}, {1500, 500, 3},  {600, 200, 1}};
    lvtest::GifBuilder gif(6000, 2000, {qRgb(0, 0, 0), qRgb(255, 0, 0), qRgb(0, 255, 0), qRgb(0, 0, 255)});
    for (int i = 0; i < kMixedFrames - 1; ++i) {
        std::vector<uint8_t> indices(static_cast<size_t>(sizes[i].width) * sizes[i].height, 0);
        std::fill_n(indices.begin(), i + 1, 1);
        gif.control(sizes[i].disposal)
            .rawFrame(0, 0, sizes[i].width, sizes[i].height, 2, lvtest::subBlocks(lvtest::packedCodes(indices)));
    }
    gif.frame(kMixedFrames - 1, 0, 1, 1, {1}).trailer();
    const QString path = dir.path() + QStringLiteral("/mixed.gif");
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly) || f.write(gif.bytes) != gif.bytes.size()) return {};
    return path;
}

// A 7000 x 7000 PNG of one colour, 196 MB decoded and a few hundred KB on disk.
QString writeLargePng(const QTemporaryDir& dir) {
    QImage img(7000, 7000, QImage::Format_RGB32);
    img.fill(qRgb(10, 20, 30));
    const QString path = dir.path() + QStringLiteral("/large.png");
    return img.save(path, "PNG", 80) ? path : QString();
}

std::vector<lvtest::Finding> runProbes(const std::vector<QStringList>& arguments) {
    return lvtest::runProbes(QStringLiteral(GIF_MEMORY_PROBE), arguments);
}

// Which of the three ends a reading that ran short may come to, or what else happened.
enum class End { Kept, Partial, Whole, Other };
struct Verdict {
    End end;
    QString words;  // the table's "what happened"
};
Verdict judge(const lvtest::Finding& f, int frames) {
    if (!f.died.isEmpty()) return {End::Other, f.died};
    const QString messages = f["messages"];
    const QString said = messages.isEmpty() ? QStringLiteral("no message") : '"' + messages + '"';
    const int read = f["read"].toInt();
    static const QRegularExpression memory(QStringLiteral("^screen\\.gif is \\d+ x \\d+ pixels with \\d+ frames, which "
                                                          "needs [0-9.]+ [KMG]B of memory; [^|]*\\.$"));
    if (f["kept"] == "1")
        return {memory.match(messages).hasMatch() ? End::Kept : End::Other, QStringLiteral("kept, ") + said};
    const QString late = QStringLiteral("screen.gif: %1 of %2 frames were read; there was no memory for the rest.")
                             .arg(read)
                             .arg(frames);
    const bool partial = read >= 1 && read < frames && f["frames"].toInt() == frames &&
                         (messages == late || messages == "Error when reading file " + late);
    if (partial) return {End::Partial, QStringLiteral("%1 of %2 frames, ").arg(read).arg(frames) + said};
    const bool whole = read == frames && f["frames"].toInt() == frames && messages.isEmpty();
    return {whole ? End::Whole : End::Other,
            QStringLiteral("%1 frames, %2 of the file, ").arg(f["frames"]).arg(read) + said};
}

// Each entry reads a GIF of a 4000 x 4000 screen (131 bytes) with seven 1 x 1 frames under address-space caps from
// none to more than the reading needs, in steps: the process always survives, and each step ends with the host's
// animation kept and the memory sentence, with the frames read so far and the late sentence, or with every frame.
TEST(GifMemory, ReadingUnderAnAddressSpaceCapKeepsTheWorkOrSaysWhatItRead) {
    if (!lvtest::ADDRESS_SPACE_LIMIT_WORKS) GTEST_SKIP() << kSkip;
    QTemporaryDir dir;
    const QString gif = writeScreenGif(dir, 4000, 4000, 7);
    ASSERT_FALSE(gif.isEmpty());
    std::vector<uint64_t> headrooms;
    for (uint64_t mb = 0; mb <= 832; mb += 64) headrooms.push_back(mb << 20);
    std::map<QString, std::vector<End>> ends;
    std::cout << "| entry | cap over what is mapped | what happened |\n|---|---|---|\n";
    // Two steps at a time: six children side by side.
    for (size_t step = 0; step < headrooms.size(); step += 2) {
        std::vector<QStringList> args;
        for (size_t s = step; s < std::min(step + 2, headrooms.size()); ++s)
            for (const char* entry : kEntries)
                args.push_back({QStringLiteral("cap"), entry, gif, QString::number(headrooms[s])});
        const std::vector<lvtest::Finding> found = runProbes(args);
        for (size_t k = 0; k < found.size(); ++k) {
            const char* entry = kEntries[k % std::size(kEntries)];
            const uint64_t headroom = headrooms[step + k / std::size(kEntries)];
            const Verdict v = judge(found[k], 7);
            ends[entry].push_back(v.end);
            std::cout << "| " << entryName(entry) << " | " << (headroom >> 20) << " MB | " << v.words.toStdString()
                      << " |\n";
            EXPECT_NE(v.end, End::Other) << entryName(entry) << " at " << (headroom >> 20)
                                         << " MB: " << v.words.toStdString();
        }
    }
    for (const char* entry : kEntries) {
        SCOPED_TRACE(entryName(entry));
        EXPECT_EQ(ends[entry].front(), End::Kept);  // refused at once
        EXPECT_EQ(ends[entry].back(), End::Whole);
    }
}

// A reading the guard lets through never holds more than the guard said it needs, window refresh included, and
// the guard asks for no more than a quarter over what it holds: the rise of the child's resident memory over
// the entry, against the figure its refusal with nothing free names.
// A file of frames of several sizes, of which the host keeps every one at the picture's size, included.
TEST(GifMemory, ThePeakOfAnAcceptedReadingStaysWithinTheGuardsFigure) {
    if (!lvtest::ADDRESS_SPACE_LIMIT_WORKS) GTEST_SKIP() << kSkip;
    QTemporaryDir dir;
    const struct {
        QString gif;
        int frames;
    } files[] = {{writeScreenGif(dir, 4000, 4000, 7), 7}, {writeMixedGif(dir), kMixedFrames}};
    for (const auto& file : files) {
        ASSERT_FALSE(file.gif.isEmpty());
        for (const char* entry : kEntries) {
            SCOPED_TRACE(QFileInfo(file.gif).fileName().toStdString() + ", " + entryName(entry));
            const lvtest::Finding f = runProbes({{QStringLiteral("peak"), entry, file.gif}}).front();
            ASSERT_EQ(f.died, "");
            EXPECT_EQ(judge(f, file.frames).end, End::Whole) << judge(f, file.frames).words.toStdString();
            const double figure = f["figure"].toDouble(), peak = f["peak"].toDouble();
            std::cout << QFileInfo(file.gif).fileName().toStdString() << ", " << entryName(entry)
                      << ": the guard's figure " << figure / 1e6 << " MB, the peak " << peak / 1e6 << " MB ("
                      << figure / peak << " times)\n";
            ASSERT_GT(peak, 0);
            EXPECT_LE(peak, figure);
            EXPECT_LE(figure, 1.25 * peak);
        }
    }
}

// The same for a picture read through Qt's reader, larger than Qt's own default limit, by both Open commands.
TEST(GifMemory, ThePeakOfAnAcceptedPictureStaysWithinTheGuardsFigure) {
    if (!lvtest::ADDRESS_SPACE_LIMIT_WORKS) GTEST_SKIP() << kSkip;
    QTemporaryDir dir;
    const QString png = writeLargePng(dir);
    ASSERT_FALSE(png.isEmpty());
    for (const char* entry : {"file", "swap"}) {
        const lvtest::Finding f = runProbes({{QStringLiteral("peak"), entry, png}}).front();
        SCOPED_TRACE(entry);
        ASSERT_EQ(f.died, "");
        EXPECT_EQ(f["messages"], "");
        const double figure = f["figure"].toDouble(), peak = f["peak"].toDouble();
        std::cout << "large.png, " << (entry == std::string("file") ? "File > Open" : "Open into Swap Buffer")
                  << ": the guard's figure " << figure / 1e6 << " MB, the peak " << peak / 1e6 << " MB ("
                  << figure / peak << " times)\n";
        ASSERT_GT(peak, 0);
        EXPECT_LE(peak, figure);
        EXPECT_LE(figure, 1.25 * peak);
    }
}

}  // namespace
