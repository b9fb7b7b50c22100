// The animated GIF import, both entries, with the host's own open beside them: files made by other programs and by
// hand against Qt's reader, the real 783-frame file, damaged files, files that are no animation and files whose
// frames do not fit.
#include "exchange/ImportGif.h"

#include "core/PictureBox.h"
#include "ExchangeFixture.h"
#include "quorvelle/HostWindow.h"
#include "support/GifFiles.h"

#include <QFile>
#include <QFileInfo>
#include <atomic>
#include <sys/resource.h>
#include <thread>

using namespace lvtest;

namespace {

enum class Entry { Bitmaps, Direct };

const std::vector<QRgb> kColours{qRgb(0, 0, 0), qRgb(255, 0, 0), qRgb(0, 255, 0), qRgb(0, 0, 255)};

QString gifData(const QString& name) { return QStringLiteral(GIF_DATA "/") + name; }

QByteArray fileBytes(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// The most memory the process has held so far, in megabytes.
long peakMegabytes() {
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return u.ru_maxrss / 1024;
}

// Keeps every core busy while it lives, so that what runs beside it meets a loaded machine.
class Load {
public:
    Load() {
        for (unsigned i = 0; i < std::max(2u, std::thread::hardware_concurrency()); ++i)
            threads_.emplace_back([this] {
                volatile uint64_t x = 0;
                while (!stop_) x = x * 6364136223846793005u + 1;
            });
    }
    ~Load() {
        stop_ = true;
        for (std::thread& t : threads_) t.join();
    }

private:
    std::atomic<bool> stop_{false};
    std::vector<std::thread> threads_;
};

class ImportGifTest : public ExchangeFixture {
protected:
    // The animations here stand for files just opened: reading another over them loses nothing, so the host
    // has nothing to ask.
    void makeAnimation(int32_t W, int32_t H, int frames) {
        HostFixture::makeAnimation(W, H, frames);
        host->workSaved();
    }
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
    std::vector<lv::RgbPlanes> hostFrames() const {
        std::vector<lv::RgbPlanes> frames;
        for (int32_t i = 0; i < host->model().totalFrames(); ++i) frames.push_back(host->model().frameRef(i));
        return frames;
    }
    QString written(const QString& name, const QByteArray& bytes) const {
        const QString path = odd(name);
        QFile f(path);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(bytes);
        return path;
    }
    void expectHostUnchanged() {
        EXPECT_EQ(host->model().totalFrames(), 4);
        EXPECT_EQ(host->model().width(), 3);
        EXPECT_EQ(host->model().currentFrame(), 2);
        EXPECT_EQ(host->model().frameRef(3), animationFrame(3, 2, 3));
        EXPECT_EQ(host->progress(), 0);
    }
    QString T(const QString& name) const { return oddTemp.path() + "/" + name; }
    // A file beside the test's own, named as a shell or the converter would read instructions in.
    QString odd(const QString& name) const { return T("in $(touch ran-dollar) `touch ran-backquote` %d[0] " + name); }

    lv::PictureBox box;
};

TEST_F(ImportGifTest, SevenHundredEightyThreeOptimisedFramesComeWholeOnALoadedMachine) {
    {
        Load load;
        import(Entry::Bitmaps, dataFile("real-anim-783.gif"));
    }
    EXPECT_TRUE(ui.messages.isEmpty()) << ui.messages.join(" | ").toStdString();
    EXPECT_EQ(host->model().width(), 640);
    EXPECT_EQ(host->model().height(), 421);
    EXPECT_EQ(firstDifference(hostFrames(), qtFrames(dataFile("real-anim-783.gif"))), "");
    EXPECT_TRUE(host->calls().contains("Quo_ShowScrub(0, 783)"));
    EXPECT_EQ(host->calls().last(), "Quo_Refresh");
    EXPECT_EQ(host->pictureName(), dataFile("real-anim-783.gif"));
    EXPECT_TRUE(tempFiles().isEmpty()) << tempFiles().join(" ").toStdString();
    EXPECT_EQ(host->progress(), 0);
}

// Both entries and the host's own File > Open read a file alike, and as Qt's reader does.
TEST_F(ImportGifTest, BothEntriesAndTheHostsOpenGiveTheFramesQtsReaderGives) {
    std::vector<QString> files;
    for (const char* name : {"bg-offsets.gif", "bg-transparent.gif", "previous-transparent.gif", "previous-opaque.gif",
                             "mixed.gif", "im-interlaced.gif"})
        files.push_back(written(name, fileBytes(gifData(name))));
    files.push_back(written("disposal-7.gif", fileBytes(dataFile("disposal-7.gif"))));
    files.push_back(written("zero.gif", GifBuilder(3, 2, kColours)
                                            .frame(0, 0, 3, 2, {1, 2, 3, 0, 1, 2})
                                            .frame(1, 1, 0, 0, {})
                                            .frame(1, 1, 4, 0, {})
                                            .frame(2, 0, 0, 2, {})
                                            .frame(0, 1, 1, 1, {3})
                                            .trailer()
                                            .bytes));
    files.push_back(written("control.gif", GifBuilder(3, 1, kColours)
                                               .frame(0, 0, 3, 1, {1, 2, 3})
                                               .control(2, 2, 5)
                                               .frame(0, 0, 3, 1, {2, 2, 1})
                                               .frame(1, 0, 2, 1, {1, 3})
                                               .trailer()
                                               .bytes));
    for (const QString& gif : files) {
        SCOPED_TRACE(gif.toStdString());
        const std::vector<lv::RgbPlanes> expected = qtFrames(gif);
        ASSERT_GE(expected.size(), 3u);
        for (Entry entry : {Entry::Bitmaps, Entry::Direct}) {
            ui.clear();
            import(entry, gif);
            EXPECT_TRUE(ui.messages.isEmpty()) << ui.messages.join(" | ").toStdString();
            EXPECT_EQ(firstDifference(hostFrames(), expected), "");
        }
        makeAnimation(3, 2, 4);
        quorvelle::HostWindow window(*host);
        EXPECT_TRUE(window.openFile(gif));
        EXPECT_EQ(firstDifference(hostFrames(), expected), "");
    }
    EXPECT_TRUE(box.picture().isNull());
    EXPECT_FALSE(shellRan("ran-dollar"));
}

TEST_F(ImportGifTest, FilesThatAreNoAnimationAreRefused) {
    QFile::copy(dataFile("real-24bit.bmp"), T("picture.gif"));
    {
        QFile empty(T("empty.gif"));
        ASSERT_TRUE(empty.open(QIODevice::WriteOnly));
    }
    // A screen of no size whose first frame is as high as nothing: the data after it say "descriptor" to a
    // reader that does not read them as its data, with a frame at (2047, 23295).
    const QString flat = written("flat.gif", GifBuilder(0, 0)
                                                 .rawFrame(0, 0, 4, 0, 2,
                                                           QByteArray::fromHex("2cff07ff5a01000100000202") +
                                                               subBlocks(literalCodes({0})))
                                                 .trailer()
                                                 .bytes);
    for (const QString& gif : {dataFile("still-100.gif"), T("picture.gif"), T("empty.gif"), T("missing.gif"), flat}) {
        SCOPED_TRACE(gif.toStdString());
        for (Entry entry : {Entry::Bitmaps, Entry::Direct}) {
            ui.clear();
            import(entry, gif);
            EXPECT_EQ(ui.messages.last(), lv::kImportFailed);
            expectHostUnchanged();
        }
    }
}

TEST_F(ImportGifTest, ADamagedGifComesInAsFarAsItReads) {
    const QByteArray whole = fileBytes(dataFile("disposal-7.gif"));
    // Its blocks: frame 0 from byte 19 (its control extension) to 76, 1 to 107, 2 to 141, 3 to 172, 4 to
    // 202 (its data from 196), 5 to 233, 6 to 262, then the trailer.
    ASSERT_EQ(whole.size(), 263);
    const QByteArray real = fileBytes(dataFile("real-anim-783.gif"));
    const struct {
        const char* what;
        QByteArray bytes;
        int frames;  // read, the last as far as it goes
    } cases[] = {
        {"cut short before the trailer", whole.left(262), 7},
        {"cut short in the fifth frame's data", whole.left(199), 5},
        {"a byte that starts no block after the third frame", whole.left(141) + "X" + whole.mid(142), 3},
        {"cut short in the second frame's data", whole.left(103), 2},
        {"cut short in the first frame's data", whole.left(60), 1},
        {"real-anim-783.gif cut at 40%", real.left(real.size() * 2 / 5), 220},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const QString gif = written("damaged.gif", c.bytes);
        const QString told = lv::damagedGifText(gif, c.frames);
        const std::vector<lv::RgbPlanes> expected = qtFrames(c.bytes);
        ASSERT_EQ(expected.size(), static_cast<size_t>(c.frames));
        for (Entry entry : {Entry::Bitmaps, Entry::Direct}) {
            ui.clear();
            import(entry, gif);
            if (c.frames < 2) {
                EXPECT_EQ(ui.messages, (QStringList{told, lv::kImportFailed}));
                expectHostUnchanged();
                continue;
            }
            EXPECT_EQ(ui.messages, QStringList{told});
            EXPECT_EQ(firstDifference(hostFrames(), expected), "");
            EXPECT_EQ(host->progress(), 0);
            makeAnimation(3, 2, 4);  // as the next import starts from
            host->model().gotoFrame(2);
        }
        // The host's own open keeps the same frames (a single one as its picture).
        quorvelle::HostWindow window(*host);
        ui.clear();
        EXPECT_TRUE(window.openFile(gif));
        EXPECT_EQ(ui.messages.size(), 1);
        if (c.frames > 1) {
            EXPECT_EQ(firstDifference(hostFrames(), expected), "");
        } else {
            EXPECT_EQ(host->model().current(), expected[0]);
        }
        makeAnimation(3, 2, 4);
        host->model().gotoFrame(2);
    }
    EXPECT_EQ(lv::damagedGifText("/a/b c.gif", 1), "b c.gif is damaged: 1 frame was read.");
    EXPECT_EQ(lv::damagedGifText("/a/b c.gif", 5), "b c.gif is damaged: 5 frames were read.");
}

// Refused on the first reading, before anything is made: the host keeps its animation, and the memory the
// process holds stays where it was.
TEST_F(ImportGifTest, FramesThatDoNotFitAreRefusedInASentence) {
    GifBuilder many(1, 1, kColours);
    for (int i = 0; i < 100001; ++i) many.frame(0, 0, 1, 1, {1});
    GifBuilder wide(65535, 65535, kColours);
    GifBuilder large(30000, 30000, kColours);  // 2000 frames of a pixel: over 5 TB of planes, from 30 KB
    for (int i = 0; i < 2000; ++i) large.frame(0, 0, 1, 1, {1});
    const struct {
        QString gif, sentence;  // the sentence after the file's name
    } cases[] = {
        {written("many.gif", many.trailer().bytes), " has 100001 frames, more than the 100000 the host holds."},
        {written("wide.gif", wide.frame(0, 0, 1, 1, {1}).frame(0, 0, 1, 1, {2}).trailer().bytes),
         " is 65535 x 65535 pixels, larger than the 32766 x 32766 the host holds."},
        {written("large.gif", large.trailer().bytes), " is 30000 x 30000 pixels with 2000 frames, which needs"},
    };
    const long before = peakMegabytes();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.gif.toStdString());
        for (Entry entry : {Entry::Bitmaps, Entry::Direct}) {
            ui.clear();
            import(entry, c.gif);
            ASSERT_EQ(ui.messages.size(), 1);
            EXPECT_TRUE(ui.messages[0].startsWith(QFileInfo(c.gif).fileName() + c.sentence)) << ui.messages[0].toStdString();
            expectHostUnchanged();
        }
        quorvelle::HostWindow window(*host);
        ui.clear();
        EXPECT_FALSE(window.openFile(c.gif));
        ASSERT_EQ(ui.messages.size(), 1);
        EXPECT_TRUE(ui.messages[0].startsWith(QFileInfo(c.gif).fileName() + c.sentence)) << ui.messages[0].toStdString();
        expectHostUnchanged();
    }
    EXPECT_LT(peakMegabytes() - before, 100);
}

TEST_F(ImportGifTest, ACancelledRequesterChangesNothing) {
    for (Entry entry : {Entry::Bitmaps, Entry::Direct}) {
        host->clearCalls();
        import(entry, "");
        EXPECT_TRUE(tempFiles().isEmpty());
        EXPECT_FALSE(host->calls().join(" ").contains("Quo_SetProgress"));
        expectHostUnchanged();
    }
}

TEST_F(ImportGifTest, TheDirectEntrySizesThePictureFromTheImage) {
    box.setInnerSize(QSize(50, 50));  // a box larger than the picture, as it was left by an earlier use
    host->model().createAnim(2);  // work that the import replaces: what is imported is kept in its file
    ASSERT_TRUE(host->holdsUnsavedWork());
    ui.loseAnswers = {true};
    import(Entry::Direct, dataFile("disposal-7.gif"));
    EXPECT_EQ(ui.log.first(), "lose: Quorvelle holds work that has not been exported.\n\nOpen an animated GIF and lose it?");
    EXPECT_FALSE(host->holdsUnsavedWork());
    EXPECT_EQ(host->model().width(), 20);
    EXPECT_EQ(host->model().height(), 20);
    EXPECT_EQ(host->model().totalFrames(), 7);
    EXPECT_TRUE(host->calls().contains("Quo_ShowScrub(0, 7)"));
}

}  // namespace
