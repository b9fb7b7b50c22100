#pragma once
// The combine tool: every frame of a stored animation put into the host's animation before its first
// frame, after its last or after a chosen frame; stored frames of another size are scaled to the
// animation's. The run ends on the new last frame with the scrubber shown there.
#include "tools/stored/StoredToolDialog.h"

#include <QComboBox>

namespace lv {

class frmCombineAnims : public StoredToolDialog {
    Q_OBJECT
public:
    frmCombineAnims();

    std::vector<QRadioButton*>& optCombineAnim;  // at the start, append, after the chosen frame
    QComboBox* cboSelectFrame;                    // " 0", " 1", ...: the frame the third option inserts after

    void Form_Load();
    void Fill_Select_Frame();
    void cboSelectFrame_GotFocus();
    void Append_Stored();
    void Insert_Stored_At_Start();
    void Insert_Stored_After_Frame();

protected:
    void fillFrames(int32_t) override { Fill_Select_Frame(); }
    void activated() override;
    bool checks() override;
    void run(const RunSnapshot& snap) override;
    void refillAfterSizeChange() override { Fill_Select_Frame(); }
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    void insertAmong(int32_t copied, int32_t first);
    void endInsertion();
};

}  // namespace lv
