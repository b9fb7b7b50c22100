#include "core/PictureBox.h"

#include <QPainter>

namespace lv {

PictureBox::PictureBox(QWidget* parent, int border) : QWidget(parent), border_(border) {
    image_ = QImage(0, 0, QImage::Format_RGB32);
}

void PictureBox::setInnerSize(QSize size) {
    resize(size.width() + 2 * border_, size.height() + 2 * border_);
    resizeImage(size);  // at once: a hidden widget gets its resize event only when shown
}

void PictureBox::resizeEvent(QResizeEvent*) {
    resizeImage(QSize(std::max(0, width() - 2 * border_), std::max(0, height() - 2 * border_)));
}

void PictureBox::resizeImage(QSize inner) {
    if (inner == image_.size()) return;
    QImage grown(inner, QImage::Format_RGB32);
    grown.fill(palette().color(QPalette::Window));
    if (!grown.isNull() && !image_.isNull()) QPainter(&grown).drawImage(0, 0, image_);
    image_ = grown;
}

void PictureBox::setPicture(const QImage& picture) {
    picture_ = picture;
    clear();
}

void PictureBox::clear() {
    if (!picture_.hasAlphaChannel() && picture_.size() == image_.size() && !image_.isNull()) {
        image_ = picture_.convertToFormat(QImage::Format_RGB32);  // an opaque picture covering all of it
    } else {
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
