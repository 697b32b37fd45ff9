// CSewFigSeg: one piece of a sewing figure: a feed or a run along side 1, or a block (a band
// between side 1 and side 2 that the expander fills). The sides are Bezier anchor paths; a block
// also derives the matched needle-point pairs of its two sides.
#pragma once

#include "geometry/AnchorPoints.h"
#include "geometry/Points.h"
#include "geometry/internal/JointBlock.h"

#include "platform/core/base/Object.h"

#include <memory>
#include <new>

class CAffineTrans;
class CArchive;
class CColData;
class CDC;
class CEmbThreadColArray;
class CLLine;
template <class TPoint, class TCoord, class TRect, class TLine> class CPolylineBuf;

// Every value but feed and run counts as a block where only runs and blocks are told apart; the
// block names give the entry side and the exit side.
enum SewFigSegType : int {
    SewFigFeed = 0,
    SewFigRun = 1,
    SewFigBlock11 = 2,
    SewFigBlock12 = 3,
    SewFigBlock21 = 4,
    SewFigBlock22 = 5
};

// Archive form outside memory files: 0 and 1 the old forms (basic colour numbers, plain points),
// 2 thread-list colours and anchor sides.
enum SewFigSegFormatVersion : int {
    SewFigVersionBasic = 0,
    SewFigVersionBasicTwice = 1,
    SewFigVersionAnchors = 2
};

class CSewFigSeg : public CObject {
    DECLARE_SERIAL(CSewFigSeg)
public:
    CSewFigSeg() = default;
    // A block must have anchors on both sides or on neither; one empty side raises the
    // invalid-argument exception, here and in SetPoints.
    CSewFigSeg(SewFigSegType type, const CPoints& points, UINT color);
    CSewFigSeg(SewFigSegType type, const CAnchorPoints& side1, UINT color);
    CSewFigSeg(SewFigSegType type, CAnchorPoints&& side1, UINT color);
    CSewFigSeg(SewFigSegType type, const CAnchorPoints& side1, const CAnchorPoints& side2, UINT color);
    // Type, colour and sides; the point cache starts empty.
    CSewFigSeg(const CSewFigSeg& other);
    // The same, taking the other's sides.
    CSewFigSeg(CSewFigSeg&& other);
    CSewFigSeg& operator=(const CSewFigSeg& other);

    // A new segment made in the room given, as the figures of thousands of pieces are made.
    static std::unique_ptr<CSewFigSeg> MakeIn(CJointRoom& room, SewFigSegType type, CAnchorPoints&& side1,
                                              UINT color);
    // The same for a feed or run along plain positions (anchors without handles), read from
    // count points and kept as those, however many, until anchors are asked for.
    static std::unique_ptr<CSewFigSeg> MakeIn(CJointRoom& room, SewFigSegType type, const CPoint* points,
                                              int count, UINT color);
    // A segment made in a room goes back to its block.
    void operator delete(CSewFigSeg* seg, std::destroying_delete_t) noexcept {
        CJointBlockLink::Free(seg, seg->m_Joint);
    }

    static bool IsBlock(SewFigSegType type) { return type != SewFigFeed && type != SewFigRun; }

    SewFigSegType GetType() const { return m_Type; }
    void SetType(SewFigSegType type) { m_Type = type; }
    UINT GetColor() const { return m_nColor; }
    void SetColor(UINT color) { m_nColor = color; }

    // Each empties the point cache.
    void SetPoints(const CAnchorPoints& side1);
    void SetPoints(const CAnchorPoints& side1, const CAnchorPoints& side2);
    // Plain positions: all on side 1 for feeds and runs, alternating side 1, side 2 for blocks.
    void SetPoints(const CPoints& points);

    // Maps the sides' anchors (side 2 only for blocks) back through the mapping in place, as
    // SetPoints with inversely transformed copies would; the point cache empties.
    void InverseTransformSides(const CAffineTrans& map);

    CAnchorPoints& GetPoints1() { return Side1(); }
    const CAnchorPoints& GetPoints1() const { return Side1(); }
    // Side 1's anchor count, and the position of anchor i (which must exist), without making
    // anchors that are still kept as plain positions: what the expander reads of every feed and run.
    int GetSide1Size() const { return m_nPlain > 0 ? m_nPlain : int(m_Points1.GetSize()); }
    CPoint GetSide1Position(int i) const {
        return m_nPlain > 0 ? CPoint(PlainData()[i].x, PlainData()[i].y) : CPoint(m_Points1[i]);
    }
    // Each of side 1's positions in order as f(x, y), as GetSide1Position gives them.
    template <class F> void ForEachSide1Position(F f) const {
        if (m_nPlain > 0) {
            const Plain* plain = PlainData();
            for (int i = 0, n = m_nPlain; i < n; ++i)
                f(plain[i].x, plain[i].y);
            return;
        }
        for (INT_PTR i = 0, n = m_Points1.GetSize(); i < n; ++i)
            f(m_Points1[i].x, m_Points1[i].y);
    }
    CAnchorPoints& GetPoints2() { return m_Points2; }
    const CAnchorPoints& GetPoints2() const { return m_Points2; }
    // The needle points, worked out on first use: the side-1 positions of feeds and runs, the
    // matched pairs of blocks.
    const CPoints& GetPoints() const;
    int GetPointsCount() const { return GetSide1Size() + int(m_Points2.GetSize()); }

    // Entry and exit anchors by type; a default anchor for a type outside 0-5.
    CAnchorPoint GetStartPoint() const;
    CAnchorPoint GetEndPoint() const;

    // The figure as a preview: feeds dashed and runs solid along side 1; blocks as their edges
    // and rungs, or with bFill as filled quadrilaterals (with bDetail their row lines and edge
    // pieces, and every rung); bOutline adds the dashed edges and rungs of a block.
    void Draw(CDC* dc, int bFill, int bGrey, CColData* colData, int bOutline) const;
    // Filled, without outline or detail.
    void DrawSimple(CDC* dc, CColData* colData) const;
    // Adds a block's quadrilaterals to the context's clip region.
    void SetClipRegion(CDC* dc) const;

    // Never changes the segment: a block's sides are evened out in a copy.
    void Serialize(CArchive& ar) override;

    // How figure segments are archived. Every archive carries its own, with these defaults until
    // the host sets it, and it ends with the archive.
    struct SerialForm {
        SewFigSegFormatVersion m_Version = SewFigVersionAnchors;
        CColData* m_pColData = nullptr;                     // for the basic colour forms
        CEmbThreadColArray* m_pEmbThreadColArray = nullptr; // for the thread-list form
    };
    static SerialForm& Serial(CArchive& ar);

protected:
    void DrawCore(CDC* dc, int bFill, int bGrey, CColData* colData, int bOutline, int bDetail) const;
    // Both sides sampled at the union of their vertex positions, span by span, as pairs in the
    // satin form (side 1 at even indexes).
    CPoints GetPointsForBlock() const;
    // Flattens one side into the polyline; indexes (when given, one per anchor) receive where
    // each anchor landed.
    void MakeDrawPolylineForOneSide(CPolylineBuf<CPoint, int, CRect, CLLine>* polyline, const CAnchorPoints* side,
                                    int* indexes) const;

private:
    // Refuses a block with exactly one empty side.
    static void CheckSides(SewFigSegType type, const CAnchorPoints& side1, const CAnchorPoints& side2);
    // Side 1 as anchors, made from the plain positions first when it is still kept as those.
    // Like the point cache, made on first use, even through a const segment.
    CAnchorPoints& Side1() const {
        if (m_nPlain > 0)
            MakeSide1Anchors();
        return m_Points1;
    }
    void MakeSide1Anchors() const;
    // Side 1 becomes the plain positions given, replacing its anchors.
    void SetPlainSide1(const CPoint* points, int count);

    // Side 1 of a feed or run made from plain positions stays as those until its anchors are
    // asked for: up to plainRoom in the segment itself, so that a figure of thousands of pieces
    // that the expander reads and lets go takes no heap block for each piece, and more in one
    // block of plain positions, not the anchors (with their handles) of a long ring or spiral
    // that the expander only reads the positions of. While m_nPlain is above 0, m_Points1 is empty.
    static constexpr int plainRoom = 6;
    struct Plain {
        LONG x, y;
    };
    const Plain* PlainData() const { return m_pPlainMore ? m_pPlainMore.get() : m_Plain; }
    // The plain positions of another segment, copied.
    void CopyPlain(const CSewFigSeg& other);

    SewFigSegType m_Type = SewFigRun;
    UINT m_nColor = 103;
    mutable CPoints m_Points; // cache of GetPoints; empty until first asked for
    mutable CAnchorPoints m_Points1; // through Side1() only
    CAnchorPoints m_Points2;
    mutable int m_nPlain = 0;
    mutable Plain m_Plain[plainRoom] = {};
    mutable std::unique_ptr<Plain[]> m_pPlainMore; // the plain positions when more than plainRoom
    CJointBlockLink m_Joint;
};
