#include "converter/FrameChain.h"

#include "converter/GifCodec.h"
#include "converter/KeptPalette.h"

#include <algorithm>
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
    GifIdentity gif;  // of the GIF it belongs to
    uint64_t ownHash;  // of the picture that follows, and of this head with this field 0
    uint64_t lastAt;
    int32_t lastDelay;
    uint8_t chains, same, picture, lastClears, clearAfter, unused[3];
    int32_t lastRect[4];
    int32_t width, height;
    uint32_t colours;
    uint32_t globalUsed;
    uint32_t reserved;  // no padding: every byte of the head is hashed
};
static_assert(sizeof(RecordHead) == 120, "a head without padding");
constexpr char kMagic[8] = {'L', 'V', 'F', 'R', 'A', 'M', 'E', '4'};

// The hash a record's own bytes give: its head, the hash field 0, and the picture after it.
uint64_t recordHash(RecordHead head, Bytes picture) {
    head.ownHash = 0;
    return hashOf(picture, hashOf(Bytes(reinterpret_cast<const uint8_t*>(&head), sizeof head)));
}
static_assert(sizeof(RecordHead) % alignof(uint32_t) == 0, "the palette follows the head aligned");

void fail(const std::string& path) { throw Error(path + ": " + std::strerror(errno)); }

bool coversScreen(const GifFrame& f, const GifWriter& out) {
    return f.left == 0 && f.top == 0 && f.width == out.screenWidth() && f.height == out.screenHeight();
}

PictureView viewOf(const Indexed& p) {
    return PictureView{p.width, p.height, p.index.data(), p.palette.data(), static_cast<uint32_t>(p.palette.size())};
}

Rect unite(Rect a, Rect b) {
    const int32_t x = std::min(a.x, b.x), y = std::min(a.y, b.y);
    return Rect{x, y, std::max(a.x + a.w, b.x + b.w) - x, std::max(a.y + a.h, b.y + b.h) - y};
}

bool holds(Rect a, Rect b) { return b.x >= a.x && b.y >= a.y && b.x + b.w <= a.x + a.w && b.y + b.h <= a.y + a.h; }

// The records kept in memory, by their paths (see keepRecordsInMemory).
struct Kept {
    FrameRecord record;  // without a file
    GifIdentity gif;  // of its GIF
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
size_t heldBytes(const FrameRecord& r) {
    return (r.held ? r.held->index.size() : 0) + (r.source ? r.source->px.size() * sizeof(uint32_t) : 0);
}

// A record kept in memory for the GIF, taken out (a record is read to be followed once, and replaced); none
// when it does not belong to the GIF as it is, or `check` is false (it is only let go).
std::optional<FrameRecord> takeKept(const std::string& gif, bool check) {
    Memory& m = memory();
    std::optional<Kept> kept;
    {
        const std::lock_guard lock(m.lock);
        const auto it = m.records.find(recordPath(gif));
        if (it == m.records.end()) return std::nullopt;
        m.bytes -= heldBytes(it->second.record);
        kept = std::move(it->second);
        m.records.erase(it);
    }
    if (check && identityOf(gif, kept->record.lastAt) == kept->gif) return std::move(kept->record);
    return std::nullopt;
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

std::optional<FrameRecord> FrameRecord::read(const std::string& gif) {
    if (memory().on)
        if (std::optional<FrameRecord> kept = takeKept(gif, true)) return kept;
    FrameRecord r;
    r.path = recordPath(gif);
    if (::access(r.path.c_str(), F_OK) != 0) return std::nullopt;
    r.bytes = std::make_unique<FileBytes>(r.path);
    const Bytes b = r.bytes->bytes();
    RecordHead head;
    if (b.size() < sizeof head) return std::nullopt;
    std::memcpy(&head, b.data(), sizeof head);
    const size_t plane = static_cast<size_t>(head.width) * static_cast<size_t>(head.height);
    if (std::memcmp(head.magic, kMagic, sizeof kMagic) != 0 || head.colours < 1 || head.colours > 256 ||
        head.width < 0 || head.height < 0 ||
        b.size() != sizeof head + (head.picture ? head.colours * sizeof(uint32_t) + plane : 0) ||
        head.ownHash != recordHash(head, b.subspan(sizeof head)) || head.globalUsed > 256 ||
        identityOf(gif, head.lastAt) != head.gif)
        return std::nullopt;
    r.globalUsed = head.globalUsed;
    r.lastAt = head.lastAt;
    r.lastDelay = head.lastDelay;
    r.lastRect = Rect{head.lastRect[0], head.lastRect[1], head.lastRect[2], head.lastRect[3]};
    r.lastClears = head.lastClears;
    r.clearAfter = head.clearAfter;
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
    lastRect_ = record->lastRect;
    lastClears_ = record->lastClears;
    clearAfter_ = record->clearAfter;
    last_ = record->picture;
    lastSource_ = record->source;
    if (record->held)
        held_ = record->held;
    else
        record_ = std::move(record);
}

void FrameChain::added(uint64_t at, const GifFrame& frame, bool covers, bool full) {
    if (!started_) {
        started_ = true;
        chains_ = full;
    }
    lastAt_ = at;
    lastDelay_ = frame.delay;
    lastRect_ = Rect{frame.left, frame.top, frame.width, frame.height};
    lastClears_ = frame.transparent >= 0;
    // Once disposed of, a frame restored to what was there before leaves the screen as it was; one that covers
    // it and stays, or is cleared from all of it, leaves it as the lines would.
    if (covers && frame.dispose != Dispose::Previous) same_ = true;
}

void FrameChain::meant(const GifFrame& frame, bool full) {
    if (frame.dispose == Dispose::Background)
        clearAfter_ = clearAfter_ || full;
    else if (frame.dispose != Dispose::Previous)
        clearAfter_ = false;
}

void FrameChain::forgetLast() {
    record_.reset();
    held_.reset();
    last_.reset();
    lastSource_.reset();
}

void FrameChain::picture(GifWriter& out, uint64_t at, Indexed&& p, const GifFrame& written, Picture&& source) {
    if (stopped_) return;
    const bool full = coversScreen(written, out);
    added(at, written, written.transparent < 0 && full, full);
    meant(written, full);
    forgetLast();
    if (full && chains_) {
        markClear(p);
        if (!p.exact && p.transparent < 0 && !source.px.empty())
            lastSource_ = std::make_shared<const Picture>(std::move(source));
        held_ = std::make_shared<Indexed>(std::move(p));
        last_ = viewOf(*held_);
    }
}

void FrameChain::add(GifWriter& out, const GifFrame& frame, std::optional<FrameRecord> source) {
    if (stopped_) {
        out.add(frame);
        return;
    }
    const bool full = coversScreen(frame, out), covers = full && frame.transparent < 0;
    // The frame's picture, when rectangles may be written over it or it over the last frame.
    std::optional<PictureView> now;
    Indexed decoded;
    if (full && (chains_ || !started_)) {
        if (source && source->picture && source->picture->width == frame.width &&
            source->picture->height == frame.height) {
            now = source->picture;
        } else if (decodeFrame(frame, out.screenWidth(), out.screenHeight(), decoded)) {
            markClear(decoded);
            now = viewOf(decoded);
        }
    }
    // The first of reduced pictures lends its palette to those after it that keep it: it settles.
    if (!started_ && now && source && source->source && source->held && !source->held->exact &&
        source->held->transparent < 0) {
        indexPicture(*source->source, 0, decoded, kSettlingPasses);
        now = viewOf(decoded);
    }
    // A picture with clear pixels shows the screen the lines mean under them: one clear everywhere is shown by
    // clearing what the last frame shows there.
    const bool clearIn = now && hasClear(*now);
    const bool over = chains_ && now && last_ && last_->width == now->width && last_->height == now->height &&
                      (clearAfter_ || !clearIn);
    // A reduced picture through the last one's palette, where that shows it as close.
    if (over && source && source->source && source->held && lastSource_ && held_) {
        Indexed kept = *source->held;
        if (keepPalette(*source->source, kept, *held_, lastSource_.get())) {
            decoded = std::move(kept);
            now = viewOf(decoded);
        }
    }
    // The picture becomes the last frame's, kept where it lies.
    const auto takeNow = [&] {
        std::shared_ptr<const Picture> colours = source ? source->source : nullptr;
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
        if (held_ && !held_->exact) lastSource_ = std::move(colours);
    };
    if (over) {
        writeOver(out, *now, clearIn, frame);
        takeNow();
        meant(frame, full);
        return;
    }
    if (!same_ && !covers) clearScreen(out);
    if (now && !clearIn) {
        added(write(out, *now, nullptr, frame), frame, covers, full);
    } else if (now && !started_) {
        // The first frame over a clear screen: its clear pixels as the transparent entry.
        const Indexed clear = clearScreenOf(now->width, now->height);
        GifFrame whole = rectOver(out, *now, viewOf(clear), Rect{0, 0, now->width, now->height});
        whole.delay = frame.delay;
        whole.dispose = frame.dispose;
        added(out.add(whole), whole, covers, full);
    } else {
        // A picture with clear pixels over a screen the lines do not mean clear goes as it is stored.
        added(out.add(frame), frame, covers, full);
    }
    if (!chains_) now.reset();
    takeNow();
    meant(frame, full);
}

void FrameChain::writeOver(GifWriter& out, const PictureView& now, bool clearIn, const GifFrame& frame) {
    const std::optional<Rect> clear = clearIn ? toClear(now, *last_) : std::nullopt;
    if (!clear) {
        out.setDispose(lastAt_, Dispose::None);
        lastAt_ = write(out, now, &*last_, frame);
    } else {
        // The last frame cleared away, over a rectangle that holds what must be cleared.
        if (!lastClears_ || !holds(lastRect_, *clear)) writeLastAgain(out, unite(lastRect_, *clear));
        out.setDispose(lastAt_, Dispose::Background);
        if (const std::optional<Indexed> cleared = clearedIn(*last_, lastRect_)) {
            const PictureView before = viewOf(*cleared);
            lastAt_ = write(out, now, &before, frame);
        } else {
            // No entry left to show the cleared screen by: the screen cleared everywhere, the frame as it is.
            const Rect whole{0, 0, last_->width, last_->height};
            if (!holds(lastRect_, whole)) writeLastAgain(out, whole);
            lastAt_ = out.add(frame);
            lastRect_ = Rect{frame.left, frame.top, frame.width, frame.height};
            lastClears_ = frame.transparent >= 0;
        }
    }
    lastDelay_ = frame.delay;
    // The screen shows the frame as the lines mean it: once it stays, it is what they leave.
    same_ = frame.dispose == Dispose::None || frame.dispose == Dispose::Undefined;
}

uint64_t FrameChain::write(GifWriter& out, const PictureView& now, const PictureView* before, const GifFrame& frame) {
    const Change change = changeOf(now, before);
    GifFrame part = encodeChange(now, before, change, tableFor(now, change, out.global()));
    part.delay = frame.delay;
    part.dispose = frame.dispose;
    lastRect_ = Rect{part.left, part.top, part.width, part.height};
    lastClears_ = part.transparent >= 0;
    return out.add(part);
}

void FrameChain::writeLastAgain(GifWriter& out, Rect r) {
    // What it changed written again, the rest of r as the screen shows it; its clear pixels as the transparent
    // entry, which some readers need to clear to the background at all.
    const std::optional<Indexed> before = beforeFrameIn(*last_, lastRect_);
    out.truncate(lastAt_);
    GifFrame again;
    if (before) {
        again = rectOver(out, *last_, viewOf(*before), r);
    } else {
        std::vector<uint32_t> palette(last_->palette, last_->palette + last_->colours);
        int32_t transparent = -1;
        if (const auto clear = std::find(palette.begin(), palette.end(), kClear); clear != palette.end()) {
            transparent = static_cast<int32_t>(clear - palette.begin());
            *clear = 0;
        }
        again = encodeView(*last_, std::move(palette), transparent, r);
    }
    again.delay = lastDelay_;
    again.dispose = Dispose::Background;
    lastAt_ = out.add(again);
    lastRect_ = r;
    lastClears_ = again.transparent >= 0;
}

void FrameChain::clearScreen(GifWriter& out) {
    if (last_)
        writeLastAgain(out, Rect{0, 0, last_->width, last_->height});
    else
        out.setDispose(lastAt_, Dispose::Background);  // a frame that covers the screen (see add)
    same_ = true;
}

void FrameChain::keep(const std::string& gif, const GifWriter& out) {
    const std::string path = recordPath(gif);
    const auto removeFile = [&] {
        if (::unlink(path.c_str()) != 0 && errno != ENOENT) fail(path);
    };
    // Nothing for frames added later to go on when no rectangle may follow and the screen is as it should be.
    if (stopped_ || !started_ || (!chains_ && same_)) {
        if (memory().on) takeKept(gif, false);
        removeFile();
        return;
    }
    const std::optional<GifIdentity> identity = identityOf(gif, lastAt_);
    if (!identity) {  // not a file to add to in place: no record for it
        if (memory().on) takeKept(gif, false);
        removeFile();
        return;
    }
    const auto globalUsed = static_cast<uint32_t>(out.globalUsed());
    if (memory().on && (!last_ || held_)) {
        FrameRecord r;
        r.path = path;
        r.held = held_;
        r.source = lastSource_;
        r.lastAt = lastAt_;
        r.lastDelay = lastDelay_;
        r.lastRect = lastRect_;
        r.lastClears = lastClears_;
        r.clearAfter = clearAfter_;
        r.chains = chains_;
        r.same = same_;
        r.picture = last_;
        r.globalUsed = globalUsed;
        Memory& m = memory();
        std::unique_lock lock(m.lock);
        if (m.bytes + heldBytes(r) > Memory::kBound) r.source.reset();  // the colours are the first to go
        if (m.bytes + heldBytes(r) <= Memory::kBound) {
            m.bytes += heldBytes(r);
            if (const auto old = m.records.find(path); old != m.records.end()) {
                m.bytes -= heldBytes(old->second.record);
                m.records.erase(old);
            }
            m.records.emplace(path, Kept{std::move(r), *identity});
            lock.unlock();
            removeFile();
            return;
        }
    }
    RecordHead head{};
    std::memcpy(head.magic, kMagic, sizeof kMagic);
    head.gif = *identity;
    head.globalUsed = globalUsed;
    head.lastAt = lastAt_;
    head.lastDelay = lastDelay_;
    head.lastRect[0] = lastRect_.x;
    head.lastRect[1] = lastRect_.y;
    head.lastRect[2] = lastRect_.w;
    head.lastRect[3] = lastRect_.h;
    head.lastClears = lastClears_;
    head.clearAfter = clearAfter_;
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
