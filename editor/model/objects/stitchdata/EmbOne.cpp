/*
 * Holds finished stitches as colour parts in object coordinates and places them in the design
 * through the transform m_Trans. New stitch lists go through BuildParts, which splits them and
 * renews the colour list, the point count and the rectangles along with the parts. Design-space
 * readers such as GetSew and GetPartSew first call UpdateDesignStitches, which remakes the cached
 * copies when m_bValid is clear. Code that changes m_Parts must therefore clear m_bValid and keep
 * the colour list and the point count in step.
 */
#include "editor/model/objects/stitchdata/EmbOne.h"
#include "editor/model/objects/stitchdata/StitchBlockConverter.h"

#include "editor/model/objects/stitchdata/internal/StitchLists.h"

#include "geometry/AffineTrans.h"
#include "geometry/EMath.h"

#include "platform/core/base/Exceptions.h"

#include <algorithm>
#include <cmath>

// The record names CObject as the base: kind tests for CEmbObj pass stitch-data objects over.
IMPLEMENT_SERIAL(CEmbOne, CObject, 0)

using StitchLists::AppendPlain;

namespace {

// The box of four corners.
CRect BoxOf(const CPoint (&corners)[4]) {
    // Starts from the first corner and widens, because a turned or mirrored placement can bring
    // the corners in any order.
    CRect box(corners[0], corners[0]);
    for (const CPoint& c : corners) {
        box.left = std::min<int>(box.left, c.x);
        box.top = std::min<int>(box.top, c.y);
        box.right = std::max<int>(box.right, c.x);
        box.bottom = std::max<int>(box.bottom, c.y);
    }
    return box;
}

} // namespace

CEmbOne::CEmbOne() = default;

CEmbOne::CEmbOne(const CDesignServices& services, const CSew& sew, const CMask& mask, int scalable)
    : CEmbObj(services), m_nScalable(scalable) {
    BuildParts(sew, mask, nullptr);
}

CEmbOne::CEmbOne(const CDesignServices& services, const CSew& sew, const CMask& mask, int scalable,
                 const CDWordArray& partStarts)
    : CEmbObj(services), m_nScalable(scalable) {
    CColorList colors;
    for (DWORD start : partStarts) {
        // The comparison is unsigned, so a negative index stored in the array also counts as too
        // large. The check has to come before GetAt reads the segment's colour.
        if (start >= DWORD(sew.GetSize()))
            AfxThrowInvalidArgException();
        colors.push_back({int(start), sew.GetAt(int(start)).GetColor()});
    }
    BuildParts(sew, mask, &colors);
}

// Only stitch segments are taken over, so the copy can have fewer segments than the source, and a
// part without stitches disappears. Part indexes of the source need not fit the copy in that case.
CEmbOne::CEmbOne(const CEmbOne& other)
    : CEmbObj(other), m_nScalable(other.m_nScalable), m_Mask(other.m_Mask), m_ColorList(other.m_ColorList) {
    for (const CSew& part : other.m_Parts) {
        CSew copy;
        for (int i = 0; i < part.GetSize(); ++i) {
            const CSewSeg seg = part.GetAt(i);
            if (seg.GetType() == SewSegStitch)
                AppendPlain(copy, seg);
        }
        if (copy.GetSize() > 0)
            m_Parts.push_back(copy);
    }
    // The feeds left behind would otherwise leave the colour list's indexes pointing past the
    // parts' starts.
    RebuildColorList();
    CountStitchPoints();
}

CEmbOne::~CEmbOne() = default;

// ---- Building the parts

void CEmbOne::BuildParts(const CSew& sew, const CMask& mask, const CColorList* colors) {
    // The loop reads the list's first entry at segment 0, so an empty list is acceptable only when
    // there are no segments to walk.
    if (colors && colors->empty() && sew.GetSize() > 0)
        AfxThrowInvalidArgException();

    std::vector<CSew> parts;
    CSew current;
    UINT startColor = 0; // of the segment that started the current part
    size_t next = 0;     // the list entry that the next boundary takes its colour from
    int boundary = 0;
    UINT color = 0;
    for (int i = 0; i < sew.GetSize(); ++i) {
        CSewSeg seg = sew.GetAt(i);
        // With the entries (0, red) and (5, blue) and ten segments of one colour, segment 0 takes
        // red and sets the boundary to 5. Segment 5 then takes blue, which gives the parts 0 to 4
        // and 5 to 9.
        if (i == 0 || seg.GetColor() != startColor || (colors && i == boundary)) {
            if (colors) {
                // Past the last entry its colour goes on to every further part.
                color = (*colors)[next].m_nColor;
                if (next + 1 < colors->size()) {
                    ++next;
                    boundary = (*colors)[next].m_nFirst;
                }
            }
            // The current part is empty at the first segment, or when everything since the last
            // boundary was dropped. Skipping it keeps empty parts out of m_Parts, and
            // RebuildColorList reads a first colour from each part.
            if (current.GetSize() > 0)
                parts.push_back(current);
            current = CSew();
            // This is the colour from the input, read before SetColor replaces it in the local
            // copy. Comparing with the list's colour instead would start a new part at segments
            // that merely differ from the list.
            startColor = seg.GetColor();
        }
        if (colors)
            seg.SetColor(color);
        // Only stitches are kept: feeds and satin columns do not belong to the parts.
        if (seg.GetType() == SewSegStitch)
            AppendPlain(current, seg);
    }
    if (current.GetSize() > 0)
        parts.push_back(current);

    // The members are replaced only after the loop has finished, so the check at the top can raise
    // its exception with the old parts intact. The calls below derive their results from the new
    // parts and mask and must follow the assignments.
    m_Mask = mask;
    m_Parts = std::move(parts);
    RebuildColorList();
    CountStitchPoints();
    UpdateMask();
    m_bValid = FALSE;
}

void CEmbOne::RebuildColorList() {
    m_ColorList.clear();
    // Each start is the sum of the sizes before it: parts of 4, 3 and 5 segments start at 0, 4 and
    // 7.
    int first = 0;
    for (const CSew& part : m_Parts) {
        int index = 0;
        m_ColorList.push_back({first, part.GetColor(0, &index)});
        first += part.GetSize();
    }
}

void CEmbOne::CountStitchPoints() {
    int count = 0;
    for (const CSew& part : m_Parts) {
        for (int i = 0; i < part.GetSize(); ++i) {
            const CSewSeg seg = part.GetAt(i);
            // Feeds are skipped just as ForEachStitchSegment skips them, so the count matches the
            // edit-point numbering. Segments of 5 and 3 points with a feed between them count as
            // 8.
            if (seg.GetType() != SewSegFeed)
                count += seg.GetRep()->m_Points.GetSize();
        }
    }
    m_nStitchPoints = count;
}

void CEmbOne::UpdateMask() {
    // All four corners are needed once the object is turned. A 100 by 40 extent at the origin
    // turned by 45 degrees has corners near (0, 0), (71, 71), (42, 99) and (-28, 28); the first
    // and third alone would give a box that is too narrow.
    const CPoint corners[4] = {ToDesign(CPoint(m_Mask.Left(), m_Mask.Top())),
                               ToDesign(CPoint(m_Mask.Right(), m_Mask.Top())),
                               ToDesign(CPoint(m_Mask.Right(), m_Mask.Bottom())),
                               ToDesign(CPoint(m_Mask.Left(), m_Mask.Bottom()))};
    const CRect box = BoxOf(corners);
    m_rcShape = box;
    m_rcBound = box;
}

void CEmbOne::UpdateExtentFromParts() {
    // Only the extent is renewed here. The shape and bound rectangles follow when UpdateMask is
    // called afterwards.
    CSew all;
    GetAllStitches(all);
    m_Mask = StitchLists::ExtentOf(all);
}

void CEmbOne::UpdateDesignStitches() {
    // The flag covers both caches, m_Sew and m_DesignParts, which are always filled together
    // below.
    if (m_bValid)
        return;
    m_Sew.RemoveAll();
    m_DesignParts.clear();
    for (const CSew& part : m_Parts) {
        CSew designPart;
        for (int i = 0; i < part.GetSize(); ++i) {
            const CSewSeg seg = part.GetAt(i);
            if (seg.GetType() == SewSegFeed)
                continue;
            const CPoints& points = seg.GetRep()->m_Points;
            CPoints mapped;
            mapped.SetSize(points.GetSize());
            m_Trans.Transform(points, &mapped);
            const CSewSeg placed(seg.GetType(), seg.GetColor(), mapped, 1);
            AppendPlain(m_Sew, placed);
            AppendPlain(designPart, placed);
        }
        // A part is added even when it holds nothing but feeds, so an index means the same part
        // here and in m_Parts.
        m_DesignParts.push_back(designPart);
    }
    m_bValid = TRUE;
}

CPoint CEmbOne::ToDesign(CPoint point) const {
    m_Trans.Transform(&point.x, &point.y);
    return point;
}

size_t CEmbOne::CheckPart(int part) const {
    if (part < 0 || size_t(part) >= m_Parts.size())
        AfxThrowInvalidArgException();
    return size_t(part);
}

// ---- Stitches

CSew* CEmbOne::GetSew() {
    UpdateDesignStitches();
    return &m_Sew;
}

// The pointer leads into the cache vector, which the next rebuild clears, so it must not be kept
// across a change to the object.
CSew* CEmbOne::GetPartSew(int part) {
    UpdateDesignStitches();
    if (part < 0 || size_t(part) >= m_DesignParts.size())
        return nullptr;
    return &m_DesignParts[size_t(part)];
}

// The segments are added plainly and not through Append, which may put in joins of its own and so
// shift the indexes that the colour list counts in.
void CEmbOne::GetAllStitches(CSew& out) const {
    out.RemoveAll();
    for (const CSew& part : m_Parts)
        for (int i = 0; i < part.GetSize(); ++i)
            AppendPlain(out, part.GetAt(i));
}

void CEmbOne::CopyPartSews(std::vector<CSew>& parts) const { parts.assign(m_Parts.begin(), m_Parts.end()); }

void CEmbOne::SetSew(const CSew& stitches, const CColorList* colors) {
    BuildParts(stitches, StitchLists::ExtentOf(stitches), colors);
}

// The parts are assigned directly because BuildParts would drop their feeds and split them afresh.
// The point count is not among the saved values and is therefore counted again.
void CEmbOne::RestoreParts(const std::vector<CSew>& parts, const CColorList& colors, const CMask& mask) {
    m_Parts = parts;
    m_ColorList = colors;
    m_Mask = mask;
    CountStitchPoints();
    m_bValid = FALSE;
}

// ---- Colour parts

int CEmbOne::GetPartCount(int) { return int(m_Parts.size()); }

BOOL CEmbOne::IsPartSewn(int part) {
    return part >= 0 && size_t(part) < m_Parts.size() && m_Parts[size_t(part)].GetSize() > 0;
}

UINT CEmbOne::GetPartColor(int part) {
    if (part < 0 || size_t(part) >= m_Parts.size())
        return UINT(-1);
    int index = 0;
    return m_Parts[size_t(part)].GetColor(0, &index);
}

void CEmbOne::SetPartColor(int part, UINT color) {
    // The index is tested against both lists, since the colour is written to the part's segments
    // and to its list entry, and the two must agree.
    if (part < 0 || size_t(part) >= m_ColorList.size() || size_t(part) >= m_Parts.size())
        AfxThrowInvalidArgException();
    CSew& sew = m_Parts[size_t(part)];
    sew.SetColor(color, 0, sew.GetSize());
    m_ColorList[size_t(part)].m_nColor = color;
    m_bValid = FALSE;
}

void CEmbOne::SetPartColors(const CDWordArray& parts, UINT color) {
    // A missing part raises the exception when its turn comes; parts listed before it already have
    // the new colour.
    for (DWORD part : parts)
        SetPartColor(int(part), color);
    m_bValid = FALSE;
}

BOOL CEmbOne::GetPartColors(const CWordArray& parts, CDWordArray& colors) {
    colors.SetSize(parts.GetSize());
    BOOL same = TRUE;
    // Walking backwards means that colors[i + 1] is already filled when it is compared. Comparing
    // neighbours is enough to find any difference: with 5, 5, 7 the step at index 1 sees 5 against
    // 7.
    for (INT_PTR i = parts.GetSize() - 1; i >= 0; --i) {
        colors[i] = GetPartColor(parts[i]);
        if (i < parts.GetUpperBound() && colors[i] != colors[i + 1])
            same = FALSE;
    }
    return same;
}

// The parts are appended to the caller's list in the document's order, which need not be
// ascending, and entries of other objects are passed over.
void CEmbOne::GetPartsInSewOrder(CWordArray& parts) {
    const CSewOrderList& order = Document().GetSewOrderList();
    for (POSITION pos = order.GetHeadPosition(); pos;) {
        const CSewOrderElement& e = order.GetNext(pos);
        if (e.m_pObject == this)
            parts.Add(WORD(e.m_nPart));
    }
}

void CEmbOne::GetPartStitchesInSewOrder(CSew& out, CColorList& colors, CWordArray& parts) {
    CWordArray order;
    GetPartsInSewOrder(order);
    for (WORD part : order) {
        const CSew* sew = GetPartSew(part);
        if (!sew)
            continue; // an entry that no longer has its part
        // The start is noted before the part is appended: if out already holds 12 segments, the
        // entry starts at 12. A join that Append puts in front thus counts towards the part it
        // leads to.
        colors.push_back({out.GetSize(), GetPartColor(part)});
        // The joins between parts are the stitch list's own, as the design is sewn.
        out.Append(*sew);
        parts.Add(part);
    }
}

CRect CEmbOne::GetPartRect(int part) {
    // The parts in design coordinates are made on demand: an object just read has none yet.
    UpdateDesignStitches();
    CRect box(0, 0, 0, 0);
    if (part >= 0 && size_t(part) < m_DesignParts.size())
        m_DesignParts[size_t(part)].GetMinRect(&box, 1);
    return box;
}

void CEmbOne::GetPartDesignRect(int part, CRect& rect) {
    CRect box;
    // This maps the box of the object-space part, whereas GetPartRect measures the mapped
    // stitches. The result can be larger: a line from (0, 0) to (100, 100) turned upright by 45
    // degrees has no width, but its mapped box is about 141 by 141.
    m_Parts[CheckPart(part)].GetMinRect(&box, 1);
    const CPoint corners[4] = {ToDesign(box.TopLeft()), ToDesign(CPoint(box.right, box.top)),
                               ToDesign(box.BottomRight()), ToDesign(CPoint(box.left, box.bottom))};
    rect = BoxOf(corners);
}

CPoint CEmbOne::GetStartPoint(int part) {
    const CPoint p = m_Parts[CheckPart(part)].GetStartPoint();
    // The point is transformed in floating point and rounded once at the end.
    float x = float(p.x), y = float(p.y);
    m_Trans.Transform(&x, &y);
    return CPoint(CEMath::round(x), CEMath::round(y));
}

CPoint CEmbOne::GetEndPoint(int part) {
    const CPoint p = m_Parts[CheckPart(part)].GetEndPoint();
    float x = float(p.x), y = float(p.y);
    m_Trans.Transform(&x, &y);
    return CPoint(CEMath::round(x), CEMath::round(y));
}

CSewOrderList* CEmbOne::GetSewOrderList() {
    // The list is a member that is refilled on each call, so an earlier result changes with the
    // next one.
    m_SewOrder.RemoveAll();
    AppendSewOrderElements(m_SewOrder);
    return &m_SewOrder;
}

void CEmbOne::AppendSewOrderElements(CSewOrderList& list) {
    for (size_t i = 0; i < m_Parts.size(); ++i)
        list.AddTail(CSewOrderElement(this, int(i)));
}

// ---- Placement

void CEmbOne::Move(int dx, int dy) {
    // UpdateMask reads the transform, so the base class has to change the placement first. Scale
    // and Rotate follow the same order.
    CEmbObj::Move(dx, dy);
    UpdateMask();
}

void CEmbOne::MoveShape(int dx, int dy) { Move(dx, dy); }

void CEmbOne::Scale(int cx, int cy, float sx, float sy) {
    if (!m_nScalable)
        return;
    CEmbObj::Scale(cx, cy, sx, sy);
    UpdateMask();
}

void CEmbOne::Rotate(int cx, int cy, float angle) {
    // fmod keeps the sign, so -90 becomes 270 and 720 becomes 0. A tiny negative angle plus 360
    // can round to exactly 360 in float, which is why both values are tested below.
    float turn = std::fmod(angle, 360.0f);
    if (turn < 0)
        turn += 360.0f;
    if (turn == 0.0f || turn == 360.0f)
        return;
    CEmbObj::Rotate(cx, cy, turn);
    UpdateMask();
}

void CEmbOne::ObjectToDesign(CPoint& point) { m_Trans.Transform(&point.x, &point.y); }

void CEmbOne::DesignToObject(CPoint& point) {
    // A flattened placement has no inverse; the point is left as it is.
    if (m_Trans.Invertible())
        m_Trans.InverseTransform(&point.x, &point.y);
}

BOOL CEmbOne::KeepPatternScale(int cx, int cy, float sx, float sy) {
    // An object that may not be scaled counts as handled: the caller gets TRUE and nothing
    // changes.
    if (!m_nScalable)
        return TRUE;
    UpdateDesignStitches();
    // These copies, together with the transform below, are what the failure path needs to put the
    // object back.
    const std::vector<CSew> parts = m_Parts;
    const CColorList colors = m_ColorList;
    const CMask mask = m_Mask;
    const CAffineTrans trans = m_Trans;
    // The placement goes into the stitches, so that the conversion reads them where they are.
    for (CSew& part : m_Parts) {
        CSew placed;
        for (int i = 0; i < part.GetSize(); ++i) {
            // Feeds are carried over too, unlike in UpdateDesignStitches, because this result
            // replaces the model itself.
            const CSewSeg seg = part.GetAt(i);
            const CPoints& points = seg.GetRep()->m_Points;
            CPoints mapped;
            mapped.SetSize(points.GetSize());
            m_Trans.Transform(points, &mapped);
            AppendPlain(placed, CSewSeg(seg.GetType(), seg.GetColor(), mapped, 1));
        }
        part = placed;
    }
    // The reset must wait until the loop has used the transform. Leaving the old one in place
    // would apply it twice: with a shift of 10, a point at 5 is stored as 15 and would be shown at
    // 25.
    m_Trans = CAffineTrans();
    m_bValid = FALSE;
    CStitchBlockConverter converter(GetServices());
    if (converter.RescaleStitchObject(this, cx, cy, sx, sy)) {
        UpdateMask();
        return TRUE;
    }
    // The transform and the mask both have to be back before UpdateMask computes the rectangles
    // from them.
    m_Trans = trans;
    RestoreParts(parts, colors, mask);
    UpdateMask();
    return FALSE;
}

// Goes through the copy constructor, so a clone contains no feeds even when this object does.
std::unique_ptr<CEmbObj> CEmbOne::Clone() const { return std::make_unique<CEmbOne>(*this); }
