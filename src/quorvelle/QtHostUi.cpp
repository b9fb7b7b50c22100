#include "quorvelle/QtHostUi.h"

#include <QApplication>
#include <QFileDialog>
#include <QInputDialog>
#include <QMessageBox>
#include <QPushButton>
#include <algorithm>
#include <cmath>

namespace quorvelle {

namespace {
QWidget* parentWindow() { return QApplication::activeWindow(); }
const QString kTitle = QStringLiteral("Quorvelle");
}

void QtHostUi::messageBox(const QString& text) { QMessageBox::information(parentWindow(), kTitle, text); }

int QtHostUi::questionBox(const QString& text) {
    const auto answer = QMessageBox::question(parentWindow(), kTitle, text, QMessageBox::Yes | QMessageBox::No);
    return answer == QMessageBox::Yes ? 1 : 2;
}

bool QtHostUi::askQuit(const QString& text) {
    QMessageBox box(QMessageBox::Warning, kTitle, text, QMessageBox::NoButton, parentWindow());
    QPushButton* quit = box.addButton(QStringLiteral("Quit"), QMessageBox::DestructiveRole);
    box.setDefaultButton(box.addButton(QMessageBox::Cancel));
    box.exec();
    return box.clickedButton() == quit;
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
    ValueDialog box(parentWindow(), low, high);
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
    return QFileDialog::getOpenFileName(parentWindow(), title, name, qtFilter(filter));
}

QString QtHostUi::requestFileSave(const QString& title, const QString& name, const QString& filter) {
    return QFileDialog::getSaveFileName(parentWindow(), title, name, qtFilter(filter));
}

}  // namespace quorvelle
