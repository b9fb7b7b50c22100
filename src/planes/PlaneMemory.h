#pragma once
// Where the planes' bytes live. A picture's plane is megabytes, read and written every frame, often at scattered
// places (a mask's threshold, block-out's runs of blocks). In the system's 4 KB pages every 4 KB of such a walk
// is a new address translation, and at 4K pictures they no longer fit the processor's translation cache. Blocks
// of a megabyte or more are therefore mapped on their own, on a 2 MB boundary, and asked to be backed by 2 MB
// pages, each plane starting a little way into its block so that planes read together do not share cache sets.
// A freed block is kept for the next block of its size (up to a bound), so frames that come and go do not pay
// their page faults again. Blocks from 64 KB up to a megabyte (a 640 x 480 picture's planes), many to an
// animation, are slots cut from larger blocks mapped the same way (see PlaneMemory.cpp); smaller ones come from
// the heap.
#include <cstddef>
#include <cstdint>
#include <new>
#include <utility>
#include <vector>

namespace lv {

// Under the address sanitizer every block stays on the heap, where the sanitizer watches its bounds.
#if defined(__SANITIZE_ADDRESS__)
inline constexpr bool kPlaneBlocksOnHeap = true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
inline constexpr bool kPlaneBlocksOnHeap = true;
#else
inline constexpr bool kPlaneBlocksOnHeap = false;
#endif
#else
inline constexpr bool kPlaneBlocksOnHeap = false;
#endif

void* takePlaneBlock(size_t bytes);
void givePlaneBlock(void* plane, size_t bytes) noexcept;

// The memory `count` blocks of `bytes` each take from the system at most, made one after another: a mapped block
// whole (its huge pages are resident whole once touched), slots their slabs' huge pages, heap blocks their bytes.
// Saturates at UINT64_MAX. A guard that weighs planes against the memory free counts them so.
uint64_t planeBlocksCost(size_t bytes, uint64_t count = 1);
// Gives the freed blocks kept for reuse, and the slabs with no slot taken, back to the system: memory that other
// blocks' sizes cannot use would otherwise sit beside what a large reading makes. Returns the bytes given back.
size_t givePlaneBlocksBack() noexcept;

template <class T>
struct PlaneAllocator {
    using value_type = T;
    PlaneAllocator() = default;
    template <class U>
    PlaneAllocator(const PlaneAllocator<U>&) noexcept {}
    T* allocate(size_t n) { return static_cast<T*>(takePlaneBlock(n * sizeof(T))); }
    void deallocate(T* p, size_t n) noexcept { givePlaneBlock(p, n * sizeof(T)); }
    // Bytes made without a value are left as they come: whoever sizes a plane so writes every byte of it at once
    // (a copy with memcpy), instead of a loop that stores each byte first.
    template <class U>
    void construct(U* p) noexcept {
        ::new (static_cast<void*>(p)) U;
    }
    template <class U, class... Args>
    void construct(U* p, Args&&... args) {
        ::new (static_cast<void*>(p)) U(std::forward<Args>(args)...);
    }
    template <class U>
    bool operator==(const PlaneAllocator<U>&) const noexcept { return true; }
};

// The bytes of a plane, or of anything the size of frames (the benchmarks' copies of them).
using PlaneBytes = std::vector<uint8_t, PlaneAllocator<uint8_t>>;

}  // namespace lv
