/*
 * Finds the ribbon element under the cursor when a tooltip is about to show and draws the picture
 * of its command as the tooltip's icon. OnCreate settles which kind of ribbon window owns the
 * tooltip, OnShow uses that to set m_nHotCommand, and GetIconSize and OnDrawIcon then look the
 * picture up through HotImages.
 */
#include "editor/ui/frame/ribbon/RibbonTooltip.h"

#include "editor/ui/frame/mainframe/MainFrame.h"

#include "platform/ui/messages/ControlMessages.h"
#include "platform/ui/messages/MessageMap.h"
#include "platform/ui/ribbon/RibbonBar.h"
#include "platform/ui/ribbon/RibbonPanelMenuBar.h"
#include "platform/ui/ribbon/ToolBarImages.h"
#include "platform/gdi/objects/SysColors.h"

IMPLEMENT_DYNCREATE(CRibbonTooltipCtrl, CMFCToolTipCtrl)

BEGIN_MESSAGE_MAP(CRibbonTooltipCtrl, CMFCToolTipCtrl)
    ON_WM_CREATE()
    ON_NOTIFY_REFLECT(TTN_SHOW, &CRibbonTooltipCtrl::OnShow)
END_MESSAGE_MAP()

int CRibbonTooltipCtrl::OnCreate(LPCREATESTRUCT cs) {
    if (CMFCToolTipCtrl::OnCreate(cs) == -1)
        return -1;
    // FromHandlePermanent returns only an object already attached to the window, so the casts see
    // its real class. With another kind of parent both are null and OnShow leaves the command at
    // 0.
    CWnd* parent = cs ? CWnd::FromHandlePermanent(cs->hwndParent) : nullptr;
    m_pRibbonBar = dynamic_cast<CMFCRibbonBar*>(parent);
    m_pPanelMenuBar = dynamic_cast<CMFCRibbonPanelMenuBar*>(parent);
    return 0;
}

void CRibbonTooltipCtrl::OnShow(NMHDR* header, LRESULT* result) {
    // Cleared first, or a tooltip over no element would show the previous one's picture.
    m_nHotCommand = 0;
    CPoint cursor;
    ::GetCursorPos(&cursor);
    if (m_pRibbonBar && m_pRibbonBar->m_hWnd) {
        CPoint point = cursor;
        m_pRibbonBar->ScreenToClient(&point);
        if (CMFCRibbonBaseElement* element = m_pRibbonBar->HitTest(point, TRUE, FALSE))
            m_nHotCommand = element->GetID();
    } else if (m_pPanelMenuBar && m_pPanelMenuBar->m_hWnd) {
        CPoint point = cursor;
        m_pPanelMenuBar->ScreenToClient(&point);
        if (CMFCRibbonBaseElement* element = m_pPanelMenuBar->HitTest(point))
            m_nHotCommand = element->GetID();
    }
    // Called last, so that whatever the base class asks about the icon refers to the new command.
    CMFCToolTipCtrl::OnShow(header, result);
}

CMFCToolBarImages* CRibbonTooltipCtrl::HotImages() const {
    CMainFrame* frame = GetMainFrame();
    return frame && m_nHotCommand ? frame->GetTooltipImages(m_nHotCommand) : nullptr;
}

CSize CRibbonTooltipCtrl::GetIconSize() {
    CMFCToolBarImages* images = HotImages();
    return images ? images->GetImageSize() : CSize(0, 0);
}

BOOL CRibbonTooltipCtrl::OnDrawIcon(CDC* dc, CRect rectImage) {
    CMFCToolBarImages* images = HotImages();
    if (!images)
        return FALSE;
    const COLORREF face = GetSysColor(COLOR_BTNFACE);
    if (images->GetFaceColor() != face) {
        images->SetFaceColor(face);
        images->UpdateInternalImage(AFX_IMAGE_LIGHT);
        images->UpdateInternalImage(AFX_IMAGE_SHADOW);
    }
    images->DrawEx(dc, rectImage, 0, CMFCToolBarImages::ImageAlignHorzLeft, CMFCToolBarImages::ImageAlignVertTop,
                   CRect(0, 0, 0, 0), 255);
    return TRUE;
}
