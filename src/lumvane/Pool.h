// Rows in parallel: a kernel with enough work splits it into bands that the library's threads (one per core, made
// on first need) and the calling thread share. A band's bytes do not depend on the thread that computes it, so
// the result is that of one thread. Calls that find the threads busy (another caller's kernel) work alone.
#pragma once

#include <algorithm>
#include <cstddef>
#include <type_traits>

namespace lvk {

// What bounds a kernel's work: the memory it moves (a pass that does little arithmetic a byte), or its arithmetic.
// Measured over whole runs on a machine of 8 virtual cores and about 2.3 cores of compute, shared with other work:
// passes bound by arithmetic (resampling, blurs, the per-pixel filters) ran faster on every core than on fewer;
// passes bound by memory gain only when large (a 1080p frame's three planes) and from a few threads, and lose
// whenever a thread is set aside holding a band (the pass waits on it for the rest of that thread's time slice),
// so they share only when large, with a few threads, and run alone for a while after a shared pass that waited on
// a thread set aside.
enum class Work { Memory, Compute };

// [0, items) cut into n bands of `per` items (a multiple of the alignment), the last one taking the rest, for up to
// `threads` threads (the caller's among them).
struct Bands {
    size_t items = 0, n = 1, per = 0;
    size_t threads = 1;
    bool mayRest = false;  // runs alone while sharing passes of its kind is found to lose time
    size_t begin(size_t i) const { return std::min(items, i * per); }
    size_t end(size_t i) const { return i + 1 == n ? items : std::min(items, (i + 1) * per); }
};

// The bands for items of itemBytes bytes each: one band unless the work is large enough to share and of a kind
// that more threads make quicker.
Bands bandsFor(size_t items, size_t itemBytes, size_t align = 1, Work work = Work::Memory);

using BandFn = void (*)(void* ctx, size_t begin, size_t end);
void runBands(const Bands& bands, void* ctx, BandFn fn);

// f(begin, end) over every band.
template <class F>
void forBands(const Bands& bands, F&& f) {
    using Fn = std::remove_reference_t<F>;
    runBands(bands, const_cast<void*>(static_cast<const void*>(&f)),
             [](void* c, size_t b, size_t e) { (*static_cast<Fn*>(c))(b, e); });
}
template <class F>
void forBands(size_t items, size_t itemBytes, F&& f, size_t align = 1, Work work = Work::Memory) {
    forBands(bandsFor(items, itemBytes, align, work), f);
}
// The same for work bound by its arithmetic.
template <class F>
void forComputeBands(size_t items, size_t itemBytes, F&& f) {
    forBands(bandsFor(items, itemBytes, 1, Work::Compute), f);
}

}  // namespace lvk
