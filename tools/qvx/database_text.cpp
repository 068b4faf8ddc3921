/*
 * Prints the database as indented text: a count line, then each category, its units two spaces in,
 * their variants four in, each with detail lines two further. Windows-1252 texts are converted to
 * UTF-8 and quoted. Fields that usually hold nothing are printed only when they hold something,
 * and a unit's or variant's stored owner names only when they differ from the node that actually
 * holds it. ShortestDoubleText gives factors in the shortest form that reads back to the same
 * double.
 */
#include "tools/qvx/database_text.h"

#include <charconv>

#include "tools/qvx/text_encoding.h"

namespace quillon {

namespace {

std::string Quoted(const std::string& bytes) {
    return "\"" + Windows1252ToUtf8(bytes) + "\"";
}

std::string CountText(int32_t count, const char* singular, const char* plural) {
    // 1 gives "1 unit"; 0 and every other count, negatives included, take the plural: "0 units".
    return std::to_string(count) + " " + (count == 1 ? singular : plural);
}

// "= 1000 × "metre (m)" / "metre (m)"": one of the node equals factor of the
// referenced unit (in the referenced variant, when one is named).
std::string RelationText(double factor, const std::string& refUnit, const std::string& refVariant) {
    // Factor 1000, refUnit "metre (m)" and no variant give: = 1000 × "metre (m)".
    std::string text = "= " + ShortestDoubleText(factor) + " × " + Quoted(refUnit);
    if (!refVariant.empty()) text += " / " + Quoted(refVariant);
    return text;
}

void PrintDefinition(std::ostream& out, const std::string& indent,
                     const std::optional<std::string>& definition) {
    // Absent and empty definitions both print nothing.
    if (definition && !definition->empty()) {
        out << indent << "definition: " << Windows1252ToUtf8(*definition) << '\n';
    }
}

// The fields that are usually empty, printed only when they hold something.
template <typename Node>
void PrintExtras(std::ostream& out, const std::string& indent, const Node& node) {
    // Any isPlain other than 1 prints the combined line even when both names are empty; with 1,
    // the names print only if one is set.
    if (node.isPlain != 1) {
        out << indent << "combined: " << Quoted(node.firstCategoryName) << " per "
            << Quoted(node.secondCategoryName) << '\n';
    } else if (!node.firstCategoryName.empty() || !node.secondCategoryName.empty()) {
        out << indent << "component names: " << Quoted(node.firstCategoryName) << ", "
            << Quoted(node.secondCategoryName) << '\n';
    }
    for (std::size_t i = 0; i < node.reservedText.size(); ++i) {
        if (!node.reservedText[i].empty()) {
            out << indent << "reservedText[" << i << "]: " << Quoted(node.reservedText[i]) << '\n';
        }
    }
}

void PrintVariant(std::ostream& out, const UnitNode& unit, const VariantNode& variant) {
    // Any nonzero isDefault marks the variant as default.
    out << "    Variant " << variant.id << ": " << Quoted(variant.name)
        << (variant.isDefault ? " [default] " : " ")
        << RelationText(variant.factor, variant.refUnitName, variant.refVariantName) << '\n';
    const std::string indent = "      ";
    // Printed when either stored name differs from the unit that actually holds this variant.
    if (variant.categoryName != unit.categoryName || variant.unitName != unit.name) {
        out << indent << "stored owner: " << Quoted(variant.categoryName) << " / "
            << Quoted(variant.unitName) << '\n';
    }
    if (variant.reservedWord != 0)
        out << indent << "reservedWord: " << variant.reservedWord << '\n';
    PrintExtras(out, indent, variant);
    PrintDefinition(out, indent, variant.definition);
}

void PrintUnit(std::ostream& out, const CategoryNode& category, const UnitNode& unit) {
    out << "  Unit " << unit.id << ": " << Quoted(unit.name)
        << (unit.isDefault ? " [default]" : "");
    // A unit with variants shows its variant count in place of its own factor and references,
    // which are not printed.
    if (unit.variants.empty()) {
        out << ' ' << RelationText(unit.factor, unit.refUnitName, unit.refVariantName) << '\n';
    } else {
        out << " (" << CountText(unit.variantCount(), "variant", "variants") << ")\n";
    }
    const std::string indent = "    ";
    if (unit.categoryName != category.name) {
        out << indent << "stored category: " << Quoted(unit.categoryName) << '\n';
    }
    PrintExtras(out, indent, unit);
    PrintDefinition(out, indent, unit.definition);
    for (const auto& variant : unit.variants) PrintVariant(out, unit, *variant);
}

void PrintCategory(std::ostream& out, const CategoryNode& category) {
    // Any nonzero isBasic prints "basic".
    out << "Category " << category.id << ": " << Quoted(category.name) << " ("
        << (category.isBasic ? "basic" : "compound") << ", "
        << CountText(category.unitCount(), "unit", "units") << ")\n";
    if (!category.firstCategoryName.empty() || !category.secondCategoryName.empty()) {
        out << "  component names: " << Quoted(category.firstCategoryName) << ", "
            << Quoted(category.secondCategoryName) << '\n';
    }
    PrintDefinition(out, "  ", category.definition);
    for (const auto& unit : category.units) PrintUnit(out, category, *unit);
}

}  // namespace

std::string ShortestDoubleText(double value) {
    char text[64];
    // With no format given, to_chars writes the shortest text that reads back exactly: 0.1 gives
    // "0.1", 1e300 gives "1e+300".
    const auto result = std::to_chars(text, text + sizeof text, value);
    return std::string(text, result.ptr);
}

void PrintDatabase(const UnitDatabase& db, std::ostream& out) {
    out << CountText(db.categoryCount(), "category", "categories") << '\n';
    for (const auto& category : db.categories) PrintCategory(out, *category);
}

}  // namespace quillon
