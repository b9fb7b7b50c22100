// The loop set in use: chosen once when the library is loaded, from the CPU's own report (libgcc checks that
// the system also saves the wide registers).
#include "lumvane/Loops.h"

#include <atomic>

#include "lumvane/Tuning.h"

namespace lvk {

namespace {

bool cpuHasAvx2() {
    __builtin_cpu_init();
    return __builtin_cpu_supports("avx2");
}

std::atomic<const Loops*> g_active{&sse2::kLoops};
const bool g_hasAvx2 = [] {
    const bool has = cpuHasAvx2();
    if (has) g_active.store(&avx2::kLoops);
    return has;
}();

}  // namespace

const Loops& loops() { return *g_active.load(std::memory_order_relaxed); }

}  // namespace lvk

extern "C" {

int LumvaneWidestPath(void) { return lvk::g_hasAvx2 ? 2 : 1; }

void LumvaneUsePath(int path) {
    const bool wide = (path == 0 || path == 2) && lvk::g_hasAvx2;
    lvk::g_active.store(wide ? &lvk::avx2::kLoops : &lvk::sse2::kLoops);
}

}  // extern "C"
