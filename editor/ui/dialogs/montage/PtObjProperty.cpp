/*
 * Runs the montage property sheet with a live preview of the face, where parts can be clicked and
 * dragged. Edits go to a working face, from which both the preview and the final picture are
 * drawn; the caller's object takes over changed colours only after OK. The preview code treats the
 * working face's rectangle as starting at (0, 0), so a part's rectangle is shifted by the
 * preview's corner to reach the sheet. A negative m_dragKind means that no drag is running.
 */
#include "editor/ui/dialogs/montage/PtObjProperty.h"

#include "editor/model/io/previews/PreviewHelpers.h"

#include "platform/core/base/UnitConversions.h"
#include "platform/gdi/dc/ClientDC.h"
#include "platform/gdi/dc/DC.h"
#include "platform/gdi/objects/Bitmap.h"
#include "platform/ui/controls/ComboBox.h"
#include "platform/framework/Ids.h"
#include "platform/framework/Keys.h"
#include "platform/framework/Styles.h"
#include "platform/ui/messages/MessageMap.h"
#include "platform/ui/windows/Wnd.h"

#include <cstdlib>
#include <cstring>

using namespace FaceCatalogue;

namespace {
constexpr int kWidening = 194;
constexpr int kPreviewMarginRight = 10;
constexpr int kPreviewMarginBottom = 60;
} // namespace

BEGIN_MESSAGE_MAP(CPtObjProperty, CPtPropertySheet)
ON_WM_PAINT()
ON_WM_LBUTTONDOWN()
ON_WM_MOUSEMOVE()
ON_WM_LBUTTONUP()
ON_WM_LBUTTONDBLCLK()
END_MESSAGE_MAP()

CPtObjProperty::CPtObjProperty(UINT captionId, IPartsHost* host, CWnd* parent)
    : CPtPropertySheet(captionId, parent), m_montagePage(host) {
    m_montagePage.m_sheet = this;
    m_colourPage.RefreshPreview = [this] { OnColoursChanged(); };
}

CPtObjProperty::~CPtObjProperty() {
    if (m_hFaceDib)
        GlobalFree(m_hFaceDib);
}

// Hands the picture over: the caller must free it, and the destructor no longer will.
HGLOBAL CPtObjProperty::TakeFacePicture() {
    HGLOBAL picture = m_hFaceDib;
    m_hFaceDib = nullptr;
    return picture;
}

INT_PTR CPtObjProperty::Run(CPtObj& obj, int options) {
    m_nOptions = options;
    CString caption;
    caption.LoadString(1346);
    SetTitle(caption, PSH_PROPTITLE);
    AddPage(&m_montagePage);
    if (options & 2) {
        // The object's colours pass through the page's slots into the montage page's face, so that
        // it starts with them.
        obj.ExchangeColours(m_colourPage.m_Colors, 0);
        m_montagePage.m_obj.ExchangeColours(m_colourPage.m_Colors, 1);
        AddPage(&m_colourPage);
    }
    const INT_PTR result = DoModal();
    if (result != IDOK)
        return result;
    // Rendering can fail and leave a null picture while Run still returns IDOK.
    m_hFaceDib = RenderFacePicture();
    obj.OnPropertiesApplied(0);
    if ((options & 2) && m_colourPage.m_bModified)
        obj.ExchangeColours(m_colourPage.m_Colors, 1);
    return IDOK;
}

BOOL CPtObjProperty::OnInitDialog() {
    const BOOL result = CPtPropertySheet::OnInitDialog();
    CRect window;
    GetWindowRect(&window);
    if (CWnd* parent = GetParent(); parent && (GetStyle() & WS_CHILD))
        parent->ScreenToClient(&window);
    // Widens the sheet by 194 pixels, half on each side, before the client area is measured for
    // the buttons and the preview.
    SetWindowPos(nullptr, window.left - kWidening / 2, window.top, window.Width() + kWidening, window.Height(),
                 SWP_NOZORDER | SWP_NOACTIVATE);
    CRect client;
    GetClientRect(&client);
    // OK and Cancel move to the right edge, by the distance of OK's bottom from the sheet's.
    CWnd* ok = GetDlgItem(IDOK);
    CWnd* cancel = GetDlgItem(IDCANCEL);
    if (ok && cancel) {
        CRect okRect, cancelRect;
        ok->GetWindowRect(&okRect);
        ScreenToClient(&okRect);
        cancel->GetWindowRect(&cancelRect);
        ScreenToClient(&cancelRect);
        // With a client width of 600, buttons 75 wide and a margin of 7, Cancel goes to 518 and OK
        // to 436.
        const int m = client.bottom - okRect.bottom;
        ok->SetWindowPos(nullptr, client.right - 2 * (okRect.Width() + m), okRect.top, 0, 0,
                         SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
        cancel->SetWindowPos(nullptr, client.right - (cancelRect.Width() + m), cancelRect.top, 0, 0,
                             SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    }
    const CRect face = WorkingFace().m_rect.IsRectEmpty() ? CRect(0, 0, 180, 180) : WorkingFace().m_rect;
    m_previewRect = CRect(CPoint(client.Width() - face.Width() - kPreviewMarginRight,
                                 client.Height() - face.Height() - kPreviewMarginBottom),
                          face.Size());
    return result;
}

void CPtObjProperty::TakePageColours(CPtObj& obj, int options) {
    // The page's window exists only once the page has been shown; before that its colours are not
    // taken.
    if ((options & 2) && m_colourPage.GetSafeHwnd())
        obj.ExchangeColours(m_colourPage.m_Colors, 1);
}

void CPtObjProperty::OnColoursChanged() {
    TakePageColours(WorkingFace(), 2);
    RedrawPreview();
}

void CPtObjProperty::RedrawPreview() {
    if (!GetSafeHwnd() || m_previewRect.IsRectEmpty())
        return;
    CMontageObj& face = WorkingFace();
    CClientDC dc(this);
    CDC memory;
    if (!memory.CreateCompatibleDC(&dc))
        return;
    CBitmap bitmap;
    // Made from the sheet's DC: a new memory DC holds a monochrome bitmap, and a bitmap compatible
    // with it would lose the colours. Drawing off screen first avoids flicker.
    if (!bitmap.CreateCompatibleBitmap(&dc, face.m_rect.Width(), face.m_rect.Height()))
        return;
    CBitmap* old = memory.SelectObject(&bitmap);
    face.DrawWithBackground(&memory, &face.m_rect);
    dc.BitBlt(m_previewRect.left, m_previewRect.top, face.m_rect.Width(), face.m_rect.Height(), &memory, 0, 0,
              SRCCOPY);
    memory.SelectObject(old);
}

// Draws the working face at full picture size into a DIB section, then copies it into one movable
// block, the header first and the pixels right after it. A failure returns null, with the block
// and the section freed.
HGLOBAL CPtObjProperty::RenderFacePicture() {
    BITMAPINFO info{};
    BITMAPINFOHEADER& header = info.bmiHeader;
    header.biSize = sizeof(BITMAPINFOHEADER);
    header.biWidth = kPictureSize;
    header.biHeight = kPictureSize;
    header.biPlanes = 1;
    header.biBitCount = 24;
    header.biCompression = BI_RGB;
    // 100 dots per inch.
    header.biXPelsPerMeter = LONG(Units::PerInchToPerMetre(100.0));
    header.biYPelsPerMeter = header.biXPelsPerMeter;
    CDC memory;
    if (!memory.CreateCompatibleDC(nullptr))
        return nullptr;
    void* bits = nullptr;
    HBITMAP section = CreateDIBSection(memory.GetSafeHdc(), &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    if (!section)
        return nullptr;
    CMontageObj& face = WorkingFace();
    const CRect kept = face.m_rect;
    const CRect square(0, 0, kPictureSize, kPictureSize);
    HGDIOBJ old = memory.SelectObject(HGDIOBJ(section));
    face.m_rect = square;
    face.DrawWithBackground(&memory, &square);
    face.m_rect = kept;
    // GetDIBits needs a bitmap that is not selected into a device context.
    memory.SelectObject(old);

    // DIB rows are padded to 4 bytes: 390 pixels take 1170 bytes, rounded up to 1172.
    const DWORD rowBytes = ((kPictureSize * 24 + 31) / 32) * 4;
    const DWORD imageBytes = rowBytes * kPictureSize;
    HGLOBAL packed = GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, sizeof(BITMAPINFOHEADER) + imageBytes);
    BYTE* target = packed ? static_cast<BYTE*>(GlobalLock(packed)) : nullptr;
    if (!target) {
        if (packed)
            GlobalFree(packed);
        DeleteObject(section);
        return nullptr;
    }
    // GetDIBits may write to the header it is given, so it works on a copy.
    BITMAPINFO read = info;
    const int rows = GetDIBits(memory.GetSafeHdc(), section, 0, kPictureSize, target + sizeof(BITMAPINFOHEADER),
                               &read, DIB_RGB_COLORS);
    header.biSizeImage = 0;
    std::memcpy(target, &header, sizeof(BITMAPINFOHEADER));
    GlobalUnlock(packed);
    DeleteObject(section);
    if (rows != kPictureSize) {
        GlobalFree(packed);
        return nullptr;
    }
    return packed;
}

int CPtObjProperty::HitTest(CPoint point, CRect& rect) {
    if (!m_previewRect.PtInRect(point))
        return -1;
    const CPoint local = point - m_previewRect.TopLeft();
    // Where parts overlap, the first in kHitOrder wins, so that order decides which one a click
    // takes.
    for (int kind : kHitOrder) {
        CRect part;
        if (WorkingFace().GetPartRect(kind, part) && part.PtInRect(local)) {
            rect = part;
            return kind;
        }
    }
    return -1;
}

void CPtObjProperty::ConstrainDrag(int kind, UINT keys, CPoint start, CPoint& point) {
    // Shift holds the drag to a straight line or the diagonal. A move of (10, 15) becomes (10,
    // 10), as 15 / 10 is below 2 in whole numbers and 15 is over 8; a move of (5, 15) becomes (0,
    // 15).
    if (keys & MK_SHIFT) {
        const int dx = std::abs(point.x - start.x), dy = std::abs(point.y - start.y);
        if (dx < dy) {
            if (dx != 0 && dy / dx < 2 && dy > 8)
                point.y = start.y + (point.y >= start.y ? dx : -dx);
            else
                point.x = start.x;
        } else {
            if (dy != 0 && dx / dy < 2 && dx > 8)
                point.x = start.x + (point.x >= start.x ? dy : -dy);
            else
                point.y = start.y;
        }
    }
    // Control lifts the kind's own limits, but not those of Shift.
    if (keys & MK_CONTROL)
        return;
    const WORD flags = Kind(kind).flags;
    if (flags & kNoDrag)
        point = start;
    else if (flags & kVerticalDrag)
        point.x = start.x;
}

void CPtObjProperty::DrawDragRect() {
    // DrawFocusRect inverts pixels, so a second call with the same rectangle erases the first.
    // Change m_dragRect only after the erasing call.
    KeepRectInside(WorkingFace().m_rect, m_dragRect);
    CRect shown(m_dragRect);
    shown.OffsetRect(m_previewRect.TopLeft());
    CClientDC dc(this);
    dc.DrawFocusRect(&shown);
}

void CPtObjProperty::OnPaint() {
    {
        // Validates the window; without it Windows would keep sending paint messages. It is closed
        // before the preview is drawn through its own client DC.
        CPaintDC dc(this);
    }
    RedrawPreview();
}

void CPtObjProperty::OnLButtonDown(UINT, CPoint point) {
    CRect hit;
    const int kind = HitTest(point, hit);
    if (kind < 0) {
        Default();
        return;
    }
    CMontageDlg& page = m_montagePage;
    if (page.GetSafeHwnd()) {
        if (CWnd* bar = page.GetDlgItem(CMontageDlg::kPartBar))
            page.SendMessage(WM_NEXTDLGCTL, reinterpret_cast<WPARAM>(bar->GetSafeHwnd()), TRUE);
        if (auto* kinds = static_cast<CComboBox*>(page.GetDlgItem(CMontageDlg::kKinds)))
            kinds->SetCurSel(kind);
        // SetCurSel sends no change notice, so the page is told of the new kind directly.
        page.SelectKind(kind);
    }
    m_dragStart = point;
    m_dragRect = hit;
    DrawDragRect();
    m_dragKind = kind;
    SetCapture();
}

void CPtObjProperty::OnMouseMove(UINT flags, CPoint point) {
    if (m_dragKind < 0) {
        Default();
        return;
    }
    DrawDragRect();
    ConstrainDrag(m_dragKind, flags, m_dragStart, point);
    CRect part;
    // Measured from the part's stored place and the drag's start, so clamping at the edge does not
    // add up over several moves.
    WorkingFace().GetPartRect(m_dragKind, part);
    part.OffsetRect(point - m_dragStart);
    m_dragRect = part;
    DrawDragRect();
}

void CPtObjProperty::OnLButtonUp(UINT flags, CPoint point) {
    if (m_dragKind < 0) {
        Default();
        return;
    }
    DrawDragRect();
    ConstrainDrag(m_dragKind, flags, m_dragStart, point);
    const int dx = point.x - m_dragStart.x, dy = point.y - m_dragStart.y;
    // A shake smaller than half the double-click distance counts as a click and moves nothing;
    // with a distance of 4, 2 pixels make a drag.
    if (std::abs(dx) >= GetSystemMetrics(SM_CXDOUBLECLK) / 2 || std::abs(dy) >= GetSystemMetrics(SM_CYDOUBLECLK) / 2) {
        CMontageObj& face = WorkingFace();
        CRect part;
        face.GetPartRect(m_dragKind, part);
        part.OffsetRect(dx, dy);
        m_dragRect = part;
        KeepRectInside(face.m_rect, m_dragRect);
        face.SetPartRect(m_dragKind, m_dragRect);
        const int pair = Kind(m_dragKind).pair;
        const BOOL symmetric = face.Host() ? face.Host()->MontageSettings().symmetric : TRUE;
        if (pair >= 0 && symmetric) {
            CRect other;
            face.GetPartRect(pair, other);
            // The pair mirrors the move: 10 to the right and 5 down sends it 10 to the left and 5
            // down.
            other.OffsetRect(-dx, dy);
            face.SetPartRect(pair, other);
        }
        RedrawPreview();
    }
    ReleaseCapture();
    m_dragKind = -1;
}

void CPtObjProperty::OnLButtonDblClk(UINT, CPoint point) {
    CRect hit;
    // The first press of the double-click went through OnLButtonDown, which selects the kind.
    if (HitTest(point, hit) >= 0)
        m_montagePage.OnChooseParts();
}
