#include "gif/GifRecords.h"

#include <algorithm>

namespace lv {

namespace {

int le16(const uint8_t* p) { return p[0] | (p[1] << 8); }

// A colour table follows when bit 7 of its flags is set; its entries are 2 << (the low three bits) either way.
int tableCount(uint8_t flags) { return 2 << (flags & 7); }
bool hasTable(uint8_t flags) { return (flags & 0x80) != 0; }

}  // namespace

GifRecords::GifRecords(const uint8_t* bytes, size_t size) : b_(bytes), size_(size) {
    constexpr size_t kHeader = 13;  // signature, version, logical screen descriptor
    if (size_ < kHeader || b_[0] != 'G' || b_[1] != 'I' || b_[2] != 'F' || b_[3] != '8' ||
        (b_[4] != '7' && b_[4] != '9') || b_[5] != 'a')
        return;
    screen_.width = le16(b_ + 6);
    screen_.height = le16(b_ + 8);
    const uint8_t flags = b_[10];
    screen_.colours.count = tableCount(flags);
    at_ = kHeader;
    if (hasTable(flags)) {
        const size_t table = 3 * static_cast<size_t>(screen_.colours.count);
        if (size_ - at_ < table) return;
        screen_.colours.rgb = b_ + at_;
        screen_.background = b_[11];
        at_ += table;
    }
    isGif_ = true;
}

GifRecords::Next GifRecords::next() {
    if (!isGif_) return Next::Cut;
    for (;;) {
        if (at_ >= size_) return Next::Cut;
        switch (b_[at_]) {
        case 0x3B:
            return Next::Trailer;
        case 0x21:
            ++at_;
            if (!extension()) return Next::Cut;
            continue;
        case 0x2C:
            break;
        default:
            return Next::Stray;
        }
        // Descriptor: left, top, width, height, flags; then the frame's colour table and the LZW code size.
        constexpr size_t kDescriptor = 10;
        if (size_ - at_ < kDescriptor) return Next::Cut;
        const uint8_t* d = b_ + at_;
        GifFrameHeader f;
        f.left = le16(d + 1);
        f.top = le16(d + 3);
        f.width = le16(d + 5);
        f.height = le16(d + 7);
        f.interlaced = (d[9] & 0x40) != 0;
        size_t end = at_ + kDescriptor;
        f.colours = screen_.colours;
        if (hasTable(d[9])) {
            f.ownColours = true;
            f.colours.count = tableCount(d[9]);
            const size_t table = 3 * static_cast<size_t>(f.colours.count);
            if (size_ - end < table) return Next::Cut;
            f.colours.rgb = b_ + end;
            end += table;
        }
        if (end >= size_) return Next::Cut;
        f.codeSize = b_[end];
        f.disposal = nextDisposal_;
        f.transparent = transparent_;
        f.controlBytes = controlBytes_;
        at_ = end + 1;
        frame_ = f;
        nextDisposal_ = 0;  // a control block speaks for the one frame after it
        controlBytes_ = -1;
        return Next::Frame;
    }
}

// An extension after its introducer: a label, then sub-blocks of any length. A graphic control block sets the
// next frame's disposal and the transparent index from what its first sub-block holds (flags, delay, index).
bool GifRecords::extension() {
    if (at_ >= size_) return false;
    const bool control = b_[at_++] == 0xF9;
    bool first = true;
    return !subBlocks([&](const uint8_t* p, size_t n) {
               if (!control || !first) return;
               first = false;
               controlBytes_ = static_cast<int>(n);
               const int disposal = n >= 1 ? (p[0] >> 2) & 7 : 0;
               nextDisposal_ = disposal <= 3 ? disposal : 0;
               transparent_ = n >= 4 && (p[0] & 1) ? p[3] : -1;
           }).cut;
}

template <class Take>
GifRecords::Data GifRecords::subBlocks(Take take) {
    Data d;
    for (;;) {
        if (at_ >= size_) {
            d.cut = true;
            return d;
        }
        const size_t n = b_[at_++];
        if (n == 0) return d;
        const size_t have = std::min(n, size_ - at_);
        take(b_ + at_, have);
        d.bytes += have;
        at_ += have;
        if (have < n) {
            d.cut = true;
            return d;
        }
    }
}

GifRecords::Data GifRecords::gather(std::vector<uint8_t>& data) {
    // Counted first and taken at once: grown piece by piece, the vector would hold up to twice the bytes.
    const size_t from = at_;
    const size_t bytes = subBlocks([](const uint8_t*, size_t) {}).bytes;
    at_ = from;
    data.clear();
    data.reserve(bytes + 8);
    const Data d = subBlocks([&](const uint8_t* p, size_t n) { data.insert(data.end(), p, p + n); });
    data.insert(data.end(), 8, 0);
    return d;
}

GifRecords::Data GifRecords::skip() {
    return subBlocks([](const uint8_t*, size_t) {});
}

}  // namespace lv
