/*
 * Wraps four Qt image operations so that a null result from a non-null input or a non-empty size
 * throws std::bad_alloc instead of being returned.
 */
#include "core/CheckedImage.h"

#include <new>

namespace lv {

QImage newImage(QSize size, QImage::Format format) {
    QImage img(size, format);
    if (img.isNull() && !size.isEmpty()) throw std::bad_alloc();
    return img;
}

QImage converted(const QImage& image, QImage::Format format) {
    QImage img = image.convertToFormat(format);
    if (img.isNull() && !image.isNull()) throw std::bad_alloc();
    return img;
}

void ownPixels(QImage& image) {
    // A null image or one already detached is left alone, so the copy is made only for shared
    // pixels.
    if (image.isNull() || image.isDetached()) return;
    // QImage's own detach would leave it null where the copy cannot be had.
    QImage own = image.copy();
    if (own.isNull()) throw std::bad_alloc();
    image = std::move(own);
}

QPixmap pixmapOf(const QImage& image) {
    QPixmap pm = QPixmap::fromImage(image);
    if (pm.isNull() && !image.isNull()) throw std::bad_alloc();
    return pm;
}

}  // namespace lv
