#pragma once
// What one Convert call works with: the store, the window's fields, where
// messages and field writes go, and the name indexes of the categories walked.

#include "convert/category_index.h"
#include "convert/conversion.h"
#include "convert/walk.h"
#include "store/unit_database.h"

namespace quillon {

// The unit at selection.unit of category (null category: none) and its variant
// at selection.variant.
UnitChoice FindChoice(const CategoryNode* category, const UnitSelection& selection);

class ConversionContext {
   public:
    ConversionContext(const UnitDatabase& db, ConversionFields& fields,
                      const ConversionHooks& hooks);
    ConversionContext(const ConversionContext&) = delete;
    ConversionContext& operator=(const ConversionContext&) = delete;

    const UnitDatabase& db() const { return db_; }
    ConversionFields& fields() { return fields_; }

    // start times the factors on the way from choice to the default unit of
    // category. A walk that cannot get there shows the failure message, sets
    // the output value to 1.0 and gives 1.0.
    double ResolveToDefault(const CategoryNode* category, UnitChoice choice, double start,
                            WalkRule rule = WalkRule::Factor);

    // The name index of category, reused within this run of conversions.
    const CategoryIndex& IndexOf(const CategoryNode& category) { return cache_.IndexOf(category); }

    // Says that a walk cannot reach where it must; nothing else changes.
    void ReportFailedWalk();

    // Hands the fields to the writer, to be moved to the controls.
    void WriteFields();

    // Tells the user, with the program's caption.
    void ShowMessage(const char* text);

   private:
    const UnitDatabase& db_;
    ConversionFields& fields_;
    MessageSink* messages_;
    FieldWriter* writer_;
    ConversionCache ownCache_;
    ConversionCache& cache_;
};

}  // namespace quillon
