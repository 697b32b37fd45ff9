/*
 * Keeps side 1 of a segment in one of two states, plain positions or anchors with handles, and
 * turns the first into the second when anchors are first asked for. While m_nPlain is above 0 the
 * plain state holds, so code that puts anchors into side 1 has to set it to 0. Needle points are
 * derived from the sides on demand and cached in m_Points, which SetPoints, assignment,
 * InverseTransformSides and loading empty. For a block, each side is flattened, the two are
 * sampled span by span at each other's vertices, and repeated pairs are dropped. Serialize writes
 * the anchors or, in the older forms, those derived points, which are dealt back to the sides on
 * load.
 */
#include "stitch/model/SewFigSeg.h"

#include "geometry/AffineTrans.h"
#include "geometry/EMath.h"
#include "stitch/model/internal/StoreForms.h"

#include "platform/core/archive/Archive.h"
#include "platform/core/base/Exceptions.h"
#include "platform/core/base/Hypot.h"
#include "geometry/PolylineBuf.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <new>
#include <utility>
#include <vector>

IMPLEMENT_SERIAL(CSewFigSeg, CObject, 0)

CSewFigSeg::SerialForm& CSewFigSeg::Serial(CArchive& ar) { return ar.Context<SerialForm>(); }

namespace {

CPoint PointAt(const CPolylineBufI& polyline, int i) {
    return polyline.m_pBuf[size_t(i)];
}

// Flattens a side; the number of anchors that landed in the polyline (all of them unless memory
// ran out), each one's polyline index in indexes.
int FlattenSide(CPolylineBufI* polyline, const CAnchorPoints& side, int* indexes) {
    if (side.GetSize() == 0)
        return 0;
    const CAnchorPoint& first = side[0];
    if (!polyline->MoveTo(first.x, first.y))
        return 0;
    polyline->Reserve(int(side.GetSize())); // a curve adds more; one that can't be had fails below
    if (indexes)
        indexes[0] = 0;
    for (INT_PTR k = 1; k < side.GetSize(); ++k) {
        const CAnchorPoint& a = side[k - 1];
        const CAnchorPoint& b = side[k];
        int ok = 0;
        // The handle leaving a and the one arriving at b each count only when flagged. With both
        // the span is an ordinary cubic; with one, that handle serves as both control points; with
        // neither it is a straight line.
        if (a.m_nFlags & CAnchorPoint::FlagCtrl2) {
            const CPoint& c2 = (b.m_nFlags & CAnchorPoint::FlagCtrl1) ? b.m_ctrl1 : a.m_ctrl2;
            ok = polyline->BezierTo(a.m_ctrl2.x, a.m_ctrl2.y, c2.x, c2.y, b.x, b.y);
        } else if (b.m_nFlags & CAnchorPoint::FlagCtrl1) {
            ok = polyline->BezierTo(b.m_ctrl1.x, b.m_ctrl1.y, b.m_ctrl1.x, b.m_ctrl1.y, b.x, b.y);
        } else {
            ok = polyline->LineTo(b.x, b.y);
        }
        // Anchors 0 to k - 1 have landed, so k is their number. Entries of indexes from k on are
        // left unwritten, and the caller must not read them.
        if (!ok)
            return int(k);
        // A curve adds several points and ends on its anchor, so the anchor's index is that of the
        // last point added so far.
        if (indexes)
            indexes[k] = polyline->m_nCount - 1;
    }
    return int(side.GetSize());
}

// One span of a side: its points, and the length from its first point to each later one.
struct Piece {
    const CPolylineBufI* polyline;
    int first;                  // polyline index of the span's first point
    int steps;                  // its points less one
    std::vector<double>& along; // along[i]: length to point i + 1; the caller's room, reused span by span
    double total = 0;

    Piece(const CPolylineBufI& p, int from, int to, std::vector<double>& room)
        : polyline(&p), first(from), steps(to - from), along(room) {}
    // Only a merge with a piece of more than one step reads the lengths (most spans are one
    // straight step on both sides): measured on demand.
    void Measure() {
        // The room is resized for each span, so two pieces that are merged with each other need
        // separate vectors.
        along.resize(size_t(steps));
        double sum = 0;
        for (int i = 0; i < steps; ++i) {
            const CPoint a = Vertex(i), b = Vertex(i + 1);
            // The coordinates become doubles before the subtraction, so a long step cannot
            // overflow an integer.
            sum += Hypot(double(b.x) - double(a.x), double(b.y) - double(a.y));
            along[size_t(i)] = sum;
        }
        total = steps > 0 ? along.back() : 0.0;
    }
    CPoint Vertex(int i) const { return PointAt(*polyline, first + i); }
};

CPoint Toward(CPoint a, CPoint b, double distance) {
    const double dx = double(b.x) - double(a.x), dy = double(b.y) - double(a.y);
    const double length = Hypot(dx, dy);
    // A step between two equal points has no direction, and dividing by its length would fail.
    if (length == 0)
        return a;
    return CPoint(CEMath::round(a.x + dx * distance / length), CEMath::round(a.y + dy * distance / length));
}

// This piece sampled at its own vertices and at the other piece's interior vertices, placed by
// their fraction of the span's length: exactly steps + other.steps points.
void Merge(const Piece& piece, const Piece& other, std::vector<CPoint>* out) {
    const int n = piece.steps, no = other.steps;
    const size_t target = out->size() + size_t(n + no);
    // v is the next vertex of this piece to put out, and s the step where the search for the next
    // fraction resumes. The fractions never decrease along a side, so neither has to go back.
    int v = 1, s = 0;
    // Unmeasured pieces have a total of 0, as does a side that stays on one point. No fractions
    // can be formed then, so the vertices are followed by copies of the last one.
    if (piece.total > 0 && other.total > 0) {
        for (int j = 0; j + 1 < no; ++j) {
            const double f = other.along[size_t(j)] / other.total;
            for (int i = s; i < n && v <= n; ++i) {
                const double g = piece.along[size_t(i)] / piece.total;
                // On a tie the sample is placed here and the vertex v is still put out later. The
                // other side does the same at its own vertex, so the duplicates face each other
                // and can be dropped as a pair.
                if (f <= g) {
                    const double before = i > 0 ? piece.along[size_t(i) - 1] : 0.0;
                    out->push_back(Toward(piece.Vertex(v - 1), piece.Vertex(v), piece.total * f - before));
                    s = i;
                    break;
                }
                out->push_back(piece.Vertex(v));
                ++v;
                s = i + 1;
            }
        }
    }
    for (; v <= n; ++v)
        out->push_back(piece.Vertex(v));
    while (out->size() < target)
        out->push_back(piece.Vertex(n));
}

// Both sides as long as the longer one, the shorter repeating its last anchor.
void Equalize(CAnchorPoints* side1, CAnchorPoints* side2) {
    CAnchorPoints* shorter = side1->GetSize() < side2->GetSize() ? side1 : side2;
    const INT_PTR target = std::max(side1->GetSize(), side2->GetSize());
    if (shorter->GetSize() == target)
        return;
    const CAnchorPoint last = shorter->GetAt(shorter->GetSize() - 1);
    while (shorter->GetSize() < target) {
        CAnchorPoint copy = last;
        shorter->Add(copy);
    }
}

// Anchor coordinates must fit the stored 16-bit values; with bPositionsOnly the handles that
// are not in use do not count (the old form stores only the points the curves pass through).
void CheckStorable(const CAnchorPoints& side, bool bActiveHandlesOnly) {
    for (const CAnchorPoint& a : side) {
        StoreForms::Signed16(a.x, "anchor x");
        StoreForms::Signed16(a.y, "anchor y");
        if (!bActiveHandlesOnly || (a.m_nFlags & CAnchorPoint::FlagCtrl1)) {
            StoreForms::Signed16(a.m_ctrl1.x, "control point x");
            StoreForms::Signed16(a.m_ctrl1.y, "control point y");
        }
        if (!bActiveHandlesOnly || (a.m_nFlags & CAnchorPoint::FlagCtrl2)) {
            StoreForms::Signed16(a.m_ctrl2.x, "control point x");
            StoreForms::Signed16(a.m_ctrl2.y, "control point y");
        }
    }
}

// Appends to each side; both grow once, as a figure of many short pieces makes many sides.
void SplitPoints(SewFigSegType type, const CPoints& points, CAnchorPoints* side1, CAnchorPoints* side2) {
    const bool block = CSewFigSeg::IsBlock(type);
    const int n = points.GetSize();
    const INT_PTR first1 = side1->GetSize(), first2 = side2->GetSize();
    side1->SetSize(first1 + (block ? (n + 1) / 2 : n));
    if (block)
        side2->SetSize(first2 + n / 2);
    for (int i = 0; i < n; ++i) {
        if (block && i % 2)
            points.GetAt(i, &(*side2)[first2 + i / 2]);
        else
            points.GetAt(i, &(*side1)[first1 + (block ? i / 2 : i)]);
    }
}

// The anchor of a plain position: no handles.
CAnchorPoint PlainAnchor(LONG x, LONG y) {
    CAnchorPoint anchor;
    anchor.x = x;
    anchor.y = y;
    return anchor;
}

// The memory test comes first, so the version set on a memory archive has no effect on its
// colours.
StoreForms::ColorForm SewFigSegColorFormOf(CArchive& ar) {
    using StoreForms::ColorForm;
    if (StoreForms::IsMemoryArchive(ar))
        return ColorForm::ThreadList;
    switch (CSewFigSeg::Serial(ar).m_Version) {
    case SewFigVersionBasic:
        return ColorForm::Basic;
    case SewFigVersionBasicTwice:
        return ColorForm::BasicTwice;
    default:
        return ColorForm::ThreadList;
    }
}

} // namespace

// Only emptiness is compared. Sides of different non-zero lengths pass and are evened out when
// needle points are derived or anchors are stored, and side 2 of a feed or run is not looked at.
void CSewFigSeg::CheckSides(SewFigSegType type, const CAnchorPoints& side1, const CAnchorPoints& side2) {
    if (IsBlock(type) && (side1.GetSize() == 0) != (side2.GetSize() == 0))
        throw CInvalidArgException("a block needs anchors on both sides");
}

CSewFigSeg::CSewFigSeg(SewFigSegType type, const CPoints& points, UINT color) : m_Type(type), m_nColor(color) {
    SetPoints(points);
}

// Side 2 is empty here, so a block passes the check only if side1 is empty too.
CSewFigSeg::CSewFigSeg(SewFigSegType type, const CAnchorPoints& side1, UINT color)
    : m_Type(type), m_nColor(color), m_Points1(side1) {
    CheckSides(type, m_Points1, m_Points2);
}

CSewFigSeg::CSewFigSeg(SewFigSegType type, CAnchorPoints&& side1, UINT color)
    : m_Type(type), m_nColor(color), m_Points1(std::move(side1)) {
    CheckSides(type, m_Points1, m_Points2);
}

CSewFigSeg::CSewFigSeg(SewFigSegType type, const CAnchorPoints& side1, const CAnchorPoints& side2, UINT color)
    : m_Type(type), m_nColor(color), m_Points1(side1), m_Points2(side2) {
    CheckSides(type, m_Points1, m_Points2);
}

// The segment is built in storage taken from the room, and the link to its block is set only once
// construction has succeeded. From then on deleting the segment finds the block through m_Joint.
std::unique_ptr<CSewFigSeg> CSewFigSeg::MakeIn(CJointRoom& room, SewFigSegType type, CAnchorPoints&& side1,
                                               UINT color) {
    CJointBlock* block = nullptr;
    void* at = room.Take(sizeof(CSewFigSeg), 1, &block);
    CSewFigSeg* seg = nullptr;
    try {
        seg = ::new (at) CSewFigSeg(type, std::move(side1), color);
    } catch (...) {
        // Placement new does not give the storage back when the constructor throws, and no segment
        // exists yet whose deletion would do it.
        block->Release(); // the part that was not made
        throw;
    }
    seg->m_Joint.Set(block);
    return std::unique_ptr<CSewFigSeg>(seg);
}

std::unique_ptr<CSewFigSeg> CSewFigSeg::MakeIn(CJointRoom& room, SewFigSegType type, const CPoint* points,
                                               int count, UINT color) {
    if (count < 0)
        AfxThrowInvalidArgException();
    // Blocks are not kept as plain positions; they go through the anchor constructor and its
    // check. With side 2 empty, that check raises the exception for a block with any points and
    // accepts a count of 0.
    if (IsBlock(type)) {
        CAnchorPoints side;
        side.SetSize(count);
        for (int k = 0; k < count; ++k) {
            side[k].x = points[k].x;
            side[k].y = points[k].y;
        }
        return MakeIn(room, type, std::move(side), color);
    }
    CJointBlock* block = nullptr;
    void* at = room.Take(sizeof(CSewFigSeg), 1, &block);
    CSewFigSeg* seg = nullptr;
    try {
        seg = ::new (at) CSewFigSeg;
    } catch (...) {
        block->Release(); // the part that was not made
        throw;
    }
    seg->m_Joint.Set(block);
    seg->m_Type = type;
    seg->m_nColor = color;
    seg->SetPlainSide1(points, count);
    return std::unique_ptr<CSewFigSeg>(seg);
}

// Up to six positions go into the segment itself; a seventh moves the whole list to the heap. The
// point cache is left alone, so this suits a segment whose cache is still empty, as in MakeIn.
void CSewFigSeg::SetPlainSide1(const CPoint* points, int count) {
    m_Points1.RemoveAll();
    // PlainData prefers the heap buffer whenever there is one, so an old buffer left here would
    // hide positions written to m_Plain.
    m_pPlainMore.reset();
    Plain* to = m_Plain;
    if (count > plainRoom) {
        m_pPlainMore = std::make_unique_for_overwrite<Plain[]>(size_t(count));
        to = m_pPlainMore.get();
    }
    for (int k = 0; k < count; ++k)
        to[k] = {points[k].x, points[k].y};
    m_nPlain = count;
}

// The other segment must not be this one: resetting the buffer first would destroy the positions
// about to be copied. Assignment tests for that before calling.
void CSewFigSeg::CopyPlain(const CSewFigSeg& other) {
    m_pPlainMore.reset();
    Plain* to = m_Plain;
    if (other.m_nPlain > plainRoom) {
        m_pPlainMore = std::make_unique_for_overwrite<Plain[]>(size_t(other.m_nPlain));
        to = m_pPlainMore.get();
    }
    const Plain* from = other.PlainData();
    std::copy(from, from + std::max(other.m_nPlain, 0), to);
    m_nPlain = other.m_nPlain;
}

// The anchors are built in a local list and moved in before the plain positions are given up, so
// if memory runs out while building, side 1 is still complete in its plain state.
void CSewFigSeg::MakeSide1Anchors() const {
    CAnchorPoints side;
    side.SetSize(m_nPlain);
    const Plain* plain = PlainData();
    for (int k = 0; k < m_nPlain; ++k) {
        side[k].x = plain[k].x;
        side[k].y = plain[k].y;
    }
    m_Points1 = std::move(side);
    m_nPlain = 0;
    m_pPlainMore.reset();
}

// The joint link is not copied. The copy does not lie in the other segment's block, so it must not
// give back a part of it when deleted.
CSewFigSeg::CSewFigSeg(const CSewFigSeg& other)
    : CObject(other), m_Type(other.m_Type), m_nColor(other.m_nColor), m_Points1(other.m_Points1),
      m_Points2(other.m_Points2) {
    CopyPlain(other);
}

CSewFigSeg::CSewFigSeg(CSewFigSeg&& other)
    : CObject(other), m_Type(other.m_Type), m_nColor(other.m_nColor), m_Points1(std::move(other.m_Points1)),
      m_Points2(std::move(other.m_Points2)), m_nPlain(other.m_nPlain),
      m_pPlainMore(std::move(other.m_pPlainMore)) {
    // Positions in the heap buffer have already moved with the pointer; those held in the segment
    // itself have to be copied. The limit keeps the copy within m_Plain when the count is above
    // six.
    std::copy(other.m_Plain, other.m_Plain + std::min(other.m_nPlain, plainRoom), m_Plain);
    // With its heap buffer gone, a count left above 0 would make the other segment read positions
    // it no longer has.
    other.m_nPlain = 0;
}

// m_Joint stays as it is, since it says where this segment lies and not what it holds. No move
// assignment is declared, so assigning from a temporary copies as well.
CSewFigSeg& CSewFigSeg::operator=(const CSewFigSeg& other) {
    if (this != &other) {
        m_Type = other.m_Type;
        m_nColor = other.m_nColor;
        m_Points1 = other.m_Points1;
        m_Points2 = other.m_Points2;
        CopyPlain(other);
        m_Points.RemoveAll();
    }
    return *this;
}

// Side 2 stays, so for a block the new side 1 is checked against the side 2 already there. The
// check runs before any change, and a refused call leaves the segment as it was.
void CSewFigSeg::SetPoints(const CAnchorPoints& side1) {
    CheckSides(m_Type, side1, m_Points2);
    m_Points1 = side1;
    // A count left above 0 would hide the new anchors from GetSide1Size, and the next call of
    // Side1 would overwrite them with the old positions.
    m_nPlain = 0;
    m_pPlainMore.reset();
    m_Points.RemoveAll();
}

void CSewFigSeg::SetPoints(const CAnchorPoints& side1, const CAnchorPoints& side2) {
    CheckSides(m_Type, side1, side2);
    m_Points1 = side1;
    m_Points2 = side2;
    m_nPlain = 0;
    m_pPlainMore.reset();
    m_Points.RemoveAll();
}

// The points are read in full before the cache is emptied, so the list returned by this segment's
// own GetPoints may be passed in.
void CSewFigSeg::SetPoints(const CPoints& points) {
    CAnchorPoints side1, side2;
    SplitPoints(m_Type, points, &side1, &side2);
    CheckSides(m_Type, side1, side2);
    m_Points1 = std::move(side1);
    m_Points2 = std::move(side2);
    m_nPlain = 0;
    m_pPlainMore.reset();
    m_Points.RemoveAll();
}

void CSewFigSeg::InverseTransformSides(const CAffineTrans& map) {
    map.InverseTransform(&Side1());
    if (IsBlock(m_Type))
        map.InverseTransform(&m_Points2);
    m_nPlain = 0;
    m_pPlainMore.reset();
    m_Points.RemoveAll();
}

const CPoints& CSewFigSeg::GetPoints() const {
    // An empty list doubles as the mark for not yet made, so a segment without points is worked
    // out again on each call.
    if (m_Points.GetSize() == 0) {
        if (IsBlock(m_Type)) {
            m_Points = GetPointsForBlock();
        } else {
            // Reading through GetSide1Position leaves plain positions as they are; going through
            // Side1 would build anchors just to read their coordinates.
            for (int i = 0; i < GetSide1Size(); ++i)
                m_Points.Add(GetSide1Position(i));
        }
    }
    return m_Points;
}

// The first digit of a block's name picks the side: Block21 starts at the first anchor of side 2.
// That side must have an anchor.
CAnchorPoint CSewFigSeg::GetStartPoint() const {
    switch (m_Type) {
    case SewFigFeed:
    case SewFigRun:
    case SewFigBlock11:
    case SewFigBlock12:
        if (m_nPlain > 0)
            return PlainAnchor(PlainData()[0].x, PlainData()[0].y);
        return m_Points1.GetAt(0);
    case SewFigBlock21:
    case SewFigBlock22:
        return m_Points2.GetAt(0);
    }
    return CAnchorPoint();
}

// The second digit picks the side here: Block12 ends at the last anchor of side 2, Block21 at the
// last of side 1. As in GetStartPoint, plain positions are answered without being turned into
// anchors.
CAnchorPoint CSewFigSeg::GetEndPoint() const {
    switch (m_Type) {
    case SewFigFeed:
    case SewFigRun:
    case SewFigBlock11:
    case SewFigBlock21:
        if (m_nPlain > 0)
            return PlainAnchor(PlainData()[m_nPlain - 1].x, PlainData()[m_nPlain - 1].y);
        return m_Points1.GetAt(m_Points1.GetSize() - 1);
    case SewFigBlock12:
    case SewFigBlock22:
        return m_Points2.GetAt(m_Points2.GetSize() - 1);
    }
    return CAnchorPoint();
}

void CSewFigSeg::MakeDrawPolylineForOneSide(CPolylineBufI* polyline, const CAnchorPoints* side, int* indexes) const {
    FlattenSide(polyline, *side, indexes);
}

CPoints CSewFigSeg::GetPointsForBlock() const {
    CPoints result;
    if (Side1().GetSize() == 0 || m_Points2.GetSize() == 0)
        return result;
    // Sides of different lengths (which only hand-built blocks have) are evened out as storing
    // does, so that every span has a partner.
    const CAnchorPoints* side1 = &Side1();
    const CAnchorPoints* side2 = &m_Points2;
    CAnchorPoints even1, even2;
    if (Side1().GetSize() != m_Points2.GetSize()) {
        even1 = Side1();
        even2 = m_Points2;
        Equalize(&even1, &even2);
        side1 = &even1;
        side2 = &even2;
    }
    const size_t m = size_t(side1->GetSize());
    // Points are compared in packed form, so two that pack to the same word count as equal.
    const auto stored = [](const CPoint& p) { return CPoints::Pack(p.x, p.y); };
    const auto straight = [](const CAnchorPoints& side) {
        for (const CAnchorPoint& a : side)
            if (a.m_nFlags & (CAnchorPoint::FlagCtrl1 | CAnchorPoint::FlagCtrl2))
                return false;
        return true;
    };
    if (m >= 2 && straight(*side1) && straight(*side2)) {
        // Every span is one straight step on both sides (as the divided blocks are): the walk
        // below samples each span's end twice and keeps the anchors facing each other, each pair
        // that repeats the one kept before it gone but the last. Made here without the walk.
        std::vector<CPoint> kept;
        kept.reserve(2 * m);
        for (size_t k = 0; k < m; ++k) {
            const CPoint a = static_cast<const CPoint&>((*side1)[INT_PTR(k)]);
            const CPoint b = static_cast<const CPoint&>((*side2)[INT_PTR(k)]);
            // The first pair is always kept, so kept.end()[-2] and kept.back() exist from the
            // second on and hold the last pair kept. Sides A, A, B and X, X, Y give A, X, B, Y,
            // while A, B, B and X, Y, Y keep all three pairs because the last one stays.
            if (k > 0 && k + 1 < m && stored(a) == stored(kept.end()[-2]) && stored(b) == stored(kept.back()))
                continue;
            kept.push_back(a);
            kept.push_back(b);
        }
        result.SetPoints(kept.data(), int(kept.size()));
        return result;
    }
    std::vector<int> indexes1(m), indexes2(m);
    CPolylineBufI p1, p2;
    // If memory ran out on one side, only the spans that both sides completed are paired.
    const int landed =
        std::min(FlattenSide(&p1, *side1, indexes1.data()), FlattenSide(&p2, *side2, indexes2.data()));
    if (p1.m_nCount < 2 || p2.m_nCount < 2)
        return result;

    std::vector<CPoint> a{PointAt(p1, 0)}, b{PointAt(p2, 0)};
    // Each list ends with one point less than the two polylines have together: polylines of 3 and
    // 5 points give 1 + 2 + 4 = 7, so neither list has to grow.
    a.reserve(size_t(p1.m_nCount) + size_t(p2.m_nCount));
    b.reserve(a.capacity());
    std::vector<double> along1, along2;
    for (int k = 1; k < landed; ++k) {
        Piece s1(p1, indexes1[size_t(k) - 1], indexes1[size_t(k)], along1);
        Piece s2(p2, indexes2[size_t(k) - 1], indexes2[size_t(k)], along2);
        // Merge needs the totals of both pieces, so they are measured together or not at all. Two
        // single steps have no inner vertices to place, and each just puts out its end twice.
        if (s1.steps > 1 || s2.steps > 1) {
            s1.Measure();
            s2.Measure();
        }
        Merge(s1, s2, &a);
        Merge(s2, s1, &b);
    }
    // The last pair repeats the end of the last span. A span's end is sampled twice where the
    // spans meet: a pair that repeats the pair kept before it goes, compared as the list stores
    // them, except the last pair, which always stays.
    const size_t pairs = a.size() - 1;
    std::vector<CPoint> kept;
    kept.reserve(2 * pairs);
    // a and b have equal sizes, so r indexes both. If no span landed, each holds just its first
    // point, pairs is 0 and the result is empty.
    for (size_t r = 0; r < pairs; ++r) {
        if (r > 0 && r + 1 < pairs && stored(a[r]) == stored(kept.end()[-2]) &&
            stored(b[r]) == stored(kept.back()))
            continue;
        kept.push_back(a[r]);
        kept.push_back(b[r]);
    }
    result.SetSize(int(kept.size()));
    result.SetRange(0, kept.data(), int(kept.size()));
    return result;
}

void CSewFigSeg::Serialize(CArchive& ar) {
    CObject::Serialize(ar);
    const bool memory = StoreForms::IsMemoryArchive(ar);
    const SerialForm& serial = Serial(ar);
    // Memory archives take the anchor form whatever version is set, just as they take thread-list
    // colours.
    const bool anchorForm = memory || serial.m_Version == SewFigVersionAnchors;
    const StoreForms::ColorForm form = SewFigSegColorFormOf(ar);
    if (ar.IsStoring()) {
        if (anchorForm) {
            // The anchor form stores the handles too, so even those not in use have to fit. The
            // checks run before the type and colour are written.
            CheckStorable(Side1(), false);
            CheckStorable(m_Points2, false);
        } else {
            CheckStorable(Side1(), true);
            CheckStorable(m_Points2, true);
        }
        ar << StoreForms::Unsigned16(m_Type, "figure segment type")
           << StoreForms::StoreColor(form, m_nColor, serial.m_pColData, serial.m_pEmbThreadColArray);
        if (!anchorForm) {
            // The older forms hold needle points only: a block's curves come back as the positions
            // sampled along them, and a run's handles are lost.
            CPoints points = GetPoints();
            points.Serialize(ar);
            return;
        }
        // The constructors and SetPoints refuse such a block, but SetType and edits through
        // GetPoints1 or GetPoints2 are not checked. Equalize below also relies on neither side
        // being empty.
        if (IsBlock(m_Type) && (Side1().GetSize() == 0) != (m_Points2.GetSize() == 0))
            StoreForms::Refuse("a block with one empty side cannot be stored");
        CAnchorPoints side1 = Side1(), side2 = m_Points2;
        if (IsBlock(m_Type) && side1.GetSize() > 0)
            Equalize(&side1, &side2);
        side1.Serialize(ar);
        side2.Serialize(ar);
        return;
    }

    WORD type = 0, color = 0;
    ar >> type >> color;
    // The type has to be set before the points are read, because SplitPoints deals them out by it.
    m_Type = SewFigSegType(type);
    m_nColor = StoreForms::LoadColor(form, color, serial.m_pColData, serial.m_pEmbThreadColArray);
    // Called for its effect: any plain positions become anchors now and m_nPlain drops to 0.
    // Otherwise they would hide the loaded anchors and later replace them.
    Side1(); // a load appends to the anchors
    if (anchorForm) {
        m_Points1.Serialize(ar);
        m_Points2.Serialize(ar);
    } else {
        CPoints points;
        points.Serialize(ar);
        SplitPoints(m_Type, points, &m_Points1, &m_Points2);
    }
    if (IsBlock(m_Type)) {
        // In the older forms, a block stored with a single point and loaded into an empty segment
        // ends up here: the point goes to side 1 and side 2 gets none.
        if ((m_Points1.GetSize() == 0) != (m_Points2.GetSize() == 0))
            StoreForms::Refuse("a stored block has one empty side");
        // Sides from the older forms stay as dealt, so an odd point count leaves them one apart
        // until GetPointsForBlock evens out its copies.
        if (anchorForm && m_Points1.GetSize() > 0)
            Equalize(&m_Points1, &m_Points2);
    }
    m_Points.RemoveAll();
}
