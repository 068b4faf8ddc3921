#include "convert/category_name_text.h"

#include <algorithm>
#include <functional>

namespace quillon {

CategoryNameText::CategoryNameText(const CategoryNode& category) {
    m_unitStarts.reserve(category.units.size() + 1);
    for (const auto& unit : category.units) {
        m_unitStarts.push_back(m_text.size());
        m_text += unit->name;
        m_text += '\0';
        for (const auto& variant : unit->variants) {
            m_text += variant->name;
            m_text += '\0';
        }
    }
    m_unitStarts.push_back(m_text.size());
}

bool CategoryNameText::UnitsContaining(std::string_view part, std::vector<int32_t>& units) const {
    units.clear();
    if (part.empty() || part.find('\0') != std::string_view::npos) return false;
    // Without a NUL in it, a match lies inside one name.
    const std::boyer_moore_horspool_searcher searcher(part.begin(), part.end());
    auto from = m_text.begin();
    for (;;) {
        const auto match = std::search(from, m_text.end(), searcher);
        if (match == m_text.end()) return true;
        const std::size_t offset = static_cast<std::size_t>(match - m_text.begin());
        // The unit whose names hold the match: the last to begin at or before it.
        const auto next = std::upper_bound(m_unitStarts.begin(), m_unitStarts.end(), offset);
        units.push_back(static_cast<int32_t>(next - m_unitStarts.begin() - 1));
        // One match is enough for a unit: go on at the next one's names.
        from = m_text.begin() + static_cast<std::ptrdiff_t>(*next);
    }
}

}  // namespace quillon
