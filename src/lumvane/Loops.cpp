// The loop set in use: chosen once when the library is loaded, from the CPU's own report (libgcc checks that
// the system also saves the wide registers).
#include "lumvane/Loops.h"

#include <algorithm>
#include <atomic>

#include "lumvane/Tuning.h"

namespace lvk {

namespace {

// 1 SSE2, 2 AVX2, 3 AVX-512 with the byte permutations and the 16-bit dot products the resampling uses
int cpuWidest() {
    __builtin_cpu_init();
    if (!__builtin_cpu_supports("avx2")) return 1;
    const bool wide = __builtin_cpu_supports("avx512f") && __builtin_cpu_supports("avx512bw") &&
                      __builtin_cpu_supports("avx512vl") && __builtin_cpu_supports("avx512vbmi") &&
                      __builtin_cpu_supports("avx512vnni");
    return wide ? 3 : 2;
}

const Loops* const kSets[] = {&sse2::kLoops, &avx2::kLoops, &avx512::kLoops};

std::atomic<const Loops*> g_active{&sse2::kLoops};
const int g_widest = [] {
    const int widest = cpuWidest();
    g_active.store(kSets[widest - 1]);
    return widest;
}();

}  // namespace

const Loops& loops() { return *g_active.load(std::memory_order_relaxed); }

}  // namespace lvk

extern "C" {

int LumvaneWidestPath(void) { return lvk::g_widest; }

void LumvaneUsePath(int path) {
    const int use = path <= 0 ? lvk::g_widest : std::min(path, lvk::g_widest);
    lvk::g_active.store(lvk::kSets[use - 1]);
}

}  // extern "C"
