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

// The threads that may run the bands at once, the caller's among them: the band from begin to end is run by one of
// workers 0 .. workersOf - 1 (the caller is worker 0).
inline size_t workersOf(const Bands& b) { return std::max<size_t>(1, std::min(b.threads, b.n)); }

// A band's work takes no memory of its own: in a thread of the pool, memory that cannot be had could reach no
// caller. What a worker needs is taken for every worker before the work is split (WorkerScratch, Loops.h), and
// a failure to get it is thrown to the caller like any other of the call.
using BandFn = void (*)(void* ctx, size_t begin, size_t end, size_t worker);
void runBands(const Bands& bands, void* ctx, BandFn fn);

// f(begin, end) over every band.
template <class F>
void forBands(const Bands& bands, F&& f) {
    using Fn = std::remove_reference_t<F>;
    runBands(bands, const_cast<void*>(static_cast<const void*>(&f)),
             [](void* c, size_t b, size_t e, size_t) { (*static_cast<Fn*>(c))(b, e); });
}
// f(begin, end, worker) over every band: the work that runs it uses the scratch of that worker.
template <class F>
void forWorkerBands(const Bands& bands, F&& f) {
    using Fn = std::remove_reference_t<F>;
    runBands(bands, const_cast<void*>(static_cast<const void*>(&f)),
             [](void* c, size_t b, size_t e, size_t w) { (*static_cast<Fn*>(c))(b, e, w); });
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

// Throws std::bad_alloc where scratch of this many bytes for a call's workers passes the cap a test set
// (LumvaneLimitWorkerScratch); WorkerScratch asks it first.
void checkWorkerScratch(size_t bytes);

}  // namespace lvk
