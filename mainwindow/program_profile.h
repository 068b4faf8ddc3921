#pragma once
// The program as the window framework sees it: its name on the framework's
// own message boxes, its reports of a failed allocation or a fault, and its
// number format for the value fields (the core's, with the user's separators).

#include <string_view>

#include "convert/number_text.h"
#include "framework/app_profile.h"
#include "store/messages.h"
#include "store/no_memory_message.h"

inline AppProfile QuillonAppProfile() {
    AppProfile profile;
    profile.name = quillon::kAppName;
    profile.noMemoryText = quillon::kNoMemoryMessage;
    profile.noMemoryCaption = quillon::kNoMemoryCaption;
    profile.fatalErrorText = "Quillon Unit Converter met an unexpected error and must close.";
    profile.formatValue = [](double value) { return quillon::FormatValue(value); };
    profile.readValue = [](std::string_view text, std::string_view written, double& value,
                           char decimal, char grouping) {
        return quillon::ParseFieldValue(text, written, value,
                                        quillon::NumberSeparators{decimal, grouping});
    };
    return profile;
}
