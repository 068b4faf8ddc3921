/*
 * Both Convert overloads build a ConversionContext and pass into one dispatcher. With no category
 * it only writes the fields. A non-basic category goes to the compound converter, and the
 * temperature category goes to its own converter. Any other category converts by dividing the
 * input's resolution to the default unit by the output's. Only current-selection mode stores the
 * result and writes the fields.
 */
#include "convert/conversion.h"

#include "convert/compound.h"
#include "convert/conversion_context.h"
#include "convert/temperature.h"

namespace quillon {

namespace {

// The sides a simple conversion goes between: the window's selections, or the
// ones given in explicit mode.
struct Sides {
    UnitChoice input;
    UnitChoice output;
};

double ConvertIn(ConversionContext& context, const CategoryNode* category, const Sides& sides,
                 bool explicitMode) {
    ConversionFields& fields = context.fields();
    if (!category) {
        context.WriteFields();
        return 1.0;
    }
    // Compound conversion ignores the given sides and reads the window's selections itself.
    if (category->isBasic == 0) return ConvertCompound(context, explicitMode);

    if (category->name == kTemperatureCategoryName) {
        if (explicitMode) return ConvertTemperature(context, *category, sides.output);
        const double result = ConvertTemperature(context, *category, sides.output);
        fields.outputValue = result;
        context.WriteFields();
        return result;
    }

    const double in = context.ResolveToDefault(category, sides.input, fields.inputValue);
    // Resolving 1.0 gives the output unit's size in default units. For example, an input of 5 that
    // resolves to 1.524 and an output that resolves to 1000 give 0.001524.
    const double out = context.ResolveToDefault(category, sides.output, 1.0);
    const double result = in / out;
    if (!explicitMode) {
        fields.outputValue = result;
        context.WriteFields();
    }
    return result;
}

}  // namespace

double Convert(const UnitDatabase& db, ConversionFields& fields, const ConversionHooks& hooks) {
    ConversionContext context(db, fields, hooks);
    const CategoryNode* category = FindCategory(db, fields.category);
    const Sides sides{FindChoice(category, fields.input), FindChoice(category, fields.output)};
    return ConvertIn(context, category, sides, false);
}

double Convert(const UnitDatabase& db, ConversionFields& fields, const ExplicitConversion& target,
               const ConversionHooks& hooks) {
    ConversionContext context(db, fields, hooks);
    return ConvertIn(context, target.category, {target.input, target.output}, true);
}

}  // namespace quillon
