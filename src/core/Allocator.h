#pragma once

namespace lv {

// Every effect reads and writes whole planes frame by frame. Planes of a megabyte or more keep their own blocks
// (planes/PlaneMemory.h); the smaller ones and the other buffers of a frame's size come from the C allocator,
// which, left to its defaults, maps each such block fresh from the system and gives it back on release, so every
// frame pays its page faults again; this keeps them in the heap for the next frame instead.
void keepPlanesInHeap();

}  // namespace lv
