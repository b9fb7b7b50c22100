#pragma once
// The one way the program writes a file that the user or a later step relies on (the undo files, the stored
// slots and their thumbnails, the mask export, the exports' files): its bytes go beside the path under a name
// of their own ("<name>.part<pid>-<n>"), reach the disk, and only then is that file renamed over the path. A
// write that fails, or a program ended part-way, leaves the file that was there whole (or none at all), and a
// shorter file leaves nothing of a longer one. A link at the path is followed, an existing file keeps its
// permissions, and a file the user may not write is not replaced: one whose mode has no write bit, whoever runs
// the program (root too), or one the user has no permission to write. A path that names a device rather than a
// file is written straight into: there is nothing to rename over.
// The file replaced is held open across the rename and let go afterwards on a thread of its own, so that freeing
// a large old file costs the user no wait and leaves no gap between files renamed together. What a killed copy
// left beside the name (its unfinished file, its lock free) goes when the name is next written.
#include "core/FileError.h"

#include <QByteArray>
#include <QString>
#include <functional>
#include <vector>

struct stat;

namespace lv {

// A file that could not be written: "Error when writing file: <path>" and, on the next line, why.
class WriteError : public FileError {
public:
    WriteError(const QString& path, const QString& reason);
    const QString& path() const { return path_; }
    const QString& reason() const { return reason_; }

private:
    QString path_, reason_;
};

// Why writing into folder failed with the errno value error: "the disk is full", "no permission to write in
// <folder>", "the folder <folder> no longer exists", or the system's own words for any other cause.
QString writeFailure(int error, const QString& folder);

// "<name> is read-only" when path is (through its links) a file the user may not write; empty otherwise.
QString readOnlyRefusal(const QString& path);

class ReplacingFile {
public:
    explicit ReplacingFile(const QString& path);  // throws WriteError
    ~ReplacingFile();                              // a file not put in place goes
    ReplacingFile(const ReplacingFile&) = delete;
    ReplacingFile& operator=(const ReplacingFile&) = delete;

    void write(const char* data, qint64 n);  // throws WriteError
    void write(const QByteArray& bytes) { write(bytes.constData(), bytes.size()); }
    // The bytes on the disk, the path not yet replaced; throws WriteError.
    void finish();
    // finish(), then the file at the path (the rename on the disk too); throws WriteError, and the old file
    // stays.
    void place();
    const QString& path() const { return path_; }

    // Where the file will stand once renamed: what identifies it on the disk (core/FileSet.h). Valid after finish().
    struct Identity {
        qint64 size = 0;
        quint64 inode = 0;
        qint64 modifiedNs = 0;
        static Identity of(const struct ::stat& st);
    };
    const Identity& identity() const { return identity_; }

private:
    friend void placeTogether(const std::vector<ReplacingFile*>& files);
    void rename();
    [[noreturn]] void fail(int error) const;
    QString path_, folder_;
    QByteArray target_, part_;  // part_ empty: written straight into target_
    int fd_ = -1;
    int held_ = -1;  // the file replaced, from its rename until it is let go
    qint64 written_ = 0;
    bool placed_ = false;
    Identity identity_;
};

// A working file that the same run reads back and then removes (a frame bitmap for the converter, a parked mask
// frame): written straight to its path, shortened to what is written, not synced. Throws WriteError.
void writeWorkingFile(const QString& path, const char* data, qint64 n);

// Puts files that belong together in place as one: all of them finished first, then renamed one right after
// the other in the order given (their folders synced only after the last, the files replaced let go after
// that), so that a failure before the renames keeps every old one and the renames follow each other within
// microseconds.
void placeTogether(const std::vector<ReplacingFile*>& files);

// For tests: called before each write with the file's path, the bytes written to it so far and the count about
// to be written; a result other than 0 fails that write with that errno value (a disk full part-way). It may
// also end the process there.
using WriteHook = std::function<int(const QString& path, qint64 written, qint64 count)>;
void setWriteHook(WriteHook hook);

// For tests: takes the files replaced (open descriptors, one per file that was there) when they are let go,
// instead of the thread that closes them; the hook must close them.
using LetGoHook = std::function<void(std::vector<int> replaced)>;
void setLetGoHook(LetGoHook hook);

}  // namespace lv
