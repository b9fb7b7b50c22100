#include "planes/ColorPlane.h"

#include <gtest/gtest.h>
#include <sys/resource.h>

#include <algorithm>
#include <cstdint>
#include <vector>

namespace {

constexpr bool kOnHeap = lv::kPlaneBlocksOnHeap;

long minorFaults() {
    rusage u{};
    getrusage(RUSAGE_THREAD, &u);
    return u.ru_minflt;
}

uintptr_t address(const uint8_t* p) { return reinterpret_cast<uintptr_t>(p); }

// A mapped plane starts on a cache line within the first 64 KB of a huge page.
bool nearHugePageStart(const uint8_t* p) { return address(p) % 64 == 0 && address(p) % (uintptr_t{2} << 20) < (64u << 10); }

TEST(PlaneMemory, PlanesOfEverySizeHoldTheirBytesAndLargeOnesStartNearAHugePage) {
    struct Case {
        int32_t w, h;
        bool mapped;
    };
    const Case cases[] = {
        {0, 0, false},       {639, 479, false},     {1023, 1022, false},  // 1 MiB - 1024 bytes
        {1023, 1023, true},  {1919, 1079, true},    {3839, 2159, true},   {4095, 1024, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.w << " x " << c.h);
        lv::ColorPlane p(c.w, c.h, 7);
        ASSERT_EQ(p.size(), lv::ColorPlane::byteCount(c.w, c.h));
        EXPECT_TRUE(std::ranges::all_of(p.px, [](uint8_t v) { return v == 7; }));
        p.px.back() = 9;
        const lv::ColorPlane copy = p;
        EXPECT_EQ(copy, p);
        if (c.mapped && !kOnHeap) {
            EXPECT_TRUE(nearHugePageStart(p.data()));
        }
    }
}

TEST(PlaneMemory, AFreedPlaneIsHandedToTheNextOfItsSizeWithItsNewBytes) {
    const uint8_t* first = nullptr;
    {
        lv::ColorPlane gone(3839, 2159, 1);
        first = gone.data();
    }
    const lv::ColorPlane smaller(1919, 1079, 2);  // another size does not take the 4K block
    const lv::ColorPlane next(3839, 2159, 3);
    if (!kOnHeap) {
        EXPECT_NE(address(smaller.data()) >> 21, address(first) >> 21);
        EXPECT_EQ(address(next.data()) >> 21, address(first) >> 21);
    }
    EXPECT_TRUE(std::ranges::all_of(next.px, [](uint8_t v) { return v == 3; }));
    EXPECT_TRUE(std::ranges::all_of(smaller.px, [](uint8_t v) { return v == 2; }));
}

// Planes read side by side must not begin on the same cache set, or a pass over them evicts its own lines.
TEST(PlaneMemory, APicturesPlanesAndItsNeighboursBeginOnDifferentCacheSets) {
    if (kOnHeap) GTEST_SKIP() << "the sanitizer keeps every block on the heap";
    const lv::RgbPlanes frame(1919, 1079), source(1919, 1079);
    std::vector<uintptr_t> sets;
    for (const lv::RgbPlanes* p : {&frame, &source})
        for (int c = 0; c < 3; ++c) sets.push_back(address((*p)[c].data()) / 64 % 64);
    std::ranges::sort(sets);
    EXPECT_EQ(std::ranges::adjacent_find(sets), sets.end());
}

// The planes of an animation of small pictures are slots cut one after another from a block of their own size,
// so that its frames do not fault in page by page; each begins on other cache sets than the one before.
TEST(PlaneMemory, MidSizedPlanesAreSlotsOfOneBlockBeginningOnDifferentCacheSets) {
    std::vector<lv::ColorPlane> planes;
    for (int i = 0; i < 12; ++i) planes.emplace_back(640, 420, i);  // 269,861 bytes each
    for (int i = 0; i < 12; ++i)
        EXPECT_TRUE(std::ranges::all_of(planes[static_cast<size_t>(i)].px, [i](uint8_t v) { return v == i; }));
    if (kOnHeap) return;
    const uintptr_t block = uintptr_t{32} << 20;
    for (size_t i = 1; i < planes.size(); ++i) {
        const uintptr_t a = address(planes[i - 1].data()), b = address(planes[i].data());
        if (a / block != b / block) continue;  // the next block begins
        EXPECT_EQ(b > a ? b - a : a - b, 270336u + 33 * 64);  // whole pages and 33 cache lines apart
        EXPECT_NE(a / 64 % 64, b / 64 % 64);
    }
}

TEST(PlaneMemory, AFreedSlotIsTheNextPlaneOfItsSizeAndFaultsNoMore) {
    const uint8_t* first = nullptr;
    {
        const lv::ColorPlane gone(700, 300, 1);
        first = gone.data();
    }
    const long before = minorFaults();
    const lv::ColorPlane next(700, 300, 2);
    if (!kOnHeap) {
        EXPECT_EQ(next.data(), first);
        EXPECT_EQ(minorFaults() - before, 0);
    }
    EXPECT_TRUE(std::ranges::all_of(next.px, [](uint8_t v) { return v == 2; }));
}

// A change of picture size leaves the kept blocks all of the old size: the new size's must still be kept,
// or every plane of it would be mapped and faulted in afresh.
TEST(PlaneMemory, AfterAChangeOfSizeTheNewSizesBlocksAreKept) {
    if (kOnHeap) GTEST_SKIP() << "the sanitizer keeps every block on the heap";
    {
        std::vector<lv::PlaneBytes> old(160);  // 320 MB of a smaller size, reserved only
        for (lv::PlaneBytes& b : old) b.reserve(size_t{2} << 20);
    }
    { const lv::ColorPlane first(2999, 1999, 1); }  // a size no other test uses
    const long before = minorFaults();
    const lv::ColorPlane again(2999, 1999, 2);
    EXPECT_EQ(minorFaults() - before, 0);
    EXPECT_EQ(again.px.back(), 2);
}

}  // namespace
