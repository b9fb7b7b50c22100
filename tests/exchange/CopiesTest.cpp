// Running copies of the program and their export folders: two copies export at once into one TempDir, what a
// killed copy or a killed converter left is cleared, and nothing else in TempDir is touched.
#include "core/DIB_Commands.h"
#include "core/ExportFolder.h"
#include "core/FileBytes.h"
#include "exchange/frmSave2AnimGif.h"
#include "ExchangeFixture.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QThread>
#include <csignal>
#include <fcntl.h>
#include <memory>
#include <sys/file.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace lvtest;

namespace {

// The picture sizes and frame counts of the copies, each export told apart by them.
struct Copy {
    int W, H, frames;
};
constexpr Copy kCopies[] = {{64, 48, 40}, {80, 40, 50}};

class CopiesTest : public ExchangeFixture {
protected:
    // This test program again, as one more running copy: CopiesTest.DISABLED_OneCopy with the environment.
    std::unique_ptr<QProcess> startCopy(const QStringList& env) {
        auto p = std::make_unique<QProcess>();
        QProcessEnvironment e = QProcessEnvironment::systemEnvironment();
        for (const QString& kv : env) e.insert(kv.section('=', 0, 0), kv.section('=', 1));
        p->setProcessEnvironment(e);
        p->setProcessChannelMode(QProcess::MergedChannels);
        p->start(QCoreApplication::applicationFilePath(),
                 {"--gtest_filter=CopiesTest.DISABLED_OneCopy", "--gtest_also_run_disabled_tests"});
        return p;
    }
    // The frames of out as a W x H animation of makeAnimation's frames.
    static void expectAnimation(const QString& out, const Copy& c) {
        const std::vector<QImage> frames = decodeGif(out);
        ASSERT_EQ(frames.size(), static_cast<size_t>(c.frames)) << out.toStdString();
        for (int i = 0; i < c.frames; ++i) {
            const QImage& f = frames[static_cast<size_t>(i)];
            ASSERT_EQ(f.size(), QSize(c.W, c.H)) << i;
            EXPECT_EQ(f.pixel(0, 0), qRgb((10 * i + 1) & 255, (10 * i + 2) & 255, (10 * i + 3) & 255)) << i;
            EXPECT_EQ(f.pixel(c.W - 1, c.H - 1), f.pixel(0, 0)) << i;
        }
    }
    QStringList tempEntries() const {
        return QDir(oddTemp.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System,
                                              QDir::Name);
    }
};

// One copy, started by the tests below: on LV_COPY_TEMP, it exports an animation of LV_COPY_INDEX's size to
// LV_COPY_OUT once the other copy is ready too (a file in LV_COPY_MEET each), or, with LV_COPY_KILLED, writes
// a frame bitmap into its export folder and is killed.
TEST_F(CopiesTest, DISABLED_OneCopy) {
    const QString temp = qEnvironmentVariable("LV_COPY_TEMP");
    ASSERT_FALSE(temp.isEmpty());
    host = std::make_unique<quorvelle::Quorvelle>(ui, temp, appDir.path());
    quorvelle::Quorvelle::setRunning(host.get());
    ASSERT_FALSE(lv::exportFolder(temp).isEmpty());
    if (qEnvironmentVariableIsSet("LV_COPY_KILLED")) {
        makeAnimation(3, 2, 2);
        lv::PictureBox box;
        lv::Save_Frame_Bitmap(box, 0);
        ::raise(SIGKILL);
    }
    const Copy& c = kCopies[qEnvironmentVariableIntValue("LV_COPY_INDEX")];
    makeAnimation(c.W, c.H, c.frames);
    const QString meet = qEnvironmentVariable("LV_COPY_MEET");
    writeBytes(meet + "/" + qEnvironmentVariable("LV_COPY_INDEX"), "");
    for (int i = 0; i < 3000 && QDir(meet).entryList(QDir::Files).size() < 2; ++i) QThread::msleep(10);
    auto d = std::make_unique<lv::frmSave2AnimGif>();
    d->chkGlobalDelay->setChecked(false);  // the served export, the one with the most files on the way
    ui.fileAnswers.push_back(qEnvironmentVariable("LV_COPY_OUT"));
    d->cmdSave->click();
    EXPECT_TRUE(ui.messages.isEmpty()) << ui.messages.join(" | ").toStdString();
    d.reset();
    lv::closeExportFolder();
}

TEST_F(CopiesTest, TwoCopiesExportSideBySideEachWhole) {
    writeBytes(oddTemp.path() + "/AnimUndo.dat", "undo");  // what outlives a run stays
    QTemporaryDir meet, outs;
    std::unique_ptr<QProcess> copies[2];
    for (int k = 0; k < 2; ++k)
        copies[k] = startCopy({"LV_COPY_TEMP=" + oddTemp.path(), "LV_COPY_MEET=" + meet.path(),
                               "LV_COPY_INDEX=" + QString::number(k),
                               "LV_COPY_OUT=" + outs.filePath(QString::number(k) + ".gif")});
    for (int k = 0; k < 2; ++k) {
        ASSERT_TRUE(copies[k]->waitForFinished(300000)) << k;
        EXPECT_EQ(copies[k]->exitStatus(), QProcess::NormalExit) << k;
        EXPECT_EQ(copies[k]->exitCode(), 0) << copies[k]->readAll().toStdString();
    }
    for (int k = 0; k < 2; ++k) expectAnimation(outs.filePath(QString::number(k) + ".gif"), kCopies[k]);
    EXPECT_EQ(tempEntries(), QStringList{"AnimUndo.dat"});  // both folders went with their copies
    EXPECT_EQ(fileBytes(oddTemp.path() + "/AnimUndo.dat"), "undo");
}

TEST_F(CopiesTest, WhatKilledCopiesLeftGoesAtTheNextStartAndNothingElse) {
    auto killed = startCopy({"LV_COPY_TEMP=" + oddTemp.path(), "LV_COPY_KILLED=1"});
    ASSERT_TRUE(killed->waitForStarted());
    const QString dead = QString::number(killed->processId());
    ASSERT_TRUE(killed->waitForFinished(60000));
    ASSERT_EQ(killed->exitStatus(), QProcess::CrashExit);
    const QStringList left = tempEntries();
    ASSERT_EQ(left.size(), 1);
    EXPECT_TRUE(left[0].startsWith("run-" + dead + "-")) << left[0].toStdString();
    EXPECT_TRUE(QFile::exists(oddTemp.path() + "/" + left[0] + "/temp0.bmp"));

    // Beside it: what outlives a run, a folder of another name, a copy that is starting (alive, its folder
    // not locked yet), one whose lock is held, and a link to a folder elsewhere under a copy's name.
    writeBytes(oddTemp.path() + "/AnimUndo.dat", "undo");
    writeBytes(oddTemp.path() + "/AnimSlot 1.dat", "slot");
    const QString alive = QStringLiteral("run-%1-Starts").arg(::getpid());
    const QStringList kept = {"run-notours", alive, "run-" + dead + "-Locked", "run-" + dead + "-Linked"};
    for (const QString& d : kept.mid(0, 3)) {
        ASSERT_TRUE(QDir(oddTemp.path()).mkdir(d));
        writeBytes(oddTemp.path() + "/" + d + "/keep", "keep");
    }
    QTemporaryDir elsewhere;
    writeBytes(elsewhere.filePath("keep"), "keep");
    ASSERT_TRUE(QFile::link(elsewhere.path(), oddTemp.path() + "/" + kept[3]));
    // A copy that has ended but not been waited for yet (a zombie): its folder goes too.
    const pid_t zombie = ::fork();
    if (zombie == 0) ::_exit(0);
    ASSERT_GT(zombie, 0);
    const QString zombieFolder = QStringLiteral("%1/run-%2-Zombie").arg(oddTemp.path()).arg(zombie);
    ASSERT_TRUE(QDir().mkdir(zombieFolder));
    writeBytes(zombieFolder + "/temp0.bmp", "");
    for (int i = 0; i < 500 && fileBytes(QStringLiteral("/proc/%1/stat").arg(zombie)).contains(") R"); ++i)
        QThread::msleep(10);
    const int lock = ::open(QFile::encodeName(oddTemp.path() + "/" + kept[2]).constData(), O_RDONLY | O_DIRECTORY);
    ASSERT_GE(lock, 0);
    ASSERT_EQ(::flock(lock, LOCK_EX), 0);

    lv::closeExportFolder();
    const QString mine = lv::exportFolder(oddTemp.path());  // this copy starts
    ::close(lock);
    ::waitpid(zombie, nullptr, 0);
    ASSERT_FALSE(mine.isEmpty());
    EXPECT_EQ(QFileInfo(mine).permissions() & 0x7777, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner |
                                                        QFile::ReadUser | QFile::WriteUser | QFile::ExeUser);
    QStringList expected = kept + QStringList{"AnimSlot 1.dat", "AnimUndo.dat", QFileInfo(mine).fileName()};
    expected.sort();
    EXPECT_EQ(tempEntries(), expected);
    for (const QString& d : kept) EXPECT_EQ(fileBytes(oddTemp.path() + "/" + d + "/keep"), "keep") << d.toStdString();
    lv::closeExportFolder();
    EXPECT_FALSE(QFileInfo::exists(mine));
}

TEST_F(CopiesTest, AConverterKilledMidExportLeavesNothingAndTheOldFileStays) {
    // The served converter is told of five frames made ready, no more, and is killed once it has begun the
    // output, leaving what a converter killed while writing leaves: its unfinished files.
    fakeConverter(QStringLiteral("[ \"$1\" = -serve ] || exec '%1' \"$@\"\n"
                                 "fifo=$(mktemp -u); mkfifo \"$fifo\"\n"
                                 "'%1' -serve 4 8 7 8<\"$fifo\" & pid=$!\n"
                                 "exec 9>\"$fifo\"; rm -f \"$fifo\"\n"
                                 "head -c 5 <&5 >&9\n"
                                 "while [ ! -e export_out.gif ]; do sleep 0.01; done\n"
                                 ": >temp7.gif.part99-1; : >export_out.gif.part99-2; kill -9 $pid; wait $pid")
                      .arg(QStringLiteral(CONVERTER)));
    const Copy& c = kCopies[0];
    makeAnimation(c.W, c.H, c.frames);
    const QString out = temp("out.gif");
    writeBytes(out, "old");
    auto d = std::make_unique<lv::frmSave2AnimGif>();
    d->chkGlobalDelay->setChecked(false);
    ui.fileAnswers.push_back(out);
    d->cmdSave->click();
    EXPECT_EQ(ui.messages, QStringList{"Export failed: " + out +
                                       "\nthe converter stopped before it finished: it was ended by signal 9 (killed)"});
    EXPECT_EQ(fileBytes(out), "old");
    EXPECT_TRUE(tempFiles().isEmpty()) << tempFiles().join(' ').toStdString();

    QFile::remove(app("convert"));
    ASSERT_TRUE(QFile::link(QStringLiteral(CONVERTER), app("convert")));
    ui.clear();
    ui.fileAnswers.push_back(out);
    d->cmdSave->click();
    EXPECT_TRUE(ui.messages.isEmpty()) << ui.messages.join(" | ").toStdString();
    expectAnimation(out, c);
    EXPECT_TRUE(tempFiles().isEmpty()) << tempFiles().join(' ').toStdString();
}

}  // namespace
