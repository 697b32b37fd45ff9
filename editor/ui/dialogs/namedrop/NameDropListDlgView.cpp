/*
 * Draws the document's page, hoop, listed parts and name-field marks into one bitmap, then answers
 * paint requests by copying it. UpdatePreview discards the old bitmap, has RenderPreview build a
 * new one and invalidates the window, which leads to OnDraw. OnPrepareDC works out the scale from
 * the document's objects and the client size, both for the offscreen picture and for the window's
 * own DC. The bitmap is a snapshot, so a change to the document or the window size shows only
 * after the next UpdatePreview.
 */
#include "editor/ui/dialogs/namedrop/NameDropListDlgView.h"

#include "editor/model/document/HoopdeskDoc.h"
#include "editor/model/lettering/EmbText.h"
#include "editor/model/objects/base/EmbObj.h"

#include "geometry/EMath.h"

#include "platform/gdi/dc/ClientDC.h"
#include "platform/gdi/dc/DC.h"
#include "platform/gdi/objects/Pen.h"
#include "platform/ui/app/Cursors.h"
#include "platform/ui/messages/MessageMap.h"
#include "platform/ui/messages/Messages.h"
#include "platform/ui/windows/Styles.h"

#include <algorithm>
#include <vector>

BEGIN_MESSAGE_MAP(CNameDropListDlgView, CView)
    ON_WM_LBUTTONDOWN()
    ON_WM_MOUSEACTIVATE()
END_MESSAGE_MAP()

namespace {

// The page's colour around the hoop, as the editing view fills it.
COLORREF NameDropPageBackColor(const CWrkSheet& sheet) {
    // GetSheet returns its values through pointers, so the eight others are received and dropped.
    // Only back is used, as a palette index and not as an RGB value.
    int custom = 0, id = 0, rotate = 0, partial = 0, back = 0, page = 0;
    UserHoopInfo hoop;
    CSize size;
    float overlap = 0.0f;
    sheet.GetSheet(&custom, &id, &hoop, &rotate, &size, &partial, &overlap, &back, &page);
    return PALETTEINDEX(WORD(back));
}

// The design's page drawn for a window showing the area.
class CNameDropPageArea : public IPageView {
public:
    explicit CNameDropPageArea(const CRect& area) : m_Area(area) {}
    CRect GetClientRectInDesign() const override { return m_Area; }

private:
    CRect m_Area;
};

} // namespace

CNameDropListDlgView::Mapping CNameDropListDlgView::ComputeMapping(const CRect* objects, const CRect& page, int cw,
                                                                   int ch) {
    // Without objects the page is united with itself, which leaves the page alone to be fitted.
    CRect r = CEMath::UnionRectComplete(objects ? *objects : page, page);
    const int margin = std::max(std::max(r.Width(), r.Height()) / 20, 10);
    r.InflateRect(margin, margin);
    const int w = r.Width(), h = r.Height();
    // A collapsed window counts as one pixel, which keeps the divisions below from dividing by
    // zero.
    cw = std::max(cw, 1);
    ch = std::max(ch, 1);
    Mapping mapping;
    // 64-bit products: a large page in a large window must not wrap the comparison.
    if (static_cast<long long>(cw) * h < static_cast<long long>(w) * ch) {
        // The window is narrower in proportion than the area, so the width decides the scale. A
        // page (0,0)-(1000,500) grows by a margin of 50 to 1100 x 600; in a 200 x 200 window extY
        // is 1100 and the origin (-50,-300), which leaves equal room above and below.
        const int extY = int(static_cast<long long>(ch) * w / cw);
        mapping.windowExt = CSize(w, extY);
        mapping.windowOrg = CPoint(r.left, (r.top + r.bottom) / 2 - extY / 2);
    } else {
        // Here the height decides. The same 1100 x 600 area in a 400 x 100 window gives extX 2400
        // and an origin x of 500 - 1200 = -700.
        const int extX = int(static_cast<long long>(cw) * h / ch);
        mapping.windowExt = CSize(extX, h);
        mapping.windowOrg = CPoint((r.left + r.right) / 2 - extX / 2, r.top);
    }
    mapping.viewportExt = CSize(cw, ch);
    return mapping;
}

CNameDropListDlgView::CNameDropListDlgView(const CRect& rect, CWnd* parent, CHoopdeskDoc& document)
    : m_Doc(document) {
    Create(nullptr, "NameDropListDlgView", WS_CHILD | WS_VISIBLE, rect, parent, ControlId);
}

// PostNcDestroy is overridden to do nothing, so destroying the window does not delete this object;
// its owner does. If the window is already gone, the handle is null and nothing is left to
// destroy.
CNameDropListDlgView::~CNameDropListDlgView() {
    if (GetSafeHwnd())
        DestroyWindow();
}

void CNameDropListDlgView::OnPrepareDC(CDC* dc, CPrintInfo* info) {
    CRect client;
    GetClientRect(&client);
    bool any = false;
    CRect objects;
    for (POSITION pos = m_Doc.m_ObjList.GetHeadPosition(); pos;) {
        auto* object = dynamic_cast<CEmbObj*>(m_Doc.m_ObjList.GetNext(pos));
        if (!object)
            continue;
        // Normalizing works on a copy, so the object's own rectangle stays as it is.
        CRect rect = *object->GetBoundRect();
        rect.NormalizeRect();
        // The first rectangle starts the union, so the initial value of objects never enters the
        // result.
        objects = any ? CEMath::UnionRectComplete(objects, rect) : rect;
        any = true;
    }
    m_Mapping = ComputeMapping(any ? &objects : nullptr, m_Doc.m_WrkSheet.GetSheetRect(), client.Width(),
                               client.Height());
    // In MM_ISOTROPIC the window extent has to be set before the viewport extent, because the
    // system fits the viewport to the window's proportions at that moment.
    dc->SetMapMode(MM_ISOTROPIC);
    dc->SetWindowExt(m_Mapping.windowExt);
    dc->SetViewportExt(m_Mapping.viewportExt);
    dc->SetWindowOrg(m_Mapping.windowOrg);
    CView::OnPrepareDC(dc, info);
}

void CNameDropListDlgView::OnDraw(CDC* dc) {
    if (!HasPreview())
        return;
    // OnPrepareDC has set design units. Equal extents and a zero origin turn them back into one
    // unit per pixel, so the copy is neither scaled nor shifted.
    dc->SetWindowExt(dc->GetViewportExt());
    dc->SetWindowOrg(0, 0);
    BITMAP info{};
    m_Preview.GetBitmap(&info);
    CDC memory;
    if (!memory.CreateCompatibleDC(dc))
        return;
    CBitmap* old = memory.SelectObject(&m_Preview);
    dc->BitBlt(0, 0, info.bmWidth, info.bmHeight, &memory, 0, 0, SRCCOPY);
    // A bitmap can be selected into only one DC at a time, so it is released here for the next
    // rendering.
    memory.SelectObject(old);
}

void CNameDropListDlgView::UpdatePreview(const CSewOrderList& list) {
    CWaitCursor wait;
    // Deleting first leaves m_Preview free to take a new bitmap. If RenderPreview then gives up
    // early, HasPreview is false and no outdated picture is painted.
    m_Preview.DeleteObject();
    RenderPreview(list);
    Invalidate(TRUE);
}

void CNameDropListDlgView::RenderPreview(const CSewOrderList& list) {
    CRect client;
    GetClientRect(&client);
    if (client.IsRectEmpty())
        return;
    CClientDC dc(this);
    CDC memory;
    // The bitmap is made compatible with the window's DC. A fresh memory DC holds a monochrome
    // bitmap, and one made to match it would lose the colours.
    if (!memory.CreateCompatibleDC(&dc) || !m_Preview.CreateCompatibleBitmap(&dc, client.Width(), client.Height()))
        return;
    CBitmap* old = memory.SelectObject(&m_Preview);
    const COLORREF oldBack = memory.GetBkColor();
    // The fill comes before OnPrepareDC because client is in pixels and would be misread under the
    // design mapping. FillSolidRect also changes the background colour, hence the saved value.
    memory.FillSolidRect(&client, NameDropPageBackColor(m_Doc.m_WrkSheet));
    memory.SetBkColor(oldBack);
    OnPrepareDC(&memory);
    CRect area = client;
    // The client rectangle becomes the visible area in design units, which is what DrawHoop asks
    // the page object for.
    memory.DPtoLP(&area);
    area.NormalizeRect();
    const CNameDropPageArea page(area);
    m_Doc.m_WrkSheet.DrawHoop(&memory, &page);
    // List order is painting order, so later parts cover earlier ones. The marks follow the loop
    // and lie on top of them all.
    for (POSITION pos = list.GetHeadPosition(); pos;) {
        const CSewOrderElement& element = list.GetNext(pos);
        if (element.m_pObject)
            element.m_pObject->Draw(&memory, element.m_nPart, TRUE);
    }
    MarkNameFields(&memory);
    memory.SelectObject(old);
}

void CNameDropListDlgView::MarkNameFields(CDC* dc) {
    CPen pen;
    if (!pen.CreatePen(PS_DOT, 1, RGB(255, 0, 0)))
        return;
    CPen* oldPen = dc->SelectObject(&pen);
    for (POSITION pos = m_Doc.m_NameDropList.GetHeadPosition(); pos;) {
        CObject* item = m_Doc.m_NameDropList.GetNext(pos);
        std::vector<CPoint> outline;
        auto* text = dynamic_cast<CEmbText*>(item);
        // Four corners that are all zero count as not set, and the field then falls back to its
        // bounding rectangle.
        const bool hasCorners =
            text && text->m_FrameCorners.size() >= 4 &&
            std::any_of(text->m_FrameCorners.begin(), text->m_FrameCorners.end(),
                        [](const CPoint& p) { return p.x != 0 || p.y != 0; });
        if (hasCorners) {
            // Corners are top-left, top-right, bottom-left, bottom-right: round the quadrilateral.
            const std::vector<CPoint>& p = text->m_FrameCorners;
            // Corners (0,0), (10,0), (0,5), (10,5) are walked as (0,0), (10,0), (10,5), (0,5),
            // (0,0). Index order would cut across the diagonal.
            outline = {p[0], p[1], p[3], p[2], p[0]};
        } else if (auto* object = dynamic_cast<CEmbObj*>(item)) {
            CRect r = *object->GetBoundRect();
            r.NormalizeRect();
            outline = {r.TopLeft(), CPoint(r.right, r.top), r.BottomRight(), CPoint(r.left, r.bottom), r.TopLeft()};
        }
        // Written as i + 1 < size, because size() - 1 would wrap around for an empty outline.
        for (size_t i = 0; i + 1 < outline.size(); ++i) {
            dc->MoveTo(outline[i]);
            dc->LineTo(outline[i + 1]);
        }
    }
    // The pen must leave the DC before its destructor deletes it.
    dc->SelectObject(oldPen);
}

void CNameDropListDlgView::OnLButtonDown(UINT flags, CPoint point) {
    CView::OnLButtonDown(flags, point);
    if (CWnd* parent = GetParent())
        parent->SendMessage(WM_COMMAND, WPARAM(ClickedCommand), 0);
}

int CNameDropListDlgView::OnMouseActivate(CWnd* topWindow, UINT hitTest, UINT message) {
    // A preview inside a dialog never becomes the main frame's active view.
    return CWnd::OnMouseActivate(topWindow, hitTest, message);
}
