#pragma once
// Boxes for tests: records every box and requester in order and answers from queues. A box with no
// answer queued is a fault of the test: it is recorded as starved and throws, it never waits.
#include "quorvelle/HostUi.h"

#include <QStringList>
#include <deque>
#include <stdexcept>

namespace quorvelle {

class ScriptedUi : public HostUi {
public:
    struct Starved : std::logic_error {
        using std::logic_error::logic_error;
    };

    void messageBox(const QString& text) override;
    int questionBox(const QString& text) override;
    bool askLoseWork(const QString& text, const QString& go) override;
    double valueBox(const QString& prompt, double min, double max) override;
    QString requestFileOpen(const QString& title, const QString& name, const QString& filter) override;
    QString requestFileSave(const QString& title, const QString& name, const QString& filter) override;

    std::deque<int> questionAnswers;
    std::deque<bool> loseAnswers;  // true goes on and loses the work
    std::deque<double> valueAnswers;
    std::deque<QString> fileAnswers;

    // Every box as "message: text", "question: text", "lose: text", "value: prompt [min..max]", "open: title"
    // or "save: title".
    QStringList log;
    QStringList messages;  // the texts of message boxes alone
    bool starved = false;

    void clear() {
        log.clear();
        messages.clear();
        starved = false;
    }

private:
    [[noreturn]] void starve(const QString& what);
};

}  // namespace quorvelle
