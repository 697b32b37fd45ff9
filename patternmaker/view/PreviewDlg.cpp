/*
 * Shows the pattern of the view's document repeated, in fill or motif mode, and keeps the window's
 * size in step with the tiles. Two sizes drive everything: the tile and the drawing area, tied by
 * area = 5 * tile + 14. A drag passes through OnSizing, which corrects the proposed rectangle and
 * records the edge; OnSize then derives both sizes from the width or height, and RecalcLayout
 * places the child area. Painting goes the other way: OnPaint only invalidates the child, whose
 * m_Paint callback leads to PaintArea and on to the tiles or motifs.
 */
#include "patternmaker/view/PreviewDlg.h"

#include "patternmaker/parts/SmithIds.h"
#include "patternmaker/model/FillsmithDoc.h"
#include "patternmaker/view/FillsmithView.h"

#include "shared/makerframe/WindowPlacement.h"

#include "platform/core/base/RectText.h"
#include "platform/gdi/dc/ClientDC.h"
#include "platform/gdi/dc/DC.h"
#include "platform/ui/messages/Sizing.h"
#include "platform/gdi/objects/Bitmap.h"
#include "platform/gdi/objects/Brush.h"
#include "platform/gdi/objects/Pen.h"
#include "platform/ui/app/WinApp.h"
#include "platform/ui/messages/MessageMap.h"

#include <vector>

using namespace SmithIds;

BEGIN_MESSAGE_MAP(CPreviewDlg, CDialog)
    ON_WM_PAINT()
    ON_WM_SIZE()
    ON_WM_SIZING()
    ON_WM_DESTROY()
    ON_WM_GETMINMAXINFO()
END_MESSAGE_MAP()

namespace {

// The brush where the source is white, the destination where it is black.
constexpr DWORD kBrushWhereSource = 0x00E20746;

// The non-client extents: left is minus the frame width, top minus caption and top frame.
CPoint NonClientOrigin(CWnd& window) {
    CRect rect;
    window.GetWindowRect(&rect);
    window.ScreenToClient(&rect);
    return rect.TopLeft();
}

} // namespace

CPreviewDlg::CPreviewDlg(CFillsmithView* view) : CDialog(PreviewTemplate, nullptr), m_pView(view) {}

// Without a view the mode is 0, so every test against 1 falls through to the fill layout.
int CPreviewDlg::Mode() const {
    return m_pView ? m_pView->EditMode() : 0;
}

BOOL CPreviewDlg::OnInitDialog() {
    CDialog::OnInitDialog();
    // The callback is set before subclassing, so it is in place when the control's messages start
    // arriving here.
    m_area.m_Paint = [this](CDC* dc, const CRect& client) { PaintArea(dc, client); };
    m_area.SubclassDlgItem(PreviewArea, this);
    m_nTileSize = 32;
    m_nAreaSize = 174;
    const CPoint nc = NonClientOrigin(*this);
    // Both parts of nc are negative, so subtracting them adds the frame. With nc = (-8, -31) the
    // minimum width is 174 + 16 + 6 = 196, the motif height 32 + 31 + 8 + 9 = 80 and the fill
    // height 174 + 31 + 8 + 6 = 219. The bottom frame is taken to be as thick as the left one.
    m_nMinWidth = 174 - 2 * nc.x + 6;
    m_nMinHeightMotif = 32 - nc.y - nc.x + 9;
    m_nMinHeightFill = 174 - nc.y - nc.x + 6;
    IFillsmithProgram* app = m_pView ? m_pView->Program() : nullptr;
    const CString stored = app ? app->ProfileString(Sysenv, "PreviewRect", "") : CString();
    if (const auto rect = RectText::Parse(stored, RectText::Layout::Columns)) {
        CRect work;
        ::SystemParametersInfo(SPI_GETWORKAREA, 0, &work, 0);
        // A change of size here reaches OnSize, where the initial edge 2 makes the width decide,
        // so the stored width also brings back the tile size.
        MoveWindow(MakerPlacement::ShiftIntoWorkArea(*rect, work));
    } else {
        CRect window;
        GetWindowRect(&window);
        // The drawing area's 174 pixels and 3 on each side.
        MoveWindow(650, 300, m_nMinWidth, window.Height());
    }
    // The height is set last, since it depends on the current mode and not on the stored
    // rectangle.
    RecalcLayout(true);
    return TRUE;
}

// The dialog does not close itself: the view is told by a posted message and so acts after this
// handler has returned.
void CPreviewDlg::OnCancel() {
    if (m_pView)
        m_pView->PostMessage(WmPreviewClosed);
}

// With resizeWindow the height is refitted to the mode while the width stays. OnSize passes false,
// because the window already has its new size and must not be moved again from there.
void CPreviewDlg::RecalcLayout(bool resizeWindow) {
    Invalidate();
    if (m_area.m_hWnd)
        m_area.Invalidate();
    const bool motif = Mode() == 1;
    if (CWnd* area = GetDlgItem(PreviewArea))
        area->MoveWindow(3, 3, m_nAreaSize, motif ? m_nTileSize + 3 : m_nAreaSize);
    if (!resizeWindow)
        return;
    CRect window;
    GetWindowRect(&window);
    const CPoint nc = NonClientOrigin(*this);
    const int clientHeight = motif ? m_nTileSize + 9 : m_nAreaSize + 6;
    MoveWindow(window.left, window.top, window.Width(), clientHeight - nc.y - nc.x);
}

// Inverts the heights RecalcLayout sets. In motif mode 41 gives tile 32 and area 5 * 41 - 31 =
// 174; in fill mode 180 gives area 174 and tile 160 / 5 = 32.
void CPreviewDlg::SizeFromHeight(int height) {
    if (Mode() == 1) {
        m_nTileSize = height - 9;
        m_nAreaSize = 5 * height - 31;
    } else {
        m_nAreaSize = height - 6;
        m_nTileSize = (height - 20) / 5;
    }
}

void CPreviewDlg::OnSize(UINT, int cx, int cy) {
    // A size message can come before the child controls exist; the sizes must then keep their
    // initial values.
    if (!GetDlgItem(PreviewArea))
        return;
    // The WMSZ values fall into the same two groups as in OnSizing: left, right and the bottom
    // corners follow the width, the others the height. The edge stays recorded after the drag, so
    // later resizes use it too.
    switch (m_nSizingEdge) {
    case 1: case 2: case 7: case 8:
        m_nAreaSize = cx - 6;
        m_nTileSize = (cx - 20) / 5;
        break;
    case 3: case 4: case 5: case 6:
        SizeFromHeight(cy);
        break;
    default:
        return;
    }
    RecalcLayout(false);
}

// The rectangle is the proposed window in screen coordinates, and what is written into it is what
// Windows applies.
void CPreviewDlg::OnSizing(UINT edge, LPRECT rect) {
    m_nSizingEdge = int(edge);
    CRect window, client;
    GetWindowRect(&window);
    GetClientRect(&client);
    const CPoint nc = NonClientOrigin(*this);
    const bool motif = Mode() == 1;
    switch (edge) {
    case WMSZ_LEFT:
    case WMSZ_RIGHT:
    case WMSZ_BOTTOMLEFT:
    case WMSZ_BOTTOMRIGHT: {
        // The width drives: the height follows the tiles it gives.
        const int clientWidth = (rect->right - rect->left) - (window.Width() - client.Width());
        const int area = clientWidth - 6;
        const int tile = (area - 14) / 5;
        // None of these four edges is the top, so the top can stay fixed while the bottom moves. A
        // client width of 180 gives area 174, tile 32 and a motif client height of 41.
        rect->bottom = rect->top + (motif ? tile + 9 : area + 6) - nc.y - nc.x;
        break;
    }
    case WMSZ_TOP:
    case WMSZ_TOPLEFT:
    case WMSZ_TOPRIGHT:
    case WMSZ_BOTTOM: {
        const int clientHeight = (rect->bottom - rect->top) - (window.Height() - client.Height());
        SizeFromHeight(clientHeight);
        const int width = m_nAreaSize - 2 * nc.x + 6;
        // The side being dragged has to move: for the top left corner the right side is the
        // anchor, otherwise the left.
        if (edge == WMSZ_TOPLEFT)
            rect->left = rect->right - width;
        else
            rect->right = rect->left + width;
        break;
    }
    default:
        break;
    }
}

void CPreviewDlg::OnGetMinMaxInfo(MINMAXINFO* info) {
    info->ptMinTrackSize = CPoint(m_nMinWidth, Mode() == 1 ? m_nMinHeightMotif : m_nMinHeightFill);
}

// The rectangle is read while the window still exists, and the view must still be alive, since the
// program is reached through it.
void CPreviewDlg::OnDestroy() {
    CRect rect;
    GetWindowRect(&rect);
    if (IFillsmithProgram* app = m_pView ? m_pView->Program() : nullptr)
        app->StoreProfileString(Sysenv, "PreviewRect", RectText::Format(rect));
    CDialog::OnDestroy();
}

void CPreviewDlg::OnPaint() {
    // Constructing the paint DC validates the window; without it WM_PAINT would keep coming.
    CPaintDC paint(this);
    if (m_area.m_hWnd)
        m_area.Invalidate();
}

void CPreviewDlg::PaintArea(CDC* dc, const CRect& client) {
    dc->FillSolidRect(&client, RGB(255, 255, 255));
    if (Mode() == 1)
        DrawMotifRow(dc, client);
    else
        DrawFillTiles(dc, client);
}

void CPreviewDlg::DrawFillTiles(CDC* dc, const CRect& area) {
    if (CFillsmithDoc* doc = m_pView ? m_pView->GetDocument() : nullptr)
        DrawFillTiles(dc, *doc, m_nTileSize, area);
}

void CPreviewDlg::DrawFillTiles(CDC* dc, const CFillsmithDoc& pattern, int s, const CRect& area) {
    const CFillsmithDoc* doc = &pattern;
    // The tile size is the step of both loops below, so zero would never end them.
    if (s <= 0)
        return;
    CDC image;
    CBitmap imageBits;
    CBitmap* oldImage = nullptr;
    // If either GDI object cannot be made, the tiles are still drawn, with lines only. The bitmap
    // is made compatible with dc, because a new memory DC is monochrome.
    const bool areas = !doc->m_AreaList.IsEmpty() && image.CreateCompatibleDC(dc) &&
                       imageBits.CreateCompatibleBitmap(dc, s, s);
    if (areas) {
        // The coloured areas are composed once here and then copied to each tile.
        oldImage = image.SelectObject(&imageBits);
        image.FillSolidRect(0, 0, s, s, RGB(255, 255, 255));
        for (POSITION pos = doc->m_AreaList.GetHeadPosition(); pos;) {
            auto* a = static_cast<CArea*>(doc->m_AreaList.GetNext(pos));
            CDC mask;
            CBitmap maskBits;
            if (!mask.CreateCompatibleDC(dc) || !maskBits.CreateBitmap(s, s, 1, 1, nullptr))
                continue;
            CBitmap* oldMask = mask.SelectObject(&maskBits);
            mask.FillSolidRect(0, 0, s, s, RGB(0, 0, 0));
            a->DrawMask(&mask, s);
            CBrush colour(a->m_nType == PolyTypeArea ? RGB(100, 100, 255) : RGB(255, 100, 100));
            CBrush* oldBrush = image.SelectObject(&colour);
            // In a monochrome to colour blit, 1 bits take the background colour and 0 bits the
            // text colour. White and black make the raster operation lay the brush on the mask's
            // white part and keep earlier areas elsewhere.
            image.SetBkColor(RGB(255, 255, 255));
            image.SetTextColor(RGB(0, 0, 0));
            image.BitBlt(0, 0, s, s, &mask, 0, 0, kBrushWhereSource);
            // A GDI object must be out of its DC before it is deleted, and colour and maskBits go
            // at the end of this pass.
            image.SelectObject(oldBrush);
            mask.SelectObject(oldMask);
        }
    }
    // At 174 pixels and tile 32, x takes 10, 42, 74, 106 and 138, which is five tiles; 170 is past
    // the limit of 164.
    if (area.Width() - 10 > 10)
        for (int x = 10; x < area.Width() - 10; x += s)
            for (int y = 10; y < area.Height() - 10; y += s) {
                if (areas)
                    dc->BitBlt(x + 1, y + 1, s, s, &image, 0, 0, SRCCOPY);
                DrawLines(dc, *doc, s, x, y);
            }
    if (oldImage)
        image.SelectObject(oldImage);
}

void CPreviewDlg::DrawMotifRow(CDC* dc, const CRect& area) {
    for (int x = 10; x < area.Width() - 30;) {
        const int d = DrawLines(dc, x, area.top + 1);
        // A motif that does not move to the right would keep the loop at the same x for ever.
        if (d <= 0)
            break;
        x += d;
    }
}

int CPreviewDlg::DrawLines(CDC* dc, int x0, int y0) {
    CFillsmithDoc* doc = m_pView ? m_pView->GetDocument() : nullptr;
    return doc ? DrawLines(dc, *doc, m_nTileSize, x0, y0) : 0;
}

// Points are in 1024ths of a tile: at size 32, a coordinate of 512 lands 16 pixels from the
// origin. Empty lines are skipped, and the last line with points decides the advance.
int CPreviewDlg::DrawLines(CDC* dc, const CFillsmithDoc& pattern, int s, int x0, int y0) {
    const CFillsmithDoc* doc = &pattern;
    CGdiObject* old = dc->SelectStockObject(BLACK_PEN);
    int advance = 0;
    for (POSITION pos = doc->m_LineList.GetHeadPosition(); pos;) {
        const CPoints points = static_cast<CLine*>(doc->m_LineList.GetNext(pos))->GetPoints();
        std::vector<POINT> path;
        for (int i = 0; i < points.GetSize(); ++i) {
            CPoint p;
            points.GetAt(i, &p);
            path.push_back({x0 + s * p.x / 1024, y0 + s * p.y / 1024});
        }
        if (path.empty())
            continue;
        // Polyline leaves out its final pixel and needs two points. The extra point one pixel down
        // gets the real end drawn and lets a single point show; the advance below therefore reads
        // the last but one.
        path.push_back({path.back().x, path.back().y + 1});
        dc->Polyline(path.data(), int(path.size()));
        advance = path[path.size() - 2].x - path.front().x;
    }
    dc->SelectObject(old);
    return advance;
}
