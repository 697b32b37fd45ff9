/*
 * Holds the sewing settings of an outline object and answers questions about its parts: region,
 * second region colour and line. Setters store a value and then drop what was computed from it,
 * such as the line figure, the bound rectangle or the stitches, so that it is made anew. The entry
 * and exit points, colours, pen and brush of a part are read from the same settings. A new setting
 * therefore needs its matching invalidation, or old stitches stay in use.
 */
#include "editor/model/objects/path/EmbPath.h"

#include "geometry/EMath.h"

IMPLEMENT_SERIAL(CEmbPath, CEmbObj, 0)

namespace {

// The attributes that set the bound rectangle when applied, with whether the margin is half the
// value (rounded) or the whole of it.
struct WidthAttr {
    PathAttr attr;
    bool half;
};
// The EV stroke counts in full because it is the reach to one side; GetPartPenAndBrush doubles it
// for the pen. The other values are full widths, half of which lies on each side.
constexpr WidthAttr kWidthAttrs[] = {
    {PathAttr::LineZigzagWidth, true}, {PathAttr::LineMotifHeight, true}, {PathAttr::LineEVStroke, false},
    {PathAttr::LineStemWidth, true},   {PathAttr::LineCandleSize, true},
};

// Null means that the attribute does not affect the bound rectangle.
const WidthAttr* FindWidthAttr(PathAttr a) {
    for (const WidthAttr& w : kWidthAttrs)
        if (w.attr == a)
            return &w;
    return nullptr;
}

} // namespace

CEmbPath::CEmbPath() = default;

CEmbPath::CEmbPath(const CDesignServices& services, const CRect& rect, BOOL open)
    : CEmbObj(services, rect), m_bOpen(open) {
    m_Sewing = services.Document().GetDefaultSewing();
    // Both base points start at the middle of the shape rectangle, in whole units: left 0 and
    // right 101 give 50. The rectangle has to be set by the base constructor, which runs first.
    const CPoint centre((m_rcShape.left + m_rcShape.right) / 2, (m_rcShape.top + m_rcShape.bottom) / 2);
    m_ptRadialBase = centre;
    m_ptCCircleBase = centre;
}

// The fields are listed by hand, so a field added to the class must be added here too, or a copy
// starts with its default.
CEmbPath::CEmbPath(const CEmbPath& other)
    : CEmbObj(other), m_bOpen(other.m_bOpen), m_Sewing(other.m_Sewing), m_ptRadialBase(other.m_ptRadialBase),
      m_ptCCircleBase(other.m_ptCCircleBase), m_LineEntry(other.m_LineEntry), m_LineExit(other.m_LineExit),
      m_RegionEntry(other.m_RegionEntry), m_RegionExit(other.m_RegionExit), m_Stamps(other.m_Stamps) {}

CEmbPath::~CEmbPath() = default;

// ---- Parts

CRect CEmbPath::GetPartRect(int part) {
    // A part that is neither region nor line is taken as the second region, as in the colour
    // functions below.
    CSew* stitches = part == EMB_PART_REGION ? GetRegionStitches(0)
                     : part == EMB_PART_LINE ? GetLineStitches(0)
                                             : GetRegion2Stitches(0);
    CRect rect;
    stitches->GetMinRect(&rect, 1);
    return rect;
}

CPoint CEmbPath::GetStartPoint(int part) {
    // The second region has no entry of its own and shares the region's; other values fall to the
    // line.
    return part == EMB_PART_REGION || part == EMB_PART_REGION2 ? GetRegionEntryPoint() : GetLineEntryPoint();
}

CPoint CEmbPath::GetEndPoint(int part) {
    return part == EMB_PART_REGION || part == EMB_PART_REGION2 ? GetRegionExitPoint() : GetLineExitPoint();
}

UINT CEmbPath::GetPartColor(int part) {
    if (part == EMB_PART_REGION)
        return m_Sewing.m_nRegionColor;
    // FALSE asks for the colour in effect, so a cutwork line reports the needle colour instead of
    // its stored one.
    if (part == EMB_PART_LINE)
        return GetLineColor(FALSE);
    return UINT(m_Sewing.m_Attr.Get<PathAttr::RegionColor2>());
}

void CEmbPath::SetPartColor(int part, UINT color) {
    if (part == EMB_PART_REGION) {
        SetRegionColor(color);
    } else if (part == EMB_PART_LINE) {
        SetLineColor(color);
    } else {
        // The second colour is sewn with the region; the line keeps its stitches.
        m_Sewing.m_Attr.Get<PathAttr::RegionColor2>() = int(color);
        m_bRegionSewValid = FALSE;
        m_bUnderSewValid = FALSE;
    }
}

BOOL CEmbPath::IsPartSewn(int part) {
    if (part == EMB_PART_LINE)
        return m_Sewing.m_bLineSew;
    // An open outline encloses no region, so its region counts as unsewn even while the switch is
    // on. The switch itself is kept and takes effect again on closing.
    const BOOL region = m_Sewing.m_bRegionSew && !m_bOpen;
    if (part == EMB_PART_REGION)
        return region;
    const RegionSewKind kind = m_Sewing.m_RegionKind;
    const CPathAttributes& a = m_Sewing.m_Attr;
    // The second colour needs a sewn region of satin, fill or prog kind, direction type 0, a
    // gradation and its own switch, all at once.
    return region && (kind == REGION_SATIN || kind == REGION_FILL || kind == REGION_PROG) &&
           a.Get<PathAttr::RegionDirectionType>() == 0 && a.Get<PathAttr::RegionGradation>() != 0 &&
           a.Get<PathAttr::RegionUseColor2>() != 0;
}

void CEmbPath::AppendSewOrderElements(CSewOrderList& list) {
    // All three parts are listed whether sewn or not; IsPartSewn tells them apart.
    list.AddTail(CSewOrderElement(this, EMB_PART_REGION));
    list.AddTail(CSewOrderElement(this, EMB_PART_REGION2));
    list.AddTail(CSewOrderElement(this, EMB_PART_LINE));
}

CSewOrderList* CEmbPath::GetSewOrderList() {
    // The list is a member rebuilt on each call, so a pointer from an earlier call shows the new
    // content and elements taken from it do not last.
    m_SewOrder.RemoveAll();
    AppendSewOrderElements(m_SewOrder);
    return &m_SewOrder;
}

void CEmbPath::ObjectToDesign(CPoint& point) { m_Trans.Transform(&point.x, &point.y); }

void CEmbPath::DesignToObject(CPoint& point) { m_Trans.InverseTransform(&point.x, &point.y); }

void CEmbPath::TransformPoint(int& x, int& y) { m_Trans.Transform(&x, &y); }

// ---- Switches, kinds and colours

void CEmbPath::SetOpen(BOOL open) {
    if (!m_bOpen && open) {
        // Positions on the closing segment, which opening removes, move to the end of the one
        // before it.
        UpdateOutline();
        // With four anchors n is 3, the segment from the last anchor back to the first. A position
        // there becomes the end of segment 2, which is the last anchor.
        const int n = int(m_OutlineAnchors.GetSize()) - 1;
        for (AnchorPos* pos : {&m_LineEntry, &m_LineExit, &m_RegionEntry, &m_RegionExit}) {
            if (pos->seg == n)
                *pos = AnchorPos{n - 1, 1.0f};
        }
    }
    m_bOpen = open;
    // The outline built above was the closed one, so it is marked stale once the switch has its
    // new value.
    m_bOutlineDirty = TRUE;
    InvalidateLineFigure();
    UpdateShapeRect();
    UpdateTextOutline();
    if (m_pFittedText) {
        IDesignView& view = View();
        // Invalidated before and after the new layout, to cover both the place the text leaves and
        // the one it takes.
        view.InvalidateObject(m_pFittedText->GetTextObject());
        m_pFittedText->RecalcLayout();
        view.InvalidateObject(m_pFittedText->GetTextObject());
    }
    InvalidateAllStitches();
}

// With invalidate FALSE the stitches are left to the caller; the line figure and the bound
// rectangle are renewed either way.
void CEmbPath::SetLineSew(BOOL on, BOOL invalidate) {
    m_Sewing.m_bLineSew = on;
    InvalidateLineFigure();
    UpdateBoundRect();
    if (invalidate)
        InvalidateAllStitches();
}

void CEmbPath::SetLineKind(LineSewKind kind) {
    m_Sewing.m_LineKind = kind;
    InvalidateLineFigure();
    UpdateBoundRect();
    InvalidateAllStitches();
}

void CEmbPath::SetLineColor(UINT color) {
    // A cutwork line refuses the colour, and the stored one survives until the line gets another
    // kind.
    if (m_Sewing.m_LineKind == LINE_CUT)
        return;
    m_Sewing.m_nLineColor = color;
    InvalidateAllStitches();
}

// Pass TRUE for the stored colour itself, for instance to keep it while the line is cutwork.
UINT CEmbPath::GetLineColor(BOOL stored) {
    if (!stored && m_Sewing.m_LineKind == LINE_CUT)
        return kCutNeedleColorID;
    return m_Sewing.m_nLineColor;
}

void CEmbPath::SetRegionSew(BOOL on, BOOL invalidate) {
    m_Sewing.m_bRegionSew = on;
    if (invalidate)
        InvalidateAllStitches();
}

void CEmbPath::SetRegionKind(RegionSewKind kind) {
    m_Sewing.m_RegionKind = kind;
    InvalidateAllStitches();
}

void CEmbPath::SetRegionColor(UINT color) {
    m_Sewing.m_nRegionColor = color;
    InvalidateAllStitches();
}

void CEmbPath::SetRegionColor2(UINT color) {
    m_Sewing.m_Attr.Get<PathAttr::RegionColor2>() = int(color);
    InvalidateAllStitches();
}

// ---- Attributes

void CEmbPath::SetSewAttributes(const CPathAttributes& values, const CPathAttrSet& apply) {
    for (const PathAttrInfo& info : kPathAttrTable) {
        if (!apply.Test(info.attr))
            continue;
        // Only attributes marked in the apply set are taken; the rest keep their present values.
        m_Sewing.m_Attr.CopyFrom(values, info.attr);
        if (const WidthAttr* width = FindWidthAttr(info.attr)) {
            const int value = values.GetInt(info.attr);
            const int margin = width->half ? CEMath::round(value / 2.0) : value;
            // Each width starts again from the shape, so margins do not add up; if several are
            // applied, the last in table order stands. A zigzag width of 20 widens each side by
            // 10, an EV stroke of 20 by 20.
            m_rcBound = m_rcShape;
            m_rcBound.InflateRect(margin, margin);
        }
    }
    InvalidateLineFigure();
    InvalidateAllStitches();
}

void CEmbPath::GetPartPenAndBrush(int part, LOGPEN& pen, LOGBRUSH& brush) {
    const IDesignApplication& application = Application();
    const COLORREF black = RGB(0, 0, 0);
    // These defaults, hollow brush and dotted black pen, are what an unsewn part gets. A sewn
    // region changes the brush alone, a sewn line the pen alone.
    brush = LOGBRUSH{BS_HOLLOW, black, 0};
    pen = LOGPEN{PS_DOT, POINT{0, 0}, black};
    if (part == EMB_PART_REGION || part == EMB_PART_REGION2) {
        if (IsPartSewn(part)) {
            const UINT color = part == EMB_PART_REGION ? m_Sewing.m_nRegionColor
                                                       : UINT(m_Sewing.m_Attr.Get<PathAttr::RegionColor2>());
            brush = LOGBRUSH{BS_SOLID, application.GetRGBValue(color), 0};
        }
        return;
    }
    if (!IsPartSewn(part))
        return;
    // Handled ahead of the switch because a cutwork line has a fixed width and takes its colour
    // from the needle, not from the settings.
    if (m_Sewing.m_LineKind == LINE_CUT) {
        pen = LOGPEN{PS_DOT, POINT{6, 0}, application.GetRGBValue(kCutNeedleColorID)};
        return;
    }
    const CPathAttributes& a = m_Sewing.m_Attr;
    // Stays 0 for a run line and for unknown kinds; Windows draws such a pen one pixel wide at any
    // zoom.
    int width = 0;
    switch (m_Sewing.m_LineKind) {
    case LINE_ZIGZAG:
        width = a.Get<PathAttr::LineZigzagWidth>();
        break;
    case LINE_MOTIF:
        width = a.Get<PathAttr::LineMotifHeight>();
        break;
    case LINE_EV:
        // The stroke reaches to both sides of the line, so 10 gives a pen of 20.
        width = 2 * a.Get<PathAttr::LineEVStroke>();
        break;
    case LINE_TRIPLE:
        width = 3;
        break;
    case LINE_STEM:
        width = a.Get<PathAttr::LineStemWidth>();
        break;
    case LINE_CANDLE:
        width = a.Get<PathAttr::LineCandleSize>();
        break;
    default:
        break;
    }
    pen = LOGPEN{PS_SOLID, POINT{width, 0}, application.GetRGBValue(m_Sewing.m_nLineColor)};
}

// Adds nothing: both buffers stay as the caller passed them.
void CEmbPath::MakeOutlinePolyline(CPolylineBufI&, CWordArray&) {}
