#pragma once
// Which unit of a category, or which variant of a unit, is the default one.
// A file may flag several; the last one flagged counts, as every list that
// shows the nodes selects it.

#include <cstdint>
#include <memory>
#include <vector>

namespace quillon {

// Position of the last node flagged as default, or -1 when none is.
template <typename Node>
int32_t LastDefaultPosition(const std::vector<std::unique_ptr<Node>>& nodes) {
    int32_t flagged = -1;
    for (std::size_t i = 0; i < nodes.size(); ++i) {
        if (nodes[i]->isDefault) flagged = static_cast<int32_t>(i);
    }
    return flagged;
}

// The position a list showing nodes selects: the last flagged default, else
// the first; -1 for an empty list.
template <typename Node>
int32_t DefaultPosition(const std::vector<std::unique_ptr<Node>>& nodes) {
    if (nodes.empty()) return -1;
    const int32_t flagged = LastDefaultPosition(nodes);
    return flagged >= 0 ? flagged : 0;
}

}  // namespace quillon
