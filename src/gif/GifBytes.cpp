#include "gif/GifBytes.h"

namespace lv {

GifBytes::GifBytes(const QString& path) : file_(path) {
    // The mapping lives as long as the file object; an empty file maps to nothing and has no bytes.
    if (!file_.open(QIODevice::ReadOnly) || file_.size() <= 0) return;
    if (uchar* mapped = file_.map(0, file_.size())) {
        data_ = mapped;
        size_ = static_cast<size_t>(file_.size());
    }
}

}  // namespace lv
