#include "core/FileSet.h"

#include <QFile>
#include <QFileInfo>
#include <algorithm>
#include <sys/stat.h>

namespace lv {

namespace {

// A line a member: "<size> <inode> <modified, ns> <name>"; the name last, as it may hold blanks.
QByteArray recordLine(const ReplacingFile::Identity& id, const QString& name) {
    return QByteArray::number(id.size) + ' ' + QByteArray::number(id.inode) + ' ' +
           QByteArray::number(id.modifiedNs) + ' ' + name.toUtf8() + '\n';
}

QString fileName(const QString& path) { return QFileInfo(path).fileName(); }

}  // namespace

void placeAsSet(const QString& recordPath, const std::vector<ReplacingFile*>& members) {
    // Finished first: what a member will be on the disk is known before any of them takes its name.
    QByteArray record;
    for (ReplacingFile* m : members) {
        m->finish();
        record += recordLine(m->identity(), fileName(m->path()));
    }
    ReplacingFile recordFile(recordPath);
    recordFile.write(record);
    std::vector<ReplacingFile*> all = members;
    all.push_back(&recordFile);
    placeTogether(all);
}

QString setMismatch(const QString& recordPath, const QStringList& memberPaths) {
    QFile f(recordPath);
    if (!f.exists()) return QStringLiteral("%1 is missing").arg(fileName(recordPath));
    const QString damaged = QStringLiteral("%1 is damaged").arg(fileName(recordPath));
    // A record is a few short lines; anything longer is not one.
    if (!f.open(QIODevice::ReadOnly) || f.size() > 4096) return damaged;
    const QByteArray text = f.readAll();
    const QList<QByteArray> lines = text.split('\n');
    if (lines.size() != memberPaths.size() + 1 || !lines.last().isEmpty()) return damaged;  // ends with its newline
    for (int i = 0; i < memberPaths.size(); ++i) {
        const QByteArray& line = lines[i];
        const QString name = fileName(memberPaths[i]);
        const QByteArray expected = ' ' + name.toUtf8();
        if (!line.endsWith(expected)) return damaged;
        struct stat st = {};
        if (::stat(QFile::encodeName(memberPaths[i]).constData(), &st) != 0)
            return QStringLiteral("%1 is missing").arg(name);
        if (recordLine(ReplacingFile::Identity::of(st), name) != line + '\n') {
            // A line that is no record of this member at all says the record is damaged.
            const QList<QByteArray> fields = line.left(line.size() - expected.size()).split(' ');
            const bool numbers = std::all_of(fields.begin(), fields.end(), [](const QByteArray& v) {
                bool ok = false;
                v.toULongLong(&ok);
                return ok;
            });
            if (fields.size() != 3 || !numbers) return damaged;
            return QStringLiteral("%1 is not the one saved with the others").arg(name);
        }
    }
    return {};
}

}  // namespace lv
