#pragma once
// The one way the portable core tells the user something. The program shows
// message boxes, qvx prints to stderr, tests record what would have been shown.

#include <string>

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
};

}  // namespace quillon
