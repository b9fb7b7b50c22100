#include "core/Allocator.h"

#include <malloc.h>

namespace lv {

void keepPlanesInHeap() {
    constexpr int kLargest = 64 << 20;  // above any plane of a picture the host allows
    mallopt(M_MMAP_THRESHOLD, kLargest);
    mallopt(M_TRIM_THRESHOLD, 4 * kLargest);
    mallopt(M_TOP_PAD, kLargest);
}

}  // namespace lv
