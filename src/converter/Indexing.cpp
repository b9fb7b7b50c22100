#include "converter/Indexing.h"

#include "converter/Quantize.h"

#include <algorithm>
#include <array>
#include <cstring>

namespace converter {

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

}  // namespace

void startIndexed(int32_t width, int32_t height, Indexed& out) {
    out.width = width;
    out.height = height;
    out.index.resize(static_cast<size_t>(width) * static_cast<size_t>(height));
    out.palette.clear();
    out.transparent = -1;
    out.exact = true;
}

namespace {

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

void indexPicture(const Picture& pic, uint32_t background, Indexed& out, int passes) {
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
        quantize(colours, static_cast<int>(pic.opaque ? 256 : 255), passes, out.palette, mapped);
        size_t k = 0;
        for (size_t i = 0; i < n; ++i)
            if (alphaOf(pic.px[i]) >= 128) out.index[i] = mapped[k++];
    }

    if (!pic.opaque) {
        // The transparent entry, holding the background colour, after the others.
        out.transparent = static_cast<int32_t>(out.palette.size());
        out.palette.push_back(rgbOf(background));
        for (size_t i = 0; i < n; ++i)
            if (alphaOf(pic.px[i]) < 128) out.index[i] = static_cast<uint8_t>(out.transparent);
    }
    if (out.palette.empty()) out.palette.push_back(0);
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

}  // namespace converter
