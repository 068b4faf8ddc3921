#include "convert/conversion_context.h"

namespace quillon {

UnitChoice FindChoice(const CategoryNode* category, const UnitSelection& selection) {
    UnitChoice choice;
    choice.unit = FindUnit(category, selection.unit);
    choice.variant = FindVariant(choice.unit, selection.variant);
    return choice;
}

ConversionContext::ConversionContext(const UnitDatabase& db, ConversionFields& fields,
                                     const ConversionHooks& hooks)
    : db_(db),
      fields_(fields),
      messages_(hooks.messages),
      writer_(hooks.writer),
      cache_(hooks.cache ? *hooks.cache : ownCache_) {}

double ConversionContext::ResolveToDefault(const CategoryNode* category, UnitChoice choice,
                                           double start, WalkRule rule) {
    // Without a category there is no unit either; such a walk ends at its first step.
    if (!category || !choice.unit) return start;
    const WalkResult walk =
        WalkToDefault(cache_.IndexOf(*category), choice.unit, choice.variant, start, rule);
    if (walk.completed) return walk.value;

    ReportFailedWalk();
    fields_.outputValue = 1.0;
    return 1.0;
}

void ConversionContext::ReportFailedWalk() {
    ShowMessage(kWalkFailedMessage);
    // The message box let the user act; indexes built before it may be stale.
    cache_.Clear();
}

void ConversionContext::WriteFields() {
    if (writer_) writer_->WriteFields(fields_);
}

void ConversionContext::ShowMessage(const char* text) {
    if (messages_) messages_->ShowMessage(text, kAppName);
}

}  // namespace quillon
