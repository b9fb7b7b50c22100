/*
 * Asks before a save overwrites only when the completed path differs from the typed answer and
 * something, even a dangling link, stands there.
 */
#include "core/SavePath.h"

#include "host/HostObject.h"

#include <QFileInfo>

namespace lv {

bool mayReplace(HostObject& host, const QString& answer, const QString& path) {
    const QFileInfo file(path);
    if (path == answer || !(file.exists() || file.isSymLink())) return true;
    return host.Quo_QuestionBox(
               QStringLiteral("%1 already exists.\nDo you want to replace it?").arg(file.fileName())) == 1;
}

}  // namespace lv
