// The editor's changes to the store: Add/Modify, Insert, the deletes and
// Exit, and the writes of the file that follow them; and which handler each
// action of the user runs. What the editor shows, and how choosing and typing
// change that, is unit_editor_model.cpp, which depends on nothing here.

#include <memory>
#include <utility>
#include <vector>

#include "convert/number_text.h"
#include "convert/shown_text.h"
#include "editors/node_lists.h"
#include "editors/unit_editor_model.h"
#include "store/default_node.h"
#include "store/qvx_file.h"

namespace quillon {

using namespace node_lists;

namespace {

// Clears every node's default flag and sets it on the node at position.
template <typename Node>
void MakeDefault(NodeList<Node>& nodes, int position) {
    for (std::size_t i = 0; i < nodes.size(); ++i) {
        nodes[i]->isDefault = static_cast<int>(i) == position ? 1 : 0;
    }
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

}  // namespace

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
        FindCategory(m_db, PositionOfName(m_db.categories, categoryText));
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
    if (!NewNamesFit(in)) return;
    if (!KindChangeAllowed(in.category)) return;
    if (RunPass(Pass::kAddModify, in)) FinishAction();
    EndAction();
}

void UnitEditorModel::Insert() {
    EditValues in;
    if (!ReadValues(in)) return;
    if (!NewNamesFit(in)) return;
    if (RunPass(Pass::kInsert, in)) FinishAction();
    EndAction();
}

UnitEditorModel::TypedItems UnitEditorModel::FindTypedItems() const {
    TypedItems found;
    found.category = PositionOfName(m_db.categories, m_view.category.text);
    const CategoryNode* category = FindCategory(m_db, found.category);
    if (!category) return found;
    found.unit = PositionOfName(category->units, m_view.unit.text);
    const UnitNode* unit = FindUnit(category, found.unit);
    if (!unit) return found;
    found.prefix = PositionOfName(unit->variants, m_view.prefix.text);
    return found;
}

bool UnitEditorModel::NewNamesFit(const EditValues& in) {
    const TypedItems found = FindTypedItems();
    const std::pair<const std::string*, int> names[] = {
        {&in.category, found.category}, {&in.unit, found.unit}, {&in.prefix, found.prefix}};
    for (const auto& [name, position] : names) {
        // A name the file already holds is the user's to keep, however long.
        if (position >= 0 || name->size() <= static_cast<std::size_t>(kCopyNameLimit)) continue;
        m_messages.ShowMessage(editor_message::NameTooLong(*name), kAppName);
        return false;
    }
    return true;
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
    const int found = PositionOfName(m_db.categories, in.category);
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
    const int found = PositionOfName(nodes, level.text);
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
        if (node->id == 0 && LastDefaultPosition(nodes) < 0) {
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

// Before the file is replaced, it must still be what this program last read
// or wrote: otherwise another program (a second copy of this one, a
// synchronisation client) changed it, and the user decides. Changes that are
// not written stay in memory, where Save As can still keep them.
int UnitEditorModel::WriteFile() {
    m_changed = true;
    if (!OnFactoryFile()) {
        const FilePath& path = *m_db.currentPath;
        if (m_readFailure) {
            m_unwritten = true;
            m_messages.ShowFileMessage(editor_message::WriteRefusedUnread(path), kAppName);
            return 0;
        }
        if (FileChangedSinceKnown(m_db, path) &&
            !m_messages.AskFileYesNo(editor_message::FileChangedQuestion(path), kAppName)) {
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
    m_messages.ShowFileMessage(editor_message::WriteFailed(*m_db.currentPath), kAppName);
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
bool UnitEditorModel::HasUnstoredEdits() const {
    const TypedItems found = FindTypedItems();
    const std::pair<const std::string*, int> names[] = {{&m_view.category.text, found.category},
                                                        {&m_view.unit.text, found.unit},
                                                        {&m_view.prefix.text, found.prefix}};
    for (const auto& [text, position] : names) {
        if (!text->empty() && position < 0) return true;
        if (text->empty()) break;  // nothing below an empty box is stored by Add/Modify
    }
    if (!m_definitionEdited) return false;
    // The item whose definition the box edits, as the boxes name it.
    const CategoryNode* category = FindCategory(m_db, found.category);
    const UnitNode* unit = FindUnit(category, found.unit);
    const VariantNode* variant = FindVariant(unit, found.prefix);
    const std::optional<std::string>* stored = nullptr;
    switch (m_state.target) {
        case DefinitionTarget::Category:
            if (category) stored = &category->definition;
            break;
        case DefinitionTarget::Unit:
            if (unit) stored = &unit->definition;
            break;
        case DefinitionTarget::Prefix:
            if (variant) stored = &variant->definition;
            break;
        case DefinitionTarget::None:
            break;
    }
    if (!stored) return true;
    return m_view.definition != ShownDefinition(HasText(*stored) ? **stored : std::string(1, ' '));
}

UnitEditorModel::ExitStep UnitEditorModel::ExitRequested() {
    if (!HasUnstoredEdits()) return ExitStep::Leave;
    switch (m_messages.AskYesNoCancel(editor_message::kStoreBeforeExit, kAppName)) {
        case EditorMessages::Answer::Yes:
            return ExitStep::StoreFirst;
        case EditorMessages::Answer::No:
            return ExitStep::Leave;
        case EditorMessages::Answer::Cancel:
            break;
    }
    return ExitStep::Stay;
}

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

// ---- Which handler an action runs --------------------------------------------

namespace {

using C = EditorControl;
using N = EditorNotification;

bool HandleList(UnitEditorModel& model, C control, N notification) {
    switch (control) {
        case C::Category:
            if (notification == N::Focus) model.CategoryFocused();
            if (notification == N::Chosen) model.CategoryChosen();
            if (notification == N::Changed) model.CategoryTyped();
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
            if (notification == N::SelectionChanged) model.ReferenceUnitChanged();
            if (notification == N::Chosen) model.SomethingEdited();
            return notification == N::SelectionChanged || notification == N::Chosen;
        case C::ReferencePrefix:
            if (notification == N::Chosen) model.SomethingEdited();
            return notification == N::Chosen;
        case C::FirstCategory:
        case C::SecondCategory:
            if (notification == N::Focus) model.ComponentCategoryFocused();
            if (notification == N::Chosen) model.ComponentCategoryChosen();
            return notification == N::Focus || notification == N::Chosen;
        default:
            return false;
    }
}

bool HandleButton(UnitEditorModel& model, C control) {
    switch (control) {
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

bool UnitEditorModel::Handle(EditorControl control, EditorNotification notification) {
    if (notification == N::Clicked) return HandleButton(*this, control);
    switch (control) {
        case C::Value:
            if (notification == N::Focus) ValueFocused();
            if (notification == N::Changed) ValueChanged();
            return notification == N::Focus || notification == N::Changed;
        case C::Definition:
            if (notification == N::Changed) DefinitionEdited();
            return notification == N::Changed;
        default:
            return HandleList(*this, control, notification);
    }
}

}  // namespace quillon
