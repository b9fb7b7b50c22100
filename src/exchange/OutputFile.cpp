/*
 * Copies the converter's finished file to the user's path in 1 MiB blocks through a ReplacingFile,
 * which puts the copy in place only at place(). A source that cannot be opened or read, and any
 * WriteError, come back as a reason string rather than an exception.
 */
#include "exchange/OutputFile.h"

#include <QFile>

#include <memory>

namespace lv {

QString placeOutput(const QString& from, const QString& to) {
    QFile in(from);
    if (!in.open(QIODevice::ReadOnly)) return QStringLiteral("the converter wrote no file");
    try {
        ReplacingFile out(to);
        static constexpr qint64 kBlock = 1 << 20;
        std::unique_ptr<char[]> block(new char[kBlock]);
        for (;;) {
            const qint64 n = in.read(block.get(), kBlock);
            // A failed read is the converter's file, not the user's disk.
            if (n < 0) return QStringLiteral("the converter's file could not be read");
            if (n == 0) break;
            out.write(block.get(), n);
        }
        out.place();
        return {};
    } catch (const WriteError& e) {
        return e.reason();
    }
}

}  // namespace lv
