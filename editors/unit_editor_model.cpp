#include "editors/unit_editor_model.h"

#include <memory>
#include <vector>

#include "convert/number_text.h"
#include "convert/shown_text.h"
#include "store/factory_file.h"
#include "store/qvx_file.h"

namespace {

template <typename Node>
using NodeList = std::vector<std::unique_ptr<Node>>;

template <typename Node>
std::vector<std::string> NamesOf(const NodeList<Node>& nodes) {
    std::vector<std::string> names;
    names.reserve(nodes.size());
    for (const auto& node : nodes) names.push_back(node->name);
    return names;
}

// The position a list selects when it shows nodes: the last one flagged as
// default, or the first when none is.
template <typename Node>
int DefaultPosition(const NodeList<Node>& nodes) {
    int position = 0;
    for (std::size_t i = 0; i < nodes.size(); ++i) {
        if (nodes[i]->isDefault) position = static_cast<int>(i);
    }
    return position;
}

// Position of the first node carrying name (compared byte for byte), or -1.
template <typename Node>
int PositionOfName(const NodeList<Node>& nodes, const std::string& name) {
    for (std::size_t i = 0; i < nodes.size(); ++i) {
        if (nodes[i]->name == name) return static_cast<int>(i);
    }
    return -1;
}

// Position of the last node carrying name, or -1.
template <typename Node>
int LastPositionOfName(const NodeList<Node>& nodes, const std::string& name) {
    int position = -1;
    for (std::size_t i = 0; i < nodes.size(); ++i) {
        if (nodes[i]->name == name) position = static_cast<int>(i);
    }
    return position;
}

// Clears every node's default flag and sets it on the node at position.
template <typename Node>
void MakeDefault(NodeList<Node>& nodes, int position) {
    for (std::size_t i = 0; i < nodes.size(); ++i) {
        nodes[i]->isDefault = static_cast<int>(i) == position ? 1 : 0;
    }
}

// A typed name as the store keeps it, so that a name longer than a name field
// holds is found again after it was stored.
std::string StoredName(const std::string& text) {
    std::string field;
    CopyName(text, field);
    return field;
}

bool HasText(const std::optional<std::string>& definition) {
    return definition && !definition->empty();
}

// A node written by an editor never keeps an empty definition.
std::optional<std::string> DefinitionText(const std::string& text) {
    return CopyDefinition(text.empty() ? std::string(1, ' ') : text);
}

// Where Insert puts a new node: before the saved position, or, when none was
// saved, before the one selected in the list; -1 for nowhere.
int InsertPosition(int saved, int selected) {
    return saved >= 0 ? saved : selected;
}

CategoryNode* InsertCategoryAt(UnitDatabase& db, int position) {
    if (position == 0 && db.categoryCount() > 1) return InsertCategoryFirst(db);
    return InsertCategoryBefore(db, position);
}

UnitNode* InsertUnitAt(CategoryNode& category, int position) {
    if (position < 0) return nullptr;
    if (position == 0 && category.unitCount() > 1) return InsertUnitFirst(category);
    return InsertUnitBefore(category, position);
}

VariantNode* InsertVariantAt(UnitNode& unit, int position) {
    if (position < 0) return nullptr;
    if (position == 0 && unit.variantCount() > 1) return InsertVariantFirst(unit);
    return InsertVariantBefore(unit, position);
}

template <typename Node>
bool HasDefault(const NodeList<Node>& nodes) {
    for (const auto& node : nodes) {
        if (node->isDefault) return true;
    }
    return false;
}

// A list showing nodes, the default one selected.
template <typename Node>
void FillList(ComboState& list, const NodeList<Node>& nodes) {
    list.Fill(NamesOf(nodes));
    list.Select(DefaultPosition(nodes));
}

// The two levels below a category, for code that serves both.
NodeList<UnitNode>& ChildrenOf(CategoryNode& category) {
    return category.units;
}
NodeList<VariantNode>& ChildrenOf(UnitNode& unit) {
    return unit.variants;
}

UnitNode* ChildAt(const CategoryNode& category, int position) {
    return FindUnit(&category, position);
}
VariantNode* ChildAt(const UnitNode& unit, int position) {
    return FindVariant(&unit, position);
}

UnitNode* NewChild(UnitDatabase& db, CategoryNode& category, bool append, int position) {
    return append ? AppendUnit(db, category) : InsertUnitAt(category, position);
}
VariantNode* NewChild(UnitDatabase& db, UnitNode& unit, bool append, int position) {
    return append ? AppendVariant(db, unit) : InsertVariantAt(unit, position);
}

void NameNew(UnitNode& unit, const std::string& text, const CategoryNode& category,
             const CategoryNode&) {
    CopyName(text, unit.name);
    CopyName(category.name, unit.categoryName);
}
void NameNew(VariantNode& variant, const std::string& text, const CategoryNode& category,
             const UnitNode& unit) {
    CopyName(text, variant.name);
    CopyName(category.name, variant.categoryName);
    CopyName(unit.name, variant.unitName);
}

bool NamesItem(const std::string& refUnit, const std::string& refVariant, const UnitNode& unit,
               const VariantNode* variant) {
    return refUnit == unit.name && (!variant || refVariant == variant->name);
}

// How many units and variants of category name unit (or, given variant, that
// variant of unit) in their "Equal to" relation, apart from those the delete
// takes with it.
int DependentsOf(const CategoryNode& category, const UnitNode& unit, const VariantNode* variant) {
    int count = 0;
    for (const auto& other : category.units) {
        if (!variant && other.get() == &unit) continue;
        if (NamesItem(other->refUnitName, other->refVariantName, unit, variant)) ++count;
        for (const auto& otherVariant : other->variants) {
            if (otherVariant.get() == variant) continue;
            if (NamesItem(otherVariant->refUnitName, otherVariant->refVariantName, unit, variant)) {
                ++count;
            }
        }
    }
    return count;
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
        m_messages.ShowMessage(editor_message::ReadFailedNotice(*m_db.currentPath, *m_readFailure),
                               kAppName);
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
    const int found = nodes ? PositionOfName(*nodes, StoredName(text)) : -1;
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

// ---- Add/Modify and Insert -----------------------------------------------------

bool UnitEditorModel::ReadValues(EditValues& values) const {
    if (!ParseFieldValue(m_view.valueText, m_writtenValueText, values.value, m_separators)) {
        return false;
    }
    values.category = m_view.category.text;
    values.unit = m_view.unit.text;
    values.prefix = m_view.prefix.text;
    values.definition = m_view.definition;
    values.definitionEdited = m_definitionEdited;
    values.unitDefault = m_view.unitDefault;
    values.prefixDefault = m_view.prefixDefault;
    values.combined = m_view.combined;
    values.reference = ChosenReference();
    return true;
}

std::optional<UnitEditorModel::Reference> UnitEditorModel::ChosenReference() const {
    const ComboState& units = m_view.refUnit;
    if (!units.HasSelection() || units.selection >= static_cast<int>(units.items.size())) {
        return std::nullopt;
    }
    Reference reference{
        m_equalToCategory, units.items[static_cast<std::size_t>(units.selection)], {}};
    const ComboState& variants = m_view.refPrefix;
    if (variants.HasSelection() && variants.selection < static_cast<int>(variants.items.size())) {
        reference.variant = variants.items[static_cast<std::size_t>(variants.selection)];
    }
    return reference;
}

bool UnitEditorModel::KindChangeAllowed(const std::string& categoryText) {
    if (categoryText.empty()) return true;
    const CategoryNode* category =
        FindCategory(m_db, PositionOfName(m_db.categories, StoredName(categoryText)));
    if (!category || category->isBasic == m_rules.editedKind) return true;
    const std::string question = m_rules.editedKind == 1
                                     ? editor_message::MakeSimple(category->name)
                                     : editor_message::MakeCompound(category->name);
    return m_messages.AskYesNo(question, kAppName);
}

// Everything is found by name or created in one pass, and the file is written
// once, so that one click writes (and, on the factory file, is refused) once.
void UnitEditorModel::AddModify() {
    EditValues in;
    if (!ReadValues(in)) return;
    if (!KindChangeAllowed(in.category)) return;
    if (RunPass(Pass::kAddModify, in)) FinishAction();
    EndAction();
}

void UnitEditorModel::Insert() {
    EditValues in;
    if (!ReadValues(in)) return;
    if (RunPass(Pass::kInsert, in)) FinishAction();
    EndAction();
}

void UnitEditorModel::EndAction() {
    m_view.addModifyEnabled = false;
    m_view.insertEnabled = false;
    SaveSelection();
    m_definitionEdited = false;
}

// Finds the category named in the category box (Add/Modify updates it) or
// creates it: appended by Add/Modify, put before the saved position by Insert.
// Null when the box is empty or nothing could be created.
CategoryNode* UnitEditorModel::AddOrFindCategory(Pass pass, const EditValues& in) {
    if (in.category.empty()) return nullptr;
    const bool ownsDefinition = m_state.target == DefinitionTarget::Category && in.definitionEdited;
    const int found = PositionOfName(m_db.categories, StoredName(in.category));
    if (found >= 0) {
        CategoryNode* category = FindCategory(m_db, found);
        m_view.category.Select(found);
        if (pass == Pass::kInsert) return category;
        if (ownsDefinition) {
            category->definition = DefinitionText(in.definition);
        } else if (!HasText(category->definition)) {
            category->definition = DefinitionText({});
        }
        // A change of kind was asked for before the pass began.
        category->isBasic = m_rules.editedKind;
        EnableUnitLevel();
        FillUnitList(category);
        if (const UnitNode* unit = FindUnit(category, m_state.saved.unit)) FillPrefixList(unit);
        return category;
    }

    CategoryNode* category = pass == Pass::kAddModify
                                 ? AppendCategory(m_db)
                                 : InsertCategoryAt(m_db, m_state.saved.category);
    if (!category) {
        if (pass == Pass::kInsert && m_rules.reportsFailedCategoryInsert) {
            m_messages.ShowMessage(editor_message::kCreateFailed, kAppName);
        }
        return nullptr;
    }
    category->isBasic = m_rules.editedKind;
    CopyName(in.category, category->name);
    category->definition = DefinitionText(ownsDefinition ? in.definition : std::string());
    FillCategoryList();
    m_view.category.Select(category->id);
    EnableUnitLevel();
    return category;
}

bool UnitEditorModel::InsertReachesUnits(const CategoryNode& category) {
    if (!m_rules.insertChecksComponentCategories || EditsCategory(&category)) return true;
    const bool hasFirst = !category.firstCategoryName.empty();
    const bool hasSecond = !category.secondCategoryName.empty();
    if (hasFirst && hasSecond) {
        WriteFile();
    } else if (!hasFirst && !hasSecond) {
        m_messages.ShowMessage(editor_message::kSelectBothCategories, kAppName);
    } else if (!hasFirst) {
        m_messages.ShowMessage(editor_message::kSelectFirstCategory, kAppName);
    } else {
        m_messages.ShowMessage(editor_message::kSelectSecondCategory, kAppName);
    }
    return false;
}

// The unit level or the prefix level of a pass: the list, its saved position,
// the box naming the item and its "Set As Default" box.
template <typename Node>
struct UnitEditorModel::Level {
    ComboState& list;
    int& saved;
    bool& defaultBox;
    const std::string& text;
    DefinitionTarget target;
    bool wantDefault;
};

// Finds the item the level's box names among parent's children (Add/Modify
// updates its definition) or creates it: appended by Add/Modify, put before
// the saved position by Insert. A new item starts with the definition the
// user typed, or none. It becomes the default when it is first in its list
// and no other item is the default; otherwise the default moves only when the
// user ticked the box. Insert changes nothing of an item it finds.
template <typename Parent, typename Node>
UnitEditorModel::LevelOutcome<Node> UnitEditorModel::EditLevel(Pass pass, Parent& parent,
                                                               const CategoryNode& category,
                                                               const Level<Node>& level,
                                                               const EditValues& in) {
    const bool adding = pass == Pass::kAddModify;
    NodeList<Node>& nodes = ChildrenOf(parent);
    FillList(level.list, nodes);
    if (!adding && level.saved >= 0) level.list.Select(level.saved);
    LevelOutcome<Node> outcome;
    if (level.text.empty()) {
        outcome.node = ChildAt(parent, level.saved);
        return outcome;
    }
    outcome.named = true;
    const bool ownsDefinition = m_state.target == level.target && in.definitionEdited;
    bool wantDefault = level.wantDefault;
    const int found = PositionOfName(nodes, StoredName(level.text));
    if (found >= 0) {
        level.list.Select(found);
        if (adding && ownsDefinition) {
            nodes[static_cast<std::size_t>(found)]->definition = DefinitionText(in.definition);
        }
    } else {
        Node* node =
            NewChild(m_db, parent, adding, InsertPosition(level.saved, level.list.selection));
        if (!node) {
            outcome.failed = true;
            return outcome;
        }
        outcome.created = true;
        NameNew(*node, level.text, category, parent);
        node->definition = DefinitionText(ownsDefinition ? in.definition : std::string());
        if (node->id == 0 && !HasDefault(nodes)) {
            node->isDefault = 1;
            wantDefault = true;
        }
        FillList(level.list, nodes);
        level.list.Select(node->id);
    }
    level.saved = level.list.selection;
    if (adding || outcome.created) {
        if (wantDefault) MakeDefault(nodes, level.saved);
        level.defaultBox = wantDefault;
    }
    outcome.node = ChildAt(parent, level.saved);
    if (outcome.node && m_rules.combinedUnits) {
        WriteCombinedDefinition(ItemFields::Of(*outcome.node), in.combined);
    }
    return outcome;
}

// One pass of Add/Modify or Insert: the category, the unit and the prefix
// named in their boxes are found or created level by level, defaults moved,
// and the "Equal to" relation written to the variant at the saved prefix
// position, else to the unit. With no unit named only the category is
// edited: nothing of the category's units is touched.
bool UnitEditorModel::RunPass(Pass pass, const EditValues& in) {
    // Refilling the category list clears both boxes on screen; the values read
    // before are the ones that count.
    FillCategoryList();
    m_view.unitDefault = false;
    m_view.prefixDefault = false;
    if (pass == Pass::kInsert) m_view.category.Select(m_state.saved.category);

    if (AddOrFindCategory(pass, in)) m_state.saved.category = m_view.category.selection;
    CategoryNode* category = FindCategory(m_db, m_state.saved.category);
    if (!category) return false;
    if (pass == Pass::kInsert && !InsertReachesUnits(*category)) return false;

    const Level<UnitNode> unitLevel{m_view.unit, m_state.saved.unit,     m_view.unitDefault,
                                    in.unit,     DefinitionTarget::Unit, in.unitDefault};
    const LevelOutcome<UnitNode> unit = EditLevel(pass, *category, *category, unitLevel, in);
    if (!unit.named) m_state.saved.unit = m_view.unit.selection;
    if (!unit.named || !unit.node) return true;
    if (unit.created && category->unitCount() == 1 && !ReferenceInto(*category, in)) {
        RelateToItself(*unit.node);
    }

    const Level<VariantNode> prefixLevel{
        m_view.prefix, m_state.saved.prefix,     m_view.prefixDefault,
        in.prefix,     DefinitionTarget::Prefix, in.prefixDefault};
    const LevelOutcome<VariantNode> variant =
        EditLevel(pass, *unit.node, *category, prefixLevel, in);
    // A variant the user named but that could not be made gets no relation,
    // and none lands on another one.
    if (variant.failed) return true;
    if (variant.node) variant.node->reservedWord = 0;
    WriteRelation(*category,
                  variant.node ? ItemFields::Of(*variant.node) : ItemFields::Of(*unit.node), in);
    return true;
}

void UnitEditorModel::FinishAction() {
    WriteFile();
    // The value box shows the relation stored for the item now shown, so that
    // a value left from another item is never written to this one later.
    if (const std::optional<ItemFields> item = SelectedItem()) {
        m_view.valueText = m_writtenValueText = FormatValue(*item->factor);
    }
    ApplyUnitTextRule();
    SetChecksFromStore();
}

bool UnitEditorModel::ReferenceInto(const CategoryNode& category, const EditValues& in) const {
    return in.reference && in.reference->category == category.name &&
           PositionOfName(category.units, in.reference->unit) >= 0;
}

// The first unit of a category, given no "Equal to", is its default and one of
// it is one of itself, so that every chain in the category can end there.
void UnitEditorModel::RelateToItself(UnitNode& unit) {
    unit.refUnitName = unit.name;
    unit.refVariantName.clear();
    unit.factor = 1.0;
}

// The relation names the unit and variant the user chose, found again by name:
// an insert may have moved them. A choice made among another category's units
// is no relation of this one.
void UnitEditorModel::WriteRelation(const CategoryNode& category, const ItemFields& item,
                                    const EditValues& in) {
    if (!ReferenceInto(category, in)) return;
    const UnitNode* reference =
        FindUnit(&category, PositionOfName(category.units, in.reference->unit));
    if (!reference) return;
    const VariantNode* referenceVariant =
        in.reference->variant.empty()
            ? nullptr
            : FindVariant(reference, PositionOfName(reference->variants, in.reference->variant));
    CopyName(reference->name, *item.refUnitName);
    if (referenceVariant) {
        CopyName(referenceVariant->name, *item.refVariantName);
    } else {
        item.refVariantName->clear();
    }
    *item.factor = in.value;
}

bool UnitEditorModel::OnFactoryFile() const {
    return IsFactoryDatabasePath(m_db.currentPath);
}

// Before the file is replaced, it must still be what this program last read
// or wrote: otherwise another program (a second copy of this one, a
// synchronisation client) changed it, and the user decides. Changes that are
// not written stay in memory, where Save As can still keep them.
int UnitEditorModel::WriteFile() {
    m_changed = true;
    if (!OnFactoryFile()) {
        const std::string& path = *m_db.currentPath;
        if (m_readFailure) {
            m_unwritten = true;
            m_messages.ShowMessage(editor_message::WriteRefusedUnread(path), kAppName);
            return 0;
        }
        if (FileChangedSinceKnown(m_db, path) &&
            !m_messages.AskYesNo(editor_message::FileChangedQuestion(path), kAppName)) {
            m_unwritten = true;
            return 0;
        }
    }
    FileOps ops;
    switch (WriteDatabaseExplained(m_db, m_db.currentPath, ops)) {
        case WriteOutcome::kWritten:
            m_unwritten = false;
            return 1;
        case WriteOutcome::kRefusedFactory:
            // The writer said so; on the factory file edits last until Exit by design.
            return 0;
        case WriteOutcome::kRefusedReadOnly:
            // The writer named the file; the changes wait in memory.
            m_unwritten = true;
            return 0;
        case WriteOutcome::kFailed:
            break;
    }
    m_unwritten = true;
    m_messages.ShowMessage(editor_message::WriteFailed(*m_db.currentPath), kAppName);
    return 0;
}

// ---- Deleting and leaving ----------------------------------------------------
//
// After a delete the editor shows the entry now selected as if the user had
// chosen it: label, definition and "Equal to" lists then belong to an item
// that exists, and positions that moved up are not used for the old items.

void UnitEditorModel::DeleteSelectedCategory() {
    const int position = m_view.category.selection;
    if (!FindCategory(m_db, position)) return;
    DeleteCategory(m_db, position);
    m_view.unit.Clear();
    m_view.prefix.Clear();
    FillCategoryList();
    m_view.category.Select(0);
    WriteFile();
    CategoryChosen();
}

bool UnitEditorModel::UnitDeleteConfirmed(const CategoryNode& category, const UnitNode& unit) {
    const int dependents = DependentsOf(category, unit, nullptr);
    // The default unit matters only while other units are left to convert.
    const bool breaksDefault = unit.isDefault != 0 && category.unitCount() > 1;
    if (dependents == 0 && !breaksDefault) return true;
    return m_messages.AskYesNo(
        editor_message::DeleteUnitQuestion(unit.name, category.name, dependents, breaksDefault),
        kAppName);
}

bool UnitEditorModel::PrefixDeleteConfirmed(const CategoryNode& category, const UnitNode& unit,
                                            const VariantNode& variant) {
    const int dependents = DependentsOf(category, unit, &variant);
    if (dependents == 0) return true;
    return m_messages.AskYesNo(editor_message::DeletePrefixQuestion(variant.name, dependents),
                               kAppName);
}

void UnitEditorModel::DeleteSelectedUnit() {
    CategoryNode* category = SelectedCategory();
    const int position = m_view.unit.selection;
    const UnitNode* unit = FindUnit(category, position);
    if (!unit || !UnitDeleteConfirmed(*category, *unit)) return;
    DeleteUnit(*category, position);
    m_view.unit.Fill(NamesOf(category->units));
    m_view.unit.Select(0);
    m_view.prefix.Clear();
    if (const UnitNode* first = SelectedUnit()) {
        m_view.prefix.Fill(NamesOf(first->variants));
        m_view.prefix.Select(0);
    }
    WriteFile();
    SaveSelection();
    if (SelectedUnit()) {
        UnitChosen();
    } else {
        CategoryChosen();
    }
}

void UnitEditorModel::DeleteSelectedPrefix() {
    UnitNode* unit = SelectedUnit();
    const int position = m_view.prefix.selection;
    const VariantNode* variant = FindVariant(unit, position);
    if (!variant || !PrefixDeleteConfirmed(*SelectedCategory(), *unit, *variant)) return;
    DeleteVariant(*unit, position);
    m_view.prefix.Fill(NamesOf(unit->variants));
    m_view.prefix.Select(0);
    WriteFile();
    SaveSelection();
    if (SelectedVariant()) {
        PrefixChosen();
    } else {
        UnitChosen();
    }
}

// The unit editor writes the file once more and reads it back, so that memory
// holds what the file holds; when nothing was changed since it opened there
// is nothing to write, and writing could only put an old copy over what
// another program saved meanwhile. Changes an earlier write could not store
// get one more try in either editor; when that fails too they stay in memory,
// and the file is not read over them. A read that fails leaves memory as it is.
void UnitEditorModel::Exit() {
    const bool retry = m_unwritten;
    if (m_rules.exitWritesAndRereads) {
        m_view.category.Clear();
        m_view.unit.Clear();
        m_view.prefix.Clear();
    }
    // The factory file refuses every write, and the user was told so when the
    // editor opened and at each change: Exit does not say it again.
    if (((m_rules.exitWritesAndRereads && m_changed) || retry) && !OnFactoryFile()) WriteFile();
    if (m_unwritten || !m_rules.exitWritesAndRereads) return;
    ReloadDatabase(m_db, m_db.currentPath);
}
