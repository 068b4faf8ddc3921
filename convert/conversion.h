#pragma once
// Converting a value between units: the one entry point the main window and the
// results list call. The engine works on the window's selections and values
// given as plain data and reports through small interfaces; it shows nothing.
//
// Caller's part, in both modes: move the controls into the fields before the
// call (the window's data exchange from controls to fields). The engine calls
// FieldWriter::WriteFields whenever the fields are to be moved back to the
// controls, and MessageSink::ShowMessage the moment a walk fails.

#include <cstdint>

#include "convert/category_index.h"
#include "store/messages.h"
#include "store/unit_database.h"

namespace quillon {

inline constexpr const char* kWalkFailedMessage =
    "No default value find! Please redefine unit value.";

// Compound conversions that have no answer say so instead of showing a number:
// component categories that fit neither the other side nor the category's own
// plain units, and a rate that would be divided by 0.
inline constexpr const char* kUnitsDoNotFitMessage =
    "Cannot convert between these units! Please choose units whose categories fit each other.";
inline constexpr const char* kDivisionByZeroMessage =
    "Cannot divide by 0! Please enter a value or amount other than 0.";

// A unit list and its prefix list: the selected positions, which are node ids;
// -1 when nothing is selected.
struct UnitSelection {
    int32_t unit = -1;
    int32_t variant = -1;
};

// The main window's selections and value fields, as a conversion reads them.
struct ConversionFields {
    int32_t category = -1;       // 1000
    UnitSelection input;         // 1002, 1009
    UnitSelection output;        // 1004, 1010
    UnitSelection inputFirst;    // 1021, 1020 (compound rows)
    UnitSelection inputSecond;   // 1008, 1016
    UnitSelection outputFirst;   // 1019, 1018
    UnitSelection outputSecond;  // 1015, 1017
    double inputValue = 0.0;     // 1001
    double outputValue = 0.0;    // 1003
    double inputAmount = 0.0;    // 1013
    double outputAmount = 0.0;   // 1014
};

// A unit and, when it has variants, one of them; null for none.
struct UnitChoice {
    const UnitNode* unit = nullptr;
    const VariantNode* variant = nullptr;
};

// What the results list converts between: nodes of the store given outright
// instead of taken from the window's selectors.
struct ExplicitConversion {
    const CategoryNode* category = nullptr;
    UnitChoice input;
    UnitChoice output;
};

class FieldWriter {
   public:
    virtual ~FieldWriter() = default;
    // Moves the fields to the window's controls (data exchange to controls).
    virtual void WriteFields(const ConversionFields& fields) = 0;
};

struct ConversionHooks {
    MessageSink* messages = nullptr;  // walk failures; null shows nothing
    FieldWriter* writer = nullptr;    // null when there are no controls
    // Indexes to reuse over many conversions of an unchanged store; null
    // indexes afresh for this call.
    ConversionCache* cache = nullptr;
};

// Current-selection mode: converts fields.inputValue from the selected input
// unit to the selected output unit of the selected category, stores the result
// in fields.outputValue and returns it (compound categories use the component
// rows and amounts too).
double Convert(const UnitDatabase& db, ConversionFields& fields, const ConversionHooks& hooks);

// Explicit mode: converts fields.inputValue between the given units of the
// given category and returns the result without storing it. Temperatures still
// take the input unit from the window's selection, and compound categories
// convert the window's selections whatever is given. A failing walk sets
// fields.outputValue to 1.0 all the same.
double Convert(const UnitDatabase& db, ConversionFields& fields, const ExplicitConversion& target,
               const ConversionHooks& hooks);

}  // namespace quillon
