#include "converter/Convert.h"

#include "converter/Bitmap.h"
#include "converter/ChangedRect.h"
#include "converter/FrameChain.h"
#include "converter/FrameDelta.h"
#include "converter/FrameReport.h"
#include "converter/GifCodec.h"
#include "converter/GifWriter.h"
#include "converter/Indexing.h"
#include "converter/KeptPalette.h"
#include "converter/Png.h"

#include <algorithm>
#include <atomic>
#include <cctype>
#include <charconv>
#include <exception>
#include <mutex>
#include <sys/stat.h>
#include <thread>

namespace converter {

namespace {

std::string lower(std::string s) {
    for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

int32_t number(const std::string& option, const std::string& text) {
    int32_t v = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
    if (ec != std::errc() || end != text.data() + text.size())
        throw Error("invalid argument for " + option + ": '" + text + "'");
    return v;
}

uint32_t colour(const std::string& option, const std::string& text) {
    const std::string t = lower(text);
    unsigned r = 0, g = 0, b = 0;
    char tail = 0;
    if (t.size() == 7 && t[0] == '#' && std::sscanf(t.c_str() + 1, "%2x%2x%2x%c", &r, &g, &b, &tail) == 3)
        return r << 16 | g << 8 | b;
    if (std::sscanf(t.c_str(), " rgb ( %u , %u , %u ) %c", &r, &g, &b, &tail) == 3 && r < 256 && g < 256 && b < 256)
        return r << 16 | g << 8 | b;
    throw Error("unrecognized color for " + option + ": '" + text + "'");
}

Dispose disposal(const std::string& text) {
    const std::string t = lower(text);
    if (t == "undefined") return Dispose::Undefined;
    if (t == "none") return Dispose::None;
    if (t == "background") return Dispose::Background;
    if (t == "previous") return Dispose::Previous;
    throw Error("unrecognized dispose method: '" + text + "'");
}

enum class Format { Gif, Png, Mng };

Format formatOf(const std::string& path) {
    const size_t slash = path.find_last_of('/'), dot = path.find_last_of('.');
    const std::string ext =
        dot == std::string::npos || (slash != std::string::npos && dot < slash) ? "" : lower(path.substr(dot + 1));
    if (ext == "gif") return Format::Gif;
    if (ext == "png") return Format::Png;
    if (ext == "mng") return Format::Mng;
    throw Error(path + ": no encoder for this file's extension (gif, png, mng)");
}

bool sameFile(const std::string& a, const std::string& b) {
    struct stat sa = {}, sb = {};
    return ::stat(a.c_str(), &sa) == 0 && ::stat(b.c_str(), &sb) == 0 && sa.st_dev == sb.st_dev &&
           sa.st_ino == sb.st_ino;
}

// One frame on its way to the output: a bitmap still to be read, a picture, or a frame of a GIF as stored.
struct Item {
    std::string path;
    std::optional<Picture> picture;
    std::optional<GifFrame> stored;
    Settings settings;
    int32_t screenWidth = 0, screenHeight = 0;  // of the GIF a stored frame comes from
    std::optional<int32_t> loopField;  // ... and its looping extension's count
    std::optional<FrameRecord> record;  // ... and its record, when it is that GIF's only frame
    std::vector<uint32_t> clear;  // of a bitmap still to be read: the colours to be made transparent

    bool isPicture() const { return !stored; }
};

void makeTransparent(Picture& p, uint32_t colour) {
    for (uint32_t& c : p.px)
        if (rgbOf(c) == colour) {
            c = rgbOf(c);
            p.opaque = false;
        }
}

// A bitmap's picture with the colours its item makes transparent.
void decodeItem(Bytes bytes, const Item& item, Picture& into) {
    decodeBitmap(bytes, item.path, into);
    for (const uint32_t colour : item.clear) makeTransparent(into, colour);
}

Picture& loaded(Item& item) {
    if (item.stored) throw Error(item.path + ": the frames of a GIF are copied as they are, not changed");
    if (!item.picture) {
        item.picture.emplace();
        decodeItem(FileBytes(item.path).bytes(), item, *item.picture);
        item.clear.clear();
    }
    return *item.picture;
}

// What the steps make, in order. Bitmaps are read when their frame is written, unless an operator needs them.
std::vector<Item> items(const std::vector<Step>& steps, size_t from) {
    std::vector<Item> out;
    for (size_t s = from; s < steps.size(); ++s) {
        const Step& step = steps[s];
        switch (step.kind) {
        case Step::Kind::Read: {
            const std::vector<uint8_t> head = readHead(step.path, 6);
            if (isGif(head)) {
                const FileBytes file(step.path);
                GifFile gif = parseGif(file.bytes(), step.path);
                for (GifFrame& f : gif.frames) {
                    Item item{step.path, std::nullopt, std::move(f), step.settings, gif.width, gif.height,
                              gif.loopField, {}, {}};
                    if (gif.frames.size() == 1) item.record = FrameRecord::read(step.path);
                    if (step.settings.delay) item.stored->delay = *step.settings.delay;
                    if (step.settings.dispose) item.stored->dispose = *step.settings.dispose;
                    out.push_back(std::move(item));
                }
            } else if (isBitmap(head)) {
                Item item;
                item.path = step.path;
                item.settings = step.settings;
                out.push_back(std::move(item));
            } else {
                throw Error(step.path + ": no decoder for this file (bitmap or GIF)");
            }
            break;
        }
        case Step::Kind::Transparent:
            // A bitmap not yet read takes it when it is.
            for (Item& item : out)
                if (item.isPicture() && !item.picture)
                    item.clear.push_back(step.colour);
                else
                    makeTransparent(loaded(item), step.colour);
            break;
        case Step::Kind::Composite: {
            if (out.size() < 2) throw Error("-composite needs two pictures");
            Picture &dest = loaded(out[out.size() - 2]), &mask = loaded(out.back());
            if (dest.width != mask.width || dest.height != mask.height)
                throw Error("-composite: the pictures differ in size");
            // The mask's luma (Rec. 709) becomes the opacity; a grey mask's value exactly.
            for (size_t i = 0; i < dest.px.size(); ++i) {
                const uint32_t m = mask.px[i];
                const double luma = 0.212656 * (m >> 16 & 255) + 0.715158 * (m >> 8 & 255) + 0.072186 * (m & 255);
                const auto a = static_cast<uint32_t>(std::min(255.0, luma + 0.5));
                dest.px[i] = a << 24 | rgbOf(dest.px[i]);
                if (a != 255) dest.opaque = false;
            }
            out.pop_back();
            break;
        }
        }
    }
    return out;
}

// Pictures in a row as GIF frames, read, indexed and compressed a batch at a time on every worker. A bitmap of
// few colours goes from its file's rows to its index plane alone. An opaque picture follows one of its size as
// what it changes on the screen, the one before staying in place (FrameDelta.h); its colours go into the
// file's global table where they fit. A picture alone is the chain's to follow, its colours the global table.
void writePictures(GifWriter& out, std::vector<Item>& list, size_t begin, size_t end, uint32_t background,
                   FrameChain& chain, FrameReport& report) {
    struct Slot {
        Picture picture;
        Indexed indexed;
        Change change;
        bool over = false;  // written over the picture before it
        FrameTable table;
        GifFrame frame;
    };
    const size_t n = end - begin, batch = 2 * workers();
    std::vector<Slot> slots(std::min(n, batch) + 1);
    const auto slot = [&](size_t k) -> Slot& { return slots[k % slots.size()]; };
    const auto disposeOf = [&](size_t k) { return list[begin + k].settings.dispose.value_or(Dispose::None); };
    const auto viewOf = [](const Indexed& p) {
        return PictureView{p.width, p.height, p.index.data(), p.palette.data(), static_cast<uint32_t>(p.palette.size())};
    };
    for (size_t from = 0; from < n; from += batch) {
        const size_t count = std::min(n - from, batch);
        parallelFor(count, [&](size_t j) {
            Item& item = list[begin + from + j];
            Slot& s = slot(from + j);
            // The first of several pictures lends its palette to those after it that keep it: it settles.
            const int passes = from + j == 0 && n > 1 ? kSettlingPasses : kPasses;
            if (item.picture) {
                s.picture = std::move(*item.picture);
                item.picture.reset();
                indexPicture(s.picture, background, s.indexed, passes);
            } else {
                s.picture.px.clear();  // none but a bitmap of many colours's
                const FileBytes file(item.path);
                if (!indexBitmap(BitmapRows(file.bytes(), item.path), item.clear, background, s.indexed)) {
                    decodeItem(file.bytes(), item, s.picture);
                    indexPicture(s.picture, background, s.indexed, passes);
                }
            }
        });
        // A reduced picture keeps the palette of the one before where that shows it as close, in frame order.
        for (size_t j = 0; j < count; ++j) {
            const size_t k = from + j;
            if (k == 0 || disposeOf(k - 1) == Dispose::Previous || disposeOf(k - 1) == Dispose::Background) continue;
            Slot &s = slot(k), &before = slot(k - 1);
            keepPalette(s.picture, s.indexed, before.indexed, before.picture.px.empty() ? nullptr : &before.picture);
        }
        if (n == 1 && slot(0).indexed.transparent < 0) out.startGlobal(slot(0).indexed.palette.size(), slot(0).indexed.palette);
        // A frame reads the one before it, which another worker may be compressing: only what the first pass
        // made, and the settings, are read across frames.
        parallelFor(count, [&](size_t j) {
            const size_t k = from + j;
            Slot& s = slot(k);
            s.over = false;
            if (s.indexed.transparent >= 0) return;
            if (k > 0) {
                const Indexed& before = slot(k - 1).indexed;
                const Dispose kept = disposeOf(k - 1);
                s.over = before.transparent < 0 && before.width == s.indexed.width &&
                         before.height == s.indexed.height && (kept == Dispose::None || kept == Dispose::Undefined);
            }
            const PictureView before = s.over ? viewOf(slot(k - 1).indexed) : PictureView{};
            s.change = changeOf(viewOf(s.indexed), s.over ? &before : nullptr);
        });
        // The global table's entries given out in frame order.
        for (size_t j = 0; j < count; ++j) {
            Slot& s = slot(from + j);
            if (s.indexed.transparent < 0) s.table = tableFor(viewOf(s.indexed), s.change, out.global());
        }
        parallelFor(count, [&](size_t j) {
            const size_t k = from + j;
            Slot& s = slot(k);
            if (s.indexed.transparent >= 0) {
                s.frame = encodeFrame(s.indexed, Rect{0, 0, s.indexed.width, s.indexed.height});
            } else {
                const PictureView before = s.over ? viewOf(slot(k - 1).indexed) : PictureView{};
                s.frame = encodeChange(viewOf(s.indexed), s.over ? &before : nullptr, s.change, s.table);
            }
            s.frame.delay = list[begin + k].settings.delay.value_or(0);
            s.frame.dispose = disposeOf(k);
        });
        for (size_t j = 0; j < count; ++j) {
            Slot& s = slot(from + j);
            const uint64_t at = out.add(s.frame);
            if (n == 1) chain.picture(out, at, std::move(s.indexed), s.frame, std::move(s.picture));
            report.written();
        }
    }
    if (n > 1) chain.stop();
}

// The frames in order: a GIF's stored frames through the chain, runs of pictures a batch at a time.
void writeFrames(GifWriter& out, std::vector<Item>& list, uint32_t background, FrameChain& chain,
                 FrameReport& report) {
    for (size_t i = 0; i < list.size();) {
        if (!list[i].isPicture()) {
            chain.add(out, *list[i].stored, std::move(list[i].record));
            report.written();
            ++i;
            continue;
        }
        size_t j = i;
        while (j < list.size() && list[j].isPicture()) ++j;
        writePictures(out, list, i, j, background, chain, report);
        i = j;
    }
}

void writeGif(const Command& c) {
    FrameReport report;
    const std::optional<int32_t> loopField = c.loops ? loopFieldFor(*c.loops) : std::nullopt;
    const bool operators =
        std::any_of(c.steps.begin(), c.steps.end(), [](const Step& s) { return s.kind != Step::Kind::Read; });
    // Frames added to the output itself go after what it holds, which is neither read nor written again.
    if (!operators && !c.steps.empty() && sameFile(c.steps.front().path, c.output)) {
        std::vector<Item> added = items(c.steps, 1);
        // The record is matched to the file as it is, before its head is set.
        std::optional<FrameRecord> record = FrameRecord::read(c.output);
        if (std::optional<GifWriter> out = GifWriter::append(c.output, c.loops.has_value(), loopField)) {
            if (record) out->useGlobalEntries(record->globalUsed);
            FrameChain chain(std::move(record));
            writeFrames(*out, added, c.background, chain, report);
            out->finish();
            chain.keep(c.output, *out);
            return;
        }
    }
    std::vector<Item> list = items(c.steps, 0);
    if (list.empty()) throw Error("no picture to write");
    const std::optional<int32_t> field = c.loops ? loopField : list.front().loopField;
    // A screen of the first stored frame's GIF, or none: it is widened to the frames as they are written, the
    // first picture's taking all of it.
    NewFile file(c.output);
    GifWriter out(file.path(), list.front().screenWidth, list.front().screenHeight, field);
    // Frames to come take their colours from a full global table (a picture alone, from its own colours).
    if (list.size() > 1 || !list.front().isPicture()) out.startGlobal(256);
    // ... and a file of several pictures alone, to which no frame is added (it keeps no record), keeps only the
    // entries they took.
    if (list.size() > 1 && std::all_of(list.begin(), list.end(), [](const Item& i) { return i.isPicture(); }))
        out.fitGlobal();
    FrameChain chain;
    writeFrames(out, list, c.background, chain, report);
    out.finish();
    file.keep();
    chain.keep(c.output, out);
}

void writeMng(const Command& c) {
    std::vector<Item> list = items(c.steps, 0);
    if (list.empty()) throw Error("no picture to write");
    const Picture& first = loaded(list.front());
    NewFile file(c.output);
    MngWriter out(file.path(), first.width, first.height, c.loops.value_or(0), list.front().settings.delay.value_or(0));
    struct Slot {
        std::vector<uint8_t> chunks;
        int32_t width = 0, height = 0;
    };
    const size_t batch = 2 * workers();
    std::vector<Slot> slots(std::min(list.size(), batch));
    FrameReport report;
    for (size_t from = 0; from < list.size(); from += batch) {
        const size_t count = std::min(list.size() - from, batch);
        parallelFor(count, [&](size_t j) {
            Item& item = list[from + j];
            const Picture& p = loaded(item);
            slots[j] = Slot{pngChunks(p), p.width, p.height};
            item.picture.reset();
        });
        for (size_t j = 0; j < count; ++j) {
            out.add(slots[j].chunks, slots[j].width, slots[j].height, list[from + j].settings.delay.value_or(0));
            report.written();
        }
    }
    out.finish();
    file.keep();
}

void writePngFile(const Command& c) {
    std::vector<Item> list = items(c.steps, 0);
    if (list.size() != 1) throw Error(c.output + ": a PNG file holds one picture");
    NewFile file(c.output);
    writePng(file.path(), loaded(list.front()));
    file.keep();
}

}  // namespace

size_t workers() {
    static const size_t n = std::clamp<size_t>(std::thread::hardware_concurrency(), 1, 8);
    return n;
}

void parallelFor(size_t n, const std::function<void(size_t)>& fn) {
    if (n == 1) return fn(0);
    std::atomic<size_t> next{0};
    std::exception_ptr first;
    std::mutex m;
    const auto work = [&] {
        for (size_t i; (i = next++) < n;) {
            try {
                fn(i);
            } catch (...) {
                const std::lock_guard lock(m);
                if (!first) first = std::current_exception();
            }
        }
    };
    std::vector<std::thread> helpers;
    for (size_t t = 1; t < std::min(n, workers()); ++t) helpers.emplace_back(work);
    work();
    for (std::thread& t : helpers) t.join();
    if (first) std::rethrow_exception(first);
}

Command parseCommand(const std::vector<std::string>& args) {
    if (args.size() < 2) throw Error("usage: convert [options] file... output");
    Command c;
    c.output = args.back();
    Settings settings;
    bool copyOpacity = false;
    for (size_t i = 0; i + 1 < args.size(); ++i) {
        const std::string& a = args[i];
        const auto value = [&]() -> const std::string& {
            if (i + 2 >= args.size()) throw Error("option requires an argument: '" + a + "'");
            return args[++i];
        };
        if (a == "-delay") {
            settings.delay = number(a, value());
        } else if (a == "-dispose") {
            settings.dispose = disposal(value());
        } else if (a == "-loop") {
            c.loops = number(a, value());
        } else if (a == "-background") {
            c.background = colour(a, value());
        } else if (a == "-transparent") {
            c.steps.push_back(Step{Step::Kind::Transparent, {}, {}, colour(a, value())});
        } else if (a == "-compose") {
            const std::string& how = value();
            if (lower(how) != "copyopacity") throw Error("unsupported compose method: '" + how + "'");
            copyOpacity = true;
        } else if (a == "-composite") {
            if (!copyOpacity) throw Error("-composite needs -compose copyopacity");
            c.steps.push_back(Step{Step::Kind::Composite, {}, {}, 0});
        } else if (a == "+page" || a == "-adjoin") {
            // Frames are placed where they are stored and a GIF or MNG holds all of them: nothing to do.
        } else if (a.size() > 1 && (a[0] == '-' || a[0] == '+')) {
            throw Error("unrecognized option '" + a + "'");
        } else {
            c.steps.push_back(Step{Step::Kind::Read, a, settings});
        }
    }
    return c;
}

void run(const Command& c) {
    switch (formatOf(c.output)) {
    case Format::Gif:
        return writeGif(c);
    case Format::Png:
        return writePngFile(c);
    case Format::Mng:
        return writeMng(c);
    }
}

}  // namespace converter
