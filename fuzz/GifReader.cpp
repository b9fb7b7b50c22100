// The GIF reader on any file, with Qt's reader as its oracle, and the import entries and the host's own open on
// the same file:
// - the first reading and the decoding agree on the picture and the frame count, and every frame comes out whole
//   on the picture, its outside column and row 0;
// - the frames equal Qt's frame for frame, short frames and those after them included, up to the first frame Qt's
//   reader cannot be compared on (see qtPartsWay) or a frame whose data hold a code that means nothing; a file
//   that is not damaged gives Qt's frame count;
// - "Import AnimGif", "Open AnimGif" and File > Open leave the host holding the decoded frames and its name the
//   file's, telling of a damaged file and nothing else; or, refusing the file in a sentence, the host as it was,
//   its name included.
#include "exchange/ImportGif.h"
#include "core/PictureBox.h"
#include "gif/GifDecoder.h"
#include "quorvelle/HostWindow.h"
#include "support/FuzzHost.h"
#include "support/GifFiles.h"

#include <QFileInfo>
#include <algorithm>
#include <gif_lib.h>
#include <vector>

using namespace lvfuzz;

namespace {

// Pictures larger than this are passed over: the import weighs such a picture against the machine before it
// decodes, and the fuzzer's memory and time are not the question here (an input runs the reader five times).
constexpr int64_t kMaxPicturePixels = int64_t{1} << 16;
constexpr int64_t kMaxFrames = 32;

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

// The first frame from which on Qt's reader is not compared, because it reads there what no file says: a
// control or application extension whose first sub-block is empty (it takes the terminator for a length and
// reads on inside the next record), a control block shorter than 4 bytes (the missing fields are what an
// earlier block left), a first frame that leaves part of the picture to its background while it has a colour
// table of its own (the colour comes from that table before it is read). Or because it draws what a frame does
// not hold: a zero-size frame (its pixels down a column, a pixel cleared at its corner, or no further frame
// when it is to be restored), pixels past a frame's last row (drawn on the rows below), an interlaced frame of
// 3 or 4 rows on the picture (its passes overrun), a frame wholly outside the picture cleared to the background
// (a strip along the picture's edge).
size_t qtPartsWay(const QByteArray& b, const lv::GifFrames& decoded, int32_t W, int32_t H) {
    size_t frames = 0, way = SIZE_MAX;
    const auto at = [&](qsizetype i) { return i < b.size() ? static_cast<uint8_t>(b[i]) : 0; };
    const auto table = [](uint8_t flags) -> qsizetype { return (flags & 0x80) ? 3 << ((flags & 7) + 1) : 0; };
    qsizetype i = 13 + table(at(10));
    const auto skipSubBlocks = [&] {
        while (i < b.size() && at(i) != 0) i += at(i) + 1;
        ++i;
    };
    while (i < b.size() && way == SIZE_MAX) {
        const uint8_t kind = at(i);
        if (kind == 0x21) {
            const uint8_t label = at(i + 1), first = at(i + 2);
            if ((label == 0xF9 || label == 0xFF) && first == 0) way = frames;
            if (label == 0xF9 && first < 4) way = frames;
            i += 2;
            skipSubBlocks();
        } else if (kind == 0x2C) {
            i += 10 + table(at(i + 9)) + 1;
            skipSubBlocks();
            ++frames;
        } else {
            break;
        }
    }
    for (size_t f = 0; f < decoded.facts.size() && f < way; ++f) {
        const lv::GifFrameHeader& h = decoded.facts[f].header;
        const bool covers = h.left == 0 && h.top == 0 && h.width >= W && h.height >= H;
        const bool outside = h.left >= W || h.top >= H;
        const int32_t onRows = std::min(h.top + h.height, H) - std::min(h.top, H);
        if ((f == 0 && !covers && h.ownColours) || h.width == 0 || h.height == 0 ||
            decoded.facts[f].end == lv::GifLzw::End::Excess || (h.interlaced && (onRows == 3 || onRows == 4)))
            way = f;
        else if (h.disposal == 2 && outside)
            way = f + 1;
    }
    return way;
}

std::vector<lv::RgbPlanes> hostFrames() {
    std::vector<lv::RgbPlanes> frames;
    const quorvelle::Model& m = host().model();
    for (int32_t i = 0; i < m.totalFrames(); ++i) frames.push_back(m.frameRef(i));
    return frames;
}

}  // namespace

// The host's window loads the system's fonts once, which fontconfig keeps for the process's life.
extern "C" const char* __lsan_default_suppressions() { return "leak:libfontconfig.so\n"; }

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    startUp(argc, argv, [] {
        // Frames within and past the screen, interlaced, transparent, to be restored and cleared; a file cut
        // short inside its second frame.
        std::vector<QByteArray> files{
            makeGif(3, 2, {{0, 0, 3, 2, 4}, {1, 0, 2, 2, 2, DISPOSE_PREVIOUS, 1}, {0, 1, 3, 1, 4}}),
            makeGif(4, 9, {{0, 0, 4, 9, 8, DISPOSE_BACKGROUND, NO_TRANSPARENT_COLOR, true}, {2, 5, 4, 6, 2}}),
            makeGif(0, 0, {{1, 1, 2, 2, 2}, {0, 0, 1, 1, 2}}),
            makeGif(6, 5, {{1, 1, 4, 3, 4, DISPOSE_BACKGROUND, 2}, {0, 0, 6, 5, 2, DISPOSE_BACKGROUND}, {3, 2, 4, 4, 8}}),
        };
        QByteArray cut = makeGif(5, 5, {{0, 0, 5, 5, 4}, {0, 0, 5, 5, 4}});
        cut.chop(cut.size() / 4);
        files.push_back(cut);
        // Frames whose data end before their last row, and frames after them.
        for (const lvtest::NamedGif& g : lvtest::shortFrameGifs()) files.push_back(g.bytes);
        return files;
    });
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QByteArray file(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    const lv::GifBytes bytes(data, size);
    const lv::GifScan scan = lv::scanGif(bytes);
    check(scan.frames >= 0 && scan.width >= 0 && scan.height >= 0, "the scan's counts are never negative");
    check(scan.isGif || scan.frames == 0, "a file that is no GIF has no frames");
    const bool fits = int64_t{scan.width} * scan.height <= kMaxPicturePixels && scan.frames <= kMaxFrames;
    const bool picture = scan.width > 0 && scan.height > 0;
    if (!fits && scan.width <= 32766 && scan.height <= 32766 && scan.frames <= 100000) return 0;

    // The reader itself, against Qt's.
    lv::GifFrames decoded;
    if (fits && picture) {
        decoded = lv::decodeGif(bytes, scan);
        check(decoded.frames.size() <= static_cast<size_t>(scan.frames), "no more frames than the scan counted");
        check(decoded.damaged || decoded.frames.size() == static_cast<size_t>(scan.frames),
              "every frame the scan counted, or the file is damaged");
        for (const lv::RgbPlanes& f : decoded.frames)
            for (const lv::ColorPlane* p : {&f.R, &f.G, &f.B}) {
                check(p->W == scan.width && p->H == scan.height, "every frame has the picture's size");
                for (int32_t y = 0; y <= scan.height; ++y) check(p->at(scan.width, y) == 0, "the outside column stays 0");
                for (int32_t x = 0; x <= scan.width; ++x) check(p->at(x, scan.height) == 0, "the outside row stays 0");
            }
        if (scan.isGif && !decoded.frames.empty()) {
            const std::vector<lv::RgbPlanes> qt = lvtest::qtFrames(file, kMaxFrames + 1);
            const bool broken = decoded.facts.back().end == lv::GifLzw::End::Broken;
            const size_t read = decoded.frames.size() - (broken ? 1 : 0);
            const size_t compared = std::min(read, qtPartsWay(file, decoded, scan.width, scan.height));
            check(qt.size() >= compared, "Qt's reader gives the frames this one reads");
            for (size_t i = 0; i < compared; ++i) check(decoded.frames[i] == qt[i], "a frame differs from Qt's");
            if (!decoded.damaged && compared == read)
                check(qt.size() == decoded.frames.size(), "a file that is not damaged has Qt's frame count");
        }
    }

    // Both entries and the host's own open.
    putFile("in.gif", data, size);
    const QString path = tempPath("in.gif");
    const auto named = [&](const QString& name) {
        return host().pictureName() == name && host().fileName() == name;
    };
    resetHost();
    const HostState before = hostState();
    const QString nameBefore = host().pictureName(), fileBefore = host().fileName();
    const auto unchanged = [&] {
        return hostState() == before && host().pictureName() == nameBefore && host().fileName() == fileBefore;
    };
    const QString damagedText = lv::damagedGifText(path, static_cast<int32_t>(decoded.frames.size()));
    ui().fileAnswers = {path};
    lv::Import_Anim_Gif();
    const bool imported = hostState() != before;
    check(!host().locked() && host().progress() == 0, "the host was not given back");
    if (imported) {
        check(fits && picture && decoded.frames.size() >= 2 && hostFrames() == decoded.frames,
              "the import holds other frames");
        check(named(path), "the import did not name the picture after the file");
        check(ui().messages == (decoded.damaged ? QStringList{damagedText} : QStringList()),
              "an import told something else");
    } else {
        check(unchanged(), "a refused import changed the host");
        check(!ui().messages.isEmpty(), "a file refused without a word");
    }
    const HostState afterImport = hostState();
    const QStringList toldByImport = ui().messages;

    resetHost();
    const QString nameBeforeDirect = host().pictureName(), fileBeforeDirect = host().fileName();
    ui().fileAnswers = {path};
    static lv::PictureBox box;
    lv::Import_Anim_Gif_Direct(box);
    check(hostState() == (imported ? afterImport : before), "Open AnimGif holds what Import AnimGif holds");
    // This entry names nothing, whether it takes the file or not.
    check(host().pictureName() == nameBeforeDirect && host().fileName() == fileBeforeDirect,
          "Open AnimGif named the picture");
    check(ui().messages == toldByImport, "Open AnimGif told otherwise than Import AnimGif");
    check(box.picture().isNull(), "the box was not emptied");

    if (scan.isGif) {
        resetHost();
        const QString nameBeforeOpen = host().pictureName(), fileBeforeOpen = host().fileName();
        static quorvelle::HostWindow window(host());
        ui().clear();
        if (window.openFile(path)) {
            check(fits && picture && !decoded.frames.empty(), "the host opened what it cannot hold");
            check(decoded.frames.size() == 1 ? host().model().current() == decoded.frames[0] && host().model().totalFrames() == 0
                                             : hostFrames() == decoded.frames,
                  "the host's open holds other frames than the import");
            check(!imported || hostFrames() == afterImport.frames, "the host's open and the import differ");
            check(host().fileName() == path && host().pictureName() == QFileInfo(path).fileName(),
                  "the host's open named the picture otherwise");
            const QString told = lv::damagedGifText(path, static_cast<int32_t>(decoded.frames.size()));
            check(ui().messages == (decoded.damaged ? QStringList{told} : QStringList()),
                  "the host's open told something else");
        } else {
            check(!imported, "the host refused what the import took");
            check(hostState() == before && host().pictureName() == nameBeforeOpen && host().fileName() == fileBeforeOpen,
                  "a file the host refused changed it");
            check(ui().messages.size() == 1, "the host refused a file without a word");
        }
    }
    return 0;
}
