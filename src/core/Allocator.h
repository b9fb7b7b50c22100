#pragma once

namespace lv {

// Every effect reads and writes whole planes frame by frame, megabytes each. Left to the defaults, the C
// allocator maps each such block fresh from the system and gives it back on release, so every frame pays
// its page faults again; this keeps freed planes in the heap for the next frame instead.
void keepPlanesInHeap();

}  // namespace lv
