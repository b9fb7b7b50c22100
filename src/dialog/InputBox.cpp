/*
 * Asks for one line of text through QInputDialog, or through the scripted answer whenever one is
 * set.
 */
#include "dialog/InputBox.h"

#include <QInputDialog>
#include <QLineEdit>

namespace lv {

namespace {
InputBoxAnswer& scripted() {
    static InputBoxAnswer answer;
    return answer;
}
}  // namespace

void setInputBoxAnswer(InputBoxAnswer answer) { scripted() = std::move(answer); }

QString InputBox(QWidget* parent, const QString& prompt, const QString& title, const QString& defaultText) {
    if (scripted()) return scripted()(prompt, title, defaultText);
    bool ok = false;
    const QString text = QInputDialog::getText(parent, title, prompt, QLineEdit::Normal, defaultText, &ok);
    // A cancelled box returns an empty string, which the caller cannot tell from an empty entry.
    return ok ? text : QString();
}

}  // namespace lv
