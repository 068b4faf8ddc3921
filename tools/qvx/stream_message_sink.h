#pragma once
// Shows the store's messages as lines on a stream (qvx's stderr).

#include <ostream>

#include "store/messages.h"
#include "tools/qvx/text_encoding.h"

namespace quillon {

class StreamMessageSink : public MessageSink {
   public:
    explicit StreamMessageSink(std::ostream& stream) : stream_(stream) {}

    // Texts come from the store in Windows-1252.
    void ShowMessage(const std::string& text, const std::string& caption) override {
        stream_ << "qvx: " << Windows1252ToUtf8(caption) << ": " << Windows1252ToUtf8(text) << '\n';
    }

   private:
    std::ostream& stream_;
};

}  // namespace quillon
