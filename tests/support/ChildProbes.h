#pragma once
// Child processes run side by side, each telling what it found in one line of key=value fields on its standard
// output (the field "messages", if any, last: it runs to the end of the line), or why it did not end normally.
#include <QProcess>
#include <QRegularExpression>
#include <QString>
#include <QStringList>
#include <map>
#include <memory>
#include <vector>

namespace lvtest {

struct Finding {
    std::map<QString, QString> fields;
    QString died;  // empty when the child ended normally with 0
    QString operator[](const char* key) const {
        const auto it = fields.find(key);
        return it == fields.end() ? QString() : it->second;
    }
};

// A child that does not end within `patience` seconds is taken as hanging.
inline std::vector<Finding> runProbes(const QString& program, const std::vector<QStringList>& arguments,
                                      int patience = 300) {
    std::vector<std::unique_ptr<QProcess>> children;
    for (const QStringList& args : arguments) {
        children.push_back(std::make_unique<QProcess>());
        children.back()->start(program, args);
    }
    std::vector<Finding> found;
    for (auto& child : children) {
        Finding f;
        if (!child->waitForFinished(patience * 1000)) {
            child->kill();
            child->waitForFinished();
            f.died = QStringLiteral("hung");
        } else if (child->exitStatus() != QProcess::NormalExit) {
            f.died = QStringLiteral("died of signal %1").arg(child->exitCode());
        } else if (child->exitCode() != 0) {
            f.died = QStringLiteral("ended with %1: %2")
                         .arg(child->exitCode())
                         .arg(QString::fromLocal8Bit(child->readAllStandardError()).right(300));
        }
        const QString out = QString::fromUtf8(child->readAllStandardOutput()).trimmed();
        static const QRegularExpression field(QStringLiteral("(\\w+)=((?<=messages=).*$|\\S*)"));
        for (auto it = field.globalMatch(out); it.hasNext();) {
            const QRegularExpressionMatch m = it.next();
            f.fields[m.captured(1)] = m.captured(2);
        }
        if (f.died.isEmpty() && f.fields.empty()) f.died = QStringLiteral("said nothing");
        found.push_back(f);
    }
    return found;
}

}  // namespace lvtest
