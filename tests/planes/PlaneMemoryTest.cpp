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

// What a guard counts for planes is what the system gives for their blocks: a mapped block in whole huge pages
// where they add at most an eighth (else in whole small pages), slots their slab's huge pages as far as they
// reach, the heap the bytes.
TEST(PlaneMemory, TheCostOfBlocksIsWhatTheSystemGivesForThem) {
    constexpr uint64_t MB2 = uint64_t{2} << 20;  // a slot of 64 KB is 67,648 bytes: whole pages and 33 lines more
    const struct {
        size_t bytes;
        uint64_t count, mapped;
    } cases[] = {
        {1000, 5, 5000},                                   // heap
        {64 << 10, 1, MB2},                                // the first slot takes its slab's first huge page
        {64 << 10, 31, MB2},                               // 31 slots still within it
        {64 << 10, 32, 2 * MB2},
        {64 << 10, 496 + 1, (uint64_t{32} << 20) + MB2},   // 496 slots fill a slab of 32 MB
        {1921 * 1081, 3, 3 * MB2},                         // a 1920 x 1080 plane and a page: one huge page
        {6001 * 2001, 1, 6 * MB2},                         // 12.0 MB: 6 huge pages
        {1100000, 2, 2 * 1105920},                         // a huge page would add more than an eighth: small pages
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.count << " x " << c.bytes << " bytes");
        EXPECT_EQ(lv::planeBlocksCost(c.bytes, c.count), kOnHeap ? c.bytes * c.count : c.mapped);
    }
    EXPECT_EQ(lv::planeBlocksCost(size_t{1} << 30, UINT64_MAX), UINT64_MAX);
    EXPECT_EQ(lv::planeBlocksCost(0, 10), 0u);
}

// Freed blocks and idle slabs kept for reuse go back to the system when asked, and are made afresh after.
TEST(PlaneMemory, KeptBlocksAndIdleSlabsAreGivenBack) {
    { const lv::ColorPlane big(3001, 1999, 1), slot(500, 300, 1); }
    const size_t given = lv::givePlaneBlocksBack();
    if (!kOnHeap) {
        EXPECT_GE(given, lv::planeBlocksCost(3002 * 2000) + (size_t{32} << 20));
    }
    EXPECT_EQ(lv::givePlaneBlocksBack(), 0u);
    const lv::ColorPlane again(3001, 1999, 2), slot(500, 300, 3);
    EXPECT_EQ(again.px.back(), 2);
    EXPECT_EQ(slot.px.front(), 3);
}

}  // namespace
