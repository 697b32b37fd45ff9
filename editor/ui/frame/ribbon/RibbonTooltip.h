// The editor's tooltip (every tooltip the framework's tooltip manager makes): the platform's
// tooltip that, over a ribbon element whose command has a tooltip picture, shows that picture
// as its icon.
#pragma once

#include "platform/ui/tooltips/MFCToolTipCtrl.h"

class CMFCRibbonBar;
class CMFCRibbonPanelMenuBar;
class CMFCToolBarImages;

class CRibbonTooltipCtrl : public CMFCToolTipCtrl {
    DECLARE_DYNCREATE(CRibbonTooltipCtrl)
public:
    CRibbonTooltipCtrl() = default;
    ~CRibbonTooltipCtrl() override = default;

    CSize GetIconSize() override;
    BOOL OnDrawIcon(CDC* dc, CRect rectImage) override;

    UINT GetHotCommand() const { return m_nHotCommand; }
    CMFCRibbonBar* GetRibbonBar() const { return m_pRibbonBar; }
    CMFCRibbonPanelMenuBar* GetPanelMenuBar() const { return m_pPanelMenuBar; }

protected:
    afx_msg int OnCreate(LPCREATESTRUCT cs);
    afx_msg void OnShow(NMHDR* header, LRESULT* result);
    DECLARE_MESSAGE_MAP()

    // The picture of the hot command, from the main frame's cache; null when it has none.
    CMFCToolBarImages* HotImages() const;

    CMFCRibbonPanelMenuBar* m_pPanelMenuBar = nullptr;
    CMFCRibbonBar* m_pRibbonBar = nullptr;
    UINT m_nHotCommand = 0;
};
