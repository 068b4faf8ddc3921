#include "editors/unit_editor_model.h"

#include <memory>
#include <vector>

#include "convert/number_text.h"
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

}  // namespace

UnitEditorModel::ItemFields UnitEditorModel::ItemFields::Of(UnitNode& unit) {
    return {&unit.factor,  &unit.refUnitName,       &unit.refVariantName,
            &unit.isPlain, &unit.firstCategoryName, &unit.secondCategoryName,
            false};
}

UnitEditorModel::ItemFields UnitEditorModel::ItemFields::Of(VariantNode& variant) {
    return {&variant.factor,
            &variant.refUnitName,
            &variant.refVariantName,
            &variant.isPlain,
            &variant.firstCategoryName,
            &variant.secondCategoryName,
            true};
}

UnitEditorModel::UnitEditorModel(UnitDatabase& db, EditorState& state, MessageSink& messages,
                                 const EditorRules& rules)
    : m_db(db), m_state(state), m_messages(messages), m_rules(rules) {
    ClearDatabase(m_db);
    ReadDatabase(m_db, m_db.currentPath);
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
    m_state.saved = {m_view.category.selection, m_view.unit.selection, m_view.prefix.selection};
}

void UnitEditorModel::FillCategoryList() {
    m_view.category.Fill(NamesOf(m_db.categories));
}

void UnitEditorModel::FillUnitList(const CategoryNode* category) {
    if (!category) {
        m_view.unit.Clear();
        return;
    }
    m_view.unit.Fill(NamesOf(category->units));
    m_view.unit.Select(DefaultPosition(category->units));
}

void UnitEditorModel::FillPrefixList(const UnitNode* unit) {
    if (!unit) {
        m_view.prefix.Clear();
        return;
    }
    m_view.prefix.Fill(NamesOf(unit->variants));
    m_view.prefix.Select(DefaultPosition(unit->variants));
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
    m_view.definition = HasText(definition) ? *definition : std::string(1, ' ');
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
    if (item) m_view.valueText = FormatValue(*item->factor);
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
    } else {
        m_view.refUnit.Fill(NamesOf(category->units));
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
    m_view.insertEnabled = m_db.categoryCount() > 0 && hasText;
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
}

void UnitEditorModel::ValueFocused() {
    SaveSelection();
}

void UnitEditorModel::ValueChanged() {
    double value = 0.0;
    m_view.addModifyEnabled = ParseValue(m_view.valueText, value) && value != 0.0;
}

void UnitEditorModel::ReferenceUnitChanged() {
    FillReferencePrefixes(nullptr);
}

void UnitEditorModel::SomethingEdited() {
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
    if (!ParseValue(m_view.valueText, values.value)) return false;
    values.category = m_view.category.text;
    values.unit = m_view.unit.text;
    values.prefix = m_view.prefix.text;
    values.definition = m_view.definition;
    values.unitDefault = m_view.unitDefault;
    values.prefixDefault = m_view.prefixDefault;
    values.combined = m_view.combined;
    return true;
}

// Two passes: the second re-reads the dialog values as the first left them and
// finds by name everything the first created, so it updates rather than adds
// (a category created by the first pass gets its final kind here).
void UnitEditorModel::AddModify() {
    RunPass(Pass::kAddModify);
    RunPass(Pass::kAddModify);
    m_view.addModifyEnabled = false;
    m_view.insertEnabled = false;
    SaveSelection();
}

void UnitEditorModel::Insert() {
    RunPass(Pass::kInsert);
    m_view.addModifyEnabled = false;
    m_view.insertEnabled = false;
    SaveSelection();
}

// Finds the category named in the category box (Add/Modify updates it) or
// creates it: appended by Add/Modify, put before the saved position by Insert.
// Null when the box is empty or nothing could be created.
CategoryNode* UnitEditorModel::AddOrFindCategory(Pass pass, const EditValues& in) {
    if (in.category.empty()) return nullptr;
    const int found = PositionOfName(m_db.categories, StoredName(in.category));
    if (found >= 0) {
        CategoryNode* category = FindCategory(m_db, found);
        m_view.category.Select(found);
        if (pass == Pass::kInsert) return category;
        if (m_state.target == DefinitionTarget::Category) {
            category->definition = DefinitionText(in.definition);
        } else if (!HasText(category->definition)) {
            category->definition = DefinitionText({});
        }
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
    // Add/Modify's first pass leaves a new category compound; its second pass
    // finds it and gives it the editor's kind.
    category->isBasic = pass == Pass::kAddModify ? 0 : m_rules.editedKind;
    CopyName(in.category, category->name);
    category->definition = DefinitionText(
        m_state.target == DefinitionTarget::Category ? in.definition : std::string());
    FillCategoryList();
    m_view.category.Select(category->id);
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

// One pass of Add/Modify or Insert, level by level: the category, the unit
// and the prefix named in their boxes are found (and, by Add/Modify, updated)
// or created, defaults moved, and the "Equal to" relation written to the
// variant at the saved prefix position, else to the unit. Insert changes
// neither the definition text nor the flags of what it finds; it only uses it
// as the parent of the next level. The file is written at the end.
void UnitEditorModel::RunPass(Pass pass) {
    EditValues in;
    if (!ReadValues(in)) return;
    const bool adding = pass == Pass::kAddModify;

    // Refilling the category list clears both boxes on screen; the values read
    // above are the ones that count.
    FillCategoryList();
    m_view.unitDefault = false;
    m_view.prefixDefault = false;
    if (!adding) m_view.category.Select(m_state.saved.category);

    if (AddOrFindCategory(pass, in)) m_state.saved.category = m_view.category.selection;
    CategoryNode* category = FindCategory(m_db, m_state.saved.category);
    if (!category) return;
    if (!adding && !InsertReachesUnits(*category)) return;

    // Unit.
    FillUnitList(category);
    if (!adding && m_state.saved.unit >= 0) m_view.unit.Select(m_state.saved.unit);
    bool unitDefault = in.unitDefault;
    bool createdUnit = false;
    if (!in.unit.empty()) {
        const int found = PositionOfName(category->units, StoredName(in.unit));
        if (found >= 0) {
            m_view.unit.Select(found);
            UnitNode* unit = FindUnit(category, found);
            if (adding && m_state.target == DefinitionTarget::Unit) {
                unit->definition = DefinitionText(in.definition);
            }
        } else {
            UnitNode* unit =
                adding ? AppendUnit(m_db, *category)
                       : InsertUnitAt(*category,
                                      InsertPosition(m_state.saved.unit, m_view.unit.selection));
            if (!unit) {
                // Nothing to attach the lower levels to: the unit the user
                // named does not exist.
                FinishPass();
                return;
            }
            createdUnit = true;
            CopyName(in.unit, unit->name);
            CopyName(category->name, unit->categoryName);
            unit->definition = DefinitionText(
                m_state.target == DefinitionTarget::Unit ? in.definition : std::string());
            if (unit->id == 0) {
                unit->isDefault = 1;
                unitDefault = true;
            }
            FillUnitList(category);
            m_view.unit.Select(unit->id);
        }
    }
    m_state.saved.unit = m_view.unit.selection;
    if (adding || createdUnit) {
        if (unitDefault) MakeDefault(category->units, m_state.saved.unit);
        m_view.unitDefault = unitDefault;
    }
    UnitNode* unit = FindUnit(category, m_state.saved.unit);
    if (unit && m_rules.combinedUnits) WriteCombinedDefinition(ItemFields::Of(*unit), in.combined);

    if (unit) {
        // Prefix.
        FillPrefixList(unit);
        if (!adding && m_state.saved.prefix >= 0) m_view.prefix.Select(m_state.saved.prefix);
        bool namedVariantExists = true;
        if (!in.prefix.empty()) {
            bool prefixDefault = in.prefixDefault;
            bool createdVariant = false;
            const int found = PositionOfName(unit->variants, StoredName(in.prefix));
            if (found >= 0) {
                m_view.prefix.Select(found);
                VariantNode* variant = FindVariant(unit, found);
                if (adding && m_state.target == DefinitionTarget::Prefix) {
                    variant->definition = DefinitionText(in.definition);
                }
            } else {
                VariantNode* variant =
                    adding ? AppendVariant(m_db, *unit)
                           : InsertVariantAt(*unit, InsertPosition(m_state.saved.prefix,
                                                                   m_view.prefix.selection));
                if (variant) {
                    createdVariant = true;
                    CopyName(in.prefix, variant->name);
                    CopyName(category->name, variant->categoryName);
                    CopyName(unit->name, variant->unitName);
                    variant->definition = DefinitionText(
                        m_state.target == DefinitionTarget::Prefix ? in.definition : std::string());
                    if (variant->id == 0) {
                        variant->isDefault = 1;
                        prefixDefault = true;
                    }
                    FillPrefixList(unit);
                    m_view.prefix.Select(variant->id);
                } else {
                    namedVariantExists = false;
                }
            }
            if (namedVariantExists) {
                m_state.saved.prefix = m_view.prefix.selection;
                if (adding || createdVariant) {
                    if (prefixDefault) MakeDefault(unit->variants, m_state.saved.prefix);
                    m_view.prefixDefault = prefixDefault;
                }
                VariantNode* variant = FindVariant(unit, m_state.saved.prefix);
                if (variant && m_rules.combinedUnits) {
                    WriteCombinedDefinition(ItemFields::Of(*variant), in.combined);
                }
            }
        }

        // "Equal to": on the variant at the saved prefix position, else on the
        // unit. Skipped when the variant the user named could not be made, so
        // that the relation never lands on another one.
        if (namedVariantExists) {
            VariantNode* variant = FindVariant(unit, m_state.saved.prefix);
            if (variant) variant->reservedWord = 0;
            WriteRelation(*category, variant ? ItemFields::Of(*variant) : ItemFields::Of(*unit),
                          in.value);
        }
    }

    FinishPass();
}

void UnitEditorModel::FinishPass() {
    WriteFile();
    ApplyUnitTextRule();
    SetChecksFromStore();
}

void UnitEditorModel::WriteRelation(const CategoryNode& category, const ItemFields& item,
                                    double value) {
    const UnitNode* reference = FindUnit(&category, m_view.refUnit.selection);
    if (!reference) return;
    const VariantNode* referenceVariant = FindVariant(reference, m_view.refPrefix.selection);
    CopyName(reference->name, *item.refUnitName);
    if (referenceVariant) {
        CopyName(referenceVariant->name, *item.refVariantName);
    } else {
        item.refVariantName->clear();
    }
    *item.factor = value;
}

int UnitEditorModel::WriteFile() {
    return WriteDatabase(m_db, m_db.currentPath);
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

void UnitEditorModel::DeleteSelectedUnit() {
    CategoryNode* category = SelectedCategory();
    const int position = m_view.unit.selection;
    if (!FindUnit(category, position)) return;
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
    if (!FindVariant(unit, position)) return;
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

void UnitEditorModel::Exit() {
    if (!m_rules.exitWritesAndRereads) return;
    m_view.category.Clear();
    m_view.unit.Clear();
    m_view.prefix.Clear();
    WriteFile();
    ClearDatabase(m_db);
    ReadDatabase(m_db, m_db.currentPath);
}
