#include "converter/Gif.h"

#include "converter/Quantize.h"

#include <gif_lib.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstring>
#include <new>
#include <unistd.h>
#include <utility>

namespace converter {

namespace {

uint16_t le16(const uint8_t* p) { return static_cast<uint16_t>(p[0] | p[1] << 8); }
void putLe16(uint8_t* p, uint32_t v) {
    p[0] = static_cast<uint8_t>(v & 255);
    p[1] = static_cast<uint8_t>((v >> 8) & 255);
}
size_t tableBytes(uint8_t flags) { return (flags & 0x80) ? 3u << ((flags & 7) + 1) : 0; }

constexpr uint8_t kLoopExtension[] = {0x21, 0xFF, 11, 'N', 'E', 'T', 'S', 'C', 'A', 'P', 'E', '2', '.', '0', 3, 1};

// Where a looping extension's count lies, when the bytes from `at` (an application extension's sub-blocks)
// are one; its offset otherwise 0.
size_t loopCountAt(Bytes b, size_t at) {
    if (at + 16 > b.size() || b[at] != 11) return 0;
    const bool named =
        std::memcmp(&b[at + 1], "NETSCAPE2.0", 11) == 0 || std::memcmp(&b[at + 1], "ANIMEXTS1.0", 11) == 0;
    return named && b[at + 12] >= 3 && b[at + 13] == 1 ? at + 14 : 0;
}

// The offset after the sub-blocks starting at `at`, or 0 when they run past the end.
size_t skipSubBlocks(Bytes b, size_t at) {
    while (at < b.size()) {
        const size_t n = b[at++];
        if (n == 0) return at;
        at += n;
    }
    return 0;
}

}  // namespace

bool isGif(Bytes b) {
    return b.size() >= 6 && (std::memcmp(b.data(), "GIF87a", 6) == 0 || std::memcmp(b.data(), "GIF89a", 6) == 0);
}

GifFile parseGif(Bytes b, const std::string& path) {
    const auto damaged = [&](const char* why) { return Error(path + ": " + why); };
    if (!isGif(b) || b.size() < 13) throw damaged("not a GIF file");
    GifFile gif;
    gif.width = le16(&b[6]);
    gif.height = le16(&b[8]);
    size_t at = 13;
    const size_t globalBytes = tableBytes(b[10]);
    if (at + globalBytes > b.size()) throw damaged("a GIF cut short");
    const std::vector<uint8_t> global(b.begin() + 13, b.begin() + static_cast<ptrdiff_t>(13 + globalBytes));
    at += globalBytes;
    GifFrame next;
    while (at < b.size()) {
        const uint8_t kind = b[at++];
        if (kind == 0x3B) return gif;
        if (kind == 0x21) {
            if (at >= b.size()) break;
            const uint8_t label = b[at++];
            if (label == 0xF9 && at + 5 < b.size() && b[at] >= 4) {
                next.dispose = static_cast<Dispose>(std::min((b[at + 1] >> 2) & 7, 3));
                next.delay = le16(&b[at + 2]);
                next.transparent = (b[at + 1] & 1) ? b[at + 4] : -1;
            } else if (label == 0xFF) {
                if (const size_t count = loopCountAt(b, at)) gif.loopField = le16(&b[count]);
            }
            if (!(at = skipSubBlocks(b, at))) break;
        } else if (kind == 0x2C) {
            if (at + 9 > b.size()) break;
            GifFrame f = std::move(next);
            next = GifFrame{};
            f.left = le16(&b[at]);
            f.top = le16(&b[at + 2]);
            f.width = le16(&b[at + 4]);
            f.height = le16(&b[at + 6]);
            const uint8_t flags = b[at + 8];
            f.interlaced = flags & 0x40;
            at += 9;
            const size_t localBytes = tableBytes(flags);
            if (at + localBytes > b.size()) break;
            if (localBytes > 0)
                f.colours.assign(b.begin() + static_cast<ptrdiff_t>(at),
                                 b.begin() + static_cast<ptrdiff_t>(at + localBytes));
            else if (!global.empty())
                f.colours = global;
            else
                throw damaged("a GIF frame without colours");
            at += localBytes;
            const size_t start = at;
            if (at >= b.size() || !(at = skipSubBlocks(b, at + 1))) break;
            f.data.assign(b.begin() + static_cast<ptrdiff_t>(start), b.begin() + static_cast<ptrdiff_t>(at));
            gif.frames.push_back(std::move(f));
        } else {
            throw damaged("a damaged GIF");
        }
    }
    throw damaged("a GIF cut short");
}

std::optional<int32_t> loopFieldFor(int32_t loops) {
    if (loops == 1) return std::nullopt;
    return loops > 1 ? loops - 1 : 0;
}

namespace {

// Up to a thousand colours and a byte each, in an open-addressed table keyed by the colour; its users keep it at
// most half full.
struct ColourSlots {
    static constexpr size_t kSlots = 1024;
    static constexpr uint32_t kUsed = 1u << 24;
    std::array<uint32_t, kSlots> keys{};  // colour | kUsed, 0 when free
    std::array<uint8_t, kSlots> values{};

    static size_t slotOf(uint32_t c) { return (c * 2654435761u) >> 22; }
    bool holds(size_t h, uint32_t c) const { return keys[h] == (c | kUsed); }
    // Colour c's slot, or the free one where it goes, looking from slot h on.
    size_t find(uint32_t c, size_t h) const {
        while (keys[h] != 0 && !holds(h, c)) h = (h + 1) & (kSlots - 1);
        return h;
    }
    void put(size_t h, uint32_t c, uint8_t value) {
        keys[h] = c | kUsed;
        values[h] = value;
    }
};

// The exact colours of a picture, numbered as they first come; a run of one colour is looked up once.
class ExactColours {
public:
    explicit ExactColours(size_t limit) : limit_(limit) {}
    const std::vector<uint32_t>& palette() const { return palette_; }

    // Numbers the n pixels whose alpha is at least 128 into index (the others' are left as they are); false
    // once a colour beyond the limit comes.
    bool add(const uint32_t* px, size_t n, uint8_t* index) {
        for (size_t i = 0; i < n; ++i) {
            const uint32_t c = px[i];
            if (alphaOf(c) < 128) continue;
            if (haveLast_ && c == last_) {
                index[i] = lastIndex_;
                continue;
            }
            const uint32_t rgb = rgbOf(c);
            const size_t h = slots_.find(rgb, ColourSlots::slotOf(rgb));
            if (!slots_.holds(h, rgb)) {
                if (palette_.size() == limit_) return false;
                slots_.put(h, rgb, static_cast<uint8_t>(palette_.size()));
                palette_.push_back(rgb);
            }
            last_ = c;
            haveLast_ = true;
            lastIndex_ = slots_.values[h];
            index[i] = lastIndex_;
        }
        return true;
    }

private:
    std::vector<uint32_t> palette_;
    size_t limit_;
    ColourSlots slots_;
    uint32_t last_ = 0;
    uint8_t lastIndex_ = 0;
    bool haveLast_ = false;
};

void startIndexed(int32_t width, int32_t height, Indexed& out) {
    out.width = width;
    out.height = height;
    out.index.resize(static_cast<size_t>(width) * static_cast<size_t>(height));
    out.palette.clear();
    out.transparent = -1;
    out.exact = true;
    out.shown = nullptr;
}

// The transparent entry, holding the background colour, after the others; `isClear(i)` tells pixel i.
template <class IsClear>
void addTransparent(uint32_t background, IsClear isClear, Indexed& out) {
    out.transparent = static_cast<int32_t>(out.palette.size());
    out.palette.push_back(rgbOf(background));
    for (size_t i = 0; i < out.index.size(); ++i)
        if (isClear(i)) out.index[i] = static_cast<uint8_t>(out.transparent);
}

// The exact colours of a bitmap, numbered as they first come, read from its rows' bytes. The colours in
// `clear` are not numbered: they take the transparent entry's index once it is set. Most pixels of a dithered
// picture differ from the one before, so every pixel is one lookup in an open-addressed table keyed by its
// colour (at most half full).
class BitmapColours {
public:
    BitmapColours(const BitmapRows& rows, const std::vector<uint32_t>& clear) : rows_(rows), clear_(clear) {}
    const std::vector<uint32_t>& palette() const { return palette_; }
    bool anyClear() const { return !clearSlots_.empty(); }
    void setTransparent(uint8_t index) {
        for (const uint16_t slot : clearSlots_) slots_.values[slot] = index;
    }

    // Row y's indices; false once more colours come than a table holds.
    bool row(int32_t y, uint8_t* index) {
        const uint8_t* src = rows_.bytesOf(y);
        // The rows come from the page cache, seldom from the processor's: the next one is fetched meanwhile.
        if (y + 1 < rows_.height()) {
            const uint8_t* next = rows_.bytesOf(y + 1);
            for (int32_t at = 0; at < rows_.width() * rows_.bits() / 8; at += 64) __builtin_prefetch(next + at);
        }
        switch (rows_.bits()) {
        case 24:
            return number(index, [src](int32_t x) {
                const uint8_t* p = src + 3 * x;
                return static_cast<uint32_t>(p[0] | p[1] << 8 | p[2] << 16);
            });
        case 32:
            return number(index, [src](int32_t x) {
                uint32_t c;
                std::memcpy(&c, src + 4 * x, 4);
                return rgbOf(c);
            });
        default:
            return number(index, [this, src](int32_t x) { return rgbOf(rows_.paletteColour(src[x])); });
        }
    }

private:
    static constexpr size_t kMaxEntries = ColourSlots::kSlots / 2;

    // Every pixel is looked up (runs of one colour are too short in a dithered picture to pay for the test),
    // the table through locals: the stores into `index` may alias any member.
    template <class ColourAt>
    bool number(uint8_t* index, ColourAt colourAt) {
        const int32_t w = rows_.width();
        const uint32_t* keys = slots_.keys.data();
        const uint8_t* values = slots_.values.data();
        for (int32_t x = 0; x < w; ++x) {
            const uint32_t c = colourAt(x);
            const size_t h = ColourSlots::slotOf(c);
            const int32_t i = keys[h] == (c | ColourSlots::kUsed) ? values[h] : find(c, h);
            if (i < 0) return false;
            index[x] = static_cast<uint8_t>(i);
        }
        return true;
    }

    // The index of colour c, from slot h on, numbering it when it is new; -1 when there is no room for it.
    [[gnu::noinline]] int32_t find(uint32_t c, size_t h) {
        h = slots_.find(c, h);
        if (!slots_.holds(h, c)) {
            const bool clear = std::find(clear_.begin(), clear_.end(), c) != clear_.end();
            if (clear ? entries_ == kMaxEntries : palette_.size() == 256) return -1;
            ++entries_;
            if (clear) {
                slots_.put(h, c, 0);
                clearSlots_.push_back(static_cast<uint16_t>(h));
            } else {
                slots_.put(h, c, static_cast<uint8_t>(palette_.size()));
                palette_.push_back(c);
            }
        }
        return slots_.values[h];
    }

    BitmapRows rows_;
    std::vector<uint32_t> clear_;
    ColourSlots slots_;
    size_t entries_ = 0;
    std::vector<uint32_t> palette_;
    std::vector<uint16_t> clearSlots_;
};

}  // namespace

void indexPicture(const Picture& pic, uint32_t background, Indexed& out) {
    const size_t n = pic.px.size();
    startIndexed(pic.width, pic.height, out);
    ExactColours exact(pic.opaque ? 256 : 255);
    out.exact = exact.add(pic.px.data(), n, out.index.data());
    out.palette = exact.palette();

    if (!out.exact) {
        std::vector<uint32_t> colours;
        colours.reserve(n);
        for (uint32_t c : pic.px)
            if (alphaOf(c) >= 128) colours.push_back(rgbOf(c));
        std::vector<uint8_t> mapped;
        quantize(colours, static_cast<int>(pic.opaque ? 256 : 255), out.palette, mapped);
        size_t k = 0;
        for (size_t i = 0; i < n; ++i)
            if (alphaOf(pic.px[i]) >= 128) out.index[i] = mapped[k++];
    }

    if (!pic.opaque) addTransparent(background, [&](size_t i) { return alphaOf(pic.px[i]) < 128; }, out);
    if (out.palette.empty()) out.palette.push_back(0);
    if (out.exact && pic.opaque) out.shown = pic.px.data();
}

bool indexBitmap(const BitmapRows& rows, const std::vector<uint32_t>& clear, uint32_t background, Indexed& out) {
    const int32_t w = rows.width(), h = rows.height();
    startIndexed(w, h, out);
    // The colours, read once through and numbered into the plane.
    BitmapColours colours(rows, clear);
    const auto rowAt = [&](int32_t y) { return &out.index[static_cast<size_t>(y) * static_cast<size_t>(w)]; };
    for (int32_t y = 0; y < h; ++y)
        if (!colours.row(y, rowAt(y))) return false;
    out.palette = colours.palette();
    // A picture some colours of which were to be transparent has a transparent entry even when no pixel takes
    // it, where the table has room: frames added to it are then never written over it (FrameChain.h).
    if (colours.anyClear() || (!clear.empty() && out.palette.size() < 256)) {
        if (out.palette.size() == 256) return false;  // no room for the transparent entry
        out.transparent = static_cast<int32_t>(out.palette.size());
        out.palette.push_back(rgbOf(background));
        colours.setTransparent(static_cast<uint8_t>(out.transparent));
    }
    if (out.palette.empty()) out.palette.push_back(0);
    if (colours.anyClear())  // only the transparent pixels' indices are missing
        for (int32_t y = 0; y < h; ++y) colours.row(y, rowAt(y));
    return true;
}

void showIndexed(Indexed& pic) {
    if (pic.shown) return;
    pic.shownStore.resize(pic.index.size());
    for (size_t i = 0; i < pic.index.size(); ++i)
        pic.shownStore[i] = pic.index[i] == pic.transparent ? 0 : kOpaque | pic.palette[pic.index[i]];
    pic.shown = pic.shownStore.data();
}

Rect changedRect(const Indexed& now, const Indexed& before) {
    const int32_t w = now.width, h = now.height;
    const auto row = [w](const Indexed& p, int32_t y) {
        return p.shown + static_cast<size_t>(y) * static_cast<size_t>(w);
    };
    const size_t rowBytes = static_cast<size_t>(w) * sizeof(uint32_t);
    int32_t top = 0, bottom = h - 1;
    while (top < h && std::memcmp(row(now, top), row(before, top), rowBytes) == 0) ++top;
    if (top == h) return Rect{0, 0, 1, 1};
    while (std::memcmp(row(now, bottom), row(before, bottom), rowBytes) == 0) --bottom;
    int32_t left = w, right = -1;
    for (int32_t y = top; y <= bottom; ++y) {
        const uint32_t *a = row(now, y), *b = row(before, y);
        for (int32_t x = 0; x < left; ++x)
            if (a[x] != b[x]) {
                left = x;
                break;
            }
        for (int32_t x = w - 1; x > right; --x)
            if (a[x] != b[x]) {
                right = x;
                break;
            }
    }
    return Rect{left, top, right - left + 1, bottom - top + 1};
}

namespace {

// A GIF in memory as giflib writes it; a failed write (no memory) is giflib's write error.
int intoMemory(GifFileType* g, const GifByteType* data, int n) {
    try {
        auto& bytes = *static_cast<std::vector<uint8_t>*>(g->UserData);
        bytes.insert(bytes.end(), data, data + n);
        return n;
    } catch (const std::bad_alloc&) {
        return 0;
    }
}

struct MemorySource {
    const std::vector<uint8_t>& bytes;
    size_t at = 0;
};

int fromMemory(GifFileType* g, GifByteType* to, int n) {
    auto& s = *static_cast<MemorySource*>(g->UserData);
    const size_t k = std::min(static_cast<size_t>(n), s.bytes.size() - s.at);
    std::memcpy(to, s.bytes.data() + s.at, k);
    s.at += k;
    return static_cast<int>(k);
}

// The compressed data of the one picture of a GIF in memory as giflib's reader gives it, undecoded: the
// minimum code size, the data sub-blocks and their terminator.
bool compressedData(const std::vector<uint8_t>& gif, std::vector<uint8_t>& data, int& error) {
    MemorySource source{gif};
    GifFileType* g = DGifOpen(&source, fromMemory, &error);
    if (!g) return false;
    GifRecordType type = UNDEFINED_RECORD_TYPE;
    while (DGifGetRecordType(g, &type) == GIF_OK && type == EXTENSION_RECORD_TYPE) {
        int code = 0;
        GifByteType* block = nullptr;
        bool ok = DGifGetExtension(g, &code, &block) == GIF_OK;
        while (ok && block) ok = DGifGetExtensionNext(g, &block) == GIF_OK;
        if (!ok) break;
    }
    int codeSize = 0;
    GifByteType* block = nullptr;
    bool ok = type == IMAGE_DESC_RECORD_TYPE && DGifGetImageDesc(g) == GIF_OK &&
              DGifGetCode(g, &codeSize, &block) == GIF_OK;
    if (ok) {
        data.push_back(static_cast<uint8_t>(codeSize));
        for (; ok && block; ok = DGifGetCodeNext(g, &block) == GIF_OK)
            data.insert(data.end(), block, block + 1 + block[0]);
        data.push_back(0);
    }
    if (!ok) error = g->Error;
    DGifCloseFile(g, nullptr);
    return ok;
}

}  // namespace

GifFrame encodeFrame(Indexed& pic, Rect r) {
    const std::vector<uint32_t>& palette = pic.palette;
    int bits = 1;
    while ((size_t{1} << bits) < palette.size()) ++bits;
    GifFrame f;
    f.left = r.x;
    f.top = r.y;
    f.width = r.w;
    f.height = r.h;
    f.transparent = pic.transparent;
    f.colours.assign(size_t{3} << bits, 0);
    for (size_t i = 0; i < palette.size(); ++i)
        for (size_t c = 0; c < 3; ++c) f.colours[3 * i + c] = static_cast<uint8_t>(palette[i] >> (16 - 8 * c));
    ColorMapObject* map = GifMakeMapObject(1 << bits, nullptr);
    if (!map) throw Error("out of memory");
    for (int i = 0; i < (1 << bits); ++i) {
        const uint8_t* c = &f.colours[3 * static_cast<size_t>(i)];
        map->Colors[i] = GifColorType{c[0], c[1], c[2]};
    }

    // giflib compresses the rectangle as a GIF of its own in memory, and its reader takes the data out of it.
    std::vector<uint8_t> gif;
    gif.reserve(static_cast<size_t>(r.w) * static_cast<size_t>(r.h) + 1024);
    int error = 0;
    GifFileType* g = EGifOpen(&gif, intoMemory, &error);
    bool ok = g && EGifPutScreenDesc(g, r.w, r.h, bits, 0, nullptr) == GIF_OK &&
              EGifPutImageDesc(g, 0, 0, r.w, r.h, false, map) == GIF_OK;
    for (int32_t y = 0; ok && y < r.h; ++y) {
        const size_t at = static_cast<size_t>(r.y + y) * static_cast<size_t>(pic.width) + static_cast<size_t>(r.x);
        ok = EGifPutLine(g, &pic.index[at], r.w) == GIF_OK;
    }
    if (!ok && g) error = g->Error;
    if (g && EGifCloseFile(g, ok ? &error : nullptr) != GIF_OK) ok = false;
    GifFreeMapObject(map);
    if (ok) ok = compressedData(gif, f.data, error);
    if (!ok) throw Error(std::string("GIF compression failed: ") + GifErrorString(error));
    return f;
}

bool decodeFrame(const GifFrame& f, int32_t width, int32_t height, Indexed& out) {
    if (f.interlaced || f.left != 0 || f.top != 0 || f.width != width || f.height != height || f.colours.empty())
        return false;
    // The frame as a GIF of its own in memory, for giflib's reader.
    std::vector<uint8_t> gif = {'G', 'I', 'F', '8', '9', 'a', 0, 0, 0, 0, 0, 0, 0, 0x2C, 0, 0, 0, 0, 0, 0, 0, 0, 0};
    putLe16(&gif[6], static_cast<uint32_t>(width));
    putLe16(&gif[8], static_cast<uint32_t>(height));
    putLe16(&gif[18], static_cast<uint32_t>(width));
    putLe16(&gif[20], static_cast<uint32_t>(height));
    int bits = 0;
    while ((size_t{3} << (bits + 1)) < f.colours.size()) ++bits;
    gif[22] = static_cast<uint8_t>(0x80 | bits);
    gif.insert(gif.end(), f.colours.begin(), f.colours.end());
    gif.resize(gif.size() + (size_t{3} << (bits + 1)) - f.colours.size(), 0);
    gif.insert(gif.end(), f.data.begin(), f.data.end());
    gif.push_back(0x3B);
    MemorySource source{gif};
    int error = 0;
    GifFileType* g = DGifOpen(&source, fromMemory, &error);
    if (!g) return false;
    startIndexed(width, height, out);
    GifRecordType type = UNDEFINED_RECORD_TYPE;
    bool ok = DGifGetRecordType(g, &type) == GIF_OK && type == IMAGE_DESC_RECORD_TYPE && DGifGetImageDesc(g) == GIF_OK;
    for (int32_t y = 0; ok && y < height; ++y)
        ok = DGifGetLine(g, &out.index[static_cast<size_t>(y) * static_cast<size_t>(width)], width) == GIF_OK;
    DGifCloseFile(g, nullptr);
    if (!ok) return false;
    for (size_t i = 0; i + 2 < f.colours.size(); i += 3)
        out.palette.push_back(uint32_t{f.colours[i]} << 16 | uint32_t{f.colours[i + 1]} << 8 | f.colours[i + 2]);
    out.transparent = f.transparent;
    out.exact = true;
    return true;
}

GifWriter::GifWriter(std::string path, FILE* file, int32_t width, int32_t height)
    : path_(std::move(path)), file_(file), width_(width), height_(height), screenWidth_(width), screenHeight_(height) {
    if (!file_) throw Error(path_ + ": " + std::strerror(errno));
}

GifWriter::GifWriter(const std::string& path, int32_t width, int32_t height, std::optional<int32_t> loopField)
    : GifWriter(path, std::fopen(path.c_str(), "w+be"), width, height) {  // read back to set a disposal
    uint8_t head[13] = {'G', 'I', 'F', '8', '9', 'a'};
    putLe16(head + 6, static_cast<uint32_t>(width));
    putLe16(head + 8, static_cast<uint32_t>(height));
    head[10] = 0x70;  // no global colour table; 8 bits of colour resolution
    put(head, sizeof head);
    if (loopField) {
        uint8_t count[4] = {0, 0, 0, 0};
        putLe16(count, static_cast<uint32_t>(*loopField));
        put(kLoopExtension, sizeof kLoopExtension);
        put(count, 3);  // the count and the blocks' terminator
    }
}

std::optional<GifWriter> GifWriter::append(const std::string& path, bool setLoop, std::optional<int32_t> loopField) {
    FILE* file = std::fopen(path.c_str(), "r+be");
    if (!file) throw Error(path + ": " + std::strerror(errno));
    GifWriter w(path, file, 0, 0);
    // The head of the file up to its first frame (within 64 KiB; mostly within the first 4), and its last byte.
    std::vector<uint8_t> head(4096);
    head.resize(std::fread(head.data(), 1, head.size(), file));
    if (!isGif(head) || head.size() < 13) throw Error(path + ": not a GIF file");
    uint8_t last = 0;
    if (std::fseek(file, -1, SEEK_END) != 0 || std::fread(&last, 1, 1, file) != 1 || last != 0x3B)
        throw Error(path + ": a GIF cut short");
    const long end = std::ftell(file) - 1;
    w.width_ = w.screenWidth_ = le16(&head[6]);
    w.height_ = w.screenHeight_ = le16(&head[8]);
    size_t at = 13 + tableBytes(head[10]), countAt = 0;
    bool whole = head.size() < 4096;  // the head holds all it may
    const auto more = [&] {
        if (std::exchange(whole, true) || std::fseek(file, 4096, SEEK_SET) != 0) return false;
        head.resize(1 << 16);
        head.resize(4096 + std::fread(head.data() + 4096, 1, head.size() - 4096, file));
        return true;
    };
    for (;;) {
        if (at + 2 > head.size()) {
            if (more()) continue;
            return std::nullopt;  // the first frame lies beyond the head
        }
        if (head[at] == 0x2C || head[at] == 0x3B) break;
        if (head[at] != 0x21) throw Error(path + ": a damaged GIF");
        if (head[at + 1] == 0xFF && !countAt) countAt = loopCountAt(head, at + 2);
        const size_t next = skipSubBlocks(head, at + 2);
        if (!next) {
            if (more()) continue;
            return std::nullopt;
        }
        at = next;
    }
    // The loop count can be changed in place, not added or taken away.
    if (setLoop && static_cast<bool>(countAt) != loopField.has_value()) return std::nullopt;
    const auto patch = [&](long offset, const void* bytes, size_t n) {
        if (std::fseek(file, offset, SEEK_SET) != 0 || std::fwrite(bytes, 1, n, file) != n)
            throw Error(path + ": " + std::strerror(errno));
    };
    if (setLoop && loopField && le16(&head[countAt]) != *loopField) {
        uint8_t count[2];
        putLe16(count, static_cast<uint32_t>(*loopField));
        patch(static_cast<long>(countAt), count, 2);
    }
    patch(4, "9a", 2);  // frames with a graphic control extension
    if (std::fseek(file, end, SEEK_SET) != 0) throw Error(path + ": " + std::strerror(errno));
    w.end_ = static_cast<uint64_t>(end);
    return w;
}

GifWriter::GifWriter(GifWriter&& o) noexcept
    : path_(std::move(o.path_)),
      file_(std::exchange(o.file_, nullptr)),
      width_(o.width_),
      height_(o.height_),
      screenWidth_(o.screenWidth_),
      screenHeight_(o.screenHeight_),
      end_(o.end_) {}

GifWriter::~GifWriter() {
    if (file_) std::fclose(file_);
}

void GifWriter::put(const void* bytes, size_t n) {
    if (std::fwrite(bytes, 1, n, file_) != n) throw Error(path_ + ": " + std::strerror(errno));
    end_ = std::max<uint64_t>(end_, static_cast<uint64_t>(std::ftell(file_)));
}

uint64_t GifWriter::add(const GifFrame& f) {
    const uint64_t at = end_;
    const uint8_t packed = static_cast<uint8_t>(static_cast<uint8_t>(f.dispose) << 2 | (f.transparent >= 0 ? 1 : 0));
    uint8_t control[18] = {0x21, 0xF9, 4, packed, 0, 0, static_cast<uint8_t>(std::max(f.transparent, 0)), 0, 0x2C};
    putLe16(control + 4, static_cast<uint32_t>(std::clamp(f.delay, 0, 65535)));
    putLe16(control + 9, static_cast<uint32_t>(f.left));
    putLe16(control + 11, static_cast<uint32_t>(f.top));
    putLe16(control + 13, static_cast<uint32_t>(f.width));
    putLe16(control + 15, static_cast<uint32_t>(f.height));
    int bits = 0;
    while ((size_t{3} << (bits + 1)) < f.colours.size()) ++bits;
    control[17] = static_cast<uint8_t>(0x80 | (f.interlaced ? 0x40 : 0) | bits);
    put(control, sizeof control);
    put(f.colours.data(), f.colours.size());
    put(f.data.data(), f.data.size());
    width_ = std::max(width_, f.left + f.width);
    height_ = std::max(height_, f.top + f.height);
    // A file in the making shows its progress as it grows.
    if (std::fflush(file_) != 0) throw Error(path_ + ": " + std::strerror(errno));
    return at;
}

void GifWriter::seek(uint64_t at) {
    if (std::fseek(file_, static_cast<long>(at), SEEK_SET) != 0) throw Error(path_ + ": " + std::strerror(errno));
}

void GifWriter::setDispose(uint64_t at, Dispose dispose) {
    // The packed byte of the frame's graphic control extension, the frame's first block.
    uint8_t packed = 0;
    seek(at + 3);
    if (std::fread(&packed, 1, 1, file_) != 1) throw Error(path_ + ": a frame to dispose of is missing");
    packed = static_cast<uint8_t>((packed & ~0x1C) | static_cast<uint8_t>(dispose) << 2);
    seek(at + 3);
    put(&packed, 1);
    seek(end_);
}

void GifWriter::truncate(uint64_t at) {
    if (std::fflush(file_) != 0 || ::ftruncate(::fileno(file_), static_cast<off_t>(at)) != 0)
        throw Error(path_ + ": " + std::strerror(errno));
    end_ = at;
    seek(end_);
}

uint64_t GifWriter::finish() {
    put("\x3B", 1);
    if (width_ > screenWidth_ || height_ > screenHeight_) {
        uint8_t size[4];
        putLe16(size, static_cast<uint32_t>(std::max(width_, screenWidth_)));
        putLe16(size + 2, static_cast<uint32_t>(std::max(height_, screenHeight_)));
        seek(6);
        put(size, 4);
    }
    const bool failed = std::fclose(std::exchange(file_, nullptr)) != 0;
    if (failed) throw Error(path_ + ": " + std::strerror(errno));
    return end_;
}

}  // namespace converter
