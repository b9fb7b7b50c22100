// The bitmap reader of the GIF import (a frame file becoming the host's new picture) on any file: a refused
// file changes nothing in the host; an accepted one becomes the picture exactly as the file holds it.
#include "core/BitmapWriter.h"
#include "core/StoredAnimation.h"
#include "exchange/ImportGif.h"
#include "support/FuzzHost.h"

#include <optional>

using namespace lvfuzz;

namespace {

// What the file holds, read here on its own terms; none when the reader must refuse it.
std::optional<HostState> expected(const QByteArray& b) {
    const qint64 n = b.size();
    auto byte = [&](qint64 i) { return static_cast<uint32_t>(static_cast<uint8_t>(b[i])); };
    auto u32 = [&](qint64 i) { return byte(i) | byte(i + 1) << 8 | byte(i + 2) << 16 | byte(i + 3) << 24; };
    if (n < 54 || b[0] != 'B' || b[1] != 'M') return std::nullopt;
    const qint64 info = u32(14);
    if (info < 40 || 14 + info > n) return std::nullopt;
    const auto W = static_cast<int32_t>(u32(18)), H = static_cast<int32_t>(u32(22));
    const uint32_t bits = byte(28) | byte(29) << 8;
    if (u32(30) != 0 || (bits != 8 && bits != 24)) return std::nullopt;
    if (W < 1 || H < 1 || !lv::hostAcceptsPictureSize(W, H)) return std::nullopt;
    const qint64 palette = 14 + info, colors = u32(46) ? u32(46) : 256;
    if (bits == 8 && (colors > 256 || palette + 4 * colors > n)) return std::nullopt;
    const qint64 stride = (qint64(W) * bits + 31) / 32 * 4, rows = u32(10);
    if (rows + stride * H > n) return std::nullopt;
    lv::RgbPlanes p(W, H);
    for (int32_t r = 0; r < H; ++r)
        for (int32_t x = 0; x < W; ++x) {
            qint64 at = rows + stride * r + (bits / 8) * x;
            if (bits == 8) {
                if (byte(at) >= colors) return std::nullopt;
                at = palette + 4 * byte(at);
            }
            p.B.at(x, H - 1 - r) = static_cast<uint8_t>(byte(at));
            p.G.at(x, H - 1 - r) = static_cast<uint8_t>(byte(at + 1));
            p.R.at(x, H - 1 - r) = static_cast<uint8_t>(byte(at + 2));
        }
    HostState s = newAnimation(W, H, {p});
    s.frames.clear();  // frame 0 is a new picture; the import makes the frames next
    return s;
}

// A 3 x 2 picture of 8 bits with a palette of 4 colours and rows 4 bytes apart.
QByteArray paletteFile() {
    QByteArray b(54 + 16 + 8, '\0');
    const int fields[][3] = {{2, 78, 4}, {10, 70, 4}, {14, 40, 4}, {18, 3, 4}, {22, 2, 4}, {26, 1, 2}, {28, 8, 2},
                             {46, 4, 4}};
    for (const auto& [at, value, size] : fields)
        for (int k = 0; k < size; ++k) b[at + k] = static_cast<char>((value >> (8 * k)) & 255);
    b[0] = 'B';
    b[1] = 'M';
    for (int i = 0; i < 16; ++i) b[54 + i] = static_cast<char>(60 * (i / 4) + i % 4);
    const char indices[] = {0, 1, 2, 0, 3, 2, 1, 0};
    for (int i = 0; i < 8; ++i) b[70 + i] = indices[i];
    return b;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    startUp(argc, argv, [] {
        // Pictures of a few widths (every row padding), written by the program's own bitmap writer.
        std::vector<QByteArray> files{paletteFile()};
        for (int32_t W : {1, 2, 3, 4}) {
            lv::RgbPlanes p(W, 2);
            for (size_t i = 0; i < p.R.px.size(); ++i) p.R.px[i] = p.G.px[i] = static_cast<uint8_t>(37 * i);
            lv::writeBitmap24(tempPath("start.bmp"), p.R, p.G, p.B);
            files.push_back(takeFile("start.bmp"));
        }
        return files;
    });
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    resetHost();
    putFile("gif_frame-0.bmp", data, size);
    const HostState before = hostState();
    const std::optional<HostState> file = expected(QByteArray::fromRawData(reinterpret_cast<const char*>(data),
                                                                          static_cast<qsizetype>(size)));
    try {
        lv::Load_Bitmap_Frame(tempPath("gif_frame-0.bmp"), 0);
    } catch (const lv::FileError& e) {
        lv::HostObject().Quo_MessageBox(QString::fromUtf8(e.what()));  // as the import shows it
    }
    checkRead(before, file);
    return 0;
}
