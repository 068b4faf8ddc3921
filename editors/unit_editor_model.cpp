// What the unit editors show, and how focusing, choosing and typing in the
// boxes change it. The changes to the store are unit_editor_changes.cpp.

#include "editors/unit_editor_model.h"

#include <memory>
#include <vector>

#include "convert/number_text.h"
#include "convert/shown_text.h"
#include "editors/node_lists.h"
#include "store/default_node.h"
#include "store/factory_file.h"

namespace quillon {

using namespace node_lists;

namespace {

// Position of the last node carrying name, or -1.
template <typename Node>
int LastPositionOfName(const NodeList<Node>& nodes, const std::string& name) {
    int position = -1;
    for (std::size_t i = 0; i < nodes.size(); ++i) {
        if (nodes[i]->name == name) position = static_cast<int>(i);
    }
    return position;
}

// Where SaveSelection leaves a list's position: its selection, or, while the
// user types over the entry they chose, that entry's position still, so that
// Insert puts the new item before it.
int PositionToSave(const ComboState& list, int saved) {
    if (list.HasSelection()) return list.selection;
    const bool typedOver = !list.items.empty() && !list.text.empty();
    return typedOver && saved < static_cast<int>(list.items.size()) ? saved : -1;
}

}  // namespace

UnitEditorModel::ItemFields UnitEditorModel::ItemFields::Of(UnitRecord& record, bool isVariant) {
    return {&record.factor,  &record.refUnitName,       &record.refVariantName,
            &record.isPlain, &record.firstCategoryName, &record.secondCategoryName,
            isVariant};
}

UnitEditorModel::ItemFields UnitEditorModel::ItemFields::Of(UnitNode& unit) {
    return Of(unit, false);
}

UnitEditorModel::ItemFields UnitEditorModel::ItemFields::Of(VariantNode& variant) {
    return Of(variant, true);
}

UnitEditorModel::UnitEditorModel(UnitDatabase& db, EditorState& state, EditorMessages& messages,
                                 const EditorRules& rules)
    : m_db(db), m_state(state), m_messages(messages), m_rules(rules) {
    // A file that cannot be read just now (another program holds it, it is
    // damaged) leaves the store as the main window had it, and this editor
    // then writes nothing: writing what it failed to read would replace the
    // user's file with an empty or stale database.
    const ReadResult read = ReloadDatabase(m_db, m_db.currentPath);
    if (read.failure != ReadFailure::kNone) m_readFailure = read;
}

// ---- Looking things up -----------------------------------------------------

CategoryNode* UnitEditorModel::SelectedCategory() const {
    return FindCategory(m_db, m_view.category.selection);
}

UnitNode* UnitEditorModel::SelectedUnit() const {
    return FindUnit(SelectedCategory(), m_view.unit.selection);
}

VariantNode* UnitEditorModel::SelectedVariant() const {
    return FindVariant(SelectedUnit(), m_view.prefix.selection);
}

std::optional<UnitEditorModel::ItemFields> UnitEditorModel::DefaultItemOf(UnitNode* unit) const {
    if (!unit) return std::nullopt;
    if (unit->variants.empty()) return ItemFields::Of(*unit);
    VariantNode* variant = FindVariant(unit, DefaultPosition(unit->variants));
    if (!variant) return std::nullopt;
    return ItemFields::Of(*variant);
}

std::optional<UnitEditorModel::ItemFields> UnitEditorModel::SelectedItem() const {
    UnitNode* unit = SelectedUnit();
    if (!unit) return std::nullopt;
    if (unit->variants.empty()) return ItemFields::Of(*unit);
    VariantNode* variant = SelectedVariant();
    if (!variant) return std::nullopt;
    return ItemFields::Of(*variant);
}

// The unit editor also works without a category (an empty database), the
// compound editor only on a compound category.
bool UnitEditorModel::EditsCategory(const CategoryNode* category) const {
    if (!category) return m_rules.editedKind == 1;
    return category->isBasic == m_rules.editedKind;
}

bool UnitEditorModel::OnFactoryFile() const {
    return IsFactoryDatabasePath(m_db.currentPath);
}

// ---- Showing ---------------------------------------------------------------

void UnitEditorModel::SaveSelection() {
    SavedSelection& saved = m_state.saved;
    saved = {PositionToSave(m_view.category, saved.category),
             PositionToSave(m_view.unit, saved.unit), PositionToSave(m_view.prefix, saved.prefix)};
}

void UnitEditorModel::FillCategoryList() {
    m_view.category.Fill(NamesOf(m_db.categories));
}

void UnitEditorModel::FillUnitList(const CategoryNode* category) {
    if (!category) {
        m_view.unit.Clear();
        return;
    }
    FillList(m_view.unit, category->units);
}

void UnitEditorModel::FillPrefixList(const UnitNode* unit) {
    if (!unit) {
        m_view.prefix.Clear();
        return;
    }
    FillList(m_view.prefix, unit->variants);
}

void UnitEditorModel::SetChecksFromStore() {
    const UnitNode* unit = SelectedUnit();
    const VariantNode* variant = SelectedVariant();
    m_view.unitDefault = unit && unit->isDefault;
    m_view.prefixDefault = variant && variant->isDefault;
}

void UnitEditorModel::ShowDefinition(const std::string& name,
                                     const std::optional<std::string>& definition) {
    m_view.label = name;
    // A long text is shown cut; unless the user edits the box, the whole text
    // stays in the store.
    m_view.definition = ShownDefinition(HasText(definition) ? *definition : std::string(1, ' '));
    m_definitionEdited = false;
}

void UnitEditorModel::EnableUnitLevel() {
    m_view.unit.enabled = true;
    m_view.prefix.enabled = true;
    m_view.refUnit.enabled = true;
    m_view.refPrefix.enabled = true;
    m_view.valueEnabled = true;
    m_view.deleteUnitEnabled = true;
    m_view.deletePrefixEnabled = true;
    m_view.unitDefaultEnabled = true;
    m_view.prefixDefaultEnabled = true;
    m_view.definitionEnabled = true;
    if (m_rules.combinedUnits) {
        m_view.combinedEnabled = true;
        // The two category lists follow box 1070 (the combined-unit rule).
        m_view.firstCategory.enabled = m_view.combined;
        m_view.secondCategory.enabled = m_view.combined;
    }
}

// A category this editor does not edit: everything but the category box is
// emptied and disabled.
void UnitEditorModel::LeaveOnlyCategoryBox() {
    m_view.unit.EmptyAndDisable();
    m_view.prefix.EmptyAndDisable();
    m_view.refUnit.EmptyAndDisable();
    m_view.refPrefix.EmptyAndDisable();
    m_view.valueEnabled = false;
    m_view.deleteUnitEnabled = false;
    m_view.deletePrefixEnabled = false;
    m_view.unitDefault = false;
    m_view.prefixDefault = false;
    m_view.unitDefaultEnabled = false;
    m_view.prefixDefaultEnabled = false;
    m_view.definitionEnabled = false;
    if (m_rules.combinedUnits) {
        m_view.firstCategory.EmptyAndDisable();
        m_view.secondCategory.EmptyAndDisable();
        m_view.combined = false;
        m_view.combinedEnabled = false;
        m_view.definition.clear();
        m_view.label.clear();
    }
}

// Run at the end of most handlers: with a unit named, the prefix level and
// the "Equal to" lists are usable and show the selected item's relation.
void UnitEditorModel::ApplyUnitTextRule() {
    const bool hasUnit = !m_view.unit.text.empty();
    m_view.prefixDefault = hasUnit;
    m_view.prefixDefaultEnabled = hasUnit;
    m_view.prefix.enabled = hasUnit;
    if (m_rules.unitTextRuleGovernsValue) m_view.valueEnabled = hasUnit;
    m_view.refUnit.enabled = hasUnit;
    m_view.refPrefix.enabled = hasUnit;
    if (hasUnit) FillEqualToLists(SelectedItem());
}

void UnitEditorModel::ShowRelation(const std::optional<ItemFields>& item) {
    if (item) m_view.valueText = m_writtenValueText = FormatValue(*item->factor);
    FillEqualToLists(item);
    if (item && m_rules.combinedUnits) ShowCombinedDefinition(*item);
}

// The reference-unit list lists the selected category's units and selects the
// one the relation names; the reference-prefix list follows it.
void UnitEditorModel::FillEqualToLists(const std::optional<ItemFields>& item) {
    const CategoryNode* category = SelectedCategory();
    if (category && !EditsCategory(category)) return;
    if (!category) {
        m_view.refUnit.Clear();
        m_equalToCategory.clear();
    } else {
        m_view.refUnit.Fill(NamesOf(category->units));
        m_equalToCategory = category->name;
        if (item) m_view.refUnit.Select(PositionOfName(category->units, *item->refUnitName));
    }
    FillReferencePrefixes(item ? item->refVariantName : nullptr);
}

// Lists the variants of the reference unit and selects the one named
// variantName (the default one when no name is given).
void UnitEditorModel::FillReferencePrefixes(const std::string* variantName) {
    const UnitNode* reference = FindUnit(SelectedCategory(), m_view.refUnit.selection);
    if (!reference || reference->variants.empty()) {
        m_view.refPrefix.EmptyAndDisable();
        return;
    }
    m_view.refPrefix.Fill(NamesOf(reference->variants));
    m_view.refPrefix.enabled = true;
    m_view.refPrefix.Select(variantName ? PositionOfName(reference->variants, *variantName)
                                        : DefaultPosition(reference->variants));
}

// ---- Combined units (compound editor) ----------------------------------------

// Shows whether item is a combined unit and of which categories. Where a
// category name is found more than once, the last one counts.
void UnitEditorModel::ShowCombinedDefinition(const ItemFields& item) {
    if (*item.isPlain == 1) {
        m_view.combined = false;
        m_view.firstCategory.EmptyAndDisable();
        m_view.secondCategory.EmptyAndDisable();
        return;
    }
    m_view.combined = true;
    m_view.firstCategory.enabled = true;
    m_view.secondCategory.enabled = true;
    const int first = LastPositionOfName(m_db.categories, *item.firstCategoryName);
    const int second = LastPositionOfName(m_db.categories, *item.secondCategoryName);
    if (first >= 0 && second >= 0) {
        m_view.firstCategory.Fill(NamesOf(m_db.categories));
        m_view.secondCategory.Fill(NamesOf(m_db.categories));
        m_view.firstCategory.Select(first);
        m_view.secondCategory.Select(second);
    } else if (item.isVariant) {
        m_view.firstCategory.EmptyAndDisable();
        m_view.secondCategory.EmptyAndDisable();
    } else {
        m_view.firstCategory.Select(0);
        m_view.secondCategory.Select(0);
    }
}

// Box 1070 ticked: both lists usable, listing every category once; unticked:
// both emptied and disabled.
void UnitEditorModel::ApplyCombinedUnitRule() {
    if (!m_rules.combinedUnits) return;
    if (!m_view.combined) {
        m_view.firstCategory.EmptyAndDisable();
        m_view.secondCategory.EmptyAndDisable();
        return;
    }
    ListAllCategories(m_view.firstCategory);
    ListAllCategories(m_view.secondCategory);
}

// A list that already shows every category keeps its selection; otherwise it
// is refilled and keeps the selected name if it is still there.
void UnitEditorModel::ListAllCategories(ComboState& list) {
    list.enabled = true;
    std::vector<std::string> names = NamesOf(m_db.categories);
    if (list.items == names) return;
    const std::string selected = list.HasSelection() ? list.text : std::string();
    list.Fill(std::move(names));
    if (!selected.empty()) list.Select(PositionOfName(m_db.categories, selected));
}

void UnitEditorModel::WriteCombinedDefinition(const ItemFields& item, bool combined) {
    if (!combined) {
        *item.isPlain = 1;
        item.firstCategoryName->clear();
        item.secondCategoryName->clear();
        m_view.combined = false;
        return;
    }
    *item.isPlain = 0;
    // A list without a selection leaves its name as it was.
    if (const CategoryNode* first = FindCategory(m_db, m_view.firstCategory.selection)) {
        CopyName(first->name, *item.firstCategoryName);
    }
    if (const CategoryNode* second = FindCategory(m_db, m_view.secondCategory.selection)) {
        CopyName(second->name, *item.secondCategoryName);
    }
    m_view.combined = true;
}

// ---- Handlers ----------------------------------------------------------------

void UnitEditorModel::Open(int handedCategory) {
    if (!m_rules.combinedUnits) EnableUnitLevel();
    m_view.addModifyEnabled = !m_view.category.text.empty();
    m_view.insertEnabled = false;
    FillCategoryList();
    if (m_rules.combinedUnits) {
        ApplyCombinedUnitRule();
        if (m_view.combined) {
            m_view.firstCategory.Select(0);
            m_view.secondCategory.Select(0);
        }
        m_view.addModifyEnabled = true;
    } else {
        FillUnitList(SelectedCategory());
        FillPrefixList(SelectedUnit());
    }
    SetChecksFromStore();
    m_view.category.Select(handedCategory);
    CategoryChosen();
    if (OnFactoryFile()) {
        m_messages.ShowMessage(editor_message::kFactoryFileNotice, kAppName);
    } else if (m_readFailure) {
        m_messages.ShowFileMessage(
            editor_message::ReadFailedNotice(*m_db.currentPath, *m_readFailure), kAppName);
    }
}

void UnitEditorModel::CategoryFocused() {
    m_state.target = DefinitionTarget::Category;
    m_view.addModifyEnabled = !m_view.category.text.empty();
    if (const CategoryNode* category = SelectedCategory()) {
        ShowDefinition(category->name, category->definition);
    }
    m_view.insertEnabled = false;
    SaveSelection();
}

void UnitEditorModel::CategoryChosen() {
    m_state.target = DefinitionTarget::Category;
    m_state.saved.category = m_view.category.selection;
    CategoryNode* category = SelectedCategory();
    if (!EditsCategory(category)) {
        LeaveOnlyCategoryBox();
        return;
    }
    EnableUnitLevel();
    if (m_rules.combinedUnits) {
        m_view.firstCategory.Clear();
        m_view.secondCategory.Clear();
    }
    FillUnitList(category);
    UnitNode* unit = SelectedUnit();
    FillPrefixList(unit);
    ShowRelation(DefaultItemOf(unit));
    if (category) {
        ShowDefinition(category->name, category->definition);
    } else {
        m_view.label.clear();
    }
    SetChecksFromStore();
    if (m_rules.combinedUnits && unit && unit->isPlain == 1) {
        m_view.combined = false;
        ApplyCombinedUnitRule();
    }
    m_view.addModifyEnabled = true;
    ApplyUnitTextRule();
    SaveSelection();
    ApplyCombinedUnitRule();
}

void UnitEditorModel::CategoryTyped() {
    const bool hasText = !m_view.category.text.empty();
    m_view.addModifyEnabled = hasText;
    if (!hasText) m_view.label.clear();
    m_view.unit.Clear();
    m_view.prefix.Clear();
    if (m_rules.combinedUnits) {
        m_view.firstCategory.Clear();
        m_view.secondCategory.Clear();
    }
    m_view.unitDefault = false;
    m_view.prefixDefault = false;
    // Insert puts a new category before the one chosen last; with none chosen
    // it has nowhere to put it.
    m_view.insertEnabled = m_db.categoryCount() > 0 && hasText && m_state.saved.category >= 0;
    FollowTypedName(DefinitionTarget::Category, &m_db.categories, m_view.category.text);
    ApplyUnitTextRule();
}

void UnitEditorModel::UnitFocused() {
    m_state.target = DefinitionTarget::Unit;
    if (const UnitNode* unit = SelectedUnit()) ShowDefinition(unit->name, unit->definition);
    m_view.insertEnabled = false;
    SaveSelection();
}

void UnitEditorModel::UnitChosen() {
    m_state.target = DefinitionTarget::Unit;
    UnitNode* unit = SelectedUnit();
    if (!unit) return;
    ShowRelation(DefaultItemOf(unit));
    ShowDefinition(unit->name, unit->definition);
    FillPrefixList(unit);
    SetChecksFromStore();
    if (m_rules.combinedUnits && unit->isPlain != 1) m_view.combined = true;
    ApplyUnitTextRule();
    SaveSelection();
    ApplyCombinedUnitRule();
}

void UnitEditorModel::UnitTyped() {
    const bool hasText = !m_view.unit.text.empty();
    m_view.addModifyEnabled = hasText;
    if (!hasText) m_view.label.clear();
    m_view.insertEnabled = !m_view.unit.items.empty() && hasText && !m_view.category.text.empty();
    m_view.prefix.Clear();
    m_view.unitDefault = false;
    m_view.prefixDefault = false;
    const CategoryNode* category = SelectedCategory();
    FollowTypedName(DefinitionTarget::Unit, category ? &category->units : nullptr,
                    m_view.unit.text);
    ApplyUnitTextRule();
}

void UnitEditorModel::PrefixFocused() {
    m_state.target = DefinitionTarget::Prefix;
    if (const VariantNode* variant = SelectedVariant()) {
        ShowDefinition(variant->name, variant->definition);
    }
    m_view.insertEnabled = false;
    SaveSelection();
}

void UnitEditorModel::PrefixChosen() {
    SaveSelection();
    m_state.target = DefinitionTarget::Prefix;
    UnitNode* unit = SelectedUnit();
    VariantNode* variant = SelectedVariant();
    if (variant) {
        ShowRelation(ItemFields::Of(*variant));
        // The definition box follows the chosen variant, so that Add/Modify
        // never stores the text of the previous one into it.
        ShowDefinition(variant->name, variant->definition);
    } else if (unit) {
        ShowRelation(ItemFields::Of(*unit));
    }
    ApplyUnitTextRule();
    SetChecksFromStore();
    SaveSelection();
}

void UnitEditorModel::PrefixTyped() {
    const bool hasText = !m_view.prefix.text.empty();
    m_view.addModifyEnabled = hasText;
    if (!hasText) m_view.label.clear();
    m_view.prefixDefault = false;
    m_view.insertEnabled = !m_view.prefix.items.empty() && !m_view.unit.text.empty() &&
                           !m_view.category.text.empty() && hasText;
    const UnitNode* unit = SelectedUnit();
    FollowTypedName(DefinitionTarget::Prefix, unit ? &unit->variants : nullptr, m_view.prefix.text);
}

// A name typed over the item the definition box showed: the box now shows
// what the typed name's item has, or nothing for a new item, unless the user
// typed a definition of their own.
template <typename Node>
void UnitEditorModel::FollowTypedName(DefinitionTarget level, const NodeList<Node>* nodes,
                                      const std::string& text) {
    if (m_state.target != level || m_definitionEdited || text.empty()) return;
    const int found = nodes ? PositionOfName(*nodes, text) : -1;
    if (found >= 0) {
        const Node& node = *(*nodes)[static_cast<std::size_t>(found)];
        ShowDefinition(node.name, node.definition);
        return;
    }
    m_view.label = text;
    m_view.definition.clear();
}

void UnitEditorModel::ValueFocused() {
    SaveSelection();
}

void UnitEditorModel::ValueChanged() {
    double value = 0.0;
    m_view.addModifyEnabled =
        ParseFieldValue(m_view.valueText, m_writtenValueText, value, m_separators) && value != 0.0;
}

void UnitEditorModel::ReferenceUnitChanged() {
    FillReferencePrefixes(nullptr);
}

void UnitEditorModel::SomethingEdited() {
    m_view.addModifyEnabled = true;
}

void UnitEditorModel::DefinitionEdited() {
    m_definitionEdited = true;
    m_view.addModifyEnabled = true;
}

void UnitEditorModel::ComponentCategoryFocused() {
    SaveSelection();
}

void UnitEditorModel::ComponentCategoryChosen() {
    SaveSelection();
    m_view.addModifyEnabled = true;
}

void UnitEditorModel::CombinedClicked() {
    ApplyCombinedUnitRule();
    m_view.addModifyEnabled = true;
}

}  // namespace quillon
