// CStitchSplitter: divides the stitches of one stitch-data object by a closed cut polygon into
// the stitches outside it and those inside it, each kept by the object's colour parts. A stitch
// that crosses the boundary is cut a little past the crossing, and a piece that starts or ends at
// a cut gets a short tie stitch so that the thread holds. The split tool's split uses both sides;
// the document's hoop division clips to one rectangle and keeps the inside only.
#pragma once

#include "editor/model/objects/stitchdata/ColorParts.h"

#include "geometry/PolylineBuf.h"
#include "stitch/model/Sew.h"

#include "platform/core/base/Point.h"
#include "platform/core/base/Types.h"
#include "platform/core/collections/TypedArrays.h"

#include <vector>

class CEmbOne;
class IViewFrame;

class CStitchSplitter {
public:
    // The message shown when a split leaves one side without stitches.
    static constexpr UINT kOneSideEmptyMessage = 666;
    // Two pieces of one side whose ends lie at most this far apart (squared design units) are
    // joined by one stitch along the cut instead of a feed.
    static constexpr LONGLONG kJoinDistanceSquared = 2500;
    // The tie stitch at a cut: its length, and the stitch length below which a run holds anyway.
    static constexpr double kTieLength = 3.0;
    static constexpr double kShortStitch = 4.0;

    // The polygon in design units (its closing edge implied); with report set, a split that
    // leaves a side empty is told through the frame's message box (when a frame is given).
    CStitchSplitter(const CPolylineBufI& polygon, int tolerance, CEmbOne* object, BOOL report,
                    IViewFrame* frame = nullptr);
    virtual ~CStitchSplitter();
    CStitchSplitter(const CStitchSplitter&) = delete;
    CStitchSplitter& operator=(const CStitchSplitter&) = delete;

    // The object's parts in sewing order, split: per side the stitches, the index of the first
    // segment of every part kept and the object's part index it came from. TRUE when both sides
    // received a segment.
    BOOL Split(CSew& outside, CSew& inside, CDWordArray& outsideFirstSegs, CDWordArray& insideFirstSegs,
               CDWordArray& outsidePartIds, CDWordArray& insidePartIds);
    // The inside only; TRUE when it received a segment. Never shows a message.
    BOOL Clip(CSew& inside);

    // The same walks over stitches given with their parts: each part from its entry's first
    // segment to the next entry's, partIds[k] the object's index of part k.
    BOOL SplitSew(const CSew& all, const CColorList& parts, const CWordArray& partIds, CSew& outside,
                  CSew& inside, CDWordArray& outsideFirstSegs, CDWordArray& insideFirstSegs,
                  CDWordArray& outsidePartIds, CDWordArray& insidePartIds);
    BOOL ClipSew(const CSew& all, const CColorList& parts, const CWordArray& partIds, CSew& inside);

    // Strictly inside: points on an edge or at a vertex are outside.
    BOOL PointInPolygon(double x, double y) const;
    BOOL PointInPolygon(const CPoint& p) const { return PointInPolygon(double(p.x), double(p.y)); }
    BOOL PointInOrOnPolygon(const CPoint& p) const;

    // What the crossing search finds for one stitch.
    struct Crossing {
        BOOL found = FALSE;
        BOOL two = FALSE;
        BOOL atStart = FALSE;
        BOOL atEnd = FALSE;
        // 0 the stitch touches the boundary from outside, 2 from inside, 1 it passes through.
        int kind = 0;
        CPoint c1;
        CPoint c2;
        // Three hits or more (a concave polygon): each change of side in order along the stitch,
        // its adjusted point and whether the stitch goes inside there.
        std::vector<CPoint> passes;
        std::vector<BOOL> entering;
    };
    Crossing FindCrossing(const CPoint& a, const CPoint& b) const { return FindCrossing(a, b, -1, -1); }

private:
    // With the sides of the stitch's ends when the caller knows them (1 inside, 0 not, -1 to be
    // found).
    Crossing FindCrossing(const CPoint& a, const CPoint& b, int aInside, int bInside) const;
    struct Run;
    struct Collector;
    BOOL Walk(const CSew& all, const CColorList& parts, const CWordArray& partIds, CSew* outside,
              CSew& inside, CDWordArray* outsideFirstSegs, CDWordArray& insideFirstSegs,
              CDWordArray* outsidePartIds, CDWordArray& insidePartIds);
    // The hit moved the tolerance on toward b, or onto the nearer stitch end when it lies closer
    // to an end than that.
    CPoint AdjustHit(double hx, double hy, const CPoint& a, const CPoint& b) const;
    void GatherParts(CSew& all, CColorList& parts, CWordArray& partIds) const;

    std::vector<CPoint> m_Polygon;
    // Each edge's box: a stitch whose box misses it cannot meet the edge.
    std::vector<CRect> m_EdgeBoxes;
    CRect m_rcPolygon;
    int m_nTolerance;
    CEmbOne* m_pObject;
    BOOL m_bReport;
    IViewFrame* m_pFrame;
    // While clipping, a stitch whose box misses the rectangle of the first and third corners has
    // no crossing.
    BOOL m_bClipping = FALSE;
};
