// CMyMFCRibbonButton: a ribbon button that is left out of the quick-access toolbar and its
// customisation list unless it is listed (the icon-only layout buttons are not).
#pragma once

#include "platform/ui/ribbon/RibbonButton.h"

class CMyMFCRibbonButton : public CMFCRibbonButton {
    DECLARE_DYNCREATE(CMyMFCRibbonButton)
public:
    CMyMFCRibbonButton() = default;
    CMyMFCRibbonButton(UINT id, LPCTSTR text, int smallImage, int largeImage, BOOL alwaysShowDescription,
                       BOOL listed);
    ~CMyMFCRibbonButton() override;

    BOOL CanBeAddedToQuickAccessToolBar() const override;
    int AddToListBox(CMFCRibbonCommandsListBox* listBox, BOOL deep) override;
    void CopyFrom(const CMFCRibbonBaseElement& source) override;
    BOOL IsListed() const { return m_bListed; }

protected:
    BOOL m_bListed = TRUE;
};
