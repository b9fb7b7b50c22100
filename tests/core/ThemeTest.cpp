/*
 * Tests the theme: readTheme reads colours from the user-scope "quorvelle" settings under Startup.
 * Colours are packed as integers with red in the lowest byte. Apply_Theme recolours a form's
 * controls kind by kind. tileOrigins lays out tiles, and Draw_Pattern paints the wallpaper onto a
 * shown form. The fixture writes settings with store(), and its destructor clears the wallpaper
 * picture so no test leaves one behind.
 */
#include "core/Theme.h"

#include "support/HostFixture.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSlider>

using namespace lvtest;

namespace {

class ThemeTest : public HostFixture {
protected:
    // Writes "Startup/<key>" in the default format at user scope, where the tests expect readTheme
    // to look.
    void store(const char* key, const QVariant& v) {
        QSettings s(QSettings::defaultFormat(), QSettings::UserScope, "quorvelle");
        s.setValue(QString("Startup/") + key, v);
    }
    ~ThemeTest() override { lv::setWallpaperPicture(QImage()); }
};

TEST_F(ThemeTest, DefaultsWhenNothingIsStored) {
    const lv::ThemeColors t = lv::readTheme();
    // With nothing stored, every key reads as its table fallback.
    for (size_t i = 0; i < lv::kThemeKeys.size(); ++i) EXPECT_EQ(t.values[i], lv::kThemeKeys[i].fallback);
    EXPECT_EQ(t.textboxFill(), 6706517);
    EXPECT_EQ(t.textboxText(), 8974079);
    EXPECT_EQ(t.buttonFill(), 12632256);
    EXPECT_EQ(t.value("Borderless_Tabs"), 0);
}

TEST_F(ThemeTest, StoredValuesWinAndNonNumbersFallBack) {
    store("Textbox_Fill_Color", 255);
    // "green" is no number, so the button fill falls back. " 42 " is taken as 42 despite its
    // blanks. "99999999999" exceeds an int's range, so it falls back too.
    store("Button_Fill_Color", "green");
    store("Ruler_Color", " 42 ");
    store("Shine_Color", "99999999999");
    const lv::ThemeColors t = lv::readTheme();
    EXPECT_EQ(t.textboxFill(), 255);
    EXPECT_EQ(t.buttonFill(), 12632256);
    EXPECT_EQ(t.value("Ruler_Color"), 42);
    EXPECT_EQ(t.value("Shine_Color"), 14737632);
}

TEST_F(ThemeTest, PackedColoursHaveRedInTheLowestByte) {
    // 10392975 is 0x9E958F: the low byte 0x8F gives red 143, 0x95 gives green 149 and 0x9E gives
    // blue 158.
    EXPECT_EQ(lv::packedColor(10392975), QColor(143, 149, 158));
    // 8974079 is 0x88EEFF, giving red 255, green 238 and blue 136, the default text colour the
    // later checks expect.
    EXPECT_EQ(lv::packedColor(8974079), QColor(255, 238, 136));
}

TEST_F(ThemeTest, DialogThemeColoursEachKindOfControl) {
    // 255 has only its lowest byte set, so the fill becomes pure red, QColor(255, 0, 0).
    store("Textbox_Fill_Color", 255);  // red
    QWidget form;
    auto* label = new QLabel("x", &form);
    auto* combo = new QComboBox(&form);
    auto* check = new QCheckBox(&form);
    auto* button = new QPushButton(&form);
    auto* kept = new QLabel("y", &form);
    kept->setProperty("lvKeepColors", true);
    auto* slider = new QSlider(&form);
    const QColor sliderBefore = slider->palette().color(QPalette::Button);
    auto* edit = new QLineEdit(&form);
    const QColor editBase = edit->palette().color(QPalette::Base), editText = edit->palette().color(QPalette::Text);

    lv::Apply_Theme(form);

    const QColor fill(255, 0, 0), text(255, 238, 136);
    // The form, label, combo box and check box each take the fill as Window and the theme text as
    // WindowText.
    for (QWidget* w : {static_cast<QWidget*>(label), static_cast<QWidget*>(combo), static_cast<QWidget*>(check),
                       &form}) {
        EXPECT_EQ(w->palette().color(QPalette::Window), fill);
        EXPECT_EQ(w->palette().color(QPalette::WindowText), text);
    }
    // What a control fills its background with is the colour of its background role.
    EXPECT_EQ(check->palette().color(check->backgroundRole()), fill);
    EXPECT_EQ(button->palette().color(QPalette::Button), QColor(192, 192, 192));
    // A command button keeps the system's (dark) caption, enabled and disabled: the theme's pale text on its
    // grey face is unreadable.
    button->setText("Apply");
    button->resize(90, 25);
    // The button is rendered to an image, and pixels with gray below 40 are counted. More than ten
    // of them show that a dark caption was drawn.
    const QImage face = button->grab().toImage();
    int dark = 0;
    for (int y = 0; y < face.height(); ++y)
        for (int x = 0; x < face.width(); ++x) dark += qGray(face.pixel(x, y)) < 40;
    EXPECT_GT(dark, 10);  // the caption's pixels
    for (auto group : {QPalette::Active, QPalette::Disabled})
        EXPECT_EQ(button->palette().color(group, QPalette::ButtonText),
                  QApplication::palette(button).color(group, QPalette::ButtonText));
    // The lvKeepColors property keeps a control out of the theme: no filled background and the
    // platform's text colour.
    EXPECT_FALSE(kept->autoFillBackground());
    EXPECT_EQ(kept->palette().color(QPalette::WindowText), QApplication::palette(kept).color(QPalette::WindowText))
        << "not the form's text colour";
    // The slider's Button colour is left as it was before the theme.
    EXPECT_EQ(slider->palette().color(QPalette::Button), sliderBefore);
    EXPECT_EQ(combo->palette().color(QPalette::Base), fill);
    // A text box keeps a readable base and text.
    EXPECT_EQ(edit->palette().color(QPalette::Base), editBase);
    EXPECT_EQ(edit->palette().color(QPalette::Text), editText);
}

TEST_F(ThemeTest, AFormWithoutItsTextColourTakesOnlyTheFill) {
    store("Textbox_Fill_Color", 255);
    QWidget form;
    auto* label = new QLabel("x", &form);
    const QColor platformText = form.palette().color(QPalette::WindowText);
    // With false, only the form's own text colour is left alone; its child controls are themed as
    // usual.
    lv::Apply_Theme(form, false);
    EXPECT_EQ(form.palette().color(QPalette::Window), QColor(255, 0, 0));
    EXPECT_EQ(form.palette().color(QPalette::WindowText), platformText);
    EXPECT_EQ(label->palette().color(QPalette::WindowText), QColor(255, 238, 136)) << "its controls as ever";
}

struct TileCase {
    QSize tile, area;
    int columns, rows;
};

TEST_F(ThemeTest, TilingIsInclusiveOfTheFarEdges) {
    // Each axis gets floor(area / tile) + 1 origins. For example, 20 x 30 with 10 x 10 tiles gives
    // 3 columns and 4 rows, the last at (20, 30). An area smaller than one tile, or empty, still
    // gets one tile at (0, 0).
    const TileCase cases[] = {
        {{10, 10}, {25, 25}, 3, 3},  // floor(25 / 10) + 1
        {{10, 10}, {20, 30}, 3, 4},  // tiles start exactly on the edges too
        {{40, 40}, {30, 20}, 1, 1},  // smaller than one tile: one tile at (0, 0)
        {{7, 5}, {0, 0}, 1, 1},
    };
    for (const TileCase& c : cases) {
        const auto at = lv::tileOrigins(c.tile, c.area);
        ASSERT_EQ(static_cast<int>(at.size()), c.columns * c.rows);
        EXPECT_EQ(at.front(), QPoint(0, 0));
        EXPECT_EQ(at.back(), QPoint((c.columns - 1) * c.tile.width(), (c.rows - 1) * c.tile.height()));
        // Origins go row by row, so the second lies in row 0; with a single tile, 1 % 1 checks the
        // first origin again.
        EXPECT_EQ(at[1 % at.size()].y(), 0);  // row by row
    }
    // A tile with zero width or height yields no origins.
    EXPECT_TRUE(lv::tileOrigins({0, 10}, {100, 100}).empty());
    EXPECT_TRUE(lv::tileOrigins({10, 0}, {100, 100}).empty());
}

// An 8 x 8 blue tile whose top-left pixel is red, so red marks every tile origin on the canvas.
QImage markedTile() {
    QImage t(8, 8, QImage::Format_RGB32);
    t.fill(Qt::blue);
    t.setPixel(0, 0, qRgb(255, 0, 0));
    return t;
}

TEST_F(ThemeTest, PatternIsDrawnOnlyOnAVisibleForm) {
    lv::setWallpaperPicture(markedTile());
    QWidget form;
    form.resize(20, 17);
    lv::setBackColor(form, lv::kBackdropColor);

    lv::Draw_Pattern(form);  // not shown yet
    // Before the form is shown, Draw_Pattern sets no texture.
    EXPECT_TRUE(form.palette().brush(QPalette::Window).textureImage().isNull());

    form.show();
    lv::Draw_Pattern(form);
    const QImage canvas = form.palette().brush(QPalette::Window).textureImage();
    // The canvas matches the 20 x 17 form. Tiles start at 0, 8 and 16 on each axis, so all nine
    // such points are red, while (1, 1) inside a tile is blue.
    ASSERT_EQ(canvas.size(), QSize(20, 17));
    for (int y : {0, 8, 16})
        for (int x : {0, 8, 16}) EXPECT_EQ(canvas.pixel(x, y), qRgb(255, 0, 0)) << x << "," << y;
    EXPECT_EQ(canvas.pixel(1, 1), qRgb(0, 0, 255));
}

TEST_F(ThemeTest, NoWallpaperOrAnEmptyOneDrawsNothing) {
    QWidget form;
    form.resize(10, 10);
    form.show();
    lv::setWallpaperPicture(QImage());
    lv::Draw_Pattern(form);
    // With an empty wallpaper picture, a shown form still gets no texture.
    EXPECT_TRUE(form.palette().brush(QPalette::Window).textureImage().isNull());
}

}  // namespace
