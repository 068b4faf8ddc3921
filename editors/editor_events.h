#pragma once
// Which handler of the editor logic a user's action on a control runs. The
// dialogs translate their control ids and notification codes into these.

#include "editors/unit_editor_model.h"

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

// Runs the handler for notification on control; false when there is none.
bool HandleNotification(UnitEditorModel& model, EditorControl control,
                        EditorNotification notification);
