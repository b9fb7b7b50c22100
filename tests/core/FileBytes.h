#pragma once
// Raw file contents for byte-for-byte checks of the stored files.
#include <QByteArray>
#include <QFile>
#include <QString>
#include <initializer_list>

namespace lvtest {

inline QByteArray fileBytes(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

inline void writeBytes(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    f.open(QIODevice::WriteOnly | QIODevice::Truncate);
    f.write(bytes);
}

// Little-endian 16-bit values, as the headers hold them.
inline QByteArray le16(std::initializer_list<int> values) {
    QByteArray b;
    for (int v : values) {
        b.append(static_cast<char>(v & 255));
        b.append(static_cast<char>((v >> 8) & 255));
    }
    return b;
}

inline QByteArray bytes(std::initializer_list<int> values) {
    QByteArray b;
    for (int v : values) b.append(static_cast<char>(v));
    return b;
}

}  // namespace lvtest
