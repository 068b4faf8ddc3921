// qvx check FILE: lists what would keep conversions from working: units and
// variants whose "Equal to" chain does not reach their category's default,
// categories without a default unit, combined units naming categories that do
// not exist, names used more than once where a name should pick one node,
// compound categories whose plain units have no known orientation (the first
// combined unit, its default variant when it has variants, says which way
// round they measure, and one plain default unit must be one default unit of
// its first category per one of its second), ids that do not match list
// positions, values that are not finite numbers, and bytes after the last
// category.

#include <cmath>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "convert/category_index.h"
#include "convert/number_text.h"
#include "convert/orientation.h"
#include "convert/walk.h"
#include "store/unit_database.h"
#include "tools/qvx/commands.h"
#include "tools/qvx/database_loading.h"
#include "tools/qvx/stream_message_sink.h"
#include "tools/qvx/text_encoding.h"

namespace quillon {

namespace {

constexpr const char* kUsage = "qvx check FILE";

std::string Quoted(const std::string& bytes) {
    return "\"" + Windows1252ToUtf8(bytes) + "\"";
}

class Findings {
   public:
    explicit Findings(std::ostream& out) : out_(out) {}
    void Add(const std::string& line) {
        out_ << line << '\n';
        ++count_;
    }
    int count() const { return count_; }

   private:
    std::ostream& out_;
    int count_ = 0;
};

template <typename Node>
void CheckDuplicateNames(const std::vector<std::unique_ptr<Node>>& nodes, const std::string& where,
                         const std::string& kind, Findings& findings) {
    std::map<std::string, int> uses;
    for (const auto& node : nodes) ++uses[node->name];
    for (const auto& node : nodes) {
        auto use = uses.find(node->name);
        if (use == uses.end() || use->second < 2) continue;
        findings.Add(where + kind + " name " + Quoted(node->name) + " is used " +
                     std::to_string(use->second) + " times");
        uses.erase(use);  // one line per name
    }
}

// Names of every category that some combined unit of a compound category uses
// as a component: walks there also follow the component rule.
std::set<std::string> ComponentCategoryNames(const UnitDatabase& db) {
    std::set<std::string> names;
    for (const auto& category : db.categories) {
        if (category->isBasic != 0) continue;
        for (const auto& unit : category->units) {
            if (unit->isPlain != 0) continue;
            names.insert(unit->firstCategoryName);
            names.insert(unit->secondCategoryName);
            for (const auto& variant : unit->variants) {
                names.insert(variant->firstCategoryName);
                names.insert(variant->secondCategoryName);
            }
        }
    }
    return names;
}

void CheckWalk(const CategoryIndex& index, const UnitNode& unit, const VariantNode* variant,
               bool asComponent, const std::string& where, Findings& findings) {
    if (!WalkToDefault(index, &unit, variant, 1.0, WalkRule::Factor).completed) {
        findings.Add(where + ": its \"Equal to\" chain does not reach the default unit");
    } else if (asComponent &&
               !WalkToDefault(index, &unit, variant, 1.0, WalkRule::Component).completed) {
        findings.Add(where +
                     ": as a component of a compound unit its \"Equal to\" chain does not reach "
                     "the default unit");
    }
}

std::string OrientationWhere(const std::string& where, const CompoundOrientation& orientation) {
    std::string unit = where + " / " + Quoted(orientation.unit->name);
    if (orientation.variant) unit += " / " + Quoted(orientation.variant->name);
    return unit;
}

const UnitNode* DefaultUnit(const CategoryNode& category) {
    for (const auto& unit : category.units) {
        if (unit->isDefault) return unit.get();
    }
    return nullptr;
}

// Combined units convert to and from the plain units by the orientation alone:
// one default unit of the first category per one of the second is taken to be
// one plain default unit. The first combined unit's "Equal to" relation must
// say so (1 to the default), or every such conversion is off by its factor.
void CheckOrientation(const UnitDatabase& db, const CategoryNode& category,
                      const CategoryIndex& index, Findings& findings) {
    const std::string where = Quoted(category.name);
    const CompoundOrientation orientation = FindOrientation(db, category);
    switch (orientation.status) {
        case OrientationStatus::NoCombinedUnit:
            return;
        case OrientationStatus::NoDefaultVariant:
            findings.Add(where + " / " + Quoted(orientation.unit->name) +
                         ": the first combined unit has no default prefix, so the plain units "
                         "have no orientation");
            return;
        case OrientationStatus::MissingCategory:
            findings.Add(OrientationWhere(where, orientation) +
                         ": the first combined unit names a category that does not exist, so "
                         "the plain units have no orientation");
            return;
        case OrientationStatus::Established:
            break;
    }
    const UnitNode* plainDefault = DefaultUnit(category);
    if (!plainDefault || plainDefault->isPlain == 0) return;
    const WalkResult walk =
        WalkToDefault(index, orientation.unit, orientation.variant, 1.0, WalkRule::Factor);
    if (!walk.completed || walk.value == 1.0) return;  // a broken chain is reported above
    findings.Add(OrientationWhere(where, orientation) + ": the default unit " +
                 Quoted(plainDefault->name) + " is not one " + Quoted(orientation.first->name) +
                 " default unit per one " + Quoted(orientation.second->name) +
                 " default unit (the first combined unit is equal to " + FormatValue(walk.value) +
                 " of it, not 1)");
}

void CheckCategory(const UnitDatabase& db, const CategoryNode& category, bool asComponent,
                   Findings& findings) {
    const std::string where = Quoted(category.name);
    CheckDuplicateNames(category.units, where + ": ", "unit", findings);

    bool hasDefault = false;
    for (const auto& unit : category.units) hasDefault = hasDefault || unit->isDefault != 0;
    if (!category.units.empty() && !hasDefault) findings.Add(where + ": no default unit");

    const CategoryIndex index(category);
    for (const auto& unit : category.units) {
        const std::string unitWhere = where + " / " + Quoted(unit->name);
        CheckDuplicateNames(unit->variants, unitWhere + ": ", "variant", findings);
        if (unit->variants.empty()) {
            CheckWalk(index, *unit, nullptr, asComponent, unitWhere, findings);
        }
        for (const auto& variant : unit->variants) {
            CheckWalk(index, *unit, variant.get(), asComponent,
                      unitWhere + " / " + Quoted(variant->name), findings);
        }
    }

    if (category.isBasic != 0) return;
    auto checkNames = [&](const std::string& first, const std::string& second,
                          const std::string& nodeWhere) {
        for (const std::string* name : {&first, &second}) {
            if (FindCategoryIdByName(db, *name) < 0) {
                findings.Add(nodeWhere + ": names no category " + Quoted(*name));
            }
        }
    };
    for (const auto& unit : category.units) {
        if (unit->isPlain != 0) continue;
        const std::string unitWhere = where + " / " + Quoted(unit->name);
        if (unit->variants.empty()) {
            checkNames(unit->firstCategoryName, unit->secondCategoryName, unitWhere);
        }
        for (const auto& variant : unit->variants) {
            checkNames(variant->firstCategoryName, variant->secondCategoryName,
                       unitWhere + " / " + Quoted(variant->name));
        }
    }
    CheckOrientation(db, category, index, findings);
}

// The window finds a node by its list position, which is meant to be its id:
// a node whose id is another number is shown empty or not at all.
template <typename Node>
void CheckIds(const std::vector<std::unique_ptr<Node>>& nodes, const std::string& where,
              Findings& findings) {
    const int32_t count = static_cast<int32_t>(nodes.size());
    for (int32_t position = 0; position < count; ++position) {
        const Node& node = *nodes[static_cast<std::size_t>(position)];
        if (node.id == position) continue;
        const std::string nodeWhere = where + Quoted(node.name);
        if (node.id < 0 || node.id >= count) {
            findings.Add(nodeWhere + ": its id " + std::to_string(node.id) +
                         " is outside its list of " + std::to_string(count));
        } else {
            findings.Add(nodeWhere + ": its id " + std::to_string(node.id) +
                         " does not match its position " + std::to_string(position));
        }
    }
}

void CheckIdsEverywhere(const UnitDatabase& db, Findings& findings) {
    CheckIds(db.categories, "", findings);
    for (const auto& category : db.categories) {
        const std::string where = Quoted(category->name) + " / ";
        CheckIds(category->units, where, findings);
        for (const auto& unit : category->units) {
            CheckIds(unit->variants, where + Quoted(unit->name) + " / ", findings);
        }
    }
}

// A factor that is NaN or infinite makes every conversion through it meaningless.
void CheckFactors(const UnitDatabase& db, Findings& findings) {
    auto check = [&findings](double factor, const std::string& where) {
        if (!std::isfinite(factor)) findings.Add(where + ": its value is not a finite number");
    };
    for (const auto& category : db.categories) {
        for (const auto& unit : category->units) {
            const std::string unitWhere = Quoted(category->name) + " / " + Quoted(unit->name);
            check(unit->factor, unitWhere);
            for (const auto& variant : unit->variants) {
                check(variant->factor, unitWhere + " / " + Quoted(variant->name));
            }
        }
    }
}

}  // namespace

int RunCheck(const std::vector<std::string>& args, CommandIo& io) {
    if (args.size() != 1 || (args[0].size() > 1 && args[0][0] == '-')) {
        return UsageError(io, "check", "expected one FILE", kUsage);
    }
    StreamMessageSink storeMessages(io.err);
    UnitDatabase db;
    db.messages = &storeMessages;
    ReadResult read;
    if (!LoadDatabaseForCommand("check", args[0], db, io.err, &read)) return kExitError;

    Findings findings(io.out);
    if (read.trailingBytes > 0) {
        findings.Add(std::to_string(read.trailingBytes) +
                     " bytes after the last category are not part of the database");
    }
    CheckIdsEverywhere(db, findings);
    CheckFactors(db, findings);
    CheckDuplicateNames(db.categories, "", "category", findings);
    const std::set<std::string> components = ComponentCategoryNames(db);
    for (const auto& category : db.categories) {
        CheckCategory(db, *category, components.contains(category->name), findings);
    }
    if (findings.count() == 0) {
        io.out << "no problems found\n";
        return kExitOk;
    }
    io.out << findings.count() << (findings.count() == 1 ? " problem" : " problems") << " found\n";
    return kExitFindings;
}

}  // namespace quillon
