#pragma once
// A hash table from names to the positions that bear them, for looking up the
// units of a category (or the variants of a unit) by name without scanning the
// list. Several positions may share a name; they come back in list order.

#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

namespace quillon {

class NameTable {
   public:
    NameTable() = default;
    // names[i] is the name at position i. The views must stay valid (and
    // unchanged) for as long as the table is used.
    explicit NameTable(const std::vector<std::string_view>& names);

    // Every position whose name equals name byte for byte, in ascending order.
    std::span<const int32_t> Find(std::string_view name) const;

   private:
    struct Group {
        uint64_t hash = 0;
        std::string_view name;
        int32_t begin = 0;  // first entry in positions_
        int32_t count = 0;
    };

    static uint64_t Hash(std::string_view name);
    // Slot that holds the group of this name, or the empty slot where it would go.
    std::size_t Probe(uint64_t hash, std::string_view name) const;

    std::vector<int32_t> slots_;  // group index, -1 for an empty slot
    std::vector<Group> groups_;
    std::vector<int32_t> positions_;  // grouped by name, ascending within a group
};

}  // namespace quillon
