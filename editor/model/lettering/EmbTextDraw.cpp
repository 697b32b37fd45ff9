// A text drawn, hit and edited letter by letter: its sewing parts drawn by their letters with the
// stamps of a stamp tool, its shapes for feedback and outlines, its hit tests and the letters'
// centres as edit points.
#include "editor/model/lettering/EmbText.h"

#include "platform/gdi/dc/DC.h"
#include "platform/gdi/objects/Brush.h"
#include "platform/gdi/objects/Pen.h"

namespace {

// The marker square around an edit point for hit tests, and the diamond drawn.
constexpr int kMarkerBefore = 5;
constexpr int kMarkerAfter = 6;
constexpr int kDiamond = 6;

} // namespace

void CEmbText::Draw(CDC* dc, int part, BOOL plain) {
    if (m_Letters.empty())
        return;
    CLetter* letter = PartLetter(part);
    letter->Draw(dc, part % 2 == 1);
    if (plain)
        return;
    const int tool = Application().GetCurrentTool();
    if (tool != IDesignApplication::ToolStampSet && tool != IDesignApplication::ToolStampEdit)
        return;
    CEmbObj* first = View().GetFirstSelected();
    if ((first && first != this) || m_Stamps.empty() || part % 2 != 0 ||
        (letter->IsTrueType() && !letter->m_RegionSew))
        return;
    // The selected text shows its stamps whole; the others only inside each letter's region.
    const bool clipped = first != this;
    if (clipped)
        letter->SetClipRegion(dc);
    CPen pen;
    if (pen.CreatePen(PS_DOT, 0, RGB(0, 0, 0))) {
        CPen* old = dc->SelectObject(&pen);
        for (const CStampInfo& stamp : m_Stamps)
            stamp.Draw(dc);
        dc->SelectObject(old);
    }
    if (clipped)
        dc->SelectClipRgn(nullptr);
}

void CEmbText::DrawOutline(CDC* dc) {
    for (auto& letter : m_Letters)
        letter->DrawOutline(dc);
}

void CEmbText::DrawPartOutline(CDC* dc, int part) {
    if (part < 0 || part / 2 >= GetLetterCount())
        return;
    m_Letters[size_t(part / 2)]->DrawOutline(dc);
}

void CEmbText::DrawSelectedLetters(const CDWordArray& selection) {
    for (INT_PTR k = 0; k < selection.GetSize(); ++k)
        SelLetter(selection[k])->DrawShapeXor();
}

void CEmbText::DrawLetterShapes(CDC* dc) {
    for (auto& letter : m_Letters)
        letter->DrawShape(dc);
}

void CEmbText::AddOutlinePolygon(CPolylineBufArray& polygons) {
    for (auto& letter : m_Letters)
        letter->AddOutlinePolygons(polygons);
}

BOOL CEmbText::PointInQuad(const CPoint& point, const std::vector<CPoint>& corners) {
    float x[4], y[4];
    for (int i = 0; i < 4; ++i) {
        x[i] = float(corners[size_t(i)].x);
        y[i] = float(corners[size_t(i)].y);
    }
    const float px = float(point.x), py = float(point.y);
    // Around top-left, bottom-left, bottom-right, top-right: inside gives no positive cross value.
    const int loop[5] = {0, 2, 3, 1, 0};
    for (int k = 0; k < 4; ++k) {
        const int s = loop[k], e = loop[k + 1];
        const float ex = x[e] - x[s], ey = y[e] - y[s];
        if (ex * (py - y[s]) - ey * (px - x[s]) > 0)
            return FALSE;
    }
    return TRUE;
}

bool CEmbText::ShowsEmptyNameFrame() const {
    if (!m_bFrame || DeformsLetters() || m_Names.empty())
        return false;
    if (m_NameIndex < 0 || size_t(m_NameIndex) >= m_Names.size())
        AfxThrowInvalidArgException();
    return m_Names[size_t(m_NameIndex)].empty();
}

BOOL CEmbText::HitsFrame(const CPoint& point) {
    return PointInQuad(point, m_FrameCorners);
}

BOOL CEmbText::HitTestStitches(const CPoint& point, int part) {
    if (part != -1)
        return ShowsEmptyNameFrame() ? HitsFrame(point) : PartLetter(part)->HitTest(point, part % 2);
    for (auto& letter : m_Letters)
        if (letter->HitTest(point, -1))
            return TRUE;
    return ShowsEmptyNameFrame() ? HitsFrame(point) : FALSE;
}

BOOL CEmbText::PtInRegion(const CPoint& point) {
    for (auto& letter : m_Letters) {
        if (letter->IsTrueType() && !letter->m_RegionSew)
            continue;
        if (letter->HitTest(point, -1))
            return TRUE;
    }
    return FALSE;
}

void CEmbText::GetPointPos(int index, CPoint& point) {
    point = GetLetter(index)->GetCentrePoint();
}

void CEmbText::SelectPointsInRect(CRect deviceRect, CDWordArray& indexes) {
    const IDesignView& view = View();
    for (int i = 0; i < GetLetterCount(); ++i) {
        CPoint p = m_Letters[size_t(i)]->GetCentrePoint();
        view.LogicalToDevicePoint(p);
        if (deviceRect.PtInRect(p))
            indexes.Add(DWORD(i));
    }
}

int CEmbText::HitTestLetter(CPoint devicePoint) {
    const IDesignView& view = View();
    for (int i = 0; i < GetLetterCount(); ++i) {
        CPoint p = m_Letters[size_t(i)]->GetCentrePoint();
        view.LogicalToDevicePoint(p);
        // The marker's square in 64 bits: a letter read from a hostile record may sit at the
        // edge of the int range.
        const auto within = [](long long at, long long centre) {
            return at >= centre - kMarkerBefore && at < centre + kMarkerAfter;
        };
        if (within(devicePoint.x, p.x) && within(devicePoint.y, p.y))
            return i;
    }
    return -1;
}

int CEmbText::HitTestPoint(CPoint devicePoint) {
    const int marked = HitTestLetter(devicePoint);
    if (marked >= 0)
        return marked;
    CPoint point = devicePoint;
    View().DeviceToLogicalPoint(point);
    for (int i = 0; i < GetLetterCount(); ++i)
        if (m_Letters[size_t(i)]->HitTest(point, -1))
            return i;
    return -1;
}

void CEmbText::DrawPoints(CDC* dc, CDC* drawDC, const CDWordArray& selected) {
    if (m_bFrame)
        return;
    const int oldMix = drawDC->SetROP2(R2_COPYPEN);
    CPen* oldPen = drawDC->GetCurrentPen();
    CBrush* oldBrush = drawDC->GetCurrentBrush();
    for (int i = 0; i < GetLetterCount(); ++i) {
        POINT p = m_Letters[size_t(i)]->GetCentrePoint();
        dc->LPtoDP(&p, 1);
        bool isSelected = false;
        for (INT_PTR k = 0; k < selected.GetSize() && !isSelected; ++k)
            isSelected = selected[k] == DWORD(i);
        drawDC->SelectStockObject(isSelected ? BLACK_BRUSH : WHITE_BRUSH);
        drawDC->SelectStockObject(isSelected ? WHITE_PEN : BLACK_PEN);
        const POINT diamond[4] = {
            {p.x, p.y - kDiamond}, {p.x + kDiamond, p.y}, {p.x, p.y + kDiamond}, {p.x - kDiamond, p.y}};
        drawDC->Polygon(diamond, 4);
    }
    if (oldPen)
        drawDC->SelectObject(oldPen);
    if (oldBrush)
        drawDC->SelectObject(oldBrush);
    drawDC->SetROP2(oldMix);
    IDesignView& view = View();
    for (INT_PTR k = 0; k < selected.GetSize(); ++k)
        SelLetter(selected[k])->DrawHandles(view);
}
