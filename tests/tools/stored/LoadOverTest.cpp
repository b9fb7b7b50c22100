// A stored animation read over the user's: "Undo", a slot's "Load" and "Import Animated Mask". Each is weighed
// before anything is put aside, and one that fails part way, short of memory or on its file cut while it is read,
// gives back everything the user had and says why.
#include "core/LoadOver.h"
#include "core/UndoStore.h"
#include "gif/FreeMemory.h"
#include "gif/Refusal.h"
#include "masks/AnimatedMask.h"
#include "masks/MaskFile.h"
#include "tools/stored/frmCombineAnims.h"
#include "tools/stored/frmMultiAnims.h"

#include "StoredToolKit.h"
#include "support/AddressSpaceLimit.h"
#include "support/FileCutDuringRun.h"

#include <QFileInfo>
#include <memory>

using namespace lvtest;

namespace {

// Everything of the user's a load could take: the frames, the frame they stand on, the swap buffer, the alpha
// plane, the names and whether the work was exported.
struct Held {
    std::vector<lv::RgbPlanes> frames;
    int32_t current = 0;
    lv::RgbPlanes swap;
    lv::ColorPlane alpha;
    QString name, fileName;
    bool unexported = false;
    bool operator==(const Held&) const = default;

    static Held of(quorvelle::Quorvelle& host) {
        const quorvelle::Model& m = host.model();
        Held h;
        for (int32_t i = 0; i < m.totalFrames(); ++i) h.frames.push_back(m.frameRef(i));
        h.current = m.currentFrame();
        h.swap = m.swapRef();
        h.alpha = m.alpha();
        h.name = host.pictureName();
        h.fileName = host.fileName();
        h.unexported = host.holdsUnsavedWork();
        return h;
    }
};

enum class Load { Undo, Slot, Mask };
enum class Failure { FileCut, RefusedUpFront, MemoryRanOut };

const char* named(Load l) { return l == Load::Undo ? "Undo" : l == Load::Slot ? "a slot's Load" : "the mask import"; }
const char* named(Failure f) {
    return f == Failure::FileCut ? "file cut" : f == Failure::RefusedUpFront ? "refused up front" : "memory ran out";
}

lv::FreeMemory littleFree() { return {100000, false}; }

class LoadOverTest : public StoredToolTest {
protected:
    // The files each load reads, of 4 frames of side x side, and the user's animation over which it is read: 3
    // frames of 20 x 10 with two of them still sharing the picture the animation was made of, on frame 1, a swap
    // picture and an alpha plane of its own, named after the file the user opened, with work not exported.
    void prepare(int32_t side) {
        makeAnimation(side, side, 4);
        ASSERT_TRUE(lv::SaveAnimUndo());
        slot(2, 4, side, side);
        lv::MaskWriter mask(temp("walk.msk"), side, side, 4);
        for (int k = 0; k < 4; ++k) mask.writePlane(lv::ColorPlane(side, side, static_cast<uint8_t>(40 + k)));
        mask.close();

        quorvelle::Model& m = host->model();
        m.newBuffer(20, 10);
        m.setCurrent(solid(20, 10, 5, 6, 7));
        m.createAnim(3);
        m.setFrame(solid(20, 10, 8, 9, 10), 1);
        m.gotoFrame(1);
        m.setSwapPicture(patterned(20, 10));
        m.setAlpha(pattern(20, 10, 3));
        host->setPictureName(QStringLiteral("/home/user/mine.gif"));
        host->setFileName(QStringLiteral("/home/user/mine.gif"));
        host->workSaved();
        m.setFrame(quorvelle::Channel::B, lv::ColorPlane(20, 10, 77), 1);  // work not exported
        ui.clear();
    }

    QString fileOf(Load l) const {
        return temp(l == Load::Undo ? "AnimUndo.dat" : l == Load::Slot ? "AnimSlot 2.dat" : "walk.msk");
    }
    // The bytes of the file's header and first frame.
    static qint64 firstFrameBytes(Load l, int32_t side) {
        const qint64 plane = qint64{side + 1} * (side + 1);
        return l == Load::Mask ? 12 + plane : 6 + 3 * plane;
    }
    static QString nameOf(Load l) {
        return l == Load::Undo ? "AnimUndo.dat" : l == Load::Slot ? "Stored Animation #3" : "walk.msk";
    }

    // Runs the load as the user does: "Undo" in a dialog, "Load" of slot 2 and the panel's import, each agreeing to
    // lose the work not exported.
    void run(Load l) {
        if (l == Load::Undo) {
            auto* d = open<lv::frmCombineAnims>();
            d->cmdUndo->click();
        } else if (l == Load::Slot) {
            lv::frmMultiAnims f;
            ui.questionAnswers = {1};
            ui.loseAnswers = {true};
            f.cmdLoad_Click(2);
        } else {
            ui.loseAnswers = {true};
            ui.fileAnswers = {temp("walk.msk")};
            lv::AMaskImport();
        }
    }
};

}  // namespace

// Every load, failing three ways: everything the user had is theirs again, on the frame they stood on, the host
// released, and one box says why: the reader's error, the guard's sentence with its figure, or the sentence of
// memory that ran out.
TEST_F(LoadOverTest, ALoadThatFailsGivesBackEverythingTheUserHadAndSaysWhy) {
    for (const Failure failure : {Failure::FileCut, Failure::RefusedUpFront, Failure::MemoryRanOut}) {
        if (failure == Failure::MemoryRanOut && !ADDRESS_SPACE_LIMIT_WORKS) continue;
        // Frames of 2.25 MB planes where the memory is to run out part way; else frames larger than the reader's
        // buffer, so that the cut is met.
        const int32_t side = failure == Failure::MemoryRanOut ? 1499 : 99;
        for (const Load load : {Load::Undo, Load::Slot, Load::Mask}) {
            SCOPED_TRACE(testing::Message() << named(load) << ", " << named(failure));
            prepare(side);
            const Held before = Held::of(*host);
            const lv::LoadedAnimation a{nameOf(load), side, side, 4};
            const QString what = QStringLiteral("%1 x %1 pixels with 4 frames").arg(side);

            std::unique_ptr<FileCutDuringRun> cut;
            lv::FreeMemorySource system = nullptr;
            std::unique_ptr<AddressSpaceLimit> limit;
            if (failure == Failure::FileCut) {
                cut = std::make_unique<FileCutDuringRun>(fileOf(load), firstFrameBytes(load, side));
                host->setView(cut.get());
            } else if (failure == Failure::RefusedUpFront) {
                system = lv::setFreeMemorySource(littleFree);
            } else {
                lv::giveBackFreedMemory();
                limit = std::make_unique<AddressSpaceLimit>(lv::loadBytes(a) / 2);  // the new buffer and a frame
            }
            run(load);
            limit.reset();
            if (failure == Failure::RefusedUpFront) lv::setFreeMemorySource(system);
            host->setView(nullptr);

            const QString expected =
                failure == Failure::FileCut ? QStringLiteral("Error when reading file")
                : failure == Failure::RefusedUpFront
                    ? lv::memoryRefusal(a.name, what, lv::loadBytes(a), littleFree())
                    : lv::memoryRanOut(a.name, what, lv::loadBytes(a));
            EXPECT_EQ(ui.messages, QStringList{expected});
            EXPECT_TRUE(Held::of(*host) == before);
            EXPECT_EQ(host->model().currentFrame(), 1);
            EXPECT_FALSE(host->locked());
            EXPECT_FALSE(host->busyPointer());
            EXPECT_EQ(host->progress(), 0);
        }
    }
}

// The same loads with room enough are done: the file's frames, on frame 0, the host released, nothing said.
TEST_F(LoadOverTest, ALoadWithRoomEnoughIsDone) {
    for (const Load load : {Load::Undo, Load::Slot, Load::Mask}) {
        SCOPED_TRACE(named(load));
        prepare(9);
        run(load);
        EXPECT_TRUE(ui.messages.isEmpty()) << ui.messages.join('|').toStdString();
        EXPECT_EQ(frames(), 4);
        EXPECT_EQ(host->model().width(), 9);
        EXPECT_EQ(host->model().currentFrame(), 0);
        EXPECT_FALSE(host->locked());
    }
}

// "Undo" refused before it changes anything (its file cut short before the click, or of another save) leaves the
// user on the frame they stood on, though the dialog goes to frame 0 after an undo that is done.
TEST_F(LoadOverTest, AnUndoRefusedLeavesTheUserOnTheirFrame) {
    for (const bool cutBefore : {true, false}) {
        SCOPED_TRACE(cutBefore ? "AnimUndo.dat cut short" : "AlphaUndo.dat of another save");
        prepare(9);
        const Held before = Held::of(*host);
        if (cutBefore) QFile::resize(temp("AnimUndo.dat"), 100);
        else {
            QFile::remove(temp("AlphaUndo.dat"));
            QFile::copy(temp("walk.msk"), temp("AlphaUndo.dat"));
        }
        run(Load::Undo);
        ASSERT_EQ(ui.messages.size(), 1);
        EXPECT_TRUE(Held::of(*host) == before);
        EXPECT_EQ(host->model().currentFrame(), 1);
    }
}
