// CRotateLine: the last stage. Each colour's strokes are put in sewing order (the plain path
// orders them here, nearest first with a preference for running on in the same direction; the
// jump-reducing path already ordered them along its routes) and joined into polylines as long as
// the connecting stitch stays hidden under colours sewn later or costs little.
#include "photolines/lines/RotateLine.h"

#include "photolines/lines/internal/LineMath.h"

#include <algorithm>
#include <cmath>
#include <limits>

using namespace toneplot;

namespace {

// The direction from a to b in degrees, 0 to 360.
double Heading(CFLPoint a, CFLPoint b) {
    const double dx = double(b.x) - a.x, dy = double(b.y) - a.y;
    // Two equal points have no direction. Returning 0 here keeps 0 / 0 from putting a NaN into the
    // comparisons made with the result.
    if (dx == 0 && dy == 0)
        return 0;
    // The arc tangent covers only -90 to 90, so leftward lines get half a turn added and negative
    // results a full one: (0,0) to (-1,1) gives -45 + 180 = 135, and (0,0) to (1,-1) gives -45 +
    // 360 = 315. A vertical line divides by zero, which in floating point is an infinity and so 90
    // or 270.
    double d = std::atan(dy / dx) * 180 / kPi;
    if (b.x < a.x)
        d += 180;
    if (d < 0)
        d += 360;
    return d;
}

// The smaller angle between two headings, from 0 to 180: 350 and 10 differ by 340, which folds to
// 20.
double Folded(double a, double b) {
    double d = std::fmod(std::fabs(a - b), 360.0);
    return d > 180 ? 360 - d : d;
}

CFLPoint Midpoint(CFLPoint a, CFLPoint b) {
    return FLPoint((a.x + b.x) / 2, (a.y + b.y) / 2);
}

} // namespace

// The price of one pixel of a connecting stitch that stays visible: the distance between the
// stitch's own thread colour and the colour it crosses, over divisor. ConnectLines adds these up
// along the stitch and holds the sum against the jump limit.
double CRotateLine::CheckPath(RGBQUAD colour, int usePosition, float x, float y, int maskFlag, double divisor,
                              int space) {
    // usePosition is a place in the sewing order, not a table index, so it goes through
    // m_pUseIndex first.
    const RGBQUAD own = m_pColorTable[m_pUseIndex[size_t(usePosition)]];
    // The mask counts only when there is one: without it no area is masked out.
    if (maskFlag && m_bmpRSPMASK.GetDIB()) {
        const RGBQUAD m = m_bmpRSPMASK.GetColorDot(Trunc(x), Trunc(y));
        // A mask pixel counts as masked out only when its brightest channel is below 127. The
        // stitch is then measured against the background colour instead of the colour passed in,
        // and at double weight.
        if (std::max({m.rgbRed, m.rgbGreen, m.rgbBlue}) < 127) {
            // With no valid background index, white stands in for the background.
            const RGBQUAD back = m_nBackIndex >= 0 && m_nBackIndex < m_nTableSize ? m_pColorTable[m_nBackIndex]
                                                                                    : RGBQUAD{255, 255, 255, 0};
            return 2 * m_bmpTool.ColorDistance(back, own, space) / divisor;
        }
    }
    return m_bmpTool.ColorDistance(colour, own, space) / divisor;
}

// Moves one stroke from a cell to the end of its colour's list, the found end first, so the list
// stays in pairs of entry and exit. The far end is returned because sewing goes on from there.
CFLPoint CRotateLine::AddNearestPoint(CFLPointArray& source, int index, int tableIndex) {
    // Ends sit in pairs at even and odd indices. A hit on index 3 has its partner at 2, so the
    // stroke is stored as 3 then 2 and is sewn in reverse.
    const int partner = index % 2 == 0 ? index + 1 : index - 1;
    const CFLPoint found = source.GetAt(index), far = source.GetAt(partner);
    m_pLinePoints[size_t(tableIndex)].Add(found, 1);
    m_pLinePoints[size_t(tableIndex)].Add(far, 1);
    // The higher index goes first; removing the lower one first would shift the other point down
    // by one.
    source.RemoveAt(std::max(index, partner));
    source.RemoveAt(std::min(index, partner));
    return far;
}

// Orders each used colour's strokes greedily. The strokes are spread over a grid of square cells,
// the list is emptied, and it is filled again by going from the end of the last stroke to a near
// end of one still left. Without useFlags no colour is sorted.
void CRotateLine::SortRLine(int cell, int includeBackground, int* useFlags, int totalPoints) {
    const int a = std::max(1, cell);
    const int width = m_bmpRSP.GetDIB() ? m_bmpRSP.GetWidth() : m_bmpRLINE.GetWidth();
    const int height = m_bmpRSP.GetDIB() ? m_bmpRSP.GetHeight() : m_bmpRLINE.GetHeight();
    // Rounded up so that a partial cell at the edge counts: width 100 with cells of 30 gives (100
    // + 29) / 30 = 4 columns.
    const int cols = std::max(1, (width + a - 1) / a), rows = std::max(1, (height + a - 1) / a);
    // Cell offsets, nearest first once sorted and walked from the end.
    std::vector<int> offsetDistance, offsetIndex;
    // The offsets reach a whole grid less one in both directions, so from any cell every other
    // cell can be reached.
    for (int dy = -(rows - 1); dy <= rows - 1; ++dy)
        for (int dx = -(cols - 1); dx <= cols - 1; ++dx) {
            offsetDistance.push_back(Trunc(std::sqrt(double(dx * dx + dy * dy))) + 1);
            offsetIndex.push_back(int(offsetIndex.size()));
        }
    const int offsets = int(offsetIndex.size());
    QSort(0, offsets - 1, offsetDistance.data(), offsetIndex.data());
    // An offset's index packs both parts in one number, row by row. With 4 columns and 3 rows the
    // span is 7, and index 17 unpacks to 17 % 7 - 3 = 0 across and 17 / 7 - 2 = 0 down, the cell
    // itself. The order of the two loops above must match this.
    const int rowSpan = 2 * cols - 1;
    m_nProgressKind = 2;
    const int reportEvery = std::max(1, totalPoints * ProgressStep() / 60);
    int placed = 0, nextReport = reportEvery;
    const float quarter = float(a) / 4;

    for (int j = 0; j < m_nUseColor; ++j) {
        const int t = m_pUseIndex[size_t(j)];
        // The background colour is left out unless it is to be sewn, the same choice ConnectLines
        // makes for its groups.
        if (!useFlags || !useFlags[t] || (t == m_nBackIndex && !includeBackground))
            continue;
        CFLPointArray& strokes = m_pLinePoints[size_t(t)];
        std::unique_ptr<CFLPointArray[]> cells = std::make_unique<CFLPointArray[]>(size_t(cols) * size_t(rows));
        int remaining = 0;
        for (int k = 0; k + 1 < strokes.GetSize(); k += 2) {
            const CFLPoint p = strokes.GetAt(k), q = strokes.GetAt(k + 1);
            const CFLPoint mid = Midpoint(p, q);
            // A stroke is filed under the cell of its middle. Clamping puts a middle that lies
            // outside the grid into an edge cell instead of indexing past the array.
            const int cx = std::clamp(Trunc(mid.x / a), 0, cols - 1), cy = std::clamp(Trunc(mid.y / a), 0, rows - 1);
            cells[size_t(cy) * size_t(cols) + size_t(cx)].Add(p, 1);
            cells[size_t(cy) * size_t(cols) + size_t(cx)].Add(q, 1);
            ++remaining;
        }
        strokes.RemoveAll();
        // Sewing starts at the first filled cell in row order, so near the top left.
        int current = -1;
        for (int c = 0; c < cols * rows; ++c)
            if (cells[size_t(c)].GetSize() > 0) {
                current = c;
                break;
            }
        if (current < 0)
            continue;
        CFLPoint s = cells[size_t(current)].GetAt(0), e = cells[size_t(current)].GetAt(1);
        // The first stroke is taken out of its cell but not yet written: which way round it is
        // sewn depends on the stroke chosen next.
        cells[size_t(current)].RemoveAt(1);
        cells[size_t(current)].RemoveAt(0);
        --remaining;
        bool first = true;
        while (remaining > 0) {
            // The direction the needle is travelling in, from the entry to the exit of the stroke
            // placed last.
            const double D = Heading(s, e);
            const int ccx = current % cols, ccy = current / cols;
            const CFLPoint centre = FLPoint(float(ccx * a + a * 0.5), float(ccy * a + a * 0.5));
            // The cell belongs to the middle of the last stroke, while the search is for points
            // near its end. This distance corrects for that in the search radius below.
            const float c = e.Distance(centre);
            float best = std::numeric_limits<float>::infinity(), bestDelta = 0;
            int bestCell = -1, bestIndex = -1;
            // No radius is set until a first candidate turns up, so a lone stroke far away is
            // still found.
            long long R = std::numeric_limits<long long>::max();
            for (int o = offsets - 1; o >= 0; --o) {
                // The offsets come in growing distance, so the first one beyond the radius ends
                // the search.
                if (offsetDistance[size_t(o)] > R)
                    break;
                const int index = offsetIndex[size_t(o)];
                const int nx = ccx + index % rowSpan - (cols - 1), ny = ccy + index / rowSpan - (rows - 1);
                if (nx < 0 || nx >= cols || ny < 0 || ny >= rows)
                    continue;
                const int cellIndex = ny * cols + nx;
                const CFLPointArray& here = cells[size_t(cellIndex)];
                const CFLPoint* points = here.GetData();
                // Both ends of every stroke are tried; i ^ 1 is the other end, so the heading
                // compared is the one the stroke would be sewn in if entered at i.
                for (int i = 0; i < here.GetSize(); ++i) {
                    const float d = e.Distance(points[i]);
                    // The direction difference matters only for candidates within a quarter cell.
                    const double delta = d <= quarter ? Folded(D, Heading(points[i], points[i ^ 1])) : 0.0;
                    bool take = false;
                    // Until something lies within a quarter cell, the nearest end wins. After that
                    // direction decides: with cells of 20 the limit is 5, and an end at distance 5
                    // turning by 10 degrees replaces one at distance 4 turning by 90.
                    if (best > quarter) {
                        take = d < best;
                    } else {
                        // Near enough already: running on in the same direction counts first.
                        take = d <= quarter && (delta < bestDelta || (delta == bestDelta && d < best));
                    }
                    if (!take)
                        continue;
                    best = d;
                    bestCell = cellIndex;
                    bestIndex = i;
                    if (d <= quarter)
                        bestDelta = float(delta);
                    // For a stroke one cell long with an end at distance d, the middle is at most
                    // d + c + a / 2 from the centre of the current cell; two cells are added as
                    // margin. With a = 20, d = 10 and c = 14 that is 34 / 20, cut to 1, plus 2 =
                    // 3.
                    R = Trunc((d + c + a / 2.0) / a) + 2;
                }
            }
            if (bestCell < 0)
                break;
            // Now that the second stroke is known, the first is turned so that it ends at
            // whichever of its points is closer to it.
            if (first) {
                const CFLPoint target = cells[size_t(bestCell)].GetAt(bestIndex);
                if (s.Distance(target) < e.Distance(target))
                    std::swap(s, e);
                strokes.Add(s, 1);
                strokes.Add(e, 1);
                first = false;
            }
            // The entry point has to be read before AddNearestPoint removes it from the cell.
            s = cells[size_t(bestCell)].GetAt(bestIndex);
            e = AddNearestPoint(cells[size_t(bestCell)], bestIndex, t);
            current = bestCell;
            --remaining;
            // Counted in points, two to a stroke, to match totalPoints. Sorting takes the progress
            // up to 60.
            placed += 2;
            if (placed >= nextReport) {
                m_nProgress = totalPoints > 0 ? int(60ll * placed / totalPoints) : 60;
                ShowProgress();
                nextReport = placed + reportEvery;
            }
        }
        // A colour of one stroke finds no candidate: its stroke is kept as it is.
        if (first) {
            strokes.Add(s, 1);
            strokes.Add(e, 1);
        }
    }
    m_nProgress = 60;
    ShowProgress();
}

// Builds the polylines for output and returns how many points were merged, which is also 0 when
// there was nothing to do. Any earlier result is cleared first, even if the call then returns
// early.
int CRotateLine::ConnectLines(RotateLineParam* param) {
    ClearRotateLines();
    if (!param || !m_pLinePoints || !m_pColorTable)
        return 0;
    struct Group {
        int table, use;
    };
    std::vector<Group> order;
    // Groups follow m_pUseIndex, so their order is the sewing order. Both numbers are kept: the
    // table index finds strokes and colour, the use position goes to CheckPath and into the
    // result.
    for (int j = 0; j < m_nUseColor; ++j) {
        const int t = m_pUseIndex[size_t(j)];
        if (param->useFlags && param->useFlags[t] && (t != m_nBackIndex || param->useBackground))
            order.push_back({t, j});
    }
    if (order.empty())
        return 0;
    m_nProgressKind = 2;
    const int total = TotalPointSize();
    // Strokes that were already ordered along routes must not be sorted again, as the stored route
    // sizes count strokes in their present order.
    const bool routed = param->reduceJumps && m_hasBlockSizes;
    if (!routed)
        SortRLine(param->lineLength, param->useBackground, param->useFlags, total);

    // A missing scale becomes 1, as costs, distances and coordinates are all divided by it.
    const double scale = param->outputScale > 0 ? param->outputScale : 1.0;
    const long long lineLength = param->lineLength;
    const int step = ProgressStep();
    const int ninetyFive = total * 95 / 100;
    const long long reportStrokes =
        std::max<long long>(1, routed ? 1ll * step * total / 100 : 1ll * step * ninetyFive / 5);
    long long joined = 0, lastReport = 0;
    const int previewWidth = std::min(m_bmpRLINE.GetWidth(), Trunc(m_bmpRLINE.GetWidth() * param->previewScale));
    const int previewHeight = std::min(m_bmpRLINE.GetHeight(), Trunc(m_bmpRLINE.GetHeight() * param->previewScale));
    int merges = 0;
    // Sized once before the loop, since m_RLines and the groups later hold plain pointers into
    // these arrays.
    m_groups.resize(order.size());
    m_groupLines.resize(order.size());

    for (size_t g = 0; g < order.size(); ++g) {
        const int t = order[g].table, u = order[g].use;
        const RGBQUAD own = m_pColorTable[t];
        // The place of this colour in the run, against which each pixel under a connecting stitch
        // is compared.
        const int L = GetTmpLumIndex(own, m_nTmpUseColor, m_pTmpUseIndex.data());
        const CFLPointArray& strokes = m_pLinePoints[size_t(t)];
        const std::vector<int>* sizes = routed ? &m_blockSizes[size_t(t)] : nullptr;
        std::vector<CFLPoint> chain;
        std::vector<int> breaks;
        // Points added since the last break. Zero means that the next point has to start a new
        // polyline.
        int counter = 0;
        CFLPoint prev = FLPoint(-1, -1);
        size_t route = 0;
        // The running total of strokes up to the end of the current route. Sizes of 4 and 3 give
        // 4, then 7.
        long long routeStrokes = sizes && !sizes->empty() ? (*sizes)[0] : 0;
        for (int k = 0; 2 * k + 1 < strokes.GetSize(); ++k) {
            const CFLPoint p1 = strokes.GetAt(2 * k), p2 = strokes.GetAt(2 * k + 1);
            // On the plain path every join is tested. On the routed path only the join between two
            // routes is; strokes inside one route are always connected.
            bool tested = k > 0;
            if (routed) {
                tested = false;
                if (k == routeStrokes && k > 0) {
                    ++route;
                    routeStrokes += route < sizes->size() ? (*sizes)[route] : 0;
                    tested = true;
                }
            }
            if (tested) {
                // The connecting stitch from the previous end, pixel by pixel along its longer
                // axis: pixels of colours sewn later hide it, others cost their difference.
                double cost = 0;
                double x = prev.x, y = prev.y;
                // A coordinate a hair under a whole number is lifted over it, so that 4.9999995
                // truncates to pixel 5 and not 4.
                if (x - std::floor(x) >= 0.999999)
                    x += 0.000001;
                if (y - std::floor(y) >= 0.999999)
                    y += 0.000001;
                const double dx = double(p1.x) - x, dy = double(p1.y) - y;
                const bool alongX = std::fabs(dx) >= std::fabs(dy);
                const double major = alongX ? dx : dy;
                // One whole pixel along the longer axis and the matching fraction along the other:
                // dx = 4, dy = -2 gives steps of 1 and -0.5.
                const double stepX = alongX ? (dx > 0 ? 1 : -1) : (major != 0 ? dx / std::fabs(major) : 0);
                const double stepY = alongX ? (major != 0 ? dy / std::fabs(major) : 0) : (dy > 0 ? 1 : -1);
                const int target = Trunc(alongX ? p1.x : p1.y);
                // The walk normally ends on reaching the target pixel. The count stops it should
                // rounding make it miss.
                for (long long guard = 0; guard <= std::llabs(Round(major)) + 2; ++guard) {
                    if (Trunc(alongX ? x : y) == target)
                        break;
                    const int px = Trunc(x), py = Trunc(y);
                    // Parts of the stitch outside the preview add no cost.
                    if (px >= 0 && px < previewWidth && py >= 0 && py < previewHeight) {
                        const RGBQUAD c = m_bmpRLINE.GetColorDot(px, py);
                        // A pixel costs only if its colour is not later in the run than this one
                        // and is not this very colour.
                        if (GetTmpLumIndex(c, m_nTmpUseColor, m_pTmpUseIndex.data()) <= L && !m_bmpTool.CompRGB(c, own)) {
                            cost += CheckPath(c, u, float(x), float(y), param->useMask, scale, 0);
                            if (cost > param->jumpLimit)
                                break;
                        }
                    }
                    x += stepX;
                    y += stepY;
                }
                const double gx = double(p1.x) - prev.x, gy = double(p1.y) - prev.y;
                // A break needs both a costly stitch and a gap longer than lineLength. With a
                // lineLength of 30, a gap of 20 by 20 (800 against 900) is joined whatever it
                // costs, while 20 by 25 (1025) may be cut.
                if (cost > param->jumpLimit && gx * gx + gy * gy > double(lineLength * lineLength)) {
                    // The index where the next polyline starts. It holds because the zeroed
                    // counter forces p1 to be appended rather than merged backwards.
                    breaks.push_back(int(chain.size()));
                    counter = 0;
                }
            }
            for (const CFLPoint& p : {p1, p2}) {
                // Points less than one output unit apart become one; never across a break.
                if (!chain.empty() && counter > 0 && chain.back().Distance(p) / scale <= 1.0) {
                    // The merged point moves to the middle, and the next point is measured from
                    // there.
                    chain.back() = Midpoint(chain.back(), p);
                    ++merges;
                } else {
                    chain.push_back(p);
                    ++counter;
                }
            }
            prev = p2;
            ++joined;
            if (joined - lastReport >= reportStrokes) {
                m_nProgress = routed ? int(total > 0 ? 200 * joined / total : 100)
                                     : 60 + int(ninetyFive > 0 ? 10 * joined / ninetyFive : 5);
                ShowProgress();
                lastReport = joined;
            }
        }
        // The chain cut at its breaks, in output units.
        std::vector<size_t> starts{0};
        for (int b : breaks)
            starts.push_back(size_t(b));
        const size_t count = starts.size();
        // A colour without strokes still gets one polyline, with no points in it.
        m_groupLines[g] = std::make_unique<CFLPointArray[]>(count);
        for (size_t i = 0; i < count; ++i) {
            const size_t from = starts[i], to = i + 1 < count ? starts[i + 1] : chain.size();
            // Coordinates become tenths of an output unit with y turned to point up. At scale 2
            // and output height 100, the point (30,40) becomes (150,800).
            for (size_t k = from; k < to && k < chain.size(); ++k)
                m_groupLines[g][i].Add(FLPoint(float(chain[k].x / scale * 10),
                                               float((param->outputHeight - chain[k].y / scale) * 10)),
                                       1);
        }
        m_groups[g].usePosition = u;
        m_groups[g].polylineCount = int(count);
        // m_groupLines owns the polylines; the group only points at them, so the two have to live
        // and be cleared together.
        m_groups[g].polylines = m_groupLines[g].get();
    }
    m_RLines.count = int(m_groups.size());
    m_RLines.groups = m_groups.data();

    // Short polylines join a neighbour of their colour as a closed excursion, or go when they
    // are lone two-point ones.
    if (!routed && merges > 0) {
        const double T = 5 * scale;
        int allLines = 0, examined = 0;
        for (const RotateLineGroup& group : m_groups)
            allLines += group.polylineCount;
        const int seventh = std::max(1, allLines / 7);
        for (RotateLineGroup& group : m_groups)
            for (int p = 0; p < group.polylineCount; ++p) {
                ++examined;
                if (examined % seventh == 0) {
                    m_nProgress = 65 + 35 * examined / std::max(1, allLines);
                    ShowProgress();
                }
                CFLPointArray& line = group.polylines[p];
                const int size = line.GetSize();
                // Only polylines of 1 to 15 points are moved. One that has grown past 15 by taking
                // in others stays where it is.
                if (size < 1 || size > 15)
                    continue;
                double best = 1000000;
                int other = -1, at = -1, matched = -1;
                for (int q = 0; q < size; ++q) {
                    const CFLPoint a = line.GetAt(q);
                    for (int o = 0; o < group.polylineCount; ++o) {
                        if (o == p)
                            continue;
                        const CFLPointArray& candidate = group.polylines[o];
                        const CFLPoint* points = candidate.GetData();
                        for (int r = 0; r < candidate.GetSize(); ++r) {
                            const double dx = double(points[r].x) - a.x, dy = double(points[r].y) - a.y;
                            // A quick box test before the squared distance. It also means that
                            // other stays -1 when no point of another polyline is inside the box.
                            if (std::fabs(dx) >= T || std::fabs(dy) >= T)
                                continue;
                            const double d2 = dx * dx + dy * dy;
                            if (d2 < best) {
                                best = d2;
                                other = o;
                                at = r;
                                matched = q;
                            }
                        }
                    }
                }
                // The box reaches further at its corners than the circle tested here. A polyline
                // whose nearest neighbour lies in such a corner is neither joined nor removed.
                if (other >= 0 && best < T * T) {
                    // matched, back to the first, forward to the last, back to matched.
                    std::vector<CFLPoint> excursion;
                    // With four points and matched = 1 the order is 1, 0, 1, 2, 3, 2, 1. It starts
                    // and ends at the matched point, so the host polyline carries on from where it
                    // was left.
                    for (int q = matched; q >= 0; --q)
                        excursion.push_back(line.GetAt(q));
                    for (int q = 1; q < size; ++q)
                        excursion.push_back(line.GetAt(q));
                    for (int q = size - 2; q >= matched; --q)
                        excursion.push_back(line.GetAt(q));
                    CFLPointArray& into = group.polylines[other];
                    int insertAt = at + 1;
                    for (const CFLPoint& point : excursion) {
                        // InsertAt is used only for a position that exists; behind the last point
                        // the excursion is appended.
                        if (insertAt <= into.GetSize() - 1)
                            into.InsertAt(insertAt, point);
                        else
                            into.Add(point, 1);
                        ++insertAt;
                    }
                    // The emptied polyline keeps its place and polylineCount does not change, so
                    // whoever reads the groups must accept polylines without points.
                    line.RemoveAll();
                } else if (other < 0 && size == 2) {
                    line.RemoveAll();
                }
            }
    }
    return merges;
}

// Turns each stroke so that its end with the smaller y comes first, or the smaller x when the y
// are equal, and then sorts the strokes by that end. An empty list gives a last index of -1, on
// which SortPoints2 returns at once.
void CRotateLine::SortPoints1(CFLPointArray& strokes) {
    for (int k = 0; k + 1 < strokes.GetSize(); k += 2) {
        const CFLPoint a = strokes.GetAt(k), b = strokes.GetAt(k + 1);
        if (b.y < a.y || (b.y == a.y && b.x < a.x)) {
            strokes.SetAt(k, b);
            strokes.SetAt(k + 1, a);
        }
    }
    SortPoints2(0, strokes.GetSize() / 2 - 1, strokes);
}

// A quicksort in place. first and last count strokes, not points, hence the doubled indices; both
// ends of a stroke move together.
void CRotateLine::SortPoints2(int first, int last, CFLPointArray& strokes) {
    if (first >= last)
        return;
    const auto before = [](CFLPoint a, CFLPoint b) { return a.y < b.y || (a.y == b.y && a.x < b.x); };
    const auto swapStrokes = [&](int i, int j) {
        const CFLPoint a1 = strokes.GetAt(2 * i), a2 = strokes.GetAt(2 * i + 1);
        strokes.SetAt(2 * i, strokes.GetAt(2 * j));
        strokes.SetAt(2 * i + 1, strokes.GetAt(2 * j + 1));
        strokes.SetAt(2 * j, a1);
        strokes.SetAt(2 * j + 1, a2);
    };
    // Copied by value, because the swaps may move the pivot stroke. For strokes 2 to 7 it is
    // stroke 4, at point 8.
    const CFLPoint pivot = strokes.GetAt(2 * ((first + last) / 2));
    int i = first, j = last;
    while (i <= j) {
        while (before(strokes.GetAt(2 * i), pivot))
            ++i;
        while (before(pivot, strokes.GetAt(2 * j)))
            --j;
        // Both indices move on after a swap, even for strokes equal to the pivot, so the loop ends
        // when there are duplicates.
        if (i <= j) {
            swapStrokes(i, j);
            ++i;
            --j;
        }
    }
    SortPoints2(first, j, strokes);
    SortPoints2(i, last, strokes);
}
