#pragma once
// What a record of a GIF's last frame knows its GIF by, found at a cost that does not grow with the file: the
// file itself (device and inode), its size and its times of last change, and a hash of its head (screen and
// global table) and of its bytes from its last frame to its end. Frames added to a GIF grow it, and a rewrite
// of it, in place or by another file taking its name, changes its times or its inode; a copy is another file.
// What goes unseen is a change in place of bytes between the head and the last frame that keeps the size and
// comes within the same tick of the file system's clock as the record's own writing, by another hand.
#include "converter/Picture.h"

#include <cstdint>
#include <optional>
#include <string>

namespace converter {

struct GifIdentity {
    uint64_t device = 0, inode = 0, size = 0;
    int64_t modified = 0, changed = 0;  // nanoseconds
    uint64_t hash = 0;

    bool operator==(const GifIdentity&) const = default;
};

// The identity of the GIF at `path` whose last frame starts at `lastAt`; none when it cannot be read or holds
// no frame's graphic control extension and image descriptor there.
std::optional<GifIdentity> identityOf(const std::string& path, uint64_t lastAt);

// A 64-bit hash of bytes, from `start`.
uint64_t hashOf(Bytes b, uint64_t start = 0x9E3779B97F4A7C15u);

}  // namespace converter
