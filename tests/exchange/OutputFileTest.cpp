// An export's file put at the user's path, and the causes its failures are told with.
#include "core/FileBytes.h"
#include "exchange/OutputFile.h"
#include "exchange/frmSave2AnimGif.h"
#include "ExchangeFixture.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <memory>

using namespace lvtest;

namespace {

using OutputFileTest = ExchangeFixture;

// Files beside path's, apart from it.
QStringList besides(const QString& dir, const QString& name) {
    // Hidden and system entries are listed too, so a leftover dot-file temporary beside the output
    // still counts; only the named file itself is dropped.
    QStringList names = QDir(dir).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System);
    names.removeAll(name);
    return names;
}

// A symlinked destination stays a link: the bytes land in its target, and the target keeps its own
// mode rather than taking a new file's.
TEST_F(OutputFileTest, TheBytesWholeAtThePathThroughALinkWithTheOldFilesPermissions) {
    // 3 << 20 is 3145728 bytes, and with "end" 3145731, so a copy cut short at any block boundary
    // loses the tail and fails the comparison.
    const QByteArray bytes = QByteArray(3 << 20, 'x') + "end";  // more than one block
    writeBytes(temp("made.gif"), bytes);
    QDir().mkdir(temp("out"));
    writeBytes(temp("out/old.gif"), "old");
    // Owner read and write plus group read; the check below expects exactly these bits back after
    // the file is replaced.
    ASSERT_TRUE(QFile::setPermissions(temp("out/old.gif"), QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup));
    ASSERT_TRUE(QFile::link(temp("out/old.gif"), temp("out/link.gif")));
    // An empty string means the file was placed; any other result is the cause of the failure.
    EXPECT_EQ(lv::placeOutput(temp("made.gif"), temp("out/link.gif")), "");
    EXPECT_EQ(fileBytes(temp("out/old.gif")), bytes);
    EXPECT_TRUE(QFileInfo(temp("out/link.gif")).isSymLink());
    // The mask keeps the owner, user, group and other bits; the user bits show as well because the
    // test's user owns the file.
    EXPECT_EQ(QFile::permissions(temp("out/old.gif")) & 0x7777,
              QFile::ReadOwner | QFile::WriteOwner | QFile::ReadUser | QFile::WriteUser | QFile::ReadGroup);
    // A destination that does not exist yet is created.
    EXPECT_EQ(lv::placeOutput(temp("made.gif"), temp("out/new.gif")), "");
    EXPECT_EQ(fileBytes(temp("out/new.gif")), bytes);
    // The listing includes hidden files, so a temporary left in the folder would show here.
    EXPECT_EQ(QDir(temp("out")).entryList(QDir::Files | QDir::Hidden, QDir::Name),
              (QStringList{"link.gif", "new.gif", "old.gif"}));
    // A source the converter never wrote is reported, not treated as an empty file.
    EXPECT_EQ(lv::placeOutput(temp("missing.gif"), temp("out/new.gif")), "the converter wrote no file");
}

TEST_F(OutputFileTest, AGoneFolderAndAFolderThatRefusesFilesAreTold) {
    makeAnimation(4, 3, 3);
    QDir().mkdir(temp("gone"));
    const QString gone = temp("gone/out.gif");
    const struct {
        QString out, message;
    } cases[] = {{gone, "the folder " + temp("gone") + " no longer exists"},
                 {"/sys/out.gif", "no permission to write in /sys"}};  // sysfs makes no file, not even for root
    // The folder is removed only after the expected message is built, so the message names the
    // real path of the vanished folder.
    QDir(temp("gone")).removeRecursively();
    for (const auto& c : cases) {
        // Clearing before each case keeps each case's messages its own.
        ui.clear();
        auto d = std::make_unique<lv::frmSave2AnimGif>();
        // The queued path is what the save requester returns to the dialog.
        ui.fileAnswers.push_back(c.out);
        d->cmdSave->click();
        EXPECT_EQ(ui.messages, QStringList{"Export failed: " + c.out + "\n" + c.message});
        EXPECT_TRUE(tempFiles().isEmpty()) << tempFiles().join(' ').toStdString();
    }
    // A failed export must not recreate the vanished folder.
    EXPECT_FALSE(QFileInfo::exists(temp("gone")));
}

// Run by the test below in a mount namespace of its own, with a small empty file system at LV_FULL_DISK.
TEST_F(OutputFileTest, DISABLED_OntoAFullDisk) {
    // Only AFullDiskIsTold sets this variable; run any other way, the test stops here.
    const QString disk = qEnvironmentVariable("LV_FULL_DISK");
    ASSERT_FALSE(disk.isEmpty());
    makeAnimation(40, 30, 6);
    const QString out = disk + "/out.gif";
    // The old content must survive the failed export.
    writeBytes(out, "old");
    {
        QFile fill(disk + "/fill");  // the rest of the disk
        // Unbuffered, each write reaches the file system at once, so the loop stops at the first
        // short write when the disk is full; the closing brace closes the file before the export.
        ASSERT_TRUE(fill.open(QIODevice::WriteOnly | QIODevice::Unbuffered));
        while (fill.write(QByteArray(4096, 'f')) == 4096) {
        }
    }
    auto d = std::make_unique<lv::frmSave2AnimGif>();
    ui.fileAnswers.push_back(out);
    d->cmdSave->click();
    EXPECT_EQ(ui.messages, QStringList{"Export failed: " + out + "\nthe disk is full"});
    EXPECT_EQ(fileBytes(out), "old");
    // Only the filler remains beside the output, so no partial temporary is left on the full disk.
    EXPECT_EQ(besides(disk, "out.gif"), QStringList{"fill"});
    EXPECT_TRUE(tempFiles().isEmpty()) << tempFiles().join(' ').toStdString();
}

// Runs the disabled test above in a child process whose mount namespace holds a 64 KiB tmpfs at
// the temporary folder.
TEST_F(OutputFileTest, AFullDiskIsTold) {
    const QString unshare = QStandardPaths::findExecutable("unshare");
    if (unshare.isEmpty()) GTEST_SKIP() << "no unshare";
    QTemporaryDir disk;
    QProcess p;
    // Merged channels put the shell's errors and the test output into the one log read below.
    p.setProcessChannelMode(QProcess::MergedChannels);
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("LV_FULL_DISK", disk.path());
    p.setProcessEnvironment(env);
    // A user and mount namespace of its own (no privilege needed), a 64 KiB file system there.
    p.start(unshare, {"-rm", "sh", "-c", "mount -t tmpfs -o size=64k none \"$0\" || exit 77; exec \"$@\"", disk.path(),
                      QCoreApplication::applicationFilePath(), "--gtest_filter=OutputFileTest.DISABLED_OntoAFullDisk",
                      "--gtest_also_run_disabled_tests"});
    ASSERT_TRUE(p.waitForFinished(120000));
    const QByteArray log = p.readAll();
    // 77 is the shell's exit when mount fails; "unshare failed" comes from unshare itself when
    // namespaces are refused.
    if (p.exitCode() == 77 || log.contains("unshare failed"))
        GTEST_SKIP() << "no namespace of our own here: " << log.toStdString();
    EXPECT_EQ(p.exitCode(), 0) << log.toStdString();
    // An exit status of 0 alone would also follow a filter that matched no test, so the pass line
    // is required too.
    EXPECT_TRUE(log.contains("[  PASSED  ] 1 test")) << log.toStdString();
}

}  // namespace
