// The editor's tooltip (every tooltip the framework's tooltip manager makes): the platform's
// tooltip that, over a ribbon element whose command has a tooltip picture, shows that picture
// as its icon. And the spin button of the angle fields, which steps past either end of its range
// to the other end.
#pragma once

#include "platform/ui/controls/SpinButtonCtrl.h"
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

class CRotateSpinButtonCtrl : public CSpinButtonCtrl {
public:
    CRotateSpinButtonCtrl() = default;
    ~CRotateSpinButtonCtrl() override = default;

    // The step of an up-down notification with the buddy's number: clamped into the range, moved
    // by delta, and wrapped by one whole turn (upper + 1) past either end. The value written.
    static int StepValue(int value, int delta, int lower, int upper);

protected:
    afx_msg void OnDeltaPos(NMHDR* header, LRESULT* result);
    DECLARE_MESSAGE_MAP()
};
