#pragma once
// Shows the engine's messages as lines on stderr and counts them, so that a
// command can tell whether a walk failed.

#include <ostream>

#include "store/messages.h"
#include "tools/qvx/stream_message_sink.h"

namespace quillon {

class CountingMessageSink : public MessageSink {
   public:
    explicit CountingMessageSink(std::ostream& stream) : lines_(stream) {}

    void ShowMessage(const std::string& text, const std::string& caption) override {
        ++count;
        lines_.ShowMessage(text, caption);
    }

    int count = 0;

   private:
    StreamMessageSink lines_;
};

}  // namespace quillon
