/*
 * Makes the widgets that a dialog's own-control rows describe and reads their values back. Each
 * makeControl overload creates one kind of widget on the form, named after its row. controlValue
 * and controlText turn a control found by name into a number or a text and throw logic_error for
 * any other kind.
 */
#include "dialog/OwnControls.h"

#include "core/FormLayout.h"

#include <stdexcept>

namespace lv {

namespace {

// Names the widget after its row, the name ownControl later finds it by.
template <class W>
W* named(W* w, const ControlPlace& place) {
    w->setObjectName(place.name);
    return w;
}

}  // namespace

void makeControl(QWidget& form, const ControlPlace& place, const Range&, const QStringList&, QLabel*& made) {
    made = named(new QLabel(&form), place);
}

void makeControl(QWidget& form, const ControlPlace& place, const Range&, const QStringList&, QCheckBox*& made) {
    made = named(new QCheckBox(&form), place);
}

void makeControl(QWidget& form, const ControlPlace& place, const Range&, const QStringList& entries,
                 QComboBox*& made) {
    made = named(new QComboBox(&form), place);
    made->addItems(entries);  // Qt chooses the first entry as it is added
}

void makeControl(QWidget& form, const ControlPlace& place, const Range& range, const QStringList&, Slider*& made) {
    // makeSlider is given the name itself, so this overload does not go through named.
    made = makeSlider(form, place.name, range.min, range.max, range.start, range.page);
}

void makeControl(QWidget& form, const ControlPlace& place, const Range& range, const QStringList&, QSlider*& made) {
    made = named(new QSlider(Qt::Horizontal, &form), place);
    made->setRange(range.min, range.max);
    // range.page is not applied, so a plain QSlider keeps Qt's default steps.
    made->setValue(range.start);
}

void makeControl(QWidget& form, const ControlPlace& place, const Range&, const QStringList&, QLineEdit*& made) {
    made = named(new QLineEdit(place.text, &form), place);
}

void makeControl(QWidget& form, const ControlPlace& place, const Range&, const QStringList&, QPushButton*& made) {
    made = named(new QPushButton(&form), place);
}

void makeControl(QWidget& form, const ControlPlace& place, const Range&, const QStringList&, QGroupBox*& made) {
    made = named(new QGroupBox(&form), place);
}

void makeControl(QWidget& group, const ControlPlace& place, const Range&, const QStringList&, QRadioButton*& made) {
    made = named(new QRadioButton(&group), place);
    // Only option buttons get their geometry here, in twips within their group box.
    made->setGeometry(twipsRect(place.left, place.top, place.width, place.height));
}

const QWidget& ownControl(const QWidget& form, const QString& name) {
    // findChild searches recursively, so a control inside a group box is found too.
    if (const auto* w = form.findChild<QWidget*>(name)) return *w;
    throw std::logic_error("the dialog has no control " + name.toStdString());
}

int32_t controlValue(const QWidget& control) {
    if (const auto* c = qobject_cast<const QCheckBox*>(&control)) {
        switch (c->checkState()) {
            case Qt::Checked: return 1;
            case Qt::PartiallyChecked: return 2;
            default: return 0;
        }
    }
    if (const auto* s = qobject_cast<const QSlider*>(&control)) return s->value();
    // A combo box with nothing selected gives -1.
    if (const auto* l = qobject_cast<const QComboBox*>(&control)) return l->currentIndex();
    throw std::logic_error("the control " + control.objectName().toStdString() + " has no number");
}

QString controlText(const QWidget& control) {
    // For an editable combo box this is the text shown in its edit field.
    if (const auto* l = qobject_cast<const QComboBox*>(&control)) return l->currentText();
    if (const auto* t = qobject_cast<const QLineEdit*>(&control)) return t->text();
    throw std::logic_error("the control " + control.objectName().toStdString() + " has no text");
}

}  // namespace lv
