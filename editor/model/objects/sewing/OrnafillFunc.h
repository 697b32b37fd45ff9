// COrnafillFunc: the region-stitch library's satin, cross, concentric-circle, radial and spiral
// stitches, and its offset outlines, for the outline objects. A region comes as float polygons
// (element 0 the outer outline, the others holes, closing points repeated or not); a result comes
// back as a sewing figure of runs and feeds in the given colour. A generation runs on a worker
// thread under the time limit (CGenerationRunner), while the application keeps the window alive: when the
// time is up the generation is asked to stop, the worker is joined and the figure is left as it
// was. Rings, rays, spirals and crosses of a small region are tried on the calling thread first,
// and go to the worker only when they take longer than the quiet wait. One adapter serves one
// generation at a time.
#pragma once

#include "editor/model/objects/path/RegionPolylines.h"
#include "shared/generation/GenerationRunner.h"

#include "geometry/FPoint.h"
#include "stitch/model/SewFig.h"

#include <atomic>
#include <chrono>
#include <functional>
#include <vector>

struct tagOFRegion;
struct tagOFStitches;
struct tagOFFlatStitches;
struct tagOFOffsetPaths;
struct tagOFSatinParam;
struct tagOFCrossParam;
struct tagOFRadialParam;
struct tagOFCCircleParam;
struct tagOFSpiralParam;
class IDesignApplication;
struct CExpander2Piece;

// The library's entry points, which a test may replace by its own.
struct COrnafillCalls {
    using Cancel = const std::atomic<bool>*;
    int (*satin)(const tagOFRegion*, const tagOFSatinParam*, tagOFStitches*, Cancel);
    int (*cross)(const tagOFRegion*, const tagOFCrossParam*, tagOFStitches*, Cancel);
    int (*radial)(const tagOFRegion*, const tagOFRadialParam*, tagOFStitches*, Cancel);
    int (*ccircle)(const tagOFRegion*, const tagOFCCircleParam*, tagOFStitches*, Cancel);
    int (*spiral)(const tagOFRegion*, const tagOFSpiralParam*, tagOFStitches*, Cancel);
    int (*offset)(const tagOFRegion*, float, int, tagOFOffsetPaths*);
    // The crosses as one point array; without it the pieces are made from `cross`.
    int (*crossFlat)(const tagOFRegion*, const tagOFCrossParam*, tagOFFlatStitches*, Cancel) = nullptr;

    // The library's own functions.
    static const COrnafillCalls& Library();
};

class COrnafillFunc {
public:
    // How long one generation may take.
    static constexpr std::chrono::milliseconds kTimeLimit = CGenerationRunner::kDefaultTimeLimit;

    // The application keeps the window alive while a generation runs; without one the caller
    // just waits.
    explicit COrnafillFunc(std::chrono::milliseconds timeLimit = kTimeLimit,
                           const COrnafillCalls& calls = COrnafillCalls::Library(),
                           IDesignApplication* application = nullptr)
        : m_TimeLimit(timeLimit), m_Calls(calls), m_pApplication(application) {}
    virtual ~COrnafillFunc() = default;

    // Each generation appends to the figure; densities are in tenths of stitches per millimetre
    // (line spacing 200 / density) and one that is not positive makes nothing. An empty polygon
    // array raises the invalid-argument exception before the library is called. Travels longer
    // than the kind's threshold become feeds, shorter ones runs. A generation that runs out of
    // time, or for which no worker thread can be had, leaves the figure as it was; an exception
    // inside the library reaches the caller, except from the satin.

    // Satin from the start toward the end point; a satin that fails leaves the figure as it was.
    // A positive pull compensation moves the turns of the zigzags outwards by that many units.
    void MakeSatinStitch(const CPolylineBufFArray& polygons, float density, int option1, int option2,
                         int pullCompensation, UINT color, const CFPoint& start, const CFPoint& end, CSewFig* out);
    // Crosses of the size on a grid through the third point, each sewn `repeat` times, from the
    // first point toward the second. Every travel is a feed.
    void MakeCrossStitch(const CPolylineBufFArray& polygons, int size, int repeat, UINT color, const CFPoint& first,
                         const CFPoint& second, const CFPoint& third, CSewFig* out, float minArm, float minCover);
    // The same crosses as the expander's plain pieces (CExpander2::ExpandPieces) instead of a
    // figure: the points that figure's segments would hold into points, one piece per run or feed
    // of it, both lists emptied first, made on the worker that made the library's result (a
    // finish set for this generation is dropped). True when the generation finished in time.
    bool MakeCrossPieces(const CPolylineBufFArray& polygons, int size, int repeat, const CFPoint& first,
                         const CFPoint& second, const CFPoint& third, float minArm, float minCover,
                         std::vector<CFPoint>& points, std::vector<CExpander2Piece>& pieces);
    // What a caller does with the pieces on the thread that made them (a worker, or the calling
    // thread for short work), before they and the library's result are let go of there: run only when the library returned nonzero in time
    // (what it makes counts only when the generation then also finished in time).
    using PiecesUse = std::function<void(const std::vector<CFPoint>& points, const std::vector<CExpander2Piece>& pieces)>;
    // The same crosses handed to use instead of to the caller's lists: the pieces and the stitches
    // made of them stay in the cache of the thread that made the library's result.
    bool MakeCrossPieces(const CPolylineBufFArray& polygons, int size, int repeat, const CFPoint& first,
                         const CFPoint& second, const CFPoint& third, float minArm, float minCover,
                         const PiecesUse& use);
    void MakeRadialStitch(const CPolylineBufFArray& polygons, float density, UINT color, const CFPoint& first,
                          const CFPoint& second, const CFPoint& centre, CSewFig* out);
    // Rings about the centre; the spacing is held below the region's reach from the centre.
    void MakeCCircleStitch(const CPolylineBufFArray& polygons, float density, UINT color, const CFPoint& first,
                           const CFPoint& second, const CFPoint& centre, CSewFig* out);
    // The same rings as plain pieces, as MakeCrossPieces makes the crosses.
    bool MakeCCirclePieces(const CPolylineBufFArray& polygons, float density, const CFPoint& first,
                           const CFPoint& second, const CFPoint& centre, std::vector<CFPoint>& points,
                           std::vector<CExpander2Piece>& pieces);
    bool MakeCCirclePieces(const CPolylineBufFArray& polygons, float density, const CFPoint& first,
                           const CFPoint& second, const CFPoint& centre, const PiecesUse& use);
    void MakeSpiralStitch(const CPolylineBufFArray& polygons, float density, UINT color, const CFPoint& first,
                          const CFPoint& second, CSewFig* out);
    // The same spiral as plain pieces, as MakeCrossPieces makes the crosses.
    bool MakeSpiralPieces(const CPolylineBufFArray& polygons, float density, const CFPoint& first,
                          const CFPoint& second, std::vector<CFPoint>& points,
                          std::vector<CExpander2Piece>& pieces);
    bool MakeSpiralPieces(const CPolylineBufFArray& polygons, float density, const CFPoint& first,
                          const CFPoint& second, const PiecesUse& use);
    // The closed outlines of the region (input 0 the outer outline, the others holes) moved by the
    // distance, rounded to whole units; out gets one polyline per path.
    void MakeOffsetPaths(const std::vector<CPolylineBufI>& input, float distance, int option,
                         std::vector<CPolylineBufI>& out);

    // What the caller does with the figure of the next generation, done on the worker that made
    // it (the library's result is then also turned into the figure there), before the figure (as
    // finish leaves it) is appended to the caller's; LastFinished then says whether the generation
    // counts. Dropped once that generation has run.
    void SetFinish(std::function<void(CSewFig&)> finish) { m_Finish = std::move(finish); }
    // What the caller does on its own thread while the next generation runs (CGenerationRunner's
    // meanwhile). Dropped once that generation has started, or failed to.
    void SetMeanwhile(std::function<void()> meanwhile) { m_Meanwhile = std::move(meanwhile); }
    // Whether the last generation returned nonzero within the time limit.
    bool LastFinished() const { return m_bLastFinished; }

private:
    // The library call on a worker under the time limit, its result handed to convert(result,
    // fig) (on the worker when a finish is set): true when it returned nonzero in time. After false
    // the figure is not to be used.
    // With `here` the work is tried on the calling thread first (CGenerationRunner::TryHere), for
    // a region that IsShortOrnafillWork judges likely short.
    template <class Param, class Result, class Convert>
    bool Generate(int (*call)(const tagOFRegion*, const Param*, Result*, COrnafillCalls::Cancel),
                  const tagOFRegion& region, const Param& param, CSewFig& fig, Convert convert, bool here = false);
    // The same with the result (either form) turned into the expander's plain pieces on the thread
    // that made it (OrnafillResultToPieces) and handed to use there.
    template <class Param, class Result>
    bool GeneratePieces(int (*call)(const tagOFRegion*, const Param*, Result*, COrnafillCalls::Cancel),
                        const tagOFRegion& region, const Param& param, float travelLimit, bool backward,
                        const PiecesUse& use, bool here = false);

    std::chrono::milliseconds m_TimeLimit;
    COrnafillCalls m_Calls;
    IDesignApplication* m_pApplication; // borrowed
    std::function<void(CSewFig&)> m_Finish;
    std::function<void()> m_Meanwhile;
    bool m_bLastFinished = false;
};

// Whether the library's rings, rays or spiral on the region at the line spacing (or its crosses
// at their size) are likely short work, a few milliseconds, worth trying on the calling thread
// first: a small bounding box for the spacing, few points and holes, and (with a centre) the
// farthest outline point few spacings from it. Only likely: a jagged outline can take a hundred
// times as long, which the try's budget stops.
bool IsShortOrnafillWork(const tagOFRegion& region, float spacing, const CFPoint* centre);

// The stitch result as the expander's plain pieces of runs and feeds, appended to points and
// pieces: what OrnafillResultToFigure (without pull compensation) would make segments of, with
// `backward` as there.
void OrnafillResultToPieces(const tagOFStitches& result, float travelLimit, std::vector<CFPoint>& points,
                            std::vector<CExpander2Piece>& pieces, bool backward = false);
// The same from a result as one point array, read forward.
void OrnafillResultToPieces(const tagOFFlatStitches& result, float travelLimit, std::vector<CFPoint>& points,
                            std::vector<CExpander2Piece>& pieces);

// The stitch result as figure segments of the colour, appended to out: runs stay runs, a travel
// whose ends lie at most `travelLimit` apart becomes a run and a longer one a feed. With a positive
// pull compensation the turns of zigzag runs are moved outwards by it. With `backward` the result
// is sewn from its end back: its pieces in the other order, each one's points turned round.
void OrnafillResultToFigure(const tagOFStitches& result, UINT color, float travelLimit, int pullCompensation,
                            CSewFig* out, bool backward = false);
