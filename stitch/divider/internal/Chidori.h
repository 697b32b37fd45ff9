// CChidori: zigzag blocks of a fixed width along a polyline, and the outline moved inwards by the
// width. At every vertex one point is placed on each of two rails that run at half the width on
// either side of the line; the points alternate rail 1, rail 2 in the blocks. Where the two
// rails' crossings lie far apart (a wide corner) the sharp-corner type decides: the zigzag crosses
// over to the other rail (the rails swap, which GetIsSwitched reports), or a corner treatment is
// built.
#pragma once

#include "stitch/divider/DividerEnums.h"
#include "stitch/model/SewFigSeg.h"

#include "geometry/FLine.h"
#include "geometry/Points.h"
#include "geometry/PolylineBuf.h"

#include <vector>

class CSewFig;

class CChidori {
public:
    CChidori(int width, SharpCornerType sharpCorner, ZigzagBlockOutputType output)
        : m_nWidth(width), m_SharpCornerType(sharpCorner), m_OutputType(output) {}
    CChidori(const CChidori&) = default;
    CChidori& operator=(const CChidori&) = default;
    virtual ~CChidori() = default;

    // Appends the blocks (colour 103) along the polyline, and for satin output the runs that join
    // a column split at a very sharp corner. bOpen 0: the last vertex joins the first.
    void MakeChidoriBlock(const CPolylineBufI& polyline, CSewFig* fig, int bOpen);
    // 1 when the rails of the last MakeChidoriBlock ended swapped (the closing joint of a closed
    // outline not counted).
    int GetIsSwitched() const { return m_bSwitched; }
    // Appends the closed outline moved inwards by the width; nothing when no segment is longer
    // than the width.
    void MakeReducedOutline(const CPolylineBufI& outline, CPolylineBufI* out) const;

    // The working values of the joint at one vertex.
    struct Joint {
        CPoint prevStart, vertex, newEnd; // the previous segment ends, the new one starts, at the vertex
        CFLine prevSeg, newSeg;
        CFLine p1, p2; // the previous rails
        CFLine n1, n2; // the new rails
        CPoint x1, x2; // the rails' rounded crossings
    };

protected:
    // The rails of segment a->b: rail 1 on its right, rail 2 on its left (exchanged with bSwap).
    void get_both_side_line(const CFLine& seg, int bSwap, CFLine* rail1, CFLine* rail2) const;
    // The joint at one vertex; may exchange the new rails and toggle *pSwap. The corner
    // treatments it calls keep to one point pair for under-sewing.
    void chidori_exec(Joint& j, int* pSwap);
    // The fallback corner of sharp-corner type 0 where the crossing lies far from the vertex.
    void chidori_expert_revise(Joint& j);
    // Sharp-corner type 1 at a wide joint.
    void VerySharpCorner(const Joint& j);
    void CornerCut(const Joint& j);

    // The current point list becomes a block of the kind among the pieces produced.
    void CloseBlock(SewFigSegType kind);
    void AddPoint(const CPoint& p) { m_Current.Add(p); }
    void AddPair(const CPoint& a, const CPoint& b) {
        m_Current.Add(a);
        m_Current.Add(b);
    }

    int m_nWidth = 0;
    int m_bSwitched = 0;
    SharpCornerType m_SharpCornerType = SharpCornerCrossOver;
    ZigzagBlockOutputType m_OutputType = ZigzagForSatin;

    // Working state of one MakeChidoriBlock.
    struct Piece {
        SewFigSegType kind;
        CPoints points;
    };
    CPoints m_Current;             // the points of the block being built
    std::vector<Piece> m_Produced; // closed blocks and joining runs, in order
};
