#pragma once
// The logic of the two unit editors over the store: what each handler does to
// the editor's picture of its controls (EditorView) and to the unit database.
// One class serves both dialogs; EditorRules holds where they differ. Every
// change to the database is written to its current file at once.
//
// Nodes are never kept across calls: lists are unsorted, so a list position is
// the id of the node shown there, and nodes are looked up again by position.

#include <optional>
#include <string>

#include "editors/editor_rules.h"
#include "editors/editor_state.h"
#include "editors/editor_view.h"
#include "store/messages.h"
#include "store/unit_database.h"

class UnitEditorModel {
   public:
    // Starts from an empty picture (value 0, boxes unticked) and reloads db
    // from its current file, so that the editor shows what the file holds.
    UnitEditorModel(UnitDatabase& db, EditorState& state, MessageSink& messages,
                    const EditorRules& rules);
    UnitEditorModel(const UnitEditorModel&) = delete;
    UnitEditorModel& operator=(const UnitEditorModel&) = delete;

    EditorView& View() { return m_view; }
    const EditorView& View() const { return m_view; }
    const EditorRules& Rules() const { return m_rules; }

    // The dialog's start: lists filled, then the category at handedCategory
    // (the main window's) chosen.
    void Open(int handedCategory);

    // Handlers, named by control and what the user did.
    void CategoryFocused();
    void CategoryChosen();
    void CategoryTyped();
    void UnitFocused();
    void UnitChosen();
    void UnitTyped();
    void PrefixFocused();
    void PrefixChosen();
    void PrefixTyped();
    void ValueFocused();
    void ValueChanged();
    // A new "Equal to" unit: its variants are listed with the default selected.
    void ReferenceUnitChanged();
    // A choice in an "Equal to" list, a default box clicked, the definition edited.
    void SomethingEdited();
    void ComponentCategoryFocused();
    void ComponentCategoryChosen();
    void CombinedClicked();

    // Adds what is new and updates what exists, in two passes (see .cpp).
    void AddModify();
    // Puts new items before the selected ones.
    void Insert();
    // Each deletes the selected item with everything below it; nothing
    // happens when nothing is selected at that level.
    void DeleteSelectedCategory();
    void DeleteSelectedUnit();
    void DeleteSelectedPrefix();
    // The steps of "Exit" before the dialog closes.
    void Exit();

   private:
    // The fields that units and variants share: the "Equal to" relation and
    // the compound definition.
    struct ItemFields {
        double* factor;
        std::string* refUnitName;
        std::string* refVariantName;
        int32_t* isPlain;
        std::string* firstCategoryName;
        std::string* secondCategoryName;
        bool isVariant;
        static ItemFields Of(UnitNode& unit);
        static ItemFields Of(VariantNode& variant);
    };

    // The dialog values an Add/Modify or Insert pass works from.
    struct EditValues {
        std::string category;
        std::string unit;
        std::string prefix;
        std::string definition;
        double value = 0.0;
        bool unitDefault = false;
        bool prefixDefault = false;
        bool combined = false;
    };

    enum class Pass { kAddModify, kInsert };

    CategoryNode* SelectedCategory() const;
    UnitNode* SelectedUnit() const;
    VariantNode* SelectedVariant() const;
    // The item whose relation the editor shows for unit: its default variant
    // when it has variants, else the unit itself.
    std::optional<ItemFields> DefaultItemOf(UnitNode* unit) const;
    // The same for the selected unit and prefix.
    std::optional<ItemFields> SelectedItem() const;
    bool EditsCategory(const CategoryNode* category) const;

    void SaveSelection();
    void FillCategoryList();
    void FillUnitList(const CategoryNode* category);
    void FillPrefixList(const UnitNode* unit);
    void SetChecksFromStore();
    void ShowDefinition(const std::string& name, const std::optional<std::string>& definition);
    void EnableUnitLevel();
    void LeaveOnlyCategoryBox();
    void ApplyUnitTextRule();
    void ShowRelation(const std::optional<ItemFields>& item);
    void FillEqualToLists(const std::optional<ItemFields>& item);
    void FillReferencePrefixes(const std::string* variantName);

    // Compound editor only.
    void ShowCombinedDefinition(const ItemFields& item);
    void ApplyCombinedUnitRule();
    void ListAllCategories(ComboState& list);
    void WriteCombinedDefinition(const ItemFields& item, bool combined);

    bool ReadValues(EditValues& values) const;
    // One pass of Add/Modify or Insert; see the .cpp.
    void RunPass(Pass pass);
    // The end of every pass that reached a category: the file written, the
    // prefix level and the boxes shown as the store now stands.
    void FinishPass();
    CategoryNode* AddOrFindCategory(Pass pass, const EditValues& in);
    // Insert stops at a compound category in the unit editor; true when
    // units may be inserted into category.
    bool InsertReachesUnits(const CategoryNode& category);
    void WriteRelation(const CategoryNode& category, const ItemFields& item, double value);
    int WriteFile();

    UnitDatabase& m_db;
    EditorState& m_state;
    MessageSink& m_messages;
    const EditorRules& m_rules;
    EditorView m_view;
};
