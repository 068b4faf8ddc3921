#pragma once
// What the framework takes from the program it serves: the program's name
// (the caption of the framework's own message boxes), the texts of the
// reports it makes on the program's behalf, and how the program writes and
// reads the numbers of its value fields. The program sets it once at start,
// before its first window.

#include <string>
#include <string_view>

struct AppProfile {
    std::string name;
    // The report of an allocation failure in a callback, and its caption.
    std::string noMemoryText;
    std::string noMemoryCaption;
    // The report shown before the program ends on a fault it cannot survive.
    std::string fatalErrorText;
    // The text a value field shows for a double.
    std::string (*formatValue)(double value) = nullptr;
    // Reads a value field: written is the text formatValue last put there;
    // decimal and grouping are the separators of the user's locale. False
    // when the text is no number.
    bool (*readValue)(std::string_view text, std::string_view written, double& value, char decimal,
                      char grouping) = nullptr;
};

void SetAppProfile(AppProfile profile);
const AppProfile& GetAppProfile();
