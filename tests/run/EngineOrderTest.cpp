// What the engine does in every transition run, checked once over every family's procedure table: whatever a
// family does with its frames, from either end of the animation, from a plain source or a slot of another size
// or length, the host is given back, the frames outside the run keep their pictures and frames are written only
// while the host is locked; an empty or damaged slot or a range the slot cannot serve changes nothing. The
// families' own tests assert only what each does differently.
#include "core/StoredAnimation.h"
#include "run/SourceKind.h"
#include "run/StoredTransition.h"
#include "support/HostFixture.h"
#include "support/QtPrint.h"
#include "support/SlotFiles.h"
#include "transitions/alphafades/AlphaFades.h"
#include "transitions/alphaslides/AlphaSlides.h"
#include "transitions/alphawipes/AlphaWipes.h"
#include "transitions/blinds/Blinds.h"
#include "transitions/blockout/BlockOut.h"
#include "transitions/boxes/Boxes.h"
#include "transitions/circles/Circles.h"
#include "transitions/crosses/Crosses.h"
#include "transitions/dissolves/Dissolves.h"
#include "transitions/doors/Doors.h"
#include "transitions/fades/Fades.h"
#include "transitions/lines/Lines.h"
#include "transitions/pushes/Pushes.h"
#include "transitions/rowscolumns/RowsColumns.h"
#include "transitions/shapes/Shapes.h"
#include "transitions/slides/Slides.h"
#include "transitions/stretches/Stretches.h"
#include "transitions/stripes/PushSlideStripes.h"
#include "transitions/stripes/Stripes.h"
#include "transitions/thresholdmask/ThresholdMask.h"
#include "transitions/wipes/Wipes.h"

#include <QFile>
#include <gtest/gtest.h>
#include <string>
#include <vector>

using namespace lv;

namespace {

struct Procedure {
    const char* name;
    Direction toward;
    PlainProcedure plain;
    StoredProcedure stored;
};

#define LV_TEST_PLAIN(name, toward, pick, ...) Procedure{#name, Direction::toward, name, nullptr},
#define LV_TEST_STORED(name, toward, pick, ...) Procedure{#name, Direction::toward, nullptr, name},
#define LV_TEST_TABLE(table) table(LV_TEST_PLAIN, LV_TEST_STORED)

const std::vector<Procedure> kProcedures{
    LV_TEST_TABLE(LV_ALPHA_FADE_PROCEDURES) LV_TEST_TABLE(LV_ALPHA_SLIDE_PROCEDURES)
    LV_TEST_TABLE(LV_ALPHA_WIPE_PROCEDURES) LV_TEST_TABLE(LV_BLIND_PROCEDURES) LV_TEST_TABLE(LV_BLOCK_OUT_PROCEDURES)
    LV_TEST_TABLE(LV_BOX_PROCEDURES) LV_TEST_TABLE(LV_CIRCLE_PROCEDURES) LV_TEST_TABLE(LV_CROSS_PROCEDURES)
    LV_TEST_TABLE(LV_DIAMOND_PROCEDURES) LV_TEST_TABLE(LV_DISSOLVE_PROCEDURES) LV_TEST_TABLE(LV_DOOR_PROCEDURES)
    LV_TEST_TABLE(LV_FADE_PROCEDURES) LV_TEST_TABLE(LV_IRIS_PROCEDURES) LV_TEST_TABLE(LV_LINE_PROCEDURES)
    LV_TEST_TABLE(LV_PUSH_PROCEDURES) LV_TEST_TABLE(LV_PUSH_STRIPE_PROCEDURES) LV_TEST_TABLE(LV_ROW_COLUMN_PROCEDURES)
    LV_TEST_TABLE(LV_SLIDE_PROCEDURES) LV_TEST_TABLE(LV_SLIDE_STRIPE_PROCEDURES)
    LV_TEST_TABLE(LV_STRETCH_STORED_PROCEDURES) LV_TEST_TABLE(LV_STRIPE_PROCEDURES)
    LV_TEST_TABLE(LV_THRESHOLD_PROCEDURES) LV_TEST_TABLE(LV_WIPE_PROCEDURES) LV_TEST_TABLE(LV_X_PROCEDURES)};

// The one run that leaves its progress shown when it ends, as its family's own test asserts.
bool leavesProgressShown(const std::string& name) { return name.starts_with("BlockOutFromStored"); }

// A host call that writes a frame.
bool writesFrame(const QString& call) {
    return call.startsWith("Quo_InsertFrame") || call == "Quo_SetRbuffer" || call == "Quo_SetGbuffer" ||
           call == "Quo_SetBbuffer" || (call.startsWith("Quo_Set") && call.contains("Frame("));
}

}  // namespace

class EngineOrderTest : public lvtest::HostFixture {
protected:
    static constexpr int32_t W = 15, H = 11, T = 8;

    void SetUp() override {
        makeAnimation(W, H, T);
        host->model().setAlpha(ColorPlane(W, H, 128));  // the alpha families mix through it
        before.clear();
        for (int32_t i = 0; i < T; ++i) before.push_back(picture(i));
        lvtest::writeSlot(tempDir.path(), 1, T, W, H);
    }
    lv::ColorPlane picture(int32_t i) const { return host->model().frame(quorvelle::Channel::R, i); }

    // The host given back, and, in a run that locks it, every frame written inside the lock.
    void expectEngineFrame(const std::string& what) {
        EXPECT_FALSE(host->locked()) << what;
        EXPECT_FALSE(host->busyPointer()) << what;
        EXPECT_EQ(host->statusShown(), leavesProgressShown(what)) << what;
        const QStringList calls = host->calls();
        const qsizetype firstLock = calls.indexOf("Quo_Lock"), lastUnlock = calls.lastIndexOf("Quo_Unlock");
        if (firstLock < 0) return;
        for (qsizetype k = 0; k < calls.size(); ++k) {
            if (writesFrame(calls[k])) {
                EXPECT_TRUE(firstLock < k && k < lastUnlock)
                    << what << ": " << calls[k].toStdString() << " at " << k;
            }
        }
    }

    std::vector<lv::ColorPlane> before;
};

TEST_F(EngineOrderTest, EveryPlainRunKeepsTheFramesOutsideItsRangeAndGivesTheHostBack) {
    // Inside the animation from the swap buffer; over all of it, first frame to last, from the primary colour.
    const PlainCall calls[] = {{1, 6, kSwap}, {0, T - 1, kPrimaryColor}};
    for (const Procedure& p : kProcedures) {
        if (!p.plain) continue;
        for (const PlainCall& call : calls) {
            SetUp();
            host->setRecording(true);
            p.plain(call);
            host->setRecording(false);
            const std::string what = std::string(p.name) + " over " + std::to_string(call.first) + ".." +
                                     std::to_string(call.last);
            expectEngineFrame(what);
            ASSERT_EQ(host->model().totalFrames(), T) << what;
            for (int32_t i = 0; i < T; ++i) {
                if (i < call.first || i > call.last) {
                    EXPECT_EQ(picture(i), before[i]) << what << " " << i;
                }
            }
            host->clearCalls();
        }
    }
}

// To from frame s: the frames before s kept, the mix over s .. T - 1 and the slot's frames past it appended;
// From to frame e: the slot's frames before the mix inserted at the head, the mix over 0 .. e and the animation's
// frames past e following it as they were. Slot 1 is as long as the animation and of its size, slot 2 shorter and
// smaller, slot 3 longer and larger; each at the frame where nothing is appended or inserted, and where some are.
TEST_F(EngineOrderTest, EveryStoredRunKeepsTheFramesOutsideTheMixAndGivesTheHostBack) {
    struct SlotCase {
        int16_t slot;
        int32_t F;
        std::vector<int32_t> to, from;  // frames every family's bounds allow
    };
    const SlotCase cases[] = {{1, T, {0, 2, 3}, {4, 6, T - 1}}, {2, 6, {2, 3}, {4, 5}}, {3, 10, {0, 3}, {4, T - 1}}};
    lvtest::writeSlot(tempDir.path(), 2, 6, 8, 6);
    lvtest::writeSlot(tempDir.path(), 3, 10, 20, 14);
    for (const Procedure& p : kProcedures) {
        if (!p.stored) continue;
        for (const SlotCase& c : cases)
            for (const int32_t frame : p.toward == Direction::To ? c.to : c.from) {
                SetUp();
                host->setRecording(true);
                p.stored(StoredCall{frame, c.slot});
                host->setRecording(false);
                const std::string what =
                    std::string(p.name) + " at " + std::to_string(frame) + " from slot " + std::to_string(c.slot);
                expectEngineFrame(what);
                const int32_t total = host->model().totalFrames();
                if (p.toward == Direction::To) {
                    ASSERT_EQ(total, frame + c.F) << what;
                    for (int32_t i = 0; i < frame; ++i) EXPECT_EQ(picture(i), before[i]) << what << " " << i;
                } else {
                    ASSERT_EQ(total, T + c.F - frame - 1) << what;
                    for (int32_t i = frame + 1; i < T; ++i)
                        EXPECT_EQ(picture(total - T + i), before[i]) << what << " " << i;
                }
                host->clearCalls();
            }
    }
}

TEST_F(EngineOrderTest, AnEmptyOrDamagedSlotOrARangeTheSlotCannotServeChangesNothing) {
    lvtest::writeSlot(tempDir.path(), 2, T, W, H);
    QFile(lvtest::slotPath(tempDir.path(), 2)).resize(6 + (T - 1) * 3 * (W + 1) * (H + 1));  // a frame short
    for (const Procedure& p : kProcedures) {
        if (!p.stored) continue;
        SetUp();
        host->setRecording(true);
        p.stored(StoredCall{2, 3});
        EXPECT_EQ(host->calls(), QStringList{"Quo_MessageBox(Slot Empty)"}) << p.name;
        EXPECT_FALSE(QFile::exists(lvtest::slotPath(tempDir.path(), 3))) << p.name << ": no file made for the slot";
        host->clearCalls();
        try {
            p.stored(StoredCall{2, 2});
            ADD_FAILURE() << p.name << " ran on a damaged slot";
        } catch (const FileError& e) {
            EXPECT_STREQ(e.what(), kErrorReadingFile) << p.name;
        }
        EXPECT_TRUE(host->calls().isEmpty()) << p.name << ": refused before the lock";
        // Past the highest To start, below the lowest From end.
        const int32_t frame = p.toward == Direction::To ? T - 1 : 1;
        EXPECT_THROW(p.stored(StoredCall{frame, 1}), StoredRangeError) << p.name;
        EXPECT_TRUE(host->calls().isEmpty()) << p.name;
        host->setRecording(false);
        EXPECT_FALSE(host->locked()) << p.name;
        ASSERT_EQ(host->model().totalFrames(), T) << p.name;
        for (int32_t i = 0; i < T; ++i) EXPECT_EQ(picture(i), before[i]) << p.name;
    }
}
