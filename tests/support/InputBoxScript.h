#pragma once
// Answers the program's input box in place of a user, from a queue, and notes what each box showed
// ("prompt|title|default text"). A box with no answer queued fails the test.
#include "dialog/InputBox.h"

#include <QStringList>
#include <gtest/gtest.h>

namespace lvtest {

class InputBoxScript {
public:
    InputBoxScript() {
        lv::setInputBoxAnswer([this](const QString& prompt, const QString& title, const QString& text) {
            shown << prompt + "|" + title + "|" + text;
            if (answers.isEmpty()) {
                ADD_FAILURE() << "input box with no answer queued";
                return QString();
            }
            return answers.takeFirst();
        });
    }
    ~InputBoxScript() { lv::setInputBoxAnswer({}); }
    InputBoxScript(const InputBoxScript&) = delete;
    InputBoxScript& operator=(const InputBoxScript&) = delete;

    QStringList shown;
    QStringList answers;
};

}  // namespace lvtest
