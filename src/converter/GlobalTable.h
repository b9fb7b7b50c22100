#pragma once
// A GIF's global colour table as frames are written: its room is fixed when the file is started, its entries
// given out as frames need colours, and the colours written into the file's head when it is finished.
#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace converter {

class GlobalTable {
public:
    GlobalTable() = default;
    // Room for `capacity` entries (a power of two from 2 to 256, or 0 for no table), the first ones given.
    GlobalTable(size_t capacity, std::vector<uint32_t> given);

    size_t capacity() const { return capacity_; }
    size_t used() const { return colours_.size(); }
    const std::vector<uint32_t>& colours() const { return colours_; }
    // The entry that holds the colour, or -1.
    int find(uint32_t rgb) const;
    // A new entry for the colour (the table has room).
    int add(uint32_t rgb);

private:
    static constexpr size_t kSlots = 1024;
    static size_t slotOf(uint32_t rgb) { return (rgb * 2654435761u) >> 22; }
    size_t capacity_ = 0;
    std::vector<uint32_t> colours_;
    std::array<uint32_t, kSlots> keys_{};  // colour | 1 << 24, 0 when free
    std::array<uint8_t, kSlots> entries_{};
};

}  // namespace converter
