#include "converter/FrameChain.h"

#include "converter/ChangedRect.h"
#include "converter/GifCodec.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <map>
#include <mutex>
#include <unistd.h>

namespace converter {

namespace {

std::string recordPath(const std::string& gif) { return gif + ".frame"; }

// The record as it lies in its file, in the machine's byte order (it never leaves the machine), followed by
// the picture when there is one: its palette, one uint32 an entry, and its index plane.
struct RecordHead {
    char magic[8];
    uint64_t size;  // of the GIF it belongs to
    uint64_t lastAt;
    int32_t lastDelay;
    uint8_t chains, same, picture, unused;
    int32_t width, height;
    uint32_t colours;
};
constexpr char kMagic[8] = {'L', 'V', 'F', 'R', 'A', 'M', 'E', '2'};
static_assert(sizeof(RecordHead) % alignof(uint32_t) == 0, "the palette follows the head aligned");

void fail(const std::string& path) { throw Error(path + ": " + std::strerror(errno)); }

bool coversScreen(const GifFrame& f, const GifWriter& out) {
    return f.left == 0 && f.top == 0 && f.width == out.screenWidth() && f.height == out.screenHeight();
}

PictureView viewOf(const Indexed& p) {
    return PictureView{p.width, p.height, p.index.data(), p.palette.data(), static_cast<uint32_t>(p.palette.size())};
}

// Where two pictures of one size show other colours (changedRect).
Rect changed(const PictureView& now, const PictureView& before) {
    const int32_t w = now.width;
    const auto differs = [&](int32_t x, int32_t y) {
        const size_t at = static_cast<size_t>(y) * static_cast<size_t>(w) + static_cast<size_t>(x);
        return now.palette[now.index[at]] != before.palette[before.index[at]];
    };
    const auto rowDiffers = [&](int32_t y) {
        for (int32_t x = 0; x < w; ++x)
            if (differs(x, y)) return true;
        return false;
    };
    return changedRect(w, now.height, rowDiffers, differs);
}

// The records kept in memory, by their paths (see keepRecordsInMemory).
struct Kept {
    FrameRecord record;  // without a file
    uint64_t size = 0;  // of its GIF
};
struct Memory {
    static constexpr size_t kBound = size_t{256} << 20;  // bytes of pictures
    std::mutex lock;
    std::map<std::string, Kept> records;
    size_t bytes = 0;
    bool on = false;
};
Memory& memory() {
    static Memory m;
    return m;
}
size_t heldBytes(const FrameRecord& r) { return r.held ? r.held->index.size() : 0; }

// A record kept in memory for the GIF, taken out (a record is read to be followed once, and replaced).
std::optional<FrameRecord> takeKept(const std::string& path, uint64_t size) {
    Memory& m = memory();
    const std::lock_guard lock(m.lock);
    const auto it = m.records.find(path);
    if (it == m.records.end()) return std::nullopt;
    std::optional<FrameRecord> r;
    if (it->second.size == size) r = std::move(it->second.record);
    m.bytes -= heldBytes(it->second.record);
    m.records.erase(it);
    return r;
}

// The rectangle of a picture held elsewhere (perhaps in a record mapped to be read only) as a compressed frame,
// through a copy of its rows.
GifFrame encodeView(const PictureView& p, std::vector<uint32_t> palette, int32_t transparent, Rect r) {
    Indexed part;
    part.width = r.w;
    part.height = r.h;
    part.palette = std::move(palette);
    part.transparent = transparent;
    part.index.resize(static_cast<size_t>(r.w) * static_cast<size_t>(r.h));
    for (int32_t y = 0; y < r.h; ++y)
        std::memcpy(&part.index[static_cast<size_t>(y) * static_cast<size_t>(r.w)],
                    p.index + static_cast<size_t>(r.y + y) * static_cast<size_t>(p.width) + static_cast<size_t>(r.x),
                    static_cast<size_t>(r.w));
    GifFrame f = encodeFrame(part, Rect{0, 0, r.w, r.h});
    f.left = r.x;
    f.top = r.y;
    return f;
}

}  // namespace

void keepRecordsInMemory() { memory().on = true; }

std::optional<FrameRecord> FrameRecord::read(const std::string& gif, uint64_t size) {
    if (memory().on)
        if (std::optional<FrameRecord> kept = takeKept(recordPath(gif), size)) return kept;
    FrameRecord r;
    r.path = recordPath(gif);
    if (::access(r.path.c_str(), F_OK) != 0) return std::nullopt;
    r.bytes = std::make_unique<FileBytes>(r.path);
    const Bytes b = r.bytes->bytes();
    RecordHead head;
    if (b.size() < sizeof head) return std::nullopt;
    std::memcpy(&head, b.data(), sizeof head);
    const size_t plane = static_cast<size_t>(head.width) * static_cast<size_t>(head.height);
    if (std::memcmp(head.magic, kMagic, sizeof kMagic) != 0 || head.size != size || head.colours < 1 ||
        head.colours > 256 || head.width < 0 || head.height < 0 ||
        b.size() != sizeof head + (head.picture ? head.colours * sizeof(uint32_t) + plane : 0))
        return std::nullopt;
    r.lastAt = head.lastAt;
    r.lastDelay = head.lastDelay;
    r.chains = head.chains;
    r.same = head.same;
    // The palette lies on a 4-byte boundary: the head's size is a multiple of 4, and a mapping starts a page.
    if (head.picture)
        r.picture = PictureView{head.width, head.height, b.data() + sizeof head + head.colours * sizeof(uint32_t),
                                reinterpret_cast<const uint32_t*>(b.data() + sizeof head), head.colours};
    return r;
}

FrameChain::FrameChain(std::optional<FrameRecord> record) {
    if (!record) {
        stopped_ = true;
        return;
    }
    started_ = true;
    chains_ = record->chains;
    same_ = record->same;
    lastAt_ = record->lastAt;
    lastDelay_ = record->lastDelay;
    last_ = record->picture;
    if (record->held)
        held_ = record->held;
    else
        record_ = std::move(record);
}

void FrameChain::added(uint64_t at, const GifFrame& frame, bool covers) {
    if (!started_) {
        started_ = true;
        chains_ = covers;
    }
    lastAt_ = at;
    lastDelay_ = frame.delay;
    // Once disposed of, a frame restored to what was there before leaves the screen as it was; one that covers
    // it and stays, or is cleared from all of it, leaves it as the lines would.
    if (covers && frame.dispose != Dispose::Previous) same_ = true;
}

void FrameChain::forgetLast() {
    record_.reset();
    held_.reset();
    last_.reset();
}

void FrameChain::picture(GifWriter& out, uint64_t at, Indexed&& p, const GifFrame& written) {
    if (stopped_) return;
    const bool covers = written.transparent < 0 && coversScreen(written, out);
    added(at, written, covers);
    forgetLast();
    if (covers && chains_) {
        held_ = std::make_shared<Indexed>(std::move(p));
        last_ = viewOf(*held_);
    }
}

void FrameChain::add(GifWriter& out, const GifFrame& frame, std::optional<FrameRecord> source) {
    if (stopped_) {
        out.add(frame);
        return;
    }
    const bool covers = frame.transparent < 0 && coversScreen(frame, out);
    // The frame's picture, when rectangles may be written over it or it over the last frame.
    std::optional<PictureView> now;
    Indexed decoded;
    if (covers && (chains_ || !started_)) {
        if (source && source->picture && source->picture->width == frame.width &&
            source->picture->height == frame.height)
            now = source->picture;
        else if (decodeFrame(frame, out.screenWidth(), out.screenHeight(), decoded))
            now = viewOf(decoded);
    }
    // The picture becomes the last frame's, kept where it lies.
    const auto takeNow = [&] {
        forgetLast();
        if (now && now->index == decoded.index.data()) {
            held_ = std::make_shared<Indexed>(std::move(decoded));
            last_ = viewOf(*held_);
        } else if (now && source->held) {
            held_ = source->held;
            last_ = now;
        } else if (now) {
            record_ = std::move(source);
            last_ = now;
        }
    };
    if (chains_ && now && last_ && last_->width == now->width && last_->height == now->height) {
        const Rect r = changed(*now, *last_);
        if (r.w < now->width || r.h < now->height) {
            out.setDispose(lastAt_, Dispose::None);
            GifFrame part = encodeView(*now, {now->palette, now->palette + now->colours}, -1, r);
            part.delay = frame.delay;
            part.dispose = frame.dispose;
            lastAt_ = out.add(part);
            lastDelay_ = frame.delay;
            same_ = false;  // the frame before it stays under it
            takeNow();
            return;
        }
    }
    if (!same_ && !covers) clearScreen(out);
    added(out.add(frame), frame, covers);
    if (!chains_) now.reset();
    takeNow();
}

void FrameChain::clearScreen(GifWriter& out) {
    if (last_) {
        // The last frame again whole, with an entry no pixel uses as its transparent colour where the table
        // has room: some readers clear to the background only the frames that have one.
        std::vector<uint32_t> palette(last_->palette, last_->palette + last_->colours);
        int32_t transparent = -1;
        if (palette.size() < 256) {
            transparent = static_cast<int32_t>(palette.size());
            palette.push_back(0);
        }
        out.truncate(lastAt_);
        GifFrame whole = encodeView(*last_, palette, transparent, Rect{0, 0, last_->width, last_->height});
        whole.delay = lastDelay_;
        whole.dispose = Dispose::Background;
        lastAt_ = out.add(whole);
    } else {
        out.setDispose(lastAt_, Dispose::Background);  // a frame that covers the screen (see add)
    }
    same_ = true;
}

void FrameChain::keep(const std::string& gif, uint64_t size) {
    const std::string path = recordPath(gif);
    const auto removeFile = [&] {
        if (::unlink(path.c_str()) != 0 && errno != ENOENT) fail(path);
    };
    // Nothing for frames added later to go on when no rectangle may follow and the screen is as it should be.
    if (stopped_ || !started_ || (!chains_ && same_)) {
        if (memory().on) takeKept(path, 0);
        removeFile();
        return;
    }
    if (memory().on && (!last_ || held_)) {
        FrameRecord r;
        r.path = path;
        r.held = held_;
        r.lastAt = lastAt_;
        r.lastDelay = lastDelay_;
        r.chains = chains_;
        r.same = same_;
        r.picture = last_;
        Memory& m = memory();
        std::unique_lock lock(m.lock);
        if (m.bytes + heldBytes(r) <= Memory::kBound) {
            m.bytes += heldBytes(r);
            if (const auto old = m.records.find(path); old != m.records.end()) {
                m.bytes -= heldBytes(old->second.record);
                m.records.erase(old);
            }
            m.records.emplace(path, Kept{std::move(r), size});
            lock.unlock();
            removeFile();
            return;
        }
    }
    RecordHead head{};
    std::memcpy(head.magic, kMagic, sizeof kMagic);
    head.size = size;
    head.lastAt = lastAt_;
    head.lastDelay = lastDelay_;
    head.chains = chains_;
    head.same = same_;
    head.picture = last_.has_value();
    head.colours = 1;
    if (last_) {
        head.width = last_->width;
        head.height = last_->height;
        head.colours = last_->colours;
    }
    if (last_ && record_) {
        // The picture lies in a record already: that record, its head new, becomes this GIF's.
        const int fd = ::open(record_->path.c_str(), O_WRONLY | O_CLOEXEC);
        const bool written = fd >= 0 && ::pwrite(fd, &head, sizeof head, 0) == static_cast<ssize_t>(sizeof head);
        if (fd >= 0) ::close(fd);
        if (!written || (record_->path != path && ::rename(record_->path.c_str(), path.c_str()) != 0))
            fail(record_->path);
        return;
    }
    record_.reset();  // a record being replaced is not read while it is written
    const size_t plane = last_ ? static_cast<size_t>(head.width) * static_cast<size_t>(head.height) : 0;
    FILE* f = std::fopen(path.c_str(), "wbe");
    bool ok = f && std::fwrite(&head, sizeof head, 1, f) == 1;
    if (ok && last_)
        ok = std::fwrite(last_->palette, sizeof(uint32_t), last_->colours, f) == last_->colours &&
             std::fwrite(last_->index, 1, plane, f) == plane;
    if (f && std::fclose(f) != 0) ok = false;
    if (!ok) fail(path);
}

}  // namespace converter
