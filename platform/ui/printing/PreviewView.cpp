/*
 * Shows the pages of a document as they would print, by running the original view's printing hooks
 * into pictures. SetPrintView must succeed first: it prepares the print information, the printer's
 * context and the preview context. UpdateLayout turns window size, page count and zoom state into
 * page rectangles; OnDraw then has the view draw a picture for each page and copies it to the
 * window. Commands change the page, count or zoom, lay out again where needed and let
 * SetCurrentPage bring the page back into range. Closing hands over to the original view, which
 * ends the preview.
 */
#include "platform/ui/printing/PreviewView.h"

#include "platform/gdi/dc/ClientDC.h"
#include "platform/gdi/objects/Brush.h"
#include "platform/gdi/objects/Pen.h"
#include "platform/gdi/objects/SysColors.h"
#include "platform/gdi/qt/QtBridge.h"
#include "platform/ui/app/WinApp.h"
#include "platform/ui/messages/CmdUI.h"
#include "platform/ui/messages/Ids.h"
#include "platform/ui/messages/MessageMap.h"
#include "platform/ui/printing/PreviewDC.h"
#include "platform/ui/printing/PrintDialog.h"
#include "platform/ui/printing/PrintInfo.h"
#include "platform/ui/printing/internal/PrintResources.h"
#include "platform/ui/resources/Resources.h"
#include "platform/ui/windows/ControlBar.h"
#include "platform/ui/windows/FrameWnd.h"

#include <QImage>

#include <algorithm>
#include <cmath>

namespace {

// Screen pixels around and between the pages, and the depth of their shadow.
constexpr int kPreviewGap = 8;
constexpr int kPreviewShadow = 3;

} // namespace

IMPLEMENT_DYNCREATE(CPreviewView, CScrollView)

BEGIN_MESSAGE_MAP(CPreviewView, CScrollView)
    ON_COMMAND(AFX_ID_PREVIEW_CLOSE, &CPreviewView::OnPreviewClose)
    ON_COMMAND(AFX_ID_PREVIEW_NUMPAGE, &CPreviewView::OnNumPageChange)
    ON_COMMAND(AFX_ID_PREVIEW_NEXT, &CPreviewView::OnNextPage)
    ON_COMMAND(AFX_ID_PREVIEW_PREV, &CPreviewView::OnPrevPage)
    ON_COMMAND(AFX_ID_PREVIEW_PRINT, &CPreviewView::OnPreviewPrint)
    ON_COMMAND(AFX_ID_PREVIEW_ZOOMIN, &CPreviewView::OnZoomIn)
    ON_COMMAND(AFX_ID_PREVIEW_ZOOMOUT, &CPreviewView::OnZoomOut)
    ON_UPDATE_COMMAND_UI(AFX_ID_PREVIEW_NUMPAGE, &CPreviewView::OnUpdateNumPageChange)
    ON_UPDATE_COMMAND_UI(AFX_ID_PREVIEW_NEXT, &CPreviewView::OnUpdateNextPage)
    ON_UPDATE_COMMAND_UI(AFX_ID_PREVIEW_PREV, &CPreviewView::OnUpdatePrevPage)
    ON_UPDATE_COMMAND_UI(AFX_ID_PREVIEW_ZOOMIN, &CPreviewView::OnUpdateZoomIn)
    ON_UPDATE_COMMAND_UI(AFX_ID_PREVIEW_ZOOMOUT, &CPreviewView::OnUpdateZoomOut)
    ON_WM_LBUTTONDOWN()
    ON_WM_ERASEBKGND()
    ON_WM_SIZE()
END_MESSAGE_MAP()

CPreviewView::CPreviewView() = default;

CPreviewView::~CPreviewView() {
    // The preview context only borrows the scratch and printer handles, so it lets go of both
    // before it is deleted.
    if (m_pPreviewDC) {
        m_pPreviewDC->ReleaseOutputDC();
        m_pPreviewDC->ReleaseAttribDC();
        delete m_pPreviewDC;
    }
    // The printer's context belongs to the print information.
    m_dcPrint.Detach();
    delete m_pPreviewInfo;
    delete m_pPreviewState;
}

// After a failure the objects made so far stay in the members and the destructor deletes them.
// m_pPrintView is set last, so until all is ready OnDraw paints only the background.
BOOL CPreviewView::SetPrintView(CView* printView) {
    if (!printView)
        return FALSE;
    m_pPreviewInfo = new CPrintInfo;
    m_pPreviewInfo->m_bPreview = TRUE;
    if (!printView->OnPreparePrinting(m_pPreviewInfo))
        return FALSE;
    HDC printer = m_pPreviewInfo->m_pPD->m_pd.hDC;
    if (!printer || !m_dcPrint.Attach(printer))
        return FALSE;
    m_dcPrint.m_bPrinting = TRUE;
    m_paper = CSize(m_dcPrint.GetDeviceCaps(PHYSICALWIDTH), m_dcPrint.GetDeviceCaps(PHYSICALHEIGHT));
    // A device that tells no paper size is taken to have paper as large as its printable area, at
    // least 1 by 1, since the layout divides by these sizes.
    if (m_paper.cx <= 0 || m_paper.cy <= 0)
        m_paper = CSize(std::max(m_dcPrint.GetDeviceCaps(HORZRES), 1),
                        std::max(m_dcPrint.GetDeviceCaps(VERTRES), 1));
    m_printable = CPoint(m_dcPrint.GetDeviceCaps(PHYSICALOFFSETX), m_dcPrint.GetDeviceCaps(PHYSICALOFFSETY));
    // Until a page is drawn the context's output is a scratch bitmap: what the hooks draw
    // before then goes nowhere.
    m_dcScratch.CreateCompatibleDC(nullptr);
    m_pPreviewDC = new CPreviewDC;
    m_pPreviewDC->SetAttribDC(printer);
    m_pPreviewDC->SetOutputDC(m_dcScratch.GetSafeHdc());
    const UINT wanted = m_pPreviewInfo->m_nNumPreviewPages;
    // No wish means one page, and a wish above m_nMaxPages is cut to it.
    m_nPages = wanted == 0 ? 1 : std::min(wanted, m_nMaxPages);
    m_nZoomState = 0;
    // std::clamp needs its upper bound not below the lower one, hence the inner max.
    m_nCurrentPage = std::clamp(m_pPreviewInfo->m_nCurPage, m_pPreviewInfo->GetMinPage(),
                                std::max(m_pPreviewInfo->GetMinPage(), m_pPreviewInfo->GetMaxPage()));
    // Called once the context has both its printer and its output, so that the hook can already
    // measure and select objects.
    printView->OnBeginPrinting(m_pPreviewDC, m_pPreviewInfo);
    m_pPrintView = printView;
    UpdateLayout();
    return TRUE;
}

void CPreviewView::UpdateLayout() {
    // Cleared before the early return: without a window or a paper size no page is drawn or hit.
    m_pageRects.clear();
    if (!m_hWnd || m_paper.cx <= 0 || m_paper.cy <= 0)
        return;
    CRect client;
    GetClientRect(&client);
    const UINT shown = m_nZoomState == 0 ? m_nPages : 1;
    // There is a gap on both sides of each page: two pages in 1000 pixels leave (1000 - 3 * 8) / 2
    // = 488 for each.
    const double across = double(client.Width() - int(shown + 1) * kPreviewGap) / double(shown);
    const double down = double(client.Height() - 2 * kPreviewGap);
    // Screen pixels per printer pixel: fitted, and the paper at its real size.
    const double fit = std::max(std::min(across / m_paper.cx, down / m_paper.cy), 0.01);
    CClientDC screen(this);
    const double real =
        double(screen.GetDeviceCaps(LOGPIXELSX)) / std::max(m_dcPrint.GetDeviceCaps(LOGPIXELSX), 1);
    // At least twice the fitted scale, so that zooming in enlarges even where the fitted page
    // already exceeds its real size. With fit 0.1 and real 0.16, the three steps are 0.1, 0.15 and
    // 0.2.
    const double largest = std::max(real, 2 * fit);
    const double scale = m_nZoomState == 0 ? fit : m_nZoomState == 1 ? (fit + largest) / 2 : largest;
    const CSize page(std::max(1, int(std::lround(m_paper.cx * scale))),
                     std::max(1, int(std::lround(m_paper.cy * scale))));
    const CSize total(int(shown) * (page.cx + kPreviewGap) + kPreviewGap, page.cy + 2 * kPreviewGap);
    // Fitted pages need no scrolling; zoomed ones scroll over the page.
    SetScrollSizes(MM_TEXT, m_nZoomState == 0 ? CSize(1, 1) : total);
    // Centred while there is room; a page larger than the window starts at 0 and is reached by
    // scrolling.
    const int left = std::max(0, (client.Width() - total.cx) / 2);
    const int top = std::max(0, (client.Height() - total.cy) / 2);
    for (UINT i = 0; i < shown; ++i) {
        // These are positions in the scrolled area, not in the window, so OnDraw and PageAt add
        // the scroll position to window coordinates.
        const int x = left + kPreviewGap + int(i) * (page.cx + kPreviewGap);
        m_pageRects.emplace_back(x, top + kPreviewGap, x + page.cx, top + kPreviewGap + page.cy);
    }
    Invalidate(TRUE);
}

void CPreviewView::OnPrepareDC(CDC* dc, CPrintInfo* info) {
    CScrollView::OnPrepareDC(dc, info);
}

void CPreviewView::OnDraw(CDC* dc) {
    CRect client;
    GetClientRect(&client);
    const CPoint scroll = GetDeviceScrollPosition();
    client.OffsetRect(scroll);
    // The whole visible area is filled here because OnEraseBkgnd leaves it untouched.
    dc->FillSolidRect(&client, GetSysColor(COLOR_APPWORKSPACE));
    if (!m_pPrintView || !m_pPreviewDC || !m_pPreviewInfo)
        return;
    UINT shown = 0;
    for (size_t i = 0; i < m_pageRects.size(); ++i) {
        const UINT pageNumber = m_nCurrentPage + UINT(i);
        if (pageNumber > m_pPreviewInfo->GetMaxPage())
            break;
        const CRect& r = m_pageRects[i];
        // The page is drawn at the preview's scale into a picture of its own, which keeps what
        // the hooks draw on the paper.
        QImage picture(r.Width(), r.Height(), QImage::Format_RGB32);
        picture.fill(Qt::white);
        HDC pictureDC = CreateImageDC(&picture, 96);
        m_pPreviewDC->SetOutputDC(pictureDC);
        // The width sets the ratio for both directions. A page 425 pixels wide for paper of 5100
        // gives 1/12, and a printable area starting at 60 lies 5 pixels in.
        m_pPreviewDC->SetScaleRatio(r.Width(), m_paper.cx);
        m_pPreviewDC->SetTopLeftOffset(CPoint(MulDiv(m_printable.x, r.Width(), m_paper.cx),
                                              MulDiv(m_printable.y, r.Width(), m_paper.cx)));
        // What the hooks change in the context for one page must not carry over to the next.
        const int saved = m_pPreviewDC->SaveDC();
        m_pPreviewInfo->m_nCurPage = pageNumber;
        // Set before OnPrepareDC, which clears it to say that this page does not exist.
        m_pPreviewInfo->m_bContinuePrinting = TRUE;
        m_pPrintView->OnPrepareDC(m_pPreviewDC, m_pPreviewInfo);
        const bool exists = m_pPreviewInfo->m_bContinuePrinting != FALSE;
        if (exists) {
            m_pPreviewInfo->m_rectDraw.SetRect(0, 0, m_dcPrint.GetDeviceCaps(HORZRES),
                                               m_dcPrint.GetDeviceCaps(VERTRES));
            // Converted only after OnPrepareDC, so that the rectangle is in the logical units of
            // the mapping the view has just chosen.
            m_pPreviewDC->DPtoLP(&m_pPreviewInfo->m_rectDraw);
            m_pPrintView->OnPrint(m_pPreviewDC, m_pPreviewInfo);
        }
        m_pPreviewDC->RestoreDC(saved);
        // The output goes back to the scratch bitmap before the picture's context is deleted; the
        // picture itself lasts only for this pass.
        m_pPreviewDC->SetOutputDC(m_dcScratch.GetSafeHdc());
        ::DeleteDC(pictureDC);
        if (!exists) {
            // The document ends before this page (a length the view finds out as it prints).
            if (pageNumber > m_pPreviewInfo->GetMinPage()) {
                // The length is now known: if page 6 is missing, the last page becomes 5. When it
                // was the first page to show, nothing has been drawn, so the view steps back to 5
                // and repaints; a missing second page just stays out.
                m_pPreviewInfo->SetMaxPage(pageNumber - 1);
                if (i == 0)
                    SetCurrentPage(pageNumber - 1, TRUE);
            }
            break;
        }
        ++shown;
        CRect shadow = r;
        shadow.OffsetRect(kPreviewShadow, kPreviewShadow);
        // Painted before the picture, which covers all but the strip at the right and bottom.
        dc->FillSolidRect(&shadow, GetSysColor(COLOR_BTNSHADOW));
        CDC pictureSource;
        if (pictureSource.Attach(CreateImageDC(&picture, 96)))
            dc->BitBlt(r.left, r.top, r.Width(), r.Height(), &pictureSource, 0, 0, SRCCOPY);
        CRect frame = r;
        // Grown by one pixel so that the line lies around the page and hides nothing of it.
        frame.InflateRect(1, 1);
        CBrush black(RGB(0, 0, 0));
        dc->FrameRect(&frame, &black);
    }
    // The loop has left its last page number here, so the first shown page is put back.
    m_pPreviewInfo->m_nCurPage = m_nCurrentPage;
    // Counts at least one page, as the last number is worked out as page + count - 1.
    OnDisplayPageNumber(m_nCurrentPage, std::max<UINT>(shown, 1));
}

void CPreviewView::OnDisplayPageNumber(UINT page, UINT pagesDisplayed) {
    CFrameWnd* frame = GetParentFrame();
    if (!frame)
        return;
    CString first, last, text;
    first.Format("%u", page);
    last.Format("%u", page + pagesDisplayed - 1);
    if (pagesDisplayed > 1)
        AfxFormatString2(text, PrintResources::kPageTwo, first, last);
    else
        AfxFormatString1(text, PrintResources::kPageOne, first);
    frame->SetMessageText(text);
}

// The page is held to a range in which the shown pages fill up: with ten pages and two shown, the
// last start is 9. Comparing before subtracting keeps the unsigned result from wrapping when there
// are fewer pages than places.
void CPreviewView::SetCurrentPage(UINT page, BOOL) {
    if (!m_pPreviewInfo)
        return;
    const UINT shown = m_nZoomState == 0 ? m_nPages : 1;
    const UINT first = m_pPreviewInfo->GetMinPage();
    const UINT last = std::max(
        first, m_pPreviewInfo->GetMaxPage() >= shown ? m_pPreviewInfo->GetMaxPage() - shown + 1 : first);
    m_nCurrentPage = std::clamp(page, first, last);
    Invalidate(TRUE);
}

// Takes a point in window coordinates; 0 means that it lies on no page.
UINT CPreviewView::PageAt(CPoint point) const {
    const CPoint at = point + GetDeviceScrollPosition();
    for (size_t i = 0; i < m_pageRects.size(); ++i)
        if (m_pageRects[i].PtInRect(at))
            return m_nCurrentPage + UINT(i);
    return 0;
}

void CPreviewView::OnActivateView(BOOL activate, CView* activateView, CView* deactiveView) {
    CScrollView::OnActivateView(activate, activateView, deactiveView);
}

void CPreviewView::OnPreviewClose() {
    if (m_pToolBar) {
        m_pToolBar->DestroyWindow();
        m_pToolBar = nullptr;
    }
    // The view that ends the preview learns from this which page was shown last.
    if (m_pPreviewInfo)
        m_pPreviewInfo->m_nCurPage = m_nCurrentPage;
    // The view ends the preview and, with it, this view.
    if (m_pOrigView)
        m_pOrigView->OnEndPrintPreview(m_pPreviewDC, m_pPreviewInfo, CPoint(0, 0), this);
    else
        DestroyWindow();
}

void CPreviewView::OnNumPageChange() {
    m_nPages = m_nPages == 1 ? std::min<UINT>(2, m_nMaxPages) : 1;
    // Remembered in the application, beyond the life of this view.
    if (CWinApp* app = AfxGetApp())
        app->m_nNumPreviewPages = m_nPages;
    m_nZoomState = 0;
    UpdateLayout();
    // The range depends on how many pages are shown: going from one to two while on page 10 of 10
    // moves the start to 9.
    SetCurrentPage(m_nCurrentPage, TRUE);
}

void CPreviewView::OnNextPage() {
    SetCurrentPage(m_nCurrentPage + 1, TRUE);
}

void CPreviewView::OnPrevPage() {
    if (m_nCurrentPage > 1)
        SetCurrentPage(m_nCurrentPage - 1, TRUE);
}

void CPreviewView::OnPreviewPrint() {
    // Fetched before closing, because no member may be used once the view is gone.
    CWnd* main = AfxGetMainWnd();
    OnPreviewClose();
    // This view is gone: the print command goes to the frame, which has its view again.
    if (main)
        main->SendMessage(WM_COMMAND, ID_FILE_PRINT, 0);
}

void CPreviewView::OnZoomIn() {
    // Zoom state 0 is fitted, 1 halfway and 2 the largest. Leaving 0 shows a single page, so the
    // page range is worked out again after the layout.
    if (m_nZoomState < 2) {
        ++m_nZoomState;
        UpdateLayout();
        SetCurrentPage(m_nCurrentPage, TRUE);
    }
}

void CPreviewView::OnZoomOut() {
    if (m_nZoomState > 0) {
        --m_nZoomState;
        UpdateLayout();
        SetCurrentPage(m_nCurrentPage, TRUE);
    }
}

void CPreviewView::OnUpdateNumPageChange(CCmdUI* cmdUI) {
    // The text names what a click would switch to, not what is shown now.
    cmdUI->SetText(AfxLoadString(m_nPages == 1 ? PrintResources::kTwoPages : PrintResources::kOnePage));
    // Offered only while the pages are fitted, as a zoomed view shows one page whatever m_nPages
    // says, and only when there is a second page to show.
    cmdUI->Enable(m_nZoomState == 0 && m_nMaxPages > 1 && m_pPreviewInfo &&
                  m_pPreviewInfo->GetMaxPage() > m_pPreviewInfo->GetMinPage());
}

void CPreviewView::OnUpdateNextPage(CCmdUI* cmdUI) {
    const UINT shown = m_nZoomState == 0 ? m_nPages : 1;
    // Compares the last page shown, not the first: with ten pages and two shown, the command is
    // enabled at 8 and disabled at 9.
    cmdUI->Enable(m_pPreviewInfo && m_nCurrentPage + shown - 1 < m_pPreviewInfo->GetMaxPage());
}

void CPreviewView::OnUpdatePrevPage(CCmdUI* cmdUI) {
    cmdUI->Enable(m_pPreviewInfo && m_nCurrentPage > m_pPreviewInfo->GetMinPage());
}

void CPreviewView::OnUpdateZoomIn(CCmdUI* cmdUI) {
    cmdUI->Enable(m_nZoomState < 2);
}

void CPreviewView::OnUpdateZoomOut(CCmdUI* cmdUI) {
    cmdUI->Enable(m_nZoomState > 0);
}

void CPreviewView::OnLButtonDown(UINT flags, CPoint point) {
    // A click on a page shows that page, a step larger; at the largest it fits the window again.
    if (const UINT page = PageAt(point)) {
        // Set before the layout, so that the clicked page and not the first one shown is enlarged.
        // The second call then holds it to the range for the new zoom.
        m_nCurrentPage = page;
        m_nZoomState = m_nZoomState < 2 ? m_nZoomState + 1 : 0;
        UpdateLayout();
        SetCurrentPage(page, TRUE);
        return;
    }
    CScrollView::OnLButtonDown(flags, point);
}

// Reports the background as done, since OnDraw fills it; erasing here too would make the pages
// flicker.
BOOL CPreviewView::OnEraseBkgnd(CDC*) {
    return TRUE;
}

void CPreviewView::OnSize(UINT type, int cx, int cy) {
    CScrollView::OnSize(type, cx, cy);
    // UpdateLayout sets the scroll sizes, which can show or hide scroll bars and so size the
    // window again; the flag keeps that from starting another layout.
    if (!m_bInsideUpdate)
        UpdateLayout();
}

// A class of its own for run-time creation; its message map is empty, so messages are looked up in
// CPreviewView's.
IMPLEMENT_DYNCREATE(CPreviewViewEx, CPreviewView)

BEGIN_MESSAGE_MAP(CPreviewViewEx, CPreviewView)
END_MESSAGE_MAP()
