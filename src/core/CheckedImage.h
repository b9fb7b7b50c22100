#pragma once
// Qt's images and pixmaps whose memory cannot be had come back null, without an exception, and writing through
// one is a crash. Every image the program makes to write into goes through here, where a null one becomes
// std::bad_alloc, which the handlers tell as the memory sentence; the image given is left as it was.
#include <QImage>
#include <QPixmap>

namespace lv {

// A new image of that size (null only for a size without pixels).
QImage newImage(QSize size, QImage::Format format);
// The image in that format (shared with it when it has that format already).
QImage converted(const QImage& image, QImage::Format format);
// The image's pixels its own, copied first where it shares them with another image, so that it may be written.
void ownPixels(QImage& image);
// The image as a pixmap, to show.
QPixmap pixmapOf(const QImage& image);

}  // namespace lv
