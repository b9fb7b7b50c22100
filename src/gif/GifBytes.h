#pragma once
// A GIF file's bytes as the readings of one import or open see them: the file mapped read-only, or bytes the
// caller keeps. A file that cannot be read has none.
#include <QFile>
#include <QString>
#include <cstddef>
#include <cstdint>

namespace lv {

class GifBytes {
public:
    explicit GifBytes(const QString& path);
    GifBytes(const uint8_t* data, size_t size) : data_(data), size_(size) {}
    GifBytes(const GifBytes&) = delete;
    GifBytes& operator=(const GifBytes&) = delete;

    const uint8_t* data() const { return data_; }
    size_t size() const { return size_; }

private:
    QFile file_;
    QByteArray copy_;  // the bytes where the file could not be mapped
    const uint8_t* data_ = nullptr;
    size_t size_ = 0;
};

}  // namespace lv
