/*
 * Turns a written frame's place into a percentage status on the host, or reports nothing for
 * Progress::None.
 */
#include "run/Step.h"

namespace lv {

void reportProgress(HostObject& host, Progress p, const Step& s, int32_t total) {
    // Example: frame 3 of 7 frames gives 50.
    if (p == Progress::Absolute)
        host.quo_status(static_cast<double>(s.i) / static_cast<double>(total - 1) * 100.0);
    else if (p == Progress::Relative)
        host.quo_status(static_cast<double>(s.j) / static_cast<double>(s.n) * 100.0);
}

}  // namespace lv
