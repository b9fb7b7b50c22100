#pragma once
// What the blind and line procedure tests check alike: the filtered picture a filter source makes of a
// frame, and the host calls of a plain run, which holds no lock: the frames it goes to, each read and
// written back, then the redraw that ends it.
#include "kernels/Kernels.h"
#include "run/SourceKind.h"
#include "support/TransitionTestKit.h"

#include <vector>

namespace lvtest {

class UnlockedRunTest : public TransitionTest {
protected:
    using TransitionTest::TransitionTest;

    // Frame i as the animation made it, through the filter the text names.
    lv::RgbPlanes filteredOwn(int i, const QString& text) const {
        lv::RgbPlanes p = own(i);
        if (text == lv::kGreyScale) lv::kern::GreyScale(p.R.data(), p.G.data(), p.B.data(), W, H);
        else if (text == lv::kNegative) lv::kern::Negative(p.R.data(), p.G.data(), p.B.data(), W, H);
        else lv::kern::MixBufferChannels(p.R.data(), p.G.data(), p.B.data(), 0, lv::channelCode(text), W, H);
        return p;
    }

    struct UnlockedRun {
        lv::PlainProcedure run;
        int32_t first, last;
        std::vector<int> visited;  // in order
    };
    // Each run over five frames with a filter source.
    void expectUnlockedRuns(const std::vector<UnlockedRun>& runs) {
        for (const auto& r : runs) {
            QStringList expected;
            for (const int i : r.visited)
                expected << QStringLiteral("Quo_GotoFrame(%1)").arg(i) << "Quo_SetRbuffer" << "Quo_SetGbuffer"
                         << "Quo_SetBbuffer";
            expected << "Quo_Refresh";
            animation(5);
            host->setRecording(true);
            host->clearCalls();
            r.run(lv::PlainCall(r.first, r.last, lv::kGreyScale));
            host->setRecording(false);
            EXPECT_EQ(host->calls(), expected) << r.first << ".." << r.last;
        }
    }
};

}  // namespace lvtest
