// CDivider: turns one outline into a sewing figure of runs and blocks that the stitch expander
// then sews: a run, zigzag blocks or a motif line along the outline, or the closed region's inside
// cut into blocks sewn in a searched order with runs between them, optionally on the outline
// first inset for an underlay. Build one with the method and its parameters and call Divide once
// or more; each call is independent of the others (only the status and the zigzag switch are
// kept), and dividers on different threads share nothing.
#pragma once

#include "stitch/divider/DividerEnums.h"
#include "stitch/patterns/TilePat.h"

#include "geometry/PolylineBuf.h"

class CSewFig;

// What the last failure of a divider was; it is never reset.
enum DividerStatus : int { DividerOk = 0, DividerFillFailed = 1, DividerOutOfMemory = 2 };

class CDivider {
public:
    // angle: the sewing direction of an interior division in degrees. runTimes: passes of a run
    // (1 along the outline, 2 there and back, ...). width: the zigzag width, or the inset of the
    // underlay types. openPath: for zigzag blocks, non-zero for an open path. The pattern (copied;
    // may be null) and the four motif values are the motif line's.
    CDivider(DivideType type, int angle, int runTimes, int width, int openPath, const CTilePat* pattern,
             int motif1, int motif2, int motif3, int motif4, MotifHArrange hArrange, MotifVArrange vArrange,
             UnderRunRouteType route, SharpCornerType sharpCorner, ZigzagBlockOutputType zigzagOutput);
    CDivider(const CDivider&) = default;
    CDivider& operator=(const CDivider&) = default;
    ~CDivider() = default;

    // Appends the method's figure segments for the closed outline (its last point repeats the
    // first) to fig. startIndex and endIndex are the outline points where an interior division
    // begins and ends sewing; one outside the outline counts as 0. 1 on success or when the method
    // has nothing to report; 0 when the interior division or the inset failed (GetStatus says
    // which), fig then as it was.
    int Divide(const CPolylineBufI& outline, CSewFig* fig, int startIndex, int endIndex);
    // The same for a float outline: the interior and underlay types only; the others add nothing
    // and return 1.
    int Divide(const CPolylineBufF& outline, CSewFig* fig, int startIndex, int endIndex);

    int GetIsChidoriSwitched() const { return m_bChidoriSwitched; }
    DividerStatus GetStatus() const { return DividerStatus(m_nStatus); }

protected:
    // One run segment along the outline, walked m_nRunTimes times.
    void MakeRunBlock(const CPolylineBufI& outline, CSewFig* fig) const;
    // The interior division of the closed outline (no repeated last point), which it rotates in
    // place; bShrink insets the blocks for an underlay.
    int MakeNaibuBlock(CPolylineBufF* outline, int startIndex, int endIndex, CSewFig* fig, int bShrink,
                       int bSecondOrder);
    // The underlay types: the outline re-based at startIndex and inset. floatRebased, when given,
    // stands in for the integer outline where an inset cannot be found.
    int DivideInset(const CPolylineBufI& outline, CSewFig* fig, int startIndex,
                    const CPolylineBufF* floatOutline);

private:
    int m_nStatus = DividerOk;
    DivideType m_DivideType;
    int m_nSewAngle;
    int m_nRunTimes;
    int m_nWidth;
    int m_bOpenPath;
    CTilePat m_TilePat;
    int m_nMotif1;
    int m_nMotif2;
    int m_nMotif4;
    int m_nMotif3;
    MotifHArrange m_MotifHArrange;
    MotifVArrange m_MotifVArrange;
    int m_bChidoriSwitched = 0;
    UnderRunRouteType m_UnderRunRouteType;
    SharpCornerType m_SharpCornerType;
    ZigzagBlockOutputType m_ZigzagBlockOutputType;
};
