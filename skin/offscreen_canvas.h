#pragma once
// A bitmap of a window's client size to paint into, copied to the target in
// one BitBlt when it goes, so that a repaint never shows its steps. Without
// memory for it the painting goes straight to the target.

#include <windows.h>

#include "framework/gdi_objects.h"

class OffscreenCanvas {
   public:
    OffscreenCanvas(HDC target, int width, int height)
        : m_target(target),
          m_width(width),
          m_height(height),
          m_memory(target),
          m_bitmap(::CreateCompatibleBitmap(target, width, height)),
          m_selected(m_memory.Get(), m_bitmap.Get()) {}
    ~OffscreenCanvas() {
        if (IsOffscreen()) {
            ::BitBlt(m_target, 0, 0, m_width, m_height, m_memory.Get(), 0, 0, SRCCOPY);
        }
    }
    OffscreenCanvas(const OffscreenCanvas&) = delete;
    OffscreenCanvas& operator=(const OffscreenCanvas&) = delete;

    HDC Get() const { return IsOffscreen() ? m_memory.Get() : m_target; }

   private:
    bool IsOffscreen() const { return m_memory.Get() && m_bitmap; }

    HDC m_target;
    int m_width;
    int m_height;
    MemoryDC m_memory;
    CBitmap m_bitmap;
    ScopedSelect m_selected;
};
