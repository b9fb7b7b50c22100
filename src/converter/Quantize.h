#pragma once
// Colour reduction: Leptonica's median-cut palette refined by k-means passes over the picture's colours
// (PaletteRefine.h), or for a picture of a few thousand colours or fewer the closer of that and the median cut
// of its exact colours, each pixel given its nearest entry, without dithering (no grain on flat areas). The
// converter is a static program, started twice a frame by the exports, and Leptonica a shared library: the
// reduction runs in a program of its own, convert-quantize beside the converter, started for each picture that
// needs it. The converter hands it the colours on its input and reads the palette and the indices from its
// output.
#include <cerrno>
#include <cstdint>
#include <unistd.h>
#include <vector>

namespace converter {

// k-means passes after the median cut: past six the error falls by a few hundredths of a dB a pass. A palette
// that frames after it are to keep takes more, until it settles.
constexpr int kPasses = 6, kSettlingPasses = 40;

// At most `colours` entries for the given RGB colours (one a pixel) refined by `passes` k-means passes, and each
// pixel's entry in `index`; an Error when that cannot be done.
void quantize(const std::vector<uint32_t>& rgb, int colours, int passes, std::vector<uint32_t>& palette,
              std::vector<uint8_t>& index);

// The pipe between the two programs, in both directions: the request (int32 colours, int32 passes, uint64 pixel
// count, the pixels as uint32 0x00RRGGBB) and the answer (uint32 palette size, the palette, a byte a pixel), in the
// machine's byte order. n bytes through fd by io (::read or ::write), whole, or false.
template <class Io, class Byte>
bool moveAll(Io io, int fd, Byte* p, size_t n) {
    while (n > 0) {
        const ssize_t k = io(fd, p, n);
        if (k < 0 && errno == EINTR) continue;
        if (k <= 0) return false;
        p += k;
        n -= static_cast<size_t>(k);
    }
    return true;
}
inline bool writeAll(int fd, const void* data, size_t n) {
    return moveAll(::write, fd, static_cast<const char*>(data), n);
}
inline bool readAll(int fd, void* data, size_t n) { return moveAll(::read, fd, static_cast<char*>(data), n); }

}  // namespace converter
