/*
 * Inserts count frames before frame 0 through one host object, making frame 0 current around each
 * insertion.
 */
#include "core/AddFrames.h"

#include "host/HostObject.h"

namespace lv {

void AddFrames(int32_t count) {
    HostObject host;
    for (int32_t i = 0; i < count; ++i) {
        host.Quo_GotoFrame(0);
        host.Quo_InsertFrame(0);
        host.Quo_GotoFrame(0);
    }
}

}  // namespace lv
