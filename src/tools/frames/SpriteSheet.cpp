/*
 * Turns the host's whole animation into one picture, with frames laid out as tiles of the grid
 * their count gives. The labels re-read the host's count each time the form loads, activates,
 * builds the sheet or undoes. At its own-checks step "Apply" refuses a sheet too large for one
 * picture. The run copies every frame into a new set of planes, replaces the host's picture with
 * one of the sheet's size and writes the planes in, with the window disabled until the remembered
 * frame is current again.
 */
#include "tools/frames/SpriteSheet.h"

#include "core/VbText.h"

#include <stdexcept>
#include <utility>

namespace lv {

namespace {

FrameDescription sheetDescription() {
    using S = ApplyStep;
    return toolDescription({.formName = "frmSpriteSheet",
                            .caption = "Lumvane-Anim To Sprite Sheet",
                            .footTop = 1080,
                            .layout = {{"Label1",
                                        "Turns the animation into one picture: every frame becomes a tile of a grid, "
                                        "row by row.",
                                        120, 120, 4455, 435},
                                       {"lblFrames", "Frames:", 120, 660, 1455, 255},
                                       {"lblRows", "Rows:", 1680, 660, 1215, 255},
                                       {"lblCols", "Columns:", 3000, 660, 1575, 255}},
                            // The window takes no input from the run until the remembered frame is current again.
                            .apply = replaced(replaced(frameToolApply(), S::Run, {S::Disable, S::Run}),
                                              S::ReturnAndRefresh, {S::ReturnAndRefresh, S::Enable})});
}

QLabel* namedLabel(QWidget* parent, const char* name) {
    // Used in the member initializers, so the three labels exist before placeControls runs.
    auto* l = new QLabel(parent);
    l->setObjectName(QString::fromLatin1(name));
    return l;
}

}  // namespace

frmSpriteSheet::frmSpriteSheet()
    : FrameToolDialog(sheetDescription()),
      lblFrames(namedLabel(this, "lblFrames")),
      lblRows(namedLabel(this, "lblRows")),
      lblCols(namedLabel(this, "lblCols")) {
    placeControls();
    Form_Load();
}

// Update_Sheet_Grid applies the theme itself, so this does not call FrameToolDialog::Form_Load.
void frmSpriteSheet::Form_Load() {
    guarded([this] {
        loadFrame();
        Update_Sheet_Grid();
    });
}

void frmSpriteSheet::Form_Activate() {
    // Each activation re-reads the count, so the labels follow frames added or removed in the
    // host.
    guarded([this] { Update_Sheet_Grid(); });
}

void frmSpriteSheet::showGrid() {
    lblFrames->setText(QStringLiteral("Frames: ") + vbStr(cached_));
    // Rows and Cols are kept for Build_Sprite_Sheet; e.g. 10 frames show "Rows: 3" and "Columns:
    // 4".
    const SheetGrid g = sheetGrid(cached_);
    Rows = g.Rows;
    Cols = g.Cols;
    lblRows->setText(QStringLiteral("Rows: ") + vbStr(Rows));
    lblCols->setText(QStringLiteral("Columns: ") + vbStr(Cols));
}

void frmSpriteSheet::Update_Sheet_Grid() {
    cached_ = host_.Quo_GetTotalFrames();
    showGrid();
    Apply_Theme();
}

QString frmSpriteSheet::tooLarge() {
    const int32_t w = host_.Quo_BufferWidth();
    const int32_t h = host_.Quo_BufferHeight();
    const SheetGrid g = sheetGrid(cached_);
    if (sheetSize(static_cast<int16_t>(w), static_cast<int16_t>(h), g)) return {};
    // The products are widened to 64 bits, so the message states the real size even past 16 bits.
    return QStringLiteral("The sprite sheet of %1 rows of %2 frames would be %3 x %4 pixels: too large for one picture.")
        .arg(g.Rows)
        .arg(g.Cols)
        .arg(static_cast<int64_t>(w) * g.Cols)
        .arg(static_cast<int64_t>(h) * g.Rows);
}

bool frmSpriteSheet::ownStep(ApplyStep step) {
    // Only the own-checks step looks at the sheet's size; every other step passes.
    if (step != ApplyStep::OwnChecks) return true;
    const QString refusal = tooLarge();
    if (refusal.isEmpty()) return true;
    host_.Quo_MessageBox(refusal);
    return false;
}

void frmSpriteSheet::Build_Sprite_Sheet() {
    // Everything is read again from the host rather than taken from the checks or the labels.
    th = static_cast<int16_t>(host_.Quo_BufferHeight());
    tw = static_cast<int16_t>(host_.Quo_BufferWidth());
    cached_ = host_.Quo_GetTotalFrames();
    showGrid();
    const SheetGrid grid{Rows, Cols};
    const std::optional<SheetSize> size = sheetSize(tw, th, grid);
    // The refusal text becomes the exception's message.
    if (!size) throw std::runtime_error(tooLarge().toStdString());
    newTW = size->newTW;
    newTH = size->newTH;
    RgbPlanes sheet(newTW, newTH);
    const int32_t count = cached_;
    // The frames are read before Quo_NewBuffer, after which the host holds the new picture. E.g.
    // frame 5 with 4 columns and tw 100 goes to x = 100, y = th.
    for (int32_t k = 0; k < count; ++k)
        placeTile(sheet, host_.getFrame(k), tileX(k, grid, tw), tileY(k, grid, th));
    host_.Quo_NewBuffer(newTW, newTH);
    // The labels now describe the new picture, which has no frames.
    cached_ = host_.Quo_GetTotalFrames();
    showGrid();
    // Written after Quo_NewBuffer, so the planes land in a picture of the sheet's size.
    host_.setBuffer(std::move(sheet));
    // The tool took neither; the host takes both back harmlessly.
    host_.Quo_RestorePointer();
    host_.Quo_Unlock();
    host_.Quo_Refresh();
}

void frmSpriteSheet::afterUndo() {
    // After the undo the host holds the animation again, so its size and count are read back for
    // the labels.
    th = static_cast<int16_t>(host_.Quo_BufferHeight());
    tw = static_cast<int16_t>(host_.Quo_BufferWidth());
    cached_ = host_.Quo_GetTotalFrames();
    showGrid();
}

}  // namespace lv
