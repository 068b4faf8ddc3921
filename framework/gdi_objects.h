#pragma once
// Scoped GDI objects and device contexts. Every object the program creates,
// every context it gets and every object it selects lives in one of these, so
// nothing is deleted or released by hand and nothing is left selected into a
// context when it goes.

#include <windows.h>

#include <utility>

// An owned brush, pen, font, bitmap or region; DeleteObject on destruction.
template <class Handle>
class GdiObject {
   public:
    GdiObject() = default;
    explicit GdiObject(Handle handle) : m_handle(handle) {}
    ~GdiObject() { Reset(); }
    GdiObject(GdiObject&& other) noexcept : m_handle(std::exchange(other.m_handle, nullptr)) {}
    GdiObject& operator=(GdiObject&& other) noexcept {
        if (this != &other) {
            Reset();
            m_handle = std::exchange(other.m_handle, nullptr);
        }
        return *this;
    }
    GdiObject(const GdiObject&) = delete;
    GdiObject& operator=(const GdiObject&) = delete;

    Handle Get() const { return m_handle; }
    explicit operator bool() const { return m_handle != nullptr; }
    void Reset(Handle handle = nullptr) {
        if (m_handle) ::DeleteObject(m_handle);
        m_handle = handle;
    }

   private:
    Handle m_handle = nullptr;
};

using CBrush = GdiObject<HBRUSH>;
using CPen = GdiObject<HPEN>;
using CFont = GdiObject<HFONT>;
using CBitmap = GdiObject<HBITMAP>;
using CRgn = GdiObject<HRGN>;

// Selects an object into a context and puts the previous one back on scope exit.
class ScopedSelect {
   public:
    ScopedSelect(HDC dc, HGDIOBJ object) : m_dc(dc) {
        if (dc && object) m_previous = ::SelectObject(dc, object);
    }
    ~ScopedSelect() {
        if (m_previous) ::SelectObject(m_dc, m_previous);
    }
    ScopedSelect(const ScopedSelect&) = delete;
    ScopedSelect& operator=(const ScopedSelect&) = delete;

   private:
    HDC m_dc;
    HGDIOBJ m_previous = nullptr;
};

// SaveDC on construction, RestoreDC on scope exit (clip regions, colours, modes).
class ScopedSaveDC {
   public:
    explicit ScopedSaveDC(HDC dc) : m_dc(dc), m_saved(::SaveDC(dc)) {}
    ~ScopedSaveDC() {
        if (m_saved) ::RestoreDC(m_dc, m_saved);
    }
    ScopedSaveDC(const ScopedSaveDC&) = delete;
    ScopedSaveDC& operator=(const ScopedSaveDC&) = delete;

   private:
    HDC m_dc;
    int m_saved;
};

// A memory context compatible with another one (CreateCompatibleDC / DeleteDC).
class MemoryDC {
   public:
    explicit MemoryDC(HDC compatibleWith) : m_dc(::CreateCompatibleDC(compatibleWith)) {}
    ~MemoryDC() {
        if (m_dc) ::DeleteDC(m_dc);
    }
    MemoryDC(const MemoryDC&) = delete;
    MemoryDC& operator=(const MemoryDC&) = delete;

    HDC Get() const { return m_dc; }

   private:
    HDC m_dc;
};

// The context of a window's client area, or of the screen for a null window
// (GetDC / ReleaseDC).
class ClientDC {
   public:
    explicit ClientDC(HWND hwnd) : m_hwnd(hwnd), m_dc(::GetDC(hwnd)) {}
    ~ClientDC() {
        if (m_dc) ::ReleaseDC(m_hwnd, m_dc);
    }
    ClientDC(const ClientDC&) = delete;
    ClientDC& operator=(const ClientDC&) = delete;

    HDC Get() const { return m_dc; }

   private:
    HWND m_hwnd;
    HDC m_dc;
};

// The context of a whole window, frame included (GetWindowDC / ReleaseDC).
class WindowDC {
   public:
    explicit WindowDC(HWND hwnd) : m_hwnd(hwnd), m_dc(::GetWindowDC(hwnd)) {}
    ~WindowDC() {
        if (m_dc) ::ReleaseDC(m_hwnd, m_dc);
    }
    WindowDC(const WindowDC&) = delete;
    WindowDC& operator=(const WindowDC&) = delete;

    HDC Get() const { return m_dc; }

   private:
    HWND m_hwnd;
    HDC m_dc;
};
