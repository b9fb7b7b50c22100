/*
 * Each box is logged first, then answered from the front of its own queue; an empty queue ends in
 * starve(). Both file requesters draw on the one fileAnswers queue, so a test queues their answers
 * in the order the requesters come up.
 */
#include "quorvelle/ScriptedUi.h"

namespace quorvelle {

void ScriptedUi::starve(const QString& what) {
    // The flag is set before the throw, so a test can still see the fault when the code under test
    // catches the exception.
    starved = true;
    throw Starved(("no answer queued for " + what).toStdString());
}

void ScriptedUi::messageBox(const QString& text) {
    log << QStringLiteral("message: ") + text;
    messages << text;
}

int ScriptedUi::questionBox(const QString& text) {
    log << QStringLiteral("question: ") + text;
    if (questionAnswers.empty()) starve(QStringLiteral("question ") + text);
    const int a = questionAnswers.front();
    questionAnswers.pop_front();
    return a;
}

bool ScriptedUi::askLoseWork(const QString& text, const QString&) {
    log << QStringLiteral("lose: ") + text;
    if (loseAnswers.empty()) starve(QStringLiteral("question ") + text);
    const bool a = loseAnswers.front();
    loseAnswers.pop_front();
    return a;
}

double ScriptedUi::valueBox(const QString& prompt, double min, double max) {
    log << QStringLiteral("value: %1 [%2..%3]").arg(prompt).arg(min).arg(max);
    if (valueAnswers.empty()) starve(QStringLiteral("value box ") + prompt);
    const double a = valueAnswers.front();
    valueAnswers.pop_front();
    // An answer of -1 comes back as it is; any other is held within min..max, so 15 asked with a
    // range of 0 to 10 gives 10.
    if (a == -1) return -1;
    return a < min ? min : (a > max ? max : a);
}

QString ScriptedUi::requestFileOpen(const QString& title, const QString&, const QString&) {
    log << QStringLiteral("open: ") + title;
    if (fileAnswers.empty()) starve(QStringLiteral("file requester ") + title);
    QString a = fileAnswers.front();
    fileAnswers.pop_front();
    return a;
}

QString ScriptedUi::requestFileSave(const QString& title, const QString&, const QString&) {
    log << QStringLiteral("save: ") + title;
    if (fileAnswers.empty()) starve(QStringLiteral("file requester ") + title);
    QString a = fileAnswers.front();
    fileAnswers.pop_front();
    return a;
}

}  // namespace quorvelle
