/*
 * Writes GIF files through one stdio stream, either a new file or one added to in place. A new
 * writer puts off its head until the first add or finish, so startGlobal and the loop field can
 * shape it. append scans an existing head, takes over its global table and leaves the stream on
 * the trailer so frames overwrite it. Each add writes a frame at end_ and returns that offset for
 * setDispose and truncate. finish writes the trailer, goes back to fill the global colours and
 * widen the screen, and closes the file.
 */
#include "converter/GifWriter.h"

#include "converter/GifBlocks.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <unistd.h>
#include <utility>

namespace converter {

// Worked cases: loops 1 gives no extension, 3 gives field 2, and 0 or any negative gives 0.
std::optional<int32_t> loopFieldFor(int32_t loops) {
    if (loops == 1) return std::nullopt;
    return loops > 1 ? loops - 1 : 0;
}

GifWriter::GifWriter(std::string path, FILE* file, int32_t width, int32_t height)
    : path_(std::move(path)), file_(file), width_(width), height_(height), screenWidth_(width), screenHeight_(height) {
    // Both public ways in pass the fopen result here, so a failed open throws with errno's text.
    if (!file_) throw Error(path_ + ": " + std::strerror(errno));
}

GifWriter::GifWriter(const std::string& path, int32_t width, int32_t height, std::optional<int32_t> loopField)
    : GifWriter(path, std::fopen(path.c_str(), "w+be"), width, height) {  // read back to set a disposal
    // Only a new file writes a head; the private constructor leaves headWritten_ true, which suits
    // append.
    headWritten_ = false;
    loopField_ = loopField;
}

void GifWriter::startGlobal(size_t room, std::vector<uint32_t> given) {
    if (headWritten_ || room == 0) return;
    // Room is rounded up to a power of two of at least 2: room 5 is 15 bytes, field 2, so 2 << 2 =
    // 8 entries.
    globalRoom_ = size_t{2} << tableField(3 * room);
    global_ = GlobalTable(globalRoom_, std::move(given));
}

void GifWriter::writeHead() {
    headWritten_ = true;
    uint8_t head[13] = {'G', 'I', 'F', '8', '9', 'a'};
    putLe16(head + 6, static_cast<uint32_t>(width_));
    putLe16(head + 8, static_cast<uint32_t>(height_));
    head[10] = 0x70;  // 8 bits of colour resolution
    // globalRoom_ is already a power of two, so tableBytes(head[10]) then gives exactly 3 *
    // globalRoom_ bytes.
    if (globalRoom_ > 0) head[10] |= 0x80 | tableField(3 * globalRoom_);
    put(head, sizeof head);
    // The table's colours are written once the frames have taken them (finish).
    const std::vector<uint8_t> table(tableBytes(head[10]), 0);
    put(table.data(), table.size());
    if (loopField_) {
        uint8_t count[4] = {0, 0, 0, 0};
        putLe16(count, static_cast<uint32_t>(*loopField_));
        put(kLoopExtension, sizeof kLoopExtension);
        put(count, 3);  // the count and the blocks' terminator
    }
}

std::optional<GifWriter> GifWriter::append(const std::string& path, bool setLoop, std::optional<int32_t> loopField) {
    // r+ keeps the file's bytes and allows both reading and writing.
    FILE* file = std::fopen(path.c_str(), "r+be");
    if (!file) throw Error(path + ": " + std::strerror(errno));
    GifWriter w(path, file, 0, 0);
    // The head of the file up to its first frame (within 64 KiB; mostly within the first 4), and its last byte.
    std::vector<uint8_t> head(4096);
    // A file shorter than 4096 bytes leaves head at its own size.
    head.resize(std::fread(head.data(), 1, head.size(), file));
    if (!isGif(head) || head.size() < 13) throw Error(path + ": not a GIF file");
    uint8_t last = 0;
    // The last byte must be the trailer; frames are written from its offset, over it.
    if (std::fseek(file, -1, SEEK_END) != 0 || std::fread(&last, 1, 1, file) != 1 || last != 0x3B)
        throw Error(path + ": a GIF cut short");
    // After reading the last byte the position is the file's size, so end is the trailer's offset.
    const long end = std::ftell(file) - 1;
    w.width_ = w.screenWidth_ = le16(&head[6]);
    w.height_ = w.screenHeight_ = le16(&head[8]);
    const size_t globalBytes = tableBytes(head[10]);
    // A global table that does not lie wholly within the first 4096 bytes makes appending in place
    // give up.
    if (13 + globalBytes > head.size()) return std::nullopt;
    if (globalBytes > 0) {
        std::vector<uint32_t> colours;
        for (size_t i = 13; i < 13 + globalBytes; i += 3)
            colours.push_back(uint32_t{head[i]} << 16 | uint32_t{head[i + 1]} << 8 | head[i + 2]);
        // An existing table counts every entry as used; useGlobalEntries can cut that down.
        w.globalRoom_ = colours.size();
        w.global_ = GlobalTable(w.globalRoom_, std::move(colours));
    }
    size_t at = 13 + globalBytes, countAt = 0;
    bool whole = head.size() < 4096;  // the head holds all it may
    // more reads once, up to 64 KiB in all; whole is then true, so a second call fails and the
    // scan gives up.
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
        // Extensions are skipped until the first image descriptor or the trailer.
        if (head[at] == 0x2C || head[at] == 0x3B) break;
        if (head[at] != 0x21) throw Error(path + ": a damaged GIF");
        // Only the first application extension found to be a looping one is kept; countAt is where
        // its two-byte count lies.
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
    // Only a count that differs is written, at its own offset, so nothing else in the file moves.
    if (setLoop && loopField && le16(&head[countAt]) != *loopField) {
        uint8_t count[2];
        putLe16(count, static_cast<uint32_t>(*loopField));
        patch(static_cast<long>(countAt), count, 2);
    }
    // Bytes 4 and 5 of the signature, so an 87a file becomes 89a.
    patch(4, "9a", 2);  // frames with a graphic control extension
    // The stream and end_ are left on the trailer, so the first add writes over it.
    if (std::fseek(file, end, SEEK_SET) != 0) throw Error(path + ": " + std::strerror(errno));
    w.end_ = static_cast<uint64_t>(end);
    return w;
}

// file_ is taken and the moved-from writer's is set null, so only one destructor closes the
// stream.
GifWriter::GifWriter(GifWriter&& o) noexcept
    : path_(std::move(o.path_)),
      file_(std::exchange(o.file_, nullptr)),
      width_(o.width_),
      height_(o.height_),
      screenWidth_(o.screenWidth_),
      screenHeight_(o.screenHeight_),
      end_(o.end_),
      global_(o.global_),
      globalRoom_(o.globalRoom_),
      globalTaken_(o.globalTaken_),
      fitGlobal_(o.fitGlobal_),
      headWritten_(o.headWritten_),
      loopField_(o.loopField_) {}

// Keeps the first used entries and the table's room; a count above what is held is ignored, so
// entries can only be dropped.
void GifWriter::useGlobalEntries(size_t used) {
    if (used > global_.used()) return;
    std::vector<uint32_t> colours = global_.colours();
    colours.resize(used);
    global_ = GlobalTable(globalRoom_, std::move(colours));
}

GifWriter::~GifWriter() {
    // A writer destroyed before finish closes its file as it stands, with no trailer added.
    if (file_) std::fclose(file_);
}

void GifWriter::put(const void* bytes, size_t n) {
    if (n == 0) return;  // a frame without a table of its own has no bytes (and no pointer) for it
    if (std::fwrite(bytes, 1, n, file_) != n) throw Error(path_ + ": " + std::strerror(errno));
    // end_ only grows, so writes after a seek back into the head leave it at the file's end.
    end_ = std::max<uint64_t>(end_, static_cast<uint64_t>(std::ftell(file_)));
}

uint64_t GifWriter::add(const GifFrame& f) {
    if (!headWritten_) writeHead();
    // The offset returned is that of the control extension, which setDispose counts from.
    const uint64_t at = end_;
    // Disposal goes in bits 2 to 4 and the transparency flag in bit 0; a negative transparent
    // index writes index 0 with the flag off.
    const uint8_t packed = static_cast<uint8_t>(static_cast<uint8_t>(f.dispose) << 2 | (f.transparent >= 0 ? 1 : 0));
    uint8_t control[18] = {0x21, 0xF9, 4, packed, 0, 0, static_cast<uint8_t>(std::max(f.transparent, 0)), 0, 0x2C};
    // The delay is clamped to the field's 16 bits.
    putLe16(control + 4, static_cast<uint32_t>(std::clamp(f.delay, 0, 65535)));
    putLe16(control + 9, static_cast<uint32_t>(f.left));
    putLe16(control + 11, static_cast<uint32_t>(f.top));
    putLe16(control + 13, static_cast<uint32_t>(f.width));
    putLe16(control + 15, static_cast<uint32_t>(f.height));
    control[17] = static_cast<uint8_t>((f.interlaced ? 0x40 : 0) |
                                       (f.colours.empty() ? 0 : 0x80 | tableField(f.colours.size())));
    put(control, sizeof control);
    put(f.colours.data(), f.colours.size());
    put(f.data.data(), f.data.size());
    // A frame on the global table needs its transparent entry to exist even past the used colours:
    // transparent 9 keeps at least 10 entries when finish shrinks the table.
    if (f.colours.empty() && f.transparent >= 0)
        globalTaken_ = std::max(globalTaken_, static_cast<size_t>(f.transparent) + 1);
    // width_ and height_ follow the furthest frame edges, for finish to widen the screen.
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
    // The packed byte sits at at + 3, after the introducer, the label and the block size.
    seek(at + 3);
    if (std::fread(&packed, 1, 1, file_) != 1) throw Error(path_ + ": a frame to dispose of is missing");
    // Only the disposal bits (0x1C) change.
    packed = static_cast<uint8_t>((packed & ~0x1C) | static_cast<uint8_t>(dispose) << 2);
    seek(at + 3);
    put(&packed, 1);
    seek(end_);
}

void GifWriter::truncate(uint64_t at) {
    // Flushing first writes out buffered bytes before the cut, so none land after it.
    if (std::fflush(file_) != 0 || ::ftruncate(::fileno(file_), static_cast<off_t>(at)) != 0)
        throw Error(path_ + ": " + std::strerror(errno));
    end_ = at;
    seek(end_);
}

void GifWriter::shrinkGlobal(size_t room) {
    // Everything after the old table, up to end_, moves down by 3 * (globalRoom_ - room) bytes, so
    // offsets add returned before no longer hold.
    const uint64_t from = 13 + 3 * globalRoom_, to = 13 + 3 * room, size = end_ - from;
    // A piece at a time, front first: each lands before where the next is read.
    std::vector<uint8_t> piece(std::min<uint64_t>(size, uint64_t{1} << 20));
    for (uint64_t done = 0; done < size;) {
        const size_t n = static_cast<size_t>(std::min<uint64_t>(piece.size(), size - done));
        seek(from + done);
        if (std::fread(piece.data(), 1, n, file_) != n) throw Error(path_ + ": read back short");
        seek(to + done);
        put(piece.data(), n);
        done += n;
    }
    // Cuts off the stale bytes the move left at the end.
    truncate(to + size);
    uint8_t flags = 0;
    seek(10);
    if (std::fread(&flags, 1, 1, file_) != 1) throw Error(path_ + ": read back short");
    // Only the size field changes: a room of 4 writes field 1.
    flags = static_cast<uint8_t>((flags & ~7) | tableField(3 * room));
    seek(10);
    put(&flags, 1);
    seek(end_);
    globalRoom_ = room;
}

uint64_t GifWriter::finish() {
    if (!headWritten_) writeHead();
    if (fitGlobal_ && globalRoom_ > 0) {
        // The smallest power of two, at least 2, that covers both the used entries and the highest
        // transparent index: 5 gives 8.
        size_t room = 2;
        while (room < std::max(global_.used(), globalTaken_)) room *= 2;
        if (room < globalRoom_) shrinkGlobal(room);
    }
    // The trailer goes at end_ first; the table and the screen size are then written by seeking
    // back into the head.
    put("\x3B", 1);
    // The colours fill the table's first entries, which writeHead wrote as zeros; unused entries
    // stay zero.
    if (global_.used() > 0) {
        std::vector<uint8_t> table;
        for (const uint32_t c : global_.colours())
            for (const int shift : {16, 8, 0}) table.push_back(static_cast<uint8_t>(c >> shift));
        seek(13);
        put(table.data(), table.size());
    }
    // The screen is only widened, never narrowed, to cover the furthest frame edge.
    if (width_ > screenWidth_ || height_ > screenHeight_) {
        uint8_t size[4];
        putLe16(size, static_cast<uint32_t>(std::max(width_, screenWidth_)));
        putLe16(size + 2, static_cast<uint32_t>(std::max(height_, screenHeight_)));
        seek(6);
        put(size, 4);
    }
    // The stream is set null before any throw, so the destructor does not close it again.
    const bool failed = std::fclose(std::exchange(file_, nullptr)) != 0;
    if (failed) throw Error(path_ + ": " + std::strerror(errno));
    return end_;
}

}  // namespace converter
