#pragma once
// The sprite-sheet tool: the host's whole animation turned into one picture, every frame a tile of the
// grid its count gives (tools/frames/SheetGrid.h). The labels show the count and the grid of what the host
// holds: the animation while the dialog opens, the new picture (no frames) after "Apply", the restored
// animation after "Undo".
#include "tools/frames/FrameToolDialog.h"
#include "tools/frames/SheetGrid.h"

#include <QLabel>

namespace lv {

class frmSpriteSheet : public FrameToolDialog {
    Q_OBJECT
public:
    frmSpriteSheet();

    QLabel* lblFrames;
    QLabel* lblRows;
    QLabel* lblCols;
    int16_t Rows = 0, Cols = 0;       // the grid
    int16_t tw = 0, th = 0;           // a tile's step: the picture's width and height
    int16_t newTW = 0, newTH = 0;     // the sheet's size

    void Form_Activate() override;  // Update_Sheet_Grid
    void Update_Sheet_Grid();
    void Build_Sprite_Sheet();

protected:
    bool ownStep(ApplyStep step) override;  // a sheet too large for one picture is refused
    void runTool() override { Build_Sprite_Sheet(); }
    void afterUndo() override;

private:
    void Form_Load();
    void showGrid();  // the cached count, the grid rule and the three labels
    QString tooLarge();  // the refusal for the host's picture and count now; empty when the sheet fits
};

}  // namespace lv
