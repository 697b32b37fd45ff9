// CBitmapButton: a button drawn as one of four bitmaps of the resource library: up, down
// (pressed), focused and disabled; only the first is required. SizeToContent makes the window the
// size of the up bitmap. The button draws itself whatever type its template gave it.
#pragma once

#include "platform/gdi/objects/Bitmap.h"
#include "platform/ui/controls/Button.h"

class CBitmapButton : public CButton {
    DECLARE_DYNAMIC(CBitmapButton)
public:
    CBitmapButton() = default;
    ~CBitmapButton() override = default;

    // Loads the bitmaps (0 or null: none), replacing the ones held; FALSE when the up bitmap
    // cannot be loaded.
    BOOL LoadBitmaps(UINT upId, UINT downId = 0, UINT focusId = 0, UINT disabledId = 0);
    BOOL LoadBitmaps(LPCTSTR up, LPCTSTR down = nullptr, LPCTSTR focus = nullptr, LPCTSTR disabled = nullptr);
    void SizeToContent();

    void DrawItem(LPDRAWITEMSTRUCT item) override;
    BOOL PreCreateWindow(CREATESTRUCT& cs) override;
    void PreSubclassWindow() override;

protected:
    CBitmap m_bitmap;
    CBitmap m_bitmapSel;
    CBitmap m_bitmapFocus;
    CBitmap m_bitmapDisabled;
};
