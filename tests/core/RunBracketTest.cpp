// The run bracket: the lock and busy pointer at the start, the closing calls in the style's order, and
// the release of a run that fails.
#include "core/RunBracket.h"
#include "support/HostFixture.h"
#include "support/QtPrint.h"

#include <gtest/gtest.h>
#include <stdexcept>

using namespace lv;

// HostFixture gives each test `host`, whose recorded calls and lock, pointer and status state the
// checks read.
class RunBracketTest : public lvtest::HostFixture {};

TEST_F(RunBracketTest, BracketClosesInOrderOnce) {
    HostObject h;
    host->setRecording(true);
    {
        // Constructing the bracket alone takes the lock and sets the busy pointer. close() adds
        // the closing calls, and leaving the scope afterwards records nothing more, so each call
        // appears once.
        RunBracket b(h, kFullBracket);
        EXPECT_TRUE(host->locked());
        EXPECT_TRUE(host->busyPointer());
        b.close();
    }
    EXPECT_EQ(host->calls(), (QStringList{"Quo_Lock", "Quo_ChangePointer(11)", "quo_StatusClose", "Quo_RestorePointer",
                                          "Quo_Unlock"}));
}

TEST_F(RunBracketTest, BracketStylesOfOtherFamilies) {
    HostObject h;
    host->setRecording(true);
    // With lock and statusClose off, neither lock nor pointer calls appear; refreshAtEnd leaves a
    // single Quo_Refresh.
    RunBracket(h, BracketStyle{.lock = false, .statusClose = false, .refreshAtEnd = true}).close();
    EXPECT_EQ(host->calls(), QStringList{"Quo_Refresh"});
    host->clearCalls();
    // Fields not named keep their defaults, which lock, set the pointer and close the status.
    // refreshBeforeClose puts Quo_Refresh just ahead of quo_StatusClose.
    RunBracket(h, BracketStyle{.refreshBeforeClose = true}).close();
    EXPECT_EQ(host->calls(), (QStringList{"Quo_Lock", "Quo_ChangePointer(11)", "Quo_Refresh", "quo_StatusClose",
                                          "Quo_RestorePointer", "Quo_Unlock"}));
    host->clearCalls();
    BracketStyle blocks;
    blocks.refreshBeforeClose = true;
    // statusZero adds quo_status(0) between the refresh and the status close.
    blocks.statusZero = true;
    RunBracket(h, blocks).close();
    EXPECT_EQ(host->calls(), (QStringList{"Quo_Lock", "Quo_ChangePointer(11)", "Quo_Refresh", "quo_status(0)",
                                          "quo_StatusClose", "Quo_RestorePointer", "Quo_Unlock"}));
    host->clearCalls();
    BracketStyle progress;
    progress.statusClose = false;
    // progressZero with statusClose off records Quo_SetProgress(0) where the status calls would
    // otherwise be.
    progress.progressZero = true;
    RunBracket(h, progress).close();
    EXPECT_EQ(host->calls(), (QStringList{"Quo_Lock", "Quo_ChangePointer(11)", "Quo_SetProgress(0)",
                                          "Quo_RestorePointer", "Quo_Unlock"}));
}

// The run throws inside the bracket's scope without calling close(). Unwinding alone must unlock,
// restore the pointer and hide the status.
TEST_F(RunBracketTest, AFailedRunStillReleasesTheHost) {
    HostObject h;
    try {
        RunBracket b(h, kFullBracket);
        h.quo_status(40);
        throw std::runtime_error("kernel failed");
    } catch (const std::runtime_error&) {
    }
    EXPECT_FALSE(host->locked());
    EXPECT_FALSE(host->busyPointer());
    EXPECT_FALSE(host->statusShown());
}

// kNoBracket makes no lock or pointer calls, yet the status shown during the failed run is still
// closed when the bracket is destroyed.
TEST_F(RunBracketTest, AFailedRunClosesTheStatusDisplayWhateverItsStyle) {
    HostObject h;
    host->setRecording(true);
    try {
        RunBracket b(h, kNoBracket);
        h.quo_status(40);
        throw std::runtime_error("kernel failed");
    } catch (const std::runtime_error&) {
    }
    EXPECT_EQ(host->calls(), (QStringList{"quo_status(40)", "quo_StatusClose"}));
    EXPECT_FALSE(host->statusShown());
}

TEST_F(RunBracketTest, ARefusedRun) {
    struct Case {
        const char* what;
        BracketStyle style;
        bool refused;
        QStringList calls;
    };
    // Asks for refreshes and a status reset, so the refused case can show that release() skips
    // them.
    const BracketStyle refreshing{.refreshBeforeClose = true, .statusZero = true, .refreshAtEnd = true};
    const Case cases[] = {
        {"closed", kFullBracket, false,
         {"Quo_Lock", "Quo_ChangePointer(11)", "quo_StatusClose", "Quo_RestorePointer", "Quo_Unlock"}},
        {"refused: only the pointer and the lock", refreshing, true,
         {"Quo_Lock", "Quo_ChangePointer(11)", "Quo_RestorePointer", "Quo_Unlock"}},
        {"refused without a lock", kNoBracket, true, {}},
    };
    HostObject h;
    host->setRecording(true);
    for (const Case& c : cases) {
        host->clearCalls();
        {
            RunBracket b(h, c.style);
            // release() ends a refused run. It undoes only the lock and pointer and records no
            // refresh or status call, even when the style asks for them; with kNoBracket it
            // records nothing at all.
            c.refused ? b.release() : b.close();
        }
        EXPECT_EQ(host->calls(), c.calls) << c.what;
        EXPECT_FALSE(host->locked()) << c.what;
        EXPECT_FALSE(host->busyPointer()) << c.what;
    }
}
