#pragma once
// Forms are laid out absolutely from their design sizes in twips (15 twips = 1 pixel at 96 dpi). The design
// sizes were made for Arial 8.25 pt and the original platform's controls, which leave more room for text than
// Qt's: a drop-down list's arrow, a button's frame and a check box's mark take a few pixels more each. So the
// forms write in Liberation Sans Narrow (a Debian font, fonts-liberation), whose letters are narrower than
// Arial's, at the design's point size: every text the forms show then fits where the design places it.
#include <QFont>
#include <QRect>
#include <QString>
#include <QWidget>

namespace lv {

constexpr int twips(int t) { return t / 15; }
inline QRect twipsRect(int left, int top, int width, int height) {
    return QRect(twips(left), twips(top), twips(width), twips(height));
}

// The forms' font for a design size in points (8.25 unless a control's design says otherwise).
inline QFont formFont(double designPoints = 8.25) {
    QFont f(QStringLiteral("Liberation Sans Narrow"));
    f.setPointSizeF(designPoints);
    return f;
}

// Caption, font and a fixed client area of the given twips.
inline void setupForm(QWidget& form, const QString& caption, int widthTwips, int heightTwips) {
    form.setWindowTitle(caption);
    form.setFont(formFont());
    form.setFixedSize(twips(widthTwips), twips(heightTwips));
}

}  // namespace lv
