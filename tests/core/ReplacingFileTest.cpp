// The one way the program writes a file over another: whole or not at all, in the words the user is told.
#include "core/ExportFolder.h"
#include "core/ReplacingFile.h"

#include "FileBytes.h"
#include "support/HostFixture.h"
#include "support/WriteFault.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace lvtest;

namespace {

// The id of a process that has ended.
pid_t endedProcess() {
    const pid_t pid = ::fork();
    if (pid == 0) ::_exit(0);
    EXPECT_GT(pid, 0);
    EXPECT_EQ(::waitpid(pid, nullptr, 0), pid);
    return pid;
}

// Holds an exclusive lock on the file for as long as it lives, as a writer at work does.
class Lock {
public:
    explicit Lock(const QString& path) : fd_(::open(QFile::encodeName(path).constData(), O_RDONLY)) {
        EXPECT_GE(fd_, 0);
        EXPECT_EQ(::flock(fd_, LOCK_EX), 0);
    }
    ~Lock() { ::close(fd_); }

private:
    int fd_;
};

class ReplacingFileTest : public HostFixture {
protected:
    QStringList files() const {
        return QDir(tempDir.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System,
                                              QDir::Name);
    }
    // Writes bytes to path and puts the file in place; the error's text when it could not.
    static QString replace(const QString& path, const QByteArray& bytes) {
        try {
            lv::ReplacingFile f(path);
            f.write(bytes);
            f.place();
            return {};
        } catch (const lv::WriteError& e) {
            return QString::fromStdString(e.what());
        }
    }
};

TEST_F(ReplacingFileTest, EachCauseIsNamed) {
    const struct {
        int error;
        const char* words;
    } cases[] = {{ENOSPC, "the disk is full"},
                 {EDQUOT, "the disk is full"},
                 {EACCES, "no permission to write in /f"},
                 {EPERM, "no permission to write in /f"},
                 {EROFS, "no permission to write in /f"},
                 {ENOENT, "the folder /f no longer exists"},
                 {ENOTDIR, "the folder /f no longer exists"},
                 {EIO, "Input/output error"}};
    for (const auto& c : cases) EXPECT_EQ(lv::writeFailure(c.error, "/f"), c.words) << c.error;
}

TEST_F(ReplacingFileTest, TheNewBytesExactlyThroughALinkWithTheOldPermissionsAndNothingBeside) {
    writeBytes(temp("old.dat"), QByteArray(1000, 'o'));
    ASSERT_TRUE(QFile::setPermissions(temp("old.dat"), QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup));
    ASSERT_TRUE(QFile::link(temp("old.dat"), temp("link.dat")));
    EXPECT_EQ(replace(temp("link.dat"), "new"), "");
    EXPECT_EQ(fileBytes(temp("old.dat")), "new");
    EXPECT_TRUE(QFileInfo(temp("link.dat")).isSymLink());
    EXPECT_EQ(QFile::permissions(temp("old.dat")) & 0x7777,
              QFile::ReadOwner | QFile::WriteOwner | QFile::ReadUser | QFile::WriteUser | QFile::ReadGroup);
    EXPECT_EQ(files(), (QStringList{"link.dat", "old.dat"}));
}

// A write that fails, whatever the cause, leaves the file that was there and no unfinished copy; the message
// names the file and why.
TEST_F(ReplacingFileTest, AFailureKeepsTheOldFileAndSaysWhichAndWhy) {
    ASSERT_TRUE(QDir(tempDir.path()).mkdir("folder.dat"));
    ASSERT_TRUE(QFile::link("/dev/full", temp("device.dat")));
    writeBytes(temp("ro.dat"), "old");
    ASSERT_TRUE(QFile::setPermissions(temp("ro.dat"), QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther));
    ASSERT_TRUE(QFile::link(temp("ro.dat"), temp("ro-link.dat")));
    writeBytes(temp("full.dat"), "old");
    const struct {
        const char* name;
        QString reason;
    } cases[] = {
        {"full.dat", "the disk is full"},      // a full disk part-way
        {"device.dat", "the disk is full"},    // a device is written straight into: /dev/full refuses
        {"ro.dat", "ro.dat is read-only"},     // by the file's mode, so root is refused too
        {"ro-link.dat", "ro-link.dat is read-only"},
        {"folder.dat", "folder.dat is a folder"},
        {"gone/x.dat", "the folder " + temp("gone") + " no longer exists"},
    };
    const QStringList before = files();
    WriteFault full("full.dat", 1);
    for (const auto& c : cases) {
        EXPECT_EQ(replace(temp(c.name), QByteArray(5000, 'n')),
                  QStringLiteral("Error when writing file: %1\n%2").arg(temp(c.name), c.reason))
            << c.name;
        EXPECT_EQ(files(), before) << c.name;
    }
    EXPECT_EQ(fileBytes(temp("full.dat")), "old");
    EXPECT_EQ(fileBytes(temp("ro.dat")), "old");
    EXPECT_EQ(lv::readOnlyRefusal(temp("ro-link.dat")), "ro-link.dat is read-only");
    EXPECT_EQ(lv::readOnlyRefusal(temp("full.dat")), "");
    EXPECT_EQ(lv::readOnlyRefusal(temp("missing.dat")), "");
}

TEST_F(ReplacingFileTest, FilesPutInPlaceTogetherAreAllKeptWhenOneFails) {
    writeBytes(temp("a.dat"), "old a");
    writeBytes(temp("b.dat"), "old b");
    WriteFault full("b.dat", 2);
    {
        lv::ReplacingFile a(temp("a.dat")), b(temp("b.dat"));
        a.write("new a");
        b.write("ne");
        EXPECT_THROW(b.write("w b"), lv::WriteError);
    }
    EXPECT_EQ(fileBytes(temp("a.dat")), "old a");
    EXPECT_EQ(fileBytes(temp("b.dat")), "old b");
    EXPECT_EQ(files(), (QStringList{"a.dat", "b.dat"}));

    lv::setWriteHook({});
    lv::ReplacingFile a(temp("a.dat")), b(temp("b.dat"));
    a.write("A");
    b.write("B");
    EXPECT_EQ(fileBytes(temp("a.dat")), "old a");
    lv::placeTogether({&a, &b});
    EXPECT_EQ(fileBytes(temp("a.dat")), "A");
    EXPECT_EQ(fileBytes(temp("b.dat")), "B");
}

// What a copy killed while it wrote an undo file, a slot or a thumbnail left beside it goes when the next copy
// starts; what a living writer holds, and every other file, stays.
TEST_F(ReplacingFileTest, WhatAKilledWriterLeftGoesAtTheNextStart) {
    const QString d = QString::number(endedProcess()), me = QString::number(::getpid());
    const QStringList gone = {"AnimUndo.dat.part" + d + "-0", "AlphaUndo.dat.part" + d + "-1",
                              "SwapUndo.dat.part" + d + "-2", "AnimSlot 3.dat.part" + d + "-7",
                              "AnimThumb 0.bmp.part" + d + "-12"};
    const QStringList kept = {"AnimUndo.dat", "AnimUndo.dat.part" + me + "-0",  // this copy, alive
                              "AnimSlot 1.dat.part" + d + "-3",                  // its lock held
                              "AnimSlot 4.dat.part" + d + "-0", "out.gif.part" + d + "-0", "TempMask 1.dat"};
    for (const QString& name : gone + kept) writeBytes(temp(name), "x");
    QString mine;
    {
        const Lock held(temp(kept[2]));
        lv::closeExportFolder();
        mine = lv::exportFolder(tempDir.path());  // this copy starts
    }
    ASSERT_FALSE(mine.isEmpty());
    QStringList expected = kept + QStringList{QFileInfo(mine).fileName()};
    expected.sort();
    EXPECT_EQ(files(), expected);
    lv::closeExportFolder();
}

// Wherever the program writes a name, what a killed copy left beside that very name goes first: its unfinished
// file, its process gone and its lock free. Everything else in the folder stays, a living writer's file too.
TEST_F(ReplacingFileTest, WhatAKilledCopyLeftBesideANameGoesWhenTheNameIsWritten) {
    const QString d = QString::number(endedProcess()), me = QString::number(::getpid());
    const QStringList gone = {"x.gif.part" + d + "-0", "x.gif.part" + d + "-17"};
    const QStringList kept = {"x.gif",
                              "x.gif.part" + me + "-3",     // a copy at work
                              "x.gif.part" + d + "-4",      // its lock held
                              "y.gif.part" + d + "-0",      // beside another name
                              "x.gif.part" + d + "-0.bak",  // not a name the program makes
                              "x.gif.part" + d,
                              "x.gif.partial",
                              "target"};
    for (const QString& name : gone + kept) writeBytes(temp(name), "x");
    ASSERT_TRUE(QFile::link(temp("target"), temp("x.gif.part" + d + "-5")));  // a link is no file of ours
    {
        const Lock held(temp(kept[2]));
        EXPECT_EQ(replace(temp("x.gif"), "new"), "");
    }
    EXPECT_EQ(fileBytes(temp("x.gif")), "new");
    QStringList expected = kept + QStringList{"x.gif.part" + d + "-5"};
    expected.sort();
    EXPECT_EQ(files(), expected);
    EXPECT_EQ(fileBytes(temp("target")), "x");
}

// The files replaced are let go only after the last rename, so that freeing a large one neither holds the user
// up nor lies between files put in place together; a name that held no file has nothing to let go.
TEST_F(ReplacingFileTest, TheFilesReplacedAreLetGoAfterTheLastRename) {
    const QStringList names = {"a.dat", "b.dat", "c.dat"};
    writeBytes(temp("a.dat"), QByteArray(3000, 'a'));
    writeBytes(temp("b.dat"), QByteArray(2000, 'b'));
    std::vector<qint64> letGo;  // the sizes of the files let go, as they were
    lv::setLetGoHook([&](std::vector<int> replaced) {
        for (const QString& n : names) EXPECT_EQ(fileBytes(temp(n)), "new " + n.toUtf8()) << n.toStdString();
        for (const int fd : replaced) {
            struct stat st = {};
            EXPECT_EQ(::fstat(fd, &st), 0);
            EXPECT_EQ(st.st_nlink, 0u);  // no longer under any name, but not freed yet
            letGo.push_back(st.st_size);
            ::close(fd);
        }
    });
    {
        lv::ReplacingFile a(temp("a.dat")), b(temp("b.dat")), c(temp("c.dat"));
        for (auto [f, n] : {std::pair{&a, names[0]}, {&b, names[1]}, {&c, names[2]}}) f->write("new " + n.toUtf8());
        lv::placeTogether({&a, &b, &c});
    }
    EXPECT_EQ(letGo, (std::vector<qint64>{3000, 2000}));

    letGo.clear();
    EXPECT_EQ(replace(temp("a.dat"), "new a.dat"), "");
    EXPECT_EQ(letGo, std::vector<qint64>{9});
    lv::setLetGoHook({});
}

}  // namespace
