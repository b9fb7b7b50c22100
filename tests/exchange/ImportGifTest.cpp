// The animated GIF import, both entries, through the real converter and through stand-ins for the faults.
#include "exchange/ImportGif.h"

#include "core/BitmapWriter.h"
#include "core/PictureBox.h"
#include "core/StoredAnimation.h"
#include "exchange/BitmapReader.h"
#include "exchange/ConverterScript.h"
#include "ExchangeFixture.h"
#include "support/Planes.h"

#include <QDir>
#include <QFile>
#include <QProcess>

using namespace lvtest;

namespace {

enum class Entry { Bitmaps, Direct };

class ImportGifTest : public ExchangeFixture {
protected:
    ImportGifTest() {
        makeAnimation(3, 2, 4);  // what an import that fails must leave as it was
        host->model().gotoFrame(2);
        host->setRecording(true);
    }
    void import(Entry entry, const QString& gif) {
        ui.fileAnswers.push_back(gif);
        if (entry == Entry::Bitmaps)
            lv::Import_Anim_Gif();
        else
            lv::Import_Anim_Gif_Direct(box);
    }
    // The frames against an independent decode, where the decode is opaque.
    void expectFramesOf(const QString& gif) {
        const std::vector<QImage> expected = decodeGif(gif);
        ASSERT_EQ(host->model().totalFrames(), static_cast<int>(expected.size()));
        for (size_t i = 0; i < expected.size(); ++i) {
            const QImage got = framePicture(static_cast<int>(i));
            ASSERT_EQ(got.size(), expected[i].size()) << i;
            int wrong = 0;
            for (int y = 0; y < got.height(); ++y)
                for (int x = 0; x < got.width(); ++x) {
                    const QRgb e = expected[i].pixel(x, y);
                    wrong += qAlpha(e) == 255 && qRgb(qRed(e), qGreen(e), qBlue(e)) != got.pixel(x, y);
                }
            EXPECT_EQ(wrong, 0) << "frame " << i;
        }
    }
    void expectHostUnchanged() {
        EXPECT_EQ(host->model().totalFrames(), 4);
        EXPECT_EQ(host->model().width(), 3);
        EXPECT_EQ(host->model().currentFrame(), 2);
        EXPECT_EQ(host->model().frameRef(3), animationFrame(3, 2, 3));
        EXPECT_EQ(host->progress(), 0);
    }
    QString T(const QString& name) const { return oddTemp.path() + "/" + name; }

    lv::PictureBox box;
};

TEST_F(ImportGifTest, SevenHundredEightyThreeOptimisedFramesComeWholeWithTheirColours) {
    import(Entry::Bitmaps, dataFile("real-anim-783.gif"));
    EXPECT_TRUE(ui.messages.isEmpty()) << ui.messages.join(" | ").toStdString();
    EXPECT_EQ(host->model().width(), 640);
    EXPECT_EQ(host->model().height(), 421);
    expectFramesOf(dataFile("real-anim-783.gif"));
    EXPECT_TRUE(host->calls().contains("Quo_ShowScrub(0, 783)"));
    EXPECT_EQ(host->calls().last(), "Quo_Refresh");
    EXPECT_EQ(host->pictureName(), T("gif_frame-782.bmp"));
    EXPECT_TRUE(tempFiles().isEmpty()) << tempFiles().join(" ").toStdString();
    EXPECT_EQ(host->progress(), 0);
}

TEST_F(ImportGifTest, EveryDisposalCarriedAcrossRunsOfFrames) {
    // 20 x 20 frames in runs of 1, 2, 3 and all 7 frames: each run starts on the canvas the last one left.
    for (int64_t pixels : {400, 800, 1200, 8000}) {
        SCOPED_TRACE(pixels);
        lv::setSplitPixels(pixels);
        for (Entry entry : {Entry::Bitmaps, Entry::Direct}) {
            import(entry, dataFile("disposal-7.gif"));
            EXPECT_TRUE(ui.messages.isEmpty());
            expectFramesOf(dataFile("disposal-7.gif"));
            EXPECT_TRUE(tempFiles().isEmpty());
        }
    }
    EXPECT_TRUE(box.picture().isNull());
}

TEST_F(ImportGifTest, ASinglePictureIsRefused) {
    for (Entry entry : {Entry::Bitmaps, Entry::Direct}) {
        ui.clear();
        import(entry, dataFile("still-100.gif"));
        EXPECT_EQ(ui.messages, QStringList{lv::kImportFailed});
        expectHostUnchanged();
        EXPECT_TRUE(tempFiles().isEmpty());
    }
}

TEST_F(ImportGifTest, ACancelledRequesterWritesNothing) {
    for (Entry entry : {Entry::Bitmaps, Entry::Direct}) {
        host->clearCalls();
        import(entry, "");
        EXPECT_TRUE(tempFiles().isEmpty());
        EXPECT_FALSE(host->calls().join(" ").contains("Quo_SetProgress"));
        expectHostUnchanged();
    }
}

TEST_F(ImportGifTest, EarlierLeftoversAreNotFrames) {
    // Frames 2 and 3 of a run that never finished, and its scripts: the two-frame GIF stays two frames.
    for (const char* name : {"gif_frame-2.bmp", "gif_frame-3.bmp", "GifImport01.sh", "GifImport02.sh"})
        QFile::copy(dataFile("real-24bit.bmp"), T(name));
    QFile::copy(dataFile("disposal-7.gif"), T("leftover.gif"));
    // A two-frame GIF made from the first frames of the seven.
    ASSERT_EQ(QProcess::execute(app("convert"), {dataFile("disposal-7.gif") + "[0-1]", T("two.gif")}), 0);
    import(Entry::Bitmaps, T("two.gif"));
    EXPECT_TRUE(ui.messages.isEmpty());
    EXPECT_EQ(host->model().totalFrames(), 2);
    EXPECT_EQ(tempFiles(), (QStringList{"leftover.gif", "two.gif"}));
}

TEST_F(ImportGifTest, FailuresOfTheConverterAreReportedAndLeaveNothing) {
    lv::setConverterTimeLimitMs(1500);
    const struct {
        const char* what;
        const char* converter;  // empty: none at all
    } cases[] = {
        {"no converter", nullptr},
        {"a converter that fails", "echo broken >&2; exit 1"},
        {"a converter that never ends", "sleep 60"},
        {"a split that never ends", R"(case "$*" in *info:*) echo "3 2 2";; *) sleep 60;; esac)"},
        {"a split that writes nothing", R"(case "$*" in *info:*) echo "3 2 2";; esac)"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        if (c.converter)
            fakeConverter(c.converter);
        else
            noConverter();
        for (Entry entry : {Entry::Bitmaps, Entry::Direct}) {
            ui.clear();
            import(entry, dataFile("disposal-7.gif"));
            EXPECT_EQ(ui.messages, QStringList{lv::kImportFailed});
            expectHostUnchanged();
            EXPECT_TRUE(tempFiles().isEmpty()) << tempFiles().join(" ").toStdString();
        }
    }
}

TEST_F(ImportGifTest, ARefusedFrameFileChangesNothing) {
    // The stand-in counts three frames and writes them; frame 2 is one the reader refuses.
    const lv::RgbPlanes good = patterned(5, 3);
    lv::writeBitmap24(app("good.bmp"), good.R, good.G, good.B);
    const lv::RgbPlanes wider = patterned(6, 3);
    lv::writeBitmap24(app("wider.bmp"), wider.R, wider.G, wider.B);
    auto converter = [](const QString& third) {
        return QStringLiteral(R"(d=$(dirname "$0"); case "$*" in *info:*) echo "3 5 3";; *) cp "$d/good.bmp" gif_frame-0.bmp; )"
                              R"(cp "$d/good.bmp" gif_frame-1.bmp; cp "$d/%1" gif_frame-2.bmp;; esac)")
            .arg(third);
    };
    QFile::copy(dataFile("real-8bit-rle.bmp"), app("rle.bmp"));
    for (const char* third : {"rle.bmp", "wider.bmp"}) {
        SCOPED_TRACE(third);
        fakeConverter(converter(third));
        ui.clear();
        import(Entry::Bitmaps, dataFile("disposal-7.gif"));
        EXPECT_EQ(ui.messages, QStringList{lv::kErrorReadingFile});
        expectHostUnchanged();
        EXPECT_TRUE(tempFiles().isEmpty());
    }
    // The same files as they should be: three frames of 5 x 3.
    fakeConverter(converter("good.bmp"));
    ui.clear();
    import(Entry::Bitmaps, dataFile("disposal-7.gif"));
    EXPECT_TRUE(ui.messages.isEmpty());
    EXPECT_EQ(host->model().totalFrames(), 3);
    EXPECT_EQ(host->model().frameRef(2).R.at(4, 2), good.R.at(4, 2));
}

TEST_F(ImportGifTest, TheDirectEntrySizesThePictureFromTheImage) {
    box.setInnerSize(QSize(50, 50));  // a box larger than the picture, as it was left by an earlier use
    import(Entry::Direct, dataFile("disposal-7.gif"));
    EXPECT_EQ(host->model().width(), 20);
    EXPECT_EQ(host->model().height(), 20);
    EXPECT_EQ(host->model().totalFrames(), 7);
    EXPECT_TRUE(host->calls().contains("Quo_ShowScrub(0, 7)"));
}

TEST(SplitLines, RunsCarryTheCanvas) {
    const QString canvas =
        R"( \( -clone 0--1 -layers dispose -delete 0--2 -set dispose None -alpha off -write MIFF:gif_canvas.miff +delete \))";
    const QString tail = " +repage -scene %1 -alpha off -compress none BMP3:gif_frame-%d.bmp";
    EXPECT_EQ(lv::splitLines(5, 2),
              (QStringList{R"("$1" "temp_anim.gif[0-1]")" + canvas + " -coalesce" + tail.arg(0),
                           R"("$1" gif_canvas.miff "temp_anim.gif[2-3]")" + canvas + " -coalesce -delete 0" + tail.arg(2),
                           R"("$1" gif_canvas.miff "temp_anim.gif[4-4]" -coalesce -delete 0)" + tail.arg(4)}));
    EXPECT_EQ(lv::splitLines(3, 3), (QStringList{R"("$1" "temp_anim.gif[0-2]" -coalesce)" + tail.arg(0)}));
    EXPECT_EQ(lv::splitRun(640, 421), 29);
    EXPECT_EQ(lv::splitRun(4000, 4000), 1);
}

}  // namespace
