// The three exports, read back from the files the converter wrote.
#include "core/BitmapWriter.h"
#include "core/StoredAnimation.h"
#include "dialog/InputBox.h"
#include "exchange/BitmapReader.h"
#include "exchange/ConverterScript.h"
#include "exchange/Exports.h"
#include "exchange/Layer2PNG.h"
#include "exchange/frmSave2AnimGif.h"
#include "exchange/frmSave2MNG.h"
#include "exchange/frmSave2PNG.h"
#include "masks/AnimatedMask.h"
#include "quorvelle/Pictures.h"
#include "ExchangeFixture.h"
#include "core/FileBytes.h"
#include "support/GiflibFrames.h"
#include "support/Planes.h"
#include "quorvelle/HostUi.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFocusEvent>
#include <QImage>
#include <QTemporaryDir>
#include <cstdio>
#include <functional>
#include <grp.h>
#include <pwd.h>
#include <unistd.h>
#include <memory>
#include <utility>

using namespace lvtest;

namespace {

// The colour of frame i of makeAnimation's frames.
QRgb frameColour(int i) { return qRgb((10 * i + 1) & 255, (10 * i + 2) & 255, (10 * i + 3) & 255); }

class ExportTest : public ExchangeFixture {
protected:
    ExportTest() {
        makeAnimation(4, 3, 3);
        host->model().gotoFrame(1);
    }
    ~ExportTest() override { lv::setInputBoxAnswer({}); }
    // An output path that a shell or the converter would take for instructions.
    QString odd(const QString& ext) {
        QDir(oddTemp.path()).mkdir("out dir $(touch ran-dollar)");
        return oddTemp.path() + "/out dir $(touch ran-dollar)/a b `touch ran-backquote` \"q\" %d[1]." + ext;
    }
    void expectFrames(const std::vector<QImage>& frames, const std::vector<int>& which) {
        ASSERT_EQ(frames.size(), which.size());
        for (size_t i = 0; i < frames.size(); ++i) {
            EXPECT_EQ(frames[i].size(), QSize(4, 3)) << i;  // column W and row H stay out
            EXPECT_EQ(frames[i].pixel(3, 2), frameColour(which[i])) << i;
        }
    }
    // Everything an export leaves behind in the temporary folder, apart from what the test put there.
    void expectClean() {
        QStringList files = tempFiles();
        files.removeAll("out dir $(touch ran-dollar)");
        EXPECT_TRUE(files.isEmpty()) << files.join(" ").toStdString();
        EXPECT_EQ(host->progress(), 0);
    }
    void answerInput(const QString& answer) {
        lv::setInputBoxAnswer([this, answer](const QString& prompt, const QString& title, const QString& text) {
            inputs << prompt + " | " + title + " | " + text;
            return answer;
        });
    }
    QStringList inputs;
};

using GifExportTest = ExportTest;

TEST_F(GifExportTest, OneDelayForAllFramesInOneConverterCall) {
    auto d = std::make_unique<lv::frmSave2AnimGif>();
    d->chkGlobalDelay->setChecked(true);
    d->txtDelay->setText("2.5");  // halves to even: 2
    d->txtLoops->setText("3");
    const QString out = odd("gif");
    ui.fileAnswers.push_back(out);
    ASSERT_TRUE(host->holdsUnsavedWork());
    d->cmdSave->click();
    EXPECT_FALSE(host->holdsUnsavedWork());  // exported: ending the program loses nothing
    EXPECT_TRUE(ui.messages.isEmpty()) << ui.messages.join(" | ").toStdString();
    EXPECT_EQ(ui.log.first(), "save: Save animated gif");
    EXPECT_EQ(d->DelayValue, 2);
    const GifFacts facts = gifFacts(out);
    ASSERT_TRUE(facts.valid);
    EXPECT_EQ(facts.delays, (std::vector<int>{2, 2, 2}));
    EXPECT_EQ(facts.loops, 2);  // the file counts the showings after the first
    expectFrames(decodeGif(out), {0, 1, 2});
    EXPECT_EQ(host->model().currentFrame(), 1);  // the host stays on its frame
    EXPECT_FALSE(QFile::exists(oddTemp.path() + "/out dir $(touch ran-dollar)/a b `touch ran-backquote` \"q\" 0[1].gif"));
    expectClean();
    EXPECT_TRUE(d->cmdSave->isEnabled());
    EXPECT_TRUE(d->cmdCancel->isEnabled());
    EXPECT_TRUE(d->isEnabled());
}

TEST_F(GifExportTest, DelaysPerFrameAndThePrimaryColourTransparent) {
    auto d = std::make_unique<lv::frmSave2AnimGif>();
    host->setPrimaryColor(11 | 12 << 8 | 13 << 16);  // frame 1's colour
    d->chkGifTransparent->setChecked(true);
    d->txtLoops->setText("0");
    d->cboFrameList->setCurrentIndex(1);
    answerInput("12");
    d->cmdSetDelay_Click();
    d->cboFrameList->setCurrentIndex(2);
    answerInput("7");
    d->cmdSetDelay_Click();
    const QString out = odd("gif");
    ui.fileAnswers.push_back(out);
    ASSERT_TRUE(host->holdsUnsavedWork());
    d->cmdSave->click();
    EXPECT_FALSE(host->holdsUnsavedWork());
    EXPECT_TRUE(ui.messages.isEmpty()) << ui.messages.join(" | ").toStdString();
    const GifFacts facts = gifFacts(out);
    ASSERT_TRUE(facts.valid);
    EXPECT_EQ(facts.delays, (std::vector<int>{0, 12, 7}));
    EXPECT_EQ(facts.loops, 0);
    // All of frame 1 is the primary colour, so all of it is transparent.
    const std::vector<QImage> stored = lvtest::giflibStoredFrames(out);
    ASSERT_EQ(stored.size(), 3u);
    for (auto [x, y] : {std::pair(0, 0), std::pair(3, 2)}) {
        EXPECT_EQ(stored[0].pixel(x, y), frameColour(0));
        EXPECT_EQ(stored[1].pixel(x, y), 0u);
        EXPECT_EQ(stored[2].pixel(x, y), frameColour(2));
    }
    EXPECT_EQ(host->model().currentFrame(), 1);  // the per-frame export stays where it was
    expectClean();
}

TEST_F(GifExportTest, PerFrameWithTheTransparentColourEveryReaderShowsEveryFrameAsItWas) {
    // A 3 x 2 sprite of two colours crossing a screen of the primary colour, gone in frame 3, back in frame 4,
    // a frame with no primary colour at all last: the file builds each frame on the one before it.
    const QRgb primary = qRgb(11, 12, 13);
    const auto frame = [&](int at, bool opaque) {
        QImage f(12, 8, QImage::Format_ARGB32);
        for (int y = 0; y < 8; ++y)
            for (int x = 0; x < 12; ++x)
                f.setPixel(x, y, opaque ? qRgb(20 * x, 30 * y, 200)
                                 : x >= at && x < at + 3 && y >= 3 && y < 5 ? qRgb(250, y == 3 ? 90 : 9, 4)
                                                                             : primary);
        return f;
    };
    const std::vector<QImage> frames{frame(0, false), frame(2, false), frame(4, false),
                                     frame(-9, false), frame(8, false), frame(0, true)};
    std::vector<lv::RgbPlanes> planes;
    for (const QImage& f : frames) planes.push_back(quorvelle::imagePlanes(f));
    host->model().newBuffer(12, 8);
    lv::RgbPlanes first = planes.front();
    host->model().load(std::move(first), std::move(planes));
    host->setPrimaryColor(11 | 12 << 8 | 13 << 16);
    auto d = std::make_unique<lv::frmSave2AnimGif>();
    d->chkGifTransparent->setChecked(true);
    const QString out = odd("gif");
    ui.fileAnswers.push_back(out);
    d->cmdSave->click();
    EXPECT_TRUE(ui.messages.isEmpty()) << ui.messages.join(" | ").toStdString();
    const std::vector<QImage> byGiflib = lvtest::giflibFrames(out), byQt = decodeGif(out);
    ASSERT_EQ(byGiflib.size(), frames.size());
    ASSERT_EQ(byQt.size(), frames.size());
    for (size_t i = 0; i < frames.size(); ++i)
        for (int y = 0; y < 8; ++y)
            for (int x = 0; x < 12; ++x) {
                const QRgb want = frames[i].pixel(x, y) == primary ? 0 : frames[i].pixel(x, y);
                EXPECT_EQ(byGiflib[i].pixel(x, y), want) << i << ": " << x << ", " << y;
                // Qt's reader shows the screen under a transparent pixel.
                if (want != 0) {
                    EXPECT_EQ(byQt[i].pixel(x, y), want) << i << ": " << x << ", " << y;
                }
            }
    expectClean();
}

TEST_F(GifExportTest, PerFrameProgressFollowsTheFramesAddedToTheOutput) {
    // What the output holds each time the bar moves.
    struct Bar : quorvelle::HostView {
        explicit Bar(QString output) : output(std::move(output)) {}
        void progress(int percent) override {
            seen.emplace_back(percent, static_cast<int>(gifFacts(output).delays.size()));
        }
        QString output;
        std::vector<std::pair<int, int>> seen;  // each percent shown, with the frames added by then
    } bar(work("export_out.gif"));
    host->setView(&bar);
    auto d = std::make_unique<lv::frmSave2AnimGif>();
    ui.fileAnswers.push_back(odd("gif"));
    d->cmdSave->click();
    host->setView(nullptr);
    EXPECT_TRUE(ui.messages.isEmpty()) << ui.messages.join(" | ").toStdString();
    // Up to half way the bitmaps; then a step for each frame added, the last at 100 once all three are in.
    std::vector<int> percents;
    for (const auto& [percent, added] : bar.seen) {
        percents.push_back(percent);
        if (percent > 50) {
            EXPECT_GE(added, (percent - 50) * 3 / 50) << percent;
        }
    }
    EXPECT_EQ(percents, (std::vector<int>{17, 33, 50, 67, 83, 100, 0}));
    expectClean();
}

TEST_F(GifExportTest, OneShotProgressFollowsTheFramesTheConverterWrites) {
    // A converter that tells its frames one by one, each time waiting until the bar has shown it: it fails when
    // the bar stands still while it runs.
    fakeConverter(R"([ -n "$CONVERT_REPORT_FRAMES" ] || exit 1
for i in 1 2 3; do
  echo "frame $i"
  n=0; while [ ! -e "bar$i" ]; do n=$((n + 1)); [ $n -lt 400 ] || exit 1; sleep 0.05; done
done
for last in "$@"; do :; done; : > "$last")");
    struct Bar : quorvelle::HostView {
        explicit Bar(QString dir) : dir(std::move(dir)) {}
        void progress(int percent) override {
            seen.push_back(percent);
            // The frames the bar shows, told to the converter by a file.
            if (percent > 60 && percent <= 80)
                QFile(dir + QStringLiteral("/bar%1").arg(qRound((percent - 60) * 3 / 20.0))).open(QIODevice::WriteOnly);
        }
        QString dir;
        std::vector<int> seen;
    } bar(work(""));
    host->setView(&bar);
    auto d = std::make_unique<lv::frmSave2AnimGif>();
    d->chkGlobalDelay->setChecked(true);
    ui.fileAnswers.push_back(odd("gif"));
    d->cmdSave->click();
    host->setView(nullptr);
    EXPECT_TRUE(ui.messages.isEmpty()) << ui.messages.join(" | ").toStdString();
    // The bitmaps up to half way, 60 as the converter starts, a step for each frame it writes up to 80.
    EXPECT_EQ(bar.seen, (std::vector<int>{17, 33, 60, 67, 73, 80, 80, 0}));
    for (const char* name : {"bar1", "bar2", "bar3"}) QFile::remove(work(name));
    expectClean();
}

// A delay is taken when it is a number from 0 to 32767 after rounding halves to even; any other text is told
// of with the range and changes nothing, and an empty answer (a cancelled box) changes nothing silently.
TEST_F(GifExportTest, SetDelayTakesNumbersTheFileCanHold) {
    auto d = std::make_unique<lv::frmSave2AnimGif>();
    makeAnimation(4, 3, 5);
    d->Fill_Frame_List();
    const struct {
        const char* answer;
        int delay;  // frame 3's delay afterwards; it starts at 5
    } cases[] = {{"12", 12}, {"2.5", 2},    {"3.5", 4},     {"-0.5", 0}, {"-1", 5},     {"", 5},
                 {"abc", 5}, {"7x", 5},     {"32767", 32767}, {"32768", 5}, {"99999", 5}, {"-5", 5}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.answer);
        d->cboFrameList->setCurrentIndex(3);
        answerInput("5");
        d->cmdSetDelay_Click();
        ui.clear();
        answerInput(c.answer);
        d->cmdSetDelay_Click();
        const bool told = c.delay == 5 && QString(c.answer) != "";
        EXPECT_EQ(ui.messages, told ? QStringList{"The delay of Frame #3 must be from 0 to 32767."} : QStringList{});
        EXPECT_EQ(d->FrameDelays[3], c.delay);
        EXPECT_EQ(d->cboFrameList->itemText(3), QStringLiteral("Frame: 3 (Delay = %1)").arg(c.delay));
    }
    EXPECT_EQ(inputs.last(), "Set Delay for Frame #3 | Lumvane | 0");
    EXPECT_EQ(d->cboFrameList->itemText(4), "Frame: 4 (Delay = 0)");
    d->Fill_Frame_List();  // every refill sets the delays back to 0
    EXPECT_EQ(d->FrameDelays, std::vector<int32_t>(5, 0));
    EXPECT_EQ(d->cboFrameList->itemText(3), "Frame: 3 (Delay = 0)");
    EXPECT_EQ(d->cboFrameList->currentIndex(), 0);
}

TEST_F(GifExportTest, ValuesOutOfTheirRangeStopSave) {
    auto d = std::make_unique<lv::frmSave2AnimGif>();
    const struct {
        const char* delay;
        const char* loops;
        bool global;
        int frameDelay;
        const char* message;
    } cases[] = {
        {"40000", "0", true, 0, "Delay must be from 0 to 32767."},
        {"-5", "0", true, 0, "Delay must be from 0 to 32767."},
        {"-5", "0", false, 0, "Delay must be from 0 to 32767."},  // the global box is checked unticked too
        {"0", "-1", true, 0, "Loops must be from 0 to 32767."},
        {"0", "32768", false, 0, "Loops must be from 0 to 32767."},
        {"0", "0", false, 32768, "The delay of Frame #1 must be from 0 to 32767."},
        // a text that is not one number is refused with the range, not written as 0
        {"abc", "0", true, 0, "Delay must be from 0 to 32767."},
        {"", "0", false, 0, "Delay must be from 0 to 32767."},
        {"0", "1x", true, 0, "Loops must be from 0 to 32767."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.message);
        ui.clear();
        d->chkGlobalDelay->setChecked(c.global);
        d->txtDelay->setText(c.delay);
        d->txtLoops->setText(c.loops);
        d->FrameDelays[1] = c.frameDelay;
        d->cmdSave->click();
        EXPECT_EQ(ui.log, QStringList{QStringLiteral("message: ") + c.message});  // no requester
        expectClean();
    }
}

// A name with another extension is refused; one without an extension takes the export's, as a save dialog with
// a default suffix gives it, and blanks at its end are no part of it.
TEST_F(ExportTest, ANameTakesTheExportsExtensionOrIsToldWhatTheExportWrites) {
    auto g = std::make_unique<lv::frmSave2AnimGif>();
    lv::frmSave2MNG m;
    lv::frmSave2PNG p;
    const struct {
        QPushButton* save;
        bool global;
        const char* name;
        const char* written;  // none: refused with the message
        const char* message;
    } cases[] = {
        {g->cmdSave, true, "a.png", nullptr, "The export writes a GIF file: its name must end in .gif."},
        {g->cmdSave, false, "a.jpg", nullptr, "The export writes a GIF file: its name must end in .gif."},
        {m.cmdSave, true, "a.gif", nullptr, "The export writes an MNG file: its name must end in .mng."},
        {p.cmdSave, true, "a.gif", nullptr, "The export writes a PNG file: its name must end in .png."},
        {g->cmdSave, true, "a.png  ", nullptr, "The export writes a GIF file: its name must end in .gif."},
        {g->cmdSave, true, "b.GIF", "b.GIF", nullptr},
        {g->cmdSave, true, "x", "x.gif", nullptr},
        {g->cmdSave, false, "x.", "x.gif", nullptr},
        {g->cmdSave, true, "x.gif ", "x.gif", nullptr},
        {g->cmdSave, false, "y. \t", "y.gif", nullptr},
        {m.cmdSave, true, "x", "x.mng", nullptr},
        {m.cmdSave, true, "x.", "x.mng", nullptr},
        {m.cmdSave, true, "x.mng  ", "x.mng", nullptr},
        {p.cmdSave, true, "x", "x.png", nullptr},
        {p.cmdSave, true, "x.", "x.png", nullptr},
        {p.cmdSave, true, "x.png ", "x.png", nullptr},
        {g->cmdSave, true, "d.my pictures", "d.my pictures.gif", nullptr},  // no extension
    };
    const QString dir = oddTemp.path() + "/out dir $(touch ran-dollar)/";
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ui.clear();
        g->chkGlobalDelay->setChecked(c.global);
        QDir(dir).removeRecursively();
        QDir(oddTemp.path()).mkdir("out dir $(touch ran-dollar)");
        ui.fileAnswers.push_back(dir + c.name);
        c.save->click();
        const QStringList made = QDir(dir).entryList(QDir::Files);
        if (c.message) {
            EXPECT_EQ(ui.messages, QStringList{c.message});
            EXPECT_EQ(made, QStringList());
        } else {
            EXPECT_TRUE(ui.messages.isEmpty()) << ui.messages.join(" | ").toStdString();
            EXPECT_EQ(made, QStringList{c.written});
            if (c.save == g->cmdSave) {
                EXPECT_EQ(gifFacts(dir + c.written).delays.size(), 3u);
            }
        }
        expectClean();
    }
    EXPECT_EQ(host->model().currentFrame(), 1);
}

// The file an export writes is the requester's answer completed ("x", "x." and "x.gif " write x.gif); a file of
// that name which the requester did not ask about (its answer named another) is asked about before anything is
// written, and No keeps it byte for byte.
TEST_F(ExportTest, AnExportAsksBeforeItReplacesAFileItsRequesterDidNotAskAbout) {
    auto g = std::make_unique<lv::frmSave2AnimGif>();
    lv::frmSave2MNG m;
    lv::frmSave2PNG p;
    const struct {
        const char* what;
        QPushButton* save;
        bool global;
        const char* ext;
    } exports[] = {{"GIF, one delay", g->cmdSave, true, "gif"},
                   {"GIF, per frame", g->cmdSave, false, "gif"},
                   {"MNG", m.cmdSave, true, "mng"},
                   {"PNG", p.cmdSave, true, "png"}};
    const QString dir = oddTemp.path() + "/out dir $(touch ran-dollar)/";
    QDir(oddTemp.path()).mkdir("out dir $(touch ran-dollar)");
    for (const auto& e : exports) {
        const QString ext = e.ext, x = dir + "x." + ext;
        const QString question = "question: x." + ext + " already exists.\nDo you want to replace it?";
        const struct {
            QString answer;
            int replace;  // the answer to the question; 0: none asked
        } cases[] = {{"x", 2}, {"x.", 2}, {"x." + ext + " ", 2}, {"x.", 1}, {"x." + ext, 0}};
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(e.what) + " | " + c.answer.toStdString());
            g->chkGlobalDelay->setChecked(e.global);
            writeBytes(x, "old");
            ui.clear();
            ui.fileAnswers.push_back(dir + c.answer);
            if (c.replace) ui.questionAnswers = {c.replace};
            e.save->click();
            EXPECT_EQ(ui.log.filter("question: "), c.replace ? QStringList{question} : QStringList());
            EXPECT_TRUE(ui.messages.isEmpty()) << ui.messages.join(" | ").toStdString();
            if (c.replace == 2) EXPECT_EQ(fileBytes(x), "old");
            else EXPECT_NE(fileBytes(x), "old");
            EXPECT_EQ(QDir(dir).entryList(QDir::Files), QStringList{"x." + ext});
            expectClean();
        }
        QFile::remove(x);
    }
}

TEST_F(GifExportTest, NoFramesNoExportAndNoDelayToSet) {
    host->model().newBuffer(4, 3);
    auto d = std::make_unique<lv::frmSave2AnimGif>();
    EXPECT_EQ(d->cboFrameList->count(), 0);
    answerInput("12");
    d->cmdSetDelay_Click();
    EXPECT_TRUE(inputs.isEmpty());
    d->cmdSave->click();
    EXPECT_EQ(ui.messages, QStringList{"Must have animation in memory!"});
    lv::frmSave2MNG m;
    m.cmdSave->click();
    EXPECT_EQ(ui.messages, (QStringList{"Must have animation in memory!", "Must have animation in memory!"}));
    expectClean();
}

TEST_F(GifExportTest, LeavingABoxKeepsWhatWasTyped) {
    auto d = std::make_unique<lv::frmSave2AnimGif>();
    d->show();
    d->txtDelay->setText("abc");
    QFocusEvent leave(QEvent::FocusOut, Qt::TabFocusReason);
    QCoreApplication::sendEvent(d->txtDelay, &leave);
    EXPECT_EQ(d->txtDelay->text(), "abc");  // Save tells of it; nothing turns it into another number
}

TEST_F(GifExportTest, AThousandAndOneFramesAllReachTheConverterInOrder) {
    // The stand-in lists the arguments it was given and writes the output, its last argument.
    fakeConverter(R"(for a in "$@"; do echo "$a"; done > args.txt; for last in "$@"; do :; done; : > "$last")");
    makeAnimation(1, 1, 1001);
    auto d = std::make_unique<lv::frmSave2AnimGif>();
    d->chkGlobalDelay->setChecked(true);
    const QString out = odd("gif");
    ui.fileAnswers.push_back(out);
    d->cmdSave->click();
    EXPECT_TRUE(ui.messages.isEmpty()) << ui.messages.join(" | ").toStdString();
    QStringList expected{"-delay", "0"};
    for (int i = 0; i < 1001; ++i) expected << QStringLiteral("temp%1.bmp").arg(i);
    expected << "-adjoin" << "-loop" << "0" << "export_out.gif";
    EXPECT_EQ(QString::fromUtf8(fileBytes(work("args.txt"))).split('\n', Qt::SkipEmptyParts), expected);
    EXPECT_TRUE(QFile::exists(out));
    QFile::remove(work("args.txt"));
    expectClean();
}

TEST_F(ExportTest, PatternsListTheFramesInOrder) {
    const struct {
        int frames;
        const char* patterns;
    } cases[] = {{1, " temp?.bmp "},
                 {10, " temp?.bmp "},
                 {11, " temp?.bmp temp??.bmp "},
                 {100, " temp?.bmp temp??.bmp "},
                 {101, " temp?.bmp temp??.bmp temp???.bmp "},
                 {1000, " temp?.bmp temp??.bmp temp???.bmp "},
                 {1001, " temp?.bmp temp??.bmp temp???.bmp temp????.bmp "}};
    for (const auto& c : cases) EXPECT_EQ(lv::framePatterns(c.frames), c.patterns) << c.frames;
}

TEST_F(ExportTest, FailuresAreToldAndLeaveNoFile) {
    // No converter, and an earlier output of the same name that must stay as it was.
    noConverter();
    const QString out = odd("gif");
    {
        QFile old(out);
        ASSERT_TRUE(old.open(QIODevice::WriteOnly));
        old.write("old");
    }
    for (bool global : {true, false}) {
        SCOPED_TRACE(global);
        ui.clear();
        auto d = std::make_unique<lv::frmSave2AnimGif>();
        d->chkGlobalDelay->setChecked(global);
        ui.fileAnswers.push_back(out);
        d->cmdSave->click();
        ASSERT_EQ(ui.messages.size(), 1);
        EXPECT_TRUE(ui.messages[0].startsWith("Export failed: " + out + "\n")) << ui.messages[0].toStdString();
        EXPECT_TRUE(ui.messages[0].contains("not found")) << ui.messages[0].toStdString();
        EXPECT_EQ(fileBytes(out), "old");
        EXPECT_TRUE(host->holdsUnsavedWork());  // nothing was exported
        expectClean();
    }
    lv::frmSave2PNG p;
    ui.clear();
    ui.fileAnswers.push_back(odd("png"));
    p.cmdSave->click();
    ASSERT_EQ(ui.messages.size(), 1);
    EXPECT_TRUE(ui.messages[0].startsWith("Export failed: ")) << ui.messages[0].toStdString();
    EXPECT_FALSE(QFile::exists(odd("png")));
    expectClean();
}

// Every export over a file of its own kind: what the user is asked and what is said when the export fails.
struct ExportOver {
    const char* what;
    QString ext, title, failed;
    std::function<void()> run;
};
std::vector<ExportOver> everyExport() {
    const auto gif = [](bool oneDelay) {
        return [oneDelay] {
            auto d = std::make_unique<lv::frmSave2AnimGif>();
            d->chkGlobalDelay->setChecked(oneDelay);
            d->cmdSave->click();
        };
    };
    return {
        {"GIF, one delay", "gif", "Save animated gif", "Export failed", gif(true)},
        {"GIF, frame by frame", "gif", "Save animated gif", "Export failed", gif(false)},
        {"MNG", "mng", "Save as MNG", "Export failed", [] { lv::frmSave2MNG().cmdSave->click(); }},
        {"PNG", "png", "Export Layer as PNG", "Export failed", [] { lv::frmSave2PNG().cmdSave->click(); }},
        {"mask", "msk", "Save Animated Alpha Mask", "Error when writing file", [] { lv::AMaskExport(); }},
    };
}

// What an export that refuses the file at `out` shows: the requester, then why.
QStringList refusedLog(const ExportOver& e, const QString& out) {
    return {"save: " + e.title, "message: " + e.failed + ": " + out + "\nx." + e.ext + " is read-only"};
}

// A read-only file (mode 0444, so that it holds for root too) is replaced by no export: each says so in its
// words before anything is done (no question, no working file, no converter run), and the file stays.
TEST_F(ExportTest, AReadOnlyFileIsRefusedByEveryExportBeforeAnythingIsDone) {
    fakeConverter(": > converter-ran");
    QTemporaryDir outs;
    for (const ExportOver& c : everyExport()) {
        SCOPED_TRACE(c.what);
        const QString out = outs.filePath("x." + c.ext);
        writeBytes(out, "old");
        const QFile::Permissions readOnly = QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther;
        ASSERT_TRUE(QFile::setPermissions(out, readOnly));
        ui.clear();
        ui.fileAnswers.push_back(outs.filePath("x"));  // completed to x.<ext>, which the requester did not ask about

        c.run();

        EXPECT_EQ(ui.log, refusedLog(c, out));
        EXPECT_EQ(fileBytes(out), "old");
        EXPECT_EQ(QFileInfo(out).permissions() & ~(QFile::ReadUser | QFile::WriteUser | QFile::ExeUser), readOnly);
        EXPECT_EQ(QDir(outs.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"x." + c.ext});
        expectClean();
        QFile::remove(out);
    }
}

// Run as an ordinary user, in a folder of that user's, an export over another user's file is refused in the same
// words though the file's mode has its owner's write bit: the user may not write it, and renaming over it would
// take it from its owner. The file keeps its bytes and its owner.
TEST_F(ExportTest, AFileTheUserMayNotWriteIsRefusedByEveryExport) {
    if (::geteuid() != 0) GTEST_SKIP() << "acting as another user needs root";
    const passwd* nobody = ::getpwnam("nobody");
    ASSERT_NE(nobody, nullptr);
    fakeConverter(": > converter-ran");
    QTemporaryDir outs;
    ASSERT_EQ(::chown(QFile::encodeName(outs.path()).constData(), nobody->pw_uid, nobody->pw_gid), 0);
    for (const ExportOver& c : everyExport()) {
        SCOPED_TRACE(c.what);
        const QString out = outs.filePath("x." + c.ext);
        writeBytes(out, "old");
        ASSERT_TRUE(QFile::setPermissions(out, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup |
                                                   QFile::ReadOther));
        ui.clear();
        ui.fileAnswers.push_back(outs.filePath("x"));

        EXPECT_EXIT(
            {
                if (::setgroups(0, nullptr) != 0 || ::setgid(nobody->pw_gid) != 0 || ::setuid(nobody->pw_uid) != 0)
                    ::_exit(2);
                c.run();
                const bool refused = ui.log == refusedLog(c, out);
                if (!refused) std::fprintf(stderr, "%s\n", qPrintable(ui.log.join(" | ")));
                ::_exit(refused ? 0 : 1);
            },
            ::testing::ExitedWithCode(0), "");

        EXPECT_EQ(fileBytes(out), "old");
        EXPECT_EQ(QFileInfo(out).ownerId(), 0u);
        EXPECT_EQ(QDir(outs.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"x." + c.ext});
        QFile::remove(out);
    }
}

// An export whose converter is killed part-way says so with no bar under its message: the bar goes first (the
// lines a failure skips count as ended, and would stand at 100%).
TEST_F(ExportTest, AFailedExportLeavesNoBarUnderItsMessage) {
    makeAnimation(4, 3, 30);
    fakeConverter("kill -9 $$");
    const struct {
        const char* what;
        std::function<void()> run;
    } cases[] = {
        {"GIF, frame by frame",
         [] {
             auto d = std::make_unique<lv::frmSave2AnimGif>();
             d->cmdSave->click();
         }},
        {"GIF, one delay",
         [] {
             auto d = std::make_unique<lv::frmSave2AnimGif>();
             d->chkGlobalDelay->setChecked(true);
             d->cmdSave->click();
         }},
        {"MNG", [] { lv::frmSave2MNG().cmdSave->click(); }},
        {"PNG", [] { lv::frmSave2PNG().cmdSave->click(); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ui.clear();
        ui.fileAnswers.push_back(temp("out"));  // completed with the export's extension
        host->setRecording(true);
        host->clearCalls();

        c.run();

        const QStringList calls = host->calls();
        host->setRecording(false);
        qsizetype message = 0;
        while (message < calls.size() && !calls[message].startsWith("Quo_MessageBox(Export failed: ")) ++message;
        ASSERT_LT(message, calls.size()) << calls.join(" | ").toStdString();
        EXPECT_TRUE(calls[message].contains("ended by signal 9")) << calls[message].toStdString();
        qsizetype bar = message;
        while (bar > 0 && !calls[bar].startsWith("Quo_SetProgress(")) --bar;
        EXPECT_EQ(calls[bar], "Quo_SetProgress(0)");
        expectClean();
    }
}

TEST_F(ExportTest, ACancelledRequesterWritesNothing) {
    auto g = std::make_unique<lv::frmSave2AnimGif>();
    lv::frmSave2MNG m;
    lv::frmSave2PNG p;
    for (QPushButton* save : {g->cmdSave, m.cmdSave, p.cmdSave}) {
        ui.fileAnswers.push_back("");
        save->click();
        EXPECT_TRUE(ui.messages.isEmpty());
        expectClean();
    }
    EXPECT_EQ(host->model().currentFrame(), 1);
}

TEST_F(ExportTest, MngWithOneDelay) {
    lv::frmSave2MNG d;
    d.txtDelay->setText("7");
    d.txtLoops->setText("2");
    const QString out = odd("mng");
    ui.fileAnswers.push_back(out);
    ASSERT_TRUE(host->holdsUnsavedWork());
    d.cmdSave->click();
    EXPECT_FALSE(host->holdsUnsavedWork());
    EXPECT_TRUE(ui.messages.isEmpty()) << ui.messages.join(" | ").toStdString();
    EXPECT_EQ(ui.log.first(), "save: Save as MNG");
    const Animation mng = readAnimation(out);
    ASSERT_EQ(mng.frames.size(), 3u);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(mng.frames[i].size(), QSize(4, 3));
        EXPECT_EQ(mng.frames[i].pixel(1, 1), frameColour(i));
        EXPECT_EQ(mng.delays[i], 7);
    }
    EXPECT_EQ(mng.loops, 1);  // two showings
    EXPECT_EQ(host->model().currentFrame(), 1);
    expectClean();
}

class PngExportTest : public ExportTest {
protected:
    PngExportTest() {
        // One picture: patterned colours, an alpha plane of its own, the primary colour at (1, 0) and (2, 2).
        host->model().newBuffer(4, 3);
        lv::RgbPlanes p = patterned(4, 3);
        for (auto [x, y] : {std::pair(1, 0), std::pair(2, 2)}) {
            p.R.at(x, y) = 200;
            p.G.at(x, y) = 100;
            p.B.at(x, y) = 50;
        }
        host->model().setCurrent(p);
        host->model().setAlpha(pattern(4, 3, 77));
        host->setPrimaryColor(200 | 100 << 8 | 50 << 16);
        picture = p;
    }
    lv::RgbPlanes picture;
};

TEST_F(PngExportTest, TheMaskOfEachOption) {
    const lv::ColorPlane A = pattern(4, 3, 77);
    for (int option = -1; option <= 2; ++option) {
        SCOPED_TRACE(option);
        lv::Save_Layer_Bitmap(0, 0, static_cast<lv::Transparency>(option));
        lv::BitmapPicture mask;
        ASSERT_EQ(lv::Read_Bitmap(work("png_mask.bmp"), mask), lv::kBitmapRead);
        for (int y = 0; y < 3; ++y)
            for (int x = 0; x < 4; ++x) {
                const bool primary = (x == 1 && y == 0) || (x == 2 && y == 2);
                const int expected[] = {picture.B.at(x, y), A.at(x, y), primary ? 0 : 255, 255};
                EXPECT_EQ(mask.planes.B.at(x, y), expected[option + 1]) << x << "," << y;
                if (option >= 0) {
                    EXPECT_EQ(mask.planes.R.at(x, y), mask.planes.B.at(x, y));
                    EXPECT_EQ(mask.planes.G.at(x, y), mask.planes.B.at(x, y));
                }
            }
        // The colours never carry the option.
        lv::Save_Layer_Bitmap(1, 0, static_cast<lv::Transparency>(option));
        lv::BitmapPicture colours;
        ASSERT_EQ(lv::Read_Bitmap(work("png_main.bmp"), colours), lv::kBitmapRead);
        lv::RgbPlanes inside = picture;
        for (int c = 0; c < 3; ++c) {
            for (int y = 0; y <= 3; ++y) inside[c].at(4, y) = 0;
            for (int x = 0; x <= 4; ++x) inside[c].at(x, 3) = 0;
        }
        EXPECT_EQ(colours.planes, inside);
    }
}

TEST_F(PngExportTest, OpacityFromTheChosenOption) {
    lv::frmSave2PNG d;
    const lv::ColorPlane A = pattern(4, 3, 77);
    for (int option = 0; option <= 2; ++option) {
        SCOPED_TRACE(option);
        d.optTransparency[option]->setChecked(true);
        const QString out = odd("png");
        ui.fileAnswers.push_back(out);
        host->model().setAlpha(A);  // work again
        d.cmdSave->click();
        EXPECT_FALSE(host->holdsUnsavedWork());  // a picture without frames is all in the PNG
        EXPECT_TRUE(ui.messages.isEmpty()) << ui.messages.join(" | ").toStdString();
        const QImage png = QImage(out).convertToFormat(QImage::Format_ARGB32);
        ASSERT_EQ(png.size(), QSize(4, 3));
        for (int y = 0; y < 3; ++y)
            for (int x = 0; x < 4; ++x) {
                const bool primary = (x == 1 && y == 0) || (x == 2 && y == 2);
                const int alpha[] = {A.at(x, y), primary ? 0 : 255, 255};
                const QRgb px = png.pixel(x, y);
                EXPECT_EQ(qAlpha(px), alpha[option]) << x << "," << y;
                if (qAlpha(px) == 255) {
                    EXPECT_EQ(qRgb(qRed(px), qGreen(px), qBlue(px)),
                              qRgb(picture.R.at(x, y), picture.G.at(x, y), picture.B.at(x, y)));
                }
            }
        QFile::remove(out);
        expectClean();
    }
}

TEST_F(PngExportTest, AnUnwritableBitmapStopsTheExport) {
    ASSERT_TRUE(QDir().mkdir(work("png_mask.bmp")));
    lv::frmSave2PNG d;
    const QString out = odd("png");
    ui.fileAnswers.push_back(out);
    d.cmdSave->click();
    EXPECT_EQ(ui.messages, QStringList{"Error when writing file: " + work("png_mask.bmp") + "\nIs a directory"});
    EXPECT_FALSE(QFile::exists(out));
    EXPECT_FALSE(QFile::exists(work("png_main.bmp")));
    EXPECT_FALSE(QFile::exists(work("PNGConvert.sh")));
    EXPECT_TRUE(d.cmdSave->isEnabled());
    EXPECT_EQ(host->progress(), 0);
}

}  // namespace
