// The converter's scripts as they run (what they hold: ScriptTextTest.cpp): how they end, and that a wait ends
// a script only when it stands idle.
#include "exchange/ConverterScript.h"

#include "ExchangeFixture.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QImage>
#include <QThread>

using namespace lvtest;

namespace {

// A process that has not ended (a zombie has ended; nobody may have reaped it yet).
bool alive(pid_t pid) {
    QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
    if (!stat.open(QIODevice::ReadOnly)) return false;
    const QByteArray fields = stat.readAll();
    const qsizetype afterName = fields.lastIndexOf(')');
    return afterName < 0 || fields.mid(afterName + 2, 1) != "Z";
}

class ConverterScriptTest : public ExchangeFixture {
protected:
    QString T() const { return oddTemp.path(); }
    void touch(const QString& name) {
        QFile f(T() + "/" + name);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }
    // A bitmap of 2 x 2 pixels of one colour.
    void bitmap(const QString& name, QRgb colour) {
        QImage img(2, 2, QImage::Format_RGB32);
        img.fill(colour);
        ASSERT_TRUE(img.save(T() + "/" + name, "BMP"));
    }
};

TEST_F(ConverterScriptTest, LinesRunInTheTemporaryFolderWithTheConverterAsAnArgument) {
    // The stand-in writes its working folder and its arguments, one a line.
    fakeConverter(R"(pwd > "$2"; for a in "$@"; do echo "$a"; done >> "$2")");
    touch("temp1.bmp");
    touch("temp2.bmp");
    const QString before = QDir::currentPath();
    lv::ConverterScript s(T(), "Job.sh");
    s.addLine(R"("$1" -x args.txt)");
    s.addRemoval("temp*.bmp");
    ASSERT_TRUE(s.start(app("convert"))) << s.error().toStdString();
    EXPECT_TRUE(s.finish()) << s.error().toStdString();
    QFile args(T() + "/args.txt");
    ASSERT_TRUE(args.open(QIODevice::ReadOnly));
    EXPECT_EQ(QString::fromUtf8(args.readAll()), T() + "\n-x\nargs.txt\n");
    EXPECT_EQ(tempFiles(), QStringList{"args.txt"});  // the bitmaps and the script itself are gone
    EXPECT_EQ(QDir::currentPath(), before);
}

TEST_F(ConverterScriptTest, AFailedLineSkipsTheRestAndTellsItsFirstError) {
    fakeConverter(R"(echo "$2" >> log.txt; if [ "$2" = bad ]; then echo "  " >&2; echo "convert: no such image \`x'" >&2; echo second >&2; exit 1; fi)");
    touch("temp1.bmp");
    lv::ConverterScript s(T(), "Job.sh");
    for (const char* arg : {"good", "bad", "after"}) s.addLine(QStringLiteral(R"("$1" -x %1)").arg(arg));
    s.addRemoval("temp*.bmp");
    ASSERT_TRUE(s.start(app("convert")));
    EXPECT_FALSE(s.finish());
    EXPECT_EQ(s.linesEnded(), 3);  // the skipped one too
    EXPECT_EQ(s.error(), "convert: no such image `x'");
    QFile log(T() + "/log.txt");
    ASSERT_TRUE(log.open(QIODevice::ReadOnly));
    EXPECT_EQ(log.readAll(), "good\nbad\n");
    EXPECT_EQ(tempFiles(), QStringList{"log.txt"});
}

TEST_F(ConverterScriptTest, NoConverterIsAFailureWithTheShellsWords) {
    noConverter();
    lv::ConverterScript s(T(), "Job.sh");
    s.addLine(R"("$1" a b)");
    ASSERT_TRUE(s.start(app("convert")));
    EXPECT_FALSE(s.finish());
    EXPECT_TRUE(s.error().contains("not found")) << s.error().toStdString();
    EXPECT_TRUE(tempFiles().isEmpty());
}

TEST_F(ConverterScriptTest, ALineStartedAheadWaitsForTheProgramsReady) {
    // Each line converts a bitmap the program writes while the script runs. The program says ready once: the
    // second line never runs (rather than failing on a file not yet written), and the script, waiting,
    // changes nothing until it is stopped.
    lv::setConverterIdleLimitMs(1000);
    lv::ConverterScript s(T(), "Job.sh");
    for (const char* name : {"first", "second"}) s.addAhead(QStringLiteral(R"("$1" %1.bmp %1.gif)").arg(name));
    ASSERT_TRUE(s.start(app("convert")));
    bitmap("first.bmp", qRgb(1, 2, 3));
    s.ready();
    EXPECT_TRUE(s.waitFor([&] { return QFile::exists(T() + "/first.gif"); }));
    EXPECT_FALSE(s.finish());
    EXPECT_EQ(s.error(), "the converter changed nothing for 1 seconds and was stopped");
    EXPECT_FALSE(QFile::exists(T() + "/second.gif"));
}

TEST_F(ConverterScriptTest, ALineRunsAfterTheLineAheadItAwaitsAndAFailedOneAheadSkipsTheRest) {
    // Seven bitmaps converted ahead (a0 .. a6), each frame added to an animation by a line that awaits its
    // conversion (which it would fail without); the program says ready for all of them at once.
    for (const bool failing : {false, true}) {
        SCOPED_TRACE(failing ? "a4 fails" : "all succeed");
        for (int i = 0; i < 7; ++i)
            if (!failing || i != 4) bitmap(QStringLiteral("a%1.bmp").arg(i), qRgb(30 * i, 1, 2));
        lv::ConverterScript s(T(), "Job.sh");
        for (int i = 0; i < 7; ++i) s.addAhead(QStringLiteral(R"("$1" a%1.bmp a%1.gif)").arg(i));
        s.addLine(R"("$1" -dispose previous -delay 5 -loop 0 +page a0.gif out.gif)", 0);
        for (int i = 1; i < 7; ++i)
            s.addLine(QStringLiteral(R"("$1" -dispose previous out.gif -delay 5 -loop 0 +page a%1.gif out.gif)").arg(i),
                      i);
        s.addRemoval("a*.bmp");
        s.addRemoval("a*.gif*");
        ASSERT_TRUE(s.start(app("convert")));
        for (int i = 0; i < 7; ++i) s.ready();
        EXPECT_EQ(s.finish(), !failing) << s.error().toStdString();
        EXPECT_EQ(s.linesEnded(), 7);  // those skipped after a failure too
        // All frames in order; after a4's failure no line starts: out.gif holds frames 0 .. 3 at most.
        const std::vector<QImage> frames = decodeGif(T() + "/out.gif");
        EXPECT_EQ(frames.size() == 7, !failing);
        ASSERT_LE(frames.size(), failing ? 4u : 7u);
        for (size_t i = 0; i < frames.size(); ++i)
            EXPECT_EQ(frames[i].pixel(0, 0), qRgb(30 * static_cast<int>(i), 1, 2));
        if (failing) {
            EXPECT_EQ(s.error(), "convert: a4.bmp: No such file or directory");
        }
        QFile::remove(T() + "/out.gif");
        QFile::remove(T() + "/out.gif.frame");
        EXPECT_TRUE(tempFiles().isEmpty()) << tempFiles().join(' ').toStdString();
    }
}

TEST_F(ConverterScriptTest, AServedScriptWithoutItsConverterFailsWithTheShellsWords) {
    noConverter();
    lv::ConverterScript s(T(), "Job.sh");
    s.addAhead(R"("$1" a.bmp a.gif)");
    s.addLine(R"("$1" a.gif b.gif)", 0);
    ASSERT_TRUE(s.start(app("convert")));
    s.ready();
    EXPECT_FALSE(s.finish());
    EXPECT_TRUE(s.error().contains("not found")) << s.error().toStdString();
    EXPECT_TRUE(tempFiles().isEmpty());
}

// A converter ended by a signal is told in words, whether it ran a line of its own, served the script's lines or
// the script itself was ended; the shell's own word for it ("Killed") is no message.
TEST_F(ConverterScriptTest, AConverterEndedByASignalIsToldInWords) {
    const QString killed = "the converter stopped before it finished: it was ended by signal 9 (killed)";
    const struct {
        const char* what;
        const char* converter;
        bool served;
        QString error;
    } cases[] = {
        {"a line", "kill -9 $$", false, killed},
        {"a line, another signal", "kill -TERM $$", false,
         "the converter stopped before it finished: it was ended by signal 15 (terminated)"},
        {"the served lines", "kill -9 $$", true, killed},
        {"the served lines, once the program said ready", R"([ "$1" = -serve ] && read -r x <&5; kill -9 $$)", true,
         killed},
        {"the script", "kill -9 $PPID; exit 0", false, killed},
        {"a line that fails in words", "echo 'convert: no room' >&2; exit 1", false, "convert: no room"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        fakeConverter(c.converter);
        lv::ConverterScript s(T(), "Job.sh");
        if (c.served) s.addAhead(R"("$1" a.bmp a.gif)");
        s.addLine(R"("$1" a.gif b.gif)", c.served ? 0 : -1);
        ASSERT_TRUE(s.start(app("convert")));
        s.ready();
        EXPECT_FALSE(s.finish());
        EXPECT_EQ(s.error(), c.error);
        QFile::remove(T() + "/Job.sh");  // what a script ended midway leaves
    }
}

TEST_F(ConverterScriptTest, AScriptThatChangesNothingForTooLongIsEndedWithItsConverter) {
    lv::setConverterIdleLimitMs(1500);
    fakeConverter(R"(echo $$ > pid.tmp; mv pid.tmp pid.txt; sleep 60)");
    lv::ConverterScript s(T(), "Job.sh");
    s.addLine(R"("$1")");
    ASSERT_TRUE(s.start(app("convert")));
    ASSERT_TRUE(s.waitFor([&] { return QFile::exists(T() + "/pid.txt"); }));
    EXPECT_FALSE(s.waitFor([] { return false; }));
    EXPECT_FALSE(s.finish());
    EXPECT_EQ(s.error(), "the converter changed nothing for 1.5 seconds and was stopped");
    QFile pid(T() + "/pid.txt");
    ASSERT_TRUE(pid.open(QIODevice::ReadOnly));
    const pid_t converter = static_cast<pid_t>(pid.readAll().trimmed().toInt());
    ASSERT_GT(converter, 0);
    // The kill reaches the converter a moment after the script's end is seen.
    QElapsedTimer grace;
    grace.start();
    while (alive(converter) && grace.elapsed() < 10000) QThread::msleep(10);
    EXPECT_FALSE(alive(converter)) << "the converter still runs";
}

TEST_F(ConverterScriptTest, AScriptThatKeepsWritingRunsPastTheIdleLimit) {
    // Two seconds of work in steps of a tenth, under an idle limit of one second.
    lv::setConverterIdleLimitMs(1000);
    fakeConverter(R"(i=0; while [ $i -lt 20 ]; do echo $i >> "$2"; sleep 0.1; i=$((i + 1)); done)");
    lv::ConverterScript s(T(), "Job.sh");
    s.addLine(R"("$1" -x out.txt)");
    ASSERT_TRUE(s.start(app("convert")));
    EXPECT_TRUE(s.finish()) << s.error().toStdString();
    QFile out(T() + "/out.txt");
    ASSERT_TRUE(out.open(QIODevice::ReadOnly));
    EXPECT_EQ(out.readAll().count('\n'), 20);
}

TEST_F(ConverterScriptTest, AWaitAsksAgainOnlyWhenTheFolderChanges) {
    // A converter that works a second without touching the folder, then makes one file and ends.
    fakeConverter(R"(sleep 1; : > "$2")");
    lv::ConverterScript s(T(), "Job.sh");
    s.addLine(R"("$1" -x made.txt)");
    ASSERT_TRUE(s.start(app("convert")));
    int asked = 0;
    EXPECT_TRUE(s.waitFor([&] {
        ++asked;
        return QFile::exists(T() + "/made.txt");
    }));
    // At the start, then once or twice for the file's making (its creation, its closing).
    EXPECT_LE(asked, 3);
    EXPECT_TRUE(s.finish());
}

TEST_F(ConverterScriptTest, WaitsEndWhenTheFileAppearsOrTheScriptEnds) {
    fakeConverter(R"(sleep 0.2; : > "$2")");
    lv::ConverterScript s(T(), "Job.sh");
    s.addLine(R"("$1" -x made.txt)");
    ASSERT_TRUE(s.start(app("convert")));
    EXPECT_TRUE(s.waitFor([&] { return QFile::exists(T() + "/made.txt"); }));
    EXPECT_FALSE(s.waitFor([&] { return QFile::exists(T() + "/never.txt"); }));  // the script ended first
    EXPECT_TRUE(s.finish());
}

TEST_F(ConverterScriptTest, AScriptThatCannotBeWrittenIsAFailure) {
    ASSERT_TRUE(QDir(T()).mkdir("Job.sh"));
    lv::ConverterScript s(T(), "Job.sh");
    s.addLine(R"("$1")");
    EXPECT_FALSE(s.start(app("convert")));
    EXPECT_TRUE(s.error().contains("cannot write")) << s.error().toStdString();
    EXPECT_FALSE(s.finish());
}

TEST_F(ConverterScriptTest, RunFilesRemoveTheirNamesAtBothEnds) {
    for (const char* name : {"temp1.bmp", "temp22.bmp", "Temp3.bmp", "temp1.gif", "keep.txt"}) touch(name);
    {
        lv::RunFiles files(T(), {"temp*.bmp", "gone.txt"});
        EXPECT_EQ(tempFiles(), (QStringList{"Temp3.bmp", "keep.txt", "temp1.gif"}));  // letter case counts
        touch("temp5.bmp");
        touch("gone.txt");
    }
    EXPECT_EQ(tempFiles(), (QStringList{"Temp3.bmp", "keep.txt", "temp1.gif"}));
}

}  // namespace
