// CTrnw: the walks over the line network. Lines do not refer to junction objects: the ends that
// meet at one junction form a chain through the lines' link slots, linked forward from its first
// element to its last, each link stored on both sides (X's forward slot at end a holds Y with kind
// b, Y's back slot at end b holds X with kind a). Tree links (kinds 0 and 1) make each connected
// network a tree; closing links (2 and 3) close its cycles. Walks that move a junction point follow
// every link, walks over the tree follow tree links only.
//
// An end value is 0 (start) or 1 (end); 2 and 3 name the same ends reached through a closing link.
// Any other value stops a walk at once.
//
// A damaged network (from a file or a fault) could send a walk round for ever: every walk stops
// after as many steps as the model has link slots and counts a walk fault. Valid networks never
// reach the limit.
#pragma once

#include "tracer/engine/model/Geocore.h"
#include "tracer/engine/model/Objlst.h"

#include <memory>

class CTrnw : public CGeocore {
public:
    using CGeocore::CGeocore;
    ~CTrnw() override = default;

    // The element of the junction chain reached from (line, end) by its links the given way: the
    // first one back, the last one forward; each step adds 1 to count and sets end to its kind.
    // Without followClosing it stops before a closing link.
    LineItem* Walk(WalkWay way, LineItem* line, bool followClosing, int& count, BYTE& end) const;
    // The first element of the chain holding (line, end), its end in end, and in count the number
    // of other line ends in the chain.
    LineItem* JunctionChain(LineItem* line, BYTE& end, int& count) const;
    // The head of the line's tree and the end a walk over it starts from (0, or 1 when the
    // head's start is tree-linked to the head itself).
    LineItem* FindTreeHead(LineItem* line, BYTE& end) const;
    // The next line of the depth-first walk over tree links with the end it is entered by; null
    // when the walk is back at (startLine, startEnd). From a head and the end FindTreeHead gives,
    // every line of the tree comes once.
    LineItem* NextInTree(LineItem* line, BYTE startEnd, BYTE& end, LineItem* startLine) const;

    // The first line of the given colour along the chain from (line, end) the given way, passing
    // over other colours (and, with sewnOnly, lines without a line kind); null at a closing or
    // missing link.
    LineItem* SameColour(WalkWay way, LineItem* line, bool sewnOnly, BYTE& end, int colour) const;
    // The head of the line's colour run (the lines of its colour connected through lines of it).
    LineItem* FindColourRunHead(LineItem* line, bool sewnOnly, BYTE& end) const;
    LineItem* NextInColourRun(LineItem* line, BYTE& end, LineItem* startLine, BYTE startEnd, bool sewnOnly) const;
    // The resumable route over a colour run that the stitch conversion sews: state 1 while
    // descending, 2 after a line was returned for sewing, 0 at the end.
    LineItem* NextInSewingRoute(LineItem* line, BYTE& end, LineItem* startLine, BYTE startEnd, int& state) const;

    // Makes (line, end) the first element of its junction chain, moving the closing links that
    // hang on the chain's old ends along.
    void RotateJunctionChain(LineItem* line, BYTE end) const;
    // Makes the chain of (line, end) the root of its tree; returns the chain's first element.
    LineItem* ReRootTree(LineItem* line, BYTE end) const;
    // Turns every line's tree back link to the end through which a walk from (line, end) enters it.
    void OrientTree(LineItem* line, BYTE end) const;
    // The line's end point, then per other element of the chain of (line, end) its point next to
    // the junction, all in the line's frame; without the own point with skipOwn. Null when no
    // other end is there.
    std::unique_ptr<ItemPoints> JunctionNeighbourPoints(LineItem* line, BYTE end, bool skipOwn) const;

    // Calls visit(line, end) for the head and every further line of its tree in walk order; false
    // (and a walk fault) when the walk does not end within the model's lines.
    template <class Visit>
    bool ForEachInTree(LineItem* head, BYTE end, Visit visit) const {
        int budget = m_nLineItems + 1;
        BYTE e = end;
        for (LineItem* line = head; line; line = NextInTree(line, end, e, head)) {
            if (--budget < 0) {
                ReportWalkFault();
                return false;
            }
            visit(line, e);
        }
        return true;
    }
    template <class Visit>
    bool ForEachInColourRun(LineItem* head, BYTE end, bool sewnOnly, Visit visit) const {
        int budget = m_nLineItems + 1;
        BYTE e = end;
        for (LineItem* line = head; line; line = NextInColourRun(line, e, head, end, sewnOnly)) {
            if (--budget < 0) {
                ReportWalkFault();
                return false;
            }
            visit(line, e);
        }
        return true;
    }

    // Bounds, as integer rectangles (each edge rounded, an empty width or height widened to 1),
    // united from the empty rectangle (2147483647, 2147483647, -2147483647, -2147483647).
    static CRect EmptyBounds() { return CRect(2147483647, 2147483647, -2147483647, -2147483647); }
    static void UniteBounds(RECT& rect, const RECT& other);
    void TreeFrameBounds(RECT& rect, LineItem* head, BYTE end) const;
    void TreeExtentBounds(RECT& rect, LineItem* head, BYTE end) const;
    void ColourRunFrameBounds(BYTE end, LineItem* head, RECT& rect) const;
    void ColourRunExtentBounds(BYTE end, LineItem* head, RECT& rect) const;
    int GetTreeFrameBounds(TraceItem* item, RECT& rect) const;
    // A line with wholeTree: its tree's extents; a line without it and an area: its own extent
    // with left and top rounded down and right and bottom up. 0 and the empty rectangle for
    // other kinds.
    int GetItemBounds(bool wholeTree, TraceItem* item, RECT& rect) const;
    void AddItemBounds(bool wholeTree, TraceItem* item, RECT& rect) const;

    // How many walks stopped at the step limit since the model was made.
    int GetWalkFaults() const { return m_nWalkFaults; }

    // ---- Gap closing of traced trees ----

    // One free line end of a tree: its design position, the line and the point (0 or last).
    struct TreeEnd {
        float x = 0.0f, y = 0.0f;
        LineItem* line = nullptr;
        int point = 0;
    };
    // Joins every free end of the tree that lies within tx, ty of another end onto it with a
    // closing link, and extends every other free end by (tx + ty - 1) x 2 -> 1, 0 without a head.
    int CloseTreeGaps(LineItem* head, float tx, float ty);
    // Moves the last point out by endLength and the first by startLength, each away from the
    // first point of the line at least that far from it, plus 0.5 a coordinate.
    static void ExtendLineEnd(float startLength, float endLength, ItemPoints& points);

    // ---- Region outlines with holes ----

    // The work record of one outline's holes: the last scan-line hit and the outline index and
    // position of the last bridge point.
    struct RegionRecord {
        OutlineRecord hit;
        int bridgeIndex = 0;
        float bridgeX = 0.0f, bridgeY = 0.0f;
    };
    // The area's outline in output units ((design + offset) x userScale / 1000) with every hole
    // joined to it by a bridge along the x axis of the frame turned by the fill angle; empty when
    // the area has fewer than 3 points.
    std::vector<CFLPoint> BuildRegionOutline(RegionRecord& record, const AreaItem* area, int userScale, float offsetX,
                                             float offsetY) const;
    // Splices the hole in after the outline edge its bridge meets -> the new count, 0 (outline
    // unchanged) when the hole's turning cannot be told or the bridge meets nothing.
    static int SpliceHole(std::vector<OutlineRecord>& outline, RegionRecord& record, std::vector<OutlineRecord> hole);
    static int CompareHoles(const OutlineRecord& a, const OutlineRecord& b);

    // ---- Sewing order by colour ----

    // The colour that stands for every item without one: 65 in the Japanese edition, else 94.
    int DefaultColourId() const;
    // A line's colour; an area's region colour when it is sewn; the default for any other item
    // and for negative values.
    int OrderColour(const TraceItem* item) const;
    // Appends the colour unless listed; the default colour, when last, stays last.
    int AddColourOnce(int count, int colour, std::vector<int>& list) const;
    // The areas of the model list by colour (colours in order of first appearance, the default
    // last), each colour's areas in list order, state 0 -> 1.
    int OrderAreasByColour(const CObjlst& model, CObjlst& out) const;
    // The lines likewise, each colour's lines grouped by the colour runs they belong to -> 1.
    int OrderLinesByColour(const CObjlst& model, CObjlst& out, bool sewnOnly) const;
    // The next item from the list's cursor at which new sewing starts, or null at the end.
    TraceItem* NextRunStart(CObjlst& list, const CObjlst* other, TraceItem* given, bool sewnOnly) const;

protected:
    void CloseOneEnd(std::vector<TreeEnd>& table, int entry, float tx, float ty, float extension);
    void CloseGap(std::vector<TreeEnd>& table, int partner, LineItem* line, bool atEnd, int own);

    int WalkLimit() const { return 4 * m_nLineItems + 4; }
    void ReportWalkFault() const { ++m_nWalkFaults; }

    // The number of live line items (copies and snapshots included): the link slots are four
    // times as many.
    int m_nLineItems = 0;

private:
    mutable int m_nWalkFaults = 0;
};
