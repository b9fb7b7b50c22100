#pragma once
// What the converter works on: pictures of packed pixels, read whole from bitmap files or made by its
// operators, and the error that ends a conversion with a message of its own.
#include <cstdint>
#include <span>
#include <stdexcept>
#include <string>
#include <vector>

namespace converter {

// A conversion that cannot go on; what() is the message the converter prints.
struct Error : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// 0xAARRGGBB.
inline constexpr uint32_t kOpaque = 0xFF000000u;
inline constexpr uint32_t rgbOf(uint32_t argb) { return argb & 0x00FFFFFFu; }
inline constexpr uint8_t alphaOf(uint32_t argb) { return static_cast<uint8_t>(argb >> 24); }

// Width x height pixels, rows top-down.
struct Picture {
    int32_t width = 0, height = 0;
    std::vector<uint32_t> px;
    bool opaque = true;  // every pixel's alpha is 255

    Picture() = default;
    Picture(int32_t w, int32_t h) : width(w), height(h), px(static_cast<size_t>(w) * static_cast<size_t>(h), kOpaque) {}
    uint32_t* row(int32_t y) { return px.data() + static_cast<size_t>(y) * static_cast<size_t>(width); }
    const uint32_t* row(int32_t y) const { return px.data() + static_cast<size_t>(y) * static_cast<size_t>(width); }
};

// A rectangle of a picture.
struct Rect {
    int32_t x = 0, y = 0, w = 0, h = 0;
};

using Bytes = std::span<const uint8_t>;

// A whole file, mapped into memory as it lies in the page cache (no copy); an Error naming it when it
// cannot be read.
class FileBytes {
public:
    explicit FileBytes(const std::string& path);
    ~FileBytes();
    FileBytes(const FileBytes&) = delete;
    FileBytes& operator=(const FileBytes&) = delete;
    Bytes bytes() const { return {data_, size_}; }

private:
    const uint8_t* data_ = nullptr;
    size_t size_ = 0;
};

// The first n bytes of a file, fewer when it is shorter.
std::vector<uint8_t> readHead(const std::string& path, size_t n);

// A file written beside the name it is for, which takes that name only when kept: a conversion that fails
// leaves the file of that name as it was (or none), never a part of a new one.
class NewFile {
public:
    explicit NewFile(std::string name);
    ~NewFile();
    NewFile(const NewFile&) = delete;
    NewFile& operator=(const NewFile&) = delete;
    // Where to write it.
    const std::string& path() const { return path_; }
    // The written file under its name.
    void keep();

private:
    std::string name_, path_;
    bool kept_ = false;
};

}  // namespace converter
