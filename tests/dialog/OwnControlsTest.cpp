#include "dialog/OwnControls.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QSlider>
#include <gtest/gtest.h>

using namespace lv;

namespace {

struct Settings {
    int32_t tick = -9, level = -9, index = -9;
    QString entry = {}, typed = {};
    int32_t kept = 7;  // filled by the dialog itself
};

const OwnControls<Settings> kControls{
    {{"chkTick", "Tick", 120, 120, 1695, 255, 5}, &Settings::tick},
    {{"sldLevel", "", 120, 480, 3015, 375, 6}, &Settings::level},
    {{"cboList", "", 120, 900, 2535, 330, 7}, &Settings::index},
    {{"cboList", "", 120, 900, 2535, 330, 7}, &Settings::entry},
    {{"txtTyped", "", 120, 1320, 2535, 330, 8}, &Settings::typed},
};

template <class W>
W* add(QWidget& form, const char* name) {
    auto* w = new W(&form);
    w->setObjectName(QString::fromLatin1(name));
    return w;
}

}  // namespace

// Each kind of control fills its field as the dialog's run reads it; fields the block does not name keep what
// the dialog gave them; the block names each field's control and gives the layout its rows.
TEST(OwnControls, EachControlFillsItsFieldAndGivesItsPlace) {
    QWidget form;
    auto* tick = add<QCheckBox>(form, "chkTick");
    auto* level = add<QSlider>(form, "sldLevel");
    auto* list = add<QComboBox>(form, "cboList");
    auto* typed = add<QLineEdit>(form, "txtTyped");
    level->setRange(-255, 255);
    level->setValue(-40);
    list->addItems({"None", "Default", "Additive"});
    list->setCurrentIndex(2);
    typed->setText("12.5");

    struct Case {
        Qt::CheckState state;
        int32_t tick;
    };
    for (const Case c : {Case{Qt::Unchecked, 0}, Case{Qt::Checked, 1}, Case{Qt::PartiallyChecked, 2}}) {
        tick->setTristate(c.state == Qt::PartiallyChecked);
        tick->setCheckState(c.state);
        const Settings s = readSettings(form, kControls, Settings{.kept = 3});
        EXPECT_EQ(s.tick, c.tick);
        EXPECT_EQ(s.level, -40);
        EXPECT_EQ(s.index, 2);
        EXPECT_EQ(s.entry, "Additive");
        EXPECT_EQ(s.typed, "12.5");
        EXPECT_EQ(s.kept, 3);
    }

    EXPECT_EQ(controlName(kControls, &Settings::level), "sldLevel");
    EXPECT_EQ(controlName(kControls, &Settings::entry), "cboList");
    EXPECT_THROW(controlName(kControls, &Settings::kept), std::logic_error);

    const std::vector<ControlPlace> rows = places(kControls);
    ASSERT_EQ(rows.size(), kControls.size());
    EXPECT_EQ(rows[1].name, "sldLevel");
    EXPECT_EQ(rows[0].text, "Tick");
    EXPECT_EQ(rows[4].tab, 8);
}

// A declared control the form lacks, or one that cannot give its field's kind, is a programming error.
TEST(OwnControls, AControlTheFormLacksOrOfTheWrongKindIsRefused) {
    QWidget form;
    add<QCheckBox>(form, "chkTick");
    EXPECT_THROW(readSettings(form, kControls), std::logic_error);
    add<QSlider>(form, "sldLevel");
    add<QLineEdit>(form, "cboList");  // a text box where a list is declared: no index to give
    add<QLineEdit>(form, "txtTyped");
    EXPECT_THROW(readSettings(form, kControls), std::logic_error);
}
