#include "quorvelle/QtHostUi.h"

#include "quorvelle/Quorvelle.h"
#include "quorvelle/SaveName.h"

#include <QApplication>
#include <QFileDialog>
#include <QInputDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QWindow>
#include <algorithm>
#include <cmath>

namespace quorvelle {

namespace {

const QString kTitle = QStringLiteral("Quorvelle");

// The program's own window a widget's window stands for: itself, or for a box or requester, the window it opened
// over. A popup of no window (the list a requester's name completer shows as the user types) stands for none: it
// opened for the window the user was already in, and is gone with it.
QWidget* ownerOf(QWidget* w) {
    w = w->window();
    if (w->windowType() == Qt::Popup && !w->parentWidget()) return nullptr;
    while (w->parentWidget()) w = w->parentWidget()->window();
    return w;
}

QWidget* ownerOf(const QWindow* window) {
    if (!window) return nullptr;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->windowHandle() == window) return ownerOf(w);
    return nullptr;
}

QWidget* ownerOf(QObject* target) {
    if (target->isWindowType()) return ownerOf(static_cast<QWindow*>(target));
    auto* w = qobject_cast<QWidget*>(target);
    return w ? ownerOf(w) : nullptr;
}

// Follows the program's window in which the user last clicked or typed, or which was last asked to close: what
// raises a box is the user's last action (a run drops the input that comes while it works). A box or requester
// stands for the window it opened over.
class ActionWatch : public QObject {
public:
    explicit ActionWatch(QPointer<QWidget>& actedIn) : actedIn_(actedIn) { qApp->installEventFilter(this); }
    bool eventFilter(QObject* target, QEvent* e) override {
        switch (e->type()) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonDblClick:
        case QEvent::KeyPress:
            if (QWidget* owner = ownerOf(target)) actedIn_ = owner;
            break;
        case QEvent::Close:  // a window of the program closed, by the user or for them: not a box's own close
            if (QWidget* owner = ownerOf(target); owner && owner->windowHandle() == target) actedIn_ = owner;
            break;
        default:
            break;
        }
        return false;
    }

private:
    QPointer<QWidget>& actedIn_;
};

}  // namespace

QtHostUi::QtHostUi() : watch_(std::make_unique<QObject>()) {
    workedIn_ = ownerOf(QGuiApplication::focusWindow());
    QObject::connect(qApp, &QGuiApplication::focusWindowChanged, watch_.get(), [this](QWindow* window) {
        if (QWidget* owner = ownerOf(window)) workedIn_ = owner;
    });
    actions_ = std::make_unique<ActionWatch>(actedIn_);
}

QtHostUi::~QtHostUi() = default;

QWidget* QtHostUi::boxParent() const {
    // The window the user acted in, rather than the active one: the window manager hands the focus back after
    // a requester closes in its own time, and meanwhile another of the program's windows may be active.
    if (actedIn_ && actedIn_->isVisible()) return actedIn_;
    if (QWidget* active = QApplication::activeWindow()) return active;
    if (workedIn_ && workedIn_->isVisible()) return workedIn_;
    if (Quorvelle::isRunning()) {
        const std::vector<QObject*> forms = Quorvelle::running().forms();
        for (auto f = forms.rbegin(); f != forms.rend(); ++f)
            if (auto* w = qobject_cast<QWidget*>(*f); w && w->isVisible()) return w->window();
    }
    return nullptr;
}

void QtHostUi::messageBox(const QString& text) { QMessageBox::information(boxParent(), kTitle, text); }

int QtHostUi::questionBox(const QString& text) {
    const auto answer = QMessageBox::question(boxParent(), kTitle, text, QMessageBox::Yes | QMessageBox::No);
    return answer == QMessageBox::Yes ? 1 : 2;
}

bool QtHostUi::askLoseWork(const QString& text, const QString& go) {
    QMessageBox box(QMessageBox::Warning, kTitle, text, QMessageBox::NoButton, boxParent());
    QPushButton* goOn = box.addButton(go, QMessageBox::DestructiveRole);
    box.setDefaultButton(box.addButton(QMessageBox::Cancel));
    box.exec();
    return box.clickedButton() == goOn;
}

std::optional<int> QtHostUi::wholeNumberIn(const QString& text, int low, int high) {
    bool ok = false;
    const int v = text.trimmed().toInt(&ok);
    if (!ok || v < low || v > high) return std::nullopt;
    return v;
}

QString QtHostUi::rangeText(int low, int high) {
    return QStringLiteral("Type a whole number from %1 to %2.").arg(low).arg(high);
}

namespace {

// A text box whose "OK" takes only a whole number within the range: any other text is refused with the range,
// and the box stays open with what was typed. (A spin box would drop what it cannot hold as the user types:
// "-5" would become 5, "99999" 9.)
class ValueDialog : public QInputDialog {
public:
    ValueDialog(QWidget* parent, int low, int high) : QInputDialog(parent), low_(low), high_(high) {}
    void done(int result) override {
        if (result == Accepted && !QtHostUi::wholeNumberIn(textValue(), low_, high_))
            return void(QMessageBox::warning(this, kTitle, QtHostUi::rangeText(low_, high_)));
        QInputDialog::done(result);
    }

private:
    int low_, high_;
};

}  // namespace

// Whole numbers only, inside the bounds the caller gave.
double QtHostUi::valueBox(const QString& prompt, double min, double max) {
    const int low = static_cast<int>(std::ceil(min));
    const int high = std::max(low, static_cast<int>(std::floor(max)));
    ValueDialog box(boxParent(), low, high);
    box.setWindowTitle(kTitle);
    box.setLabelText(prompt);
    box.setTextValue(QString::number(low));
    if (box.exec() != QDialog::Accepted) return -1;
    return std::min(static_cast<double>(*wholeNumberIn(box.textValue(), low, high)), max);
}

QString QtHostUi::qtFilter(const QString& filter) {
    const QStringList parts = filter.split(u'|');
    QStringList out;
    for (int i = 0; i + 1 < parts.size(); i += 2) {
        QString label = parts[i];
        const int paren = static_cast<int>(label.indexOf(u'('));
        if (paren > 0) label = label.left(paren).trimmed();
        out << QStringLiteral("%1 (%2)").arg(label, QString(parts[i + 1]).replace(u';', u' '));
    }
    if (out.isEmpty()) out << filter;
    return out.join(QStringLiteral(";;"));
}

QString QtHostUi::requestFileOpen(const QString& title, const QString& name, const QString& filter) {
    return QFileDialog::getOpenFileName(boxParent(), title, name, qtFilter(filter));
}

QString QtHostUi::defaultSuffix(const QString& filter) {
    const QStringList parts = filter.split(u'|');
    if (parts.size() < 2) return {};
    const QString first = parts[1].section(u';', 0, 0).trimmed();
    if (!first.startsWith(QStringLiteral("*.")) || first.size() < 3 || first.indexOf(u'*', 1) >= 0) return {};
    return first.mid(2);
}

namespace {

// The save requester completes the name typed (SaveName.h) before it answers, so that the file it asks about
// before replacing it is the one the name stands for: "x." and "x.gif " are asked about as x.gif.
class SaveRequester : public QFileDialog {
public:
    SaveRequester(QWidget* parent, const QString& title, const QString& name, const QString& filter)
        : QFileDialog(parent, title, name, QtHostUi::qtFilter(filter)) {
        setAcceptMode(QFileDialog::AcceptSave);
        setDefaultSuffix(QtHostUi::defaultSuffix(filter));
    }
    void accept() override {
        if (auto* typed = findChild<QLineEdit*>(QStringLiteral("fileNameEdit"))) {
            const QString name = completedSaveName(typed->text(), defaultSuffix());
            if (name != typed->text()) typed->setText(name);
        }
        QFileDialog::accept();
    }
};

}  // namespace

QString QtHostUi::requestFileSave(const QString& title, const QString& name, const QString& filter) {
    SaveRequester requester(boxParent(), title, name, filter);
    if (requester.exec() != QDialog::Accepted || requester.selectedFiles().isEmpty()) return {};
    return requester.selectedFiles().constFirst();
}

}  // namespace quorvelle
