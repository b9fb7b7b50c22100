// Properties every procedure shares: tiny sizes (W or H = 0), nothing for negative sizes, the same triple as
// written and read planes, and one plane passed as every plane of the written triple.
#include "Procedures.h"

using namespace kt;

namespace {

// A procedure added to or dropped from the table makes this count fail.
TEST(AllProcedures, FortyTwoInTheTable) { EXPECT_EQ(procedures().size(), 42u); }

TEST(AllProcedures, TinySizesAndNegativeSizes) {
    for (const Proc& p : procedures()) {
        for (int W = 0; W <= 3; ++W)
            for (int H = 0; H <= 3; ++H) {
                Pic d = Pic::patterned(W, H, 1), s = Pic::patterned(W, H, 90);
                Plane m = pattern(W, H, 45);
                // No result is checked here: on these sizes each procedure must only run without
                // fault, with separate planes and then with its written planes passed as sources
                // and mask as well.
                p.call(d.r(), d.g(), d.b(), s.r(), s.g(), s.b(), m.data(), W, H);
                p.call(d.r(), d.g(), d.b(), d.r(), d.g(), d.b(), d.r(), W, H);
            }
        // Negative sizes on empty pictures must write nothing, so the planes keep the values they
        // were made with.
        for (auto [W, H] : {std::pair{-1, 0}, std::pair{0, -1}, std::pair{-1, -1}, std::pair{-5, 3}}) {
            Pic d(0, 0, 4, 5, 6), s(0, 0, 7, 8, 9);
            Plane m = plane({3});
            p.call(d.r(), d.g(), d.b(), s.r(), s.g(), s.b(), m.data(), W, H);
            EXPECT_EQ(d, Pic(0, 0, 4, 5, 6)) << p.name;
        }
    }
}

TEST(AllProcedures, SameTripleWrittenAndReadEqualsReadingACopy) {
    for (const Proc& p : procedures()) {
        // Procedures marked random are skipped, since two runs would not match.
        if (p.random) continue;
        for (auto [W, H] : {std::pair{0, 0}, std::pair{6, 5}, std::pair{1, 7}, std::pair{33, 2}}) {
            Pic a = Pic::patterned(W, H, 3), copy = a, b = a;
            Plane m = pattern(W, H, 77);
            p.call(a.r(), a.g(), a.b(), copy.r(), copy.g(), copy.b(), m.data(), W, H);
            // b reads the planes it writes, while a reads an untouched copy; the two results must
            // agree.
            p.call(b.r(), b.g(), b.b(), b.r(), b.g(), b.b(), m.data(), W, H);
            EXPECT_EQ(b, a) << p.name << " " << W << "x" << H;
        }
    }
}

TEST(AllProcedures, OnePlaneAsEveryWrittenPlaneIsProcessedOnce) {
    for (const Proc& p : procedures()) {
        // Only procedures marked perPlane and not random are checked.
        if (!p.perPlane || p.random) continue;
        for (auto [W, H] : {std::pair{0, 0}, std::pair{6, 5}, std::pair{17, 3}}) {
            Pic t = Pic::patterned(W, H, 3), s = Pic::patterned(W, H, 120);
            Plane m = pattern(W, H, 77);
            // M and S start as copies of t.R and s.R, so one call on them must give what t.R got
            // with three separate planes.
            Plane M = t.R, S = s.R;
            p.call(t.r(), t.g(), t.b(), s.r(), s.g(), s.b(), m.data(), W, H);
            p.call(M.data(), M.data(), M.data(), S.data(), S.data(), S.data(), m.data(), W, H);
            EXPECT_EQ(M, t.R) << p.name << " " << W << "x" << H;
        }
    }
}

}  // namespace
