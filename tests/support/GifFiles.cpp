/*
 * Writes GIF files byte by byte for tests and reads GIFs back through Qt's reader. GifBuilder
 * appends records to its public `bytes` in the order a caller chains them: the constructor writes
 * the signature and logical screen, control, frame and rawFrame add records, and trailer closes
 * the file. literalCodes and packedCodes make LZW code streams that subBlocks wraps for a frame's
 * data. qtFrames decodes a file into planes, and firstDifference compares two such lists.
 */
#include "support/GifFiles.h"

#include <QBuffer>
#include <QFile>
#include <QImageReader>
#include <string>

namespace lvtest {

namespace {

// Two bytes, low byte first, as GIF stores each 16-bit field.
void le16(QByteArray& b, int v) {
    b += char(v & 255);
    b += char((v >> 8) & 255);
}

// Flags of a colour table of n entries (n a power of two from 2 to 256) and the table itself.
int tableBits(size_t n) {
    // Counts up until 2 << bits reaches n: for 5 colours 2 << 1 = 4 is short and 2 << 2 = 8 is
    // enough, so 2, and the flags then announce a table of 8.
    int bits = 0;
    while ((size_t{2} << bits) < n) ++bits;
    return bits;
}
QByteArray table(const std::vector<QRgb>& colours) {
    QByteArray t;
    // The table is padded with black entries to the 2 << bits the flags announce, so 5 colours are
    // written as 8 entries.
    for (size_t i = 0; i < (size_t{2} << tableBits(colours.size())); ++i) {
        const QRgb c = i < colours.size() ? colours[i] : 0;
        t += char(qRed(c));
        t += char(qGreen(c));
        t += char(qBlue(c));
    }
    return t;
}

}  // namespace

GifBuilder::GifBuilder(int width, int height, const std::vector<QRgb>& colours, int background) {
    bytes = "GIF89a";
    le16(bytes, width);
    le16(bytes, height);
    // 0x80 marks a global table and the low three bits give its size; with no colours the flags
    // are 0 and no table follows.
    bytes += char(colours.empty() ? 0 : 0x80 | tableBits(colours.size()));
    bytes += char(background);
    // The pixel aspect ratio byte, 0 for none given.
    bytes += char(0);
    if (!colours.empty()) bytes += table(colours);
}

GifBuilder& GifBuilder::control(int disposal, int transparent, int length) {
    QByteArray block;
    // Disposal goes in bits 2 to 4, and bit 0 says a transparent index is given.
    block += char((disposal << 2) | (transparent >= 0 ? 1 : 0));
    block += QByteArray(2, 0);  // delay
    block += char(transparent >= 0 ? transparent : 0);
    // The 4 bytes are cut to `length`, or padded with bytes of 7 up to it, so the block always
    // holds exactly the `length` its size byte declares.
    block = block.left(length) + QByteArray(std::max(0, length - 4), char(7));
    // Extension introducer and graphic control label, then the size byte, the block and a zero
    // terminator.
    bytes += QByteArray::fromHex("21f9") + char(length) + block + char(0);
    return *this;
}

GifBuilder& GifBuilder::frame(int left, int top, int width, int height, const std::vector<uint8_t>& indices,
                              const std::vector<QRgb>& colours, bool interlaced) {
    // Starts at 2, the smallest code size, and grows until every index is below 2^codeSize: an
    // index of 4 gives 3.
    int codeSize = 2;
    for (uint8_t i : indices)
        while (i >= (1 << codeSize)) ++codeSize;
    // The local table flags as in the header, with 0x40 marking interlaced rows.
    descriptor(left, top, width, height, (colours.empty() ? 0 : 0x80 | tableBits(colours.size())) | (interlaced ? 0x40 : 0));
    if (!colours.empty()) bytes += table(colours);
    bytes += char(codeSize);
    bytes += subBlocks(literalCodes(indices, codeSize));
    return *this;
}

// No local table is written, and `blocks` go in unchanged, so the caller supplies the terminator.
GifBuilder& GifBuilder::rawFrame(int left, int top, int width, int height, int codeSize, const QByteArray& blocks) {
    descriptor(left, top, width, height, 0);
    bytes += char(codeSize);
    bytes += blocks;
    return *this;
}

void GifBuilder::descriptor(int left, int top, int width, int height, int flags) {
    bytes += char(0x2C);
    le16(bytes, left);
    le16(bytes, top);
    le16(bytes, width);
    le16(bytes, height);
    bytes += char(flags);
}

GifBuilder& GifBuilder::trailer() {
    bytes += char(0x3B);
    return *this;
}

QByteArray literalCodes(const std::vector<uint8_t>& indices, int codeSize, bool end) {
    QByteArray out;
    uint32_t bits = 0;
    int count = 0;
    const int width = codeSize + 1, clear = 1 << codeSize;
    const auto put = [&](int code) {
        bits |= static_cast<uint32_t>(code) << count;
        // Codes are packed from the low bits up, each codeSize + 1 bits wide, and every full byte
        // is emitted at once.
        for (count += width; count >= 8; count -= 8, bits >>= 8) out += char(bits & 255);
    };
    // After a clear the first index adds no entry and each one after adds one; the code size would grow once
    // 2^codeSize - 2 entries were added, so a clear comes before that.
    const size_t run = static_cast<size_t>(clear) - 2;
    for (size_t i = 0; i < indices.size(); ++i) {
        // With codeSize 2 the clear code is 4 and the run is 2: a clear before index 0 and after
        // every second index, so the codes stay 3 bits wide.
        if (i % run == 0) put(clear);
        put(indices[i]);
    }
    // The end code is clear + 1; it is left out for data that stop without one.
    if (end) put(clear + 1);
    // Flushes the last partial byte, its unused high bits zero.
    if (count > 0) out += char(bits & 255);
    return out;
}

QByteArray packedCodes(const std::vector<uint8_t>& indices, int codeSize) {
    QByteArray out;
    uint32_t bits = 0;
    int count = 0, width = codeSize + 1;
    const int clear = 1 << codeSize;
    const auto put = [&](int code) {
        bits |= static_cast<uint32_t>(code) << count;
        for (count += width; count >= 8; count -= 8, bits >>= 8) out += char(bits & 255);
    };
    // Indexed by (string code << 8) | next index; 0 can mean none because codes from clear + 2 up
    // are the only ones stored.
    std::vector<uint16_t> longer(size_t{4096} << 8, 0);  // the code of a string and one index more, 0 for none
    int next = clear + 2;
    put(clear);
    if (!indices.empty()) {
        // `string` is the code of the longest match so far, and a single index is its own code.
        int string = indices[0];
        for (size_t i = 1; i < indices.size(); ++i) {
            uint16_t& code = longer[(static_cast<size_t>(string) << 8) | indices[i]];
            if (code != 0) {
                string = code;
                continue;
            }
            // The match is emitted before its one-longer string is added to the table.
            put(string);
            // The decoder makes this entry one code later, and widens its codes once it reaches 2^width.
            if (next < 4096) {
                // At 4096 entries no more are added and no clear is sent, so the table stays as it
                // is to the end.
                code = static_cast<uint16_t>(next++);
                // With codeSize 2 and width 3, assigning code 8 makes next 9, and from then on
                // codes are 4 bits.
                if (next == (1 << width) + 1 && width < 12) ++width;
            }
            string = indices[i];
        }
        // The last match is still pending when the input ends.
        put(string);
    }
    put(clear + 1);
    if (count > 0) out += char(bits & 255);
    return out;
}

QByteArray subBlocks(const QByteArray& data) {
    QByteArray out;
    // 600 bytes become blocks of 255, 255 and 90, then the zero terminator; empty data yields only
    // the terminator.
    for (qsizetype at = 0; at < data.size(); at += 255) {
        const QByteArray block = data.mid(at, 255);
        out += char(block.size());
        out += block;
    }
    return out + char(0);
}

std::vector<NamedGif> shortFrameGifs() {
    const std::vector<QRgb> colours{qRgb(0, 0, 0), qRgb(255, 0, 0), qRgb(0, 255, 0), qRgb(0, 0, 255)};
    const auto run = [](size_t n, size_t salt) {
        std::vector<uint8_t> v(n);
        // Indices 0 to 3 that vary with i and `salt`, repeatable for each call.
        for (size_t i = 0; i < n; ++i) v[i] = static_cast<uint8_t>((i * 5 + i / 7 + salt) % 4);
        return v;
    };
    const auto shortFirst = [&] {
        // 73 indices of a 10 x 8 frame followed by an end code, so the data stop three pixels into
        // the last row, which begins at pixel 70.
        return GifBuilder(10, 8, colours).rawFrame(0, 0, 10, 8, 2, subBlocks(literalCodes(run(73, 0))));
    };
    const auto shortMiddle = [&] {
        // 42 of the 48 pixels of an 8 x 6 frame with no end code, ending inside the sixth row,
        // which holds pixels 40 to 47.
        return GifBuilder(10, 8, colours)
            .frame(0, 0, 10, 8, run(80, 1))
            .rawFrame(1, 1, 8, 6, 2, subBlocks(literalCodes(run(42, 2), 2, false)));
    };
    return {
        {"a short first frame, then frames that do not cover the screen",
         shortFirst().frame(2, 2, 4, 3, run(12, 3)).frame(6, 5, 4, 3, run(12, 1)).trailer().bytes},
        {"a short first frame, then one that covers the screen",
         shortFirst().frame(0, 0, 10, 8, run(80, 2)).frame(3, 3, 2, 2, run(4, 0)).trailer().bytes},
        {"a short middle frame, then a frame that does not cover the screen",
         shortMiddle().frame(0, 4, 5, 4, run(20, 3)).trailer().bytes},
        {"a short middle frame, then one that covers the screen",
         shortMiddle().frame(0, 0, 10, 8, run(80, 3)).trailer().bytes},
    };
}

std::vector<lv::RgbPlanes> qtFrames(const QByteArray& gif, size_t most) {
    QBuffer buffer;
    buffer.setData(gif);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer, "gif");
    std::vector<lv::RgbPlanes> frames;
    // Reading stops after `most` frames or at the first null image the reader returns.
    for (QImage f; frames.size() < most && !(f = reader.read()).isNull();) {
        const QImage img = f.convertToFormat(QImage::Format_ARGB32);
        lv::RgbPlanes p(img.width(), img.height());
        for (int y = 0; y < img.height(); ++y)
            for (int x = 0; x < img.width(); ++x) {
                const QRgb c = reinterpret_cast<const QRgb*>(img.constScanLine(y))[x];
                // Fully transparent pixels are skipped and keep the values the planes start with.
                if (qAlpha(c) == 0) continue;
                p.R.at(x, y) = static_cast<uint8_t>(qRed(c));
                p.G.at(x, y) = static_cast<uint8_t>(qGreen(c));
                p.B.at(x, y) = static_cast<uint8_t>(qBlue(c));
            }
        frames.push_back(std::move(p));
    }
    return frames;
}

std::vector<lv::RgbPlanes> qtFrames(const QString& path) {
    QFile f(path);
    // A file that cannot be opened yields no frames.
    return f.open(QIODevice::ReadOnly) ? qtFrames(f.readAll()) : std::vector<lv::RgbPlanes>();
}

std::string firstDifference(const std::vector<lv::RgbPlanes>& got, const std::vector<lv::RgbPlanes>& want) {
    if (got.size() != want.size())
        return std::to_string(got.size()) + " frames where " + std::to_string(want.size()) + " were wanted";
    for (size_t i = 0; i < got.size(); ++i) {
        const lv::RgbPlanes &g = got[i], &w = want[i];
        // Sizes are compared before pixels, so a size mismatch is reported without comparing any
        // pixels.
        if (g.W() != w.W() || g.H() != w.H())
            return "frame " + std::to_string(i) + " is " + std::to_string(g.W()) + " x " + std::to_string(g.H());
        // The loops run to W and H inclusive and check channels 0 to 2 through g[c], naming the
        // first pixel and channel that differ.
        for (int32_t y = 0; y <= g.H(); ++y)
            for (int32_t x = 0; x <= g.W(); ++x)
                for (int c = 0; c < 3; ++c)
                    if (g[c].at(x, y) != w[c].at(x, y))
                        return "frame " + std::to_string(i) + " at " + std::to_string(x) + "," + std::to_string(y) +
                               " channel " + std::to_string(c) + ": " + std::to_string(g[c].at(x, y)) + " where " +
                               std::to_string(w[c].at(x, y)) + " was wanted";
    }
    return {};
}

}  // namespace lvtest
