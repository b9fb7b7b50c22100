#pragma once
// The stripe size group of the stripe dialogs: the height of horizontal stripes and the width of vertical
// ones, asked through the host's value box. Each dialog keeps its own pair, 2 when it opens, as twice the
// size the user entered; the label shows the half and the procedures get the doubled number unchanged.
#include "host/HostObject.h"
#include "run/Call.h"

#include <QLabel>
#include <QPushButton>
#include <QString>
#include <QWidget>
#include <cstdint>

namespace lv {

// The stripe dialogs' own settings, doubled: the horizontal stripes' height and the vertical stripes' width.
struct StripeSizeSettings {
    int32_t HSize = 2;
    int32_t VSize = 2;
};

// The doubled height (or width) a run finds in its snapshot; 2, the size every dialog opens with, where the
// snapshot holds none.
int32_t stripeSize(const RunSnapshot& snapshot, bool height);

// "Size: 1 pixel high" for a doubled size up to 2, "Size: 1.5 pixels high" above it; "wide" for a width.
QString stripeSizeLabel(int16_t doubled, bool height);

class StripeSizes {
public:
    // Makes the group's controls on the form; the form places them.
    StripeSizes(QWidget& form, HostObject& host);

    QLabel* lblHSize;
    QPushButton* cmdHsize;  // "Set Height"
    QLabel* lblVSize;
    QPushButton* cmdVsize;  // "Set Width"
    int16_t HSize = 2;
    int16_t VSize = 2;

    void cmdHsize_Click();
    void cmdVsize_Click();

private:
    void ask(int16_t& size, int32_t extent, QLabel* label, bool height);
    HostObject& host_;
};

}  // namespace lv
