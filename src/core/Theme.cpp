#include "core/Theme.h"

#include "core/CheckedImage.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QMainWindow>
#include <QPainter>
#include <QPushButton>
#include <QSettings>
#include <cmath>
#include <limits>
#include <new>
#include <stdexcept>

namespace lv {

namespace {

QImage g_wallpaper;

// The store returns text; anything that is not a 32-bit number gives the key's default.
int32_t toInt32(const QVariant& v, int32_t fallback) {
    const QString text = v.toString().trimmed();
    bool ok = false;
    const qlonglong n = text.toLongLong(&ok);
    if (ok) {
        if (n < std::numeric_limits<int32_t>::min() || n > std::numeric_limits<int32_t>::max()) return fallback;
        return static_cast<int32_t>(n);
    }
    const double d = text.toDouble(&ok);
    if (!ok || !std::isfinite(d)) return fallback;
    const double r = std::nearbyint(d);
    if (r < std::numeric_limits<int32_t>::min() || r > std::numeric_limits<int32_t>::max()) return fallback;
    return static_cast<int32_t>(r);
}

// The widget whose area is the form's client area (below a main window's menu bar).
QWidget& clientOf(QWidget& form) {
    if (auto* mw = qobject_cast<QMainWindow*>(&form); mw && mw->centralWidget()) return *mw->centralWidget();
    return form;
}

bool keepsColors(const QWidget& w) { return w.property("lvKeepColors").toBool(); }

// A control that keeps its own colours holds the platform's explicitly; otherwise it would take the colours
// the form is given last, as every control takes its parent's unless it has its own.
void pinPlatformColors(QWidget& w) {
    const QPalette platform = QApplication::palette(&w);
    QPalette p = w.palette();
    for (auto group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled})
        for (auto role : {QPalette::Window, QPalette::WindowText, QPalette::Button, QPalette::ButtonText,
                          QPalette::Base, QPalette::Text})
            p.setColor(group, role, platform.color(group, role));
    w.setPalette(p);
}

// Lists and combo boxes draw their entries on the base colour; other controls on the window colour, so the
// text boxes a form holds keep their own base and text.
bool showsItems(const QWidget& w) {
    return qobject_cast<const QAbstractItemView*>(&w) || qobject_cast<const QComboBox*>(&w);
}

}  // namespace

int32_t ThemeColors::value(const char* key) const {
    for (size_t i = 0; i < kThemeKeys.size(); ++i)
        if (qstrcmp(kThemeKeys[i].name, key) == 0) return values[i];
    throw std::invalid_argument(std::string("unknown theme key ") + key);
}

ThemeColors readTheme() {
    // The default format: the native store in the program, a private folder in tests.
    QSettings store(QSettings::defaultFormat(), QSettings::UserScope, QStringLiteral("quorvelle"));
    store.beginGroup(QStringLiteral("Startup"));
    ThemeColors t;
    for (size_t i = 0; i < kThemeKeys.size(); ++i) {
        const ThemeKey& k = kThemeKeys[i];
        t.values[i] = toInt32(store.value(QString::fromLatin1(k.name), QString::number(k.fallback)), k.fallback);
    }
    return t;
}

QColor packedColor(int32_t c) { return QColor(c & 255, (c & 65280) / 256, (c & 16711680) / 65536); }

void setBackColor(QWidget& w, int32_t back) {
    QPalette p = w.palette();
    const QColor c = packedColor(back);
    p.setColor(QPalette::Window, c);
    if (showsItems(w)) {
        p.setColor(QPalette::Base, c);
        p.setColor(QPalette::Button, c);
    }
    w.setPalette(p);
    // Check boxes and option buttons fill with the button colour unless told otherwise.
    if (qobject_cast<QAbstractButton*>(&w) && !qobject_cast<QPushButton*>(&w)) w.setBackgroundRole(QPalette::Window);
    w.setAutoFillBackground(true);
}

void setColors(QWidget& w, int32_t back, int32_t text) {
    setBackColor(w, back);
    QPalette p = w.palette();
    const QColor t = packedColor(text);
    p.setColor(QPalette::WindowText, t);
    // The text colour is the control's own and a list's entries': the buttons on a form keep their captions' colours.
    if (showsItems(w)) {
        p.setColor(QPalette::ButtonText, t);
        p.setColor(QPalette::Text, t);
    }
    w.setPalette(p);
}

void setButtonColor(QWidget& button, int32_t back) {
    QPalette p = button.palette();
    p.setColor(QPalette::Button, packedColor(back));
    // The caption keeps the system's colours (a disabled button still looks disabled), whatever text colour
    // the form around it is given later.
    const QPalette system = QApplication::palette(&button);
    for (auto group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled})
        p.setColor(group, QPalette::ButtonText, system.color(group, QPalette::ButtonText));
    button.setPalette(p);
}

void Apply_Theme(QWidget& form, bool formText) {
    const ThemeColors t = readTheme();
    setBackColor(form, formText ? kBackdropColor : t.textboxFill());
    for (QWidget* w : form.findChildren<QWidget*>()) {
        if (keepsColors(*w)) {
            pinPlatformColors(*w);
            continue;
        }
        if (qobject_cast<QPushButton*>(w))
            setButtonColor(*w, t.buttonFill());
        else if (qobject_cast<QComboBox*>(w) || qobject_cast<QLabel*>(w) || qobject_cast<QAbstractButton*>(w) ||
                 qobject_cast<QGroupBox*>(w))
            setColors(*w, t.textboxFill(), t.textboxText());
    }
    if (formText) setColors(form, t.textboxFill(), t.textboxText());
}

void setWallpaperPicture(const QImage& picture) { g_wallpaper = picture; }
const QImage& wallpaperPicture() { return g_wallpaper; }

std::vector<QPoint> tileOrigins(QSize tile, QSize area) {
    std::vector<QPoint> out;
    if (tile.width() <= 0 || tile.height() <= 0) return out;  // nothing to tile, and no step that stands still
    for (int y = 0; y <= area.height(); y += tile.height())
        for (int x = 0; x <= area.width(); x += tile.width()) out.emplace_back(x, y);
    return out;
}

void Draw_Pattern(QWidget& form) {
    const QImage& tile = g_wallpaper;
    if (tile.isNull()) return;
    QWidget& surface = clientOf(form);
    // The form's persistent drawing is its background brush; a new one starts from its background colour.
    const QBrush old = surface.palette().brush(QPalette::Window);
    QImage canvas = old.textureImage();
    if (canvas.size() != surface.size()) {
        canvas = QImage(surface.size(), QImage::Format_RGB32);
        canvas.fill(old.color());
    }
    // The old brush's pixels are copied before they are painted on; where there is no memory for the canvas,
    // the form keeps the background it has.
    try {
        ownPixels(canvas);
    } catch (const std::bad_alloc&) {
        return;
    }
    if (canvas.isNull()) return;
    bool drawn = false;
    {
        QPainter painter(&canvas);
        for (const QPoint& at : tileOrigins(tile.size(), surface.size())) {
            if (!form.isVisible()) continue;
            painter.drawImage(at, tile);
            drawn = true;
        }
    }
    if (!drawn) return;
    QPalette p = surface.palette();
    p.setBrush(QPalette::Window, QBrush(canvas));
    surface.setPalette(p);
    surface.setAutoFillBackground(true);
}

}  // namespace lv
