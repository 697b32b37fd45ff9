/*
 * Turns the stitches of a stitch-data object into punch objects, either for the caller to use or
 * to sew the object again at another size. Both ways put feeds back at the jumps, flatten the
 * segments and colour changes into one input list, have it converted to block records and gather
 * these part by part into figures with sewing attributes. The rescale also carries stamp areas
 * over, then scales and sews the punch objects and gives their stitches back to the object. Colour
 * entries point at segments by index, so the list adjusted for the added feeds must travel with
 * its stitches.
 */
#include "editor/model/objects/stitchdata/StitchBlockConverter.h"

#include "editor/model/objects/base/SewKinds.h"
#include "editor/model/objects/punch/EmbPunch.h"
#include "editor/model/objects/punch/PunchAttributes.h"
#include "editor/model/objects/stitchdata/EmbOne.h"
#include "editor/model/services/DesignServices.h"

#include "geometry/EMath.h"
#include "geometry/Points.h"
#include "stitch/model/Sew.h"
#include "stitch/model/SewFig.h"
#include "stitch/patterns/PatData.h"
#include "stitch/patterns/StampInfo.h"
#include "stitch/patterns/TilePat.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <iterator>

namespace {

// Right and bottom are the largest coordinates themselves, not one past them. An empty list would
// give an inside-out rectangle, so callers pass at least one point.
CRect StbBoundsOf(const STBPoints& points) {
    CRect r(INT_MAX, INT_MAX, INT_MIN, INT_MIN);
    for (const STBPoint& p : points) {
        r.left = std::min(r.left, LONG(p.x));
        r.top = std::min(r.top, LONG(p.y));
        r.right = std::max(r.right, LONG(p.x));
        r.bottom = std::max(r.bottom, LONG(p.y));
    }
    return r;
}

CPoints StbPointsOf(const STBPoints& points) {
    CPoints out;
    for (const STBPoint& p : points)
        out.Add(p.x, p.y);
    return out;
}

// The kind decides which record type the cast may assume. Other kinds share one static empty list,
// so the returned reference stays valid.
const STBPoints& StbRecordPoints(const SDataType& record) {
    static const STBPoints none;
    switch (record.nKind) {
    case STB_RUN:
    case STB_FEED:
        return static_cast<const SDataPoints&>(record).points;
    case STB_WIDE_RUN:
        return static_cast<const SDataWideRun&>(record).points;
    case STB_BLOCK:
        return static_cast<const SDataBlock&>(record).points;
    default:
        return none;
    }
}

// The rescale's progress, ended on every way out.
class StbProgress {
public:
    explicit StbProgress(IDesignApplication& application) : m_App(application) {
        m_App.SetProgressSource(CStitchBlockConverter::ProgressTask);
        m_App.SendProgressMessage(CStitchBlockConverter::ProgressBegin, 0, 0);
        m_App.SendProgressMessage(CStitchBlockConverter::ProgressRange, 0, 100);
        Set(0);
    }
    // Sent from the destructor, so the early returns of the rescale end the progress too; a copy
    // of this object would send it twice.
    ~StbProgress() { m_App.SendProgressMessage(CStitchBlockConverter::ProgressEnd, 0, 0); }
    StbProgress(const StbProgress&) = delete;
    StbProgress& operator=(const StbProgress&) = delete;
    void Set(int pos) { m_App.SendProgressMessage(CStitchBlockConverter::ProgressPos, DWORD(pos), 0); }

private:
    IDesignApplication& m_App;
};

// The stitches as the converter reads them, each point through place: a stitch segment that
// starts away from where the one before ended is a jump there (the object keeps no feeds inside
// its parts), so a feed is put in before it; a part that begins at that segment begins at the
// feed, which the block reading then drops as a part's leading feed.
template <class Place>
void StbStitchesWithJumps(const CSew& stitches, const CColorList& colors, Place place, CSew& out,
                          CColorList& outColors) {
    std::vector<int> starts; // where each segment, with its jump, begins in out
    bool havePrevious = false;
    CPoint previous;
    for (int s = 0; s < stitches.GetSize(); ++s) {
        const CSewSeg seg = stitches.GetAt(s);
        const CPoints& points = seg.GetRep()->m_Points;
        CPoints mapped;
        for (int i = 0; i < points.GetSize(); ++i) {
            CPoint p;
            points.GetAt(i, &p);
            place(p);
            mapped.Add(p);
        }
        // Noted before a feed may be added, so that a part starting at this segment starts at its
        // feed.
        starts.push_back(out.GetSize());
        if (mapped.GetSize() > 0 && seg.GetType() == SewSegStitch && havePrevious) {
            CPoint first;
            mapped.GetAt(0, &first);
            // Both points have been through place by now, so the feed joins the positions that are
            // really written out.
            if (first != previous) {
                CPoints jump;
                jump.Add(previous);
                jump.Add(first);
                out.InsertAt(out.GetSize(), CSewSeg(SewSegFeed, seg.GetColor(), jump, 1));
            }
        }
        // A segment without points leaves the previous end as it was, so the next jump is still
        // measured from the last real point.
        if (mapped.GetSize() > 0) {
            mapped.GetAt(mapped.GetSize() - 1, &previous);
            havePrevious = true;
        }
        out.InsertAt(out.GetSize(), CSewSeg(seg.GetType(), seg.GetColor(), mapped, 1));
    }
    outColors = colors;
    // With three segments and feeds before the second and third, starts is {0, 1, 3} and out has 5
    // segments: a part that began at 2 now begins at 3. An index past the last segment, such as 3,
    // moves by the two added feeds to 5.
    for (CColorPart& part : outColors)
        if (part.m_nFirst >= 0 && size_t(part.m_nFirst) < starts.size())
            part.m_nFirst = starts[size_t(part.m_nFirst)];
        else
            part.m_nFirst += out.GetSize() - stitches.GetSize();
}

// Greatest width and height of one stamp piece, and the size of its pattern. The 512 in
// CutStampArea is half of it, so the two must change together.
constexpr int kStbStampBox = 1024;

} // namespace

// Cuts one line into stamps that each fit the box, following the line and starting a new piece
// whenever the next point would make the box too large. A list with a single point gives no stamp.
void CStitchBlockConverter::CutStampArea(const STBPoints& list, std::vector<CStampInfo>& stamps) {
    if (list.empty())
        return;
    std::vector<CPoint> piece{CPoint(list[0].x, list[0].y)};
    CRect box(list[0].x, list[0].y, list[0].x, list[0].y);
    const auto emit = [&]() {
        if (piece.size() < 2)
            return;
        // The piece is moved so that its middle lies at (512, 512) of the pattern, and the stamp
        // is placed at the old middle. A box from x = 2000 to 3000 has its middle at 2500, so its
        // ends become 12 and 1012.
        const CPoint c((box.left + box.right) / 2, (box.top + box.bottom) / 2);
        CPoints polyline;
        for (const CPoint& p : piece)
            polyline.Add(p.x + 512 - c.x, p.y + 512 - c.y);
        CTilePat pattern;
        CPatData element(PolyTypeLine, &polyline, CPoint(0, 0));
        pattern.Add(element);
        stamps.emplace_back(&pattern, c.x, c.y, kStbStampBox, kStbStampBox, 0);
    };
    for (size_t i = 1; i < list.size(); ++i) {
        // The last step of each stretch lands exactly on its list point, so the end of the piece
        // is also where the next stretch starts.
        const CPoint p = piece.back();
        const CPoint q(list[i].x, list[i].y);
        const long long L = std::max(std::llabs((long long)q.x - p.x), std::llabs((long long)q.y - p.y));
        // Always one step more than the whole boxes in the stretch, so no step exceeds the box:
        // 2500 units give 3 steps of about 833, and 1024 give 2 of 512. Two neighbouring points
        // therefore always fit a new piece.
        const long long n = L / kStbStampBox + 1;
        for (long long k = 1; k <= n; ++k) {
            const double t = double(k) / double(n);
            const CPoint r(CEMath::round(p.x * (1.0 - t) + q.x * t), CEMath::round(p.y * (1.0 - t) + q.y * t));
            const CRect grown(std::min(box.left, r.x), std::min(box.top, r.y), std::max(box.right, r.x),
                              std::max(box.bottom, r.y));
            if (grown.Width() <= kStbStampBox && grown.Height() <= kStbStampBox) {
                piece.push_back(r);
                box = grown;
            } else {
                emit();
                const CPoint last = piece.back();
                // The new piece repeats the last point of the old one, so the line has no gap at
                // the cut.
                piece.assign({last, r});
                box = CRect(std::min(last.x, r.x), std::min(last.y, r.y), std::max(last.x, r.x),
                            std::max(last.y, r.y));
            }
        }
    }
    emit();
}

CStitchBlockConverter::CStitchBlockConverter(const CDesignServices& services) : m_Services(services) {}

// The first rectangle replaces partRect instead of being joined to it, or the zero rectangle would
// draw the origin in. m_bFirstRect must therefore be set again at the start of each part.
void CStitchBlockConverter::JoinRect(CRect& partRect, const CRect& rect) {
    if (m_bFirstRect) {
        partRect = rect;
        m_bFirstRect = FALSE;
    } else {
        partRect = CEMath::UnionRectComplete(partRect, rect);
    }
}

BOOL CStitchBlockConverter::BuildStitchInput(const CSew& stitches, const CColorList& colors,
                                             std::vector<SStitchToConvert>* input) {
    size_t count = 0;
    for (int s = 0; s < stitches.GetSize(); ++s)
        count += size_t(stitches.GetAt(s).GetRep()->m_Points.GetSize());
    input->clear();
    input->reserve(count + colors.size());
    // The first colour needs no change record, so matching begins with the second. Entries are
    // taken in order and only on an exact match, so their first indexes must not fall.
    size_t nextColor = 1;
    for (int s = 0; s < stitches.GetSize(); ++s) {
        // A colour list that names the same segment twice starts an empty part there.
        while (nextColor < colors.size() && colors[nextColor].m_nFirst == s) {
            // The change is placed at the last point written so far, so it adds no movement of its
            // own.
            const SStitchToConvert last = input->empty() ? SStitchToConvert{} : input->back();
            input->push_back({STB_INPUT_COLOR_CHANGE, last.x, last.y});
            ++nextColor;
        }
        const CSewSeg seg = stitches.GetAt(s);
        const CPoints& points = seg.GetRep()->m_Points;
        int first = 0;
        int kind = STB_INPUT_STITCH;
        if (seg.GetType() == SewSegFeed) {
            // A feed starts where the stitches before it ended, and that point is in the list
            // already; a feed from A to B adds only B.
            first = 1;
            kind = STB_INPUT_FEED;
        } else if (seg.GetType() != SewSegStitch) {
            // Only feeds and plain stitches can be converted; another type empties the input, so
            // no half-built list is left behind.
            input->clear();
            m_Services.Application().ShowMessage(MessageCannotConvert);
            return FALSE;
        }
        for (int i = first; i < points.GetSize(); ++i) {
            CPoint p;
            points.GetAt(i, &p);
            input->push_back({kind, int(p.x), int(p.y)});
        }
    }
    input->shrink_to_fit();
    return TRUE;
}

// Each STB_PART_END record closes one punch object and the end of the list closes another, so n
// such records give n + 1 objects. On an unknown kind it returns FALSE, and result may already
// hold the parts finished before.
BOOL CStitchBlockConverter::BuildPunchObjects(STBBlockList& blocks, const CColorList& colors,
                                              std::vector<std::unique_ptr<CEmbPunch>>* result) {
    CSewFig figure;
    STBPoints accumulator;
    CRect partRect;
    int runPitch = 0;
    // -1.0 means that no block has given a value yet; finishPart then leaves the attribute out.
    double density = -1.0, fillPitch = -1.0, frequency = -1.0;
    long long blockCount = 0, flaggedCount = 0;
    size_t largestFlagged = 0;
    int previousKind = STB_NOTHING;
    size_t part = 0;
    m_bFirstRect = TRUE;

    const auto colorOf = [&](size_t p) { return p < colors.size() ? colors[p].m_nColor : UINT(0); };

    // Equal neighbouring points are dropped, so runs that follow each other share their joint only
    // once. The first point is put in beforehand so that back() is valid.
    const auto append = [&](const STBPoints& points) {
        if (points.empty())
            return;
        if (accumulator.empty())
            accumulator.push_back(points.front());
        for (const STBPoint& p : points)
            if (!(p == accumulator.back()))
                accumulator.push_back(p);
    };

    const auto closeRun = [&]() {
        if (accumulator.empty())
            return;
        // A run needs two points, so a single one is repeated.
        if (accumulator.size() == 1)
            accumulator.push_back(accumulator.front());
        if (figure.GetSize() > 0) {
            CSewFigSeg& last = figure.GetAt(figure.GetSize() - 1);
            // A run that starts exactly where side 1 of the block before it ends changes that
            // block's type. GetAt gives a reference, so this alters the segment already in the
            // figure.
            if (last.GetType() == SewFigBlock12 && last.GetSide1Size() >= 2 &&
                last.GetSide1Position(last.GetSide1Size() - 1) == CPoint(accumulator.front().x, accumulator.front().y))
                last.SetType(SewFigBlock11);
        }
        const CPoints points = StbPointsOf(accumulator);
        figure.Add(CSewFigSeg(SewFigRun, points, colorOf(part)));
        JoinRect(partRect, StbBoundsOf(accumulator));
        accumulator.clear();
    };

    const auto finishPart = [&]() {
        // A part without runs still has 0 here and gets 10.
        runPitch = std::clamp(runPitch, 10, 100);
        // Mean over the blocks, weighted by their points: 10 points with a = 5 add 10 * 4 = 40, 30
        // points with a = 2.5 add 30 * 8 = 240, and 280 / 40 is 7. The test for -1.0 also keeps
        // blockCount from being zero here.
        if (density != -1.0)
            density = std::clamp(density / double(blockCount), 1.0, 70.0);
        if (fillPitch != -1.0 && frequency != -1.0) {
            // Averaged in the same way, but over the points of fill blocks alone, hence the
            // separate count.
            fillPitch = std::clamp(fillPitch / double(flaggedCount), 10.0, 100.0);
            frequency = std::clamp(frequency, 0.0, 99.0);
        }
        blockCount = flaggedCount = 0;
        const int nDensity = CEMath::round(density);
        const int nFillPitch = CEMath::round(fillPitch);
        const int nFrequency = CEMath::round(frequency);
        const UINT color = colorOf(part);
        auto punch = std::make_unique<CEmbPunch>(m_Services, partRect, figure);
        punch->SetColor(color);
        const bool stamped = part < m_StampFlags.size() && m_StampFlags[part];
        const bool fill = nFillPitch > -1 && nFrequency > -1;
        // A part with stamp areas becomes satin even when its blocks gave fill values.
        punch->SetBlockKind(stamped ? REGION_SATIN : (fill ? REGION_FILL : REGION_SATIN));
        CPunchAttributes values;
        // Records which attributes have been given a value, so density and the fill values go
        // along only when the part supplied them.
        CPunchAttrSet apply;
        const auto set = [&](PunchAttr a, int v) {
            values.SetInt(a, v);
            apply.Set(a);
        };
        set(PunchAttr::UseUnderSew, 0);
        set(PunchAttr::UnderSewType, 0);
        set(PunchAttr::UnderSewDensity, 1);
        set(PunchAttr::RunPitch, runPitch);
        if (nDensity > -1)
            set(PunchAttr::ThreadDensity, nDensity);
        if (fill) {
            set(PunchAttr::TatamiPitch, nFillPitch);
            set(PunchAttr::TatamiDeviation, nFrequency);
        }
        set(PunchAttr::UseTurningPattern, 0);
        set(PunchAttr::PullCompLength, 0);
        set(PunchAttr::UseFeatherTop, 0);
        set(PunchAttr::UseFeatherBot, 0);
        punch->SetPunchAttributes(values, apply);
        result->push_back(std::move(punch));
    };

    for (auto it = blocks.begin(); it != blocks.end(); ++it) {
        const SDataType& record = **it;
        // Looking one record ahead lets neighbouring runs gather into one figure run, and shows
        // when a feed is the last record.
        const int nextKind = std::next(it) == blocks.end() ? int(STB_NOTHING) : (*std::next(it))->nKind;
        switch (record.nKind) {
        case STB_WIDE_RUN:
            // The widest run of the part sets the pitch, in tenths rounded up: a width of 2.31
            // gives 24. Plain runs count as at least 80.
            runPitch = std::max(runPitch, int(std::ceil(static_cast<const SDataWideRun&>(record).dWidth * 10.0)));
            [[fallthrough]];
        case STB_RUN:
            if (record.nKind == STB_RUN)
                runPitch = std::max(runPitch, 80);
            append(StbRecordPoints(record));
            if (nextKind != STB_RUN && nextKind != STB_WIDE_RUN)
                closeRun();
            break;
        case STB_BLOCK: {
            const auto& block = static_cast<const SDataBlock&>(record);
            if (block.points.size() < 2)
                break; // a block needs both sides
            figure.Add(CSewFigSeg(SewFigBlock12, StbPointsOf(block.points), colorOf(part)));
            JoinRect(partRect, StbBoundsOf(block.points));
            const double n = double(block.points.size());
            blockCount += (long long)block.points.size();
            // A block with a not above zero adds nothing to the sum, yet its points still count in
            // the mean.
            const double d = block.a > 0.0 ? n * (2.0 / block.a * 10.0) : 0.0;
            density = density == -1.0 ? d : density + d;
            if (block.bFill) {
                flaggedCount += (long long)block.points.size();
                const double f = n * (block.b * 10.0);
                fillPitch = fillPitch == -1.0 ? f : fillPitch + f;
                // Of equally large fill blocks the first one keeps its frequency, since only a
                // larger one replaces it.
                if (block.points.size() > largestFlagged) {
                    largestFlagged = block.points.size();
                    frequency = block.c * 100.0;
                }
            }
            break;
        }
        case STB_FEED: {
            // A feed right behind a part's end, or at the very end of the list, leads to no
            // stitches of its part and is left out.
            if (previousKind == STB_PART_END || nextKind == STB_NOTHING)
                break;
            const STBPoints& points = StbRecordPoints(record);
            if (points.empty())
                break;
            append(points);
            figure.Add(CSewFigSeg(SewFigFeed, StbPointsOf(points), colorOf(part)));
            // Between two feeds in a row goes a run of two equal points at the place where the
            // first one ends.
            if (nextKind == STB_FEED) {
                const CPoint last(points.back().x, points.back().y);
                CPoints twice;
                twice.Add(last);
                twice.Add(last);
                figure.Add(CSewFigSeg(SewFigRun, twice, colorOf(part)));
            } else {
                JoinRect(partRect, StbBoundsOf(points));
                accumulator.clear();
            }
            break;
        }
        case STB_PART_END:
            // Has to come before the resets below, since it reads the figure, the rectangle, the
            // sums and the part number.
            finishPart();
            figure.RemoveAll();
            partRect = CRect();
            m_bFirstRect = TRUE;
            runPitch = 0;
            density = fillPitch = frequency = -1.0;
            // A part's fill frequency comes from its own largest fill block.
            largestFlagged = 0;
            ++part;
            break;
        case STB_NOTHING:
            break;
        default:
            FreeSTBBlockData(&blocks);
            m_Services.Application().ShowMessage(MessageCannotConvert);
            return FALSE;
        }
        previousKind = record.nKind;
    }
    // The last part has no end record behind it, so it is closed here.
    finishPart();
    return TRUE;
}

BOOL CStitchBlockConverter::ConvertObject(CEmbOne& object, const SStitchToBlockParams& params,
                                          std::vector<std::unique_ptr<CEmbPunch>>* result) {
    CSew stitches;
    object.GetAllStitches(stitches);
    // The punched objects are made where the stitches lie in the design.
    CSew placed;
    CColorList colors;
    StbStitchesWithJumps(stitches, object.GetColorList(), [&](CPoint& p) { object.ObjectToDesign(p); }, placed,
                         colors);
    std::vector<SStitchToConvert> input;
    if (!BuildStitchInput(placed, colors, &input))
        return FALSE;
    STBBlockList blocks;
    ConvertStitchesToBlocks(params, input, &blocks, nullptr);
    // The result is kept until the blocks are freed, so that they are released on success and on
    // failure alike.
    const BOOL built = BuildPunchObjects(blocks, colors, result);
    FreeSTBBlockData(&blocks);
    return built;
}

// Scales about (cx, cy) by sewing anew. The object is changed only at the very end, so each FALSE
// leaves it with its old stitches.
BOOL CStitchBlockConverter::RescaleStitchObject(CEmbOne* object, int cx, int cy, float sx, float sy) {
    StbProgress progress(m_Services.Application());

    SStitchToBlockParams params;
    params.nMode = 1;
    CSew all;
    object->GetAllStitches(all);
    CSew stitches;
    CColorList inputColors;
    // The points pass unchanged here, so the work stays in the object's own coordinates and the
    // result can go straight back to it.
    StbStitchesWithJumps(all, object->GetColorList(), [](CPoint&) {}, stitches, inputColors);
    std::vector<SStitchToConvert> input;
    if (!BuildStitchInput(stitches, inputColors, &input))
        return FALSE;

    STBBlockList blocks;
    STBStampAreas areas;
    ConvertStitchesToBlocks(params, input, &blocks, &areas);
    progress.Set(40);

    // One flag per part, set before BuildPunchObjects looks them up by part number.
    m_StampFlags.assign(areas.size(), 0);
    for (size_t i = 0; i < areas.size(); ++i)
        m_StampFlags[i] = areas[i].empty() ? 0 : 1;

    for (STBPointListArray& part : areas)
        for (STBPointList& list : part)
            for (STBPoint& p : list) {
                // The distance from the fixed point is scaled: with cx = 100 and sx = 2, x = 130
                // becomes 160. This comes before the cutting, so the box limit holds at the final
                // size.
                p.x = CEMath::round((double(p.x) - cx) * sx + cx);
                p.y = CEMath::round((double(p.y) - cy) * sy + cy);
            }

    std::vector<CStampInfo> stamps;
    for (const STBPointListArray& part : areas)
        for (const STBPointList& list : part)
            CutStampArea(list, stamps);
    progress.Set(45);

    std::vector<std::unique_ptr<CEmbPunch>> objects;
    const BOOL built = BuildPunchObjects(blocks, inputColors, &objects);
    FreeSTBBlockData(&blocks);
    if (!built)
        return FALSE;
    progress.Set(50);

    CSew rebuilt;
    CColorList colors;
    // Each object takes two steps, one after scaling and one after sewing, to fill the range from
    // 50 to 100: two objects give steps of 12.5. Without objects the division is avoided.
    const double step = objects.empty() ? 0.0 : 50.0 / (2.0 * double(objects.size()));
    double pos = 50.0;
    for (auto& punch : objects) {
        // Scaled before its rectangle is read, because the stamps it is compared with are already
        // at the new size.
        punch->Scale(cx, cy, sx, sy);
        pos += step;
        progress.Set(int(pos));
        const CRect shape = *punch->GetShapeRect();
        for (const CStampInfo& stamp : stamps) {
            CRect overlap;
            // A stamp goes into every object whose rectangle it overlaps, so one lying across two
            // objects is put into both.
            if (overlap.IntersectRect(stamp.GetBounds(), shape))
                punch->InsertStamp(stamp, -1);
        }
        const CSew* sewn = punch->GetStitches(StopBothEnds);
        if (sewn && sewn->GetSize() > 0) {
            // Taken before the stitches are added, so the size is the index of this colour's first
            // segment. An object that sews nothing gets no entry, which keeps empty parts out.
            colors.push_back({rebuilt.GetSize(), punch->GetColor()});
            for (int s = 0; s < sewn->GetSize(); ++s)
                rebuilt.Add(sewn->GetAt(s));
        }
        pos += step;
        progress.Set(int(pos));
    }
    if (rebuilt.GetSize() == 0)
        return FALSE; // nothing sewn again: the object keeps its stitches
    object->SetSew(rebuilt, &colors);
    return TRUE;
}
