#include "dialog/OwnControls.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QSlider>
#include <stdexcept>

namespace lv {

const QWidget& ownControl(const QWidget& form, const QString& name) {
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
    if (const auto* l = qobject_cast<const QComboBox*>(&control)) return l->currentIndex();
    throw std::logic_error("the control " + control.objectName().toStdString() + " has no number");
}

QString controlText(const QWidget& control) {
    if (const auto* l = qobject_cast<const QComboBox*>(&control)) return l->currentText();
    if (const auto* t = qobject_cast<const QLineEdit*>(&control)) return t->text();
    throw std::logic_error("the control " + control.objectName().toStdString() + " has no text");
}

}  // namespace lv
