#include "store/file_messages.h"

namespace quillon {

namespace file_message {
namespace {

std::string Quoted(const std::string& text) {
    return "\"" + text + "\"";
}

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
        case file_system::OpenProblem::kOther:
            break;
    }
    return "it could not be opened";
}

}  // namespace

std::string ReadFailed(const std::string& path, const ReadResult& result) {
    std::string reason;
    switch (result.failure) {
        case ReadFailure::kNone:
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
    return "The database file " + Quoted(path) + " could not be read: " + reason + ".";
}

std::string ReadOnlyFile(const std::string& path) {
    return "The database file " + Quoted(path) +
           " is read-only and was not changed. Clear its read-only attribute, or save the data "
           "under another filename with Save As.";
}

}  // namespace file_message

}  // namespace quillon
