// How much of a definition a window shows: short texts whole, long ones cut
// with "..." and their whole length stated.

#include "convert/shown_text.h"

#include <gtest/gtest.h>

#include <string>

using namespace quillon;

namespace {

// Covers the edges of the whole case: the empty string, a single space, and a text exactly
// kShownDefinitionLimit long must each come back unchanged, with no dots and no note.
TEST(ShownDefinition, TextsUpToTheLimitShowWhole) {
    for (const std::string& text :
         {std::string(), std::string(" "), std::string(kShownDefinitionLimit, 'x')}) {
        EXPECT_EQ(ShownDefinition(text), text);
    }
}

// The text is the limit's worth of 'a' followed by 1048576 'b'. With the limit at 8000, the note
// counts 8000 + 1048576 = 1056576 characters, and only the 'a' part may come before the dots.
TEST(ShownDefinition, ALongTextShowsItsStartThenDotsAndItsWholeLength) {
    const std::string text = std::string(kShownDefinitionLimit, 'a') + std::string(1048576, 'b');
    const std::string shown = ShownDefinition(text);
    EXPECT_EQ(shown.substr(0, kShownDefinitionLimit), std::string(kShownDefinitionLimit, 'a'));
    EXPECT_EQ(shown.substr(kShownDefinitionLimit),
              "...\r\n(The whole text has 1056576 characters; the first 8000 are shown.)");
}

// A CR at the limit's last place and an LF just after it would fall on either side of the cut. The
// cut therefore moves back one, giving 7999 'x' and then the dots, and the note counts 7999 as
// shown.
TEST(ShownDefinition, ALineEndIsNeverCutInTwo) {
    std::string text(kShownDefinitionLimit + 10, 'x');
    text[kShownDefinitionLimit - 1] = '\r';
    text[kShownDefinitionLimit] = '\n';
    const std::string shown = ShownDefinition(text);
    EXPECT_EQ(shown.substr(0, kShownDefinitionLimit + 2),
              std::string(kShownDefinitionLimit - 1, 'x') + "...");
    EXPECT_NE(shown.find("the first 7999 are shown"), std::string::npos);
}

}  // namespace
