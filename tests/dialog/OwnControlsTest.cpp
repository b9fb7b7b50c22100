#include "dialog/OwnControls.h"

#include <gtest/gtest.h>

using namespace lv;

namespace {

struct Settings {
    int32_t tick = -9, level = -9, share = -9, index = -9;
    QString entry = {}, typed = {};
    int32_t kept = 7;  // filled by the dialog itself
};

struct Form : QWidget {
    QLabel* lblCaption = nullptr;
    QCheckBox* chkTick = nullptr;
    Slider* sldLevel = nullptr;
    QSlider* sldShare = nullptr;
    QComboBox* cboList = nullptr;
    QComboBox* cboFilled = nullptr;
    QLineEdit* txtTyped = nullptr;
    QPushButton* cmdGo = nullptr;
    QGroupBox* fraGroup = nullptr;
};

const OwnControls<Form, Settings> kControls{
    {LV_OWN(Form, lblCaption), "Level", 120, 120, 975, 255},
    {LV_OWN(Form, chkTick), "Tick", 120, 480, 1695, 255, 5, &Settings::tick},
    {LV_OWN(Form, sldLevel), "", 120, 840, 3015, 375, 6, &Settings::level, {-255, 255, 0, 5}},
    {LV_OWN(Form, sldShare), "", 120, 1260, 3015, 375, 7, &Settings::share, {1, 100, 50}},
    {LV_OWN(Form, cboList), "", 120, 1680, 2535, 330, 8, &Settings::index, {}, {"None", "Default", "Additive"}},
    {LV_OWN(Form, cboFilled), "", 120, 2100, 2535, 330, 9, &Settings::entry},
    {LV_OWN(Form, txtTyped), "128", 120, 2520, 735, 315, 10, &Settings::typed},
    {LV_OWN(Form, cmdGo), "Go", 120, 2940, 1215, 375, 11},
    {LV_OWN(Form, fraGroup), "", 1500, 2940, 375, 1140},
};

}  // namespace

// The block makes each control as its member's kind, in its order, under the member's name: a slider with its
// range, position and large step, a list with its entries and the first chosen, a text box with its text.
TEST(OwnControls, TheBlockMakesEachControlOfItsKindInItsOrder) {
    Form form;
    makeControls(form, kControls);
    const QWidget* made[] = {form.lblCaption, form.chkTick,  form.sldLevel, form.sldShare, form.cboList,
                             form.cboFilled,  form.txtTyped, form.cmdGo,    form.fraGroup};
    ASSERT_EQ(form.children().size(), std::size(made));
    for (size_t i = 0; i < std::size(made); ++i) {
        ASSERT_NE(made[i], nullptr);
        EXPECT_EQ(form.children()[static_cast<qsizetype>(i)], made[i]);
        EXPECT_EQ(made[i]->objectName(), kControls[i].place.name);
    }
    struct SliderCase {
        const QSlider* slider;
        int min, max, value, single, page;
    };
    for (const SliderCase c :
         {SliderCase{form.sldLevel, -255, 255, 0, 1, 5}, SliderCase{form.sldShare, 1, 100, 50, 1, 10}}) {
        EXPECT_EQ(c.slider->minimum(), c.min);
        EXPECT_EQ(c.slider->maximum(), c.max);
        EXPECT_EQ(c.slider->value(), c.value);
        EXPECT_EQ(c.slider->singleStep(), c.single);
        EXPECT_EQ(c.slider->pageStep(), c.page);
    }
    EXPECT_EQ(form.cboList->count(), 3);
    EXPECT_EQ(form.cboList->currentText(), "None");
    EXPECT_EQ(form.cboFilled->count(), 0);
    EXPECT_EQ(form.txtTyped->text(), "128");

    const std::vector<ControlPlace> rows = places(kControls);
    ASSERT_EQ(rows.size(), kControls.size());
    EXPECT_EQ(rows[2].name, "sldLevel");
    EXPECT_EQ(rows[1].text, "Tick");
    EXPECT_EQ(rows[6].tab, 10);
}

// Each kind of control fills its field as the dialog's run reads it; fields the block does not name keep what
// the dialog gave them.
TEST(OwnControls, EachControlFillsItsField) {
    Form form;
    makeControls(form, kControls);
    form.sldLevel->setValue(-40);
    form.cboList->setCurrentIndex(2);
    form.cboFilled->addItems({"Swap", "Main Buffer"});
    form.cboFilled->setCurrentIndex(1);
    form.txtTyped->setText("12.5");

    struct Case {
        Qt::CheckState state;
        int32_t tick;
    };
    for (const Case c : {Case{Qt::Unchecked, 0}, Case{Qt::Checked, 1}, Case{Qt::PartiallyChecked, 2}}) {
        form.chkTick->setTristate(c.state == Qt::PartiallyChecked);
        form.chkTick->setCheckState(c.state);
        const Settings s = readSettings(form, kControls, Settings{.kept = 3});
        EXPECT_EQ(s.tick, c.tick);
        EXPECT_EQ(s.level, -40);
        EXPECT_EQ(s.share, 50);
        EXPECT_EQ(s.index, 2);
        EXPECT_EQ(s.entry, "Main Buffer");
        EXPECT_EQ(s.typed, "12.5");
        EXPECT_EQ(s.kept, 3);
    }
}

// A declared control the form lacks, or one that cannot give its field's kind, is a programming error.
TEST(OwnControls, AControlTheFormLacksOrOfTheWrongKindIsRefused) {
    Form form;
    makeControls(form, kControls);
    delete form.sldShare;
    EXPECT_THROW(readSettings(form, kControls), std::logic_error);

    const OwnControls<Form, Settings> wrongKind{{LV_OWN(Form, txtTyped), "", 0, 0, 0, 0, 0, &Settings::index}};
    Form other;
    makeControls(other, wrongKind);  // a text box where a list's index is declared: no index to give
    EXPECT_THROW(readSettings(other, wrongKind), std::logic_error);
}
