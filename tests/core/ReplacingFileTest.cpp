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
#include <sys/wait.h>
#include <unistd.h>

using namespace lvtest;

namespace {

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
    const pid_t dead = ::fork();
    if (dead == 0) ::_exit(0);
    ASSERT_GT(dead, 0);
    ASSERT_EQ(::waitpid(dead, nullptr, 0), dead);
    const QString d = QString::number(dead), me = QString::number(::getpid());
    const QStringList gone = {"AnimUndo.dat.part" + d + "-0", "AlphaUndo.dat.part" + d + "-1",
                              "SwapUndo.dat.part" + d + "-2", "AnimSlot 3.dat.part" + d + "-7",
                              "AnimThumb 0.bmp.part" + d + "-12"};
    const QStringList kept = {"AnimUndo.dat", "AnimUndo.dat.part" + me + "-0",  // this copy, alive
                              "AnimSlot 1.dat.part" + d + "-3",                  // its lock held
                              "AnimSlot 4.dat.part" + d + "-0", "out.gif.part" + d + "-0", "TempMask 1.dat"};
    for (const QString& name : gone + kept) writeBytes(temp(name), "x");
    const int lock = ::open(QFile::encodeName(temp(kept[2])).constData(), O_RDONLY);
    ASSERT_GE(lock, 0);
    ASSERT_EQ(::flock(lock, LOCK_EX), 0);

    lv::closeExportFolder();
    const QString mine = lv::exportFolder(tempDir.path());  // this copy starts
    ::close(lock);
    ASSERT_FALSE(mine.isEmpty());
    QStringList expected = kept + QStringList{QFileInfo(mine).fileName()};
    expected.sort();
    EXPECT_EQ(files(), expected);
    lv::closeExportFolder();
}

}  // namespace
