/*
 * Builds the wide texts shown when a database file cannot be read or may not be written.
 * ReadFailed picks a narrow reason for the failure kind, with CannotOpenReason refining a failed
 * open by its problem. It widens the reason from Windows-1252 and joins it with the quoted path.
 */
#include "store/file_messages.h"

namespace quillon {

namespace file_message {
namespace {

std::string CannotOpenReason(file_system::OpenProblem problem) {
    switch (problem) {
        case file_system::OpenProblem::kInUse:
            return "another program is using it (a backup, synchronisation or virus scanning "
                   "program, or another copy of this program). Try again when that program has "
                   "let go of it";
        case file_system::OpenProblem::kAccessDenied:
            return "access to it is denied";
        case file_system::OpenProblem::kNotFound:
            return "it was not found";
        case file_system::OpenProblem::kNone:
        // kNone and kOther both fall through to the generic reason below.
        case file_system::OpenProblem::kOther:
            break;
    }
    return "it could not be opened";
}

}  // namespace

std::wstring QuotedPath(const FilePath& path) {
    return L"\"" + PathText(path) + L"\"";
}

std::wstring ReadFailed(const FilePath& path, const ReadResult& result) {
    std::string reason;
    switch (result.failure) {
        case ReadFailure::kNone:
            // No failure means no message: the caller gets an empty string.
            return {};
        case ReadFailure::kCannotOpen:
            reason = CannotOpenReason(result.openProblem);
            break;
        case ReadFailure::kWrongMagic:
            reason = "it is not a QVXC data file";
            break;
        case ReadFailure::kDamaged:
            reason = "the file is damaged";
            break;
    }
    // A damaged C:\a.qvx gives: The database file "C:\a.qvx" could not be read: the file is
    // damaged.
    return L"The database file " + QuotedPath(path) + L" could not be read: " +
           WideFromWindows1252(reason) + L".";
}

std::wstring ReadOnlyFile(const FilePath& path) {
    return L"The database file " + QuotedPath(path) +
           L" is read-only and was not changed. Clear its read-only attribute, or save the data "
           L"under another filename with Save As.";
}

}  // namespace file_message

}  // namespace quillon
