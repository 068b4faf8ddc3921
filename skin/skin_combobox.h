#pragma once
// The skin object of a combo box (and of the extended combo box): its frame
// and background in the scheme, the drop-down button from the arrow bitmaps,
// and for a drop-down list the selected item. The edit part of an editable
// combo box and the list that drops down are skinned as windows of their own.

#include "skin/skin_ctrl.h"

// The low style bits that give a combo box's kind: CBS_SIMPLE, CBS_DROPDOWN
// or CBS_DROPDOWNLIST.
inline constexpr DWORD kComboKindMask = CBS_SIMPLE | CBS_DROPDOWN | CBS_DROPDOWNLIST;

class CSkinCombobox : public CSkinCtrl {
   public:
    explicit CSkinCombobox(DWORD typeFlags) : CSkinCtrl(typeFlags) {}

    // Notes whether the list is drawn by its owner.
    BOOL AttachWindow(HWND hwnd) override;
    // The window colour while enabled, the button face when disabled (the
    // system's own colours for a list drawn by its owner).
    COLORREF GetBkgndColor() override;
    // One pixel off at the left and one at the right (a simple combo box
    // gains one at the right instead).
    void OnNcCalcSize(NCCALCSIZE_PARAMS* params) override;
    bool ChangesClientArea() override { return true; }
    BOOL OnEraseBkgnd(HDC dc) override;
    void OnNcPaint(HDC dc) override;
    BOOL OnPaint(HDC dc) override;
    void OnFocus(BOOL gained) override;
    void OnHotTrack(const POINT* oldPoint, const POINT* newPoint, UINT oldHit,
                    UINT newHit) override;
    void OnParentCommand(UINT code) override;
    // The edit part gaining or losing the focus: the frame shows it.
    void OnCommand(UINT code) override;

    bool IsOwnerDrawnList() const { return m_ownerDrawnList; }
    // The drop-down button in client coordinates (empty for a simple combo box).
    RECT GetButtonRect();

   private:
    DWORD ComboType() const;
    // The button in its current state, moved by offset from client
    // coordinates to those of dc.
    void DrawButton(HDC dc, POINT offset);
    // Paints the button now, through a window context.
    void RedrawButton();
    void FitDroppedWidth();
    // The skin's frame around the window, kept off the area inside it that
    // the client painting covers, and off the button.
    void DrawComboFrame(HDC dc);
    void PaintDropDownList(HDC dc);
    // The area above the list of a simple combo box, in client coordinates.
    RECT SimpleEditArea();

    bool m_ownerDrawnList = false;
};

// The extended combo box is drawn as a combo box. It sizes its inner combo box
// from every position change, including a mere move: there the size it is
// given is filled in with its own, or the skin's frame would leave the inner
// box (and the edit in it, the file dialogs' "File name" box) a frame's width
// wide, and a click there would reach no edit.
class CSkinComboboxex : public CSkinCombobox {
   public:
    explicit CSkinComboboxex(DWORD typeFlags) : CSkinCombobox(typeFlags) {}
    LRESULT WindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) override;
};
