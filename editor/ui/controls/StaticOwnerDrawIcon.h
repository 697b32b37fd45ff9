// CStaticOwnerDrawIcon: a static of a dialog or panel that shows one icon of a resource module,
// at the icon's own size in its middle, embossed while the control is disabled.
#pragma once

#include "platform/ui/controls/Static.h"

class CStaticOwnerDrawIcon : public CStatic {
    DECLARE_DYNAMIC(CStaticOwnerDrawIcon)
public:
    CStaticOwnerDrawIcon() = default;
    ~CStaticOwnerDrawIcon() override;

    // The icon of the module in place of the one held (which goes); none when it cannot be
    // loaded.
    void SetIcon(HINSTANCE hInst, WORD nIconID);
    HICON GetOwnedIcon() const { return m_hIcon; }
    int GetIconWidth() const { return m_nIconWidth; }
    int GetIconHeight() const { return m_nIconHeight; }

    void DrawItem(LPDRAWITEMSTRUCT item) override;

protected:
    void PreSubclassWindow() override;

private:
    HICON m_hIcon = nullptr;
    int m_nIconWidth = 0;
    int m_nIconHeight = 0;
};
