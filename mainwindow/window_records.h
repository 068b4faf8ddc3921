#pragma once

namespace quillon {

// Two records the main window keeps about where the user is working.

// The control that last received the focus or a selection; decides what the
// definition area shows. Exactly one value at a time, None at start.
enum class FocusedField {
    None,
    Category,
    InputUnit,
    OutputUnit,
    InputVariant,
    OutputVariant,
    InputSecondUnit,
    OutputSecondUnit,
    InputSecondVariant,
    OutputSecondVariant,
    InputFirstUnit,
    InputFirstVariant,
    OutputFirstUnit,
    OutputFirstVariant,
};

// The selector pair that last received the keyboard focus; decides the scope
// of a search and where its result goes. Only focus events change it.
enum class SearchTarget {
    None,
    InputPair,
    OutputPair,
    InputFirstPart,
    InputSecondPart,
    InputSecondPrefix,
    OutputFirstPart,
    OutputSecondPart,
    OutputSecondPrefix,
};

}  // namespace quillon
