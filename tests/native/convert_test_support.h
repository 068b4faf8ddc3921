#pragma once
// Small hand-built databases and recorders for the conversion engine's tests.

#include <bit>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "convert/conversion.h"
#include "store/messages.h"
#include "store/unit_database.h"
#include "tests/support/test_database.h"

namespace quillon {

namespace convert_test {

// Builds a store node by node with the shared test builder; ids are
// positions, as the store keeps them.
class DatabaseBuilder {
   public:
    CategoryNode& Category(const std::string& name, int32_t isBasic = 1) {
        return test_database::AddCategory(db, name, isBasic != 0);
    }

    // A unit with its own relation: one unit = factor refUnit (refVariant).
    UnitNode& Unit(CategoryNode& category, const std::string& name, double factor,
                   const std::string& refUnit, const std::string& refVariant = "",
                   int32_t isDefault = 0) {
        return test_database::AddUnit(
            db, category, name, test_database::Equals(factor, refUnit, refVariant, isDefault != 0));
    }

    // A combined unit of a compound category: first category per second.
    UnitNode& Combined(CategoryNode& category, const std::string& name, const std::string& first,
                       const std::string& second, int32_t isDefault = 0) {
        UnitNode& unit = Unit(category, name, 1.0, name, "", isDefault);
        test_database::MakeCombined(unit, first, second);
        return unit;
    }

    VariantNode& Variant(UnitNode& unit, const std::string& name, double factor,
                         const std::string& refUnit, const std::string& refVariant,
                         int32_t isDefault = 0) {
        return test_database::AddVariant(
            db, unit, name, test_database::Equals(factor, refUnit, refVariant, isDefault != 0));
    }

    UnitDatabase db;
};

// What a conversion showed and wrote, in order.
struct Event {
    enum Kind { Message, Write } kind;
    std::string text;     // message text
    std::string caption;  // message caption
    double output = 0.0;  // output value at a write
};

class Recorder : public MessageSink, public FieldWriter {
   public:
    void ShowMessage(const std::string& text, const std::string& caption) override {
        events.push_back({Event::Message, text, caption, 0.0});
    }
    void WriteFields(const ConversionFields& fields) override {
        events.push_back({Event::Write, "", "", fields.outputValue});
    }

    ConversionHooks Hooks() { return {this, this, nullptr}; }
    int Count(Event::Kind kind) const {
        int count = 0;
        for (const auto& event : events) count += event.kind == kind;
        return count;
    }
    int Messages() const { return Count(Event::Message); }
    int Writes() const { return Count(Event::Write); }
    // The output value of the last write: what the output field shows.
    double Shown() const {
        for (auto it = events.rbegin(); it != events.rend(); ++it) {
            if (it->kind == Event::Write) return it->output;
        }
        return -12345.0;
    }

    std::vector<Event> events;
};

inline uint64_t Bits(double value) {
    return std::bit_cast<uint64_t>(value);
}

}  // namespace convert_test

}  // namespace quillon
