#pragma once
// The attach tool: every frame of the animation joined with the same-numbered stored frame into one larger
// picture, the stored frame to the left, right, top or bottom. Both must have as many frames, and the same
// height (left, right) or width (top, bottom). The two pictures share one column (row): the one where the
// second begins, which shows the current frame's line, so the right and bottom attachments drop the stored
// frame's first column (row). The whole new animation is put together before the host's is replaced.
#include "tools/stored/StoredToolDialog.h"

namespace lv {

// Where the two pictures go in the joined one of W' x H' (highest indices).
struct AttachLayout {
    int32_t W = 0, H = 0;                    // the joined picture
    int32_t storedX = 0, storedY = 0;        // the stored frame's top left, copied first
    int32_t currentX = 0, currentY = 0;      // the current frame's, copied over it
};
// side 0 left, 1 right, 2 top, 3 bottom; W, H the animation's size, Ws, Hs the stored animation's.
AttachLayout attachLayout(int side, int32_t W, int32_t H, int32_t Ws, int32_t Hs);

class frmAttachAnims : public StoredToolDialog {
    Q_OBJECT
public:
    frmAttachAnims();

    std::vector<QRadioButton*>& optAttachAnim;  // left, right, top, bottom

    void Form_Load();
    void Attach_Stored_Left() { attach(0); }
    void Attach_Stored_Right() { attach(1); }
    void Attach_Stored_Top() { attach(2); }
    void Attach_Stored_Bottom() { attach(3); }

protected:
    void activated() override;
    bool checks() override;
    void run(const RunSnapshot& snap) override;
    void refillAfterSizeChange() override {}  // the size test has cached the count

private:
    void attach(int side);
};

}  // namespace lv
