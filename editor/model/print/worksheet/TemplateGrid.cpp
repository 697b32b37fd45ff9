/*
 * Draws a hoop's green positioning template over the design page. PlaceOnPage collects the hoop
 * entry, rectangle, turn and scale into a Placement, and Draw picks the routine for that entry.
 * The routines describe their template in upright millimetres about the hoop's centre; CGridDrawer
 * turns, scales and cuts this to the page. For entries 12 and 13 the band must be set before the
 * first line, since it cuts nothing already drawn. Circles are filled white and therefore follow
 * the lines that pass under them.
 */
#include "editor/model/print/worksheet/TemplateGrid.h"

#include "editor/model/document/HoopdeskDoc.h"
#include "editor/model/print/worksheet/DashedLines.h"
#include "editor/model/print/worksheet/HoopPartRect.h"
#include "editor/model/print/worksheet/PrintPage.h"
#include "editor/model/print/worksheet/SavedDrawTools.h"
#include "editor/model/print/worksheet/SheetFacts.h"
#include "editor/model/print/worksheet/WorkSheetPages.h"

#include "platform/gdi/dc/DC.h"
#include "platform/gdi/objects/Brush.h"
#include "platform/gdi/objects/GdiTypes.h"
#include "platform/gdi/objects/Pen.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr COLORREF kGridGreen = RGB(0, 255, 0);

// Draws the elements of a template given in millimetres about the hoop's centre, upright form.
// A turned page exchanges x and y (the templates are symmetric, so that is their quarter turn).
// On a position page only what lies in the position's band (a range of upright y) is drawn.
class CGridDrawer {
public:
    // The turn is applied inside Map alone, so callers keep to upright coordinates.
    CGridDrawer(CDC* dc, CPoint centre, BOOL turned) : m_pDC(dc), m_Centre(centre), m_bTurned(turned) {}

    // Both limits belong to the band. Until this is called, nothing is cut.
    void SetBand(double low, double high) {
        m_bBand = true;
        m_fLow = low;
        m_fHigh = high;
    }
    void Use(CPen* pen) { m_pDC->SelectObject(pen); }
    // With a null brush the one already selected stays in use.
    void UseBrush(CBrush* brush) {
        if (brush)
            m_pDC->SelectObject(brush);
    }

    // A line across at one y, from x0 to x1.
    void Across(double y, double x0, double x1) {
        if (InBand(y))
            Segment(x0, y, x1, y);
    }
    // A line along the hoop at one x, cut to the band.
    void Along(double x, double y0, double y1) {
        if (Clip(y0, y1))
            Segment(x, y0, x, y1);
    }
    // A line across is drawn whole or not at all, since the band limits y and leaves x alone.
    void DashedAcross(double y, double x0, double x1) {
        if (InBand(y))
            Dashed(x0, y, x1, y);
    }
    void DashedAlong(double x, double y0, double y1) {
        if (Clip(y0, y1))
            Dashed(x, y0, x, y1);
    }
    // The centre axes reaching 10 mm beyond the half sizes; on a position page the axis along the
    // hoop reaches 10 mm beyond the band.
    void Axes(double halfWidth, double halfHeight) {
        // Segment bypasses the clipping, which would otherwise remove the 10 mm overshoot. For the
        // band -86 to 14 the axis along the hoop runs from -96 to 24.
        Across(0, -(halfWidth + 10), halfWidth + 10);
        if (m_bBand)
            Segment(0, m_fLow - 10, 0, m_fHigh + 10);
        else
            Segment(0, -(halfHeight + 10), 0, halfHeight + 10);
    }
    // In a band, the sides are shortened and the top or bottom vanishes if it lies outside. top
    // must be less than bottom, because Clip rejects a reversed line.
    void Frame(double left, double top, double right, double bottom) {
        Across(top, left, right);
        Along(right, top, bottom);
        Across(bottom, right, left);
        Along(left, top, bottom);
    }
    void Circle(double x, double y) {
        if (!InBand(y))
            return;
        const CPoint c = Map(x, y);
        // A radius of 15 units is 1.5 mm. The current brush fills the circle and hides the lines
        // under it.
        m_pDC->Ellipse(c.x - 15, c.y - 15, c.x + 15, c.y + 15);
    }
    void Circles(std::initializer_list<std::pair<double, double>> points) {
        for (const auto& [x, y] : points)
            Circle(x, y);
    }
    // The centre grid of pitch p, strictly inside the frame: right, left, down, up.
    void CentreGrid(double p, double halfWidth, double halfHeight) {
        // The strict comparison keeps grid lines off the frame: pitch 20 with a half width of 50
        // gives 20 and 40 on each side. The centre lines are left to Axes.
        for (double x = p; x < halfWidth; x += p)
            Along(x, -halfHeight, halfHeight);
        for (double x = -p; x > -halfWidth; x -= p)
            Along(x, -halfHeight, halfHeight);
        for (double y = p; y < halfHeight; y += p)
            Across(y, -halfWidth, halfWidth);
        for (double y = -p; y > -halfHeight; y -= p)
            Across(y, -halfWidth, halfWidth);
    }
    // Every 10 mm, the centre lines included: verticals left to right, horizontals top down.
    void FullGrid(double halfWidth, double halfHeight) {
        // Rounding up and subtracting one stays strictly inside: a half width of 50 gives 4 lines
        // a side, up to 40, and 65 gives 6, up to 60.
        const int columns = int(std::ceil(halfWidth / 10.0)) - 1;
        const int rows = int(std::ceil(halfHeight / 10.0)) - 1;
        for (int i = -columns; i <= columns; ++i)
            Along(i * 10.0, -halfHeight, halfHeight);
        for (int j = -rows; j <= rows; ++j)
            Across(j * 10.0, -halfWidth, halfWidth);
    }
    // Lines every 50 mm out from the centre lines, strictly inside: right, left, down, up.
    void FiftyLines(double halfWidth, double halfHeight) {
        // A half size of 50 yields no line here and one of 100 only the line at 50 on each side.
        for (double x = 50; x < halfWidth; x += 50)
            Along(x, -halfHeight, halfHeight);
        for (double x = -50; x > -halfWidth; x -= 50)
            Along(x, -halfHeight, halfHeight);
        for (double y = 50; y < halfHeight; y += 50)
            Across(y, -halfWidth, halfWidth);
        for (double y = -50; y > -halfHeight; y -= 50)
            Across(y, -halfWidth, halfWidth);
    }
    void RoundWindow(double left, double top, double right, double bottom) {
        // Takes the mapped corners in either order and ignores the band. The corners are rounded
        // with an ellipse 125 units, or 12.5 mm, across.
        const CPoint a = Map(left, top), b = Map(right, bottom);
        m_pDC->RoundRect(std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x), std::max(a.y, b.y), 125, 125);
    }

private:
    bool InBand(double y) const { return !m_bBand || (y >= m_fLow && y <= m_fHigh); }
    // Shortens the caller's line in place and returns false when nothing is left or just a point.
    // The line from -86 to -50 disappears in the band -50 to 50, for its two ends meet.
    bool Clip(double& y0, double& y1) const {
        if (!m_bBand)
            return true;
        y0 = std::max(y0, m_fLow);
        y1 = std::min(y1, m_fHigh);
        return y0 < y1;
    }
    // Converts millimetres to tenths about the centre. With the centre at (1000, 1000), the point
    // (14.5, -21.5) becomes (1145, 785) upright and (785, 1145) turned.
    CPoint Map(double x, double y) const {
        if (m_bTurned)
            std::swap(x, y);
        return CPoint(m_Centre.x + int(std::lround(x * 10.0)), m_Centre.y + int(std::lround(y * 10.0)));
    }
    void Segment(double x0, double y0, double x1, double y1) {
        const CPoint a = Map(x0, y0), b = Map(x1, y1);
        m_pDC->MoveTo(a);
        m_pDC->LineTo(b);
    }
    void Dashed(double x0, double y0, double x1, double y1) {
        const CPoint a = Map(x0, y0), b = Map(x1, y1);
        // The direction is judged after mapping, as a turn makes a line across vertical. The ends
        // must ascend, or the dashed-line functions draw nothing.
        if (a.y == b.y)
            DrawDashedLineH(m_pDC, a.x, b.x, a.y);
        else
            DrawDashedLineV(m_pDC, a.x, a.y, b.y);
    }

    CDC* m_pDC;
    CPoint m_Centre;
    BOOL m_bTurned;
    bool m_bBand = false;
    double m_fLow = 0.0;
    double m_fHigh = 0.0;
};

// Borrowed pens; Draw owns both and keeps them until the template is finished.
struct CGridPens {
    CPen* thick;
    CPen* thin;
};

// Axes, frame and a centre grid sized to the hoop. Entry 1 has a 20 mm pitch and a dashed 100 mm
// square, the others a 10 mm pitch. Entry 26 gets nine circles 50 mm apart and leaves early; the
// rest get the centre and the middles of the frame's sides, plus corners for 11 and a square of
// points for 7.
void GridGroupA(CGridDrawer& g, const CGridPens& pens, int entry, double hw, double hh) {
    g.Use(pens.thick);
    g.Axes(hw, hh);
    g.Frame(-hw, -hh, hw, hh);
    g.Use(pens.thin);
    g.CentreGrid(entry == 1 ? 20 : 10, hw, hh);
    if (entry == 1) {
        g.DashedAcross(-50, -50, 50);
        g.DashedAlong(-50, -50, 50);
        g.DashedAcross(50, -50, 50);
        g.DashedAlong(50, -50, 50);
    }
    if (entry == 26) {
        for (double y : {-50.0, 0.0, 50.0})
            for (double x : {-50.0, 0.0, 50.0})
                g.Circle(x, y);
        return;
    }
    g.Circles({{0, 0}, {0, -hh}, {0, hh}, {-hw, 0}, {hw, 0}});
    if (entry == 11)
        g.Circles({{-hw, -hh}, {hw, -hh}, {hw, hh}, {-hw, hh}});
    if (entry == 7)
        g.Circles({{-50, -50}, {50, -50}, {50, 50}, {-50, 50}});
}

// Uses fixed positions for the thick lines and circles, whatever hw and hh are, so these fit just
// the hoops routed here. The 10 mm grid does follow the hoop's size.
void GridGroupB(CGridDrawer& g, const CGridPens& pens, int entry, double hw, double hh) {
    g.Use(pens.thick);
    g.Axes(hw, hh);
    g.Frame(-hw, -hh, hw, hh);
    for (double x : {-50.0, 0.0, 50.0})
        g.Along(x, -hh, hh);
    // Entry 5 matches neither case and keeps only the horizontal axis as a thick line across
    // inside the frame.
    if (entry == 2 || entry == 4)
        for (double y : {-100.0, -50.0, 0.0, 50.0, 100.0})
            g.Across(y, -hw, hw);
    else if (entry == 6)
        for (double y : {-100.0, 0.0, 100.0})
            g.Across(y, -hw, hw);
    g.Use(pens.thin);
    // The thin grid repeats some of the thick lines. Both pens have the same colour, so the thick
    // ones stay visible.
    g.FullGrid(hw, hh);
    g.Use(pens.thick);
    for (double y : {-100.0, 0.0, 100.0})
        for (double x : {-50.0, 0.0, 50.0})
            g.Circle(x, y);
}

void GridGroupC(CGridDrawer& g, const CGridPens& pens, int entry, double hw, double hh) {
    g.Use(pens.thick);
    g.Axes(hw, hh);
    g.Frame(-hw, -hh, hw, hh);
    // Unlike the fixed thick lines of group B, these follow the size: a half height of 180 gives
    // 50, 100 and 150 on each side.
    g.FiftyLines(hw, hh);
    g.Use(pens.thin);
    g.FullGrid(hw, hh);
    g.Use(pens.thick);
    g.Circles({{0, 0}, {0, -hh}, {0, hh}, {-hw, 0}, {hw, 0}});
    if (entry == 18)
        g.Circles({{-50, -50}, {50, -50}, {50, 50}, {-50, 50}});
    if (entry == 21)
        g.Circles({{-hw, -hh}, {hw, -hh}, {hw, hh}, {-hw, hh}});
}

// Entry 25 has a window round the centre; its turned form is its own (one gap end differs).
void GridEntry25(CGridDrawer& g, const CGridPens& pens, CBrush* window, CBrush* circles, BOOL turned) {
    if (!turned) {
        g.Use(pens.thick);
        // Lines stop at the window, which spans x -7.5 to 14.5 and y -21.5 to 7.5, and resume
        // beyond it.
        g.Across(0, -60, -7.5);
        g.Across(0, 14.5, 60);
        g.Along(0, -160, -21.5);
        g.Along(0, 7.5, 160);
        g.Frame(-50, -150, 50, 150);
        g.Use(pens.thin);
        g.Along(10, -150, -21.5);
        g.Along(10, 7.5, 150);
        for (double x : {20.0, 30.0, 40.0, -10.0, -20.0, -30.0, -40.0})
            g.Along(x, -150, 150);
        for (double y = 10; y <= 140; y += 10)
            g.Across(y, -50, 50);
        g.Across(-10, -50, -7.5);
        g.Across(-10, 14.5, 50);
        // At y = -20 the line meets the window's rounded corners, so its gap, -5.5 to 12, is
        // narrower than the -7.5 to 14.5 used at -10.
        g.Across(-20, -50, -5.5);
        g.Across(-20, 12, 50);
        for (double y = -30; y >= -140; y -= 10)
            g.Across(y, -50, 50);
        // The window brush is replaced before the circles, which need the filling brush. Window
        // and circles are both outlined with the thin pen.
        g.UseBrush(window);
        g.RoundWindow(-7.5, -21.5, 14.5, 7.5);
        g.UseBrush(circles);
        g.Circles({{0, -150}, {0, 150}, {-50, 0}, {50, 0}, {-50, -150}, {50, -150}, {50, 150}, {-50, 150}});
        return;
    }
    // Exchanging x and y would put the window at y -7.5 to 14.5, but here it spans -14.5 to 7.5.
    // That is why Draw passes no turn to the drawer for this entry and these coordinates are
    // already the turned ones.
    g.Use(pens.thick);
    g.Across(0, -160, -21.5);
    g.Across(0, 7.5, 160);
    g.Along(0, -60, -14.5);
    g.Along(0, 7.5, 60);
    g.Frame(-150, -50, 150, 50);
    g.Use(pens.thin);
    for (double x = 10; x <= 140; x += 10)
        g.Along(x, -50, 50);
    g.Along(-10, -50, -14.5);
    g.Along(-10, 7.5, 50);
    g.Along(-20, -50, -12.5);
    g.Along(-20, 5.5, 50);
    for (double x = -30; x >= -140; x -= 10)
        g.Along(x, -50, 50);
    for (double y : {10.0, 20.0, 30.0, 40.0})
        g.Across(y, -150, 150);
    g.Across(-10, -150, -21.5);
    g.Across(-10, 7.5, 150);
    for (double y : {-20.0, -30.0, -40.0})
        g.Across(y, -150, 150);
    g.UseBrush(window);
    g.RoundWindow(-21.5, -14.5, 7.5, 7.5);
    g.UseBrush(circles);
    g.Circles({{0, -50}, {0, 50}, {-150, 0}, {150, 0}, {-150, -50}, {150, -50}, {150, 50}, {-150, 50}});
}

void GridEntry12(CGridDrawer& g, const CGridPens& pens) {
    g.Use(pens.thick);
    g.Axes(50, 86);
    // The solid square is the centre position; the dashed parts extend it to 86 at both ends,
    // where the outer positions reach.
    g.Frame(-50, -50, 50, 50);
    g.DashedAcross(-86, -50, 50);
    g.DashedAcross(86, -50, 50);
    g.DashedAlong(-50, -86, -50);
    g.DashedAlong(-50, 50, 86);
    g.DashedAlong(50, -86, -50);
    g.DashedAlong(50, 50, 86);
    // Short marks at the centres of the outer positions: the band -86 to 14 has its middle at -36.
    g.DashedAcross(-36, -10, 10);
    g.DashedAcross(36, -10, 10);
    g.Use(pens.thin);
    for (double x : {-25.0, 25.0}) {
        g.DashedAlong(x, -86, -50);
        g.DashedAlong(x, 50, 86);
    }
    g.Across(-25, -50, 50);
    g.Across(25, -50, 50);
    g.Along(-25, -50, 50);
    g.Along(25, -50, 50);
}

void GridEntry13(CGridDrawer& g, const CGridPens& pens) {
    g.Use(pens.thick);
    g.Axes(65, 150);
    // Cross axes of the outer positions, 10 mm beyond the frame on both sides; the band -150 to 30
    // has its middle at -60.
    g.Across(-60, -75, 75);
    g.Across(60, -75, 75);
    g.Frame(-65, -90, 65, 90);
    g.DashedAcross(-150, -65, 65);
    g.DashedAcross(150, -65, 65);
    g.DashedAlong(-65, -150, -90);
    g.DashedAlong(65, -150, -90);
    g.DashedAlong(-65, 90, 150);
    g.DashedAlong(65, 90, 150);
    // The circles can precede the thin lines here, because none of those lines passes through one
    // of these points.
    g.Circles({{0, 0}, {0, -150}, {0, 150}, {-65, 0}, {65, 0}, {-65, -60}, {-65, 60}, {65, -60}, {65, 60},
               {0, -60}, {0, 60}, {0, -90}, {0, 90}});
    g.Use(pens.thin);
    for (double x : {20.0, 40.0, 60.0, -20.0, -40.0, -60.0}) {
        g.DashedAlong(x, -150, -90);
        g.DashedAlong(x, 90, 150);
    }
    for (double y : {110.0, 130.0, -130.0, -110.0})
        g.DashedAcross(y, -65, 65);
    for (double x : {20.0, 40.0, 60.0, -20.0, -40.0, -60.0})
        g.Along(x, -90, 90);
    // The lines at -60 and 60 are left out, as the thick ones above already cover them.
    for (double y : {-20.0, -40.0, -80.0, 20.0, 40.0, 80.0})
        g.Across(y, -65, 65);
}

} // namespace

CTemplateGrid::Placement CTemplateGrid::PlaceOnPage(const CPrintPage& page, int position) {
    Placement placement;
    placement.scale = page.fScale;
    placement.page = page.nPage;
    placement.position = position;
    if (!page.pDoc)
        return placement;
    const CHoopdeskDoc& doc = *page.pDoc;
    const CSheetFacts facts = CSheetFacts::Of(doc.m_WrkSheet);
    placement.entry = CWorkSheetPages::HoopEntryOf(doc.m_WrkSheet);
    if (facts.custom) {
        // Throws when the current part or its cell does not exist. The inflation adds 5 mm on each
        // side of the partial hoop.
        placement.hoop = GetHoopPartRect(doc, doc.m_nCurrentPart);
        placement.hoop.InflateRect(50, 50);
    } else {
        placement.hoop = doc.m_WrkSheet.GetSheetRect();
        placement.turned = facts.rotate ? TRUE : FALSE;
    }
    return placement;
}

void CTemplateGrid::Draw(CDC* dc, const Placement& placement) {
    static constexpr int kNoTemplate[] = {-1, 8, 9, 10, 19, 20, 22, 23, 24};
    const int entry = placement.entry;
    if (std::find(std::begin(kNoTemplate), std::end(kNoTemplate), entry) != std::end(kNoTemplate))
        return;
    CPen thick, thin;
    // Widths grow with the scale to print at about 0.3 and 0.2 mm. They are truncated: scale 1.5
    // gives 4 and 3, and below 0.5 the thin pen becomes 0, which GDI draws one pixel wide.
    if (!thick.CreatePen(PS_SOLID, int(3 * placement.scale), kGridGreen) ||
        !thin.CreatePen(PS_SOLID, int(2 * placement.scale), kGridGreen))
        return;
    CSavedDrawTools saved(dc);
    dc->SelectObject(&thick);
    dc->SelectStockObject(WHITE_BRUSH);
    // Keeps the white brush at hand, because entry 25 selects another for its window and then
    // needs this one back.
    CBrush* circles = dc->GetCurrentBrush();

    const CRect& hoop = placement.hoop;
    const CPoint centre((hoop.left + hoop.right) / 2, (hoop.top + hoop.bottom) / 2);
    // Entry 25 has its turned form written out.
    CGridDrawer g(dc, centre, placement.turned && entry != 25);
    const CGridPens pens{&thick, &thin};
    // Half sizes of the upright form in millimetres.
    const double hw = (placement.turned ? hoop.Height() : hoop.Width()) / 20.0;
    const double hh = (placement.turned ? hoop.Width() : hoop.Height()) / 20.0;

    if (entry == 12 || entry == 13) {
        // Page 1 shows the whole template; later pages show the band of one position, and a
        // position outside 0 to 2 draws nothing.
        if (placement.page != 1) {
            if (placement.position < 0 || placement.position > 2)
                return;
            // Upright y ranges per position, for entry 12 and then 13. Neighbouring bands overlap:
            // the steps of 36 and 60 are shorter than the band lengths of 100 and 180.
            static constexpr double kBands[2][3][2] = {{{-86, 14}, {-50, 50}, {-14, 86}},
                                                       {{-150, 30}, {-90, 90}, {-30, 150}}};
            const auto& band = kBands[entry == 12 ? 0 : 1][placement.position];
            g.SetBand(band[0], band[1]);
        }
        if (entry == 12)
            GridEntry12(g, pens);
        else
            GridEntry13(g, pens);
        return;
    }
    switch (entry) {
    case 0: case 1: case 7: case 11: case 14: case 15: case 16: case 26:
        GridGroupA(g, pens, entry, hw, hh);
        break;
    case 2: case 4: case 5: case 6:
        GridGroupB(g, pens, entry, hw, hh);
        break;
    case 17: case 18: case 21:
        GridGroupC(g, pens, entry, hw, hh);
        break;
    case 25: {
        // A hollow brush leaves the design visible inside the window. If it cannot be created,
        // null is passed on and the white brush fills the window.
        LOGBRUSH hollow{BS_HOLLOW, RGB(0, 0, 0), 0};
        CBrush window;
        window.CreateBrushIndirect(&hollow);
        GridEntry25(g, pens, window.GetSafeHandle() ? &window : nullptr, circles, placement.turned);
        // The window brush goes before the saved tools are put back.
        dc->SelectObject(circles);
        break;
    }
    default: // entries 3 and 27: a hoop with no template
        break;
    }
}
