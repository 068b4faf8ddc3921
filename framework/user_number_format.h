#pragma once
// The separators with which the user's locale writes numbers (Control Panel >
// Region), for reading what is typed into the program's value boxes. Read
// once, and again whenever a window hears that the settings changed.

struct LocaleNumberSeparators {
    char decimal = '.';
    // 0 when the locale groups digits with a character a value box cannot hold.
    char grouping = 0;
};

LocaleNumberSeparators UserNumberSeparators();
// Forgets what was read: the next call reads the settings again.
void ReloadUserNumberSeparators();
