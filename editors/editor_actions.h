#pragma once

namespace quillon {

// A user's action on a control of a unit editor, by the control's role and
// what happened to it. The dialogs translate their control ids and
// notification codes into these; the editor logic decides what each runs.

enum class EditorControl {
    Category,
    Unit,
    Prefix,
    UnitDefault,
    PrefixDefault,
    Value,
    ReferenceUnit,
    ReferencePrefix,
    FirstCategory,
    SecondCategory,
    Combined,
    Definition,
    AddModify,
    Insert,
    DeleteCategory,
    DeleteUnit,
    DeletePrefix,
};

enum class EditorNotification {
    Focus,             // the control got the keyboard focus
    Chosen,            // an entry of a list was picked (the choice is final)
    SelectionChanged,  // the selection of a list moved
    Changed,           // text typed into a box or an edit
    Clicked,           // a button or a box clicked
};

}  // namespace quillon
