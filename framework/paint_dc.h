/*
 * Calls BeginPaint on construction and EndPaint on destruction with the same PAINTSTRUCT, so every
 * return path from a paint handler ends painting.
 */
#pragma once
// BeginPaint and EndPaint as one scoped object.

#include <windows.h>

class CPaintDC {
   public:
    explicit CPaintDC(HWND hwnd) : m_hwnd(hwnd) { m_hdc = ::BeginPaint(hwnd, &m_paint); }
    ~CPaintDC() { ::EndPaint(m_hwnd, &m_paint); }
    CPaintDC(const CPaintDC&) = delete;
    CPaintDC& operator=(const CPaintDC&) = delete;

    HDC GetSafeHdc() const { return m_hdc; }

   private:
    HWND m_hwnd;
    PAINTSTRUCT m_paint{};
    HDC m_hdc = nullptr;
};
