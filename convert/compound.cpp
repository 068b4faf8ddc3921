#include "convert/compound.h"

#include <optional>
#include <string>

#include "convert/orientation.h"
#include "store/component_names.h"

namespace quillon {

namespace {

const UnitSelection& SideSelection(const ConversionFields& fields, ConversionSide side) {
    return side == ConversionSide::Input ? fields.input : fields.output;
}

const UnitSelection& RowSelection(const ConversionFields& fields, ConversionSide side,
                                  ComponentRow row) {
    if (side == ConversionSide::Input) {
        return row == ComponentRow::First ? fields.inputFirst : fields.inputSecond;
    }
    return row == ComponentRow::First ? fields.outputFirst : fields.outputSecond;
}

double RowStartValue(const ConversionFields& fields, ConversionSide side, ComponentRow row) {
    if (side == ConversionSide::Input) {
        return row == ComponentRow::First ? fields.inputValue : fields.inputAmount;
    }
    return row == ComponentRow::First ? 1.0 : fields.outputAmount;
}

UnitChoice SideChoice(const UnitDatabase& db, const ConversionFields& fields, ConversionSide side) {
    return FindChoice(FindCategory(db, fields.category), SideSelection(fields, side));
}

}  // namespace

ComponentCategoryPair ComponentCategories(const UnitDatabase& db, const ConversionFields& fields,
                                          ConversionSide side) {
    const UnitChoice combined = SideChoice(db, fields, side);
    if (!combined.unit || combined.unit->isPlain == 1) return {};
    const ComponentNames names = ComponentNamesOf(combined.unit, combined.variant);
    if (!names.first) return {};
    return {CategoryNamed(db, *names.first), CategoryNamed(db, *names.second)};
}

const CategoryNode* ComponentCategory(const UnitDatabase& db, const ConversionFields& fields,
                                      ConversionSide side, ComponentRow row) {
    const UnitChoice combined = SideChoice(db, fields, side);
    const ComponentNames names = ComponentNamesOf(combined.unit, combined.variant);
    if (!names.first) return nullptr;
    return CategoryNamed(db, row == ComponentRow::First ? *names.first : *names.second);
}

UnitChoice ComponentChoice(const UnitDatabase& db, const ConversionFields& fields,
                           ConversionSide side, ComponentRow row) {
    return FindChoice(ComponentCategory(db, fields, side, row), RowSelection(fields, side, row));
}

std::string RateText(const UnitDatabase& db, const ConversionFields& fields, ConversionSide side,
                     const std::string& value, const std::string& amount) {
    const UnitChoice combined = SideChoice(db, fields, side);
    if (!combined.unit || combined.unit->isPlain == 1) return {};
    const UnitChoice first = ComponentChoice(db, fields, side, ComponentRow::First);
    const UnitChoice second = ComponentChoice(db, fields, side, ComponentRow::Second);
    if (!first.unit || !second.unit) return {};
    const auto shown = [](const UnitChoice& choice) -> const std::string& {
        return choice.variant ? choice.variant->name : choice.unit->name;
    };
    return value + " " + shown(first) + " per " + amount + " " + shown(second);
}

double ComponentFactor(ConversionContext& context, ConversionSide side, ComponentRow row) {
    const ConversionFields& fields = context.fields();
    const CategoryNode* component = ComponentCategory(context.db(), fields, side, row);
    const UnitChoice choice = FindChoice(component, RowSelection(fields, side, row));
    const double start = RowStartValue(fields, side, row);
    if (!choice.unit) return 1.0;
    if (!choice.unit->variants.empty() && !choice.variant) return start;
    return context.ResolveToDefault(component, choice, start, WalkRule::Component);
}

namespace {

// The resolved input or output side in the compound category itself.
double ResolveSide(ConversionContext& context, ConversionSide side) {
    ConversionFields& fields = context.fields();
    const CategoryNode* category = FindCategory(context.db(), fields.category);
    const double start = side == ConversionSide::Input ? fields.inputValue : 1.0;
    return context.ResolveToDefault(category, SideChoice(context.db(), fields, side), start);
}

// No result: the output keeps its value, and the fields are written all the same.
double Fail(ConversionContext& context) {
    context.WriteFields();
    return 1.0;
}

// No right answer exists: said once, then no result.
double NoAnswer(ConversionContext& context, const char* message) {
    context.ShowMessage(message);
    return Fail(context);
}

double Finish(ConversionContext& context, bool explicitMode, double result) {
    if (explicitMode) return result;
    context.fields().outputValue = result;
    context.WriteFields();
    return result;
}

// The one-sided cases compute their formula once for the stored value and again
// for the returned one, walking (and reporting a failing walk) twice. A formula
// whose divisor turns out to be 0 has no answer, which is said once.
template <typename Formula>
double FinishTwice(ConversionContext& context, bool explicitMode, Formula formula) {
    const std::optional<double> stored = formula();
    if (!stored) return NoAnswer(context, kDivisionByZeroMessage);
    if (explicitMode) return *stored;
    context.fields().outputValue = *stored;
    context.WriteFields();
    return formula().value_or(*stored);
}

// The component factors of the rows of both sides, 1.0 for a side not read.
struct ComponentFactors {
    double in1 = 1.0;
    double in2 = 1.0;
    double out1 = 1.0;
    double out2 = 1.0;
};

// Reads the component factors of the sides asked for. Every case walks them
// in this one order (input first, output second, input second, output
// first), so that a failing walk's message comes at the same turn.
enum class FactorSides { Both, Input, Output };

ComponentFactors ReadComponentFactors(ConversionContext& context, FactorSides sides) {
    using enum ConversionSide;
    using enum ComponentRow;
    const bool input = sides != FactorSides::Output;
    const bool output = sides != FactorSides::Input;
    ComponentFactors factors;
    if (input) factors.in1 = ComponentFactor(context, Input, First);
    if (output) factors.out2 = ComponentFactor(context, Output, Second);
    if (input) factors.in2 = ComponentFactor(context, Input, Second);
    if (output) factors.out1 = ComponentFactor(context, Output, First);
    return factors;
}

std::optional<double> Quotient(double numerator, double divisor) {
    if (divisor == 0.0) return std::nullopt;
    return numerator / divisor;
}

double CombinedToCombined(ConversionContext& context, bool explicitMode,
                          const ComponentCategoryPair& in, const ComponentCategoryPair& out) {
    const ComponentFactors f = ReadComponentFactors(context, FactorSides::Both);

    if (in.first->name == out.first->name && in.second->name == out.second->name) {
        if (f.out1 == 0.0 || f.in2 == 0.0) return NoAnswer(context, kDivisionByZeroMessage);
        return Finish(context, explicitMode, (f.out2 * f.in1) / (f.out1 * f.in2));
    }
    if (out.first->name == in.second->name && in.first->name == out.second->name) {
        if (f.out1 == 0.0 || f.in1 == 0.0) return NoAnswer(context, kDivisionByZeroMessage);
        return Finish(context, explicitMode, (f.out2 * f.in2) / (f.out1 * f.in1));
    }
    return NoAnswer(context, kUnitsDoNotFitMessage);
}

// A combined input and a plain output. The plain units measure the category's
// orientation; an input the other way round is turned over first.
double CombinedToPlain(ConversionContext& context, bool explicitMode, RateOrder order) {
    using enum ConversionSide;
    if (order == RateOrder::Neither) return NoAnswer(context, kUnitsDoNotFitMessage);
    const ComponentFactors f = ReadComponentFactors(context, FactorSides::Input);
    if (order == RateOrder::Same) {
        if (f.in2 == 0.0) return NoAnswer(context, kDivisionByZeroMessage);
        return FinishTwice(context, explicitMode, [&]() -> std::optional<double> {
            const double rOut = ResolveSide(context, Output);
            return f.in1 / (rOut * f.in2);
        });
    }
    if (f.in1 == 0.0) return NoAnswer(context, kDivisionByZeroMessage);
    return FinishTwice(context, explicitMode, [&]() -> std::optional<double> {
        const double rOut = ResolveSide(context, Output);
        return f.in2 / (rOut * f.in1);
    });
}

// A plain input and a combined output: the plain rate in the output's
// component units, turned over for an output the other way round.
double PlainToCombined(ConversionContext& context, bool explicitMode, RateOrder order) {
    using enum ConversionSide;
    if (order == RateOrder::Neither) return NoAnswer(context, kUnitsDoNotFitMessage);
    const ComponentFactors f = ReadComponentFactors(context, FactorSides::Output);
    if (f.out1 == 0.0) return NoAnswer(context, kDivisionByZeroMessage);
    if (order == RateOrder::Same) {
        return FinishTwice(context, explicitMode, [&]() -> std::optional<double> {
            const double rIn = ResolveSide(context, Input);
            return rIn * f.out2 / f.out1;
        });
    }
    return FinishTwice(context, explicitMode, [&]() -> std::optional<double> {
        const double rIn = ResolveSide(context, Input);
        return Quotient(f.out2, rIn * f.out1);
    });
}

double PlainToPlain(ConversionContext& context, bool explicitMode) {
    using enum ConversionSide;
    const ComponentFactors f = ReadComponentFactors(context, FactorSides::Both);
    return FinishTwice(context, explicitMode, [&]() -> std::optional<double> {
        const double rIn = ResolveSide(context, Input);
        const double rOut = ResolveSide(context, Output);
        return rIn * f.out2 * f.in1 / (rOut * f.out1 * f.in2);
    });
}

}  // namespace

double ConvertCompound(ConversionContext& context, bool explicitMode) {
    using enum ConversionSide;
    const UnitDatabase& db = context.db();
    const ComponentCategoryPair in = ComponentCategories(db, context.fields(), Input);
    const ComponentCategoryPair out = ComponentCategories(db, context.fields(), Output);
    const bool inAll = in.first && in.second;
    const bool inAny = in.first || in.second;
    const bool outAll = out.first && out.second;
    const bool outAny = out.first || out.second;

    if (inAll && outAll) return CombinedToCombined(context, explicitMode, in, out);
    if (!inAny && !outAny) return PlainToPlain(context, explicitMode);

    // One side is plain: how the combined side stands to the plain units.
    const CategoryNode* category = FindCategory(db, context.fields().category);
    const CompoundOrientation orientation =
        category ? FindOrientation(db, *category) : CompoundOrientation{};
    if (inAny && !outAny) {
        return CombinedToPlain(context, explicitMode,
                               OrderAgainst(orientation, in.first, in.second));
    }
    if (!inAny && outAny) {
        return PlainToCombined(context, explicitMode,
                               OrderAgainst(orientation, out.first, out.second));
    }
    // Components found on one side and half missing on the other.
    return NoAnswer(context, kUnitsDoNotFitMessage);
}

}  // namespace quillon
