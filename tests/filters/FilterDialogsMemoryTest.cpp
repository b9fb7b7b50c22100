// The six dialogs on the filter pattern short of memory, checked on each: the previews that opening, a setting and
// the focus leaving a setting draw stay blank without a word, so that one "Apply" tells of the memory once.
#include "filters/ChannelThreshold.h"
#include "filters/FilterTestKit.h"
#include "filters/GreyOut.h"
#include "filters/NightVision.h"
#include "filters/SketchHard.h"
#include "filters/SketchSoft.h"
#include "filters/Toon.h"
#include "support/DialogHelpers.h"
#include "support/KernelSpy.h"
#include "support/QtPrint.h"
#include "support/TransitionTestKit.h"

#include <QApplication>
#include <gtest/gtest.h>
#include <memory>

using namespace lv;

namespace {

struct FilterRow {
    const char* name;
    std::unique_ptr<FilterDialog> (*open)();
    const char* setting;                 // the control the user last set, left for "Apply" (none: no setting)
    void (*choose)(FilterDialog&) = {};  // what the preview needs chosen first
};

template <class Dialog>
std::unique_ptr<FilterDialog> make() {
    return std::make_unique<Dialog>();
}

template <class Dialog>
void tickRed(FilterDialog& d) {
    static_cast<Dialog&>(d).chkRed->setChecked(true);
}

const FilterRow kFilters[] = {
    {"Sketch (Hard Line)", make<frmSketchHard>, "slider_LineStr"},
    {"Sketch (Soft Line)", make<frmSketchSoft>, "slider_soft"},
    {"Toonify", make<frmToon>, "slider_toon"},
    {"NightVision", make<frmNightVision>, nullptr},
    {"GreyOut", make<frmGreyOut>, "lblRed", tickRed<frmGreyOut>},
    {"Channel Threshold", make<frmChannelThreshold>, "lblRed", tickRed<frmChannelThreshold>},
};

}  // namespace

class FilterDialogsMemoryTest : public lvtest::TransitionTest {
protected:
    FilterDialogsMemoryTest() : TransitionTest(7, 5, {0, 0, 0}) {}
};

// The memory for every preview's reduced copy and for each filter's work on the current picture cannot be had from
// the opening on; the user sets a control and clicks "Apply", whose press takes the focus from that control. One
// sentence, the frames as they were, the host back on the frame it stood on, the dialog taking input again.
TEST_F(FilterDialogsMemoryTest, OneApplyShortOfMemoryShowsOneBox) {
    for (const FilterRow& f : kFilters) {
        lvtest::patternedAnimation(*host, W, H, 4);
        host->model().gotoFrame(2);
        ui.clear();
        lvtest::KernelSpy spy;
        spy.watch<kern::ResizeBuffer>();
        spy.watch<kern::Negative>();
        spy.watch<kern::TriBlur>();
        spy.watch<kern::NightVision>();
        spy.watch<kern::GreyOut>();
        spy.watch<kern::LumvaneChannelThreshold>();
        for (const char* k : {"ResizeBuffer", "Negative", "TriBlur", "NightVision", "GreyOut", "LumvaneChannelThreshold"})
            spy.starve(k);

        const std::unique_ptr<FilterDialog> d = f.open();
        EXPECT_TRUE(d->ImageBox->pixmap().isNull()) << f.name << ": the preview stays blank";
        d->show();
        lvtest::activate(d.get());
        if (f.choose) f.choose(*d);
        if (f.setting) {
            auto* setting = d->findChild<QWidget*>(f.setting);
            ASSERT_NE(setting, nullptr) << f.name;
            setting->setFocus();
            QApplication::processEvents();
            if (QApplication::focusWidget() != setting) GTEST_SKIP() << "this platform gives no keyboard focus";
        }
        d->cmd_Run->setFocus(Qt::MouseFocusReason);
        QApplication::processEvents();
        d->cmd_Run->click();

        EXPECT_EQ(ui.messages, QStringList{"There is not enough memory for that."}) << f.name;
        EXPECT_GT(spy.count("ResizeBuffer"), 0) << f.name << ": a preview was drawn";
        for (int i = 0; i < 4; ++i) EXPECT_EQ(frame(i), lvtest::patternedFrame(W, H, i)) << f.name << " " << i;
        EXPECT_EQ(host->model().currentFrame(), 2) << f.name;
        expectDialogGivenBack(*d, *d->cmd_Run);
    }
}
