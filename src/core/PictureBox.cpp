#include "core/PictureBox.h"

#include "core/CheckedImage.h"

#include <QPainter>
#include <new>

namespace lv {

PictureBox::PictureBox(QWidget* parent, int border) : QWidget(parent), border_(border) {
    image_ = QImage(0, 0, QImage::Format_RGB32);
}

void PictureBox::setInnerSize(QSize size) {
    resizeImage(size);  // at once: a hidden widget gets its resize event only when shown
    resize(size.width() + 2 * border_, size.height() + 2 * border_);  // whose image has that size already
}

void PictureBox::resizeEvent(QResizeEvent*) {
    try {
        resizeImage(QSize(std::max(0, width() - 2 * border_), std::max(0, height() - 2 * border_)));
    } catch (const std::bad_alloc&) {
        // an event handler throws nothing: the box shows the drawing it had
    }
}

void PictureBox::resizeImage(QSize inner) {
    if (inner == image_.size()) return;
    QImage grown = newImage(inner, QImage::Format_RGB32);
    grown.fill(palette().color(QPalette::Window));
    if (!grown.isNull() && !image_.isNull()) QPainter(&grown).drawImage(0, 0, image_);
    image_ = std::move(grown);
}

QImage& PictureBox::canvas() {
    ownPixels(image_);
    return image_;
}

void PictureBox::setPicture(const QImage& picture) {
    // The old picture goes first: the drawing may then own the pixels it shared with it, and wipe them in place.
    picture_ = picture;
    clear();
}

void PictureBox::clear() {
    if (!picture_.hasAlphaChannel() && picture_.size() == image_.size() && !image_.isNull()) {
        image_ = converted(picture_, QImage::Format_RGB32);  // an opaque picture covering all of it
    } else {
        // Pixels shared with another image are not copied only to be wiped: the box takes new ones.
        if (!image_.isNull() && !image_.isDetached()) image_ = newImage(image_.size(), QImage::Format_RGB32);
        image_.fill(palette().color(QPalette::Window));
        if (!image_.isNull() && !picture_.isNull()) QPainter(&image_).drawImage(0, 0, picture_);
    }
    update();
}

void PictureBox::paintEvent(QPaintEvent*) {
    QPainter p(this);
    if (border_ > 0) {
        p.setPen(palette().color(QPalette::Mid));
        p.drawRect(rect().adjusted(0, 0, -1, -1));
        p.setPen(palette().color(QPalette::Dark));
        if (border_ > 1) p.drawRect(rect().adjusted(1, 1, -2, -2));
    }
    p.drawImage(border_, border_, image_);
}

}  // namespace lv
