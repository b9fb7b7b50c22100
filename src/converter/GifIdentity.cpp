/*
 * Builds a GIF's identity from one stat and two reads: the head, and everything from the last
 * frame's start to the end. readAt repeats pread until it has the bytes asked for or meets the
 * end. Descriptor closes the file on every return. hashOf folds both reads into one 64-bit value,
 * the tail's hash seeded with the head's.
 */
#include "converter/GifIdentity.h"

#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace converter {

namespace {

// Reads n bytes at `at`, or fewer at the file's end; false on an error.
bool readAt(int fd, uint64_t at, size_t n, std::vector<uint8_t>& into) {
    // pread may return fewer bytes than asked, so reading repeats from where it stopped; a 0 ends
    // early, and into is cut to what was read.
    into.resize(n);
    size_t got = 0;
    while (got < n) {
        const ssize_t k = ::pread(fd, into.data() + got, n - got, static_cast<off_t>(at + got));
        if (k < 0) return false;
        if (k == 0) break;
        got += static_cast<size_t>(k);
    }
    into.resize(got);
    return true;
}

struct Descriptor {
    int fd;
    ~Descriptor() {
        if (fd >= 0) ::close(fd);
    }
};

}  // namespace

// Mixes eight bytes at a time in host byte order, then the 0 to 7 left over packed low byte first
// with 0x80 mixed in; the size is folded in at the start, so inputs that differ only by trailing
// zero bytes still hash apart, and the final shifts spread high bits down.
uint64_t hashOf(Bytes b, uint64_t start) {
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

std::optional<GifIdentity> identityOf(const std::string& path, uint64_t lastAt) {
    const Descriptor d{::open(path.c_str(), O_RDONLY | O_CLOEXEC)};
    struct stat s = {};
    if (d.fd < 0 || ::fstat(d.fd, &s) != 0 || !S_ISREG(s.st_mode)) return std::nullopt;
    const auto size = static_cast<uint64_t>(s.st_size);
    // More than 9 bytes must follow lastAt: the 8 of a graphic control extension, the descriptor's
    // first byte and more.
    if (lastAt >= size || size - lastAt <= 9) return std::nullopt;
    // The screen descriptor and the largest global table, and the last frame to the trailer.
    constexpr size_t kHead = 13 + 3 * 256;
    std::vector<uint8_t> head, tail;
    // The head may come back shorter than kHead for a small file, but the tail must come whole, to
    // the size just taken.
    if (!readAt(d.fd, 0, kHead, head) || !readAt(d.fd, lastAt, size - lastAt, tail) || tail.size() != size - lastAt)
        return std::nullopt;
    // The bytes at lastAt must open a graphic control extension of block size 4 followed straight
    // away by an image descriptor.
    if (tail[0] != 0x21 || tail[1] != 0xF9 || tail[2] != 4 || tail[8] != 0x2C) return std::nullopt;
    GifIdentity id;
    id.device = static_cast<uint64_t>(s.st_dev);
    id.inode = static_cast<uint64_t>(s.st_ino);
    id.size = size;
    // Times are kept in nanoseconds, so changes within the same second still differ.
    id.modified = static_cast<int64_t>(s.st_mtim.tv_sec) * 1000000000 + s.st_mtim.tv_nsec;
    id.changed = static_cast<int64_t>(s.st_ctim.tv_sec) * 1000000000 + s.st_ctim.tv_nsec;
    id.hash = hashOf(tail, hashOf(head));
    return id;
}

}  // namespace converter
