/*
 * Builds the texts the unit editors show. Names and categories come as plain strings, and wide
 * strings appear wherever a file path is named so its characters survive. The anonymous helpers
 * supply the quoting, the dependents clause and the closing delete question that several texts
 * share.
 */
#include "editors/editor_messages.h"

#include "store/file_messages.h"
#include "store/unit_database.h"

namespace quillon {

namespace editor_message {
namespace {

std::string Quoted(const std::string& name) {
    return "\"" + name + "\"";
}

// Picks singular or plural by the count: 1 gives "by 1 other item", 3 gives "by 3 other items".
std::string UsedBy(int dependents) {
    return "is used in \"Equal to\" by " + std::to_string(dependents) +
           (dependents == 1 ? " other item" : " other items");
}

// The leading blank separates the question from the sentence before it.
std::string DeleteQuestion(const std::string& name) {
    return " Delete " + Quoted(name) + "?";
}

}  // namespace

std::string NameTooLong(const std::string& name) {
    // The count shown is name.size(), the number of bytes in the name.
    return "The name " + Quoted(name) + " has " + std::to_string(name.size()) +
           " characters. A name can have at most " + std::to_string(kCopyNameLimit) +
           " characters: please shorten it. Nothing was stored.";
}

std::wstring WriteFailed(const FilePath& path) {
    return L"Could not write the database file " + file_message::QuotedPath(path) +
           L". The changes are kept only in memory: use Save As to save them under another "
           L"filename.";
}

std::wstring ReadFailedNotice(const FilePath& path, const ReadResult& result) {
    return file_message::ReadFailed(path, result) +
           L" This editor will not change the file: close it, and open it again once the file "
           L"can be read.";
}

std::wstring WriteRefusedUnread(const FilePath& path) {
    return L"The database file " + file_message::QuotedPath(path) +
           L" was not changed: this editor could not read it when it opened. The changes are "
           L"kept only in memory: use Save As to save them under another filename.";
}

std::wstring FileChangedQuestion(const FilePath& path) {
    return L"The database file " + file_message::QuotedPath(path) +
           L" was changed by another program since this program last read or wrote it. "
           L"Overwrite it with the data in this editor?\n\nNo keeps the file as it is; the "
           L"changes made here are then kept only in memory, and Save As can save them under "
           L"another filename.";
}

std::string MakeSimple(const std::string& category) {
    return Quoted(category) + " is a compound category. Do you want to make it a simple category?";
}

std::string MakeCompound(const std::string& category) {
    return Quoted(category) + " is a simple category. Do you want to make it a compound category?";
}

std::string DeleteUnitQuestion(const std::string& unit, const std::string& category, int dependents,
                               bool isDefault) {
    // A unit that is not its category's default is asked about just as a prefix is, so category
    // goes unused then.
    if (!isDefault) return DeletePrefixQuestion(unit, dependents);
    std::string text = Quoted(unit) + " is the default unit of " + Quoted(category);
    // The clause appears only when there are dependents, e.g. 2 gives "... default unit of
    // "Length" and is used in "Equal to" by 2 other items; nothing ...".
    if (dependents > 0) text += " and " + UsedBy(dependents);
    return text + "; nothing in the category converts until another unit is set as default." +
           DeleteQuestion(unit);
}

std::string DeletePrefixQuestion(const std::string& prefix, int dependents) {
    // For example, "km" with 1 dependent reads: "km" is used in "Equal to" by 1 other item, which
    // will no longer convert. Delete "km"?
    return Quoted(prefix) + " " + UsedBy(dependents) + ", which will no longer convert." +
           DeleteQuestion(prefix);
}

}  // namespace editor_message

}  // namespace quillon
