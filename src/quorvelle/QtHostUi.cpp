#include "quorvelle/QtHostUi.h"

#include <QApplication>
#include <QFileDialog>
#include <QInputDialog>
#include <QMessageBox>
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

// Whole numbers only, the nearest inside the bounds the caller gave.
double QtHostUi::valueBox(const QString& prompt, double min, double max) {
    const int low = static_cast<int>(std::ceil(min));
    const int high = std::max(low, static_cast<int>(std::floor(max)));
    bool ok = false;
    const int v = QInputDialog::getInt(parentWindow(), kTitle, prompt, low, low, high, 1, &ok);
    return ok ? std::min(static_cast<double>(v), max) : -1;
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
