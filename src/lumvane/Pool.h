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

// The band from begin to end; scratch: the bytes of the thread that runs it (Workers), null without them.
using BandFn = void (*)(void* ctx, size_t begin, size_t end, unsigned char* scratch);
void runBands(const Bands& bands, void* ctx, BandFn fn);

// f(begin, end) over every band.
template <class F>
void forBands(const Bands& bands, F&& f) {
    using Fn = std::remove_reference_t<F>;
    runBands(bands, const_cast<void*>(static_cast<const void*>(&f)),
             [](void* c, size_t b, size_t e, unsigned char*) { (*static_cast<Fn*>(c))(b, e); });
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

// The threads a call's work is shared over, each with scratch of its own, taken on the calling thread before the
// work is split: memory that cannot be had is thrown to the caller (std::bad_alloc) like any other of the call,
// where in a thread of the pool nothing could catch it, so a band's work takes no memory of its own. The pool's
// threads keep their scratch from call to call (each finds its rows where it left them, in its own cache); a call
// holds them until it is done. Where they are busy (another caller's) or the work is not shared, the caller works
// alone, in scratch of its own.
class Workers {
public:
    // scratchBytes: each thread's, on whole cache lines, left as the thread last left it; share: the work is cut
    // into several bands.
    Workers(bool share, size_t scratchBytes);
    ~Workers();
    Workers(const Workers&) = delete;
    Workers& operator=(const Workers&) = delete;
    void run(const Bands& bands, void* ctx, BandFn fn) const;

private:
    bool held_ = false;              // the pool's threads
    unsigned char* own_ = nullptr;   // the caller's scratch where it works alone
};

// f(begin, end, scratch) over every band, each in the scratch of the thread that runs it.
template <class F>
void forBands(const Workers& workers, const Bands& bands, F&& f) {
    using Fn = std::remove_reference_t<F>;
    workers.run(bands, const_cast<void*>(static_cast<const void*>(&f)),
                [](void* c, size_t b, size_t e, unsigned char* s) { (*static_cast<Fn*>(c))(b, e, s); });
}

}  // namespace lvk
