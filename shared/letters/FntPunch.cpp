/*
 * Draws, edits, stores and sews one figure of an embroidery-font letter, whose points stay in
 * figure coordinates while a transform places them in letter units. Drawing, hit tests, rectangles
 * and sewing each work on placed points, so the stored figure changes just through reading,
 * SetSewFig and SetAnchorPoint. Two caches hang on the figure: the stitches, guarded by m_bValid,
 * and the edit-point list, which is marked stale. Code that changes the figure's points has to
 * drop both, as those three methods do. The view and the application come from the shared
 * services, and only Draw falls back to something simpler when they are absent.
 */
#include "shared/letters/FntPunch.h"

#include "shared/letters/FigureEdits.h"

#include "charts/EmbThreadColArray.h"
#include "geometry/Geocmn.h"
#include "stitch/expander/Expander2.h"

#include "platform/core/archive/Archive.h"
#include "platform/core/base/Exceptions.h"
#include "platform/gdi/dc/DC.h"
#include "platform/gdi/objects/Brush.h"
#include "platform/gdi/objects/Pen.h"

#include <algorithm>
#include <vector>

IMPLEMENT_SERIAL(CFntPunch, CFntObj, 0)

namespace {

// The font figures' fixed sewing: a run pitch of 2 mm, satin at 1.7 lines per mm (1.5 in the
// Japanese edition), in the neutral drawing colour.
constexpr UINT kFontStitchColor = 121;
constexpr UINT kNotDefinedColor = 103;
// Pitch counts tenths of a millimetre and density tenths of a line per millimetre: 20 is 2 mm, 17
// is 1.7 lines.
constexpr int kFontRunPitch = 20;
constexpr int kFontSatinDensity = 17;
constexpr int kFontSatinDensityJapanese = 15;

// The smallest records: a segment's type, colour and two empty sides; a figure record's
// rectangles, transform and count.
constexpr ULONGLONG kMinFontSegmentBytes = 8;

// Serves storing and loading alike: a figure with too many segments and a segment of an unknown
// kind raise the same generic archive exception.
[[noreturn]] void FontFigureDamaged(const char* what) {
    throw CArchiveException(CArchiveException::genericException, CString(what));
}

// The thread list a font figure's record is written and read through: one thread, colour 120.
CEmbThreadColArray FontFigureThreads() {
    // Colour 120 sits at index 0 of this list, and index 1 is its end. The list must be the same
    // for writing and reading, because the record holds the index and not the colour.
    CEmbThreadColArray threads;
    CEmbThreadCol thread("", 0, "", 0, "", "", CFntPunch::kFontFigureColor);
    threads.Add(thread);
    return threads;
}

// The result is in whole letter units, so a placed point is not exact enough to be turned back
// into its figure point.
CPoint FontPlaced(const CAffineTrans& trans, const CPoint& p) {
    int x = 0, y = 0;
    trans.Transform(int(p.x), int(p.y), &x, &y);
    return CPoint(x, y);
}

// The font maker's solid hit test of a block: its needle points (rails alternating) as a chain of
// quadrilaterals of the previous and this rung, each hit inside or within the tolerance of the
// open polyline rail 1, this rung, rail 2.
bool OnBlockBands(const CPoint& point, const CPoints& placed, int tolerance) {
    // Points 0 and 1 are the first rung, 2 and 3 the second. With i = 3 the corners are taken as
    // 0, 2, 3, 1: along rail 1, across the new rung and back along rail 2, so the quadrilateral
    // does not cross itself. Fewer than four points make no band and no hit.
    for (int i = 3; i < placed.GetSize(); i += 2) {
        CPoint quad[4];
        placed.GetAt(i - 3, &quad[0]);
        placed.GetAt(i - 1, &quad[1]);
        placed.GetAt(i, &quad[2]);
        placed.GetAt(i - 2, &quad[3]);
        if (CGeocmn::ChkPointOnVec(point, quad, 4, tolerance) != GEO_NOT_FOUND || CGeocmn::ChkPointInPoly(point, quad, 4))
            return true;
    }
    return false;
}

// Runs and feeds along side 1, blocks by OnBlockBands.
bool HitTestFontFigure(const CSewFig& figure, const CAffineTrans& trans, const CPoint& point, int tolerance) {
    for (int k = 0; k < figure.GetSize(); ++k) {
        const CSewFigSeg& seg = figure.GetAt(k);
        if (CSewFigSeg::IsBlock(seg.GetType())) {
            // A copy, because the transform rewrites the points in place and the figure has to
            // keep its own coordinates.
            CPoints placed = seg.GetPoints();
            trans.Transform(&placed);
            if (OnBlockBands(point, placed, tolerance))
                return true;
            continue;
        }
        // The line joins the anchors straight; Bezier handles play no part in this test.
        CPoints line;
        for (const CAnchorPoint& a : seg.GetPoints1())
            line.Add(FontPlaced(trans, a));
        if (CGeocmn::ChkPointOnVec(point, line, tolerance) != GEO_NOT_FOUND)
            return true;
    }
    return false;
}

// Handle 1 is the incoming one, toward the previous anchor, and handle 2 the outgoing one, toward
// the next. A handle's point counts only while its flag is set.
bool Ctrl1On(const CAnchorPoint& a) { return (a.m_nFlags & CAnchorPoint::FlagCtrl1) != 0; }
bool Ctrl2On(const CAnchorPoint& a) { return (a.m_nFlags & CAnchorPoint::FlagCtrl2) != 0; }

// The closed outline of a block for PolyDraw: side 1 forward from a move-to, side 2 backward,
// straight where neither neighbour has a handle toward the other, else a cubic piece.
void BlockOutlinePath(const CSewFigSeg& seg, std::vector<POINT>& points, std::vector<BYTE>& types) {
    const CAnchorPoints& side1 = seg.GetPoints1();
    const CAnchorPoints& side2 = seg.GetPoints2();
    const INT_PTR m1 = side1.GetSize(), m2 = side2.GetSize();
    points.clear();
    types.clear();
    // An upper bound: all-curved sides need 1 + 3(m1 - 1) + 1 + 3(m2 - 1) entries, which is 3(m1 +
    // m2) - 4. Two anchors on each side give at most 8, with 12 reserved.
    points.reserve(size_t(3 * (m1 + m2)));
    types.reserve(points.capacity());
    auto put = [&](const CPoint& p, BYTE type) {
        points.push_back(POINT{p.x, p.y});
        types.push_back(type);
    };
    for (INT_PTR i = 0; i + 1 < m1; ++i) {
        const CAnchorPoint& a = side1.GetAt(i);
        const CAnchorPoint& b = side1.GetAt(i + 1);
        if (i == 0)
            put(a, PT_MOVETO);
        if (!Ctrl2On(a) && !Ctrl1On(b)) {
            put(b, PT_LINETO);
            continue;
        }
        // PolyDraw takes Bezier entries in threes, two controls and an end point. When just one of
        // the two handles is active it serves as both controls, so the piece still has its three
        // entries.
        put(Ctrl2On(a) ? a.m_ctrl2 : b.m_ctrl1, PT_BEZIERTO);
        put(Ctrl1On(b) ? b.m_ctrl1 : a.m_ctrl2, PT_BEZIERTO);
        put(b, PT_BEZIERTO);
    }
    for (INT_PTR j = m2 - 1; j >= 1; --j) {
        const CAnchorPoint& a = side2.GetAt(j - 1);
        const CAnchorPoint& b = side2.GetAt(j);
        // This line is the far rung, from the last anchor of side 1 to the last of side 2.
        if (j == m2 - 1)
            put(b, PT_LINETO);
        if (!Ctrl2On(a) && !Ctrl1On(b)) {
            put(a, PT_LINETO);
            continue;
        }
        // Side 2 is walked from b back to a, so the handle next to b comes first and the one next
        // to a second. Swapping them would bend the curve differently from the forward direction.
        put(Ctrl1On(b) ? b.m_ctrl1 : a.m_ctrl2, PT_BEZIERTO);
        put(Ctrl2On(a) ? a.m_ctrl2 : b.m_ctrl1, PT_BEZIERTO);
        put(a, PT_BEZIERTO);
    }
    // The close flag is combined with the last entry's type and draws the near rung, back to the
    // move-to point.
    if (!types.empty())
        types.back() |= PT_CLOSEFIGURE;
}

} // namespace

// The stitches are left out: they belong to the other figure, and the copy makes its own on
// demand.
CFntPunch::CFntPunch(const CFntPunch& other) : CFntObj(other), m_SewFig(other.m_SewFig) {}

CFntPunch::~CFntPunch() = default;

std::unique_ptr<CFntObj> CFntPunch::Clone() const { return std::make_unique<CFntPunch>(*this); }

void CFntPunch::Serialize(CArchive& ar) {
    CEmbThreadColArray threads = FontFigureThreads();
    // The segments take the format version and thread list from the archive while this scope
    // lives. It keeps a pointer to the local list, so the list has to be declared first and
    // destroyed last.
    const CArchiveContextScope<CSewFigSeg::SerialForm> form(
        ar, CSewFigSeg::SerialForm{SewFigVersionAnchors, nullptr, &threads});
    if (ar.IsStoring()) {
        // The count is stored in 16 bits, so 65535 segments is the limit. The test comes before
        // the first write, so a refused figure puts nothing into the archive.
        if (m_SewFig.GetSize() > 0xFFFF)
            FontFigureDamaged("too many segments for a font figure's record");
        CFntObj::Serialize(ar);
        ar << WORD(m_SewFig.GetSize());
        for (int i = 0; i < m_SewFig.GetSize(); ++i) {
            // Every colour but 120 stands outside the one-thread list: it goes as the list's
            // end, which is what "not defined" (103) is written as.
            CSewFigSeg seg = m_SewFig.GetAt(i);
            if (seg.GetColor() != kFontFigureColor)
                seg.SetColor(kNotDefinedColor);
            seg.Serialize(ar);
        }
        return;
    }
    // Read whole into a scratch figure before anything changes.
    CFntPunch read;
    // The qualified call reads the base part alone. A virtual call would land in this method again
    // and take the segments as well.
    read.CFntObj::Serialize(ar);
    WORD count = 0;
    ar >> count;
    // A count of 100 needs at least 800 bytes left in the archive. Testing this first keeps a
    // damaged count from allocating segments the record cannot hold.
    ar.EnsureAvailable(ULONGLONG(count) * kMinFontSegmentBytes);
    std::vector<CSewFigSeg> segments(count);
    for (CSewFigSeg& seg : segments) {
        seg.Serialize(ar);
        // The range test relies on the segment kinds being consecutive values from SewFigFeed to
        // SewFigBlock22.
        if (seg.GetType() < SewFigFeed || seg.GetType() > SewFigBlock22)
            FontFigureDamaged("a font figure segment is of an unknown kind");
    }
    m_rcShape = read.m_rcShape;
    m_rcBound = read.m_rcBound;
    m_Trans = read.m_Trans;
    // An archive that carries no services leaves the figure with those it already had.
    if (read.m_Services)
        m_Services = read.m_Services;
    for (const CSewFigSeg& seg : segments)
        m_SewFig.Add(seg);
    m_bValid = FALSE;
    m_EditPoints.MarkStale();
}

// The rectangles keep their old values here; UpdateShapeRect brings them in line with the new
// figure.
void CFntPunch::SetSewFig(const CSewFig& figure) {
    m_SewFig = figure;
    m_bValid = FALSE;
    m_EditPoints.MarkStale();
}

void CFntPunch::UpdateShapeRect() {
    // The figure's start point is one of its segments' points, so the box of those is enough.
    bool any = false;
    CRect box;
    for (int k = 0; k < m_SewFig.GetSize(); ++k) {
        const CPoints& points = m_SewFig.GetAt(k).GetPoints();
        for (int i = 0; i < points.GetSize(); ++i) {
            CPoint p;
            points.GetAt(i, &p);
            p = FontPlaced(m_Trans, p);
            if (!any) {
                // The first point seeds the box; starting from a default rectangle would pull the
                // origin in. Points (10, 5) and (30, 2) give left 10, top 2, right 30, bottom 5.
                // The right and bottom edges are the outermost points themselves, so a single
                // point gives a box of no width or height.
                box = CRect(p, p);
                any = true;
                continue;
            }
            box.left = std::min<LONG>(box.left, p.x);
            box.top = std::min<LONG>(box.top, p.y);
            box.right = std::max<LONG>(box.right, p.x);
            box.bottom = std::max<LONG>(box.bottom, p.y);
        }
    }
    m_rcShape = box;
    m_rcBound = box;
}

CRect CFntPunch::GetPartRect(int) {
    CRect box;
    // Asking for the box sews the figure when no valid stitches are at hand, so this can be slow
    // and needs the application service. The part number is ignored.
    GetStitches(StopBothEnds)->GetMinRect(&box, TRUE);
    return box;
}

void CFntPunch::Move(int dx, int dy) {
    // A shift moves the rectangles by the same whole units, so no point has to be visited.
    CFntObj::Move(dx, dy);
    m_rcShape.OffsetRect(dx, dy);
    m_rcBound.OffsetRect(dx, dy);
}

void CFntPunch::Scale(int cx, int cy, float sx, float sy) {
    CFntObj::Scale(cx, cy, sx, sy);
    UpdateShapeRect();
}

void CFntPunch::Rotate(int cx, int cy, float degrees) {
    // The transform has to change first, since UpdateShapeRect places the points through it.
    // Turning the old rectangle would not do: the box of a turned box is generally larger than the
    // box of the turned points.
    CFntObj::Rotate(cx, cy, degrees);
    UpdateShapeRect();
}

void CFntPunch::ObjectToDesign(CPoint& point) { m_Trans.Transform(&point.x, &point.y); }

void CFntPunch::DesignToObject(CPoint& point) { m_Trans.InverseTransform(&point.x, &point.y); }

// ---- Edit points

void CFntPunch::BuildEditPoints() { m_EditPoints.Rebuild(m_SewFig); }

void CFntPunch::GetAnchorPoint(int i, CAnchorPoint& anchor) { anchor = m_EditPoints.At(m_SewFig, i).m_Anchor; }

int CFntPunch::HitTestPoint(const CPoint& devicePoint) {
    return HitTestEditPoints(View(), m_Trans, m_EditPoints.Current(m_SewFig), devicePoint);
}

void CFntPunch::SelectPointsInRect(const CRect& deviceRect, CDWordArray& selection) {
    SelectEditPointsInRect(View(), m_Trans, m_EditPoints.Current(m_SewFig), deviceRect, selection);
}

void CFntPunch::SelectAllPoints(CDWordArray& selection) {
    // Indexes are added to what the selection already holds; it is not cleared first.
    const int count = GetPointCount();
    for (int i = 0; i < count; ++i)
        selection.Add(DWORD(i));
}

void CFntPunch::DrawPoints(CDC* dc, CDC* drawDC, const CDWordArray& selection) {
    // Points() and Positions() are read without the figure at hand, so the list has to be rebuilt
    // just before them.
    m_EditPoints.Rebuild(m_SewFig);
    DrawFigureEditPoints(dc, drawDC, m_Trans, m_SewFig, m_EditPoints.Points(), m_EditPoints.Positions(), selection);
}

void CFntPunch::GetPointPos(int i, CPoint& point) { point = FontPlaced(m_Trans, m_EditPoints.At(m_SewFig, i).m_Anchor); }

int CFntPunch::GetPointCount() {
    // The edit points' own count: for every figure a font holds, (side-1 anchors + side-2
    // anchors of all segments) - (segment count - 1); for a degenerate one read from a file it
    // still names only indexes the list holds.
    return int(m_EditPoints.Current(m_SewFig).size());
}

void CFntPunch::SetAnchorPoint(int i, const CAnchorPoint& anchor) {
    // A copy of the record, so that it does not depend on the list while the figure is being
    // changed.
    const PointForDraw record = m_EditPoints.At(m_SewFig, i);
    SetFigureEditAnchor(m_SewFig, record, anchor);
    m_bValid = FALSE;
    // The list holds copies of the anchors: the next read must see this one and its joined records.
    m_EditPoints.MarkStale();
}

BOOL CFntPunch::HitTestControlHandle(int i, const CPoint& point, int& which, CPoint& position) {
    CAnchorPoint anchor, next;
    // The result is 0 for no such edit point and 2 for a joint, where next receives the following
    // segment's first anchor.
    const int found = letteredit::LocateEditPoint(m_SewFig, i, anchor, next);
    if (found == 0)
        return FALSE;
    const ILetterView& view = View();
    // Handle reach: 4 device pixels each way.
    constexpr int kReach = 4;
    const auto onHandle = [&](const CPoint& control) {
        const CPoint placed = FontPlaced(m_Trans, control);
        CPoint device = placed;
        view.LogicalToDevicePoint(device);
        // The square is laid out in device pixels and mapped back, which keeps the reach at 4
        // pixels whatever the zoom. Normalizing covers mappings that flip an axis.
        CPoint topLeft(device.x - kReach, device.y - kReach), bottomRight(device.x + kReach, device.y + kReach);
        view.DeviceToLogicalPoint(topLeft);
        view.DeviceToLogicalPoint(bottomRight);
        CRect square(topLeft, bottomRight);
        square.NormalizeRect();
        // At 4 pixels to the unit, 8 pixels span just 2 units, so the fallback takes over.
        // PtInRect leaves out the right and bottom edges, so it accepts placed - 1, placed and
        // placed + 1 on each axis.
        if (square.Width() < 3 || square.Height() < 3)
            square = CRect(placed.x - 1, placed.y - 1, placed.x + 2, placed.y + 2);
        if (!square.PtInRect(point))
            return false;
        position = placed;
        return true;
    };
    // The incoming handle wins where both lie under the point. which and position are written on a
    // hit only and otherwise keep the caller's values.
    const auto test = [&](const CAnchorPoint& a) {
        if ((a.m_nFlags & CAnchorPoint::FlagCtrl1) && onHandle(a.m_ctrl1)) {
            which = 1;
            return true;
        }
        if ((a.m_nFlags & CAnchorPoint::FlagCtrl2) && onHandle(a.m_ctrl2)) {
            which = 0;
            return true;
        }
        return false;
    };
    return test(anchor) || (found == 2 && test(next)) ? TRUE : FALSE;
}

// ---- Drawing and hit tests

void CFntPunch::Draw(CDC* dc, int thumbnail) {
    // A figure without services or application is drawn filled black, so drawing does not raise
    // the not-supported exception that HitTest can.
    ILetterApplication* application = m_Services ? m_Services->ApplicationIfAny() : nullptr;
    if (!application || application->GetLetterDrawing() == LetterDrawing::BlackFill) {
        if (m_Trans.IsIdentity())
            DrawFigure(dc, m_SewFig);
        else
            DrawFigure(dc, PlacedFigure(m_SewFig, m_Trans));
        return;
    }
    // The edit points follow every drawing of the figure.
    m_EditPoints.Rebuild(m_SewFig);
    // Colours are set on this placed copy, so the figure keeps those its record is written from.
    CSewFig placed = PlacedFigure(m_SewFig, m_Trans);
    for (int k = 0; k < placed.GetSize(); ++k) {
        CSewFigSeg& seg = placed.GetAt(k);
        seg.SetColor(thumbnail || !CSewFigSeg::IsBlock(seg.GetType()) ? kFontStitchColor : kFontFigureColor);
    }
    const ILetterView* view = m_Services->ViewIfAny();
    const BOOL solid = thumbnail || !view || view->IsSolidDisplay();
    placed.Draw(dc, solid, 0, application->GetColData(), 0);
}

void CFntPunch::DrawFigure(CDC* dc, const CSewFig& figure) {
    CBrush brush;
    CPen pen;
    // A pen of width 0 is one pixel wide at any mapping. If either object cannot be made, nothing
    // is drawn and the device context is still untouched.
    if (!brush.CreateSolidBrush(RGB(0, 0, 0)) || !pen.CreatePen(PS_SOLID, 0, RGB(0, 0, 0)))
        return;
    CBrush* oldBrush = dc->SelectObject(&brush);
    CPen* oldPen = dc->SelectObject(&pen);
    std::vector<POINT> points;
    std::vector<BYTE> types;
    for (int k = 0; k < figure.GetSize(); ++k) {
        const CSewFigSeg& seg = figure.GetAt(k);
        switch (seg.GetType()) {
        case SewFigFeed:
            break;
        case SewFigRun: {
            points.clear();
            for (const CAnchorPoint& a : seg.GetPoints1())
                points.push_back(POINT{a.x, a.y});
            if (!points.empty())
                dc->Polyline(points.data(), int(points.size()));
            break;
        }
        case SewFigBlock11:
        case SewFigBlock12:
        case SewFigBlock21:
        case SewFigBlock22:
            BlockOutlinePath(seg, points, types);
            // Nothing comes back when neither side has two anchors, and an empty path is not worth
            // opening.
            if (points.empty())
                break;
            dc->BeginPath();
            dc->PolyDraw(points.data(), types.data(), int(points.size()));
            dc->EndPath();
            dc->StrokeAndFillPath();
            break;
        }
    }
    // The former objects go back before brush and pen are destroyed, as GDI objects must not be
    // deleted while selected.
    dc->SelectObject(oldPen);
    dc->SelectObject(oldBrush);
}

BOOL CFntPunch::HitTest(const CPoint& p) {
    // View() raises an exception when there is no view, so m_Services is known to be set further
    // down.
    const ILetterView& view = View();
    const int tolerance = FigureHitTolerance(view);
    if (view.IsSolidDisplay()) {
        // The editor's letters take the design objects' band test, the font maker's its own.
        const ILetterApplication* application = m_Services->ApplicationIfAny();
        if (application && application->GetLetterDrawing() == LetterDrawing::FigureColours)
            return HitTestFontFigure(m_SewFig, m_Trans, p, tolerance);
        return HitTestFigure(m_SewFig, m_Trans, p, tolerance, false);
    }
    return HitTestFigureOutline(m_SewFig, m_Trans, p, tolerance);
}

// ---- Stitches

void CFntPunch::MakeStitches(STOP_PATTERN stop) {
    if (m_bValid && m_pSew)
        return;
    // Making the stitches again destroys the previous CSew, so a pointer obtained earlier from
    // GetStitches must not be kept across a change of the figure.
    m_pSew = std::make_unique<CSew>();
    CExpander2 expander;
    expander.SetSewColor(kFontStitchColor);
    expander.SetRunPitch(kFontRunPitch);
    expander.SetRunType(RunPreferVertex);
    // Raises the not-supported exception without an application. m_bValid is set only after the
    // expansion, so the empty CSew is not taken for a result and the next call tries again.
    expander.SetThreadDensity(Application().GetLanguageID() == ILetterApplication::LanguageJapanese
                                  ? kFontSatinDensityJapanese
                                  : kFontSatinDensity);
    expander.SetUseGrad(0);
    expander.SetUseTatami(0);
    expander.SetTurningPattern(TurningConstDir);
    expander.SetPullCompLength(0);
    expander.SetUseHalfStitch(0);
    expander.SetStopPattern(stop);
    expander.SetUseTile(0);
    expander.SetUseStamp(0);
    expander.SetUseFeatherTop(0);
    expander.SetUseFeatherBot(0);
    expander.SetUseRadial(1);
    expander.SetUseBlockSewDir(1);
    expander.SetUseRunBlock(0);
    expander.SetUsePiping(0);
    expander.SetUseForcedDivision(0);
    // The figure is placed before it is expanded, so pitch and density hold in letter units. A run
    // of 100 units scaled by 2 is sewn as 200 units, about ten stitches of 20 and not five longer
    // ones.
    CSewFig placed = PlacedFigure(m_SewFig, m_Trans);
    expander.Expand(placed, m_pSew.get());
    m_bValid = TRUE;
}

// The figure keeps ownership; callers must not delete the result.
CSew* CFntPunch::GetStitches(STOP_PATTERN stop) {
    MakeStitches(stop);
    return m_pSew.get();
}
