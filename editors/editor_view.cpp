/*
 * Fills and selects entries of the plain-data combo box, keeping the selection and the edit
 * field's text in step with the list.
 */
#include "editors/editor_view.h"

#include <utility>

namespace quillon {

void ComboState::Fill(std::vector<std::string> names) {
    items = std::move(names);
    selection = -1;
    text.clear();
}

void ComboState::EmptyAndDisable() {
    Clear();
    enabled = false;
}

void ComboState::Select(int index) {
    // An index outside the list, such as 3 in a three-entry list, leaves nothing selected and the
    // field empty.
    if (index < 0 || index >= static_cast<int>(items.size())) {
        selection = -1;
        text.clear();
        return;
    }
    selection = index;
    text = items[static_cast<std::size_t>(index)];
}

}  // namespace quillon
