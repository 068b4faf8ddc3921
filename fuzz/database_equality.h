/*
 * Walks two unit databases in step, categories, then each category's units, then each unit's
 * variants, and records the path of the first field that disagrees, such as
 * "categories[0].units[2].factor". Every comparison goes through Differs, which writes into the
 * single string difference_ only while it is still empty. Later fields are still compared but
 * cannot replace that first place. The free FirstDifference makes a fresh Comparer for each call,
 * so no earlier result carries over.
 */
#pragma once
// Compares two unit trees field by field and names the first difference, so
// that a failed round trip says where it went wrong.

#include <cstdint>
#include <cstring>
#include <string>

#include "store/unit_database.h"

namespace quillon {

namespace database_equality {

// Factors compare by their bits: a NaN must keep its payload and -0 its sign.
inline bool SameBits(double a, double b) {
    uint64_t bitsA;
    uint64_t bitsB;
    // Copying the bytes keeps the read defined behaviour; with == instead, a NaN would never equal
    // itself and 0.0 would equal -0.0.
    std::memcpy(&bitsA, &a, sizeof a);
    std::memcpy(&bitsB, &b, sizeof b);
    return bitsA == bitsB;
}

class Comparer {
   public:
    // Empty when the trees are equal.
    std::string FirstDifference(const UnitDatabase& a, const UnitDatabase& b) {
        // When the category counts differ, no category is compared and the result is "categories
        // count".
        if (Size("categories", a.categories.size(), b.categories.size())) {
            for (std::size_t i = 0; i < a.categories.size(); ++i) {
                Category("categories[" + std::to_string(i) + "]", *a.categories[i],
                         *b.categories[i]);
            }
        }
        return difference_;
    }

   private:
    bool Differs(const std::string& place, bool equal) {
        // Every place passed here has a prefix, so an empty difference_ means nothing has differed
        // yet.
        if (!equal && difference_.empty()) difference_ = place;
        return !equal;
    }
    bool Size(const std::string& place, std::size_t a, std::size_t b) {
        // Returns the opposite of Differs: true when the counts agree. For example, 3 units
        // against 2 records "categories[0].units count" and returns false.
        return !Differs(place + " count", a == b);
    }

    // Shared by all three node kinds; any Node used here must have these five members.
    template <typename Node>
    void CommonFields(const std::string& at, const Node& a, const Node& b) {
        Differs(at + ".name", a.name == b.name);
        Differs(at + ".id", a.id == b.id);
        Differs(at + ".firstCategoryName", a.firstCategoryName == b.firstCategoryName);
        Differs(at + ".secondCategoryName", a.secondCategoryName == b.secondCategoryName);
        Differs(at + ".definition", a.definition == b.definition);
    }

    template <typename Node>
    void RelationFields(const std::string& at, const Node& a, const Node& b) {
        Differs(at + ".categoryName", a.categoryName == b.categoryName);
        Differs(at + ".factor", SameBits(a.factor, b.factor));
        Differs(at + ".isDefault", a.isDefault == b.isDefault);
        Differs(at + ".refUnitName", a.refUnitName == b.refUnitName);
        Differs(at + ".refVariantName", a.refVariantName == b.refVariantName);
        Differs(at + ".isPlain", a.isPlain == b.isPlain);
        Differs(at + ".reservedText", a.reservedText == b.reservedText);
    }

    void Category(const std::string& at, const CategoryNode& a, const CategoryNode& b) {
        CommonFields(at, a, b);
        Differs(at + ".isBasic", a.isBasic == b.isBasic);
        // The loop below indexes b by a's positions, so it may run only when both lists have the
        // same length.
        if (!Size(at + ".units", a.units.size(), b.units.size())) return;
        for (std::size_t i = 0; i < a.units.size(); ++i) {
            Unit(at + ".units[" + std::to_string(i) + "]", *a.units[i], *b.units[i]);
        }
    }

    void Unit(const std::string& at, const UnitNode& a, const UnitNode& b) {
        CommonFields(at, a, b);
        RelationFields(at, a, b);
        if (!Size(at + ".variants", a.variants.size(), b.variants.size())) return;
        for (std::size_t i = 0; i < a.variants.size(); ++i) {
            Variant(at + ".variants[" + std::to_string(i) + "]", *a.variants[i], *b.variants[i]);
        }
    }

    void Variant(const std::string& at, const VariantNode& a, const VariantNode& b) {
        CommonFields(at, a, b);
        RelationFields(at, a, b);
        Differs(at + ".unitName", a.unitName == b.unitName);
        Differs(at + ".reservedWord", a.reservedWord == b.reservedWord);
    }

    // Never reset, so a Comparer answers correctly for one comparison only.
    std::string difference_;
};

inline std::string FirstDifference(const UnitDatabase& a, const UnitDatabase& b) {
    return Comparer().FirstDifference(a, b);
}

}  // namespace database_equality

}  // namespace quillon
