/*
 * Helpers shared by every transition family's tests: building the animation and its swap buffer,
 * the reference pictures a run is compared with, checks that a run left the host and dialog given
 * back, and a range guard that runs each stored case on a fresh animation.
 */
#include "support/TransitionTestKit.h"

#include "support/Planes.h"
#include "support/SlotFiles.h"

#include "run/StoredTransition.h"

#include <QAbstractButton>
#include <QFile>
#include <QWidget>

namespace lvtest {

void TransitionTest::animation(int frames) {
    makeAnimation(W, H, frames);
    // swap() is virtual, so a family with its own source picture gets that picture here.
    fillSwap(swap());
}

void TransitionTest::fillSwap(const lv::RgbPlanes& p) {
    host->model().setSwap(quorvelle::Channel::R, p.R);
    host->model().setSwap(quorvelle::Channel::G, p.G);
    host->model().setSwap(quorvelle::Channel::B, p.B);
}

lv::RgbPlanes TransitionTest::swap() const { return solid(W, H, swapColour_.r, swapColour_.g, swapColour_.b); }

lv::RgbPlanes TransitionTest::stored(int k) const { return storedFrame(W, H, k); }

std::vector<lv::RgbPlanes> TransitionTest::frames() const {
    std::vector<lv::RgbPlanes> all;
    for (int i = 0; i < host->model().totalFrames(); ++i) all.push_back(frame(i));
    return all;
}

bool TransitionTest::undoSaved() const { return QFile::exists(temp("AnimUndo.dat")); }

bool TransitionTest::unchanged(int frames) const {
    // The frames are compared first, but the count is still checked, so a run that appended frames
    // fails; for example, 8 frames held against frames = 6.
    for (int i = 0; i < frames; ++i)
        if (!(frame(i) == own(i))) return false;
    return host->model().totalFrames() == frames;
}

void TransitionTest::expectHostGivenBack() const {
    EXPECT_FALSE(host->locked());
    EXPECT_FALSE(host->busyPointer());
    EXPECT_FALSE(host->statusShown());
}

void TransitionTest::expectDialogGivenBack(const QWidget& dialog, const QAbstractButton& apply) const {
    expectHostGivenBack();
    EXPECT_TRUE(dialog.isEnabled());
    EXPECT_TRUE(apply.isEnabled());
}

void TransitionTest::expectStoredRangeGuard(const std::vector<StoredRangeCase>& cases, const StoredRun& to,
                                            const StoredRun& from, const std::function<void()>& setUp) {
    for (const StoredRangeCase& c : cases) {
        setUp();
        const int frames = host->model().totalFrames();
        // The slot is written after setUp for every case, so each case starts from the same eight
        // stored frames.
        writeSlot(tempDir.path(), 0, 8, W, H);
        const lv::StoredCall call{c.frame, 0, {}};
        // c.to chooses the To or From run with the same call.
        auto run = [&] { c.to ? to(call) : from(call); };
        if (c.allowed) {
            EXPECT_NO_THROW(run()) << c.to << " " << c.frame;
        } else {
            EXPECT_THROW(run(), lv::StoredRangeError) << c.to << " " << c.frame;
            // frames was read before the run, so a refused run must leave both the count and every
            // frame as setUp made them.
            EXPECT_EQ(host->model().totalFrames(), frames);
            for (int i = 0; i < frames; ++i) EXPECT_EQ(this->frame(i), own(i)) << c.to << " " << c.frame;
        }
        // Both allowed and refused runs must give back the lock and the busy pointer.
        EXPECT_FALSE(host->locked());
        EXPECT_FALSE(host->busyPointer());
    }
}

bool subset(const std::vector<bool>& a, const std::vector<bool>& b) {
    // Only a is walked, so b needs at least a's length; a = {1,0,1} with b = {1,1,0} fails at p =
    // 2.
    for (size_t p = 0; p < a.size(); ++p)
        if (a[p] && !b[p]) return false;
    return true;
}

}  // namespace lvtest
