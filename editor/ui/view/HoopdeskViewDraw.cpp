// Painting the design page: the layers kept in the off-screen picture, rebuilt only when
// something in them changed, and the overlays drawn onto the screen after each copy of it.
#include "editor/ui/view/HoopdeskView.h"

#include "editor/model/document/HoopdeskDoc.h"
#include "editor/model/lettering/EmbText.h"
#include "editor/model/objects/base/EmbObj.h"
#include "editor/ui/view/ThreadCutMarks.h"

#include "platform/gdi/dc/ClientDC.h"
#include "platform/gdi/dc/DC.h"
#include "platform/gdi/objects/Brush.h"
#include "platform/gdi/objects/Pen.h"
#include "platform/gdi/objects/Rgn.h"
#include "platform/ui/app/Cursors.h"

#include <cstdlib>
#include <memory>
#include <optional>

namespace {

constexpr UINT kDrawPictureFailedMessage = 8850;
constexpr COLORREF kDrawMarkTransparent = RGB(0, 255, 255);
constexpr UINT kDrawRestartTimer = 3;
constexpr UINT kDrawRestartDelay = 250;
// The grid never draws lines closer than this many pixels.
constexpr int kDrawGridMinPixels = 5;

// Restores a context's pen and brush.
class CDrawSavedTools {
public:
    explicit CDrawSavedTools(CDC* dc) : m_pDC(dc), m_pPen(dc->GetCurrentPen()), m_pBrush(dc->GetCurrentBrush()) {}
    ~CDrawSavedTools() {
        m_pDC->SelectObject(m_pPen);
        m_pDC->SelectObject(m_pBrush);
    }
    CDrawSavedTools(const CDrawSavedTools&) = delete;
    CDrawSavedTools& operator=(const CDrawSavedTools&) = delete;

private:
    CDC* m_pDC;
    CPen* m_pPen;
    CBrush* m_pBrush;
};

} // namespace

void CHoopdeskView::ReleaseOffscreenPicture() {
    if (!m_pMemDC)
        return;
    if (m_NullBitmap.GetSafeHandle())
        m_pMemDC->SelectObject(&m_NullBitmap);
    m_MemBitmap.DeleteObject();
    m_PictureMapping = CPictureMapping{};
    m_pMemDC->DeleteDC();
    delete m_pMemDC;
    m_pMemDC = nullptr;
}

LRESULT CHoopdeskView::OnShowPostedMessage(WPARAM stringID, LPARAM) {
    Frame().ShowMessage(UINT(stringID));
    return 0;
}

void CHoopdeskView::NoteOffscreenFailure() {
    // A message box inside a paint would paint again beneath it: the message waits.
    if (m_bOffscreenFailureNoted)
        return;
    m_bOffscreenFailureNoted = TRUE;
    PostMessage(kMsgShowPostedMessage, kDrawPictureFailedMessage);
}

BOOL CHoopdeskView::MakeOffscreenPicture(CDC* dc, int width, int height) {
    // The new picture is made before the old one goes: when it cannot be made, the old one
    // stays and so do the stale flags, and the message waits until after the paint.
    CBitmap fresh;
    auto memory = std::make_unique<CDC>();
    if (!CreateOffscreenBitmap(fresh, dc, width, height) || !memory->CreateCompatibleDC(dc)) {
        NoteOffscreenFailure();
        return FALSE;
    }
    m_bOffscreenFailureNoted = FALSE;
    m_bQuickPaint = FALSE;
    m_bRedraw = FALSE;
    m_bImageChanged = FALSE;
    ReleaseOffscreenPicture();
    m_MemBitmap.Attach(fresh.Detach());
    m_pMemDC = memory.release();
    OnPrepareDC(m_pMemDC, nullptr);
    m_pMemDC->SelectObject(&m_MemBitmap);
    return TRUE;
}

CHoopdeskView::CPictureMapping CHoopdeskView::PictureMappingOf(CDC* dc) {
    return CPictureMapping{TRUE, dc->GetWindowOrg(), dc->GetViewportOrg(), dc->GetWindowExt(), dc->GetViewportExt()};
}

BOOL CHoopdeskView::ShiftOffscreenPicture(const CRect& client) {
    BITMAP held{};
    if (!m_pMemDC || !m_PictureMapping.valid || !m_MemBitmap.GetSafeHandle() || !m_MemBitmap.GetBitmap(&held) ||
        held.bmWidth != client.Width() || held.bmHeight != client.Height())
        return FALSE;
    const int width = client.Width(), height = client.Height();
    OnPrepareDC(m_pMemDC, nullptr);
    const CPictureMapping now = PictureMappingOf(m_pMemDC);
    // Only a scroll: the same zoom and origin, the viewport moved by whole pixels, which moves
    // every drawn pixel by as many.
    if (now.windowOrg != m_PictureMapping.windowOrg || now.windowExt != m_PictureMapping.windowExt ||
        now.viewportExt != m_PictureMapping.viewportExt)
        return FALSE;
    const int dx = now.viewportOrg.x - m_PictureMapping.viewportOrg.x;
    const int dy = now.viewportOrg.y - m_PictureMapping.viewportOrg.y;
    if (std::abs(dx) >= width || std::abs(dy) >= height)
        return FALSE;
    if (dx != 0 || dy != 0) {
        // A copy within one picture takes its pixels out first, so the two areas may overlap.
        m_pMemDC->SetMapMode(MM_TEXT);
        m_pMemDC->SetWindowOrg(0, 0);
        m_pMemDC->SetViewportOrg(0, 0);
        m_pMemDC->BitBlt(dx, dy, width, height, m_pMemDC, 0, 0, SRCCOPY);
        OnPrepareDC(m_pMemDC, nullptr);
        // What came into sight: a band of rows, and beside the rest a band of columns.
        CRect strips[2];
        int count = 0;
        if (dy > 0)
            strips[count++] = CRect(0, 0, width, dy);
        else if (dy < 0)
            strips[count++] = CRect(0, height + dy, width, height);
        const int top = std::max(dy, 0), bottom = height + std::min(dy, 0);
        if (dx > 0)
            strips[count++] = CRect(0, top, dx, bottom);
        else if (dx < 0)
            strips[count++] = CRect(width + dx, top, width, bottom);
        CWaitCursor wait;
        for (int i = 0; i < count; ++i) {
            // Each band drawn on its own, so that the drawing passes over what lies beyond it.
            CRgn band;
            if (!band.CreateRectRgnIndirect(&strips[i])) {
                m_pMemDC->SelectClipRgn(nullptr);
                return FALSE;
            }
            m_pMemDC->SelectClipRgn(&band);
            DrawPageLayers(m_pMemDC);
            GetHoopdeskDoc()->DrawStitches(m_pMemDC, FALSE);
        }
        m_pMemDC->SelectClipRgn(nullptr);
    }
    m_PictureMapping = now;
    m_bQuickPaint = FALSE;
    return TRUE;
}

BOOL CHoopdeskView::CreateOffscreenBitmap(CBitmap& bitmap, CDC* dc, int width, int height) {
    return bitmap.CreateCompatibleBitmap(dc, width, height);
}

void CHoopdeskView::DrawPageLayers(CDC* target) {
    CHoopdeskDoc* doc = GetHoopdeskDoc();
    CWrkSheet& sheet = doc->m_WrkSheet;
    const BOOL printing = target->IsPrinting();
    sheet.DrawHoop(target, this);
    DrawBackgroundImage(target);
    if (m_bShowGrid && !printing)
        DrawGrid(target);
    sheet.DrawHoopFrame(target);
    sheet.DrawPartialHoops(target);
    if (m_bShowHoopPositions)
        sheet.HighlightHoopPosition(target, doc->GetPartPosition(doc->m_nCurrentPart));
    else if (m_bShowPartialHoops)
        sheet.HighlightHoopPart(target, doc->GetPartTileIndex(doc->m_nCurrentPart));
}

void CHoopdeskView::OnDraw(CDC* dc) {
    CHoopdeskDoc* doc = GetHoopdeskDoc();
    if (!dc || !doc)
        return;
    const BOOL printing = dc->IsPrinting();
    CRect client;
    GetClientRect(&client);

    const BOOL quick = m_bQuickPaint;
    const BOOL simulating = Frame().HasSimulator() && Frame().IsSimulatorActive();
    // A scroll moves the picture and draws only what came into sight, in every display mode (the
    // shaded threads of the realistic one come out the same at every whole-pixel offset). A zoom
    // in the realistic display shows the old picture until the zooming stops.
    const bool shifted =
        !printing && quick && !m_bRedraw && !m_bImageChanged && !simulating && ShiftOffscreenPicture(client);
    // Without a picture there is nothing to copy: the first paint, and every one after a failure,
    // rebuilds.
    const bool rebuild = !shifted && (printing || m_bRedraw || m_bImageChanged ||
                                      (m_bQuickPaint && m_nDisplayMode != 2) || !m_pMemDC);
    if (rebuild) {
        if (!printing) {
            BITMAP held{};
            const bool sameSize = m_pMemDC && m_MemBitmap.GetSafeHandle() && m_MemBitmap.GetBitmap(&held) &&
                                  held.bmWidth == client.Width() && held.bmHeight == client.Height();
            if (sameSize) {
                // The page layers cover the whole picture: one of the same size is drawn over
                // again, with the view's mapping of now.
                m_bQuickPaint = FALSE;
                m_bRedraw = FALSE;
                m_bImageChanged = FALSE;
                OnPrepareDC(m_pMemDC, nullptr);
                // What the window shows of the old picture stays the window's.
                WillDrawEveryPixel(m_pMemDC);
            } else if (!MakeOffscreenPicture(dc, client.Width(), client.Height())) {
                return;
            }
        }
        CWaitCursor wait;
        CDC* target = printing ? dc : m_pMemDC;
        if (simulating) {
            DrawPageLayers(target);
            Frame().DrawSimulationIntoView(target);
        } else {
            // The page and the stitches over it held back together: each band of the picture is
            // filled and drawn on while its rows are in the cache, on the batch's threads woken
            // once at the end. Woken for the page and for pieces while the stitches are gathered,
            // they cost the gathering thread more than they save on a loaded machine (each
            // wake-up tens to hundreds of microseconds).
            const std::optional<CDrawBatch> batch =
                printing ? std::nullopt : std::make_optional<CDrawBatch>(target);
            DrawPageLayers(target);
            doc->DrawStitches(target, FALSE);
        }
        // The simulation's picture is its own: a scroll over it draws it whole again.
        m_PictureMapping = printing || simulating ? CPictureMapping{} : PictureMappingOf(m_pMemDC);
    }

    if (!printing) {
        if ((rebuild || shifted) && quick) {
            // The fresh picture is copied by the paint that follows.
            Invalidate(FALSE);
        } else {
            if (m_bQuickPaint && m_nDisplayMode == 2) {
                // A zoom (or a scroll the picture cannot follow) shows the old picture over fresh
                // page layers; the stitches follow once it has stopped for a while.
                m_bQuickPaint = FALSE;
                DrawPageLayers(dc);
                KillTimer(kDrawRestartTimer);
                SetTimer(kDrawRestartTimer, kDrawRestartDelay);
            }
            if (m_pMemDC) {
                CRect area = client;
                dc->DPtoLP(&area);
                // The picture keeps the mapping it was drawn with: after a scroll in the realistic
                // mode the same logical area comes from where it was, shifted.
                dc->BitBlt(area.left, area.top, area.Width(), area.Height(), m_pMemDC, area.left, area.top,
                           SRCCOPY);
            }
            if (IsTextInputOpen())
                Frame().DrawTextInputPreview(dc);
        }
    }

    if (Frame().HasSimulator() && Frame().IsSimulatorActive()) {
        Frame().DrawSimulationOverlay(dc);
        return;
    }

    const int tool = Tools().m_nCurrentTool;
    if (!m_bShowHoopPositions && !m_bShowPartialHoops && !IsTextInputOpen() && !printing) {
        std::unique_ptr<CDC> clientDC = GetClientDC();
        bool marked = true;
        if (m_pEditObj) {
            DrawPointEditMarkers(dc);
        } else if (tool == TOOL_SELECT || tool == TOOL_ZOOM_IN || tool == TOOL_ZOOM_OUT || tool == TOOL_PAN) {
            DrawSelectionHandles(dc);
            if (m_SelectList.GetCount() == 1 && clientDC)
                if (auto* text = dynamic_cast<CEmbText*>(m_SelectList.GetHead()))
                    text->DrawPoints(dc, clientDC.get(), m_SelectPointArray);
            DrawDeformTextHandles(dc);
        } else if (tool == TOOL_STAMP_EDIT) {
            DrawStampHandles(dc, clientDC.get());
        } else {
            marked = false;
        }
        if (marked) {
            DrawGroupFrames(dc);
            DrawSelectedStitchPartsFrame(dc);
        }
    }

    if (ShowsThreadCutMarks(dc))
        DrawThreadCutMarks(dc);
    if (printing)
        return;

    if (CEmbTool* current = CEmbTool::FindTool(Tools(), tool))
        current->DrawFeedback(this, dc, client);
    if (tool != TOOL_PUNCH && Tools().m_bPunching)
        if (CEmbTool* punch = CEmbTool::FindTool(Tools(), TOOL_PUNCH))
            punch->DrawFeedback(this, dc, client);
    if (tool != TOOL_CURVE && Tools().m_bCurveDrawing)
        if (CEmbTool* curve = CEmbTool::FindTool(Tools(), TOOL_CURVE))
            curve->DrawFeedback(this, dc, client);
    if (tool != TOOL_SPLIT && Tools().m_bSplitting)
        if (CEmbTool* split = CEmbTool::FindTool(Tools(), TOOL_SPLIT))
            split->DrawFeedback(this, dc, client);
    if (tool != TOOL_LAYOUT_COPY && Tools().m_bLayoutCopyActive)
        if (CEmbTool* copy = CEmbTool::FindTool(Tools(), TOOL_LAYOUT_COPY))
            copy->DrawFeedback(this, dc, client);

    if (tool == TOOL_SPLIT)
        return;
    CObList& names = doc->GetNameDropList();
    if (!names.IsEmpty()) {
        CEmbTool* select = CEmbTool::FindTool(Tools(), TOOL_SELECT);
        DrawNameDropFrames(dc, names, tool == TOOL_SELECT && select ? select->GetHighlightedNameDrop() : 0);
    }
}

BOOL CHoopdeskView::ShowsThreadCutMarks(CDC* dc) const {
    const CHoopdeskDoc* doc = GetHoopdeskDoc();
    return doc && m_nDisplayMode == 1 && m_bShowThreadCuts && !dc->IsPrinting() &&
           doc->m_WrkSheet.IsMultiNeedleHoop() && !m_bShowPartialHoops && !IsTextInputOpen() &&
           Tools().m_nCurrentTool != TOOL_SPLIT && !doc->m_SewOrderList.IsEmpty();
}

void CHoopdeskView::DrawThreadCutMarks(CDC* dc) {
    CBitmap cut, cutColorChange;
    if (!cut.LoadBitmap(kThreadCutBitmap) || !cutColorChange.LoadBitmap(kThreadCutColorChangeBitmap))
        return;
    BITMAP cutSize{}, changeSize{};
    cut.GetBitmap(&cutSize);
    cutColorChange.GetBitmap(&changeSize);
    std::unique_ptr<CDC> clientDC = GetClientDC();
    if (!clientDC)
        return;
    for (const CThreadCutMark& mark : ListThreadCutMarks(GetHoopdeskDoc()->m_SewOrderList)) {
        CPoint at = mark.point;
        dc->LPtoDP(&at);
        const bool change = mark.bitmap == kThreadCutColorChangeBitmap;
        const BITMAP& size = change ? changeSize : cutSize;
        DrawControlPoints(clientDC.get(), change ? &cutColorChange : &cut, at.x - size.bmWidth / 2,
                          at.y - size.bmHeight / 2, kDrawMarkTransparent);
    }
}

void CHoopdeskView::DrawMarkBitmap(UINT bitmapID, int x, int y) {
    CBitmap mark;
    if (!mark.LoadBitmap(bitmapID))
        return;
    std::unique_ptr<CDC> clientDC = GetClientDC();
    if (!clientDC)
        return;
    // The picture's own top-left pixel names its see-through colour.
    CDC reader;
    if (!reader.CreateCompatibleDC(clientDC.get()))
        return;
    CBitmap* old = reader.SelectObject(&mark);
    const COLORREF transparent = reader.GetPixel(0, 0);
    reader.SelectObject(old);
    DrawControlPoints(clientDC.get(), &mark, x, y, transparent);
}

CHoopdeskView::CGridLayout CHoopdeskView::GetGridLayout() const {
    CGridLayout layout;
    const CHoopdeskDoc* doc = GetHoopdeskDoc();
    if (!doc)
        return layout;
    const int interval = std::max(1, m_nGridInterval);
    const CRect page = doc->m_WrkSheet.GetSheetRect();
    layout.columns = page.Width() / interval;
    layout.rows = page.Height() / interval;
    auto* self = const_cast<CHoopdeskView*>(this);
    CClientDC probe(self);
    self->OnPrepareDC(&probe, nullptr);
    // The first multiple of the interval whose square is 5 pixels wide on the screen; the page is
    // far wider than that at every zoom, so the search ends within the page.
    int k = 1;
    for (; k <= std::max(layout.columns, 1); ++k) {
        CPoint square[2] = {{0, 0}, {interval * k, interval * k}};
        probe.LPtoDP(square, 2);
        if (std::abs(square[1].x - square[0].x) >= kDrawGridMinPixels)
            break;
    }
    layout.step = k;
    const int span = interval * k;
    const CPoint centre = page.CenterPoint();
    layout.first = CPoint(centre.x - (page.Width() / 2) / span * span, centre.y - (page.Height() / 2) / span * span);
    return layout;
}

void CHoopdeskView::DrawGrid(CDC* target) {
    const CHoopdeskDoc* doc = GetHoopdeskDoc();
    if (!doc)
        return;
    const CWrkSheet& sheet = doc->m_WrkSheet;
    int custom = 0, sheetId = 0, rotate = 0, partial = 0, background = 0, pageColor = 0;
    UserHoopInfo hoop{};
    CSize size;
    float overlap = 0.0f;
    sheet.GetSheet(&custom, &sheetId, &hoop, &rotate, &size, &partial, &overlap, &background, &pageColor);
    CPen gridPen(PS_SOLID, 1, pageColor == 7 ? RGB(255, 255, 255) : RGB(192, 192, 192));
    CPen axesPen(PS_SOLID, 1, RGB(102, 102, 153));
    {
        CDrawSavedTools saved(target);
        target->SelectObject(&gridPen);
        target->SetMapMode(MM_TEXT);
        target->SetWindowOrg(0, 0);
        target->SetViewportOrg(0, 0);
        CClientDC convert(this);
        OnPrepareDC(&convert, nullptr);
        CRect client;
        GetClientRect(&client);

        const CGridLayout grid = GetGridLayout();
        const int interval = std::max(1, m_nGridInterval);
        const CRect page = sheet.GetSheetRect();
        auto device = [&convert](int x, int y) {
            CPoint p(x, y);
            convert.LPtoDP(&p);
            return p;
        };
        if (!m_bShowGridAxes) {
            for (int c = 0; c <= grid.columns; c += grid.step) {
                bool past = false;
                for (int r = 0; r <= grid.rows; r += grid.step) {
                    const CPoint p = device(grid.first.x + c * interval, grid.first.y + r * interval);
                    if (p.x - 1 > client.right) {
                        past = true;
                        break;
                    }
                    if (p.x + 1 < client.left || p.y - 1 > client.bottom)
                        break;
                    if (p.y + 1 > client.top) {
                        target->MoveTo(p.x - 1, p.y);
                        target->LineTo(p.x + 2, p.y);
                        target->MoveTo(p.x, p.y - 1);
                        target->LineTo(p.x, p.y + 2);
                    }
                }
                if (past)
                    break;
            }
        } else {
            const CPoint topLeft = device(page.left, page.top), bottomRight = device(page.right, page.bottom);
            for (int c = 0; c <= grid.columns; c += grid.step) {
                const int x = device(grid.first.x + c * interval, 0).x;
                if (x > client.right)
                    break;
                if (x > client.left) {
                    target->MoveTo(x, topLeft.y);
                    target->LineTo(x, bottomRight.y);
                }
            }
            for (int r = 0; r <= grid.rows; r += grid.step) {
                const int y = device(0, grid.first.y + r * interval).y;
                if (y > client.bottom)
                    break;
                if (y > client.top) {
                    target->MoveTo(topLeft.x, y);
                    target->LineTo(bottomRight.x, y);
                }
            }
            target->SelectObject(&axesPen);
        }
        const CPoint centre = page.CenterPoint();
        const CPoint left = device(page.left, centre.y), right = device(page.right, centre.y);
        const CPoint top = device(centre.x, page.top), bottom = device(centre.x, page.bottom);
        target->MoveTo(left);
        target->LineTo(right);
        target->MoveTo(top);
        target->LineTo(bottom);

        if (sheet.IsOctagonHoop()) {
            // The page's colour covers what lies outside the octagonal frame.
            CPoint corners[4][5];
            sheet.GetOctagonCornerPolygons(corners[0], corners[1], corners[2], corners[3]);
            CBrush brush(PALETTEINDEX(WORD(background)));
            CPen edge(PS_SOLID, 1, PALETTEINDEX(WORD(background)));
            target->SelectObject(&brush);
            target->SelectObject(&edge);
            for (auto& polygon : corners) {
                convert.LPtoDP(polygon, 5);
                target->Polygon(polygon, 5);
            }
        }
    }
    OnPrepareDC(target, nullptr);
}

void CHoopdeskView::DrawHoopOutline(CDC* dc, CRect area, BOOL hoopMark) {
    CDrawSavedTools saved(dc);
    dc->SelectStockObject(BLACK_PEN);
    dc->SelectStockObject(HOLLOW_BRUSH);
    dc->Rectangle(&area);
    const int cx = area.CenterPoint().x, cy = area.CenterPoint().y;
    if (!hoopMark) {
        dc->MoveTo(cx, area.top - 50);
        dc->LineTo(cx, area.bottom + 50);
        dc->MoveTo(area.left - 50, cy);
        dc->LineTo(area.right + 50, cy);
        return;
    }
    int orientation = 0; // head up; 1 head left, 2 head right
    if (const CHoopdeskDoc* doc = GetHoopdeskDoc()) {
        const CWrkSheet& sheet = doc->m_WrkSheet;
        int custom = 0, sheetId = 0, rotate = 0, partial = 0, bk = 0, pg = 0;
        UserHoopInfo hoop{};
        CSize size;
        float overlap = 0.0f;
        sheet.GetSheet(&custom, &sheetId, &hoop, &rotate, &size, &partial, &overlap, &bk, &pg);
        if (!custom && sheet.CanRotate90() && rotate)
            orientation = sheetId == 7 ? 2 : 1;
    }
    CPen thick(PS_SOLID, 10, RGB(0, 0, 0)), thin(PS_SOLID, 3, RGB(0, 0, 0));
    dc->SelectObject(&thin);
    dc->SelectStockObject(WHITE_BRUSH);
    dc->Rectangle(cx - 125, cy - 125, cx + 125, cy + 125);
    dc->SelectObject(&thick);
    dc->SelectStockObject(HOLLOW_BRUSH);
    dc->Ellipse(cx - 42, cy - 42, cx + 43, cy + 43);
    static constexpr int heads[3][4] = {{-30, -105, 30, -45}, {-105, -30, -45, 30}, {45, -30, 105, 30}};
    static constexpr int dots[3][4] = {{-4, -79, 4, -71}, {-79, -4, -71, 4}, {71, -4, 79, 4}};
    const int* head = heads[orientation];
    dc->Ellipse(cx + head[0], cy + head[1], cx + head[2], cy + head[3]);
    dc->SelectStockObject(NULL_PEN);
    dc->SelectStockObject(BLACK_BRUSH);
    dc->Ellipse(cx - 4, cy - 4, cx + 4, cy + 4);
    const int* dot = dots[orientation];
    dc->Ellipse(cx + dot[0], cy + dot[1], cx + dot[2], cy + dot[3]);
    dc->SelectObject(&thin);
    // Outward to the edges of the logical range, from the body circle or, on the head's side,
    // from the far edge of the head.
    dc->MoveTo(orientation == 1 ? cx - 105 : cx - 42, cy);
    dc->LineTo(-5000, cy);
    dc->MoveTo(orientation == 2 ? cx + 105 : cx + 43, cy);
    dc->LineTo(7000, cy);
    dc->MoveTo(cx, orientation == 0 ? cy - 105 : cy - 42);
    dc->LineTo(cx, -5000);
    dc->MoveTo(cx, cy + 43);
    dc->LineTo(cx, 7000);
}

void CHoopdeskView::DrawControlPoints(CDC* target, CBitmap* bitmap, int x, int y, COLORREF transparent) {
    if (!target || !bitmap || !bitmap->GetSafeHandle())
        return;
    BITMAP info{};
    if (!bitmap->GetBitmap(&info) || info.bmWidth <= 0 || info.bmHeight <= 0)
        return;
    const int w = info.bmWidth, h = info.bmHeight;
    CDC source, mask, image, area;
    if (!source.CreateCompatibleDC(target) || !mask.CreateCompatibleDC(target) || !image.CreateCompatibleDC(target) ||
        !area.CreateCompatibleDC(target))
        return;
    for (CDC* dc : {&source, &mask, &image, &area})
        dc->SetMapMode(target->GetMapMode());
    CBitmap maskBitmap, imageBitmap, areaBitmap;
    if (!maskBitmap.CreateBitmap(w, h, 1, 1, nullptr) || !imageBitmap.CreateCompatibleBitmap(target, w, h) ||
        !areaBitmap.CreateCompatibleBitmap(target, w, h))
        return;
    CBitmap* oldSource = source.SelectObject(bitmap);
    CBitmap* oldMask = mask.SelectObject(&maskBitmap);
    CBitmap* oldImage = image.SelectObject(&imageBitmap);
    CBitmap* oldArea = area.SelectObject(&areaBitmap);
    // (1) the mask: the transparent pixels white, the others black;
    const COLORREF oldBack = source.SetBkColor(transparent);
    mask.BitBlt(0, 0, w, h, &source, 0, 0, SRCCOPY);
    source.SetBkColor(oldBack);
    // (2) the picture with its transparent pixels black;
    image.BitBlt(0, 0, w, h, &source, 0, 0, SRCCOPY);
    image.BitBlt(0, 0, w, h, &mask, 0, 0, 0x220326);
    // (3) the screen under it, cleared where the picture shows, and the picture put in;
    area.BitBlt(0, 0, w, h, target, x, y, SRCCOPY);
    area.BitBlt(0, 0, w, h, &mask, 0, 0, SRCAND);
    area.BitBlt(0, 0, w, h, &image, 0, 0, SRCINVERT);
    // (4) back onto the screen.
    target->BitBlt(x, y, w, h, &area, 0, 0, SRCCOPY);
    source.SelectObject(oldSource);
    mask.SelectObject(oldMask);
    image.SelectObject(oldImage);
    area.SelectObject(oldArea);
}
