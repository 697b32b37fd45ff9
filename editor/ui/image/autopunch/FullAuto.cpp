/*
 * Runs the segmentation engine for background extraction, feeds it thread colours, and converts
 * its regions and centre lines into outline records. A region's sections become anchors and a
 * flattened polyline, which are then checked or repaired; a region that fails may get a second try
 * from a fallback list. Centre lines are written out by walking the links between them. In a
 * record, path i and polyline i must always belong to the same polygon, with the outer outline at
 * index 0. Sorting comes last and treats only neighbouring records of equal colour as one run.
 */
#include "editor/ui/image/autopunch/FullAuto.h"

#include "charts/ColData.h"
#include "editor/model/services/FrameIds.h"
#include "geometry/EMath.h"
#include "geometry/FPoint.h"
#include "geometry/Geocmn.h"
#include "platform/core/base/Exceptions.h"
#include "platform/gdi/objects/GdiTypes.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <set>

namespace AutoPunch {

// The kind the engine passes is ignored; the frame is always told kProgressKind, and before the
// begin message goes out. Each callback is tested first because calling an empty std::function
// throws.
void CHostProgress::Begin(int) {
    if (!m_pHost)
        return;
    if (m_pHost->setProgressKind)
        m_pHost->setProgressKind(kProgressKind);
    if (m_pHost->sendProgress)
        m_pHost->sendProgress(FrameIds::MsgProgressBegin, 0, 0);
}

void CHostProgress::Range(int count) {
    if (m_pHost && m_pHost->sendProgress)
        m_pHost->sendProgress(FrameIds::MsgProgressRange, 0, count);
}

// Unlike the range message, which carries its count in the last argument, this one has the
// position in the middle and the progress kind last.
void CHostProgress::Position(int position) {
    if (m_pHost && m_pHost->sendProgress)
        m_pHost->sendProgress(FrameIds::MsgProgressStep, position, kProgressKind);
}

void CHostProgress::End() {
    if (m_pHost && m_pHost->sendProgress)
        m_pHost->sendProgress(FrameIds::MsgProgressEnd, 0, 0);
}

// With 10 charts of which 7 are system charts there are 3 user charts: list indexes 0 to 2 give
// charts 7 to 9, and 3 to 9 give charts 0 to 6. The index is not range checked here;
// GetChartColors does that with the result.
int ChartOfListIndex(int index, int chartCount, int systemCount) {
    const int users = chartCount - systemCount;
    return index < users ? index + systemCount : index - users;
}

// The inverse of ChartOfListIndex: with the same 10 and 7, chart 7 gives list index 0 and chart 0
// gives 3.
int ListIndexOfChart(int chart, int chartCount, int systemCount) {
    return chart >= systemCount ? chart - systemCount : chart + chartCount - systemCount;
}

} // namespace AutoPunch

CFullAuto::CFullAuto(int showBack, const AutoPunch::Host* host)
    : m_Progress(host), m_nShowBack(showBack), m_pHost(host) {
    // The engine keeps the address of a member of this object, so the object has to stay where it
    // was built.
    m_Engine.m_pOwner = &m_Progress;
    // The pages list each colour as the thread the result is sewn in, which is the chart's nearest
    // by red, green and blue: a perceptual nearest showed threads the design would not have.
    m_Engine.m_nListKind = CSegmentor::kListRGB;
}

CFullAuto::~CFullAuto() = default;

void CFullAuto::SetChartList(const CStringArray& names, int index) {
    m_ChartNames.SetSize(names.GetSize());
    for (INT_PTR i = 0; i < names.GetSize(); ++i)
        m_ChartNames[i] = names[i];
    m_nChartIndex = index;
}

void CFullAuto::SetImageRealRect(float left, float top, float right, float bottom) {
    // The casts drop the fraction towards zero and do not round: 10.9 becomes 10 and -10.9 becomes
    // -10.
    m_Engine.SetImageRealRect(int(left), int(top), int(right), int(bottom));
}

// The table is emptied before anything else can fail, so a return of 0 always goes with an empty
// table if one was given. Entry t is the colour of thread t, so a table index can be used as a
// thread number.
int CFullAuto::GetChartColors(std::vector<COLORREF>* table, int listIndex) const {
    if (!table)
        return 0;
    table->clear();
    const CColData* colours = m_pHost ? m_pHost->colours : nullptr;
    if (!colours || colours->GetChartNum() <= 0)
        return 0;
    int chart = AutoPunch::ChartOfListIndex(listIndex, colours->GetChartNum(), colours->GetSysChartNum());
    if (chart < 0 || chart >= colours->GetChartNum() || colours->GetThreadNum(chart) <= 0)
        chart = 0;
    for (int t = 0; t < colours->GetThreadNum(chart); ++t)
        table->push_back(colours->GetColor(chart, t));
    return int(table->size());
}

// The engine borrows the vector's storage, so pointer and count must be set again whenever the
// vector changes. If no colours are found the engine gets null and 0, not a pointer to old
// entries.
void CFullAuto::LoadChartColors(int listIndex) {
    GetChartColors(&m_ThreadColors, listIndex);
    m_Engine.m_pThreadColors = m_ThreadColors.empty() ? nullptr : m_ThreadColors.data();
    m_Engine.m_nThreadColors = int(m_ThreadColors.size());
}

void CFullAuto::Tell(const CString& text) const {
    if (m_pHost && m_pHost->showText)
        m_pHost->showText(text);
}

// The division is between integers, so the radius grows in steps of a half: a 640 by 480 picture
// gives 640 / 60 = 10 and a radius of 6, while anything under 60 pixels gives 1.
double CFullAuto::BackgroundRadius(int width, int height) {
    const int q = std::max(width, height) / 60;
    return q * 1.0 / 2.0 + 1.0;
}

void CFullAuto::ExtractBackground(const BYTE* dib, std::size_t size, APElementList& regions, int colourCount) {
    try {
        m_Engine.SetOutputLineType(0);
        if (!m_Engine.SetDIBData(dib, size))
            return;
        m_Engine.SetSegmentationSensitivity(60);
        BITMAPINFOHEADER header{};
        // The header is copied out because a byte buffer need not be aligned for the structure.
        std::memcpy(&header, dib, sizeof header);
        const double radius = BackgroundRadius(header.biWidth, header.biHeight);
        m_Engine.DoSegmentation(colourCount, CDWordArray(), radius, 0, nullptr);
        m_Engine.MarkBackground();
        CGTRegions list;
        m_Engine.GetBackgroundRegions(&list, 1);
        // Kind 0 asks for repair instead of a mere check, and with no fallback list a region that
        // cannot be repaired is left out.
        ConvertRegionsToOutlines(list, regions, 0, nullptr);
    } catch (const std::exception&) {
        Tell("FULLAUTO:ExtractBackground error");
        // Whatever was converted before the exception is discarded, so the caller never gets a
        // partial list.
        regions.clear();
    }
}

// ---- the conversions

namespace AutoPunch {

namespace {

CPoint ApRound(float x, float y) {
    return CPoint(CEMath::round(x), CEMath::round(y));
}

// An outline is too small with fewer than three points, or when both sides of its bounds are under
// 10 units. A 9 by 9 shape is dropped, but a 9 by 40 one is kept.
bool ApTooSmall(const CPolylineBufI& line) {
    if (line.m_nCount <= 2)
        return true;
    CRect box;
    line.GetBoundRect(&box);
    return box.Width() < 10 && box.Height() < 10;
}

// Only the points of the inner outline are tested, not its sides. Callers therefore deal with
// crossings between the outlines first; after that, one point outside is enough to reject.
bool ApOutside(const CPolylineBufI& inner, const CPolylineBufI& outer) {
    for (int k = 0; k < inner.m_nCount; ++k)
        if (!CGeocmn::ChkPointInPoly(inner.m_pBuf[k], outer.m_pBuf.get(), UINT(outer.m_nCount)))
            return true;
    return false;
}

} // namespace

void ClipHandles(CGTLine& line) {
    if (line.m_nKind != 1)
        return;
    double t1 = 0, t2 = 0;
    const int found = CGeocmn::GetSegSegCrossParam(line.m_fStartX, line.m_fStartY, line.m_fCtrl1X, line.m_fCtrl1Y,
                                                   line.m_fEndX, line.m_fEndY, line.m_fCtrl2X, line.m_fCtrl2Y, &t1, &t2);
    // Handles that miss each other, or whose lines meet beyond either handle's end, are left as
    // they are.
    if (found != 1 || t1 < 0 || t1 > 1 || t2 < 0 || t2 > 1)
        return;
    // Each handle is shortened along its own direction. With start (0,0), handle (10,10), end
    // (10,0) and handle (0,10), both parameters are 0.5 and both handles end at (5,5).
    line.m_fCtrl1X = float((1 - t1) * line.m_fStartX + t1 * line.m_fCtrl1X);
    line.m_fCtrl1Y = float((1 - t1) * line.m_fStartY + t1 * line.m_fCtrl1Y);
    line.m_fCtrl2X = float((1 - t2) * line.m_fEndX + t2 * line.m_fCtrl2X);
    line.m_fCtrl2Y = float((1 - t2) * line.m_fEndY + t2 * line.m_fCtrl2Y);
}

// Each section gives one anchor at its start point. The anchor's forward handle is the section's
// own first control point, its backward handle the second control point of the section before.
// Polygons are appended to the record, so the record must be empty on entry.
void MakeRegionOutline(const CGTRegion& region, APElement& record) {
    for (std::size_t p = 0; p < region.m_polygons.size(); ++p) {
        const CGTPolygon& polygon = region.m_polygons[p];
        const int count = std::min(polygon.m_nCount, int(polygon.m_lines.size()));
        CAnchorPoints path;
        if (count > 0) {
            // The outline is closed, so the section before the first one is the last.
            CGTLine previous = polygon.m_lines[std::size_t(count - 1)];
            ClipHandles(previous);
            for (int j = 0; j < count; ++j) {
                CGTLine segment = polygon.m_lines[std::size_t(j)];
                ClipHandles(segment);
                const CPoint start = ApRound(segment.m_fStartX, segment.m_fStartY);
                // A straight side from (10.2, 5.1) to (10.4, 4.9) rounds to (10,5) at both ends
                // and would give a duplicate anchor. Curves are kept even then, since they can
                // leave the point and return. A skipped side does not become the previous section
                // either.
                if (segment.m_nKind == 0 && start == ApRound(segment.m_fEndX, segment.m_fEndY))
                    continue;
                CAnchorPoint anchor;
                anchor.x = start.x;
                anchor.y = start.y;
                // Both handles start on the anchor itself, which means no handle. One is set and
                // flagged only if it still differs from its point after rounding.
                anchor.m_ctrl1 = CCtrlPnt(start.x, start.y);
                anchor.m_ctrl2 = CCtrlPnt(start.x, start.y);
                const CPoint c1 = ApRound(segment.m_fCtrl1X, segment.m_fCtrl1Y);
                if (segment.m_nKind == 1 && c1 != start) {
                    anchor.m_ctrl2 = CCtrlPnt(c1.x, c1.y);
                    anchor.m_nFlags |= CAnchorPoint::FlagCtrl2;
                }
                const CPoint c2 = ApRound(previous.m_fCtrl2X, previous.m_fCtrl2Y);
                if (previous.m_nKind == 1 && c2 != ApRound(previous.m_fEndX, previous.m_fEndY)) {
                    anchor.m_ctrl1 = CCtrlPnt(c2.x, c2.y);
                    anchor.m_nFlags |= CAnchorPoint::FlagCtrl1;
                }
                anchor.CheckControlPointFlag();
                anchor.SetControlPointTypeByTheirPosition();
                path.Add(anchor);
                previous = segment;
            }
        }
        if (path.GetSize() == 0) {
            // The outer outline cannot simply be skipped like a hole: the next polygon would move
            // to index 0 and be taken for the outer one.
            if (p == 0)
                AfxThrowInvalidArgException();
            continue; // a hole of nothing but zero-length sides is no hole
        }
        if (p == 0) {
            // Start and end coincide for now; SortOutlineRun moves them for regions that have a
            // neighbour of the same colour.
            record.m_nStartX = record.m_nEndX = path[0].x;
            record.m_nStartY = record.m_nEndY = path[0].y;
        }
        CPolylineBufI line;
        path.MakePolyline(0, &line);
        record.m_Paths.Add(path);
        record.m_Polylines.Add(line);
    }
}

// Returns 0 when the whole record is unusable, which includes any failure of the outer outline.
// Both arrays may come back shorter, as holes can be removed; the lambda always removes from the
// two together to keep their indexes matched.
int ValidateOutlinePolygons(CArray<CAnchorPoints, CAnchorPoints&>& paths,
                            CArray<CPolylineBufI, CPolylineBufI&>& polylines, int checkOnly) {
    auto remove = [&](INT_PTR i) {
        paths.RemoveAt(i);
        polylines.RemoveAt(i);
    };
    if (polylines.GetSize() == 0)
        return 0;
    // Checking never moves a point. Holes that are too small are dropped, but a self-crossing, a
    // crossing with an earlier polygon or a hole reaching outside fails the record, so that the
    // caller can try its fallback.
    if (checkOnly) {
        for (INT_PTR i = 0; i < polylines.GetSize();) {
            CPolylineBufI& line = polylines[i];
            if (ApTooSmall(line)) {
                if (i == 0)
                    return 0;
                remove(i);
                continue;
            }
            if (CGeocmn::ChkPolySelfCross(line.m_pBuf.get(), UINT(line.m_nCount)))
                return 0;
            for (INT_PTR j = 0; j < i; ++j)
                if (CGeocmn::ChkPolyPolyCross(polylines[j].m_pBuf.get(), UINT(polylines[j].m_nCount),
                                              line.m_pBuf.get(), UINT(line.m_nCount)))
                    return 0;
            if (i >= 1 && ApOutside(line, polylines[0]))
                return 0;
            ++i;
        }
        return 1;
    }
    // Counts the pair tests over the whole call. Every moved pair sends the loop back, so polygons
    // pushing each other to and fro might never settle; the limit of 10000 turns that into a
    // failure.
    int repairs = 0;
    for (INT_PTR i = 0; i < polylines.GetSize();) {
        if (ApTooSmall(polylines[i]) ||
            !CGeocmn::ResolveSelfCrossing(polylines[i].m_pBuf.get(), polylines[i].m_nCount)) {
            if (i == 0)
                return 0;
            remove(i);
            continue;
        }
        // Polygon i is compared with all earlier ones, which have already passed. If a point
        // moved, polygon j may have changed too, so work resumes from j: with i = 3 and j = 1,
        // polygons 1, 2 and 3 are all tested again. After a removal without movement, i stays put
        // because the next polygon has slid into its place.
        bool again = false;
        for (INT_PTR j = 0; j < i; ++j) {
            if (repairs >= 10000)
                return 0;
            ++repairs;
            int moved = 0;
            const int solved = CGeocmn::ResolveMutualCrossing(polylines[j].m_pBuf.get(), polylines[j].m_nCount,
                                                              polylines[i].m_pBuf.get(), polylines[i].m_nCount, &moved);
            if (!solved) {
                remove(i);
                if (moved)
                    i = j;
                again = true;
                break;
            }
            if (moved) {
                i = j;
                again = true;
                break;
            }
        }
        if (again)
            continue;
        if (i >= 1 && ApOutside(polylines[i], polylines[0])) {
            remove(i);
            continue;
        }
        ++i;
    }
    // Repairs were made on the polylines only, so the moved points are now written back to the
    // anchors. Point k is paired with anchor k, which relies on flattening having given one point
    // per anchor.
    for (INT_PTR i = 0; i < paths.GetSize(); ++i) {
        const CPolylineBufI& line = polylines[i];
        CAnchorPoints& path = paths[i];
        for (INT_PTR k = 0; k < path.GetSize() && k < line.m_nCount; ++k) {
            path[k].x = line.m_pBuf[k].x;
            path[k].y = line.m_pBuf[k].y;
        }
    }
    return 1;
}

// Each piece becomes an open path through the start points of its sections plus the end of the
// last, so 3 sections give 4 anchors. Control points are ignored and all sides are straight. A
// record may end up with no polylines at all if every piece is empty or too short.
void MakeThinLineOutline(const CGTThinLine& line, APElement& record, bool following, bool second) {
    bool first = true;
    for (const CGTThinPiece& piece : line.m_pieces) {
        const CGTPolygon& polygon = piece.m_polygon;
        const int count = std::min(polygon.m_nCount, int(polygon.m_lines.size()));
        if (count <= 0)
            continue;
        CAnchorPoints path;
        auto add = [&path](CPoint p) {
            CAnchorPoint anchor;
            anchor.x = p.x;
            anchor.y = p.y;
            anchor.m_ctrl1 = CCtrlPnt(p.x, p.y);
            anchor.m_ctrl2 = CCtrlPnt(p.x, p.y);
            anchor.CheckControlPointFlag();
            anchor.SetControlPointTypeByTheirPosition();
            path.Add(anchor);
        };
        for (int j = 0; j < count; ++j)
            add(ApRound(polygon.m_lines[std::size_t(j)].m_fStartX, polygon.m_lines[std::size_t(j)].m_fStartY));
        const CGTLine& last = polygon.m_lines[std::size_t(count - 1)];
        add(ApRound(last.m_fEndX, last.m_fEndY));
        if (count == 1) {
            const int dx = path[1].x - path[0].x, dy = path[1].y - path[0].y;
            // A piece of one section needs a length of at least 5 units: offsets of 3 and 4 give
            // 25 and stay, 3 and 3 give 18 and are dropped.
            if (dx * dx + dy * dy < 25)
                continue;
        }
        CPolylineBufI flat;
        path.MakePolyline(0, &flat);
        // The first piece kept gives the record its start and end.
        if (first && flat.m_nCount > 0) {
            record.m_nStartX = flat.m_pBuf[0].x;
            record.m_nStartY = flat.m_pBuf[0].y;
            // With a following line but no second one, the record ends where it began; in all
            // other cases it ends at the far point. A piece from (0,0) to (100,0) thus ends at
            // (0,0) in the first case and at (100,0) otherwise.
            const CPoint end = following && !second ? flat.m_pBuf[0] : flat.m_pBuf[flat.m_nCount - 1];
            record.m_nEndX = end.x;
            record.m_nEndY = end.y;
            first = false;
        }
        record.m_Paths.Add(path);
        record.m_Polylines.Add(flat);
    }
}

} // namespace AutoPunch

namespace {

// A region too small to give a single anchor (every side rounds to nothing) fails like any other
// bad outline: it alone is left out, not the whole conversion.
bool ApBuild(const CGTRegion& region, APElement& record) {
    try {
        AutoPunch::MakeRegionOutline(region, record);
        return true;
    } catch (const CInvalidArgException&) {
        record.m_Paths.RemoveAll();
        record.m_Polylines.RemoveAll();
        return false;
    }
}

} // namespace

// Kind 0 repairs the first list and merely checks the fallback; any other kind checks the first
// list and repairs the fallback. Both lists must be in the same order, since they are matched by
// index. Colour and satin mark stay those of the first list even if the outline comes from the
// fallback.
void ConvertRegionsToOutlines(const CGTRegions& list, APElementList& out, int kind, const CGTRegions* fallback) {
    out.clear();
    for (std::size_t r = 0; r < list.m_regions.size(); ++r) {
        const CGTRegion& region = list.m_regions[r];
        auto record = std::make_unique<APElement>();
        // The engine's colour numbers start at 1, the record's indexes at 0.
        record->m_nColorIndex = region.m_nColor - 1;
        record->m_nSatin = region.m_nMark;
        if (ApBuild(region, *record) &&
            AutoPunch::ValidateOutlinePolygons(record->m_Paths, record->m_Polylines, kind)) {
            out.push_back(std::move(record));
            continue;
        }
        if (!fallback || r >= fallback->m_regions.size())
            continue;
        // The failed attempt may have left polygons behind, and the builder only appends.
        record->m_Paths.RemoveAll();
        record->m_Polylines.RemoveAll();
        if (ApBuild(fallback->m_regions[r], *record) &&
            AutoPunch::ValidateOutlinePolygons(record->m_Paths, record->m_Polylines, kind == 0 ? 1 : 0))
            out.push_back(std::move(record));
    }
}

void ConvertThinLinesToOutlines(const CGTThinLines& list, APElementList& out) {
    out.clear();
    const int n = list.Count();
    std::vector<uint8_t> done(std::size_t(n), 0);
    auto piece0 = [&](int i) -> const CGTThinPiece* {
        const CGTThinLine& line = list.m_lines[std::size_t(i)];
        return line.m_pieces.empty() ? nullptr : &line.m_pieces.front();
    };
    auto skipped = [&](int i) {
        const CGTThinPiece* lead = piece0(i);
        return lead && lead->m_nSkip != 0;
    };
    // Follows links past lines done or skipped; a cycle among them ends the walk.
    auto firstFree = [&](int link) {
        std::set<int> seen;
        while (link >= 0 && link < n && (done[std::size_t(link)] || skipped(link))) {
            if (!seen.insert(link).second)
                return -1;
            const CGTThinPiece* lead = piece0(link);
            link = lead ? lead->m_nLink1 : -1;
        }
        return link >= 0 && link < n ? link : -1;
    };
    for (int start = 0; start < n; ++start) {
        if (skipped(start))
            continue;
        std::vector<int> stack{start};
        while (!stack.empty()) {
            const int i = stack.back();
            stack.pop_back();
            // A line can be put on the stack from two places before it is handled, so it is
            // checked again when taken off.
            if (done[std::size_t(i)])
                continue;
            const CGTThinPiece* lead = piece0(i);
            const int following = firstFree(lead ? lead->m_nLink1 : -1);
            const int second = firstFree(lead ? lead->m_nLink2 : -1);
            const CGTThinLine& line = list.m_lines[std::size_t(i)];
            auto record = std::make_unique<APElement>();
            record->m_nColorIndex = line.m_nColor - 1;
            record->m_nSatin = line.m_nMark;
            AutoPunch::MakeThinLineOutline(line, *record, following >= 0, second >= 0);
            done[std::size_t(i)] = 1;
            // A line without usable pieces gives no record, but its links are still followed, so
            // the lines behind it keep their place in the order.
            if (record->m_Polylines.GetSize() > 0)
                out.push_back(std::move(record));
            // The second line first, then the following one (depth first).
            if (following >= 0)
                stack.push_back(following);
            if (second >= 0)
                stack.push_back(second);
        }
    }
}

namespace {

// Orders one run of equal colour and then links neighbours through their start and end points.
// Only polygon 0 of each record is looked at, so every record must have at least one polyline with
// points in it. The first record's start and the last one's end are left alone, and a run of one
// keeps both.
void SortOutlineRun(APElement** records, int n) {
    struct Key {
        int position, left, bottom;
    };
    std::vector<Key> keys;
    int minLeft = 0, minTop = 0, maxRight = 0, maxBottom = 0;
    for (int k = 0; k < n; ++k) {
        const CPolylineBufI& line = records[k]->m_Polylines[0];
        int left = 0, top = 0, right = 0, bottom = 0;
        CGeocmn::GetBounds(line.m_pBuf.get(), UINT(line.m_nCount), &left, &top, &right, &bottom);
        keys.push_back({k, left, bottom});
        if (k == 0) {
            minLeft = left;
            minTop = top;
            maxRight = right;
            maxBottom = bottom;
        } else {
            minLeft = std::min(minLeft, left);
            minTop = std::min(minTop, top);
            maxRight = std::max(maxRight, right);
            maxBottom = std::max(maxBottom, bottom);
        }
    }
    // The run is sorted along its longer side: 300 wide by 200 high goes by ascending left edge,
    // anything else, a square included, by descending bottom edge. The stable sort keeps the
    // incoming order for equal edges.
    if (maxRight - minLeft > maxBottom - minTop)
        std::stable_sort(keys.begin(), keys.end(), [](const Key& a, const Key& b) { return a.left < b.left; });
    else
        std::stable_sort(keys.begin(), keys.end(), [](const Key& a, const Key& b) { return a.bottom > b.bottom; });
    std::vector<APElement*> sorted;
    for (const Key& key : keys)
        sorted.push_back(records[key.position]);
    std::copy(sorted.begin(), sorted.end(), records);
    // Gives the point at fraction t of side index. An index at or past the last point is moved to
    // the end of the last side: with 4 points, index 3 becomes index 2 with t = 1. A single point
    // leaves a negative index and is returned itself.
    auto pointOn = [](const CPolylineBufI& line, int index, float t) {
        if (index >= line.m_nCount - 1) {
            index = line.m_nCount - 2;
            t = 1.0f;
        }
        if (index < 0)
            return line.m_pBuf[0];
        const CPoint p = line.m_pBuf[index], q = line.m_pBuf[index + 1];
        return CPoint(CEMath::round((1 - t) * p.x + t * q.x), CEMath::round((1 - t) * p.y + t * q.y));
    };
    for (int k = 0; k + 1 < n; ++k) {
        APElement* a = records[k];
        APElement* b = records[k + 1];
        const CPolylineBufI& A = a->m_Polylines[0];
        const CPolylineBufI& B = b->m_Polylines[0];
        int i = 0, j = 0;
        float t = 0, s = 0;
        // Outlines that cross are joined at a crossing; only if there is none are their two
        // nearest points used. One becomes the exit of the earlier region, the other the entry of
        // the next.
        if (!CGeocmn::GetPolyPolyCrossParam(A.m_pBuf.get(), UINT(A.m_nCount), B.m_pBuf.get(), UINT(B.m_nCount), i, t,
                                            j, s))
            CGeocmn::GetPolyPolyNearestPoint(A.m_pBuf.get(), UINT(A.m_nCount), B.m_pBuf.get(), UINT(B.m_nCount), i,
                                             t, j, s);
        const CPoint exit = pointOn(A, i, t), entry = pointOn(B, j, s);
        a->m_nEndX = exit.x;
        a->m_nEndY = exit.y;
        b->m_nStartX = entry.x;
        b->m_nStartY = entry.y;
    }
}

} // namespace

// A colour that returns later forms a run of its own: colours 1, 1, 2, 1 make three runs, and the
// order of the runs does not change.
void SortRegionOutlines(APElementList& records) {
    std::size_t start = 0;
    while (start < records.size()) {
        std::size_t end = start + 1;
        while (end < records.size() && records[end]->m_nColorIndex == records[start]->m_nColorIndex)
            ++end;
        std::vector<APElement*> run;
        // Ownership passes to plain pointers for the sort and is taken back afterwards. This works
        // because SortOutlineRun only rearranges the pointers, so each record returns to exactly
        // one owner.
        for (std::size_t k = start; k < end; ++k)
            run.push_back(records[k].release());
        SortOutlineRun(run.data(), int(run.size()));
        for (std::size_t k = start; k < end; ++k)
            records[k].reset(run[k - start]);
        start = end;
    }
}
