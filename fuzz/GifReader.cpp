// The GIF import's reader on any file: the first reading (which counts the frames that read whole and finds the
// canvas) and the frame-by-frame decoding must agree on the frame count, and every frame comes out whole on the
// canvas, its outside column and row left 0, whatever the file's frames claim of their places and colours.
#include "exchange/GifDecoder.h"
#include "support/FuzzHost.h"

#include <gif_lib.h>
#include <utility>
#include <vector>

using namespace lvfuzz;

namespace {

// Canvases larger than this are passed over: the import asks the host whether such a picture fits before it
// decodes, and the fuzzer's memory is not the question here.
constexpr int64_t kMaxCanvasPixels = int64_t{1} << 20;
constexpr int32_t kMaxFrames = 64;

struct MadeFrame {
    int left, top, width, height;
    int colours;  // a table of this many entries, a power of two
    int disposal = DISPOSAL_UNSPECIFIED;
    int transparent = NO_TRANSPARENT_COLOR;
    bool interlaced = false;
};

int toBytes(GifFileType* g, const GifByteType* data, int n) {
    static_cast<QByteArray*>(g->UserData)->append(reinterpret_cast<const char*>(data), n);
    return n;
}

// A GIF of the given screen and frames, each frame's pixels running through its colours.
QByteArray makeGif(int width, int height, const std::vector<MadeFrame>& frames) {
    QByteArray out;
    int error = 0;
    GifFileType* g = EGifOpen(&out, toBytes, &error);
    check(g != nullptr, "EGifOpen");
    EGifSetGifVersion(g, true);
    EGifPutScreenDesc(g, width, height, 8, 0, nullptr);
    for (const MadeFrame& f : frames) {
        GraphicsControlBlock control{f.disposal, false, 0, f.transparent};
        GifByteType ext[4];
        EGifGCBToExtension(&control, ext);
        EGifPutExtension(g, GRAPHICS_EXT_FUNC_CODE, 4, ext);
        ColorMapObject* map = GifMakeMapObject(f.colours, nullptr);
        for (int i = 0; i < f.colours; ++i)
            map->Colors[i] = {static_cast<GifByteType>(40 * i), static_cast<GifByteType>(255 - 30 * i),
                              static_cast<GifByteType>(17 * i)};
        EGifPutImageDesc(g, f.left, f.top, f.width, f.height, f.interlaced, map);
        GifFreeMapObject(map);
        std::vector<GifPixelType> line(static_cast<size_t>(f.width));
        for (int y = 0; y < f.height; ++y) {
            for (int x = 0; x < f.width; ++x) line[static_cast<size_t>(x)] = static_cast<GifPixelType>((x + y) % f.colours);
            EGifPutLine(g, line.data(), f.width);
        }
    }
    EGifCloseFile(g, &error);
    return out;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    startUp(argc, argv, [] {
        // Frames within and past the screen, interlaced, transparent, to be restored and cleared; the last
        // file cut short inside its second frame.
        std::vector<QByteArray> files{
            makeGif(3, 2, {{0, 0, 3, 2, 4}, {1, 0, 2, 2, 2, DISPOSE_PREVIOUS, 1}, {0, 1, 3, 1, 4}}),
            makeGif(4, 9, {{0, 0, 4, 9, 8, DISPOSE_BACKGROUND, NO_TRANSPARENT_COLOR, true}, {2, 5, 4, 6, 2}}),
            makeGif(0, 0, {{1, 1, 2, 2, 2}, {0, 0, 1, 1, 2}}),
        };
        QByteArray cut = makeGif(5, 5, {{0, 0, 5, 5, 4}, {0, 0, 5, 5, 4}});
        cut.chop(cut.size() / 4);
        files.push_back(cut);
        return files;
    });
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    putFile("in.gif", data, size);
    const QString path = tempPath("in.gif");
    const lv::GifScan scan = lv::scanGif(path);
    check(scan.frames >= 0 && scan.W >= 0 && scan.H >= 0, "the scan's counts are never negative");
    check(scan.isGif || scan.frames == 0, "a file that is no GIF has no frames");
    if (scan.frames == 0 || scan.frames > kMaxFrames || scan.W == 0 || scan.H == 0 ||
        int64_t{scan.W} * scan.H > kMaxCanvasPixels)
        return 0;
    lv::GifDecoder decoder(path, scan.W, scan.H);
    lv::RgbPlanes frame;
    int32_t frames = 0;
    while (decoder.next(frame)) {
        ++frames;
        check(frames <= scan.frames, "the decoder gives no more frames than the scan counted");
        for (const lv::ColorPlane* p : {&frame.R, &frame.G, &frame.B}) {
            check(p->W == scan.W && p->H == scan.H, "every frame has the canvas's size");
            for (int32_t y = 0; y <= scan.H; ++y) check(p->at(scan.W, y) == 0, "the outside column stays 0");
            for (int32_t x = 0; x <= scan.W; ++x) check(p->at(x, scan.H) == 0, "the outside row stays 0");
        }
    }
    check(frames == scan.frames, "the decoder gives every frame the scan counted");
    return 0;
}
