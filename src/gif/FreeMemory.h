#pragma once
// The memory a process may take now: what the kernel reports available (MemAvailable of /proc/meminfo) and,
// where the process runs in a control group with a memory limit, what that limit leaves (cgroup v2:
// memory.max - memory.current; v1: memory.limit_in_bytes - memory.usage_in_bytes, at every level up to the
// hierarchy's root); the smaller wins.
#include <QString>
#include <cstdint>

namespace lv {

struct FreeMemory {
    uint64_t bytes = 0;
    bool byLimit = false;  // a control group's limit left less than the kernel reports available
};

// The figure read from the files under `root` ("/" for the running system's).
FreeMemory readFreeMemory(const QString& root = QStringLiteral("/"));

// Gives back to the system what the program freed but holds for reuse (the C heap's free pages, the plane
// memory's kept blocks): between the steps of a large reading, so that what one step let go does not sit beside
// what the next makes.
void giveBackFreedMemory() noexcept;

// Where the guards take the figure from: the running system unless a test puts a source of its own in place.
// What the program holds freed is given back first, so that the figure counts it.
using FreeMemorySource = FreeMemory (*)();
FreeMemory freeMemory();
// Returns the source it replaces; nullptr puts the running system's back.
FreeMemorySource setFreeMemorySource(FreeMemorySource source);

}  // namespace lv
