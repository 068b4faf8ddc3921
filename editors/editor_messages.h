#pragma once
// What the unit editors tell and ask the user. The dialogs show message boxes
// owned by the editor window; the tests record the texts and answer questions.

#include <string>

#include "store/messages.h"
#include "store/qvx_file.h"

namespace quillon {

class EditorMessages : public MessageSink {
   public:
    // A question with Yes and No buttons, No the default; true for Yes.
    virtual bool AskYesNo(const std::string& text, const std::string& caption) = 0;
    // The same for a question that names a file (wide text: the name may hold
    // any character); the default asks with its Windows-1252 form.
    virtual bool AskFileYesNo(const std::wstring& text, const std::string& caption) {
        return AskYesNo(quillon::Windows1252FromWide(text), caption);
    }

    enum class Answer { Yes, No, Cancel };
    // A question with Yes, No and Cancel buttons, Yes the default; closing
    // the box answers Cancel.
    virtual Answer AskYesNoCancel(const std::string& text, const std::string& caption) = 0;
};

// The editors' own texts, shown with the program's name as caption.
namespace editor_message {
inline constexpr const char* kSelectBothCategories =
    "Please select First Unit Category and Second Unit Category!";
inline constexpr const char* kSelectFirstCategory = "Please select First Unit Category!";
inline constexpr const char* kSelectSecondCategory = "Please select Second Unit Category!";
inline constexpr const char* kCreateFailed = "An error occured while creating item node";

// Shown once when an editor opens on the factory file, before anything is typed.
inline constexpr const char* kFactoryFileNotice =
    "data.qvx is a read only file: changes made in this editor are lost when it closes. "
    "To keep your own units, close the editor, save the data under another filename "
    "with Save As, and edit that file.";

// Asked when the user leaves an editor with a typed name or definition that
// Add/Modify has not stored.
inline constexpr const char* kStoreBeforeExit =
    "The name or definition you typed has not been stored.\n\n"
    "Store it now, as Add/Modify does?\n"
    "Yes stores it and closes the editor, No closes the editor without it, "
    "Cancel goes back to the editor.";

// A new name longer than a stored name can be: it is refused, not cut.
std::string NameTooLong(const std::string& name);

// The texts that name a file are wide, as the file's name may hold any letter.

// A write that failed on a file that is not the factory one.
std::wstring WriteFailed(const FilePath& path);

// Shown as the editor opens when it could not read its file.
std::wstring ReadFailedNotice(const FilePath& path, const ReadResult& result);
// A change in an editor that could not read its file.
std::wstring WriteRefusedUnread(const FilePath& path);
// Asked before a write over a file another program changed; No is the default.
std::wstring FileChangedQuestion(const FilePath& path);

// Add/Modify naming an existing category of the kind the other editor edits.
std::string MakeSimple(const std::string& category);
std::string MakeCompound(const std::string& category);

// Deleting a unit or prefix that dependents other items name in "Equal to",
// or the default unit of its category.
std::string DeleteUnitQuestion(const std::string& unit, const std::string& category, int dependents,
                               bool isDefault);
std::string DeletePrefixQuestion(const std::string& prefix, int dependents);
}  // namespace editor_message

}  // namespace quillon
