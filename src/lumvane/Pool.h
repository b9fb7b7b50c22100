// Rows in parallel: a kernel with enough work splits it into bands that the library's threads (one per core, made
// on first need) and the calling thread share. A band's bytes do not depend on the thread that computes it, so
// the result is that of one thread. Calls that find the threads busy (another caller's kernel) work alone.
#pragma once

#include <algorithm>
#include <cstddef>
#include <type_traits>

namespace lvk {

// [0, items) cut into n bands of `per` items (a multiple of the alignment), the last one taking the rest.
struct Bands {
    size_t items = 0, n = 1, per = 0;
    size_t begin(size_t i) const { return std::min(items, i * per); }
    size_t end(size_t i) const { return i + 1 == n ? items : std::min(items, (i + 1) * per); }
};

// The bands for items of itemBytes bytes each: one band unless the work is large enough to share.
Bands bandsFor(size_t items, size_t itemBytes, size_t align = 1);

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
void forBands(size_t items, size_t itemBytes, F&& f, size_t align = 1) {
    forBands(bandsFor(items, itemBytes, align), f);
}

}  // namespace lvk
