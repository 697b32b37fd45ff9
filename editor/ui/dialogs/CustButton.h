// CCustButton: a button that shows a thread colour as a small thread spool (16 by 17 pixels,
// centred) over the framework button's own face. Disabled, the spool is grey with a white
// shadow. The owner sets the colour and, where there is one, the palette of thread colours the
// spool's colour is taken from.
#pragma once

#include "platform/core/base/Rect.h"
#include "platform/gdi/objects/GdiTypes.h"
#include "platform/ui/controls/MFCButton.h"

#include <array>

class CPalette;

namespace CustButtonRules {
inline constexpr int kSpoolWidth = 16, kSpoolHeight = 17;
// The spool's outline in the item rectangle: a top flange, a narrower body and a bottom flange.
std::array<CPoint, 12> SpoolOutline(const CRect& item);
// The body's inside, filled with the thread's colour.
CRect SpoolBody(const CRect& item);
} // namespace CustButtonRules

class CCustButton : public CMFCButton {
    DECLARE_DYNAMIC(CCustButton)
public:
    CCustButton();
    ~CCustButton() override = default;

    void DrawItem(LPDRAWITEMSTRUCT item) override;

    COLORREF m_Color = RGB(0, 0, 0);
    int m_nSpoolWidth;
    int m_nSpoolHeight;
    // The thread colours' palette; without one the colour is drawn as it is.
    CPalette* m_pPalette = nullptr;
};
