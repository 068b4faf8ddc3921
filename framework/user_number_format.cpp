#include "framework/user_number_format.h"

#include <windows.h>

#include <optional>

namespace {

std::optional<LocaleNumberSeparators> g_separators;

// The locale's separator as one Windows-1252 byte (the code page of every
// edit of the program), or 0 when it is longer or has no such byte.
char LocaleSeparator(LCTYPE type) {
    wchar_t text[8] = {};
    if (::GetLocaleInfoW(LOCALE_USER_DEFAULT, type, text, 8) != 2) return 0;
    char byte = 0;
    BOOL lossy = FALSE;
    const int written =
        ::WideCharToMultiByte(1252, WC_NO_BEST_FIT_CHARS, text, 1, &byte, 1, nullptr, &lossy);
    return written == 1 && !lossy ? byte : 0;
}

}  // namespace

LocaleNumberSeparators UserNumberSeparators() {
    if (!g_separators) {
        LocaleNumberSeparators separators;
        const char decimal = LocaleSeparator(LOCALE_SDECIMAL);
        separators.decimal = decimal != 0 ? decimal : '.';
        separators.grouping = LocaleSeparator(LOCALE_STHOUSAND);
        g_separators = separators;
    }
    return *g_separators;
}

void ReloadUserNumberSeparators() {
    g_separators.reset();
}
