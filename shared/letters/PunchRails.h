// The two rails of a satin column as the punch tools of the editor and the font maker build them
// click by click: straight and curved points, traced runs, the settling of a rail's last piece,
// the cutting of a click, the previews that follow the pointer and the balancing of a traced click
// pair by arc length. Anchors are in design (letter) units; the pieces drawn on the window come out
// in its pixels through the caller's conversion. No windows.
#pragma once

#include "geometry/AnchorPoints.h"
#include "geometry/FPoint.h"
#include "geometry/PolylineBuf.h"

#include "platform/core/base/Point.h"
#include "platform/core/base/Types.h"

#include <functional>
#include <limits>
#include <vector>

// One click on a rail: the punch mode in force and the number of anchors it added to the rail.
struct AddModeNumPunch {
    int m_nMode = 0;
    int m_nCount = 0;
};

// A rail point in the window's pixels.
using PunchRailToDevice = std::function<CPoint(CPoint)>;

// What a rail's new last anchor keeps of its flags when the anchors after it are cut away.
enum class EPunchRailEnd {
    InControlOnly,      // 0x10 when its in-control was active, else 0
    InControlOrAsItWas, // 0x10 when its in-control was active, else the flags unchanged
};

// What a balancing may leave; by default it takes any result.
struct SPunchRailLimits {
    // The most anchors a rail may hold: a balancing that would make more changes nothing.
    INT_PTR maxAnchors = std::numeric_limits<INT_PTR>::max();
    // A balancing that would leave the click pair no anchor of its own changes nothing.
    bool keepClickAnchors = false;
};

// Appends an anchor whose point and both control points are `at`.
void AppendPunchRailAnchor(CAnchorPoints& rail, CPoint at, int flags);

// Called after a curved anchor was appended: finishes the section from the third-to-last anchor A
// to the second-to-last B. A's out-control := c1 when active; when B's in-control is active it
// becomes c2 and B's out-control turns active too. Fewer than 3 anchors: nothing.
void SetPunchRailSectionControls(CAnchorPoints& rail, CPoint c1, CPoint c2);

// A straight or curved click at `at` (`device` in pixels): appends its anchor and gives the piece
// that is final now (`settled`) and the one that may still change with the next point (`pending`),
// both in pixels and empty where there is none. Straight: flags 0, settled the line from the rail's
// previous point. Curved: flags 0x01 for a first anchor, else 0x10; when the previous anchor is a
// curve point the section before it gets its arc controls (rounded).
void AddPunchRailPoint(CAnchorPoints& rail, CPoint at, CPoint device, bool curved, const PunchRailToDevice& toDevice,
                       CPolylineBufI& settled, CPolylineBufI& pending);

// A traced run appended after the rail's last anchor (the rail not empty): each point rounded half
// away from zero as a plain anchor; `settled` the polyline from that anchor through the run, pixels.
void AppendPunchRailPath(CAnchorPoints& rail, const CFPoints& path, const PunchRailToDevice& toDevice,
                         CPolylineBufI& settled);

// Gives the rail's last section its final control points: the thirds of the chord with 2 anchors
// (integer division), the arc controls of the last three anchors with more (truncated); only the
// active ones.
void SettlePunchRailEnd(CAnchorPoints& rail);

// The rail's new last anchor leads nowhere: its out-control goes onto the point, its flags as
// `keep` says.
void CleanPunchRailEnd(CAnchorPoints& rail, EPunchRailEnd keep);

// The rail's last anchor loses its out-control (flag and point) when it had one.
void DropPunchRailOutControl(CAnchorPoints& rail);

// Drops a click of `count` anchors from the rail's end: with more anchors than that, the rail is
// cut by `count` and its new end cleaned (in-control flag only); otherwise only its first anchor
// stays.
void CutPunchRailClick(CAnchorPoints& rail, int count);

// A column as it is finished (both rails of at least 2 anchors): both ends settled, rail 0 cut to
// rail 1's size with its new end cleaned as `keep` says, then on both the control flags checked
// and the corners marked.
void FinishPunchColumn(CAnchorPoints& rail0, CAnchorPoints& rail1, EPunchRailEnd keep);

// The pending piece that follows the pointer `mouse` (pixels) from the rail's end, without edge
// tracing: nothing for an empty rail, the straight line from the last anchor unless `curved` and
// the last anchor a curve point; then the section before it with its arc controls followed by the
// arc to the pointer. Controls truncated.
void PunchRailMovePreview(const CAnchorPoints& rail, bool curved, CPoint mouse, const PunchRailToDevice& toDevice,
                          CPolylineBufI& pending);

// The rail's pending piece after the other rail's click was taken back: empty unless its last
// anchor is a curve point, then the line between its two anchors or, with more, the arc between
// its last two.
void PunchRailPreviewAfterTakeBack(const CAnchorPoints& rail, const PunchRailToDevice& toDevice, CPolylineBufI& preview);

// The rail from the anchor at the index to its end as one polyline, every section a cubic through
// the controls whatever the flags.
void PunchFlattenSideFrom(const CAnchorPoints& rail, INT_PTR index, CPolylineBufI& polyline);
// cum[j]: the length from the first vertex to vertex j + 1.
std::vector<double> PunchCumulativeLengths(const CPolylineBufI& polyline);
// The point at the distance along the section from vertex i - 1 to vertex i, rounded; the section's
// start when it has no length.
CPoint PunchPointAtDistance(const CPolylineBufI& polyline, int i, double distance);
// The polyline's vertices 1 to n merged with its points at the other polyline's relative vertex
// positions, padded with its last vertex to n + m points.
std::vector<CPoint> PunchMergeByArcLength(const CPolylineBufI& polyline, const std::vector<double>& own,
                                          const std::vector<double>& other, int n, int m);
bool PunchSideHasAnchorAt(const CAnchorPoints& rail, CPoint point);

// After the column's last click pair (count0 anchors on rail 0, count1 on rail 1): both pairs' runs
// resampled by arc length to lists of equal length whose entries join corresponding places, pairs
// that repeat or hold no anchor of either rail dropped. Returns the new count of both clicks, or -1
// when the rails were left as they were.
int BalancePunchRails(CAnchorPoints& rail0, CAnchorPoints& rail1, int count0, int count1,
                      const SPunchRailLimits& limits = {});
