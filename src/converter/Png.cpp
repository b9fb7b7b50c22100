#include "converter/Png.h"

#include <png.h>
#include <zlib.h>

#include <algorithm>
#include <cerrno>
#include <csetjmp>
#include <cstring>
#include <new>
#include <utility>

namespace converter {

namespace {

void putBe32(std::vector<uint8_t>& v, uint32_t x) {
    for (int s = 24; s >= 0; s -= 8) v.push_back(static_cast<uint8_t>(x >> s));
}

// Writes the picture through libpng to `sink`; RGBA when it is not opaque, RGB otherwise. libpng reports its
// failures on the standard error output and comes back here through its jump buffer.
void encode(const Picture& pic, png_rw_ptr sink, void* into, int level) {
    const bool alpha = !pic.opaque;
    std::vector<uint8_t> row(static_cast<size_t>(pic.width) * (alpha ? 4 : 3));
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    if (!png) throw Error("out of memory");
    png_infop info = png_create_info_struct(png);
    if (!info || setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        throw Error("the PNG could not be written");
    }
    png_set_write_fn(png, into, sink, nullptr);
    png_set_compression_level(png, level);
    png_set_IHDR(png, info, static_cast<png_uint_32>(pic.width), static_cast<png_uint_32>(pic.height), 8,
                 alpha ? PNG_COLOR_TYPE_RGB_ALPHA : PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    for (int32_t y = 0; y < pic.height; ++y) {
        const uint32_t* src = pic.row(y);
        uint8_t* out = row.data();
        for (int32_t x = 0; x < pic.width; ++x) {
            *out++ = static_cast<uint8_t>(src[x] >> 16);
            *out++ = static_cast<uint8_t>(src[x] >> 8);
            *out++ = static_cast<uint8_t>(src[x]);
            if (alpha) *out++ = alphaOf(src[x]);
        }
        png_write_row(png, row.data());
    }
    png_write_end(png, info);
    png_destroy_write_struct(&png, &info);
}

}  // namespace

void writePng(const std::string& path, const Picture& pic) {
    FILE* f = std::fopen(path.c_str(), "wbe");
    if (!f) throw Error(path + ": " + std::strerror(errno));
    const auto sink = [](png_structp png, png_bytep data, size_t n) {
        if (std::fwrite(data, 1, n, static_cast<FILE*>(png_get_io_ptr(png))) != n) png_error(png, std::strerror(errno));
    };
    try {
        encode(pic, sink, f, Z_DEFAULT_COMPRESSION);
    } catch (const Error&) {
        std::fclose(f);
        throw;
    }
    if (std::fclose(f) != 0) throw Error(path + ": " + std::strerror(errno));
}

std::vector<uint8_t> pngChunks(const Picture& pic) {
    std::vector<uint8_t> bytes;
    const auto sink = [](png_structp png, png_bytep data, size_t n) {
        bool stored = true;
        try {
            auto* into = static_cast<std::vector<uint8_t>*>(png_get_io_ptr(png));
            into->insert(into->end(), data, data + n);
        } catch (const std::bad_alloc&) {
            stored = false;
        }
        // libpng's error jumps back to encode(): never out of a handler, whose exception would then stay
        // alive for ever.
        if (!stored) png_error(png, "out of memory");
    };
    // Frames of an animation are many: the fastest compression.
    encode(pic, sink, &bytes, Z_BEST_SPEED);
    bytes.erase(bytes.begin(), bytes.begin() + 8);  // the signature
    return bytes;
}

MngWriter::MngWriter(const std::string& path, int32_t width, int32_t height, int32_t loops, int32_t firstDelay)
    : path_(path), file_(std::fopen(path.c_str(), "wbe")), width_(width), height_(height), timed_(firstDelay > 0) {
    if (!file_) throw Error(path + ": " + std::strerror(errno));
    std::setvbuf(file_, nullptr, _IOFBF, 1 << 20);
    put("\x8AMNG\r\n\x1A\n", 8);
    // Frame size, 100 ticks a second (none for frames without delay), no layer, frame or play-time counts;
    // the simplicity profile: valid, with simple features (the framing chunk that sets the delay).
    std::vector<uint8_t> header;
    for (uint32_t v : {uint32_t(width), uint32_t(height), timed_ ? 100u : 0u, 0u, 0u, 0u, 3u}) putBe32(header, v);
    chunk("MHDR", header);
    if (loops != 1) {
        // Repeat what follows: forever for 0 (and below), n times for n.
        std::vector<uint8_t> term = {3, 0};
        putBe32(term, 0);
        putBe32(term, loops > 1 ? static_cast<uint32_t>(loops) : 0x7FFFFFFFu);
        chunk("TERM", term);
    }
}

MngWriter::~MngWriter() {
    if (file_) std::fclose(file_);
}

void MngWriter::put(const void* bytes, size_t n) {
    if (!n) return;  // an empty chunk's data may have no address at all
    if (std::fwrite(bytes, 1, n, file_) != n) throw Error(path_ + ": " + std::strerror(errno));
}

void MngWriter::chunk(const char* type, const std::vector<uint8_t>& data) {
    std::vector<uint8_t> head;
    putBe32(head, static_cast<uint32_t>(data.size()));
    head.insert(head.end(), type, type + 4);
    uLong crc = crc32(0, reinterpret_cast<const Bytef*>(type), 4);
    if (!data.empty()) crc = crc32(crc, data.data(), static_cast<uInt>(data.size()));
    std::vector<uint8_t> tail;
    putBe32(tail, static_cast<uint32_t>(crc));
    put(head.data(), head.size());
    put(data.data(), data.size());
    put(tail.data(), tail.size());
}

void MngWriter::add(const std::vector<uint8_t>& chunks, int32_t width, int32_t height, int32_t delay) {
    if (width > width_ || height > height_) throw Error(path_ + ": a frame larger than the first one");
    delay = std::max(delay, 0);
    if (timed_ && delay != delay_) {
        // Framing mode 1, no name, the delay (in ticks of 1/100 s) changed for this frame and those after it.
        // The termination and timeout follow, at what they are by default (deterministic, infinite): some
        // readers take a delay only from a chunk that goes on after it.
        std::vector<uint8_t> frame = {1, 0, 2, 2, 0, 0};
        putBe32(frame, static_cast<uint32_t>(delay));
        putBe32(frame, 0x7FFFFFFFu);
        chunk("FRAM", frame);
        delay_ = delay;
    }
    put(chunks.data(), chunks.size());
    if (std::fflush(file_) != 0) throw Error(path_ + ": " + std::strerror(errno));
}

void MngWriter::finish() {
    chunk("MEND", {});
    const bool failed = std::fclose(std::exchange(file_, nullptr)) != 0;
    if (failed) throw Error(path_ + ": " + std::strerror(errno));
}

}  // namespace converter
