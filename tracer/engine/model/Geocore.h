// CGeocore: the lowest layer of the tracing engine's model (CGeocore <- CTrnw <- CFohcore <-
// CObjhst). It holds what the engine borrows from its program (the program interface and the
// program-wide values) and the pure geometry the layers above share: segment and point tests on
// integer and real polylines, outline orientation, the scan-line hit, the pseudo-angle, and the
// local frames in which items keep their points.
//
// Local frames: for one axis with scale s and frame edges lo and hi, a local coordinate p lies at
// base + s * p with base = lo when s >= 0 and hi when s < 0, evaluated in floating point and
// stored as a float. The inverse is (x - base) / s; a scale of 0 leaves the coordinate unchanged.
// Integer outputs round half away from zero.
#pragma once

#include "tracer/engine/model/ArrayStore.h"
#include "tracer/engine/model/Items.h"

#include "photolines/lines/FLPoint.h"

#include "platform/core/base/Rect.h"

#include <cstdint>
#include <vector>

class CCdpnts;
class CChvec;
class CPageGeometry;
class ITraceProgram;

class CGeocore {
public:
    static constexpr float kModelLimit = 96000.0f; // frames stay within -96000..96000
    static constexpr int kModelSize = 24000;

    CGeocore(ITraceProgram& program, CPageGeometry& page) : m_program(program), m_page(page) {}
    virtual ~CGeocore() = default;
    CGeocore(const CGeocore&) = delete;
    CGeocore& operator=(const CGeocore&) = delete;

    ITraceProgram& GetProgram() const { return m_program; }
    CPageGeometry& GetPage() const { return m_page; }

    // ---- Segments, polygons, outlines ----

    // Segment A (a, b) against segment B (c, d): 0 apart, 1 meeting (end points included), 2
    // parallel on different lines, 3 on one line with overlapping boxes.
    static int SegmentsIntersect(int ax, int ay, int bx, int by, int cx, int cy, int dx, int dy);
    static int SegmentsIntersectReal(float ax, float ay, float bx, float by, float cx, float cy, float dx, float dy);
    // The crossing of the infinite lines (a, b) and (c, d), rounded: 0 when they are parallel.
    static int LineIntersection(CPoint a, CPoint b, CPoint c, CPoint d, int& x, int& y);
    // 1 inside the closed polygon; the test line runs half a unit right of the point, so a point
    // on a left edge is inside and one on a right edge outside. 0 for fewer than 3 points.
    static int PointInPolygon(const CPoint* points, int count, int x, int y);
    static int PointNearSegment(int x, int y, CPoint a, CPoint b, int tolerance);
    // Segments count - 3 down to 1 first, then 0, then count - 2: the first within tolerance, or -1.
    static int FindNearSegment(const CPoint* points, int count, int tolerance, int x, int y);
    // 1 when some point differs from p by less than tolerance on both axes.
    static int PointNearAny(CFPoint p, int count, const CFPoint* points, float tolerance);
    static int LowestOutlinePoint(const OutlineRecord* records, int count);
    static int LowestOutlinePointRight(const OutlineRecord* records, int count);
    // 1 or 0 by the turning direction of the closed outline, -1 when it cannot be told.
    static int OutlineOrientation(int count, const OutlineRecord* records);
    // Reverses the coordinate pairs in place; the tags stay where they are.
    static void ReverseOutline(int count, OutlineRecord* records);
    // The hit of the horizontal segment (startX, y)-(endX, y) on the closed outline nearest to
    // startX: out gets its x, y and, as its tag, the edge's index. Null when nothing is hit or the
    // start lies on an edge along the scan line.
    static OutlineRecord* ScanLineHit(int count, OutlineRecord* out, float startX, float y, float endX,
                                      const OutlineRecord* records);
    // The angle from u = (u0, u1) to v = (v0, v1) as a number in -2000..2000 that grows with the
    // angle over the whole turn; 0 for a zero vector.
    static int PseudoAngle(CPoint u0, CPoint u1, CPoint v0, CPoint v1);

    // ---- Local frames ----

    static void FrameToWorld(const CFRect& frame, CFPoint& out, float x, float y, float sx, float sy);
    static void WorldToFrame(const CFRect& frame, CFPoint& out, float x, float y, float sx, float sy);
    static void ItemToWorld(const TraceItem* item, CFPoint& out, float x, float y);
    static void WorldToItem(const TraceItem* item, CFPoint& out, float x, float y);
    static void ItemToItem(const TraceItem* target, const TraceItem* source, CFPoint& out, float x, float y);
    static CPoint ItemToWorldOffset(const TraceItem* item, float x, float y, int ox, int oy);

    // Every point to a rounded design point; out holds at least points.size() entries.
    static void ItemPointsToWorld(const ItemPoints& points, CPoint* out, const CFRect& frame, float sx, float sy);
    // A new array of the design points (room for one more); empty for no array, an empty one or
    // failed memory.
    static std::vector<CPoint> NewWorldPoints(const ItemPoints* points, const CFRect& frame, float sx, float sy);
    // Points at a user scale in thousandths, rounded; a point equal to the last written one is
    // dropped unless keepDuplicates. Returns the number written (the first point always is).
    static int ItemPointsToUser(const CFRect& frame, std::vector<CPoint>& out, const ItemPoints& points, float sx,
                                float sy, int userScale, bool keepDuplicates);
    static std::vector<CPoint> NewUserPoints(const ItemPoints* points, const CFRect& frame, float sx, float sy,
                                             int userScale, int& n);
    static std::vector<CPoint> NewUserPointsKeepAll(const ItemPoints* points, const CFRect& frame, float sx,
                                                    float sy, int userScale, int& n);
    // The same with repeats kept, on a copy into which the sewing start is put as a point of its
    // own; startSegment then indexes that point.
    static std::vector<CPoint> NewUserPointsWithStart(const ItemPoints* points, const CFRect& frame, float sx,
                                                      float sy, int userScale, int& n, int& startSegment,
                                                      bool split, float fraction);
    static int ItemPointsToFLPoints(const CFRect& frame, std::vector<CFLPoint>& out, const ItemPoints& points,
                                    float sx, float sy, int userScale, bool keepDuplicates);

    // Extends a rectangle that already holds the first point by every point.
    static void BoundsOfPoints(CFRect& rect, const ItemPoints& points);
    static void ShiftPoints(ItemPoints& points, float dx, float dy);
    // The local point box of a line (other kinds leave width and height as they are); for an
    // area the same box of its own points.
    static void PointsSize(const TraceItem* line, float& width, float& height);
    static void AreaPointsSize(const TraceItem* area, float& width, float& height);
    // After any change of points: the points start at 0 again, the frame is their design box and
    // the extent keeps its margins unless they had collapsed.
    static void NormaliseLineFrame(LineItem* line);
    static void NormaliseAreaFrame(AreaItem* area);
    static void NormaliseFrame(TraceItem* item);

    // The drawn width of a line kind at a scale in thousandths: 8, twice the width, 12 at 1000.
    static int LineDrawWidth(const LineSewRecord& lineSew, int scale);
    static int PenWidth(const LineSewRecord& lineSew, int zoom);
    static void WidenedBounds(const LineSewRecord& lineSew, RECT& out, int zoom, const CFRect& rect);
    static void EnsureExtentMargin(CFRect& extent, const CFRect& frame, const LineSewRecord& lineSew);

    static int AreaContainsPoint(const AreaItem* area, int x, int y);
    static int HitItemSegment(const TraceItem* item, int x, int y, int tolerance);

    // ---- Chain codes to polylines (defined with the tracers in tracer/engine/image) ----
    // Polylines are in 1/8 pixel; an empty result stands for none.

    // The chain at the cursor (codes up to 255; the cursor moves past the 255), as the closed
    // outline of a region border: its pixel-crack corners up to 23 codes, the smoothed line above.
    // Empty for a chain shorter than its minimum, for 1 or 2 points, and on failure (flag set).
    static std::vector<CPoint> NextContourPolyline(CChvec& context, int chainIndex, int startX, int startY,
                                                   const uint8_t*& cursor);
    static int CornerPolyline(CChvec& context, std::vector<CPoint>& out, const uint8_t* codes, int n);
    static int SmoothContourPolyline(CChvec& context, std::vector<CPoint>& buffer, const uint8_t* codes, int n);
    // An 8-direction skeleton chain of n codes from (startX, startY); empty on failure (flag set),
    // also for more than 2015 points.
    static std::vector<CPoint> SkeletonPolyline(const uint8_t* codes, CChvec& context, int n, int startX,
                                                int startY);
    static int SmoothSkeletonPoints(CChvec& context, std::vector<CPoint>& buffer, const uint8_t* codes, int n);

    // ---- Point-run reduction and smoothing ----

    // Drops points whose removal moves the run by less than the reducer's tolerance; the ends are
    // kept. Runs of fewer than 7 points are returned as they are. Returns the new count.
    static int ReduceOpenRun(CCdpnts& reducer, CPoint* points, int n);
    // The same over a closed run (fewer than 9 points unchanged); at least 3 points come back.
    static int ReduceClosedRun(CPoint* points, CCdpnts& reducer, int n);
    // Merges the ends of very short segments and of small jogs between nearly parallel segments;
    // the input when that would make the outline cross itself or it has fewer than 5 points.
    static std::vector<CPoint> SmoothCorners(const std::vector<CPoint>& points);
    // max + min / 2 with the halves truncated, and the shift-based length estimate.
    static int OctagonalDistance(int dx, int dy);
    static int FastDistance(int dx, int dy);

    // The engine's rounding: half away from zero.
    static int Round(double v);

protected:
    ITraceProgram& m_program;
    CPageGeometry& m_page;
};
