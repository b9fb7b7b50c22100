#pragma once
// Forms are laid out absolutely from their design sizes in twips (15 twips = 1 pixel at 96 dpi), in
// Arial 8.25 pt.
#include <QFont>
#include <QRect>
#include <QString>
#include <QWidget>

namespace lv {

constexpr int twips(int t) { return t / 15; }
inline QRect twipsRect(int left, int top, int width, int height) {
    return QRect(twips(left), twips(top), twips(width), twips(height));
}

inline QFont formFont() {
    QFont f(QStringLiteral("Arial"));
    f.setPointSizeF(8.25);
    return f;
}

// Caption, font and a fixed client area of the given twips.
inline void setupForm(QWidget& form, const QString& caption, int widthTwips, int heightTwips) {
    form.setWindowTitle(caption);
    form.setFont(formFont());
    form.setFixedSize(twips(widthTwips), twips(heightTwips));
}

}  // namespace lv
