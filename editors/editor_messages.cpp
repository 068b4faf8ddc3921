#include "editors/editor_messages.h"

namespace editor_message {
namespace {

std::string Quoted(const std::string& name) {
    return "\"" + name + "\"";
}

std::string UsedBy(int dependents) {
    return "is used in \"Equal to\" by " + std::to_string(dependents) +
           (dependents == 1 ? " other item" : " other items");
}

std::string DeleteQuestion(const std::string& name) {
    return " Delete " + Quoted(name) + "?";
}

}  // namespace

std::string WriteFailed(const std::string& path) {
    return "Could not write the database file " + Quoted(path) +
           ". The changes are kept only in memory: use Save As to save them under another "
           "filename.";
}

std::string MakeSimple(const std::string& category) {
    return Quoted(category) + " is a compound category. Do you want to make it a simple category?";
}

std::string MakeCompound(const std::string& category) {
    return Quoted(category) + " is a simple category. Do you want to make it a compound category?";
}

std::string DeleteUnitQuestion(const std::string& unit, const std::string& category, int dependents,
                               bool isDefault) {
    if (!isDefault) return DeletePrefixQuestion(unit, dependents);
    std::string text = Quoted(unit) + " is the default unit of " + Quoted(category);
    if (dependents > 0) text += " and " + UsedBy(dependents);
    return text + "; nothing in the category converts until another unit is set as default." +
           DeleteQuestion(unit);
}

std::string DeletePrefixQuestion(const std::string& prefix, int dependents) {
    return Quoted(prefix) + " " + UsedBy(dependents) + ", which will no longer convert." +
           DeleteQuestion(prefix);
}

}  // namespace editor_message
