/*
 * Shows an empty design page centred in a scroll view, and makes new documents through the first
 * registered template while noting whether one came about. The view's scroll size and its drawing
 * share the same page size and margin, so the two must change together.
 */
#include "editor/ui/frame/app/PlainDesign.h"

#include "editor/ui/frame/mainframe/MainFrame.h"

#include "platform/gdi/dc/DC.h"
#include "platform/gdi/objects/Brush.h"
#include "platform/gdi/objects/Pen.h"
#include "platform/ui/docview/DocTemplate.h"

#include <algorithm>

IMPLEMENT_DYNCREATE(CPlainDesignDoc, CDocument)
IMPLEMENT_DYNCREATE(CPageView, CScrollView)
IMPLEMENT_DYNAMIC(CShellDocManager, CDocManager)

void CPageView::OnInitialUpdate() {
    // 378 + 80 = 458 pixels each way, which leaves at least 40 around the page.
    SetScrollSizes(MM_TEXT, CSize(PageWidth + 80, PageHeight + 80));
    CScrollView::OnInitialUpdate();
}

void CPageView::OnDraw(CDC* dc) {
    CRect client;
    GetClientRect(&client);
    // The page stands in the middle of the scrolled area, which is at least the window.
    const int width = std::max(int(client.Width()), PageWidth + 80);
    const int height = std::max(int(client.Height()), PageHeight + 80);
    CRect background(0, 0, width, height);
    dc->FillSolidRect(&background, GetPaneBackColor());
    // A client area 600 wide gives (600 - 378) / 2 = 111; one narrower than 458 gives 40 and
    // scrolls.
    const int left = (width - PageWidth) / 2;
    const int top = (height - PageHeight) / 2;
    const CRect page(left, top, left + PageWidth, top + PageHeight);
    // Painted before the page, which then covers all but a 4-pixel strip at the right and bottom.
    CRect shadow = page;
    shadow.OffsetRect(4, 4);
    dc->FillSolidRect(&shadow, RGB(160, 160, 170));
    dc->FillSolidRect(&page, RGB(255, 255, 255));
    // The hoop's frame and centre lines, as an empty design shows them.
    CPen hoop(PS_SOLID, 2, RGB(120, 130, 150));
    CPen* old = dc->SelectObject(&hoop);
    // Without the null brush the rounded rectangle would fill the page's inside.
    CBrush* oldBrush = static_cast<CBrush*>(dc->SelectStockObject(NULL_BRUSH));
    CRect frame = page;
    frame.DeflateRect(20, 20);
    dc->RoundRect(&frame, CPoint(24, 24));
    CPen axes(PS_DOT, 1, RGB(180, 185, 200));
    dc->SelectObject(&axes);
    dc->MoveTo(page.CenterPoint().x, frame.top);
    dc->LineTo(page.CenterPoint().x, frame.bottom);
    dc->MoveTo(frame.left, page.CenterPoint().y);
    dc->LineTo(frame.right, page.CenterPoint().y);
    // Both pens are locals, so the old objects go back into the context before the pens are
    // destroyed.
    dc->SelectObject(oldBrush);
    dc->SelectObject(old);
}

void CShellDocManager::OnFileNew() {
    POSITION pos = GetFirstDocTemplatePosition();
    CDocTemplate* docTemplate = pos ? GetNextDocTemplate(pos) : nullptr;
    if (!docTemplate) {
        // With no template there is no document to judge by, so the flag reads as refused whatever
        // the base class does.
        m_bNotCancelled = FALSE;
        CDocManager::OnFileNew();
        return;
    }
    // The single document's template refuses the new design when its save prompt is cancelled.
    m_bNotCancelled = docTemplate->OpenDocumentFile(nullptr) != nullptr;
}
