#pragma once
// The Search Box's hits as the user types. A text that contains the one
// searched before (a character typed at either end) finds a part of what that
// found, so those hits are narrowed instead of walking the database again,
// but only when the earlier search stored every hit. Portable: the dialog
// shows what this finds.

#include <cstdint>
#include <string>
#include <vector>

#include "convert/search_list.h"
#include "store/messages.h"
#include "store/unit_database.h"

namespace quillon {

class SearchSession {
   public:
    // scopeCategory: the id of the one category to search (its own name is
    // not tested); -1 searches the whole database. The database must not
    // change while the session is in use.
    SearchSession(const UnitDatabase& db, int32_t scopeCategory)
        : m_db(db), m_scopeCategory(scopeCategory) {}

    // The hits for text. A hit that cannot be stored is said to messages
    // (null: nowhere) and left out; the next text is then searched afresh.
    const std::vector<SearchHit>& Find(const std::string& text, MessageSink* messages);
    const std::vector<SearchHit>& Hits() const { return m_hits; }

   private:
    const UnitDatabase& m_db;
    int32_t m_scopeCategory;
    std::vector<SearchHit> m_hits;
    // The text m_hits were found for, and whether every hit could be stored:
    // only then may the next text narrow them.
    std::string m_hitsText;
    bool m_hitsComplete = false;
};

}  // namespace quillon
