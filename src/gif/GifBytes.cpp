#include "gif/GifBytes.h"

#include <new>

namespace lv {

GifBytes::GifBytes(const QString& path) : file_(path) {
    // The mapping lives as long as the file object; an empty file maps to nothing and has no bytes.
    if (!file_.open(QIODevice::ReadOnly) || file_.size() <= 0) return;
    if (uchar* mapped = file_.map(0, file_.size())) {
        data_ = mapped;
        size_ = static_cast<size_t>(file_.size());
        return;
    }
    // No address space left for a mapping: the bytes read into the heap, where a small file may still fit.
    try {
        copy_ = file_.readAll();
    } catch (const std::bad_alloc&) {
        return;
    }
    data_ = reinterpret_cast<const uint8_t*>(copy_.constData());
    size_ = static_cast<size_t>(copy_.size());
}

}  // namespace lv
