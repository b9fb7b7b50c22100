#pragma once
// A picture box: a bordered area whose inner pixels are its persistent image (what has been drawn on it),
// over a picture that serves as its background. Setting or removing the picture starts the image afresh
// from it; clear() wipes the drawing back to the picture.
// Every image the box makes is checked: where its memory cannot be had, the call throws std::bad_alloc and the
// box keeps the drawing it had (a picture set is taken all the same; the widget's own resize, which may not throw,
// keeps its old drawing quietly).
#include <QImage>
#include <QWidget>

namespace lv {

class PictureBox : public QWidget {
public:
    explicit PictureBox(QWidget* parent = nullptr, int border = 2);

    QSize innerSize() const { return image_.size(); }
    void setInnerSize(QSize size);  // the widget grows by the border around it
    int border() const { return border_; }

    const QImage& image() const { return image_; }
    // The image to draw on, then update(): its pixels the box's own, shared with no other image.
    QImage& canvas();
    const QImage& picture() const { return picture_; }
    void setPicture(const QImage& picture);
    void clearPicture() { setPicture(QImage()); }
    void clear();  // the drawing goes, the picture stays

protected:
    void paintEvent(QPaintEvent*) override;
    void resizeEvent(QResizeEvent*) override;

private:
    void resizeImage(QSize inner);
    int border_;
    QImage image_;
    QImage picture_;
};

}  // namespace lv
