#pragma once
// The program's own text input box: a prompt, a title and a default text; the text typed, or "" when
// the box is cancelled. Tests answer it in place of a user.
#include <QString>
#include <functional>

class QWidget;

namespace lv {

QString InputBox(QWidget* parent, const QString& prompt, const QString& title, const QString& defaultText);

using InputBoxAnswer = std::function<QString(const QString& prompt, const QString& title, const QString& defaultText)>;
void setInputBoxAnswer(InputBoxAnswer answer);  // an empty function restores the real box

}  // namespace lv
