#include "planes/PlaneMemory.h"

#include "planes/Saturating.h"

#include <sys/mman.h>

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <mutex>
#include <unordered_map>
#include <utility>

namespace lv {

namespace {

constexpr size_t kPage = size_t{4} << 10;
constexpr size_t kHugePage = size_t{2} << 20;
constexpr size_t kMappedFrom = size_t{1} << 20;  // a block of its own from here
constexpr size_t kSlabbedFrom = size_t{64} << 10;  // a slot of a slab from here (a 320 x 200 plane); the heap below
constexpr size_t kSlab = size_t{32} << 20;         // 16 huge pages of slots of one size
constexpr size_t kKeptAtMost = size_t{256} << 20;  // freed blocks kept for reuse, as the heap keeps its own
constexpr size_t kLine = 64;
constexpr size_t kStaggerStep = 33 * kLine;
constexpr size_t kStaggerRoom = size_t{64} << 10;

size_t roundedUp(size_t bytes, size_t step) { return (bytes + step - 1) / step * step; }

// The bytes and at least a page more (room to start the plane further in: see staggered), in whole huge pages where
// that adds at most an eighth (a 1920 x 1080 plane is 99% of one); otherwise in whole small pages, the block's
// whole huge pages still huge, so that a plane of 1.1 MB does not take 2 MB.
size_t mappedSize(size_t bytes) {
    bytes += kPage;
    const size_t huge = roundedUp(bytes, kHugePage);
    return huge - bytes <= huge / 8 ? huge : roundedUp(bytes, kPage);
}

// Where in its block a plane starts. Blocks begin on a huge-page boundary, so planes a pass reads together (a
// picture's three, the frame and its source) would all begin on the same cache sets and evict one another's lines;
// each plane starts 33 cache lines further than the last, modulo the room its block leaves (at least a page, which
// covers every set of the first-level cache; at most 64 KB, so the block's start is the huge page below).
size_t staggered(size_t size, size_t bytes) {
    static std::atomic<size_t> next{0};
    const size_t room = std::min(size - bytes, kStaggerRoom) / kLine * kLine;
    return next.fetch_add(1, std::memory_order_relaxed) * kStaggerStep % room;
}

void* blockStart(void* plane) {
    return reinterpret_cast<void*>(reinterpret_cast<uintptr_t>(plane) / kHugePage * kHugePage);
}

// Freed mapped blocks, newest last, for the next block of their size.
struct KeptBlocks {
    std::mutex lock;
    std::vector<std::pair<size_t, void*>> blocks;
    size_t bytes = 0;
};

KeptBlocks& kept() {
    static auto* k = new KeptBlocks;  // never destroyed: planes may be freed during static destruction
    return *k;
}

// A fresh block on a huge-page boundary: map a huge page more than asked and unmap the ends.
void* mapBlock(size_t size) {
    void* raw = mmap(nullptr, size + kHugePage, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (raw == MAP_FAILED) throw std::bad_alloc();
    const auto start = reinterpret_cast<uintptr_t>(raw);
    const uintptr_t aligned = (start + kHugePage - 1) / kHugePage * kHugePage;
    if (aligned > start) munmap(raw, aligned - start);
    if (const uintptr_t tail = start + kHugePage - aligned) munmap(reinterpret_cast<void*>(aligned + size), tail);
    void* block = reinterpret_cast<void*>(aligned);
    madvise(block, size, MADV_HUGEPAGE);  // only a wish: without huge pages the block works as well
    return block;
}

// Planes below a megabyte (a 640 x 480 picture's) are many to an animation: each in pages of its own, every 4 KB
// of every new frame would cost a page fault. They are slots of slabs instead: blocks of 32 MB on a 32 MB
// boundary, asked for huge pages, cut into slots of one size. A slot is the plane rounded up to whole pages and
// 33 cache lines more, so that planes made one after another begin on different cache sets. A freed slot is
// the next one handed out of its slab; a slab all of whose slots are free is kept up to the same bound as the
// blocks, then given back.
struct Slab {
    uint8_t* start = nullptr;
    size_t slot = 0;
    std::vector<uint8_t*> free;  // the slots to hand out, the next one last
    size_t slots = 0;
};

struct Slabs {
    std::mutex lock;
    std::unordered_map<uintptr_t, Slab> byStart;
    std::unordered_map<size_t, std::vector<Slab*>> withRoom;  // by slot size, the slabs with a free slot
    size_t idleBytes = 0;                                    // of slabs with every slot free
};

Slabs& slabs() {
    static auto* s = new Slabs;  // never destroyed: planes may be freed during static destruction
    return *s;
}

size_t slotSize(size_t bytes) { return roundedUp(bytes, kPage) + kStaggerStep; }

uint8_t* mapSlab() {
    void* raw = mmap(nullptr, 2 * kSlab, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (raw == MAP_FAILED) throw std::bad_alloc();
    const auto start = reinterpret_cast<uintptr_t>(raw);
    const uintptr_t aligned = roundedUp(start, kSlab);
    if (aligned > start) munmap(raw, aligned - start);
    munmap(reinterpret_cast<void*>(aligned + kSlab), start + kSlab - aligned);
    madvise(reinterpret_cast<void*>(aligned), kSlab, MADV_HUGEPAGE);
    return reinterpret_cast<uint8_t*>(aligned);
}

void* takeSlot(size_t bytes) {
    const size_t slot = slotSize(bytes);
    Slabs& s = slabs();
    std::lock_guard guard(s.lock);
    std::vector<Slab*>& room = s.withRoom[slot];
    if (room.empty()) {
        uint8_t* start = mapSlab();
        Slab& slab = s.byStart[reinterpret_cast<uintptr_t>(start)];
        slab.start = start;
        slab.slot = slot;
        slab.slots = kSlab / slot;
        for (size_t i = slab.slots; i-- > 0;) slab.free.push_back(start + i * slot);
        s.idleBytes += kSlab;
        room.push_back(&slab);
    }
    Slab& slab = *room.back();
    if (slab.free.size() == slab.slots) s.idleBytes -= kSlab;
    uint8_t* p = slab.free.back();
    slab.free.pop_back();
    if (slab.free.empty()) room.pop_back();
    return p;
}

void giveSlot(void* plane) noexcept {
    Slabs& s = slabs();
    std::lock_guard guard(s.lock);
    const auto start = reinterpret_cast<uintptr_t>(plane) / kSlab * kSlab;
    Slab& slab = s.byStart.at(start);
    std::vector<Slab*>& room = s.withRoom[slab.slot];
    if (slab.free.empty()) room.push_back(&slab);
    slab.free.push_back(static_cast<uint8_t*>(plane));
    if (slab.free.size() < slab.slots) return;
    s.idleBytes += kSlab;
    if (s.idleBytes <= kKeptAtMost) return;
    s.idleBytes -= kSlab;
    room.erase(std::find(room.begin(), room.end(), &slab));
    munmap(slab.start, kSlab);
    s.byStart.erase(start);
}

}  // namespace

void* takePlaneBlock(size_t bytes) {
    if (!kPlaneBlocksOnHeap && bytes >= kSlabbedFrom && bytes < kMappedFrom) return takeSlot(bytes);
    if (!kPlaneBlocksOnHeap && bytes >= kMappedFrom) {
        const size_t size = mappedSize(bytes);
        void* block = nullptr;
        {
            KeptBlocks& k = kept();
            std::lock_guard guard(k.lock);
            for (size_t i = k.blocks.size(); i-- > 0;) {
                if (k.blocks[i].first != size) continue;
                block = k.blocks[i].second;
                k.blocks.erase(k.blocks.begin() + static_cast<std::ptrdiff_t>(i));
                k.bytes -= size;
                break;
            }
        }
        if (!block) block = mapBlock(size);
        return static_cast<uint8_t*>(block) + staggered(size, bytes);
    }
    return ::operator new(bytes);
}

uint64_t planeBlocksCost(size_t bytes, uint64_t count) {
    if (kPlaneBlocksOnHeap || bytes < kSlabbedFrom) return saturatingProduct(bytes, count);
    if (bytes >= kMappedFrom) return saturatingProduct(mappedSize(bytes), count);
    // Slots are cut one after another from the start of a slab; its huge pages are resident whole once touched.
    const uint64_t perSlab = kSlab / slotSize(bytes), slabs = count / perSlab, rest = count % perSlab;
    return saturatingSum(saturatingProduct(slabs, kSlab), roundedUp(rest * slotSize(bytes), kHugePage));
}

size_t givePlaneBlocksBack() noexcept {
    size_t given = 0;
    {
        KeptBlocks& k = kept();
        std::lock_guard guard(k.lock);
        for (const auto& [size, block] : k.blocks) munmap(block, size);
        given += k.bytes;
        k.blocks.clear();
        k.bytes = 0;
    }
    Slabs& s = slabs();
    std::lock_guard guard(s.lock);
    for (auto it = s.byStart.begin(); it != s.byStart.end();) {
        Slab& slab = it->second;
        if (slab.free.size() < slab.slots) {
            ++it;
            continue;
        }
        std::vector<Slab*>& room = s.withRoom[slab.slot];
        room.erase(std::find(room.begin(), room.end(), &slab));
        munmap(slab.start, kSlab);
        given += kSlab;
        it = s.byStart.erase(it);
    }
    s.idleBytes = 0;
    return given;
}

void givePlaneBlock(void* plane, size_t bytes) noexcept {
    if (!kPlaneBlocksOnHeap && bytes >= kSlabbedFrom && bytes < kMappedFrom) return giveSlot(plane);
    if (!kPlaneBlocksOnHeap && bytes >= kMappedFrom) {
        void* block = blockStart(plane);
        const size_t size = mappedSize(bytes);
        KeptBlocks& k = kept();
        std::lock_guard guard(k.lock);
        try {
            k.blocks.emplace_back(size, block);
            k.bytes += size;
        } catch (const std::bad_alloc&) {
            munmap(block, size);
        }
        // The oldest go first: after a change of picture size they are the old size's, never asked for again.
        size_t oldest = 0;
        for (; k.bytes > kKeptAtMost; ++oldest) {
            k.bytes -= k.blocks[oldest].first;
            munmap(k.blocks[oldest].second, k.blocks[oldest].first);
        }
        k.blocks.erase(k.blocks.begin(), k.blocks.begin() + static_cast<std::ptrdiff_t>(oldest));
        return;
    }
    ::operator delete(plane);
}

}  // namespace lv
