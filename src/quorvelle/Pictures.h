#pragma once
// Pictures between the host's planes and Qt's images: what the window shows, what a file gives, and a
// picture fitted to another size. A picture whose memory cannot be had is a null image where an image is
// returned, std::bad_alloc where planes are. A picture whose planes are not all of its size is never read: it
// shows as a null image.
#include "planes/ColorPlane.h"

#include <QImage>
#include <QSize>

namespace quorvelle {

// The visible W x H part of a picture as an image (column W and row H are never shown).
QImage picturePixels(const lv::RgbPlanes& p, const lv::ColorPlane* alpha = nullptr);
// What a view of `room` pixels shows of the picture: the picture at its own size where it fits, else shrunk in
// proportion to fit, each pixel the mean of at most 4 x 4 samples of the part it covers, so the work and the
// memory follow the view's size, not the picture's.
QImage viewPixels(const lv::RgbPlanes& p, const lv::ColorPlane* alpha, QSize room);
// An image's pixels as planes of (w+1) x (h+1): the extra column and row repeat the picture's edge.
lv::RgbPlanes imagePlanes(const QImage& image);
// The picture scaled to W x H, smoothly and without keeping its proportions, as a picture read into the swap
// buffer is; unchanged when it has that size already, black where one of the two has no pixels.
lv::RgbPlanes fitted(lv::RgbPlanes p, int32_t W, int32_t H);

}  // namespace quorvelle
