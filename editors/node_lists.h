#pragma once
// Small helpers over the store's node lists that both halves of the editor
// logic use: the names a list shows and positions by name.

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "editors/editor_view.h"
#include "store/default_node.h"
#include "store/unit_database.h"

namespace quillon {

namespace node_lists {

template <typename Node>
using NodeList = std::vector<std::unique_ptr<Node>>;

template <typename Node>
std::vector<std::string> NamesOf(const NodeList<Node>& nodes) {
    std::vector<std::string> names;
    names.reserve(nodes.size());
    for (const auto& node : nodes) names.push_back(node->name);
    return names;
}

// Position of the first node carrying name (compared byte for byte), or -1.
template <typename Node>
int PositionOfName(const NodeList<Node>& nodes, const std::string& name) {
    for (std::size_t i = 0; i < nodes.size(); ++i) {
        if (nodes[i]->name == name) return static_cast<int>(i);
    }
    return -1;
}

// A list showing nodes, the default one selected.
template <typename Node>
void FillList(ComboState& list, const NodeList<Node>& nodes) {
    list.Fill(NamesOf(nodes));
    list.Select(DefaultPosition(nodes));
}

inline bool HasText(const std::optional<std::string>& definition) {
    return definition && !definition->empty();
}

}  // namespace node_lists

}  // namespace quillon
