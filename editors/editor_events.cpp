/*
 * Routes a control notification to the UnitEditorModel handler that answers it. HandleNotification
 * sends every click to HandleButton, handles the value box and the definition edit itself, and
 * passes the other controls to HandleList. Each returns whether a handler ran, so the dialog can
 * let unhandled notifications fall through.
 */
#include "editors/editor_events.h"

namespace {

using C = EditorControl;
using N = EditorNotification;

bool HandleList(UnitEditorModel& model, C control, N notification) {
    switch (control) {
        case C::Category:
            if (notification == N::Focus) model.CategoryFocused();
            if (notification == N::Chosen) model.CategoryChosen();
            if (notification == N::Changed) model.CategoryTyped();
            // A click never gets here, so these boxes handle focus, a final choice and typed text;
            // a moving selection runs nothing and reports false.
            return notification != N::SelectionChanged;
        case C::Unit:
            if (notification == N::Focus) model.UnitFocused();
            if (notification == N::Chosen) model.UnitChosen();
            if (notification == N::Changed) model.UnitTyped();
            return notification != N::SelectionChanged;
        case C::Prefix:
            if (notification == N::Focus) model.PrefixFocused();
            if (notification == N::Chosen) model.PrefixChosen();
            if (notification == N::Changed) model.PrefixTyped();
            return notification != N::SelectionChanged;
        case C::ReferenceUnit:
            // In the reference unit list a moving selection already updates the model, and a final
            // choice also counts as an edit.
            if (notification == N::SelectionChanged) model.ReferenceUnitChanged();
            if (notification == N::Chosen) model.SomethingEdited();
            return notification == N::SelectionChanged || notification == N::Chosen;
        case C::ReferencePrefix:
            if (notification == N::Chosen) model.SomethingEdited();
            return notification == N::Chosen;
        case C::FirstCategory:
        case C::SecondCategory:
            // Both component category lists run the same handlers; the model is not told which
            // list it was.
            if (notification == N::Focus) model.ComponentCategoryFocused();
            if (notification == N::Chosen) model.ComponentCategoryChosen();
            return notification == N::Focus || notification == N::Chosen;
        // Any other control reports false; so do typed text in the reference lists and
        // notifications not named above.
        default:
            return false;
    }
}

bool HandleButton(UnitEditorModel& model, C control) {
    switch (control) {
        // Either default check box runs the same handler as a final choice in a reference list.
        case C::UnitDefault:
        case C::PrefixDefault:
            model.SomethingEdited();
            return true;
        case C::Combined:
            model.CombinedClicked();
            return true;
        case C::AddModify:
            model.AddModify();
            return true;
        case C::Insert:
            model.Insert();
            return true;
        case C::DeleteCategory:
            model.DeleteSelectedCategory();
            return true;
        case C::DeleteUnit:
            model.DeleteSelectedUnit();
            return true;
        case C::DeletePrefix:
            model.DeleteSelectedPrefix();
            return true;
        default:
            return false;
    }
}

}  // namespace

bool HandleNotification(UnitEditorModel& model, EditorControl control,
                        EditorNotification notification) {
    // Every click goes to the button table whatever the control, so a click on a list or the value
    // box finds no handler there and returns false.
    if (notification == N::Clicked) return HandleButton(model, control);
    switch (control) {
        case C::Value:
            if (notification == N::Focus) model.ValueFocused();
            if (notification == N::Changed) model.ValueChanged();
            return notification == N::Focus || notification == N::Changed;
        case C::Definition:
            if (notification == N::Changed) model.DefinitionEdited();
            return notification == N::Changed;
        default:
            return HandleList(model, control, notification);
    }
}
