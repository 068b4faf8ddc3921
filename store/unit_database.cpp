/*
 * Implements the tree operations declared in the header through one set of templates shared by the
 * category, unit and variant lists. Inserts and deletes renumber their whole list so ids equal
 * positions, and they set that list's flag. Appends give the new node the next id and leave the
 * flag alone. Lookups use the flag to index directly and otherwise scan for the first node
 * carrying the id. Append failures are reported through the database's message sink, while insert
 * failures only return null. RecheckIds recomputes every flag after ids were set directly.
 */
#include "store/unit_database.h"

#include <new>

#include "store/no_memory_message.h"

namespace quillon {

namespace {

// The three lists differ only in their node type and in which flag records
// that ids equal positions, so one set of list operations serves all of them.
template <typename Node>
using NodeList = std::vector<std::unique_ptr<Node>>;

template <typename Node>
void Renumber(NodeList<Node>& list, bool& idsArePositions) {
    // Ids become 0, 1, 2… in list order, so the flag is true by construction; a list read with ids
    // 5, 9, 2 becomes 0, 1, 2.
    int32_t counter = 0;
    for (auto& node : list) node->id = counter++;
    idsArePositions = true;
}

template <typename Node>
bool IdsArePositions(const NodeList<Node>& list) {
    // An empty list passes, so its flag is true.
    for (std::size_t i = 0; i < list.size(); ++i) {
        if (list[i]->id != static_cast<int32_t>(i)) return false;
    }
    return true;
}

// Position of the first node carrying id, or -1. Direct when ids are known to
// equal positions; a list read from a file may carry any ids, so then it scans.
template <typename Node>
std::ptrdiff_t PositionOfId(const NodeList<Node>& list, bool idsArePositions, int32_t id) {
    // The range check comes before indexing, and the stored id is confirmed, so a wrong flag
    // cannot hand back a node with another id. With id 3 in a three-node list the check fails, and
    // the scan below returns -1.
    if (idsArePositions && id >= 0 && static_cast<std::size_t>(id) < list.size() &&
        list[id]->id == id) {
        return id;
    }
    // Returns the first match in list order, so with duplicate ids from a file the earlier node
    // wins.
    for (std::size_t i = 0; i < list.size(); ++i) {
        if (list[i]->id == id) return static_cast<std::ptrdiff_t>(i);
    }
    return -1;
}

// Throws std::bad_alloc when the node or the list's room cannot be had; the
// list is then unchanged.
template <typename Node>
Node* AppendNode(NodeList<Node>& list) {
    // The node is built before push_back. If push_back throws, the unique_ptr frees it and the
    // list keeps its old size.
    auto node = std::make_unique<Node>();
    // The old size is the new node's position, so a list whose ids equal positions keeps that
    // property and its flag stays valid.
    node->id = static_cast<int32_t>(list.size());
    list.push_back(std::move(node));
    return list.back().get();
}

template <typename Node>
Node* InsertNodeAt(NodeList<Node>& list, bool& idsArePositions, std::size_t position) {
    try {
        // The raw pointer is taken before the move empties node.
        auto node = std::make_unique<Node>();
        Node* inserted = node.get();
        // position must not exceed size. Callers pass 0 or a position PositionOfId found, and 0 on
        // an empty list makes the first node.
        list.insert(list.begin() + static_cast<std::ptrdiff_t>(position), std::move(node));
        // Every node from position on shifts by one. Inserting at 1 into ids 0, 1, 2 gives the new
        // node id 1 and turns the old 1, 2 into 2, 3.
        Renumber(list, idsArePositions);
        return inserted;
    } catch (const std::bad_alloc&) {
        // Catches bad_alloc from either the node or the list's growth. Unlike AppendOrReport, no
        // message is shown.
        return nullptr;
    }
}

template <typename Node>
Node* InsertNodeBefore(NodeList<Node>& list, bool& idsArePositions, int32_t id) {
    const std::ptrdiff_t position = PositionOfId(list, idsArePositions, id);
    // An id not in the list creates nothing.
    if (position < 0) return nullptr;
    return InsertNodeAt(list, idsArePositions, static_cast<std::size_t>(position));
}

template <typename Node>
void DeleteNode(NodeList<Node>& list, bool& idsArePositions, int32_t id) {
    const std::ptrdiff_t position = PositionOfId(list, idsArePositions, id);
    if (position < 0) return;
    // Erasing destroys the node and, through unique_ptr, every child it owns.
    list.erase(list.begin() + position);
    Renumber(list, idsArePositions);
}

template <typename Node>
Node* FindNode(const NodeList<Node>& list, bool idsArePositions, int32_t id) {
    const std::ptrdiff_t position = PositionOfId(list, idsArePositions, id);
    // PositionOfId returns either a valid index or -1, so the index is in range.
    return position < 0 ? nullptr : list[position].get();
}

void ShowNoMemory(const UnitDatabase& db) {
    if (db.messages == nullptr) return;
    // Building or showing the message may itself allocate; catching here keeps a second bad_alloc
    // from escaping.
    try {
        db.messages->ShowMessage(kNoMemoryMessage, kNoMemoryCaption);
    } catch (const std::bad_alloc&) {
        // Nothing more can be said when even the message cannot be built.
    }
}

// An append that cannot allocate tells the user and leaves the list as it was.
template <typename Node>
Node* AppendOrReport(const UnitDatabase& db, NodeList<Node>& list) {
    try {
        return AppendNode(list);
    } catch (const std::bad_alloc&) {
        ShowNoMemory(db);
        return nullptr;
    }
}

std::string UpToNul(const std::string& text) {
    // With no NUL, find returns npos and substr keeps the whole text.
    return text.substr(0, text.find('\0'));
}

int32_t LengthWithNul(const std::optional<std::string>& definition) {
    // "ab" gives 3, and an empty text gives 1, as does an absent one.
    return definition ? static_cast<int32_t>(definition->size()) + 1 : 1;
}

}  // namespace

int32_t UnitRecord::definitionLength() const {
    return LengthWithNul(definition);
}
int32_t CategoryNode::definitionLength() const {
    return LengthWithNul(definition);
}

CategoryNode* AppendCategory(UnitDatabase& db) {
    return AppendOrReport(db, db.categories);
}

CategoryNode* InsertCategoryFirst(UnitDatabase& db) {
    return InsertNodeAt(db.categories, db.categoryIdsArePositions, 0);
}

CategoryNode* InsertCategoryBefore(UnitDatabase& db, int32_t id) {
    return InsertNodeBefore(db.categories, db.categoryIdsArePositions, id);
}

UnitNode* AppendUnit(UnitDatabase& db, CategoryNode& category) {
    return AppendOrReport(db, category.units);
}

UnitNode* InsertUnitFirst(CategoryNode& category) {
    return InsertNodeAt(category.units, category.unitIdsArePositions, 0);
}

UnitNode* InsertUnitBefore(CategoryNode& category, int32_t id) {
    return InsertNodeBefore(category.units, category.unitIdsArePositions, id);
}

VariantNode* AppendVariant(UnitDatabase& db, UnitNode& unit) {
    return AppendOrReport(db, unit.variants);
}

VariantNode* InsertVariantFirst(UnitNode& unit) {
    return InsertNodeAt(unit.variants, unit.variantIdsArePositions, 0);
}

VariantNode* InsertVariantBefore(UnitNode& unit, int32_t id) {
    return InsertNodeBefore(unit.variants, unit.variantIdsArePositions, id);
}

CategoryNode* FindCategory(const UnitDatabase& db, int32_t id) {
    return FindNode(db.categories, db.categoryIdsArePositions, id);
}

// Returns the first matching node's stored id, which after a file read need not equal its
// position.
int32_t FindCategoryIdByName(const UnitDatabase& db, const std::string& name) {
    for (const auto& category : db.categories) {
        if (category->name == name) return category->id;
    }
    return -1;
}

UnitNode* FindUnit(const CategoryNode* category, int32_t id) {
    if (category == nullptr) return nullptr;
    return FindNode(category->units, category->unitIdsArePositions, id);
}

const char* FindUnitName(const CategoryNode* category, int32_t id) {
    const UnitNode* unit = FindUnit(category, id);
    // The pointer stays valid only until that unit's name changes or the unit is deleted.
    return unit == nullptr ? nullptr : unit->name.c_str();
}

VariantNode* FindVariant(const UnitNode* unit, int32_t id) {
    if (unit == nullptr) return nullptr;
    return FindNode(unit->variants, unit->variantIdsArePositions, id);
}

void DeleteCategory(UnitDatabase& db, int32_t id) {
    DeleteNode(db.categories, db.categoryIdsArePositions, id);
}

void DeleteUnit(CategoryNode& category, int32_t id) {
    DeleteNode(category.units, category.unitIdsArePositions, id);
}

void DeleteVariant(UnitNode& unit, int32_t id) {
    DeleteNode(unit.variants, unit.variantIdsArePositions, id);
}

void FreeVariants(UnitNode& unit) {
    unit.variants.clear();
    // An empty list trivially has ids equal to positions.
    unit.variantIdsArePositions = true;
}

void FreeUnits(CategoryNode& category) {
    category.units.clear();
    category.unitIdsArePositions = true;
}

void ClearDatabase(UnitDatabase& db) {
    db.categories.clear();
    db.categoryIdsArePositions = true;
}

// Without this, a true flag left over after hand-set ids lets the direct path return a node other
// than the first one carrying the id.
void RecheckIds(UnitDatabase& db) {
    db.categoryIdsArePositions = IdsArePositions(db.categories);
    for (auto& category : db.categories) {
        category->unitIdsArePositions = IdsArePositions(category->units);
        for (auto& unit : category->units) {
            unit->variantIdsArePositions = IdsArePositions(unit->variants);
        }
    }
}

void CopyName(const std::string& text, std::string& field) {
    // The text is cut at its first NUL and then to 40 bytes, so a 45-byte name keeps 40, below
    // kNameFieldSize - 1.
    field = UpToNul(text).substr(0, kCopyNameLimit);
}

std::optional<std::string> CopyDefinition(const std::string& text) {
    // Always holds a value, so a node given even an empty text has definitionLength 1 from a
    // present definition.
    return UpToNul(text);
}

}  // namespace quillon
