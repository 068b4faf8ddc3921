#pragma once
// The in-memory unit tree: categories own units, units own variants.
//
// Children are kept in vectors of owned nodes; a node's position in its owner's
// vector is its id (ids are renumbered after every insert and delete, because
// the database file stores them and every list box relies on position == id).
// A file may store other ids; the reader keeps them as they stand until the
// next insert or delete renumbers that list, and lookups then take the first
// node in list order that carries the id.
// Names and definitions are Windows-1252 bytes held in std::string and compared
// byte for byte. Nothing here includes <windows.h>.

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "store/file_path.h"
#include "store/messages.h"

namespace quillon {

// Width of every name field in the file image; a stored name keeps at most
// kNameFieldSize - 1 bytes so that its NUL fits inside the field.
inline constexpr int kNameFieldSize = 50;
// CopyName keeps at most this many characters of the text it is given.
inline constexpr int kCopyNameLimit = 40;

inline constexpr const char* kDefaultDatabaseName = "data.qvx";

// The fields that unit and variant records share: where the record sits, its
// name, its "Equal to" relation, its definition and its component categories.
// The reader, the writer, qvx's JSON and the unit editor handle them once for both.
struct UnitRecord {
    std::string categoryName;
    std::string name;
    double factor = 1.0;
    int32_t id = 0;
    int32_t isDefault = 0;
    std::string refUnitName;
    std::string refVariantName;
    // Absent in a fresh node; the reader always gives a (possibly empty) text.
    std::optional<std::string> definition;
    int32_t isPlain = 1;
    std::string firstCategoryName;
    std::string secondCategoryName;
    std::array<std::string, 4> reservedText;

    // Bytes the definition takes in the file, NUL included (1 when absent).
    int32_t definitionLength() const;
};

struct VariantNode : UnitRecord {
    std::string unitName;
    int32_t reservedWord = 0;
};

struct UnitNode : UnitRecord {
    std::vector<std::unique_ptr<VariantNode>> variants;
    // True while every variant's id equals its position, which lets FindVariant
    // index directly. Kept by the store's operations; a file may hold other ids.
    bool variantIdsArePositions = true;

    int32_t variantCount() const { return static_cast<int32_t>(variants.size()); }
};

struct CategoryNode {
    std::string name;
    int32_t id = 0;
    int32_t isBasic = 1;
    std::string firstCategoryName;
    std::string secondCategoryName;
    std::optional<std::string> definition;
    std::vector<std::unique_ptr<UnitNode>> units;
    // As UnitNode::variantIdsArePositions, for the unit list.
    bool unitIdsArePositions = true;

    int32_t unitCount() const { return static_cast<int32_t>(units.size()); }
    int32_t definitionLength() const;
};

// What a database file held when this program last read or wrote it: enough
// to tell later whether another program has changed it since.
struct FileIdentity {
    FilePath path;
    std::uint64_t size = 0;
    std::int64_t modified = 0;
    std::uint64_t hash = 0;
};

struct UnitDatabase {
    std::vector<std::unique_ptr<CategoryNode>> categories;
    // The database file in use; absent means the read-only factory "data.qvx".
    std::optional<FilePath> currentPath;
    // The file this database was last read from or written to, as it was then.
    // Bookkeeping of the file, not part of the database: a write records it
    // even though it does not change the database.
    mutable std::optional<FileIdentity> knownFile;
    // Where the factory file is read from while currentPath is absent. The
    // program sets its own folder's "data.qvx" here, so that the working
    // directory never decides which file is opened.
    FilePath factoryPath = kDefaultDatabaseName;
    // Where the store's own messages go ("Not enough memory!", the writer's
    // read-only refusal). Null shows nothing.
    MessageSink* messages = nullptr;
    // As UnitNode::variantIdsArePositions, for the category list.
    bool categoryIdsArePositions = true;

    UnitDatabase() = default;
    UnitDatabase(const UnitDatabase&) = delete;
    UnitDatabase& operator=(const UnitDatabase&) = delete;

    int32_t categoryCount() const { return static_cast<int32_t>(categories.size()); }
};

// Creation. Each returns the new node, or null when it could not be made.
CategoryNode* AppendCategory(UnitDatabase& db);
CategoryNode* InsertCategoryFirst(UnitDatabase& db);
CategoryNode* InsertCategoryBefore(UnitDatabase& db, int32_t id);
UnitNode* AppendUnit(UnitDatabase& db, CategoryNode& category);
UnitNode* InsertUnitFirst(CategoryNode& category);
UnitNode* InsertUnitBefore(CategoryNode& category, int32_t id);
VariantNode* AppendVariant(UnitDatabase& db, UnitNode& unit);
VariantNode* InsertVariantFirst(UnitNode& unit);
VariantNode* InsertVariantBefore(UnitNode& unit, int32_t id);

// Lookup. Null (or -1) when nothing matches; the first match in list order wins.
CategoryNode* FindCategory(const UnitDatabase& db, int32_t id);
int32_t FindCategoryIdByName(const UnitDatabase& db, const std::string& name);
UnitNode* FindUnit(const CategoryNode* category, int32_t id);
const char* FindUnitName(const CategoryNode* category, int32_t id);
VariantNode* FindVariant(const UnitNode* unit, int32_t id);

// Removal. Deleting an id that is not in the list changes nothing.
void DeleteCategory(UnitDatabase& db, int32_t id);
void DeleteUnit(CategoryNode& category, int32_t id);
void DeleteVariant(UnitNode& unit, int32_t id);
void FreeVariants(UnitNode& unit);
void FreeUnits(CategoryNode& category);
void ClearDatabase(UnitDatabase& db);

// Call after ids were set by hand (the reader and qvx build do, since a file's
// ids are taken as they stand): notes for every list whether its ids equal
// positions, which is what keeps the lookups above O(1).
void RecheckIds(UnitDatabase& db);

// Text helpers used by the editors.
// Copies at most the first 40 characters of text into a name field.
void CopyName(const std::string& text, std::string& field);
// A node's definition becomes a copy of text (up to a NUL, if it holds one).
std::optional<std::string> CopyDefinition(const std::string& text);

}  // namespace quillon
