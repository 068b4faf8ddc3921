#include "convert/name_table.h"

namespace quillon {

NameTable::NameTable(const std::vector<std::string_view>& names) {
    // Twice as many slots as names (a power of two) keeps probe runs short.
    std::size_t slotCount = 4;
    while (slotCount < names.size() * 2) slotCount *= 2;
    slots_.assign(slotCount, -1);

    // Room for every name at once: growing the groups copies them again and
    // again, and for a category of 100,000 units that was a good part of the
    // table's time.
    groups_.reserve(names.size());
    std::vector<int32_t> groupOf(names.size());
    for (std::size_t i = 0; i < names.size(); ++i) {
        const uint64_t hash = Hash(names[i]);
        const std::size_t slot = Probe(hash, names[i]);
        if (slots_[slot] < 0) {
            slots_[slot] = static_cast<int32_t>(groups_.size());
            groups_.push_back(Group{hash, names[i], 0, 0});
        }
        groupOf[i] = slots_[slot];
        ++groups_[groupOf[i]].count;
    }

    int32_t begin = 0;
    for (Group& group : groups_) {
        group.begin = begin;
        begin += group.count;
        group.count = 0;
    }
    positions_.resize(names.size());
    for (std::size_t i = 0; i < names.size(); ++i) {
        Group& group = groups_[groupOf[i]];
        positions_[group.begin + group.count++] = static_cast<int32_t>(i);
    }
}

std::span<const int32_t> NameTable::Find(std::string_view name) const {
    if (slots_.empty()) return {};
    const int32_t group = slots_[Probe(Hash(name), name)];
    if (group < 0) return {};
    const Group& found = groups_[group];
    return std::span<const int32_t>(positions_).subspan(found.begin, found.count);
}

uint64_t NameTable::Hash(std::string_view name) {
    // FNV-1a: names are short, and this is quick and well spread for them.
    uint64_t hash = 14695981039346656037ull;
    for (unsigned char c : name) {
        hash ^= c;
        hash *= 1099511628211ull;
    }
    return hash;
}

std::size_t NameTable::Probe(uint64_t hash, std::string_view name) const {
    const std::size_t mask = slots_.size() - 1;
    for (std::size_t slot = (hash ^ (hash >> 32)) & mask;; slot = (slot + 1) & mask) {
        const int32_t group = slots_[slot];
        if (group < 0) return slot;
        if (groups_[group].hash == hash && groups_[group].name == name) return slot;
    }
}

}  // namespace quillon
