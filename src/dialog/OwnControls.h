#pragma once
// A dialog's own settings, declared once in its family: each control's name, caption and place in the window,
// and the field of the family's settings it fills when "Apply" starts. The form names its controls from it, the
// layout takes the places, the snapshot reads the controls into the settings, and a run reads their typed fields:
// a setting the family does not declare is no field to read.
#include "dialog/FrameDescription.h"

#include <QString>
#include <QWidget>
#include <cstdint>
#include <stdexcept>
#include <type_traits>
#include <variant>
#include <vector>

namespace lv {

template <class S>
struct OwnControl {
    ControlPlace place;
    // A check box gives 0 unticked, 1 ticked, 2 greyed; a slider its position; a list its selected index to an
    // int field, its text to a text field.
    std::variant<int32_t S::*, QString S::*> field;
};

template <class S>
using OwnControls = std::vector<OwnControl<S>>;

// The block's places, in its order, for the dialog's layout.
template <class S>
std::vector<ControlPlace> places(const OwnControls<S>& controls) {
    std::vector<ControlPlace> out;
    out.reserve(controls.size());
    for (const OwnControl<S>& c : controls) out.push_back(c.place);
    return out;
}

// The name the block gives the control of that field, for the form to make it under; a field the block does not
// declare is a programming error.
template <class S, class F>
const QString& controlName(const OwnControls<S>& controls, F S::*field) {
    for (const OwnControl<S>& c : controls)
        if (const auto* f = std::get_if<F S::*>(&c.field); f && *f == field) return c.place.name;
    throw std::logic_error("the dialog declares no control for that setting");
}

// The form's control of that name; a declared control the form lacks is a programming error.
const QWidget& ownControl(const QWidget& form, const QString& name);
int32_t controlValue(const QWidget& control);
QString controlText(const QWidget& control);

// The settings as the form's controls stand, over the fields the dialog fills itself in s.
template <class S>
S readSettings(const QWidget& form, const OwnControls<S>& controls, S s = {}) {
    for (const OwnControl<S>& c : controls) {
        const QWidget& w = ownControl(form, c.place.name);
        std::visit(
            [&](auto field) {
                if constexpr (std::is_same_v<std::remove_cvref_t<decltype(s.*field)>, QString>)
                    s.*field = controlText(w);
                else
                    s.*field = controlValue(w);
            },
            c.field);
    }
    return s;
}

}  // namespace lv
