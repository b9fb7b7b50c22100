// Every dialog's own controls as its family declares them, checked in the window the panel opens: each is there
// under its name, of its member's kind, where its row places it (an option button within its group box), a
// slider with its row's range and a list with its row's entries. A new block joins with one row.
#include "core/FormLayout.h"
#include "dialog/DialogFrame.h"
#include "dialog/OwnControls.h"
#include "filters/ChannelThreshold.h"
#include "filters/Flicker.h"
#include "filters/GreyOut.h"
#include "filters/SketchHard.h"
#include "filters/SketchSoft.h"
#include "filters/TVSnow.h"
#include "filters/Toon.h"
#include "filters/VertHold.h"
#include "masks/AlphaMask.h"
#include "masks/AnimMask.h"
#include "panel/Dispatch.h"
#include "panel/PanelTable.h"
#include "support/TransitionTestKit.h"
#include "tools/stored/frmCompositeAnims.h"

#include <QApplication>
#include <QPointer>
#include <gtest/gtest.h>

using namespace lv;

namespace {

// A declared row as the window should show it.
struct Declared {
    // Position and size in twips as the row gives them. They are compared with the widget's
    // geometry, which is relative to its parent.
    ControlPlace place;
    QString kind;  // the member's class
    // Checked only when the widget is a slider.
    Range range;
    // Checked only for a combo box, and only when the list is not empty.
    QStringList entries;
};

// Only the member pointer's type is used: W is the widget class it points to, and its
// meta-object's class name is what the found widget must report at run time.
template <class W, class Form>
QString kindOf(W* Form::*) {
    return QString::fromLatin1(W::staticMetaObject.className());
}

template <class Form, class S>
std::vector<Declared> declared(const OwnControls<Form, S>& block) {
    std::vector<Declared> out;
    for (const OwnControl<Form, S>& c : block)
        out.push_back({c.place, std::visit([](auto m) { return kindOf(m); }, c.member), c.range, c.entries});
    return out;
}

// Joins two blocks, the first's rows before the second's, for a dialog whose controls are declared
// in two, as the animated mask dialog's are.
template <class Form, class S, class Form2, class S2>
std::vector<Declared> declared(const OwnControls<Form, S>& first, const OwnControls<Form2, S2>& second) {
    std::vector<Declared> out = declared(first);
    for (const Declared& d : declared(second)) out.push_back(d);
    return out;
}

struct DialogRow {
    QString entry;  // the panel's entry that opens the dialog
    // A plain function pointer, so each capture-free lambda below converts to it, and the
    // declarations are gathered only when the test calls it.
    std::vector<Declared> (*controls)();
};

const DialogRow kDialogs[] = {
    {"Toonify Filter", [] { return declared(frmToon::controls()); }},
    {"Sketch Filter (Hard Line)", [] { return declared(frmSketchHard::controls()); }},
    {"Sketch Filter (Soft Line)", [] { return declared(frmSketchSoft::controls()); }},
    {"Channel Threshold", [] { return declared(frmChannelThreshold::controls()); }},
    {"GreyOut", [] { return declared(frmGreyOut::controls()); }},
    {"Vertical Hold", [] { return declared(frmVertHold::controls()); }},
    {"White Noise (TV Snow)", [] { return declared(frmTVSnow::controls()); }},
    {"Flicker", [] { return declared(frmFlicker::controls()); }},
    {"Alpha Mask Filter", [] { return declared(frmAlphaMask::controls()); }},
    {"Animated Alpha Mask Filter", [] { return declared(frmAnimMask::controls(), frmAnimMask::maskControls()); }},
    {kCompositeEntry, [] { return declared(frmCompositeAnims::controls()); }},
};

class DeclaredControls : public lvtest::TransitionTest {
protected:
    // The destructor body runs before the panel member is destroyed, so the pointer given to
    // setMainPanel is withdrawn before the widget it points to goes.
    DeclaredControls() : TransitionTest(10, 10, {250, 250, 250}) { setMainPanel(&panel); }
    ~DeclaredControls() override { setMainPanel(nullptr); }
    QWidget panel;
};

}  // namespace

TEST_F(DeclaredControls, EachDeclaredControlStandsInItsWindowAsItsRowSays) {
    animation(3);
    for (const DialogRow& dialog : kDialogs) {
        const DispatchRow* row = findRow(dialog.entry);
        ASSERT_NE(row, nullptr) << dialog.entry.toStdString();
        QPointer<QWidget> window = row->open();
        ASSERT_NE(window, nullptr) << dialog.entry.toStdString();
        for (const Declared& c : dialog.controls()) {
            const std::string where = dialog.entry.toStdString() + ": " + c.place.name.toStdString();
            // findChild searches all descendants, so an option button inside a group box is found,
            // and its geometry is then relative to the group box.
            const auto* w = window->findChild<QWidget*>(c.place.name);
            ASSERT_NE(w, nullptr) << where;
            EXPECT_EQ(QString::fromLatin1(w->metaObject()->className()), c.kind) << where;
            EXPECT_EQ(w->geometry(), twipsRect(c.place.left, c.place.top, c.place.width, c.place.height)) << where;
            if (const auto* s = qobject_cast<const QSlider*>(w)) {
                EXPECT_EQ(s->minimum(), c.range.min) << where;
                EXPECT_EQ(s->maximum(), c.range.max) << where;
            }
            if (const auto* l = qobject_cast<const QComboBox*>(w); l && !c.entries.empty()) {
                QStringList items;
                for (int i = 0; i < l->count(); ++i) items << l->itemText(i);
                EXPECT_EQ(items, c.entries) << where;
            }
        }
        // Deleting the window and flushing deferred deletions before the next row lets that row's
        // dialog open as a new window, with nothing of this one still pending.
        delete window;
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}
