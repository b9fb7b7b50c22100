#include "converter/FrameChain.h"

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
    uint64_t gifHash;  // of the bytes of the GIF it belongs to
    uint64_t ownHash;  // of the picture that follows, and of this head with this field 0
    uint64_t lastAt;
    int32_t lastDelay;
    uint8_t chains, same, picture, unused;
    int32_t width, height;
    uint32_t colours;
    uint32_t globalUsed;
};
constexpr char kMagic[8] = {'L', 'V', 'F', 'R', 'A', 'M', 'E', '3'};

// A 64-bit hash of bytes, from `start`: a record is trusted only by the content it was made for.
uint64_t hashOf(Bytes b, uint64_t start = 0x9E3779B97F4A7C15u) {
    constexpr uint64_t k1 = 0xFF51AFD7ED558CCDu, k2 = 0xC4CEB9FE1A85EC53u;
    uint64_t h = start ^ (b.size() * k2);
    size_t i = 0;
    const auto mix = [&](uint64_t w) {
        h ^= w * k1;
        h = (h << 29 | h >> 35) * k2;
    };
    for (; i + 8 <= b.size(); i += 8) {
        uint64_t w;
        std::memcpy(&w, b.data() + i, 8);
        mix(w);
    }
    uint64_t tail = 0;
    for (size_t k = 0; i + k < b.size(); ++k) tail |= uint64_t{b[i + k]} << (8 * k);
    mix(tail ^ 0x80);
    h ^= h >> 33;
    h *= k1;
    h ^= h >> 33;
    return h;
}

// The hash a record's own bytes give: its head, the hash field 0, and the picture after it.
uint64_t recordHash(RecordHead head, Bytes picture) {
    head.ownHash = 0;
    return hashOf(picture, hashOf(Bytes(reinterpret_cast<const uint8_t*>(&head), sizeof head)));
}

// The hash of the file at `path` as it is.
uint64_t fileHash(const std::string& path) { return hashOf(FileBytes(path).bytes()); }
static_assert(sizeof(RecordHead) % alignof(uint32_t) == 0, "the palette follows the head aligned");

void fail(const std::string& path) { throw Error(path + ": " + std::strerror(errno)); }

bool coversScreen(const GifFrame& f, const GifWriter& out) {
    return f.left == 0 && f.top == 0 && f.width == out.screenWidth() && f.height == out.screenHeight();
}

PictureView viewOf(const Indexed& p) {
    return PictureView{p.width, p.height, p.index.data(), p.palette.data(), static_cast<uint32_t>(p.palette.size())};
}

// The records kept in memory, by their paths (see keepRecordsInMemory).
struct Kept {
    FrameRecord record;  // without a file
    uint64_t gifHash = 0;  // of its GIF's bytes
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
std::optional<FrameRecord> takeKept(const std::string& path, std::optional<uint64_t> gifHash) {
    Memory& m = memory();
    const std::lock_guard lock(m.lock);
    const auto it = m.records.find(path);
    if (it == m.records.end()) return std::nullopt;
    std::optional<FrameRecord> r;
    if (gifHash && it->second.gifHash == *gifHash) r = std::move(it->second.record);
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

std::optional<FrameRecord> FrameRecord::read(const std::string& gif, Bytes gifBytes) {
    const uint64_t gifHash = hashOf(gifBytes);
    if (memory().on)
        if (std::optional<FrameRecord> kept = takeKept(recordPath(gif), gifHash)) return kept;
    FrameRecord r;
    r.path = recordPath(gif);
    if (::access(r.path.c_str(), F_OK) != 0) return std::nullopt;
    r.bytes = std::make_unique<FileBytes>(r.path);
    const Bytes b = r.bytes->bytes();
    RecordHead head;
    if (b.size() < sizeof head) return std::nullopt;
    std::memcpy(&head, b.data(), sizeof head);
    const size_t plane = static_cast<size_t>(head.width) * static_cast<size_t>(head.height);
    // The last frame's graphic control extension and image descriptor where the record says it starts.
    const auto frameAt = [&](uint64_t at) {
        return at < gifBytes.size() && gifBytes.size() - at > 8 && gifBytes[at] == 0x21 && gifBytes[at + 1] == 0xF9 &&
               gifBytes[at + 2] == 4 && gifBytes[at + 8] == 0x2C;
    };
    if (std::memcmp(head.magic, kMagic, sizeof kMagic) != 0 || head.gifHash != gifHash || head.colours < 1 ||
        head.colours > 256 || head.width < 0 || head.height < 0 ||
        b.size() != sizeof head + (head.picture ? head.colours * sizeof(uint32_t) + plane : 0) ||
        head.ownHash != recordHash(head, b.subspan(sizeof head)) || !frameAt(head.lastAt) || head.globalUsed > 256)
        return std::nullopt;
    r.globalUsed = head.globalUsed;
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
        // Over the last frame, which stays under it.
        out.setDispose(lastAt_, Dispose::None);
        lastAt_ = write(out, *now, &*last_, frame);
        lastDelay_ = frame.delay;
        same_ = false;
        takeNow();
        return;
    }
    if (!same_ && !covers) clearScreen(out);
    added(now ? write(out, *now, nullptr, frame) : out.add(frame), frame, covers);
    if (!chains_) now.reset();
    takeNow();
}

uint64_t FrameChain::write(GifWriter& out, const PictureView& now, const PictureView* before, const GifFrame& frame) {
    const Change change = changeOf(now, before);
    GifFrame part = encodeChange(now, before, change, tableFor(now, change, out.global()));
    part.delay = frame.delay;
    part.dispose = frame.dispose;
    return out.add(part);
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

void FrameChain::keep(const std::string& gif, const GifWriter& out) {
    const std::string path = recordPath(gif);
    const auto removeFile = [&] {
        if (::unlink(path.c_str()) != 0 && errno != ENOENT) fail(path);
    };
    // Nothing for frames added later to go on when no rectangle may follow and the screen is as it should be.
    if (stopped_ || !started_ || (!chains_ && same_)) {
        if (memory().on) takeKept(path, std::nullopt);
        removeFile();
        return;
    }
    const uint64_t gifHash = fileHash(gif);
    const auto globalUsed = static_cast<uint32_t>(out.globalUsed());
    if (memory().on && (!last_ || held_)) {
        FrameRecord r;
        r.path = path;
        r.held = held_;
        r.lastAt = lastAt_;
        r.lastDelay = lastDelay_;
        r.chains = chains_;
        r.same = same_;
        r.picture = last_;
        r.globalUsed = globalUsed;
        Memory& m = memory();
        std::unique_lock lock(m.lock);
        if (m.bytes + heldBytes(r) <= Memory::kBound) {
            m.bytes += heldBytes(r);
            if (const auto old = m.records.find(path); old != m.records.end()) {
                m.bytes -= heldBytes(old->second.record);
                m.records.erase(old);
            }
            m.records.emplace(path, Kept{std::move(r), gifHash});
            lock.unlock();
            removeFile();
            return;
        }
    }
    RecordHead head{};
    std::memcpy(head.magic, kMagic, sizeof kMagic);
    head.gifHash = gifHash;
    head.globalUsed = globalUsed;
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
        head.ownHash = recordHash(head, record_->bytes->bytes().subspan(sizeof head));
        const int fd = ::open(record_->path.c_str(), O_WRONLY | O_CLOEXEC);
        const bool written = fd >= 0 && ::pwrite(fd, &head, sizeof head, 0) == static_cast<ssize_t>(sizeof head);
        if (fd >= 0) ::close(fd);
        if (!written || (record_->path != path && ::rename(record_->path.c_str(), path.c_str()) != 0))
            fail(record_->path);
        return;
    }
    record_.reset();  // a record being replaced is not read while it is written
    const size_t plane = last_ ? static_cast<size_t>(head.width) * static_cast<size_t>(head.height) : 0;
    {
        std::vector<uint8_t> picture;
        if (last_) {
            const auto* colours = reinterpret_cast<const uint8_t*>(last_->palette);
            picture.assign(colours, colours + last_->colours * sizeof(uint32_t));
            picture.insert(picture.end(), last_->index, last_->index + plane);
        }
        head.ownHash = recordHash(head, picture);
    }
    FILE* f = std::fopen(path.c_str(), "wbe");
    bool ok = f && std::fwrite(&head, sizeof head, 1, f) == 1;
    if (ok && last_)
        ok = std::fwrite(last_->palette, sizeof(uint32_t), last_->colours, f) == last_->colours &&
             std::fwrite(last_->index, 1, plane, f) == plane;
    if (f && std::fclose(f) != 0) ok = false;
    if (!ok) fail(path);
}

}  // namespace converter
