#pragma once
// What the controls of a unit editor show, as plain data. The editors' logic
// reads and changes this picture; the dialog copies the user's changes into it
// before each handler and shows it afterwards. Combo boxes behave here as the
// platform's do: a reset list selects nothing and empties its edit field, and
// selecting an entry puts its text into the field.

#include <string>
#include <vector>

namespace quillon {

struct ComboState {
    std::vector<std::string> items;
    int selection = -1;  // -1: nothing selected
    std::string text;    // the edit field
    bool enabled = true;

    // New entries; nothing selected and the edit field empty.
    void Fill(std::vector<std::string> names);
    void Clear() { Fill({}); }
    void EmptyAndDisable();
    // Selects index and shows its text; an index outside the list selects
    // nothing and empties the field.
    void Select(int index);
    bool HasSelection() const { return selection >= 0; }
};

struct EditorView {
    ComboState category;        // 1036
    ComboState unit;            // 1037 (1058 in the compound editor)
    ComboState prefix;          // 1038 (1057)
    ComboState refUnit;         // "Equal to" unit: 1044 (1073)
    ComboState refPrefix;       // "Equal to" prefix: 1045 (1072)
    ComboState firstCategory;   // compound editor only: 1053
    ComboState secondCategory;  // compound editor only: 1054

    bool unitDefault = false;  // 1066 (1068)
    bool unitDefaultEnabled = true;
    bool prefixDefault = false;  // 1067 (1069)
    bool prefixDefaultEnabled = true;
    bool combined = false;  // compound editor only: 1070
    bool combinedEnabled = true;

    std::string valueText = "0";  // 1032 (1071)
    bool valueEnabled = true;
    std::string label;       // 1064, the name after "Definition for "
    std::string definition;  // 1063
    bool definitionEnabled = true;

    bool addModifyEnabled = true;  // 1039
    bool insertEnabled = true;     // 1050
    bool deleteUnitEnabled = true;
    bool deletePrefixEnabled = true;
};

}  // namespace quillon
