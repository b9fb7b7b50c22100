/*
 * Keeps the table's colours in entry order, with an open-addressed index from colour to entry for
 * find. Each key carries bit 24, so black (0) is told apart from a free slot.
 */
#include "converter/GlobalTable.h"

namespace converter {

// Given colours beyond the capacity are dropped.
GlobalTable::GlobalTable(size_t capacity, std::vector<uint32_t> given) : capacity_(capacity) {
    for (const uint32_t c : given)
        if (colours_.size() < capacity_) add(c);
}

int GlobalTable::find(uint32_t rgb) const {
    for (size_t s = slotOf(rgb);; s = (s + 1) & (kSlots - 1)) {
        // A free slot ends the probe, since add fills slots without gaps along a chain.
        if (keys_[s] == 0) return -1;
        if (keys_[s] == (rgb | 1u << 24)) return entries_[s];
    }
}

int GlobalTable::add(uint32_t rgb) {
    const int entry = static_cast<int>(colours_.size());
    colours_.push_back(rgb);
    size_t s = slotOf(rgb);
    while (keys_[s] != 0 && keys_[s] != (rgb | 1u << 24)) s = (s + 1) & (kSlots - 1);
    if (keys_[s] == 0) {  // a colour held twice is found at its first entry
        keys_[s] = rgb | 1u << 24;
        entries_[s] = static_cast<uint8_t>(entry);
    }
    return entry;
}

}  // namespace converter
