#pragma once
// The one way the portable core tells the user something. The program shows
// message boxes, qvx prints to stderr, tests record what would have been shown.

#include <string>

#include "store/file_path.h"

namespace quillon {

inline constexpr const char* kAppName = "Quillon Unit Converter";
// A copy command that could not have the clipboard.
inline constexpr const char* kNothingCopied =
    "Nothing was copied: another program is using the clipboard. Please try again.";

class MessageSink {
   public:
    virtual ~MessageSink() = default;
    // An OK-only message with the given caption.
    virtual void ShowMessage(const std::string& text, const std::string& caption) = 0;
    // A message that names a file: wide text, since the file's name may hold
    // any character. A sink that shows text to the user shows it whole; the
    // default hands its Windows-1252 form to ShowMessage, for sinks that only
    // count or log.
    virtual void ShowFileMessage(const std::wstring& text, const std::string& caption) {
        ShowMessage(quillon::Windows1252FromWide(text), caption);
    }
};

}  // namespace quillon
