/*
 * Paints the host's picture from a bitmap kept at the size of the client area. OnDraw copies that
 * bitmap and builds it first when there is none; a resize drops it, since its size would no longer
 * match the pane. The host is looked up through the parent window for each build, so no pointer to
 * it is stored here.
 */
#include "shared/reference/ReferencePicturePane.h"

#include "shared/reference/ReferenceHost.h"
#include "shared/reference/ReferenceWindow.h"

#include "platform/gdi/dc/ClientDC.h"
#include "platform/gdi/dc/DC.h"
#include "platform/gdi/objects/SysColors.h"
#include "platform/ui/messages/MessageMap.h"
#include "platform/ui/windows/Styles.h"
#include "platform/ui/windows/WndClass.h"

#include <algorithm>
#include <cstdint>

IMPLEMENT_DYNCREATE(CReferencePicturePane, CView)

BEGIN_MESSAGE_MAP(CReferencePicturePane, CView)
    ON_WM_MOUSEACTIVATE()
    ON_WM_ERASEBKGND()
    ON_WM_SIZE()
END_MESSAGE_MAP()

CReferencePicturePane::CReferencePicturePane() = default;

CReferencePicturePane::~CReferencePicturePane() = default;

IReferenceHost* CReferencePicturePane::Host() const {
    const auto* window = dynamic_cast<const CReferenceWindow*>(GetParent());
    return window ? window->GetHost() : nullptr;
}

BOOL CReferencePicturePane::PreCreateWindow(CREATESTRUCT& cs) {
    if (!CView::PreCreateWindow(cs))
        return FALSE;
    cs.lpszClass = AfxRegisterWndClass(CS_DBLCLKS, nullptr, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
    return TRUE;
}

int CReferencePicturePane::OnMouseActivate(CWnd*, UINT, UINT) {
    // The main frame keeps the activation, as with the design pane.
    return MA_NOACTIVATE;
}

BOOL CReferencePicturePane::OnEraseBkgnd(CDC*) {
    return TRUE;
}

void CReferencePicturePane::OnSize(UINT type, int cx, int cy) {
    CView::OnSize(type, cx, cy);
    ClearPicture();
}

void CReferencePicturePane::ClearPicture() {
    m_Picture.DeleteObject();
    m_bHasPicture = FALSE;
    m_rcPicture.SetRectEmpty();
    if (GetSafeHwnd())
        Invalidate(FALSE);
}

// Starts with ClearPicture because the bitmap object must be empty before a new bitmap is created
// in it. The flag is set last, so an early return leaves the pane without a picture.
void CReferencePicturePane::BuildPicture() {
    ClearPicture();
    CRect client;
    GetClientRect(&client);
    IReferenceHost* host = Host();
    if (client.IsRectEmpty() || !host)
        return;
    CClientDC dc(this);
    CDC memory;
    if (!memory.CreateCompatibleDC(&dc) || !m_Picture.CreateCompatibleBitmap(&dc, client.Width(), client.Height()))
        return;
    CBitmap* old = memory.SelectObject(&m_Picture);
    memory.FillSolidRect(&client, GetSysColor(COLOR_WINDOW));
    // The picture fitted into the pane with its sides' proportion, centred.
    const CSize size = host->GetPanePictureSize();
    if (size.cx > 0 && size.cy > 0) {
        // The width is filled first, then the height if that came out too tall: 400 x 300 in a 200
        // x 100 pane gives 200 x 150, then 133 x 100 at x = 33. The products are 64-bit against
        // overflow.
        int w = client.Width(), h = int(std::int64_t(size.cy) * w / size.cx);
        if (h > client.Height()) {
            h = client.Height();
            w = int(std::int64_t(size.cx) * h / size.cy);
        }
        w = std::max(w, 1);
        h = std::max(h, 1);
        m_rcPicture = CRect(CPoint((client.Width() - w) / 2, (client.Height() - h) / 2), CSize(w, h));
        host->DrawPanePicture(&memory, m_rcPicture);
    }
    // OnDraw selects the bitmap into another DC, and a bitmap can be in one DC at a time.
    memory.SelectObject(old);
    // Set even when the host has no picture, so the blank pane is kept too.
    m_bHasPicture = TRUE;
}

void CReferencePicturePane::OnDraw(CDC* dc) {
    if (!m_bHasPicture)
        BuildPicture();
    if (!m_bHasPicture)
        return;
    BITMAP info{};
    m_Picture.GetBitmap(&info);
    CDC memory;
    if (memory.CreateCompatibleDC(dc)) {
        CBitmap* old = memory.SelectObject(&m_Picture);
        dc->BitBlt(0, 0, info.bmWidth, info.bmHeight, &memory, 0, 0, SRCCOPY);
        memory.SelectObject(old);
    }
}
