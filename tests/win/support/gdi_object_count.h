#pragma once
// The GDI objects the process holds, counted from outside the program's code
// as a user's task manager does. Windows answers GetGuiResources; Wine answers
// 0, but it keeps the process's GDI handle table where Windows does, at the
// process environment block's GdiSharedHandleTable (offset 0xF8 on x64): one
// 24-byte entry per handle whose type byte (offset 14) is 0 when free.

#include <windows.h>

inline long ProcessGdiObjectCount() {
    const DWORD reported = ::GetGuiResources(::GetCurrentProcess(), GR_GDIOBJECTS);
    if (reported != 0) return static_cast<long>(reported);
    // The process environment block from the thread's (gs:0x60 on x64);
    // NtCurrentTeb() would do the same but trips GCC's array-bounds check.
    const unsigned char* peb = nullptr;
    asm("movq %%gs:0x60, %0" : "=r"(peb));
    const auto* table = *reinterpret_cast<const unsigned char* const*>(peb + 0xF8);
    if (!table) return -1;
    constexpr int kEntries = 0x10000;
    constexpr int kEntrySize = 24;
    constexpr int kTypeOffset = 14;
    long count = 0;
    for (int i = 0; i < kEntries; ++i) count += table[i * kEntrySize + kTypeOffset] != 0;
    return count;
}
