// The region kinds that the region-stitch libraries make: satin, fill and programmable fill whose
// direction follows the shape, cross, concentric circles, radial, spiral, and stippling.
#include "editor/model/objects/path/EmbPath.h"

#include "editor/model/objects/sewing/OrnafillFunc.h"

#include "makerlibs/meanderfill/Meanderfill.h"

#include "shared/generation/GenerationRunner.h"
#include "editor/model/objects/sewing/internal/FigureColor.h"
#include "editor/model/objects/sewing/internal/FigurePoints.h"
#include "editor/model/objects/sewing/internal/ShortWork.h"
#include "stitch/expander/Expander2.h"
#include "geometry/Points.h"
#include "stitch/lines/MotifLine.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <new>
#include <utility>
#include <vector>

namespace {

// The polygons that the libraries get are thinned this much (design units).
constexpr float kTurningThinning = 2.0f;
constexpr float kAdapterThinning = 1.0f;
// Smaller regions and holes are left out of the satin that follows the shape.
constexpr double kLeastArea = 0.1;
// A region this narrow or low is filled by division instead.
constexpr float kLeastTurningExtent = 5.0f;
// The frame's progress source of the stippling.
constexpr int kStipplingProgress = 12;

bool IsFlat(const CPolylineBufF& p) {
    if (p.m_nCount == 0)
        return true;
    CFRect r;
    p.GetBoundRect(&r);
    return r.Width() == 0.0f || r.Height() == 0.0f;
}

// The holes (elements 1 ..) that the test picks are dropped.
template <class Drop> void DropHoles(CPolylineBufFArray& polygons, Drop drop) {
    if (polygons.size() > 1)
        polygons.erase(std::remove_if(polygons.begin() + 1, polygons.end(), drop), polygons.end());
}

// The stippling library takes plain records.
void ToMeanderPath(const CPolylineBufF& outline, tagMeanderPath& path) {
    if (outline.m_nCount <= 0)
        return;
    path.pPoints = new tagMeanderPoint[size_t(outline.m_nCount)];
    path.nPointCount = outline.m_nCount;
    for (int i = 0; i < outline.m_nCount; ++i)
        path.pPoints[i] = {outline.m_pBuf[size_t(i)].x, outline.m_pBuf[size_t(i)].y};
}

CPolylineBufI FromMeanderLine(const tagMeanderLine& from) {
    CPolylineBufI line;
    for (std::int32_t i = 0; i < from.nPointCount; ++i)
        if (!line.AddPoint(CPoint(from.pPoints[i].x, from.pPoints[i].y)))
            AfxThrowMemoryException();
    return line;
}

// The stitches appended to a new list, as the region's list would take them.
std::unique_ptr<CSew> TakeIntoNewList(CSew& stitches) {
    auto list = std::make_unique<CSew>();
    list->Append(std::move(stitches));
    return list;
}

// The list made so into the region's: taken whole when that is empty (as it is while the region is
// made), which gives the list that appending would.
void AppendList(std::unique_ptr<CSew>& region, std::unique_ptr<CSew> list) {
    if (!region || region->GetSize() == 0)
        region = std::move(list);
    else
        region->Append(std::move(*list));
}

// The library reports from the worker; the runner hands the messages to the waiting thread.
std::intptr_t RelayStipplingProgress(void* runner, std::uint32_t* message) {
    return CGenerationRunner::RelayProgress(static_cast<CWnd*>(runner), message);
}

// Whether a region's stippling is likely short enough to try on the calling thread: few cells of
// the spacing in the outline's box, few points and holes. Only likely: a region where the walks
// turn long before their end takes several times as long, which the try's budget stops.
bool IsShortStipplingWork(const CPolylineBufF& outline, const CPolylineBufFArray& holes, int spacing) {
    constexpr double kShortCells = 4096.0;
    constexpr int kShortPoints = 1024;
    constexpr size_t kShortHoles = 8;
    if (spacing <= 0 || holes.size() > kShortHoles || outline.m_nCount < 3)
        return false;
    int points = outline.m_nCount;
    for (const CPolylineBufF& hole : holes)
        points += hole.m_nCount;
    if (points > kShortPoints)
        return false;
    OutlineBox box;
    return FiniteOutlineBox(outline.m_pBuf.get(), outline.m_nCount, box) &&
           box.Area() / (double(spacing) * spacing) <= kShortCells;
}

} // namespace

std::unique_ptr<COrnafillFunc> CEmbPath::CreateOrnafillFunc() {
    return std::make_unique<COrnafillFunc>(COrnafillFunc::kTimeLimit, COrnafillCalls::Library(),
                                           &Application());
}

void CEmbPath::PrepareRegionPolygons(CPolylineBufFArray& polygons, float tolerance) {
    GetDoughnutOutlinesF(polygons);
    for (CPolylineBufF& p : polygons) {
        ThinOutlineF(p, tolerance, nullptr, nullptr);
        OpenPolylineF(p);
    }
    if (CheckRegionPolylines(polygons))
        return;
    // Thinning that made them cross is undone; what is still wrong goes to the library as it is.
    GetDoughnutOutlinesF(polygons);
    for (CPolylineBufF& p : polygons)
        OpenPolylineF(p);
}

int CEmbPath::MakeTurningRegionStitches(int stopPattern) {
    CPolylineBufFArray polygons;
    PrepareRegionPolygons(polygons, kTurningThinning);
    if (PolylineAreaF(polygons[0]) < kLeastArea)
        return 0;
    DropHoles(polygons, [](const CPolylineBufF& p) { return PolylineAreaF(p) < kLeastArea; });
    CFRect bounds;
    polygons[0].GetBoundRect(&bounds);
    if (!(bounds.Width() > kLeastTurningExtent) || !(bounds.Height() > kLeastTurningExtent))
        return MakeDividedRegionStitches(stopPattern);

    const CPathAttributes& a = m_Sewing.m_Attr;
    CSewFig fig;
    CreateOrnafillFunc()->MakeSatinStitch(polygons, float(a.Get<PathAttr::RegionDensity>()), 0,
                                          a.Get<PathAttr::RegionHalfStitch>(),
                                          a.Get<PathAttr::RegionPullCompensation>(), m_Sewing.m_nRegionColor,
                                          GetRegionEntryPointF(), GetRegionExitPointF(), &fig);
    // A satin that failed or ran out of time leaves the region to the divided fill.
    if (fig.GetSize() == 0)
        return MakeDividedRegionStitches(stopPattern);

    const RegionSewKind kind = m_Sewing.m_RegionKind;
    CExpander2 expander;
    expander.SetSewColor(m_Sewing.m_nRegionColor);
    expander.SetRunPitch(20);
    expander.SetRunType(RunPreferVertex);
    expander.SetStopPattern(STOP_PATTERN(RegionStopPattern(stopPattern)));
    expander.SetUseTatami(kind == REGION_FILL || (kind == REGION_PROG && a.Get<PathAttr::RegionTileBaseSew>() != 0));
    expander.SetUseRunBlock(1);
    expander.SetTatamiDeviation(a.Get<PathAttr::RegionFillFrequency>());
    expander.SetTatamiPitch(a.Get<PathAttr::RegionFillPitch>());
    SetTileExpander(expander);
    expander.SetUseForcedDivision(ForcedDivision());
    CSew work;
    expander.Expand(fig, &work);
    m_pRegionSew->Append(std::move(work));
    return 1;
}

int CEmbPath::MakeAdapterRegionStitches(int stopPattern) {
    CPolylineBufFArray polygons;
    PrepareRegionPolygons(polygons, kAdapterThinning);
    if (IsFlat(polygons[0]))
        return 0;
    DropHoles(polygons, IsFlat);

    const CPathAttributes& a = m_Sewing.m_Attr;
    const UINT color = m_Sewing.m_nRegionColor;
    const CFPoint entry = GetRegionEntryPointF(), exit = GetRegionExitPointF();
    auto designPoint = [&](const CPoint& objectPoint) {
        CFPoint p;
        m_Trans.Transform(float(objectPoint.x), float(objectPoint.y), &p.x, &p.y);
        return p;
    };
    int runPitch = 20, runBlocks = 0;
    RUN_TYPE runType = RunPreferVertex;
    switch (m_Sewing.m_RegionKind) {
    case REGION_CROSS:
        runPitch = 127;
        runType = RunEveryEdge;
        break;
    case REGION_CCS:
        runPitch = a.Get<PathAttr::RegionCCirclePitch>();
        break;
    case REGION_RADIAL:
        runPitch = a.Get<PathAttr::RegionRadialPitch>();
        runBlocks = 1;
        break;
    case REGION_SPIRAL:
        runPitch = a.Get<PathAttr::RegionSpiralPitch>();
        break;
    default:
        return 0;
    }
    CExpander2 expander;
    expander.SetSewColor(color);
    expander.SetRunPitch(runPitch);
    expander.SetRunType(runType);
    expander.SetStopPattern(STOP_PATTERN(RegionStopPattern(stopPattern)));
    expander.SetUseForcedDivision(ForcedDivision());
    expander.SetUseRunBlock(runBlocks);
    expander.SetTatamiPitch(runPitch);
    const std::unique_ptr<COrnafillFunc> func = CreateOrnafillFunc();
    const RegionSewKind kind = m_Sewing.m_RegionKind;
    if (kind == REGION_CROSS || kind == REGION_CCS || kind == REGION_SPIRAL) {
        // The crosses' thousands of short runs and feeds, the rings and the feeds between them,
        // and the spiral go to the expander as plain pieces, without a figure, and are expanded
        // on the thread that made them (a worker, or this one for work judged short): only the
        // list comes back. The region's list is empty while it is made: the stitches then go
        // into the new list as appending them would put them, in one pass.
        const bool whole = m_pRegionSew->GetSize() == 0;
        std::unique_ptr<CSew> list;
        // Made whole, the new segments take the earlier ones' memory in place where nothing else
        // holds them; what is left of those goes at the end.
        if (!whole)
            func->SetMeanwhile([this] { m_pRetiredRegionSew.reset(); });
        const COrnafillFunc::PiecesUse expand = [&](const std::vector<CFPoint>& points,
                                                    const std::vector<CExpander2Piece>& pieces) {
            list = std::make_unique<CSew>();
            expander.ExpandPieces(points.data(), pieces.data(), int(pieces.size()), list.get(), whole,
                                  whole ? m_pRetiredRegionSew.get() : nullptr);
        };
        const bool made =
            kind == REGION_CROSS ? func->MakeCrossPieces(polygons, a.Get<PathAttr::RegionCrossSize>(),
                                                         a.Get<PathAttr::RegionCrossTime>(), entry, exit,
                                                         polygons[0].m_pBuf[0], 0.25f, 0.5f, expand)
            : kind == REGION_CCS
                ? func->MakeCCirclePieces(polygons, float(a.Get<PathAttr::RegionCCircleDensity>()), entry,
                                          exit, designPoint(m_ptCCircleBase), expand)
                : func->MakeSpiralPieces(polygons, float(a.Get<PathAttr::RegionSpiralDensity>()), entry, exit,
                                         expand);
        if (made && list) {
            if (whole)
                m_pRegionSew = std::move(list);
            else
                m_pRegionSew->Append(std::move(*list));
        }
        return 1;
    }
    // The rays (sewn as run blocks, which take a figure) are made, expanded and let go of on the
    // thread that made the library's result, the earlier stitches (made there too) let go of
    // first, so that the new ones take their room; the stitches are put into a list of their own
    // there, while they are still in that thread's cache, and the calling thread takes the list
    // whole.
    std::unique_ptr<CSew> made;
    func->SetFinish([&](CSewFig& fig) {
        m_pRetiredRegionSew.reset();
        CSew work;
        expander.Expand(fig, &work);
        fig.RemoveAll();
        made = TakeIntoNewList(work);
    });
    CSewFig fig;
    func->MakeRadialStitch(polygons, float(a.Get<PathAttr::RegionRadialDensity>()), color, entry, exit,
                           designPoint(m_ptRadialBase), &fig);
    if (func->LastFinished() && made)
        AppendList(m_pRegionSew, std::move(made));
    return 1;
}

int CEmbPath::MakeStipplingStitches(int stopPattern) {
    IDesignApplication& application = Application();
    const CPathAttributes& a = m_Sewing.m_Attr;
    CMeanderfill meander;
    meander.m_nSwitch2 = 1;
    UpdateOutline();
    int entry = 0, exit = 0, entryInserted = 0, exitInserted = 0;
    CPolylineBufF outline;
    MakeEntryExitPolylineF(outline, entry, exit, entryInserted, exitInserted);
    ToMeanderPath(outline, meander.m_Outline);
    GetPointAtAnchorPos(m_RegionEntry.seg, m_RegionEntry.frac, meander.m_ptEntry.x, meander.m_ptEntry.y);
    GetPointAtAnchorPos(m_RegionExit.seg, m_RegionExit.frac, meander.m_ptExit.x, meander.m_ptExit.y);
    meander.m_nSpacing = a.Get<PathAttr::RegionStipplingSpace>();
    meander.m_nPitch = a.Get<PathAttr::RegionStipplingPitch>();
    meander.m_nSwitch1 = 0;
    CGenerationRunner runner(CGenerationRunner::kDefaultTimeLimit, &application);
    meander.m_pProgress = &RelayStipplingProgress;
    meander.m_pWnd = runner.ProgressWindow();
    application.SetProgressSource(kStipplingProgress);
    CPolylineBufFArray holes;
    for (POSITION pos = m_Holes.GetHeadPosition(); pos;) {
        CEmbPath* hole = static_cast<CEmbPath*>(m_Holes.GetNext(pos));
        CPolylineBufF holeOutline;
        hole->GetOutlineF(holeOutline);
        if (!IsFlat(holeOutline))
            holes.push_back(std::move(holeOutline));
    }
    if (!holes.empty()) {
        meander.m_Holes.pPaths = new tagMeanderPath[holes.size()];
        meander.m_Holes.nPathCount = std::int32_t(holes.size());
        for (size_t i = 0; i < holes.size(); ++i)
            ToMeanderPath(holes[i], meander.m_Holes.pPaths[i]);
    }
    // A region of few cells is tried on this thread first, within the quiet wait's budget: its
    // stippling takes a fraction of a millisecond, less than the hand-off to a worker and back.
    // It runs again from the start on the worker (the library begins by letting go of what it
    // made) when it takes longer, or when the region is larger.
    const bool here = IsShortStipplingWork(outline, holes, meander.m_nSpacing);
    int made = 0;
    const auto madeHere = [&] {
        return here && runner.TryHere([&](const std::atomic<bool>* cancel) { made = meander.MakeMeanderfill(cancel); });
    };
    // On a worker within the time limit, the window kept alive meanwhile.
    const auto generate = [&] {
        if (madeHere())
            return made != 0;
        return runner.Run([&](const std::atomic<bool>* cancel) { made = meander.MakeMeanderfill(cancel); }) ==
                   CGenerationRunner::End::Finished &&
               made != 0;
    };

    if (!a.Get<PathAttr::RegionStipplingMotifUse>()) {
        meander.m_nOutputForm = CMeanderfill::kOutputPaths;
        const CPoint regionEnd = GetEndPoint(EMB_PART_REGION);
        CExpander2 expander;
        SetDividedFillExpander(expander, stopPattern);
        expander.SetRunPitch(a.Get<PathAttr::RegionStipplingPitch>());
        expander.SetRunType(RunEqualIntervalWide);
        expander.SetGetGrad2ndColor(0);
        // The paths go to the expander as plain pieces over one point array (as a figure's run
        // segments would hold their anchors: whole units in 16 bits), expanded into a list of
        // their own on the thread that made them, the earlier stitches let go of there first, as
        // the other library kinds do: only the list comes back.
        std::unique_ptr<CSew> list;
        const auto intoList = [&] {
            m_pRetiredRegionSew.reset();
            const tagMeanderAnchorPaths& paths = meander.m_Paths;
            std::size_t total = 2;
            for (std::int32_t i = 0; i < paths.nPathCount; ++i)
                total += std::size_t(std::max(paths.pPaths[i].nAnchorCount, 0));
            // A path of a few hundred anchors (as most are) goes into room on the stack, its
            // points made as they are written; a longer one into a block.
            constexpr std::size_t kFewPoints = 1024;
            alignas(CFPoint) unsigned char few[kFewPoints * sizeof(CFPoint)];
            std::unique_ptr<CFPoint[]> many;
            if (total > kFewPoints)
                many = std::make_unique<CFPoint[]>(total);
            CFPoint* const first = many ? many.get() : reinterpret_cast<CFPoint*>(few);
            CFPoint* to = first;
            const auto add = [&to](LONG x, LONG y) {
                CPoints::Unpack(CPoints::Pack(x, y), &x, &y);
                new (to++) CFPoint(float(x), float(y));
            };
            std::vector<CExpander2Piece> pieces;
            pieces.reserve(std::size_t(std::max(paths.nPathCount, 0)) + 1);
            CPoint last;
            bool any = false;
            for (std::int32_t i = 0; i < paths.nPathCount; ++i) {
                const tagMeanderAnchorPath& path = paths.pPaths[i];
                CExpander2Piece piece;
                piece.nFirst = int(to - first);
                piece.nCount = std::max(path.nAnchorCount, 0);
                to = WholeUnitFigurePoints(path.pAnchors, piece.nCount, to);
                any = piece.nCount > 0;
                if (any)
                    last = CPoint(path.pAnchors[piece.nCount - 1].x, path.pAnchors[piece.nCount - 1].y);
                pieces.push_back(piece);
            }
            // The path ends where the region is nearest the exit; a feed takes the needle there.
            if (any) {
                CExpander2Piece feed;
                feed.bFeed = true;
                feed.nFirst = int(to - first);
                feed.nCount = 2;
                add(last.x, last.y);
                add(regionEnd.x, regionEnd.y);
                pieces.push_back(feed);
            }
            list = std::make_unique<CSew>();
            expander.ExpandPieces(first, pieces.data(), int(pieces.size()), list.get(), true);
        };
        if (madeHere()) {
            if (made != 0)
                intoList();
        } else if (runner.Run([&](const std::atomic<bool>* cancel) {
                       made = meander.MakeMeanderfill(cancel);
                       if (made != 0 && !(cancel && cancel->load()))
                           intoList();
                   }) != CGenerationRunner::End::Finished) {
            return 0;
        }
        if (made == 0 || !list)
            return 0;
        AppendList(m_pRegionSew, std::move(list));
        return 1;
    }

    meander.m_nOutputForm = CMeanderfill::kOutputLines;
    if (!generate())
        return 0;
    for (std::int32_t i = 0; i < meander.m_Lines.nLineCount; ++i) {
        const CPolylineBufI line = FromMeanderLine(meander.m_Lines.pLines[i]);
        if (line.m_nCount < 2)
            continue;
        CMotifLine motif;
        motif.SetUseOffsetBaseline(0);
        CPolylineBufI needle;
        motif.MakeMotifPolyline(line, 1, 0, line.m_nCount - 1, &a.Get<PathAttr::RegionStipplingMotifPat>(),
                                a.Get<PathAttr::RegionStipplingMotifWidth>(),
                                a.Get<PathAttr::RegionStipplingMotifHeight>(),
                                a.Get<PathAttr::RegionStipplingMotifOffset>(),
                                a.Get<PathAttr::RegionStipplingMotifInterval>(),
                                a.Get<PathAttr::RegionStipplingMotifRunPitch>(),
                                MotifHArrange(a.Get<PathAttr::RegionStipplingMotifHArrange>()),
                                MotifVArrange(a.Get<PathAttr::RegionStipplingMotifVArrange>()), &needle);
        if (needle.m_nCount < 2)
            continue;
        CPoints points;
        for (int k = 0; k < needle.m_nCount; ++k)
            points.Add(needle.m_pBuf[size_t(k)]);
        CSewFig fig;
        fig.Add(CSewFigSeg(SewFigRun, points, kNoColor));
        CExpander2 expander;
        expander.SetSewColor(m_Sewing.m_nRegionColor);
        expander.SetRunPitch(127);
        expander.SetRunType(RunEveryEdge);
        expander.SetUseRunBlock(0);
        CSew work;
        expander.Expand(fig, &work);
        m_pRegionSew->Append(std::move(work));
    }
    return 1;
}
