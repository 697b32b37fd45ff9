// CExpander2: the stitch expander. A caller sets an object's sewing attributes and then turns a
// sewing figure (Expand) or a single line (ExpandRun, ExpandTriple) into a stitch list. Settings
// persist between calls; every Expand rebuilds the working state, so one expander can expand
// several figures with the same settings. Used from one thread at a time.
#pragma once

#include "stitch/expander/Expander2Settings.h"

#include "platform/core/collections/Array.h"
#include "platform/core/base/Point.h"

#include <cstddef>
#include <memory>
#include <vector>

class CEXP2PointBuffer;
struct CEXP2RowScratch;
class CEXP2Seg;
class CEXP2SegArena;
class CJointRoom;
class CFPoint;
class CFPoints;
class CPoints;
class CPositionArray;
class CSew;
class CSewAppender;
class CSewFig;
class CSewFigSeg;
class CTransStampArray;
class CTransStampIndex;
enum SewSegType : int;

// How the last Expand ended. After an early stop the stitches made before it stay in the result.
enum class ExpandStatus {
    Complete,
    // A segment of a kind these settings cannot expand (a block while runs are sewn as fill rows,
    // or a kind outside 0 to 5); the figure was expanded up to it.
    UnsupportedSegment,
    // A feed without points, a run of fewer than two points or a block of fewer than two rungs;
    // the figure was expanded up to it.
    MalformedSegment,
    // An error while the stitches were laid; what was finished before it stays.
    Failed,
    OutOfMemory
};

// One piece of a figure of runs and feeds handed to ExpandPieces: a feed or a run whose points
// are nCount points from index nFirst of a point array shared by the pieces. The points are whole
// units within 16 bits, as a figure segment holds them.
struct CExpander2Piece {
    bool bFeed = false;
    int nFirst = 0;
    int nCount = 0;
};

class CExpander2 {
public:
    CExpander2();
    ~CExpander2();
    CExpander2(const CExpander2&) = delete;
    CExpander2& operator=(const CExpander2&) = delete;

    const CExpander2Settings& GetSettings() const { return m_Settings; }
    void SetSettings(const CExpander2Settings& settings) { m_Settings = settings; }

    void SetSewColor(UINT color) { m_Settings.m_nSewColor = color; }
    void SetRunPitch(int pitch) { m_Settings.m_nRunPitch = pitch; }
    void SetRunType(RUN_TYPE type) { m_Settings.m_RunType = type; }
    void SetThreadDensity(int density) { m_Settings.m_nThreadDensity = density; }
    void SetUseGrad(int use) { m_Settings.m_bUseGrad = use; }
    // A null pattern leaves the current one.
    void SetGradPat(const CGradPat* pattern);
    void SetGetGrad2ndColor(int use) { m_Settings.m_bGetGrad2ndColor = use; }
    void SetGrad2ndColor(UINT color) { m_Settings.m_nGrad2ndColor = color; }
    void SetUseTatami(int use) { m_Settings.m_bUseTatami = use; }
    void SetTatamiDeviation(int deviation) { m_Settings.m_nTatamiDeviation = deviation; }
    void SetTatamiPitch(int pitch) { m_Settings.m_nTatamiPitch = pitch; }
    void SetTurningPattern(TURNING_PATTERN pattern) { m_Settings.m_TurningPattern = pattern; }
    void SetPullCompLength(int length) { m_Settings.m_nPullCompLength = length; }
    void SetUseHalfStitch(int use) { m_Settings.m_bUseHalfStitch = use; }
    void SetStopPattern(STOP_PATTERN pattern) { m_Settings.m_StopPattern = pattern; }
    void SetUseTile(int use) { m_Settings.m_bUseTile = use; }
    void SetTilePattern(const CTilePat* pattern);
    void SetTileHight(int height) { m_Settings.m_nTileHeight = height; }
    void SetTileWidth(int width) { m_Settings.m_nTileWidth = width; }
    void SetTileColumnShift(int columns) { m_Settings.m_bTileColumnShift = columns; }
    void SetTileShiftPercent(int percent) { m_Settings.m_nTileShiftPercent = percent; }
    void SetTileDirection(int degrees) { m_Settings.m_nTileDirection = degrees; }
    void SetTileMirror(int horizontal, int vertical);
    // A null point leaves the current one.
    void SetTileBasePoint(const CPoint* point);
    void SetUseFeatherTop(int use) { m_Settings.m_bUseFeatherTop = use; }
    void SetUseFeatherBot(int use) { m_Settings.m_bUseFeatherBot = use; }
    void SetFeatherTopMaxLen(int length) { m_Settings.m_nFeatherTopMaxLen = length; }
    void SetFeatherBotMaxLen(int length) { m_Settings.m_nFeatherBotMaxLen = length; }
    void SetFeatherTopPat(const CFeatherPat* pattern);
    void SetFeatherBotPat(const CFeatherPat* pattern);
    void SetUseStamp(int use) { m_Settings.m_bUseStamp = use; }
    // Copies the stamps; with bFlipAngles every angle a becomes 360 - a. A null array leaves the
    // current stamps.
    void SetStampInfoArray(const CArray<CStampInfo, CStampInfo&>* stamps, int bFlipAngles);
    void SetUseBlockSewDir(int use) { m_Settings.m_bUseBlockSewDir = use; }
    void SetConstSewDir(int degrees) { m_Settings.m_nConstSewDir = degrees; }
    void SetUseRadial(int use) { m_Settings.m_bUseRadial = use; }
    void SetUsePiping(int use) { m_Settings.m_bUsePiping = use; }
    void SetPipingDensity(int density) { m_Settings.m_nPipingDensity = density; }
    void SetPipingPitch(int pitch) { m_Settings.m_nPipingPitch = pitch; }
    void SetPipingDeviation(int deviation) { m_Settings.m_nPipingDeviation = deviation; }
    void SetUseMotif1(int use) { m_Settings.m_Motif[0].m_bUse = use; }
    void SetMotif1Pat(const CTilePat& pattern) { m_Settings.m_Motif[0].m_Pat = pattern; }
    void SetMotif1Width(int width) { m_Settings.m_Motif[0].m_nWidth = width; }
    void SetMotif1Height(int height) { m_Settings.m_Motif[0].m_nHeight = height; }
    void SetMotif1HArrange(MotifHArrange arrange) { m_Settings.m_Motif[0].m_HArrange = arrange; }
    void SetMotif1VArrange(MotifVArrange arrange) { m_Settings.m_Motif[0].m_VArrange = arrange; }
    void SetMotif1HOffset(int offset) { m_Settings.m_Motif[0].m_nHOffset = offset; }
    void SetMotif1VOffset(int offset) { m_Settings.m_Motif[0].m_nVOffset = offset; }
    void SetMotif1HInterval(int interval) { m_Settings.m_Motif[0].m_nHInterval = interval; }
    void SetMotif1VInterval(int interval) { m_Settings.m_Motif[0].m_nVInterval = interval; }
    void SetUseMotif2(int use) { m_Settings.m_Motif[1].m_bUse = use; }
    void SetMotif2Pat(const CTilePat& pattern) { m_Settings.m_Motif[1].m_Pat = pattern; }
    void SetMotif2Width(int width) { m_Settings.m_Motif[1].m_nWidth = width; }
    void SetMotif2Height(int height) { m_Settings.m_Motif[1].m_nHeight = height; }
    void SetMotif2HArrange(MotifHArrange arrange) { m_Settings.m_Motif[1].m_HArrange = arrange; }
    void SetMotif2VArrange(MotifVArrange arrange) { m_Settings.m_Motif[1].m_VArrange = arrange; }
    void SetMotif2HOffset(int offset) { m_Settings.m_Motif[1].m_nHOffset = offset; }
    void SetMotif2VOffset(int offset) { m_Settings.m_Motif[1].m_nVOffset = offset; }
    void SetMotif2HInterval(int interval) { m_Settings.m_Motif[1].m_nHInterval = interval; }
    void SetMotif2VInterval(int interval) { m_Settings.m_Motif[1].m_nVInterval = interval; }
    void SetMotifRowOffset(int offset) { m_Settings.m_nMotifRowOffset = offset; }
    void SetMotifRunPitch(int pitch) { m_Settings.m_nMotifRunPitch = pitch; }
    void SetUseForcedDivision(int use) { m_Settings.m_bUseForcedDivision = use; }
    void SetUseRunBlock(int use) { m_Settings.m_bUseRunBlock = use; }
    void SetEXP2LineKind(EXP2_LK kind) { m_Settings.m_LineKind = kind; }

    // Replaces the result's contents by the stitches of the figure: stitch and feed segments with
    // fasten stitches where stitches border a feed or an end of the figure. The status (also kept
    // for GetLastStatus) says whether the figure was expanded to its end.
    ExpandStatus Expand(CSewFig& fig, CSew* result);
    // The same for the figure whose segments are these feeds and runs (points as a figure segment
    // holds them), without the figure: a generator's thousands of short pieces (cross stitches)
    // go straight into the needle points and the stitch segments. With bAppended the result is
    // the list that appending those stitches to an empty list (CSew::Append) gives, made in the
    // same pass; the segments of reuse (a list being let go of, another than the result) are then
    // used again in place for the new ones where nothing else holds them (CSewAppender::
    // ReuseSegmentsOf), and reuse is left empty unless it is shared.
    ExpandStatus ExpandPieces(const CFPoint* points, const CExpander2Piece* pieces, int count, CSew* result,
                              bool bAppended = false, CSew* reuse = nullptr);
    ExpandStatus GetLastStatus() const { return m_LastStatus; }
    // The figure segment before which the last Expand stopped; -1 when it did not stop at one.
    int GetLastStopSegment() const { return m_nStopSegment; }

    // Appends to the result the running stitches of one line, from the start position (a point
    // index and the fraction of the way to the next point) to the end position, sewn the number
    // of passes, with fasten stitches by the stop pattern. Sets the sew colour first.
    void ExpandRun(const CPoints& outline, int open, int startIndex, float startFraction, int endIndex,
                   float endFraction, RUN_TYPE runType, float pitch, int passes, STOP_PATTERN stop,
                   UINT color, CSew* result);
    // The same as a triple run (every stitch sewn forward, back and forward). The colour replaces
    // the sew colour unless it is 0xFFFFFFFF.
    void ExpandTriple(const CPoints& outline, int open, int startIndex, float startFraction, int endIndex,
                      float endFraction, RUN_TYPE runType, float pitch, STOP_PATTERN stop, UINT color,
                      CSew* result);

    // What the expander's segments and fills use while a figure expands.
    CEXP2PointBuffer& PointBuffer() { return *m_pPointBuffer; }
    const CEXP2PointBuffer& PointBuffer() const { return *m_pPointBuffer; }
    // The rest is made when it is first asked for: the plain pieces of runs and feeds (a
    // stippling's, a cross stitch's) need none of it.
    // Parallel-stitch division positions across the constant sewing direction.
    const CPositionArray& DivPositions() const;
    CPositionArray& DivPositions();
    // A run's inner points, emptied by each user: a figure of thousands of runs grows it once.
    CFPoints& RunScratch();
    // A run's own points as one list, for the runs that hold them without one.
    CFPoints& RunPathScratch();
    // The rows of the block being filled and the lists that sew them (CEXP2RowScratch).
    CEXP2RowScratch& RowScratch();
    // Stamp and tile outlines in design coordinates, and by place.
    const CTransStampArray& TransStamps() const;
    const CTransStampIndex& TransStampIndex() const;
    // The blocks' extent across the constant sewing direction.
    float GetExtentMin() const { return m_fExtentMin; }
    float GetExtentMax() const { return m_fExtentMax; }
    void WidenExtent(float lo, float hi);

private:
    // Expander segments live in the expander's arena: deleting one only destroys it, and the room
    // goes back when the figure is done.
    struct SegDelete {
        void operator()(CEXP2Seg* seg) const noexcept;
    };
    using SegPtr = std::unique_ptr<CEXP2Seg, SegDelete>;
    template <class Seg> SegPtr MakeSeg(const CSewFigSeg& seg);
    // The expander segment of a figure segment, or null when these settings make none.
    SegPtr Create(const CSewFigSeg& seg);
    // Cuts the needle-point buffer into segments of the kind and adds them to the result.
    void AddSewSeg(SewSegType type, CSew* result);
    // The steps of Expand that can fail.
    void ExpandSegments(CSewFig& fig, CSew* result);
    void JoinSegments();
    void WalkSegments(CSew* result);
    // WalkSegments over the first count pieces, each of them well formed, which read the points
    // from lowest to highest - 1.
    void WalkPieces(const CFPoint* points, const CExpander2Piece* pieces, int count, std::ptrdiff_t lowest,
                    std::ptrdiff_t highest, CSew* result);
    // Appends the fasten points, the route and the end fasten points, and cuts them into a
    // stitch segment.
    void SewRoute(CFPoints& route, STOP_PATTERN stop, CSew* result);

    // Division positions and stamp outlines shared by the figure's blocks.
    void CalculateParallelStitchDivPosition();
    void CreateTransformedStampPoints(const CSewFig& fig);
    // The centres of the programmable fill's tiles over the figure, and the tiles' size.
    void CreateProgStitchTileCentres(const CSewFig& fig, std::vector<CPoint>& centres, int& w, int& h);
    // The pattern's pieces placed at each centre at the size (negative: mirrored) and angle.
    void CreateTransformedPattern(int stampNumber, const CTilePat& pattern, float w, float h, int angle,
                                  const CPoint* centres, size_t count);

    // What holds, made on first use (a const reader may be the first).
    template <class T> static T& Made(std::unique_ptr<T>& made) {
        if (!made)
            made = std::make_unique<T>();
        return *made;
    }

    CExpander2Settings m_Settings;
    std::unique_ptr<CEXP2PointBuffer> m_pPointBuffer;
    mutable std::unique_ptr<CTransStampArray> m_pTransStamps;
    mutable std::unique_ptr<CTransStampIndex> m_pTransStampIndex;
    mutable std::unique_ptr<CPositionArray> m_pDivPositions;
    std::unique_ptr<CFPoints> m_pRunScratch;
    std::unique_ptr<CFPoints> m_pRunPathScratch;
    std::unique_ptr<CEXP2RowScratch> m_pRowScratch;
    std::unique_ptr<CEXP2SegArena> m_pSegArena; // before m_Segs: outlives the segments in it
    std::unique_ptr<CJointRoom> m_pJointRoom;   // where the stitch segments made are kept
    std::vector<SegPtr> m_Segs;                 // only during Expand
    float m_fExtentMin = 0.0f;
    float m_fExtentMax = 0.0f;
    ExpandStatus m_LastStatus = ExpandStatus::Complete;
    int m_nStopSegment = -1;
    // While set (ExpandPieces), the segments cut go here instead of into the result.
    CSewAppender* m_pAppender = nullptr;
};
