#pragma once
// The logic of the two unit editors over the store: what each handler does to
// the editor's picture of its controls (EditorView) and to the unit database.
// One class serves both dialogs; EditorRules holds where they differ. Every
// change to the database is written to its current file at once.
//
// Nodes are never kept across calls: lists are unsorted, so a list position is
// the id of the node shown there, and nodes are looked up again by position.
// The one exception is the "Equal to" choice, which is kept by name: an
// insert moves positions, and the relation must name what the user chose.
//
// When a write fails (other than on the read-only factory file, which refuses
// every write by design) the user is told, the changes stay in memory, and
// Exit neither re-reads the file nor lets the main window do so: the user can
// still save them with Save As. The same holds when the file could not be
// read as the editor opened (nothing is then written to it), when it has the
// read-only attribute, and when another program changed it since this one
// last read or wrote it and the user chose not to overwrite it.

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "convert/number_text.h"
#include "editors/editor_actions.h"
#include "editors/editor_messages.h"
#include "editors/editor_rules.h"
#include "editors/editor_state.h"
#include "editors/editor_view.h"
#include "store/qvx_file.h"
#include "store/unit_database.h"

namespace quillon {

class UnitEditorModel {
   public:
    // Starts from an empty picture (value 0, boxes unticked) and reloads db
    // from its current file, so that the editor shows what the file holds.
    UnitEditorModel(UnitDatabase& db, EditorState& state, EditorMessages& messages,
                    const EditorRules& rules);
    UnitEditorModel(const UnitEditorModel&) = delete;
    UnitEditorModel& operator=(const UnitEditorModel&) = delete;

    EditorView& View() { return m_view; }
    const EditorView& View() const { return m_view; }

    // The dialog's start: lists filled, then the category at handedCategory
    // (the main window's) chosen. On the factory file the user is told first
    // that edits made here are not kept.
    void Open(int handedCategory);

    // Runs the handler for notification on control; false when there is none
    // (the dialog then leaves the notification to the framework).
    bool Handle(EditorControl control, EditorNotification notification);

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
    // A choice in an "Equal to" list, a default box clicked.
    void SomethingEdited();
    // The user typed in the definition box: the text is theirs to store.
    void DefinitionEdited();
    void ComponentCategoryFocused();
    void ComponentCategoryChosen();
    void CombinedClicked();

    // Adds what is new and updates what exists, in two passes (see .cpp).
    void AddModify();
    // Puts new items before the selected ones.
    void Insert();
    // Each deletes the selected item with everything below it; nothing
    // happens when nothing is selected at that level. A unit or prefix that
    // other items name in "Equal to", and the default unit, are deleted only
    // after the user said Yes.
    void DeleteSelectedCategory();
    void DeleteSelectedUnit();
    void DeleteSelectedPrefix();
    // What leaving the editor does first. With a typed name or definition
    // that is not stored, the user is asked whether to store it: Yes asks the
    // dialog to store it (as Add/Modify) before the Exit steps, No leaves
    // without it, Cancel stays in the editor.
    enum class ExitStep { Leave, StoreFirst, Stay };
    ExitStep ExitRequested();
    // A name typed into a box names no item of the store yet, or the
    // definition box holds text the user typed that its item does not hold.
    bool HasUnstoredEdits() const;
    // The steps of "Exit" before the dialog closes.
    void Exit();
    // True when changes could not be written to the file and live only in
    // memory: whoever reloads the database afterwards must not read the file.
    bool HasUnwrittenChanges() const { return m_unwritten; }
    // The user's decimal separator, with which the value box is read.
    void SetNumberSeparators(NumberSeparators separators) { m_separators = separators; }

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
        static ItemFields Of(UnitRecord& record, bool isVariant);
        static ItemFields Of(UnitNode& unit);
        static ItemFields Of(VariantNode& variant);
    };

    // What the user chose in the "Equal to" lists, by name, with the category
    // whose units the lists showed.
    struct Reference {
        std::string category;
        std::string unit;
        std::string variant;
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
        bool definitionEdited = false;
        std::optional<Reference> reference;
    };

    enum class Pass { kAddModify, kInsert };

    // One level of a pass (the unit or the prefix level), see EditLevel.
    template <typename Node>
    struct Level;
    template <typename Node>
    struct LevelOutcome {
        Node* node = nullptr;  // the node at the saved position afterwards
        bool named = false;    // the box named an item
        bool created = false;  // the pass made it
        bool failed = false;   // it was named but could not be made
    };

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
    // Positions of the items named in the three name boxes, -1 for a name
    // that names none (or an empty box, or a level whose parent is missing).
    struct TypedItems {
        int category = -1;
        int unit = -1;
        int prefix = -1;
    };
    TypedItems FindTypedItems() const;
    // A new name too long to be stored whole is refused with a message
    // rather than cut; false when one was.
    bool NewNamesFit(const EditValues& in);
    std::optional<Reference> ChosenReference() const;
    // Add/Modify on an existing category of the other editor's kind asks
    // before it changes the kind; false when the user said No.
    bool KindChangeAllowed(const std::string& categoryText);
    // One pass of Add/Modify or Insert; true when it reached a category (and
    // so has something to write). See the .cpp.
    bool RunPass(Pass pass, const EditValues& in);
    template <typename Parent, typename Node>
    LevelOutcome<Node> EditLevel(Pass pass, Parent& parent, const CategoryNode& category,
                                 const Level<Node>& level, const EditValues& in);
    // The end of an action that reached a category: the file written, the
    // prefix level and the boxes shown as the store now stands.
    void FinishAction();
    // The end of every Add/Modify and Insert: both buttons wait for a change.
    void EndAction();
    // True when the "Equal to" choice names a unit of category.
    bool ReferenceInto(const CategoryNode& category, const EditValues& in) const;
    static void RelateToItself(UnitNode& unit);
    CategoryNode* AddOrFindCategory(Pass pass, const EditValues& in);
    // Insert stops at a compound category in the unit editor; true when
    // units may be inserted into category.
    bool InsertReachesUnits(const CategoryNode& category);
    void WriteRelation(const CategoryNode& category, const ItemFields& item, const EditValues& in);
    // Writes the file; a failure other than the factory file's refusal is
    // reported and remembered.
    int WriteFile();
    bool OnFactoryFile() const;
    // Asks before a delete that leaves items unable to convert; true to go on.
    bool UnitDeleteConfirmed(const CategoryNode& category, const UnitNode& unit);
    bool PrefixDeleteConfirmed(const CategoryNode& category, const UnitNode& unit,
                               const VariantNode& variant);
    // Shows in the definition box what storing it would keep for the item
    // named in a box just typed in: its own text, or nothing for a new item.
    template <typename Node>
    void FollowTypedName(DefinitionTarget level, const std::vector<std::unique_ptr<Node>>* nodes,
                         const std::string& text);

    UnitDatabase& m_db;
    EditorState& m_state;
    EditorMessages& m_messages;
    const EditorRules& m_rules;
    EditorView m_view;
    // The definition box holds text the user typed, not one loaded from an item.
    bool m_definitionEdited = false;
    // The category whose units the "Equal to" lists show.
    std::string m_equalToCategory;
    // A write failed or was declined; the changes are in memory only.
    bool m_unwritten = false;
    NumberSeparators m_separators;
    // Something was changed (and written, or tried) since the editor opened.
    bool m_changed = false;
    // Why the file could not be read when the editor opened; nothing is
    // written to it then.
    std::optional<ReadResult> m_readFailure;
    // The value the box was last given, in FormatValue's form: while the box
    // still shows it, it reads with the point whatever the user's separators.
    std::string m_writtenValueText;
};

}  // namespace quillon
