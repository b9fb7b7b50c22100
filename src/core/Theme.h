#pragma once
// The host's theme (colours and border flags from the per-user settings, application "quorvelle",
// section "Startup") and the wallpaper tiled behind a form's controls. One implementation for every form.
#include <QColor>
#include <QImage>
#include <QPoint>
#include <QSize>
#include <array>
#include <cstdint>
#include <vector>

class QWidget;

namespace lv {

// The forms' own backdrop colour, red in the lowest byte (143, 149, 158).
inline constexpr int32_t kBackdropColor = 10392975;

struct ThemeKey {
    const char* name;
    int32_t fallback;
};

// The 19 keys in the order they are read, with the values used when a key is absent or not a number.
inline constexpr std::array<ThemeKey, 19> kThemeKeys{{
    {"Shine_Color", 14737632},         {"Shadow_Color", 2105376},
    {"Half_Shine_Color", 12632256},    {"Half_Shadow_Color", 7368816},
    {"Button_Fill_Color", 12632256},   {"Scroll_Fill_Color", 10392975},
    {"Scroll_Bar_Color", 16777215},    {"Tab_Highlight_Color", 13694207},
    {"Ruler_Color", 12118266},         {"Textbox_Fill_Color", 6706517},
    {"Textbox_Text_Color", 8974079},   {"Special_Backdrop_Color", 10392975},
    {"Special_Tool_Color", 12697289},  {"Special_Setting_Color", 12961206},
    {"Special_Action_Color", 11911101}, {"Borderless_Buttons", 0},
    {"Borderless_Scrollers", 0},       {"Borderless_Strings", 0},
    {"Borderless_Tabs", 0},
}};

struct ThemeColors {
    std::array<int32_t, 19> values{};
    int32_t value(const char* key) const;  // a key not among the 19 is a programming error (throws)
    int32_t buttonFill() const { return value("Button_Fill_Color"); }
    int32_t textboxFill() const { return value("Textbox_Fill_Color"); }
    int32_t textboxText() const { return value("Textbox_Text_Color"); }
};

// Reads the 19 values from the settings store.
ThemeColors readTheme();
// A packed colour: red = c & 255, green = (c & 65280) / 256, blue = (c & 16711680) / 65536.
QColor packedColor(int32_t c);
// Back and text colour of a control or form (its background is painted).
void setColors(QWidget& w, int32_t back, int32_t text);
void setBackColor(QWidget& w, int32_t back);
void setButtonColor(QWidget& button, int32_t back);  // the face only; the caption keeps the system colours

// The dialogs' theme: backdrop 10392975, then every combo box, label, check box, option button and frame
// in "Textbox_Fill_Color" on "Textbox_Text_Color", every command button in "Button_Fill_Color", and the form
// itself in the text-box colours. A control whose property "lvKeepColors" is true keeps its own colours.
// Without formText the form takes the fill colour first, in place of the backdrop, and keeps its own text
// colour.
void Apply_Theme(QWidget& form, bool formText = true);

// The wallpaper (the main panel's hidden Image1) that every Draw_Pattern tiles; null when none was loaded.
void setWallpaperPicture(const QImage& picture);
const QImage& wallpaperPicture();

// Tiles the wallpaper over the form's client area into the form's persistent drawing, for y and then x
// from 0 up to and including the client size in steps of the tile size; a tile is drawn only while the
// form is visible. Ends quietly when there is nothing to tile.
void Draw_Pattern(QWidget& form);
// The tile origins Draw_Pattern walks: floor(width / w) + 1 columns by floor(height / h) + 1 rows, row by row.
std::vector<QPoint> tileOrigins(QSize tile, QSize area);

}  // namespace lv
