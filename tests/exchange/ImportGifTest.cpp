// The animated GIF import, both entries, with the host's own open beside them: files made by other programs and by
// hand against Qt's reader, the real 783-frame file, damaged files, files that are no animation and files whose
// frames do not fit.
#include "exchange/ImportGif.h"

#include "core/PictureBox.h"
#include "ExchangeFixture.h"
#include "gif/FreeMemory.h"
#include "gif/Refusal.h"
#include "quorvelle/HostWindow.h"
#include "support/AddressSpaceLimit.h"
#include "support/GifFiles.h"
#include "support/SlotFiles.h"
#include "tools/stored/frmMultiAnims.h"

#include <QFile>
#include <QFileInfo>
#include <atomic>
#include <functional>
#include <stdexcept>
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

// The memory free now, as a test states it.
uint64_t g_free = 0;
lv::FreeMemory statedFree() { return {g_free, false}; }

// Memory refused on purpose to the import's frame g_refusedFrame on its way to the host.
int32_t g_refusedFrame = -1;
void refuseFrame(int32_t frame) {
    if (frame == g_refusedFrame) throw std::bad_alloc();
}

class ImportGifTest : public ExchangeFixture {
protected:
    // The animations here stand for files just opened: reading another over them loses nothing, so the host
    // has nothing to ask.
    void makeAnimation(int32_t W, int32_t H, int frames) {
        HostFixture::makeAnimation(W, H, frames);
        host->workSaved();
    }
    ImportGifTest() {
        startState();
        host->setRecording(true);
    }
    // What an import that fails must leave as it was.
    void startState() {
        makeAnimation(3, 2, 4);
        host->model().gotoFrame(2);
        host->model().setSwapPicture(lv::RgbPlanes(3, 2, 9, 8, 7));
        host->setPictureName("before.png");
        host->setFileName("/pictures/before.png");
    }
    ~ImportGifTest() override {
        lv::setFreeMemorySource(nullptr);
        lv::setFrameMemoryCheck(nullptr);
    }
    void stateFree(uint64_t bytes) {
        g_free = bytes;
        lv::setFreeMemorySource(statedFree);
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
        for (int i = 0; i < 4; ++i) EXPECT_EQ(host->model().frameRef(i), animationFrame(3, 2, i));
        EXPECT_EQ(host->model().swapRef(), lv::RgbPlanes(3, 2, 9, 8, 7));
        EXPECT_EQ(host->pictureName(), "before.png");
        EXPECT_EQ(host->fileName(), "/pictures/before.png");
        EXPECT_EQ(host->progress(), 0);
    }
    // The host's own File > Open of a file it refuses, its window's title kept.
    void expectOpenRefused(const QString& gif, const QString& sentence) {
        quorvelle::HostWindow window(*host);
        const QString title = window.windowTitle();
        ui.clear();
        EXPECT_FALSE(window.openFile(gif));
        EXPECT_EQ(ui.messages, QStringList{sentence});
        EXPECT_EQ(window.windowTitle(), title);
        expectHostUnchanged();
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

// A frame whose data end before its last row in whole sub-blocks is no damage: every entry gives every frame as
// Qt's reader gives it, and says nothing.
TEST_F(ImportGifTest, ShortFramesComeInThroughEveryEntryAsQtsReaderGivesThem) {
    for (const NamedGif& c : shortFrameGifs()) {
        SCOPED_TRACE(c.what);
        const QString gif = written("short.gif", c.bytes);
        const std::vector<lv::RgbPlanes> expected = qtFrames(c.bytes);
        ASSERT_GE(expected.size(), 3u);
        for (Entry entry : {Entry::Bitmaps, Entry::Direct}) {
            ui.clear();
            import(entry, gif);
            EXPECT_TRUE(ui.messages.isEmpty()) << ui.messages.join(" | ").toStdString();
            EXPECT_EQ(firstDifference(hostFrames(), expected), "");
        }
        quorvelle::HostWindow window(*host);
        ui.clear();
        EXPECT_TRUE(window.openFile(gif));
        EXPECT_TRUE(ui.messages.isEmpty()) << ui.messages.join(" | ").toStdString();
        EXPECT_EQ(firstDifference(hostFrames(), expected), "");
    }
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

// Both entries name the host's window after the GIF they read, over a picture the host opened and over a stored
// animation it loaded; a file refused or a requester cancelled leaves the title as it was.
TEST_F(ImportGifTest, TheWindowIsNamedAfterTheGifOnceItsFramesAreTheHosts) {
    quorvelle::HostWindow window(*host);
    QImage picture(4, 3, QImage::Format_RGB32);
    picture.fill(qRgb(1, 2, 3));
    ASSERT_TRUE(picture.save(T("first.png")));
    writeSlot(host->tempDir(), 0, 2, 4, 3);
    lv::frmMultiAnims stored;
    const QString gif = dataFile("disposal-7.gif"), opened = "Quorvelle - disposal-7.gif";
    const struct {
        const char* what;
        std::function<void()> start;
        QString title;
    } before[] = {
        {"a picture", [&] { ASSERT_TRUE(window.openFile(T("first.png"))); }, "Quorvelle - first.png"},
        {"a stored animation",
         [&] {
             ui.questionAnswers = {1};
             stored.cmdLoad_Click(0);
         },
         "Quorvelle - Stored Animation #1"},
    };
    for (const auto& b : before)
        for (Entry entry : {Entry::Bitmaps, Entry::Direct}) {
            SCOPED_TRACE(std::string(b.what) + (entry == Entry::Direct ? " | Open AnimGif" : " | Import AnimGif"));
            b.start();
            host->workSaved();
            const QString title = window.windowTitle();
            EXPECT_EQ(title, b.title);
            for (const QString& kept : {dataFile("still-100.gif"), QString()}) {
                import(entry, kept);
                EXPECT_EQ(window.windowTitle(), title) << kept.toStdString();
            }
            import(entry, gif);
            EXPECT_EQ(host->model().totalFrames(), 7);
            EXPECT_EQ(window.windowTitle(), opened);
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
            startState();  // as the next import starts from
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
        startState();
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

// The guard weighs the bytes an entry holds at its peak against the memory free now (stated here): the decoded
// frames (one more for a frame to be restored) in the blocks the plane memory takes for them, the file (mapped,
// and a frame's data gathered from it), the host's new picture, swap buffer and alpha plane, and for "Open
// AnimGif" each frame's way through the picture box (14 bytes a pixel).
TEST_F(ImportGifTest, TheGuardWeighsThePeakBytesAgainstTheMemoryFreeNow) {
    const QByteArray bytes =
        GifBuilder(1000, 1000, kColours).frame(0, 0, 1, 1, {1}).frame(5, 5, 1, 1, {2}).trailer().bytes;
    const QString gif = written("two.gif", bytes);
    const uint64_t plane = 1001 * 1001;
    const uint64_t peak = lv::planeBlocksCost(plane, 3 * 3) + 2 * static_cast<uint64_t>(bytes.size()) +
                          lv::planeBlocksCost(plane, 7);
    const uint64_t direct = peak + 14 * 1000 * 1000;
    const QString name = QFileInfo(gif).fileName();
    const auto refused = [&](uint64_t need) {
        return name + " is 1000 x 1000 pixels with 2 frames, which needs " + lv::memoryAmount(need) +
               " of memory; the system has " + lv::memoryAmount(need - 1) + " of memory available now.";
    };
    const long before = peakMegabytes();
    for (Entry entry : {Entry::Bitmaps, Entry::Direct}) {
        const uint64_t need = entry == Entry::Bitmaps ? peak : direct;
        stateFree(need - 1);
        ui.clear();
        import(entry, gif);
        EXPECT_EQ(ui.messages, QStringList{refused(need)});
        expectHostUnchanged();
    }
    stateFree(peak - 1);
    expectOpenRefused(gif, refused(peak));
    EXPECT_LT(peakMegabytes() - before, 10);

    for (Entry entry : {Entry::Bitmaps, Entry::Direct}) {
        stateFree(entry == Entry::Bitmaps ? peak : direct);
        ui.clear();
        import(entry, gif);
        EXPECT_TRUE(ui.messages.isEmpty()) << ui.messages.join(" | ").toStdString();
        EXPECT_EQ(host->model().totalFrames(), 2);
    }
    stateFree(peak);
    quorvelle::HostWindow window(*host);
    EXPECT_TRUE(window.openFile(gif));
}

// A file the guard lets through (the free memory stated as plenty) whose frames then cannot be had is refused with
// the memory sentence by every entry, and the host keeps its animation, swap buffer and name.
TEST_F(ImportGifTest, AFileLetThroughWhoseMemoryCannotBeHadIsRefusedWithTheMemorySentence) {
    if (!ADDRESS_SPACE_LIMIT_WORKS) GTEST_SKIP() << "no address-space limit under the address sanitizer";
    const QString gif = written("big.gif", GifBuilder(32766, 32766, kColours).frame(0, 0, 1, 1, {1}).frame(1, 1, 1, 1, {2}).trailer().bytes);
    // 3 frames of 3 planes of 32767 x 32767 bytes and the host's 7 planes; "Open AnimGif" adds 14 bytes a pixel.
    const auto sentence = [&](const char* need) {
        return QFileInfo(gif).fileName() + " is 32766 x 32766 pixels with 2 frames, which needs " + need +
               " of memory; the memory ran out while it was read.";
    };
    stateFree(uint64_t{1} << 50);
    for (Entry entry : {Entry::Bitmaps, Entry::Direct}) {
        ui.clear();
        {
            AddressSpaceLimit limit(uint64_t{512} << 20);
            import(entry, gif);
        }
        EXPECT_EQ(ui.messages, QStringList{sentence(entry == Entry::Bitmaps ? "17.2 GB" : "32.2 GB")});
        expectHostUnchanged();
    }
    quorvelle::HostWindow window(*host);
    const QString title = window.windowTitle();
    ui.clear();
    {
        AddressSpaceLimit limit(uint64_t{512} << 20);
        EXPECT_FALSE(window.openFile(gif));
    }
    EXPECT_EQ(ui.messages, QStringList{sentence("17.2 GB")});
    EXPECT_EQ(window.windowTitle(), title);
    expectHostUnchanged();
}

// Memory refused on purpose: for the first frame the file is refused and the host stays as it was (for "Import
// AnimGif" the refusal comes after the host's new picture was made, which gives the host's own back); for a
// later frame the frames the host took stay (the others copies of the first, as the new animation was made) and
// the user is told how many of them there are and why the rest did not come.
TEST_F(ImportGifTest, MemoryRefusedOnTheWayToTheHostKeepsWhatCameAndSaysHowMuch) {
    const QString gif = written("seven.gif", fileBytes(dataFile("disposal-7.gif")));
    const QString name = QFileInfo(gif).fileName();
    const std::vector<lv::RgbPlanes> qt = qtFrames(gif);
    ASSERT_EQ(qt.size(), 7u);
    stateFree(uint64_t{1} << 40);
    lv::setFrameMemoryCheck(refuseFrame);
    for (Entry entry : {Entry::Bitmaps, Entry::Direct}) {
        SCOPED_TRACE(entry == Entry::Bitmaps ? "Import AnimGif" : "Open AnimGif");
        g_refusedFrame = 0;
        ui.clear();
        import(entry, gif);
        // 8 frames of 3 planes of 21 x 21 bytes, the 263 bytes of the file twice, 7 planes of the host's new
        // picture, and for "Open AnimGif" 14 bytes a pixel.
        EXPECT_EQ(ui.messages, QStringList{name + " is 20 x 20 pixels with 7 frames, which needs " +
                                           (entry == Entry::Bitmaps ? "14.2 KB" : "19.8 KB") +
                                           " of memory; the memory ran out while it was read."});
        expectHostUnchanged();

        g_refusedFrame = 3;
        ui.clear();
        import(entry, gif);
        const QString told = name + ": 3 of 7 frames were read; there was no memory for the rest.";
        EXPECT_EQ(ui.messages, QStringList{entry == Entry::Bitmaps ? "Error when reading file\n" + told : told});
        // "Import AnimGif" makes the animation of its first frame, "Open AnimGif" of the new blank picture.
        const lv::RgbPlanes rest = entry == Entry::Bitmaps ? qt[0] : lv::RgbPlanes(20, 20, 255, 255, 255);
        EXPECT_EQ(firstDifference(hostFrames(), {qt[0], qt[1], qt[2], rest, rest, rest, rest}), "");
        EXPECT_EQ(host->progress(), 0);
        EXPECT_TRUE(box.picture().isNull());
        startState();
    }
    EXPECT_EQ(lv::lateFailureText("/a/b.gif", 1, 2, std::runtime_error("the host refused a plane")),
              "b.gif: 1 of 2 frames were read; the rest failed: the host refused a plane.");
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
