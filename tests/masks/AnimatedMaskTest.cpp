#include "masks/AnimatedMask.h"

#include "core/FileBytes.h"
#include "masks/MaskBytes.h"
#include "support/HostFixture.h"
#include "support/Planes.h"
#include "support/QtPrint.h"
#include "support/WriteFault.h"

#include <QDir>
#include <QFile>
#include <vector>

using namespace lvtest;

namespace {

struct Rgb {
    int r, g, b;
};

// A picture from its pixels, row by row.
lv::RgbPlanes pixels(int32_t W, int32_t H, std::initializer_list<Rgb> px) {
    lv::RgbPlanes p(W, H);
    size_t i = 0;
    for (const Rgb& c : px) {
        p.R.px.at(i) = static_cast<uint8_t>(c.r);
        p.G.px.at(i) = static_cast<uint8_t>(c.g);
        p.B.px.at(i) = static_cast<uint8_t>(c.b);
        ++i;
    }
    return p;
}

lv::RgbPlanes grey(const lv::ColorPlane& p) {
    lv::RgbPlanes g;
    g.R = g.G = g.B = p;
    return g;
}

class AnimatedMaskTest : public HostFixture {
protected:
    // The animations here stand for files just opened: reading another over them loses nothing, so the host
    // has nothing to ask.
    void makeAnimation(int32_t W, int32_t H, int frames) {
        HostFixture::makeAnimation(W, H, frames);
        host->workSaved();
    }
    void load(const std::vector<lv::RgbPlanes>& frames, int32_t current) {
        host->model().load(frames.front(), frames);
        host->model().gotoFrame(current);
    }
    std::vector<lv::RgbPlanes> frames() const {
        std::vector<lv::RgbPlanes> out;
        for (int32_t i = 0; i < host->model().totalFrames(); ++i) out.push_back(host->model().frameRef(i));
        return out;
    }
    void recordFromHere() {
        host->setRecording(true);
        host->clearCalls();
        ui.clear();
    }
};

TEST_F(AnimatedMaskTest, ExportWritesTheHeaderAndOneGreyPlanePerFrame) {
    const Rgb red{255, 0, 0}, yellow{255, 255, 0}, white{255, 255, 255};
    struct Case {
        int32_t W, H;
        std::vector<lv::RgbPlanes> frames;
        QByteArray file;
    };
    const Case cases[] = {
        // Column W and row H are part of every plane: (0,0), (1,0), (0,1), (1,1).
        {1, 1, {pixels(1, 1, {red, yellow, {1, 1, 0}, {1, 0, 0}})}, le32({1, 1, 1}) + bytes({85, 170, 1, 0})},
        {4, 0, {pixels(4, 0, {red, yellow, {1, 1, 0}, {1, 0, 0}, white}), solid(4, 0, 10, 20, 31)},
         le32({4, 0, 2}) + bytes({85, 170, 1, 0, 255, 20, 20, 20, 20, 20})},
    };
    for (const Case& c : cases) {
        host->model().newBuffer(c.W, c.H);
        load(c.frames, static_cast<int32_t>(c.frames.size()) - 1);
        host->model().setAlpha(lv::ColorPlane(c.W, c.H, 9));
        ui.fileAnswers = {temp("out.msk")};
        QFile::remove(temp("out.msk"));
        recordFromHere();

        lv::AMaskExport();

        EXPECT_EQ(fileBytes(temp("out.msk")).toHex(' '), c.file.toHex(' '));
        EXPECT_EQ(ui.log, QStringList{"save: Save Animated Alpha Mask"});
        EXPECT_EQ(host->calls().mid(host->calls().size() - 2), (QStringList{"Quo_GotoFrame(0)", "Quo_Refresh"}));
        EXPECT_EQ(host->model().currentFrame(), 0);
        EXPECT_EQ(frames(), c.frames);
        EXPECT_EQ(host->model().alpha(), lv::ColorPlane(c.W, c.H, 9));
    }
}

TEST_F(AnimatedMaskTest, ExportOverALongerFileLeavesExactlyItsBytesAndImportGivesTheSamePlanesBack) {
    const std::vector<lv::RgbPlanes> greyFrames = {grey(plane(1, 1, {0, 7, 128, 255})), grey(plane(1, 1, {1, 2, 3, 4}))};
    load(greyFrames, 1);
    writeBytes(temp("old.msk"), QByteArray(40, '\xEE'));
    ui.fileAnswers = {temp("old.msk")};

    lv::AMaskExport();

    EXPECT_EQ(fileBytes(temp("old.msk")), le32({1, 1, 2}) + bytes({0, 7, 128, 255, 1, 2, 3, 4}));

    makeAnimation(3, 2, 4);
    ui.fileAnswers = {temp("old.msk")};

    lv::AMaskImport();

    EXPECT_EQ(frames(), greyFrames);
    EXPECT_EQ(host->model().currentFrame(), 0);
    EXPECT_TRUE(ui.messages.isEmpty());
}

TEST_F(AnimatedMaskTest, ImportMakesAGreyFrameOfEveryPlane) {
    makeAnimation(3, 2, 4);
    host->model().gotoFrame(2);
    writeBytes(temp("in.msk"), le32({2, 1, 3}) + bytes({1, 2, 3, 4, 5, 6, 11, 12, 13, 14, 15, 16, 21, 22, 23, 24, 25, 26}));
    ui.fileAnswers = {temp("in.msk")};
    recordFromHere();

    lv::AMaskImport();

    EXPECT_EQ(frames(), (std::vector<lv::RgbPlanes>{grey(plane(2, 1, {1, 2, 3, 4, 5, 6})),
                                                    grey(plane(2, 1, {11, 12, 13, 14, 15, 16})),
                                                    grey(plane(2, 1, {21, 22, 23, 24, 25, 26}))}));
    QStringList expected = {"Quo_RequestFile_open(Import Animated Alpha Mask)", "Quo_NewBuffer(2, 1)",
                            "Quo_CreateAnimAdv(3, 2)"};
    for (int i = 0; i < 3; ++i)
        expected << QString("Quo_GotoFrame(%1)").arg(i) << "Quo_SetRbuffer" << "Quo_SetGbuffer" << "Quo_SetBbuffer";
    expected << "Quo_GotoFrame(0)" << "Quo_Refresh";
    EXPECT_EQ(host->calls(), expected);
    EXPECT_EQ(host->model().currentFrame(), 0);
    EXPECT_EQ(ui.log, QStringList{"open: Import Animated Alpha Mask"});
    EXPECT_FALSE(host->holdsUnsavedWork());  // what is imported is kept in its file
}

TEST_F(AnimatedMaskTest, CancelOrAMissingFileChangesNothingAndSaysNothing) {
    struct Case {
        void (*run)();
        QString answer;
    };
    const Case cases[] = {
        {lv::AMaskExport, ""},
        {lv::AMaskImport, ""},
        {lv::AMaskImport, temp("missing.msk")},
        {lv::AMaskImport, tempDir.path()},  // a folder is no file
    };
    for (const Case& c : cases) {
        makeAnimation(2, 1, 3);
        host->model().gotoFrame(1);
        const std::vector<lv::RgbPlanes> before = frames();
        ui.fileAnswers = {c.answer};
        recordFromHere();

        c.run();

        EXPECT_EQ(host->calls().size(), 1) << c.answer.toStdString();  // the requester
        EXPECT_TRUE(ui.messages.isEmpty()) << c.answer.toStdString();
        EXPECT_EQ(frames(), before) << c.answer.toStdString();
        EXPECT_EQ(host->model().currentFrame(), 1) << c.answer.toStdString();
    }
    EXPECT_FALSE(QFile::exists(temp("missing.msk")));
}

TEST_F(AnimatedMaskTest, ADamagedFileIsRefusedBeforeTheHostChanges) {
    const QByteArray cases[] = {
        le32({1, 1, 0}) + QByteArray(100, 1),          // no frames
        le32({1, 1, -1}) + QByteArray(100, 1),
        le32({1, 1, 2}) + QByteArray(7, 1),            // one byte short
        le32({1, 1}) + bytes({2, 0, 0}),               // header cut
        le32({-1, 0, 1}) + QByteArray(100, 1),         // negative sizes
        le32({0, -1, 1}) + QByteArray(100, 1),
        le32({-2, -2, 1}) + QByteArray(100, 1),        // (W + 1)(H + 1) = 1
        le32({32767, 0, 1}) + QByteArray(32768, 1),    // whole, but wider than the host takes
        le32({0, 0, 100001}) + QByteArray(100001, 1),  // whole, but more frames than the host takes
    };
    for (const QByteArray& file : cases) {
        makeAnimation(2, 1, 3);
        host->model().gotoFrame(1);
        const std::vector<lv::RgbPlanes> before = frames();
        writeBytes(temp("bad.msk"), file);
        ui.fileAnswers = {temp("bad.msk")};
        recordFromHere();

        lv::AMaskImport();

        EXPECT_EQ(host->calls(), (QStringList{"Quo_RequestFile_open(Import Animated Alpha Mask)",
                                              "Quo_MessageBox(Error when reading file)"}))
            << file.left(12).toHex(' ').toStdString();
        EXPECT_EQ(frames(), before);
        EXPECT_EQ(host->model().currentFrame(), 1);
    }
}

TEST_F(AnimatedMaskTest, AnExportThatCannotWriteSaysWhichFileAndWhy) {
    // A mask file on a full disk: a link to /dev/full, under a name the export writes as it stands.
    ASSERT_TRUE(QFile::link("/dev/full", temp("full.msk")));
    const struct {
        QString path, reason;
    } cases[] = {{temp("no such folder/out.msk"), "the folder " + temp("no such folder") + " no longer exists"},
                 {temp("full.msk"), "the disk is full"}};
    for (const auto& c : cases) {
        makeAnimation(2, 1, 3);
        const std::vector<lv::RgbPlanes> before = frames();
        ui.fileAnswers = {c.path};
        ui.clear();

        lv::AMaskExport();

        EXPECT_EQ(ui.messages, QStringList{"Error when writing file: " + c.path + "\n" + c.reason});
        EXPECT_EQ(frames(), before) << c.path.toStdString();
    }
}

// The name written is the requester's answer completed ("x", "x." and "x.msk " write x.msk); a file of that
// name the requester did not ask about (its answer named another) is asked about before it is replaced.
TEST_F(AnimatedMaskTest, TheExportAsksBeforeItReplacesAFileItsRequesterDidNotAskAbout) {
    const QString question = "question: x.msk already exists.\nDo you want to replace it?";
    const struct {
        const char* answer;
        int replace;  // the answer to the question; 0: none asked
        bool written;
    } cases[] = {
        {"x", 2, false},  {"x.", 2, false}, {"x.msk ", 2, false}, {"x.msk \t", 2, false},
        {"x.", 1, true},  {"x.msk ", 1, true},
        {"x.msk", 0, true},  // the requester asked about the name it answered
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.answer);
        makeAnimation(2, 1, 3);
        writeBytes(temp("x.msk"), "old");
        ui.clear();
        ui.fileAnswers = {temp(c.answer)};
        if (c.replace) ui.questionAnswers = {c.replace};
        lv::AMaskExport();
        EXPECT_EQ(ui.log, (c.replace ? QStringList{"save: Save Animated Alpha Mask", question}
                                     : QStringList{"save: Save Animated Alpha Mask"}));
        EXPECT_TRUE(ui.messages.isEmpty()) << ui.messages.join(" | ").toStdString();
        if (c.written) EXPECT_EQ(fileBytes(temp("x.msk")).left(12), le32({2, 1, 3}));
        else EXPECT_EQ(fileBytes(temp("x.msk")), "old");
        EXPECT_EQ(QDir(tempDir.path()).entryList({"x*"}, QDir::Files), QStringList{"x.msk"});
    }
    // Nothing there: no question.
    ui.clear();
    ui.fileAnswers = {temp("y. ")};
    lv::AMaskExport();
    EXPECT_EQ(ui.log, QStringList{"save: Save Animated Alpha Mask"});
    EXPECT_EQ(fileBytes(temp("y.msk")).left(12), le32({2, 1, 3}));
}

}  // namespace

// An export that fails part-way, the disk full at its second plane, goes back to the frame the user stood on, where
// one that is done ends on frame 0, refreshed before the error is told. (An import that fails part-way gives the
// user's animation back: tests/tools/stored/LoadOverTest.)
TEST_F(AnimatedMaskTest, AnExportThatFailsPartWayGoesBackToTheUsersFrameBeforeItsErrorIsTold) {
    makeAnimation(20, 20, 4);
    host->model().gotoFrame(2);
    const std::vector<lv::RgbPlanes> before = frames();
    ui.fileAnswers = {temp("out.msk")};
    recordFromHere();
    {
        const WriteFault full("out.msk", 12 + 21 * 21);  // the header and the first plane
        lv::AMaskExport();
    }
    ASSERT_EQ(ui.messages, QStringList{"Error when writing file: " + temp("out.msk") + "\nthe disk is full"});
    EXPECT_EQ(host->calls().mid(host->calls().size() - 3),
              (QStringList{"Quo_GotoFrame(2)", "Quo_Refresh", "Quo_MessageBox(" + ui.messages[0] + ")"}));
    EXPECT_EQ(host->model().currentFrame(), 2);
    EXPECT_EQ(frames(), before);
}
