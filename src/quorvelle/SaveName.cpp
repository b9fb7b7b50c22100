#include "quorvelle/SaveName.h"

#include <QFileInfo>
#include <QRegularExpression>

namespace quorvelle {

bool hasExtension(const QString& name) {
    static const QRegularExpression plain(QStringLiteral("^[A-Za-z0-9]{1,10}$"));
    return plain.match(QFileInfo(name).suffix()).hasMatch();
}

QString completedSaveName(const QString& name, const QString& ext) {
    QString out = name;
    while (!out.isEmpty() && out.back().isSpace()) out.chop(1);
    // A folder ("dir/") or nothing at all names no file to complete.
    if (QFileInfo(out).fileName().isEmpty() || ext.isEmpty() || hasExtension(out)) return out;
    return out + (out.endsWith(u'.') ? ext : u'.' + ext);
}

}  // namespace quorvelle
