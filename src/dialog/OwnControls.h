#pragma once
// A dialog's own controls, declared once in its family, one row each in the order the form makes them: the
// form's member the control is (its kind follows from the member's type), its name, caption and place in the
// window, the field of the family's settings it fills when "Apply" starts, and what a slider takes or a list
// holds when the dialog opens. The frame makes the widgets from the rows, the layout takes the places, and the
// form reads its controls into the settings (readSettings) when it hands them to its run, whose procedures take
// that same settings type: a dialog whose block fills other settings than its run takes does not compile.
//
//     const OwnControls<frmToon, ToonSettings> kControls{
//         {LV_OWN(frmToon, slider_toon), "", 120, 2820, 4455, 375, 5, {}, Range{1, 100, 1}},
//         {LV_OWN(frmToon, Label2), "Filter Strength: 1", 120, 2520, 2415, 255},
//         {LV_OWN(frmToon, chkEdgeBoost), "Edge Boost?", 1860, 1380, 1695, 255, 9, &ToonSettings::edgeBoost},
//     };
#include "dialog/ControlEvents.h"
#include "dialog/FrameDescription.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>
#include <QString>
#include <QStringList>
#include <QWidget>
#include <cstdint>
#include <type_traits>
#include <variant>
#include <vector>

// A row's member of the form and the name the control takes from it.
#define LV_OWN(Form, member) &Form::member, QStringLiteral(#member)

namespace lv {

// A slider's range and its position when the dialog opens; page is its large step (lv::Slider's small step
// is 1, a plain QSlider keeps Qt's steps unless its family sets its own).
struct Range {
    int min = 0, max = 0, start = 0;
    int page = 1;
};

// The kinds of control a form's member may be. An option button is made in the group box of the rows above it
// (the form itself where there is none), which makes the options below a group box one choice; its place is
// within the box, where it stands as it is made.
template <class Form>
using OwnMember = std::variant<QLabel* Form::*, QCheckBox* Form::*, QComboBox* Form::*, Slider* Form::*,
                               QSlider* Form::*, QLineEdit* Form::*, QPushButton* Form::*, QGroupBox* Form::*,
                               QRadioButton* Form::*>;

// The setting a control fills: a check box gives 0 unticked, 1 ticked, 2 greyed; a slider its position; a list
// its selected index to an int field, its text to a text field; a text box its text. None: a caption, or a
// control the form reads itself.
template <class S>
using OwnField = std::variant<std::monostate, int32_t S::*, QString S::*>;

template <class Form, class S>
struct OwnControl {
    OwnMember<Form> member;
    ControlPlace place;  // a text box's text is the one it opens with
    OwnField<S> field = {};
    Range range = {};        // a slider's
    QStringList entries = {};  // a list's, the first chosen (none: the form fills it)
};

template <class Form, class S>
using OwnControls = std::vector<OwnControl<Form, S>>;

// The block's places, in its order, for the dialog's layout.
template <class Form, class S>
std::vector<ControlPlace> places(const OwnControls<Form, S>& controls) {
    std::vector<ControlPlace> out;
    out.reserve(controls.size());
    for (const OwnControl<Form, S>& c : controls) out.push_back(c.place);
    return out;
}

// One control of its kind, named, with its range, entries or text, on the form.
void makeControl(QWidget& form, const ControlPlace& place, const Range& range, const QStringList& entries,
                 QLabel*& made);
void makeControl(QWidget& form, const ControlPlace& place, const Range& range, const QStringList& entries,
                 QCheckBox*& made);
void makeControl(QWidget& form, const ControlPlace& place, const Range& range, const QStringList& entries,
                 QComboBox*& made);
void makeControl(QWidget& form, const ControlPlace& place, const Range& range, const QStringList& entries,
                 Slider*& made);
void makeControl(QWidget& form, const ControlPlace& place, const Range& range, const QStringList& entries,
                 QSlider*& made);
void makeControl(QWidget& form, const ControlPlace& place, const Range& range, const QStringList& entries,
                 QLineEdit*& made);
void makeControl(QWidget& form, const ControlPlace& place, const Range& range, const QStringList& entries,
                 QPushButton*& made);
void makeControl(QWidget& form, const ControlPlace& place, const Range& range, const QStringList& entries,
                 QGroupBox*& made);
void makeControl(QWidget& group, const ControlPlace& place, const Range& range, const QStringList& entries,
                 QRadioButton*& made);

// Every control of the block, in its order, into the form's members.
template <class Form, class S>
void makeControls(Form& form, const OwnControls<Form, S>& controls) {
    QWidget* group = &form;
    for (const OwnControl<Form, S>& c : controls)
        std::visit(
            [&](auto member) {
                auto& made = form.*member;
                if constexpr (std::is_same_v<decltype(made), QRadioButton*&>) {
                    makeControl(*group, c.place, c.range, c.entries, made);
                } else {
                    makeControl(form, c.place, c.range, c.entries, made);
                    if constexpr (std::is_same_v<decltype(made), QGroupBox*&>) group = made;
                }
            },
            c.member);
}

// The form's control of that name; a declared control the form lacks is a programming error.
const QWidget& ownControl(const QWidget& form, const QString& name);
int32_t controlValue(const QWidget& control);
QString controlText(const QWidget& control);

// The settings as the form's controls stand, over the fields the dialog fills itself in s.
template <class Form, class S>
S readSettings(const QWidget& form, const OwnControls<Form, S>& controls, S s = {}) {
    for (const OwnControl<Form, S>& c : controls) {
        std::visit(
            [&](auto field) {
                if constexpr (std::is_same_v<decltype(field), QString S::*>)
                    s.*field = controlText(ownControl(form, c.place.name));
                else if constexpr (std::is_same_v<decltype(field), int32_t S::*>)
                    s.*field = controlValue(ownControl(form, c.place.name));
            },
            c.field);
    }
    return s;
}

}  // namespace lv
