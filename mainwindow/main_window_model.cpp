/*
 * Keeps the main window's state as a picture (MainWindowView) and turns each user action into
 * changes to it: a selection refills the lists that depend on it, a conversion writes values back,
 * and the definition area follows the focused field. Entry points such as SelectionMade,
 * ControlFocused, EnterPressed, SwapPressed and SearchEnded first pull the typed values through
 * the host, then run the rule for the control. Lists fill top down: categories, then units and
 * prefixes of the selected category, then, in a compound category, the component rows from the
 * categories the unit names. ConvertCurrentSelection guards itself with m_converting, so a message
 * box during it starts no second conversion.
 */
#include "mainwindow/main_window_model.h"

#include <cmath>
#include <cstdio>
#include <optional>
#include <utility>
#include <vector>

#include "convert/non_finite_values.h"
#include "convert/number_text.h"
#include "convert/results_list.h"
#include "convert/shown_text.h"
#include "convert/typed_name.h"
#include "mainwindow/database_status.h"
#include "store/component_names.h"
#include "store/default_node.h"
#include "store/factory_file.h"
#include "store/messages.h"

namespace quillon {

namespace {

// Holds references into the view, so a selector reached through SideOf or RowOf is changed in
// place.
struct SideSelectors {
    SelectorState& units;
    SelectorState& prefixes;
};

// The side's plain unit and prefix selectors; any side other than Input is taken as Output.
SideSelectors SideOf(MainWindowView& view, ConversionSide side) {
    if (side == ConversionSide::Input) return {view.inputUnit, view.inputPrefix};
    return {view.outputUnit, view.outputPrefix};
}

// One of the four component-row selector pairs, picked by side and then by row.
SideSelectors RowOf(MainWindowView& view, ConversionSide side, ComponentRow row) {
    const bool first = row == ComponentRow::First;
    if (side == ConversionSide::Input) {
        return first ? SideSelectors{view.inputFirstUnit, view.inputFirstPrefix}
                     : SideSelectors{view.inputSecondUnit, view.inputSecondPrefix};
    }
    return first ? SideSelectors{view.outputFirstUnit, view.outputFirstPrefix}
                 : SideSelectors{view.outputSecondUnit, view.outputSecondPrefix};
}

EnabledState& AmountEditOf(MainWindowView& view, ConversionSide side) {
    return side == ConversionSide::Input ? view.inputAmountEdit : view.outputAmountEdit;
}

// A selector with nothing selected gives its Selection() unchanged, so the pair can hold a
// negative index.
UnitSelection SelectionOf(const SelectorState& units, const SelectorState& prefixes) {
    return {units.Selection(), prefixes.Selection()};
}

FocusedField UnitField(ConversionSide side, ComponentRow row) {
    const bool first = row == ComponentRow::First;
    if (side == ConversionSide::Input) {
        return first ? FocusedField::InputFirstUnit : FocusedField::InputSecondUnit;
    }
    return first ? FocusedField::OutputFirstUnit : FocusedField::OutputSecondUnit;
}

// The variant field of a component row, chosen the same way as UnitField chooses its unit field.
FocusedField VariantField(ConversionSide side, ComponentRow row) {
    const bool first = row == ComponentRow::First;
    if (side == ConversionSide::Input) {
        return first ? FocusedField::InputFirstVariant : FocusedField::InputSecondVariant;
    }
    return first ? FocusedField::OutputFirstVariant : FocusedField::OutputSecondVariant;
}

// --- The definition area

struct ItemText {
    // Shown as the definition area's label: the unit's name, or the variant and unit names.
    std::string label;
    // Points at the definition inside the database node, so it stays valid only while the database
    // is not changed.
    const std::optional<std::string>* definition = nullptr;
};

std::optional<ItemText> ChoiceText(UnitChoice choice, bool variant) {
    // No unit gives nothing to show; a variant field also needs a variant, else nothing is shown
    // either.
    if (!choice.unit) return std::nullopt;
    if (!variant) return ItemText{choice.unit->name, &choice.unit->definition};
    if (!choice.variant) return std::nullopt;
    // A variant is named together with its unit: "kilo metre".
    return ItemText{choice.variant->name + ' ' + choice.unit->name, &choice.variant->definition};
}

// True for the six variant fields; the label and definition then come from the variant, not the
// unit.
bool NamesVariant(FocusedField field) {
    switch (field) {
        case FocusedField::InputVariant:
        case FocusedField::OutputVariant:
        case FocusedField::InputFirstVariant:
        case FocusedField::InputSecondVariant:
        case FocusedField::OutputFirstVariant:
        case FocusedField::OutputSecondVariant:
            return true;
        default:
            return false;
    }
}

// Fields not listed here, including the input ones, None and Category, count as the input side.
ConversionSide SideOfField(FocusedField field) {
    switch (field) {
        case FocusedField::OutputUnit:
        case FocusedField::OutputVariant:
        case FocusedField::OutputFirstUnit:
        case FocusedField::OutputFirstVariant:
        case FocusedField::OutputSecondUnit:
        case FocusedField::OutputSecondVariant:
            return ConversionSide::Output;
        default:
            return ConversionSide::Input;
    }
}

// Any field that is not a first-row field, including the plain unit and variant fields, counts as
// the second row.
ComponentRow RowOfField(FocusedField field) {
    switch (field) {
        case FocusedField::InputFirstUnit:
        case FocusedField::InputFirstVariant:
        case FocusedField::OutputFirstUnit:
        case FocusedField::OutputFirstVariant:
            return ComponentRow::First;
        default:
            return ComponentRow::Second;
    }
}

std::optional<ItemText> FocusedItemText(const UnitDatabase& db, const ConversionFields& fields,
                                        FocusedField field) {
    // Null when the position finds no category; FindChoice is then given null.
    const CategoryNode* category = FindCategory(db, fields.category);
    switch (field) {
        case FocusedField::InputUnit:
        case FocusedField::InputVariant:
            // The plain fields look up the side's own unit and variant; the component fields go
            // through ComponentChoice, which finds the row's component category from the side's
            // unit.
            return ChoiceText(FindChoice(category, fields.input), NamesVariant(field));
        case FocusedField::OutputUnit:
        case FocusedField::OutputVariant:
            return ChoiceText(FindChoice(category, fields.output), NamesVariant(field));
        default:
            return ChoiceText(ComponentChoice(db, fields, SideOfField(field), RowOfField(field)),
                              NamesVariant(field));
    }
}

// Units without variants count once, units with variants once per variant.
// The counts of the info line are 64-bit: a database may hold categories
// whose product of entries no 32-bit count can hold.
long long EntryCount(const CategoryNode* category) {
    // No category gives zero entries. Three units whose variantCount() are 3, 2 and none give 3 +
    // 2 + 1 = 6 entries.
    if (!category) return 0;
    long long entries = 0;
    for (const auto& unit : category->units) {
        entries += unit->variants.empty() ? 1 : unit->variantCount();
    }
    return entries;
}

// Unlike EntryCount, a unit without variants adds its variantCount() rather than 1.
long long VariantTotal(const CategoryNode& category) {
    long long variants = 0;
    for (const auto& unit : category.units) variants += unit->variantCount();
    return variants;
}

std::string Format(const char* format, auto... values) {
    // The first call only measures: with a null buffer and size 0, snprintf returns the length it
    // would write. An error (negative) or an empty result gives an empty string.
    const int size = std::snprintf(nullptr, 0, format, values...);
    if (size <= 0) return {};
    // One extra byte for the terminating null that snprintf always writes.
    std::vector<char> buffer(static_cast<size_t>(size) + 1);
    std::snprintf(buffer.data(), buffer.size(), format, values...);
    // The returned string leaves out that terminator.
    return std::string(buffer.data(), static_cast<size_t>(size));
}

std::string SimpleCategoryInfo(const CategoryNode& category) {
    return Format(
        "Info: %d main units with %lld variants, a total of %lld entries in %s category. ",
        category.unitCount(), VariantTotal(category), EntryCount(&category), category.name.c_str());
}

// The first combined unit names the component categories; when it has
// variants, its default variant does (the last one flagged).
std::string CompoundCategoryInfo(const UnitDatabase& db, const CategoryNode& category) {
    // Stays null when every unit has isPlain nonzero; the names are then empty and every count
    // from them is zero.
    const UnitNode* combined = nullptr;
    for (const auto& unit : category.units) {
        // isPlain zero marks a combined unit; the loop stops at the first one.
        if (unit->isPlain == 0) {
            combined = unit.get();
            break;
        }
    }
    const ComponentNames names =
        combined ? ComponentNamesOf(combined, LastDefaultVariant(*combined)) : ComponentNames{};
    long long combinations = 0;
    // The combinations are the product of the two component categories' entry counts: 6 entries by
    // 4 gives 24. A name that finds no category makes its EntryCount zero, and so the product.
    if (names.first) {
        combinations = EntryCount(CategoryNamed(db, *names.first)) *
                       EntryCount(CategoryNamed(db, *names.second));
    }
    const long long variants = VariantTotal(category);
    // Without a combined unit the unit name in the text is empty.
    const std::string unitName = combined ? combined->name : std::string();
    return Format(
        "Info: %d main units, %lld variants and %lld combined units in %s unit, a total of %lld "
        "units "
        "in %s category. ",
        category.unitCount(), variants, combinations, unitName.c_str(), combinations + variants,
        category.name.c_str());
}

// Moves a conversion's values into the picture.
class ViewFieldWriter final : public FieldWriter {
   public:
    explicit ViewFieldWriter(MainWindowView& view) : m_view(view) {}
    // Only the four values are copied back; the view's selections are left to the rules.
    void WriteFields(const ConversionFields& fields) override {
        m_view.inputValue = fields.inputValue;
        m_view.outputValue = fields.outputValue;
        m_view.inputAmount = fields.inputAmount;
        m_view.outputAmount = fields.outputAmount;
    }

   private:
    MainWindowView& m_view;
};

class HostMessages final : public MessageSink {
   public:
    explicit HostMessages(MainWindowHost& host) : m_host(host) {}
    void ShowMessage(const std::string& text, const std::string& caption) override {
        // The count lets ConvertCurrentSelection tell whether the conversion already explained
        // itself to the user.
        ++m_count;
        m_host.ShowMessage(text, caption);
    }
    int Count() const { return m_count; }

   private:
    MainWindowHost& m_host;
    int m_count = 0;
};

// A value as its field shows it (15 significant digits): what the user reads
// is what Swap carries over.
double AsShown(double value) {
    // Starts as the value itself, the value ParseValue is given to write into.
    double shown = value;
    // FormatValue and ParseValue round-trip the value through the text its field would show, e.g.
    // one third through 15 significant digits.
    ParseValue(FormatValue(value), shown);
    return shown;
}

// Swap: the sides exchange unit and variant, both component rows and their
// amounts; the output value becomes the input value.
ConversionFields SwappedFields(const ConversionFields& shown) {
    ConversionFields swapped = shown;
    // The category stays; every selection and both amounts move to the other side.
    std::swap(swapped.input, swapped.output);
    std::swap(swapped.inputFirst, swapped.outputFirst);
    std::swap(swapped.inputSecond, swapped.outputSecond);
    std::swap(swapped.inputAmount, swapped.outputAmount);
    // The output value becomes the input value; the swapped output is recomputed by the conversion
    // that follows.
    swapped.inputValue = shown.outputValue;
    swapped.outputValue = shown.inputValue;
    return swapped;
}

// The selector pair of a component row, which a search can be narrowed to.
struct PartTarget {
    SearchTarget target;
    ConversionSide side;
    ComponentRow row;
    // Where the choice goes when the row has no component category to search.
    SearchTarget sidePair;
};

// Only the four part targets are listed, so FindPartTarget gives null for the pairs, None and both
// second-prefix targets.
constexpr PartTarget kPartTargets[] = {
    {SearchTarget::InputFirstPart, ConversionSide::Input, ComponentRow::First,
     SearchTarget::InputPair},
    {SearchTarget::InputSecondPart, ConversionSide::Input, ComponentRow::Second,
     SearchTarget::InputPair},
    {SearchTarget::OutputFirstPart, ConversionSide::Output, ComponentRow::First,
     SearchTarget::OutputPair},
    {SearchTarget::OutputSecondPart, ConversionSide::Output, ComponentRow::Second,
     SearchTarget::OutputPair},
};

const PartTarget* FindPartTarget(SearchTarget target) {
    for (const PartTarget& part : kPartTargets) {
        // The first entry whose target matches; the table holds each target once.
        if (part.target == target) return &part;
    }
    return nullptr;
}

// What the focus arriving at a control records: the field whose definition
// is shown and, for the unit and prefix selectors, where a search result goes.
struct FocusRecord {
    MainControl control;
    FocusedField field;
    std::optional<SearchTarget> target;
};

// Each control appears once. Category carries no target, so focusing it keeps the previous search
// target; controls missing from the table record nothing.
constexpr FocusRecord kFocusRecords[] = {
    {MainControl::Category, FocusedField::Category, std::nullopt},
    {MainControl::InputUnit, FocusedField::InputUnit, SearchTarget::InputPair},
    {MainControl::InputPrefix, FocusedField::InputVariant, SearchTarget::None},
    {MainControl::OutputUnit, FocusedField::OutputUnit, SearchTarget::OutputPair},
    {MainControl::OutputPrefix, FocusedField::OutputVariant, SearchTarget::OutputPair},
    {MainControl::InputFirstUnit, FocusedField::InputFirstUnit, SearchTarget::InputFirstPart},
    {MainControl::InputFirstPrefix, FocusedField::InputFirstVariant, SearchTarget::InputFirstPart},
    {MainControl::InputSecondUnit, FocusedField::InputSecondUnit, SearchTarget::InputSecondPart},
    {MainControl::InputAmount, FocusedField::InputSecondUnit, SearchTarget::InputSecondPart},
    {MainControl::InputSecondPrefix, FocusedField::InputSecondVariant,
     SearchTarget::InputSecondPrefix},
    {MainControl::OutputFirstUnit, FocusedField::OutputFirstUnit, SearchTarget::OutputFirstPart},
    {MainControl::OutputFirstPrefix, FocusedField::OutputFirstVariant,
     SearchTarget::OutputFirstPart},
    {MainControl::OutputSecondUnit, FocusedField::OutputSecondUnit, SearchTarget::OutputSecondPart},
    {MainControl::OutputSecondPrefix, FocusedField::OutputSecondVariant,
     SearchTarget::OutputSecondPrefix},
};

// The editable boxes of the component rows.
struct ComponentBox {
    MainControl control;
    ConversionSide side;
    ComponentRow row;
    bool prefix;
};

// Exactly these eight combo boxes count as component boxes; IsComponentBox and NamesAnotherEntry
// are false for any other control.
constexpr ComponentBox kComponentBoxes[] = {
    {MainControl::InputFirstUnit, ConversionSide::Input, ComponentRow::First, false},
    {MainControl::InputFirstPrefix, ConversionSide::Input, ComponentRow::First, true},
    {MainControl::InputSecondUnit, ConversionSide::Input, ComponentRow::Second, false},
    {MainControl::InputSecondPrefix, ConversionSide::Input, ComponentRow::Second, true},
    {MainControl::OutputFirstUnit, ConversionSide::Output, ComponentRow::First, false},
    {MainControl::OutputFirstPrefix, ConversionSide::Output, ComponentRow::First, true},
    {MainControl::OutputSecondUnit, ConversionSide::Output, ComponentRow::Second, false},
    {MainControl::OutputSecondPrefix, ConversionSide::Output, ComponentRow::Second, true},
};

const ComponentBox* FindComponentBox(MainControl control) {
    for (const ComponentBox& box : kComponentBoxes) {
        if (box.control == control) return &box;
    }
    return nullptr;
}

}  // namespace

std::string CategoryInfoText(const UnitDatabase& db, const CategoryNode& category) {
    // isBasic nonzero chooses the simple text; zero the compound one, which looks up its component
    // categories.
    return category.isBasic ? SimpleCategoryInfo(category) : CompoundCategoryInfo(db, category);
}

std::wstring DatabaseStatusText(const std::optional<quillon::FilePath>& path) {
    // The factory file shows the original-database status; any other path is shown after
    // "Database: ".
    if (IsFactoryDatabasePath(path)) return quillon::WideFromWindows1252(kOriginalDatabaseStatus);
    return L"Database: " + quillon::PathText(*path);
}

MainWindowModel::MainWindowModel(UnitDatabase& db, MainWindowHost& host) : m_db(db), m_host(host) {}

// --- The store in use

void MainWindowModel::WindowOpened() {
    // Only the factory file sets the status here; for another file the status line keeps what it
    // already held.
    if (IsFactoryDatabasePath(m_db.currentPath)) m_view.statusText = DatabaseStatusText({});
    ReloadMainWindow();
}

void MainWindowModel::DatabaseOpened() {
    // The reload leaves the status alone; it is set afterwards from the path now in use.
    ReloadMainWindow();
    m_view.statusText = DatabaseStatusText(m_db.currentPath);
}

void MainWindowModel::DatabaseEmptied() {
    EmptyMainWindow();
    m_view.statusText = DatabaseStatusText(m_db.currentPath);
}

// --- User actions

void MainWindowModel::ReadTypedValues() {
    // Skipped during a conversion, so a focus change set off by its message box does not read the
    // fields half way.
    if (m_converting) return;
    // The picture's values go in first; what the host leaves in them comes back into the picture.
    TypedValues values{m_view.inputValue, m_view.outputValue, m_view.inputAmount,
                       m_view.outputAmount};
    m_host.ReadTypedValues(values);
    m_view.inputValue = values.inputValue;
    m_view.outputValue = values.outputValue;
    m_view.inputAmount = values.inputAmount;
    m_view.outputAmount = values.outputAmount;
}

void MainWindowModel::SelectionMade(MainControl control, int index) {
    // Null for a control that has no selector, which then changes nothing.
    SelectorState* selector = m_view.Selector(control);
    if (!selector) return;
    // Picked stores the index before the rule reads Selection() from it.
    selector->Picked(index);
    // A category choice sets the input value and amounts back to 1, so the typed values are not
    // read for it.
    if (control != MainControl::Category) ReadTypedValues();
    RunSelectionRule(control);
}

void MainWindowModel::RunSelectionRule(MainControl control) {
    using enum ConversionSide;
    using enum ComponentRow;
    switch (control) {
        case MainControl::Category:
            CategoryChosen();
            break;
        case MainControl::InputUnit:
            UnitChosen(Input);
            break;
        case MainControl::OutputUnit:
            UnitChosen(Output);
            break;
        case MainControl::InputPrefix:
            VariantChosen(Input);
            break;
        case MainControl::OutputPrefix:
            VariantChosen(Output);
            break;
        case MainControl::InputFirstUnit:
            ComponentUnitChosen(Input, First);
            break;
        case MainControl::OutputFirstUnit:
            ComponentUnitChosen(Output, First);
            break;
        case MainControl::InputSecondUnit:
            ComponentUnitChosen(Input, Second);
            break;
        case MainControl::OutputSecondUnit:
            ComponentUnitChosen(Output, Second);
            break;
        case MainControl::InputFirstPrefix:
            ComponentVariantChosen(Input, First);
            break;
        case MainControl::InputSecondPrefix:
            ComponentVariantChosen(Input, Second);
            break;
        case MainControl::OutputFirstPrefix:
            ComponentVariantChosen(Output, First);
            break;
        case MainControl::OutputSecondPrefix:
            ComponentVariantChosen(Output, Second);
            break;
        // The amount box has no list, so no rule runs for it.
        case MainControl::InputAmount:
            break;
    }
}

void MainWindowModel::ControlFocused(MainControl control) {
    // A linear search of kFocusRecords; a control not in it changes nothing.
    for (const FocusRecord& record : kFocusRecords) {
        if (record.control != control) continue;
        // Values are read before the focus is recorded, so what the user typed in the field just
        // left is kept.
        ReadTypedValues();
        if (record.target) {
            FocusArrived(record.field, *record.target);
        } else {
            FocusArrived(record.field);
        }
        return;
    }
}

void MainWindowModel::ValueLeft() {
    if (m_converting) return;
    ReadTypedValues();
    ConvertCurrentSelection();
}

void MainWindowModel::ComponentBoxLeft(MainControl control, const std::string& typed) {
    // Leaving a box whose text is still its selected entry's name does nothing, so a plain Tab
    // through the rows starts no conversion.
    if (m_converting || !NamesAnotherEntry(control, typed)) return;
    ReadTypedValues();
    ComponentNameTyped(control, typed);
}

bool MainWindowModel::IsComponentBox(MainControl control) {
    return FindComponentBox(control) != nullptr;
}

bool MainWindowModel::NamesAnotherEntry(std::optional<MainControl> box,
                                        const std::string& typed) const {
    const SelectorState* list = box ? m_view.Selector(*box) : nullptr;
    // True only for a component box whose typed text differs from the text of its selected entry;
    // no box or a box without a selector gives false.
    return list && FindComponentBox(*box) && typed != list->SelectedText();
}

void MainWindowModel::EnterPressed(std::optional<MainControl> box, const std::string& typed) {
    ReadTypedValues();
    // A name typed into a component box is applied first, so Enter converts with it; the
    // conversion runs even when nothing was typed.
    if (NamesAnotherEntry(box, typed)) ComponentNameTyped(*box, typed);
    ConvertKey();
}

void MainWindowModel::SwapPressed(std::optional<MainControl> box, const std::string& typed) {
    ReadTypedValues();
    if (NamesAnotherEntry(box, typed)) ComponentNameTyped(*box, typed);
    Swap();
}

std::string MainWindowModel::CopyResultPressed(std::optional<MainControl> box,
                                               const std::string& typed) {
    // Values are read only when a typed name changes a row (which converts); otherwise the result
    // is the one already shown.
    if (NamesAnotherEntry(box, typed)) {
        ReadTypedValues();
        ComponentNameTyped(*box, typed);
    }
    return ResultText();
}

void MainWindowModel::SearchEnded(bool endedAsCancel, const SearchChoice& choice,
                                  const SearchPlan& plan) {
    if (!endedAsCancel) return;
    // A non-negative scope means PlanSearch narrowed the search to a component category's id.
    if (plan.scope >= 0) ReadTypedValues();
    ApplySearchChoice(choice, plan.target);
}

ConversionFields MainWindowModel::ResultsInput(std::string_view inputText,
                                               std::string_view writtenText,
                                               const NumberSeparators& separators) const {
    ConversionFields fields = Fields();
    double typed = 0.0;
    // The input value is replaced only when the field's text parses with the given separators;
    // otherwise the picture's value stands.
    if (ParseFieldValue(inputText, writtenText, typed, separators)) fields.inputValue = typed;
    return fields;
}

// --- Selectors

void MainWindowModel::ResetAllLists() {
    m_view.infoText = " ";
    // Empties every list below the two unit selectors; the category and unit lists are left to the
    // caller.
    m_view.inputPrefix.EmptyAndDisable();
    m_view.outputPrefix.EmptyAndDisable();
    m_view.inputSecondUnit.EmptyAndDisable();
    m_view.inputAmountEdit.Enable(false);
    m_view.outputSecondUnit.EmptyAndDisable();
    m_view.outputAmountEdit.Enable(false);
    m_view.inputSecondPrefix.EmptyAndDisable();
    m_view.outputSecondPrefix.EmptyAndDisable();
    m_view.outputFirstUnit.EmptyAndDisable();
    m_view.outputFirstPrefix.EmptyAndDisable();
    m_view.inputFirstUnit.EmptyAndDisable();
    m_view.inputFirstPrefix.EmptyAndDisable();
}

void MainWindowModel::LoadCategoryList() {
    std::vector<std::string> names;
    names.reserve(m_db.categories.size());
    for (const auto& category : m_db.categories) names.push_back(category->name);
    m_view.category.Fill(std::move(names));
}

namespace {
// Fills a selector with the names of a unit's or a category's children and
// selects the one marked default (else `fallback`); an empty owner leaves the
// list empty and disabled as it was.
template <typename Children>
int FillWithDefaultSelected(const Children& children, SelectorState& list, int fallback) {
    std::vector<std::string> names;
    names.reserve(children.size());
    for (const auto& child : children) names.push_back(child->name);
    // LastDefaultPosition gives a negative value when no child is flagged; the fallback is then
    // selected.
    const int flagged = LastDefaultPosition(children);
    const int selection = flagged >= 0 ? flagged : fallback;
    list.Fill(std::move(names));
    list.Select(selection);
    // An owner with no children leaves the list filled empty and, as it was, disabled.
    if (!children.empty()) list.Enable(true);
    return selection;
}
}  // namespace

int MainWindowModel::LoadUnitList(const CategoryNode* category, SelectorState& list, int fallback) {
    if (!category) {
        // No category empties the list without disabling it and hands back the fallback unchanged.
        list.Clear();
        return fallback;
    }
    return FillWithDefaultSelected(category->units, list, fallback);
}

int MainWindowModel::LoadVariantList(const UnitNode* unit, SelectorState& list, int fallback) {
    if (!unit) {
        list.Clear();
        return fallback;
    }
    return FillWithDefaultSelected(unit->variants, list, fallback);
}

void MainWindowModel::ReloadMainWindow() {
    // Reset before LoadCategoryList, so no list left from the previous store survives; the
    // category list then has no selection.
    ResetAllLists();
    m_view.inputUnit.EmptyAndDisable();
    m_view.outputUnit.EmptyAndDisable();
    LoadCategoryList();
    // Each load starts from an input value of 1 with both amounts 1.
    m_view.inputValue = 1.0;
    m_view.inputAmount = 1.0;
    m_view.outputAmount = 1.0;
    // No category is selected any more: a result or a definition left from
    // the store before would describe a unit that is no longer chosen, so
    // the output and the definition area look as they do at start.
    const MainWindowView fresh;
    m_view.outputValue = fresh.outputValue;
    m_view.definitionLabel = fresh.definitionLabel;
    m_view.definitionText = fresh.definitionText;
}

void MainWindowModel::EmptyMainWindow() {
    ResetAllLists();
    m_view.inputUnit.EmptyAndDisable();
    m_view.outputUnit.EmptyAndDisable();
    // The category list is emptied too, so the window shows no selection at all.
    m_view.category.Clear();
}

// --- Simple mode

const CategoryNode* MainWindowModel::SelectedCategory() const {
    return FindCategory(m_db, m_view.category.Selection());
}

// The unit selected on one side gets its prefixes (the default one selected)
// and, in a compound category, its component rows.
void MainWindowModel::FillBelowUnit(const CategoryNode* category, ConversionSide side) {
    // Only a unit that FindUnit finds in the category is filled below; no unit leaves the side as
    // the caller reset it.
    const SideSelectors selectors = SideOf(m_view, side);
    const UnitNode* unit = FindUnit(category, selectors.units.Selection());
    if (!unit) return;
    // A unit without variants leaves its prefix list as the caller emptied it; the default
    // variant, or the first, is selected.
    if (!unit->variants.empty()) LoadVariantList(unit, selectors.prefixes, 0);
    FillComponentRows(side, *unit);
}

void MainWindowModel::CategoryChosen() {
    // The value and amounts go back to 1 before the lists are refilled; the output value is left
    // for the conversion to overwrite.
    m_view.inputValue = 1.0;
    m_view.inputAmount = 1.0;
    m_view.outputAmount = 1.0;
    ResetAllLists();
    m_view.inputUnit.EmptyAndDisable();
    m_view.outputUnit.EmptyAndDisable();
    if (const CategoryNode* category = SelectedCategory()) {
        // A compound category without a plain unit has nothing to list.
        m_view.showAllResultsEnabled = ResultsListServes(*category);
        // A category with no units leaves both unit lists empty and disabled; FillBelowUnit then
        // finds no unit.
        if (!category->units.empty()) {
            LoadUnitList(category, m_view.inputUnit, 0);
            LoadUnitList(category, m_view.outputUnit, 0);
        }
        FillBelowUnit(category, ConversionSide::Input);
        FillBelowUnit(category, ConversionSide::Output);
    }
    // Converts once with the defaults just selected, then shows the category's definition and info
    // line and marks the results list for refresh.
    ConvertCurrentSelection();
    FocusArrived(FocusedField::Category);
    m_view.resultsChanged = true;
}

void MainWindowModel::UnitChosen(ConversionSide side) {
    // The prefix list is emptied first, so a unit without variants shows none.
    SideOf(m_view, side).prefixes.EmptyAndDisable();
    if (const CategoryNode* category = SelectedCategory()) FillBelowUnit(category, side);
    ConvertCurrentSelection();
    FocusArrived(side == ConversionSide::Input ? FocusedField::InputUnit
                                               : FocusedField::OutputUnit);
    // The results list does not depend on the output side.
    if (side == ConversionSide::Input) m_view.resultsChanged = true;
}

void MainWindowModel::VariantChosen(ConversionSide side) {
    // The variant can name other component categories than the unit's default, so the rows are
    // refilled from it.
    const UnitNode* unit = FindUnit(SelectedCategory(), SideOf(m_view, side).units.Selection());
    if (unit) FillComponentRows(side, *unit);
    ConvertCurrentSelection();
    FocusArrived(side == ConversionSide::Input ? FocusedField::InputVariant
                                               : FocusedField::OutputVariant);
    if (side == ConversionSide::Input) m_view.resultsChanged = true;
}

void MainWindowModel::ConvertKey() {
    ConvertCurrentSelection();
    m_view.resultsChanged = true;
}

// Only this overload records the search target; the other changes the focused field alone.
void MainWindowModel::FocusArrived(FocusedField field, SearchTarget target) {
    m_target = target;
    FocusArrived(field);
}

void MainWindowModel::FocusArrived(FocusedField field) {
    m_focused = field;
    ShowDefinition();
}

// --- Compound mode

void MainWindowModel::ComponentUnitChosen(ConversionSide side, ComponentRow row) {
    // Only the second row's prefix list is emptied first; the first row's list keeps its old
    // entries when the row's unit cannot be found.
    if (row == ComponentRow::Second) RowOf(m_view, side, row).prefixes.EmptyAndDisable();
    // Set directly rather than through FocusArrived, so the search target recorded earlier stays.
    m_focused = UnitField(side, row);
    RefillComponentPrefixes(side, row);
    ShowDefinition();
    ConvertCurrentSelection();
    // A combined input reaches the results list through its rows.
    if (side == ConversionSide::Input) m_view.resultsChanged = true;
}

void MainWindowModel::ComponentVariantChosen(ConversionSide side, ComponentRow row) {
    m_focused = VariantField(side, row);
    ShowDefinition();
    ConvertCurrentSelection();
    if (side == ConversionSide::Input) m_view.resultsChanged = true;
}

bool MainWindowModel::ComponentNameTyped(MainControl box, const std::string& typed) {
    const ComponentBox* component = FindComponentBox(box);
    if (!component) return false;
    const ConversionSide side = component->side;
    const ComponentRow row = component->row;
    const bool prefix = component->prefix;
    SelectorState& list =
        prefix ? RowOf(m_view, side, row).prefixes : RowOf(m_view, side, row).units;
    // MatchTypedName gives a negative value when no entry of the list matches the typed text.
    const int match = MatchTypedName(list.Items(), typed);
    const int inUse = list.Selection();
    // Selecting again, even the same entry, makes the window show its name in
    // the box instead of what was typed.
    list.Select(match >= 0 ? match : inUse);
    // An unmatched name, or the entry already in use, runs no rule; only a different match refills
    // the row and converts.
    if (match < 0 || match == inUse) return match >= 0;
    if (prefix) {
        ComponentVariantChosen(side, row);
    } else {
        ComponentUnitChosen(side, row);
    }
    return true;
}

// Refills the row's prefix list from the unit now selected in the row; this
// never disables the list. A unit that cannot be found leaves it as it was.
void MainWindowModel::RefillComponentPrefixes(ConversionSide side, ComponentRow row) {
    // Fields() reads the row's unit from its selector, so the caller selects the unit before this
    // runs.
    const UnitChoice choice = ComponentChoice(m_db, Fields(), side, row);
    if (!choice.unit) return;
    LoadVariantList(choice.unit, RowOf(m_view, side, row).prefixes, 0);
}

// For a compound category: fills the side's component rows from the component
// categories that the unit (or its selected variant) names, or empties and
// disables them for a plain unit; then the amount edits follow the kind of
// unit selected on each side. Nothing happens for a simple category.
void MainWindowModel::FillComponentRows(ConversionSide side, const UnitNode& unit) {
    const CategoryNode* category = SelectedCategory();
    // isBasic nonzero is a simple category, which has no component rows.
    if (!category || category->isBasic != 0) return;

    const ComponentNames names =
        ComponentNamesOf(&unit, FindVariant(&unit, SideOf(m_view, side).prefixes.Selection()));
    // A unit that names components, but with an empty name, is plain: both rows and both amount
    // edits are switched off.
    if (names.first && (names.first->empty() || names.second->empty())) {
        for (ComponentRow row : {ComponentRow::First, ComponentRow::Second}) {
            RowOf(m_view, side, row).units.EmptyAndDisable();
            RowOf(m_view, side, row).prefixes.EmptyAndDisable();
        }
        m_view.inputAmountEdit.Enable(false);
        m_view.outputAmountEdit.Enable(false);
    } else if (names.first) {
        const CategoryNode* first = CategoryNamed(m_db, *names.first);
        const CategoryNode* second = CategoryNamed(m_db, *names.second);
        // When either name finds no category the rows keep what they held and no amount edit
        // changes here.
        if (first && second) {
            // Both component categories need units for the rows to be filled; without them the
            // rows keep their old entries, yet the amount edit is still enabled.
            if (!first->units.empty() && !second->units.empty()) {
                for (auto [row, component] : {std::pair{ComponentRow::First, first},
                                              std::pair{ComponentRow::Second, second}}) {
                    const SideSelectors selectors = RowOf(m_view, side, row);
                    // LoadUnitList returns the selected position, the flagged default or 0, which
                    // picks the unit whose variants fill the row's prefixes.
                    const int selected = LoadUnitList(component, selectors.units, 0);
                    const UnitNode* rowUnit = FindUnit(component, selected);
                    if (rowUnit && !rowUnit->variants.empty()) {
                        LoadVariantList(rowUnit, selectors.prefixes, 0);
                    }
                }
            }
            AmountEditOf(m_view, side).Enable(true);
        }
    }
    // Afterwards both amount edits are set again from the units now selected on both sides.
    EnableAmountEdits();
}

// An amount edit is live exactly when its side's unit is combined.
void MainWindowModel::EnableAmountEdits() {
    const CategoryNode* category = SelectedCategory();
    const UnitNode* input = FindUnit(category, m_view.inputUnit.Selection());
    const UnitNode* output = FindUnit(category, m_view.outputUnit.Selection());
    // Either side without a found unit leaves both edits as they are.
    if (!input || !output) return;
    const ComponentNames in =
        ComponentNamesOf(input, FindVariant(input, m_view.inputPrefix.Selection()));
    // A unit that names no components leaves its side's edit as it was.
    if (in.first) m_view.inputAmountEdit.Enable(!in.first->empty());
    const ComponentNames out =
        ComponentNamesOf(output, FindVariant(output, m_view.outputPrefix.Selection()));
    if (!out.first) return;
    m_view.outputAmountEdit.Enable(!out.first->empty());
}

// --- Shortcuts

// Selects the unit in a component row and reacts as to a click; then the
// variant, when the row's prefix list can take one.
void MainWindowModel::ChooseComponent(ConversionSide side, ComponentRow row, UnitSelection choice) {
    const SideSelectors selectors = RowOf(m_view, side, row);
    // A negative unit, or a disabled row, skips both the unit and its variant.
    if (choice.unit < 0 || !selectors.units.Enabled()) return;
    selectors.units.Select(choice.unit);
    ComponentUnitChosen(side, row);
    if (choice.variant < 0 || !selectors.prefixes.Enabled()) return;
    selectors.prefixes.Select(choice.variant);
    ComponentVariantChosen(side, row);
}

void MainWindowModel::Swap() {
    // Without a category, or with an output that is not a finite number, nothing is swapped.
    if (m_view.category.Selection() < 0 || !std::isfinite(m_view.outputValue)) return;
    // Taken once before any selection changes, since each handler below converts and rewrites the
    // picture.
    const ConversionFields shown = Fields();
    const ConversionFields swapped = SwappedFields(shown);
    for (ConversionSide side : {ConversionSide::Input, ConversionSide::Output}) {
        const UnitSelection choice = side == ConversionSide::Input ? swapped.input : swapped.output;
        const SideSelectors selectors = SideOf(m_view, side);
        // A negative unit selection leaves the side's unit as it is.
        if (choice.unit >= 0) {
            selectors.units.Select(choice.unit);
            UnitChosen(side);
        }
        // The prefix list is enabled only when the newly chosen unit has variants, so a variant is
        // applied only there.
        if (choice.variant >= 0 && selectors.prefixes.Enabled()) {
            selectors.prefixes.Select(choice.variant);
            VariantChosen(side);
        }
    }
    ChooseComponent(ConversionSide::Input, ComponentRow::First, swapped.inputFirst);
    ChooseComponent(ConversionSide::Input, ComponentRow::Second, swapped.inputSecond);
    ChooseComponent(ConversionSide::Output, ComponentRow::First, swapped.outputFirst);
    ChooseComponent(ConversionSide::Output, ComponentRow::Second, swapped.outputSecond);
    // The amounts as shown, exchanged like the rows they belong to.
    if (m_view.inputAmountEdit.Enabled()) m_view.inputAmount = AsShown(swapped.inputAmount);
    if (m_view.outputAmountEdit.Enabled()) m_view.outputAmount = AsShown(swapped.outputAmount);
    m_view.inputValue = AsShown(swapped.inputValue);
    // The last conversion starts from the swapped input value and fills the output.
    ConvertKey();
}

std::string MainWindowModel::ResultText() const {
    // An output that is not a finite number gives nothing to copy.
    if (!std::isfinite(m_view.outputValue)) return {};
    const std::string value = FormatValue(m_view.outputValue);
    // A combined output unit means the value per the rows' units and amount.
    const std::string rate =
        RateText(m_db, Fields(), ConversionSide::Output, value, FormatValue(m_view.outputAmount));
    // RateText is empty for a non-combined output, which falls back to the value and the unit's
    // name.
    if (!rate.empty()) return rate;
    // The prefix list's text names the variant when there is one; otherwise the unit list's text,
    // so 5 in metre gives "5 metre".
    std::string unit = m_view.outputPrefix.SelectedText();
    if (unit.empty()) unit = m_view.outputUnit.SelectedText();
    return unit.empty() ? value : value + " " + unit;
}

// --- Search

SearchPlan MainWindowModel::PlanSearch() const {
    // A scope of -1 means the search is not narrowed to a category.
    SearchPlan plan{m_target, -1};
    const PartTarget* part = FindPartTarget(m_target);
    if (!part) return plan;
    const ComponentCategoryPair pair = ComponentCategories(m_db, Fields(), part->side);
    const CategoryNode* category = part->row == ComponentRow::First ? pair.first : pair.second;
    // The row's component category narrows the search to its id; a row without one searches for
    // the whole side pair instead.
    if (category) {
        plan.scope = category->id;
    } else {
        plan.target = part->sidePair;
    }
    return plan;
}

void MainWindowModel::ApplySearchChoice(const SearchChoice& choice, SearchTarget target) {
    // A focus that recorded no target (the input prefix records None) sends the choice to the
    // input pair.
    if (m_target == SearchTarget::None) {
        m_target = SearchTarget::InputPair;
        target = SearchTarget::InputPair;
    }
    // A category of -1 means nothing was chosen; the target change above is kept.
    if (choice.category == -1) return;
    // Where the output selectors stood when the search opened; the input
    // pair's choice puts them back.
    const UnitSelection output{m_view.outputUnit.Selection(), m_view.outputPrefix.Selection()};

    // A component row keeps its compound category: the chosen unit and
    // variant of the component category go straight into the row's selectors.
    // (Selecting the component category in the category selector first would
    // refill every other list from it and leave them out of step with the
    // compound category.)
    if (const PartTarget* part = FindPartTarget(target)) {
        const SideSelectors selectors = RowOf(m_view, part->side, part->row);
        if (choice.unit != -1) {
            selectors.units.Select(choice.unit);
            ComponentUnitChosen(part->side, part->row);
        }
        if (choice.variant != -1) {
            selectors.prefixes.Select(choice.variant);
            ComponentVariantChosen(part->side, part->row);
        }
        return;
    }
    ApplyToSidePair(choice, target, output);
}

// Selects the choice's category, then its unit and variant on the side the
// target names, each followed by its handler.
void MainWindowModel::ApplyToSidePair(const SearchChoice& choice, SearchTarget target,
                                      UnitSelection output) {
    m_view.category.Select(choice.category);
    CategoryChosen();
    if (target == SearchTarget::InputPair) {
        CategoryChosen();
        if (choice.unit == -1 && choice.variant == -1) CategoryChosen();
    }
    const CategoryNode* category = SelectedCategory();
    if (!category) return;

    // A position of -1 leaves that selector as the category rule left it.
    auto choose = [this](ConversionSide side, UnitSelection selection) {
        const SideSelectors selectors = SideOf(m_view, side);
        if (selection.unit != -1) {
            selectors.units.Select(selection.unit);
            UnitChosen(side);
        }
        if (selection.variant != -1) {
            selectors.prefixes.Select(selection.variant);
            VariantChosen(side);
        }
    };
    switch (target) {
        case SearchTarget::InputPair:
            choose(ConversionSide::Input, {choice.unit, choice.variant});
            // The output side goes back to where it stood when the search
            // opened. Where the category has no unit there (there was no
            // output unit, or a shorter list), the output keeps the default
            // the category choice gave it rather than no unit at all.
            if (const UnitNode* unit = FindUnit(category, output.unit)) {
                m_view.outputUnit.Select(output.unit);
                UnitChosen(ConversionSide::Output);
                // The output's old variant is the fallback, so it is selected when the unit flags
                // no default.
                LoadVariantList(unit, m_view.outputPrefix, output.variant);
                VariantChosen(ConversionSide::Output);
            }
            break;
        case SearchTarget::OutputPair:
            choose(ConversionSide::Output, {choice.unit, choice.variant});
            break;
        case SearchTarget::InputSecondPrefix:
        case SearchTarget::OutputSecondPrefix:
            CategoryChosen();
            break;
        default:
            break;
    }
}

// --- Conversions and the definition area

ConversionFields MainWindowModel::Fields() const {
    // A snapshot of every selection and value in the picture; the conversion, the definition and
    // the search plan all work from it.
    ConversionFields fields;
    fields.category = m_view.category.Selection();
    fields.input = SelectionOf(m_view.inputUnit, m_view.inputPrefix);
    fields.output = SelectionOf(m_view.outputUnit, m_view.outputPrefix);
    fields.inputFirst = SelectionOf(m_view.inputFirstUnit, m_view.inputFirstPrefix);
    fields.inputSecond = SelectionOf(m_view.inputSecondUnit, m_view.inputSecondPrefix);
    fields.outputFirst = SelectionOf(m_view.outputFirstUnit, m_view.outputFirstPrefix);
    fields.outputSecond = SelectionOf(m_view.outputSecondUnit, m_view.outputSecondPrefix);
    fields.inputValue = m_view.inputValue;
    fields.outputValue = m_view.outputValue;
    fields.inputAmount = m_view.inputAmount;
    fields.outputAmount = m_view.outputAmount;
    return fields;
}

void MainWindowModel::ConvertCurrentSelection() {
    if (m_converting) return;
    // Sets m_converting for the whole conversion and clears it on every return, and when the
    // conversion throws.
    struct InProgress {
        bool& flag;
        explicit InProgress(bool& f) : flag(f) { flag = true; }
        ~InProgress() { flag = false; }
        InProgress(const InProgress&) = delete;
        InProgress& operator=(const InProgress&) = delete;
    } inProgress(m_converting);
    ConversionFields fields = Fields();
    ViewFieldWriter writer(m_view);
    HostMessages messages(m_host);
    const double result = Convert(m_db, fields, ConversionHooks{&messages, &writer, nullptr});
    // A result accepted as a number has already been written into the picture by the writer.
    if (ResultIsANumber(m_db, fields, result)) return;
    // No number to stand behind: the output stays empty and the user is told
    // once, while the conversion is still in progress so that the focus
    // leaving a field for the message box starts no second one. A conversion
    // that gave no number (NaN) after saying why has been told already.
    m_view.outputValue = std::nan("");
    // A result that is not NaN (such as an infinity) always gets the message; a NaN gets it only
    // when the conversion showed none.
    if (!std::isnan(result) || messages.Count() == 0) {
        m_host.ShowMessage(kValueNotANumberMessage, kAppName);
    }
}

void MainWindowModel::ShowDefinition() {
    const ConversionFields fields = Fields();
    auto show = [this](const std::string& label, const std::optional<std::string>& definition) {
        m_view.definitionLabel = label;
        m_view.definitionText =
            definition && !definition->empty() ? ShownDefinition(*definition) : " ";
    };
    // Category focus also refreshes the info line; a category that cannot be found leaves the area
    // as it was.
    if (m_focused == FocusedField::Category) {
        if (const CategoryNode* category = FindCategory(m_db, fields.category)) {
            show(category->name, category->definition);
            m_view.infoText = CategoryInfoText(m_db, *category);
        }
    } else if (m_focused != FocusedField::None) {
        // A field with nothing to name leaves the definition area as it was.
        if (const std::optional<ItemText> item = FocusedItemText(m_db, fields, m_focused)) {
            show(item->label, *item->definition);
        }
    }
}

}  // namespace quillon
