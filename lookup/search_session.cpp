/*
 * Finds the Search Box's hits for a text. It either narrows the previous hits in place or walks
 * the database, or one category, afresh. It also notes whether the stored hits are complete enough
 * for a later text to narrow.
 */
#include "lookup/search_session.h"

namespace quillon {

namespace {

// Passes messages on and remembers that one came: the hits then have a gap.
class NotingMessages final : public MessageSink {
   public:
    explicit NotingMessages(MessageSink* next) : m_next(next) {}
    // Forwards to the next sink when there is one; with a null next, the message is only noted.
    void ShowMessage(const std::string& text, const std::string& caption) override {
        m_any = true;
        if (m_next) m_next->ShowMessage(text, caption);
    }
    bool Any() const { return m_any; }

   private:
    MessageSink* m_next;
    bool m_any = false;
};

}  // namespace

const std::vector<SearchHit>& SearchSession::Find(const std::string& text, MessageSink* messages) {
    // For example, hits stored for "met" may be narrowed for "metre", but not for "mat". An
    // incomplete earlier search always forces a fresh walk.
    const bool narrows = m_hitsComplete && text.find(m_hitsText) != std::string::npos;
    m_hitsComplete = false;  // until m_hits and m_hitsText agree again
    m_hitsText = text;
    if (narrows) {
        NarrowSearchHits(text, m_hits);
        m_hitsComplete = true;
        return m_hits;
    }
    NotingMessages noting(messages);
    if (m_scopeCategory < 0) {
        SearchDatabase(m_db, text, &noting, m_hits);
    } else if (const CategoryNode* scope = FindCategory(m_db, m_scopeCategory)) {
        SearchCategory(*scope, text, &noting, m_hits);
    } else {
        // A scope id with no matching category yields no hits; no message comes, so the empty
        // result still counts as complete.
        m_hits.clear();
    }
    // A single stored-hit failure marks the hits incomplete, so the next text is searched afresh.
    m_hitsComplete = !noting.Any();
    return m_hits;
}

}  // namespace quillon
