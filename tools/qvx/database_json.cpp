/*
 * Converts the unit database to JSON and back. Output walks categories, then units, then variants;
 * each node writes its own fields and then the record tail its kind shares, with Windows-1252
 * texts turned into UTF-8 and non-finite factors into strings. Input reverses the walk:
 * SourceObject wraps each JSON object with a place for messages, rejects unknown keys, and its
 * Read methods change a node field only when the key is present, throwing SourceError on bad
 * values. Each node is appended to the database before its fields are read, children default their
 * owner names to their parent's, and RecheckIds runs once at the end.
 */
#include "tools/qvx/database_json.h"

#include <cinttypes>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <initializer_list>
#include <limits>

#include "tools/qvx/text_encoding.h"

namespace quillon {

using nlohmann::ordered_json;

namespace {

// ---- Database to JSON -------------------------------------------------------

ordered_json Text(const std::string& bytes) {
    return Windows1252ToUtf8(bytes);
}

ordered_json Definition(const std::optional<std::string>& definition) {
    // An absent definition prints as null, unlike an empty one, which prints as ""; ReadDefinition
    // turns null back into an absent value.
    return definition ? Text(*definition) : ordered_json(nullptr);
}

// Only this NaN bit pattern prints as bare "nan"; every other NaN prints in the "nan:0x" form so
// its exact bits can be read back.
constexpr uint64_t kDefaultNanBits = 0x7FF8000000000000ULL;

ordered_json Factor(double factor) {
    if (std::isfinite(factor)) return factor;
    if (std::isinf(factor)) return factor > 0 ? "inf" : "-inf";
    uint64_t bits;
    std::memcpy(&bits, &factor, sizeof bits);
    if (bits == kDefaultNanBits) return "nan";
    char text[32];
    // Sixteen zero-padded lowercase hex digits: bits 0x7FF8000000000001 print as
    // "nan:0x7ff8000000000001", 22 characters, well inside the buffer.
    std::snprintf(text, sizeof text, "nan:0x%016" PRIx64, bits);
    return text;
}

// Always four entries, empty ones included, because the array has a fixed size; reading accepts
// fewer.
ordered_json ReservedTexts(const std::array<std::string, 4>& texts) {
    ordered_json list = ordered_json::array();
    for (const auto& text : texts) list.push_back(Text(text));
    return list;
}

// The shared fields from isDefault on, which units and variants list in the
// same order after their own first fields.
void AppendRecordTail(ordered_json& json, const UnitRecord& record) {
    // ordered_json keeps insertion order, so these keys follow the node's own fields, and for
    // units come before "variants", which UnitToJson assigns afterwards.
    json["isDefault"] = record.isDefault;
    json["refUnitName"] = Text(record.refUnitName);
    json["refVariantName"] = Text(record.refVariantName);
    json["definition"] = Definition(record.definition);
    // Printed for readers only: on input this and the counts are recomputed, and SkipInt32 just
    // checks they are 32-bit whole numbers.
    json["definitionLength"] = record.definitionLength();
    json["isPlain"] = record.isPlain;
    json["firstCategoryName"] = Text(record.firstCategoryName);
    json["secondCategoryName"] = Text(record.secondCategoryName);
    json["reservedText"] = ReservedTexts(record.reservedText);
}

ordered_json VariantToJson(const VariantNode& variant) {
    ordered_json json = {
        {"categoryName", Text(variant.categoryName)},
        {"unitName", Text(variant.unitName)},
        {"name", Text(variant.name)},
        {"reservedWord", variant.reservedWord},
        {"factor", Factor(variant.factor)},
        {"id", variant.id},
    };
    AppendRecordTail(json, variant);
    return json;
}

ordered_json UnitToJson(const UnitNode& unit) {
    ordered_json variants = ordered_json::array();
    for (const auto& variant : unit.variants) variants.push_back(VariantToJson(*variant));
    ordered_json json = {
        {"categoryName", Text(unit.categoryName)}, {"name", Text(unit.name)},
        {"factor", Factor(unit.factor)},           {"id", unit.id},
        {"variantCount", unit.variantCount()},
    };
    AppendRecordTail(json, unit);
    json["variants"] = std::move(variants);
    return json;
}

ordered_json CategoryToJson(const CategoryNode& category) {
    ordered_json units = ordered_json::array();
    for (const auto& unit : category.units) units.push_back(UnitToJson(*unit));
    return {
        {"name", Text(category.name)},
        {"id", category.id},
        {"isBasic", category.isBasic},
        {"firstCategoryName", Text(category.firstCategoryName)},
        {"secondCategoryName", Text(category.secondCategoryName)},
        {"definition", Definition(category.definition)},
        {"definitionLength", category.definitionLength()},
        {"unitCount", category.unitCount()},
        {"units", std::move(units)},
    };
}

// ---- JSON to database -------------------------------------------------------

constexpr std::size_t kNameLimit = kCopyNameLimit;       // what the editors let a name hold
// Names use kNameLimit; the owner names, reference names, component names and reservedText entries
// use kFieldLimit.
constexpr std::size_t kFieldLimit = kNameFieldSize - 1;  // what the file's field can hold

// One JSON object of the source and where it stands, for messages.
class SourceObject {
   public:
    // Checks run before any field is read, so a misspelled key fails instead of being silently
    // skipped and leaving that field at its default.
    SourceObject(const ordered_json& object, std::string place,
                 std::initializer_list<const char*> knownFields)
        : object_(object), place_(std::move(place)) {
        if (!object_.is_object()) Fail(place_, "expected an object");
        for (const auto& item : object_.items()) {
            bool known = false;
            for (const char* field : knownFields) known = known || item.key() == field;
            if (!known) Fail(place_, "unknown field \"" + item.key() + "\"");
        }
    }

    const std::string& Place() const { return place_; }

    // Static and noreturn, so DatabaseFromJson can fail at the top level without an object, and
    // callers need no value after the call.
    [[noreturn]] static void Fail(const std::string& place, const std::string& problem) {
        throw SourceError(place + ": " + problem);
    }

    bool Has(const char* field) const { return object_.contains(field); }

    const ordered_json& Get(const char* field) const { return object_.at(field); }

    std::string FieldPlace(const char* field) const { return place_ + " / " + field; }

    // A text in Windows-1252, at most limit bytes; unchanged when absent.
    void ReadText(const char* field, std::size_t limit, std::string& value) const {
        // An absent field keeps what the caller put there: a fresh node's value or the owner's
        // name.
        if (!Has(field)) return;
        value = ConvertText(Get(field), FieldPlace(field), limit);
    }

    static std::string ConvertText(const ordered_json& item, const std::string& place,
                                   std::size_t limit) {
        if (!item.is_string()) Fail(place, "expected a text");
        std::string bytes;
        EncodingError error;
        // The encoder's character index counts from 0; the message counts from 1.
        if (!Utf8ToWindows1252(item.get<std::string>(), bytes, error)) {
            Fail(place,
                 "character " + std::to_string(error.characterIndex + 1) + ": " + error.problem);
        }
        if (bytes.find('\0') != std::string::npos) Fail(place, "the text holds a NUL character");
        // The limit counts bytes after conversion, one per Windows-1252 character: "é" is two
        // UTF-8 bytes but counts as one.
        if (bytes.size() > limit) {
            Fail(place, "the text has " + std::to_string(bytes.size()) +
                            " characters, more than the " + std::to_string(limit) + " allowed");
        }
        return bytes;
    }

    void ReadInt32(const char* field, int32_t& value) const {
        if (!Has(field)) return;
        const ordered_json& item = Get(field);
        if (!item.is_number_integer()) Fail(FieldPlace(field), "expected a whole number");
        // Unsigned items are compared as uint64_t before any cast, so 4294967295 fails instead of
        // wrapping to -1, while -1, a signed item, fits.
        const bool fits =
            item.is_number_unsigned()
                ? item.get<uint64_t>() <= static_cast<uint64_t>(INT32_MAX)
                : item.get<int64_t>() >= INT32_MIN && item.get<int64_t>() <= INT32_MAX;
        if (!fits) Fail(FieldPlace(field), "the number does not fit in 32 bits");
        // Once the range check passes the value is at most INT32_MAX, so reading it as int64_t is
        // exact for signed and unsigned items alike.
        value = static_cast<int32_t>(item.get<int64_t>());
    }

    // Derived values (counts, definitionLength) are recomputed; they are only
    // checked to be numbers.
    void SkipInt32(const char* field) const {
        int32_t ignored = 0;
        ReadInt32(field, ignored);
    }

    void ReadFactor(const char* field, double& value) const {
        if (!Has(field)) return;
        const ordered_json& item = Get(field);
        if (item.is_number()) {
            value = item.get<double>();
        } else if (!item.is_string() || !ParseSpecialFactor(item.get<std::string>(), value)) {
            Fail(FieldPlace(field), "expected a number");
        }
        // One unit equals some amount of its reference unit; a negative amount
        // is a typing error, and conversions through it would flip signs.
        if (value < 0) {
            Fail(FieldPlace(field), item.dump() + " is negative; expected a number of 0 or more");
        }
    }

    void ReadDefinition(std::optional<std::string>& definition) const {
        if (!Has("definition")) return;
        const ordered_json& item = Get("definition");
        // null clears a definition; an empty string sets a present, empty one.
        if (item.is_null()) {
            definition.reset();
            return;
        }
        definition =
            ConvertText(item, FieldPlace("definition"), static_cast<std::size_t>(INT32_MAX) - 1);
    }

    void ReadReservedTexts(std::array<std::string, 4>& texts) const {
        if (!Has("reservedText")) return;
        const ordered_json& list = Get("reservedText");
        const std::string place = FieldPlace("reservedText");
        // Entries fill from the front: with two entries, reservedText[2] and [3] keep their
        // previous values.
        if (!list.is_array() || list.size() > texts.size()) {
            Fail(place, "expected a list of at most four texts");
        }
        for (std::size_t i = 0; i < list.size(); ++i) {
            texts[i] = ConvertText(list[i], place + "[" + std::to_string(i) + "]", kFieldLimit);
        }
    }

    const ordered_json& List(const char* field) const {
        // A function-local static, so the reference stays valid after return; an absent list makes
        // the caller's loop run zero times.
        static const ordered_json kEmpty = ordered_json::array();
        if (!Has(field)) return kEmpty;
        if (!Get(field).is_array()) Fail(FieldPlace(field), "expected a list");
        return Get(field);
    }

   private:
    static bool ParseSpecialFactor(const std::string& text, double& value) {
        if (text == "inf") {
            value = std::numeric_limits<double>::infinity();
        } else if (text == "-inf") {
            value = -std::numeric_limits<double>::infinity();
        } else if (text == "nan") {
            value = std::numeric_limits<double>::quiet_NaN();
        } else {
            // "nan:0x" and exactly sixteen hex digits: the bits of the NaN.
            const std::string prefix = "nan:0x";
            // The exact length and the hex-only check leave strtoull no sign, space or trailing
            // text to stop on, so all sixteen digits are used.
            if (text.size() != prefix.size() + 16 || text.compare(0, prefix.size(), prefix) != 0 ||
                text.find_first_not_of("0123456789abcdefABCDEF", prefix.size()) !=
                    std::string::npos) {
                return false;
            }
            const uint64_t bits = std::strtoull(text.c_str() + prefix.size(), nullptr, 16);
            std::memcpy(&value, &bits, sizeof value);
            // A pattern that is not a NaN, such as "nan:0x3ff0000000000000" (the bits of 1.0), is
            // rejected, so this form cannot carry an ordinary number.
            return std::isnan(value);
        }
        return true;
    }

    // A reference, so the JSON it wraps must outlive this object; each child here lives inside its
    // parent's loop.
    const ordered_json& object_;
    std::string place_;
};

std::string ChildPlace(const std::string& parent, const char* list, std::size_t index,
                       const ordered_json& child) {
    std::string place = parent.empty() ? "" : parent + " / ";
    place += std::string(list) + "[" + std::to_string(index) + "]";
    if (child.is_object() && child.contains("name") && child["name"].is_string()) {
        // Quoted and escaped as in JSON, so that any character shows.
        place += " " + child["name"].dump(-1, ' ', false, ordered_json::error_handler_t::replace);
    }
    return place;
}

int32_t ReadId(const SourceObject& source, std::size_t position) {
    // With no "id" key, the id is the position in its list: the third variant gets 2.
    int32_t id = static_cast<int32_t>(position);
    source.ReadInt32("id", id);
    return id;
}

// The shared fields from isDefault on, in the order both records list them.
void ReadRecordTail(const SourceObject& source, UnitRecord& record) {
    source.ReadInt32("isDefault", record.isDefault);
    source.ReadText("refUnitName", kFieldLimit, record.refUnitName);
    source.ReadText("refVariantName", kFieldLimit, record.refVariantName);
    source.ReadDefinition(record.definition);
    source.SkipInt32("definitionLength");
    source.ReadInt32("isPlain", record.isPlain);
    source.ReadText("firstCategoryName", kFieldLimit, record.firstCategoryName);
    source.ReadText("secondCategoryName", kFieldLimit, record.secondCategoryName);
    source.ReadReservedTexts(record.reservedText);
}

void ReadVariant(const SourceObject& source, const UnitNode& unit, std::size_t position,
                 VariantNode& variant) {
    // Set before reading so an absent key means the owner's names; a present key may differ, which
    // the text dump shows as "stored owner".
    variant.categoryName = unit.categoryName;
    variant.unitName = unit.name;
    source.ReadText("categoryName", kFieldLimit, variant.categoryName);
    source.ReadText("unitName", kFieldLimit, variant.unitName);
    source.ReadText("name", kNameLimit, variant.name);
    source.ReadInt32("reservedWord", variant.reservedWord);
    source.ReadFactor("factor", variant.factor);
    variant.id = ReadId(source, position);
    ReadRecordTail(source, variant);
}

void ReadUnit(UnitDatabase& db, const SourceObject& source, const CategoryNode& category,
              std::size_t position, UnitNode& unit) {
    // Unit name and category are read before the variant loop, because each variant copies them as
    // its defaults.
    unit.categoryName = category.name;
    source.ReadText("categoryName", kFieldLimit, unit.categoryName);
    source.ReadText("name", kNameLimit, unit.name);
    source.ReadFactor("factor", unit.factor);
    unit.id = ReadId(source, position);
    source.SkipInt32("variantCount");
    ReadRecordTail(source, unit);

    const ordered_json& variants = source.List("variants");
    for (std::size_t i = 0; i < variants.size(); ++i) {
        SourceObject child(
            variants[i], ChildPlace(source.Place(), "variants", i, variants[i]),
            {"categoryName", "unitName", "name", "reservedWord", "factor", "id", "isDefault",
             "refUnitName", "refVariantName", "definition", "definitionLength", "isPlain",
             "firstCategoryName", "secondCategoryName", "reservedText"});
        // The variant is already in the database when its fields are read, so a SourceError thrown
        // there leaves a partly filled node in db.
        VariantNode* variant = AppendVariant(db, unit);
        if (variant == nullptr) throw std::bad_alloc();
        ReadVariant(child, unit, i, *variant);
    }
}

void ReadCategory(UnitDatabase& db, const SourceObject& source, std::size_t position,
                  CategoryNode& category) {
    // Read before the units, which take this name as their default categoryName.
    source.ReadText("name", kNameLimit, category.name);
    category.id = ReadId(source, position);
    source.ReadInt32("isBasic", category.isBasic);
    source.ReadText("firstCategoryName", kFieldLimit, category.firstCategoryName);
    source.ReadText("secondCategoryName", kFieldLimit, category.secondCategoryName);
    source.ReadDefinition(category.definition);
    source.SkipInt32("definitionLength");
    source.SkipInt32("unitCount");

    const ordered_json& units = source.List("units");
    for (std::size_t i = 0; i < units.size(); ++i) {
        SourceObject child(
            units[i], ChildPlace(source.Place(), "units", i, units[i]),
            {"categoryName", "name", "factor", "id", "variantCount", "isDefault", "refUnitName",
             "refVariantName", "definition", "definitionLength", "isPlain", "firstCategoryName",
             "secondCategoryName", "reservedText", "variants"});
        UnitNode* unit = AppendUnit(db, category);
        if (unit == nullptr) throw std::bad_alloc();
        ReadUnit(db, child, category, i, *unit);
    }
}

}  // namespace

ordered_json DatabaseToJson(const UnitDatabase& db) {
    ordered_json categories = ordered_json::array();
    for (const auto& category : db.categories) categories.push_back(CategoryToJson(*category));
    return {
        {"categoryCount", db.categoryCount()},
        {"categories", std::move(categories)},
    };
}

void DatabaseFromJson(const ordered_json& source, UnitDatabase& db) {
    const SourceObject top(source, "the source", {"categoryCount", "categories"});
    // Unlike "units" and "variants", which may be left out, the top-level list is required.
    if (!top.Has("categories")) SourceObject::Fail("the source", "no \"categories\" list");
    top.SkipInt32("categoryCount");
    const ordered_json& categories = top.List("categories");
    for (std::size_t i = 0; i < categories.size(); ++i) {
        SourceObject child(categories[i], ChildPlace("", "categories", i, categories[i]),
                           {"name", "id", "isBasic", "firstCategoryName", "secondCategoryName",
                            "definition", "definitionLength", "unitCount", "units"});
        CategoryNode* category = AppendCategory(db);
        if (category == nullptr) throw std::bad_alloc();
        ReadCategory(db, child, i, *category);
    }
    // Runs once, after every category, unit and variant is in place.
    RecheckIds(db);
}

}  // namespace quillon
