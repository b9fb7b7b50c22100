#include "planes/PlaneMemory.h"

#include <sys/mman.h>

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <mutex>
#include <utility>

namespace lv {

namespace {

constexpr size_t kPage = size_t{4} << 10;
constexpr size_t kHugePage = size_t{2} << 20;
constexpr size_t kMappedFrom = size_t{1} << 20;  // a 640 x 480 plane and smaller stay on the heap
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

}  // namespace

void* takePlaneBlock(size_t bytes) {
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

void givePlaneBlock(void* plane, size_t bytes) noexcept {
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
