// The outline design file's writer: header, SYSENV, the tile, motif and colour tables and the
// network, in the fields of the format number chosen.
#include "tracer/engine/file/OutlineFile.h"
#include "tracer/engine/file/internal/CoordLimit.h"
#include "tracer/engine/file/internal/SewAttrFields.h"

#include "tracer/engine/top/Othc.h"

#include "charts/ColData.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <map>
#include <unordered_map>
#include <vector>

namespace {

// The numbers items carry in the file: their ids, unless a sub-area's id is 10000 or more. A
// reader takes an own number above 9999 for an item of the design and subtracts 10000, so such a
// sub-area would come back as a design item under another item's number: the items are then
// numbered afresh, sub-areas first, so that every number stays unique and sub-areas below 10000.
class FileNumbers {
public:
    // An item that Build did not number falls back to its own id, so a link to an item outside the
    // visited lists still yields a value.
    int Of(const TraceItem* item) const {
        if (!m_renumbered)
            return item->id;
        const auto it = m_numbers.find(item);
        return it == m_numbers.end() ? item->id : it->second;
    }
    // One sub-area with an id of 10000 or more switches the renumbering on for the whole design,
    // since mixing old and new numbers could give two items the same one. With sub-areas 12 and
    // 10002 and one top item 5, the sub-areas become 1 and 2 and the top item 3. Without such an
    // id the map stays empty and Of returns plain ids.
    void Build(const std::vector<TraceItem*>& top, const std::vector<TraceItem*>& children) {
        m_renumbered = false;
        m_numbers.clear();
        for (const TraceItem* c : children)
            if (c->id >= 10000)
                m_renumbered = true;
        if (!m_renumbered)
            return;
        int next = 1;
        for (const TraceItem* c : children)
            m_numbers.emplace(c, next++);
        for (const TraceItem* t : top)
            m_numbers.emplace(t, next++);
    }

private:
    bool m_renumbered = false;
    std::unordered_map<const TraceItem*, int> m_numbers;
};

// The largest number of nodes a tree of the old formats may have.
constexpr int kMaxTreeNodes = 899;

// Writes one design to a file that is already open. The format is copied from the model at
// construction, so the model's format number must be set before then. WriteSysenv comes first,
// then WriteBody, which fills the number map and the model's shared tile, motif and colour tables
// before any record refers to them by index.
class OutlineWriter {
public:
    OutlineWriter(COthc& model, const CColData& database)
        : m_model(model), m_file(model.m_file), m_format(model.m_nFileFormat), m_db(database) {}

    bool WriteSysenv(const SysenvRecord& in);
    bool WriteBody();

private:
    bool Ok() const { return m_file.m_nError == 0; }
    void Ints(std::initializer_list<int> values) {
        for (int v : values)
            m_file.WriteInt(v);
    }
    // Rounds to whole numbers or keeps the fraction, as the caller asks. Both ways write two
    // fields, so the field count of a record does not depend on the choice.
    void Point(float x, float y, bool whole) {
        if (whole) {
            m_file.WriteInt(RoundHalfAway(x));
            m_file.WriteInt(RoundHalfAway(y));
        } else {
            m_file.WriteReal(x);
            m_file.WriteReal(y);
        }
    }
    // The count goes ahead of the coordinates, and the points array is not touched when the count
    // is zero.
    void PointList(const TraceItem* item, bool whole) {
        const int n = int(item->PointCount());
        m_file.WriteInt(n);
        for (int i = 0; i < n; ++i)
            Point((*item->points)[size_t(i)].x, (*item->points)[size_t(i)].y, whole);
    }
    int ColourValue(int colour) const;
    int TileIndex(const CTilePat& pattern) const;
    int MotifIndex(const CTilePat& pattern) const;
    void LineSewBlock(const LineSewRecord& sew);
    void SewAttrBlock(const SewAttrRecord& sew);
    void StampBlock(const AreaItem* area);
    bool WriteArea(AreaItem* area);
    bool WriteAreaRecord(AreaItem* area, int ownId, const TraceItem* next);
    bool WriteBranch(LineItem* line);
    bool WriteTree(LineItem* start);
    void WritePatternTables();
    void CollectTiles();
    void CollectMotifs();
    void CollectColours();
    // Goes through the current step's entries, skips the deleted ones and follows the next chain
    // from each entry's item. The guard ends the walk if a chain loops back on itself. Sub-areas
    // are not visited: callers that need them follow child themselves.
    template <class Visit>
    void ForEachTopItem(Visit visit) {
        CObjlst& step = m_model.CurrentStep();
        for (int i = 0; i < step.GetCount(); ++i) {
            const ObjectEntry& e = step.Entry(i);
            if (e.IsDeleted())
                continue;
            int guard = 0;
            for (TraceItem* item = e.item; item && guard < 100000000; item = item->next, ++guard)
                visit(item);
        }
    }

    // A link carries the bare number times 1000, and -1 stands for no item. For number 7 the link
    // is 7000, while OwnId gives 10007000 for the same item: a reader takes the 10000 off the own
    // number to get back to the 7 that links use.
    int LinkId(const TraceItem* item) const { return item ? m_numbers.Of(item) * 1000 : -1; }
    int OwnId(const TraceItem* item) const { return (m_numbers.Of(item) + 10000) * 1000; }
    // Unlike LinkId, the ids of lines met at a junction carry the added 10000, in the form OwnId
    // gives them.
    int JunctionId(const LineItem* line) const { return line ? (m_numbers.Of(line) + 10000) * 1000 : -1; }
    void NumberItems();

    COthc& m_model;
    COd2ff& m_file;
    int m_format;
    const CColData& m_db;
    FileNumbers m_numbers;
};

// Gathers the top items and one level of children below them, in the order the records are later
// met. It must run before any record is written, since LinkId and OwnId read the result.
void OutlineWriter::NumberItems() {
    std::vector<TraceItem*> top, children;
    ForEachTopItem([&](TraceItem* item) {
        top.push_back(item);
        int guard = 0;
        for (TraceItem* c = item->child; c && guard < 100000000; c = c->next, ++guard)
            children.push_back(c);
    });
    m_numbers.Build(top, children);
}

bool OutlineWriter::WriteSysenv(const SysenvRecord& in) {
    int width = in.sheetWidth, height = in.sheetHeight, rotated = in.sheetRotated;
    int customW = CustomSheetSide(in.customWidth), customH = CustomSheetSide(in.customHeight),
        custom = in.customSheet;
    // Format 1 gets a sheet of width 180 as 130 by 180, whatever height was set.
    if (m_format == 1 && width == 180) {
        width = 130;
        height = 180;
    }
    // Formats below 13 have no field for rotation, so a turned sheet is expressed by exchanging
    // its sides: 130 by 180 turned is written as 180 by 130.
    if (m_format < 13 && rotated)
        std::swap(width, height);
    // Formats below 18 get a 100 by 100 unrotated sheet in place of a custom one. This comes after
    // the swap so that it overrides it; the custom sides themselves still go out in their own
    // fields from format 10 on.
    if (m_format < 18 && custom) {
        width = 100;
        height = 100;
        rotated = 0;
    }
    m_file.WriteKeyword(REC_SYSENV);
    if (m_format >= 16)
        m_file.WriteInt(in.multiSheet);
    Ints({width, height});
    if (m_format >= 13)
        m_file.WriteInt(rotated);
    if (m_format >= 10)
        Ints({customW, customH, custom});
    if (m_format >= 2)
        Ints({in.pageColorIndex, in.backColorIndex});
    // Stage 6 is kept from format 2 on; any other stage is written as 5, and format 1 gets 5 in
    // every case.
    m_file.WriteInt(m_format == 1 ? 5 : (in.stage == 6 ? 6 : 5));
    m_file.WriteReal(in.zoom);
    Ints({in.scrollX, in.scrollY, in.program});
    return m_file.WriteLastInt(in.unit) == 1;
}

// Turns a colour into the number the format stores. From format 7 it is the position in the
// design's colour table, so CollectColours must have run: colour 4 is looked up as id 5 and gives
// 2 if that thread is third in the table. Older formats have no table and store the basic colour,
// counted from 0. Negative or unmatched colours give -1.
int OutlineWriter::ColourValue(int colour) const {
    if (colour < 0)
        return -1;
    const UINT id = UINT(colour + 1);
    if (m_format >= 7) {
        for (int i = 0; i < int(m_model.m_colors.GetSize()); ++i)
            if (m_model.m_colors[i].GetID() == id)
                return i;
        return -1;
    }
    const UINT basic = m_db.ConvToBasicColor(id);
    return basic == 0xFFFFFFFFu ? -1 : int(basic) - 1;
}

// The lookup signals a missing pattern by an index at or past the table's size, which is turned
// into -1 here. The table has to be complete by now, because an index written earlier would not
// follow a later change.
int OutlineWriter::TileIndex(const CTilePat& pattern) const {
    if (pattern.GetSize() == 0)
        return -1;
    const int i = m_model.m_tilePats.GetTilePatID(pattern);
    return i < int(m_model.m_tilePats.GetSize()) ? i : -1;
}

int OutlineWriter::MotifIndex(const CTilePat& pattern) const {
    if (pattern.GetSize() == 0)
        return -1;
    const int i = m_model.m_motifPats.GetTilePatID(pattern);
    return i < int(m_model.m_motifPats.GetSize()) ? i : -1;
}

// Writes a line's sewing fields. The kind and its two values are changed in local copies, so that
// writing an old format leaves the design's own record as it was.
void OutlineWriter::LineSewBlock(const LineSewRecord& sew) {
    int kind = sew.kind, first = sew.firstValue, second = sew.secondValue;
    // Formats up to 10 get a triple line as a run line with the values 2 and 20 in place of its
    // own.
    if (m_format <= 10 && kind == TRACE_LINE_TRIPLE) {
        kind = TRACE_LINE_RUN;
        first = 2;
        second = 20;
    }
    Ints({kind, 0, first, second, 0});
    // The three trailing fields appear at different formats, and half stitch sits between the
    // other two. Format 9 therefore writes five fields, format 10 six and format 11 eight; moving
    // a test would shift the fields that follow.
    if (m_format >= 11)
        m_file.WriteInt(sew.underlayOn);
    if (m_format >= 10)
        m_file.WriteInt(sew.halfStitch);
    if (m_format >= 11)
        m_file.WriteInt(sew.sharpCornerType);
}

// The order of the fields is set by VisitSewAttrFields, which calls the local Writer once per
// field with the format that introduced it. Writer drops a field that the chosen format does not
// have.
void OutlineWriter::SewAttrBlock(const SewAttrRecord& sew) {
    struct Writer {
        OutlineWriter& w;
        const SewAttrRecord& r;
        void Kind(BYTE& kind) { w.m_file.WriteInt(AdjustRegionKindForFormat(kind, w.m_format)); }
        void Byte(int format, BYTE& v) {
            if (w.m_format >= format)
                w.m_file.WriteInt(v);
        }
        void TurningByte(int format, BYTE& v) { Byte(format, v); }
        void Int(int format, int& v) {
            if (w.m_format >= format)
                w.m_file.WriteInt(v);
        }
        // Writes the switch, then the number of percentages, then the percentages, so the length
        // of this block varies with the pattern.
        void Gradation(int format, BYTE& on, CGradPat& pattern) {
            if (w.m_format < format)
                return;
            w.m_file.WriteInt(on);
            const int n = pattern.GetParameterNum();
            w.m_file.WriteInt(n);
            for (int i = 0; i < n; ++i)
                w.m_file.WriteInt(pattern.GetPercentAt(i));
        }
        // A pattern index is looked up when the region kind uses that pattern; otherwise the field
        // is still written, as -1, which keeps the later fields in place. The kind is read from r,
        // the caller's record, not from the copy the visitor works on. Stippling patterns share
        // the motif table.
        void Pattern(int format, SewPattern which, CTilePat& pattern) {
            if (w.m_format < format)
                return;
            int index = -1;
            if (which == SewPattern::Tile && r.regionKind == TRACE_REGION_PROG)
                index = w.TileIndex(pattern);
            else if ((which == SewPattern::Motif1 || which == SewPattern::Motif2) && r.regionKind == TRACE_REGION_MOTIF)
                index = w.MotifIndex(pattern);
            else if (which == SewPattern::Stippling && r.regionKind == TRACE_REGION_STIPPLING)
                index = w.MotifIndex(pattern);
            w.m_file.WriteInt(index);
        }
    };
    // The visitor takes its fields by non-const reference, so it is given a copy and the const
    // record stays untouched.
    SewAttrRecord copy = sew;
    Writer writer{*this, sew};
    VisitSewAttrFields(copy, writer);
}

void OutlineWriter::StampBlock(const AreaItem* area) {
    const int n = int(area->stamps.GetSize());
    m_file.WriteInt(n);
    for (int i = 0; i < n; ++i) {
        const CStampInfo& s = area->stamps[i];
        Ints({s.m_nCenterX, s.m_nCenterY, s.m_nWidth, s.m_nHeight, s.m_nAngle, TileIndex(s.m_TilePat)});
    }
}

// The caller passes the own id because top areas and sub-areas form it differently. The next link
// is passed as well, while the other links are read from the area.
bool OutlineWriter::WriteAreaRecord(AreaItem* area, int ownId, const TraceItem* next) {
    m_file.WriteKeyword(REC_AREA);
    Ints({ownId, LinkId(next), LinkId(area->prev), LinkId(area->child), LinkId(area->parent)});
    // The seed point and the frame are stored with 10000 taken off both axes. A frame left of
    // 10250.4 is rounded to 10250 and written as 250. The outline points below are written without
    // this shift.
    Ints({area->tag1, area->tag2, area->seedPoint.x - 10000, area->seedPoint.y - 10000});
    m_file.WriteReal(area->scaleX);
    m_file.WriteReal(area->scaleY);
    Ints({RoundHalfAway(area->frame.left) - 10000, RoundHalfAway(area->frame.top) - 10000,
          RoundHalfAway(area->frame.right) - 10000, RoundHalfAway(area->frame.bottom) - 10000});
    Ints({ColourValue(area->regionColour), ColourValue(area->lineColour)});
    // From format 10 the stamps stand between the colours and the sewing attributes. Older formats
    // have no such block, not even a zero count.
    if (m_format >= 10)
        StampBlock(area);
    SewAttrBlock(area->regionSew);
    LineSewBlock(area->lineSew);
    // Readers of the old formats read points as integers: those formats write whole numbers.
    PointList(area, m_format <= 10);
    return m_file.EndRecord() == 1;
}

// Sub-areas go out before the area that owns them. Their own id is the number times 1000 without
// the added 10000, which is how a reader tells the two apart: sub-area 3 gets 3000, a top area 3
// would get 10003000. The first record that fails ends the writing.
bool OutlineWriter::WriteArea(AreaItem* area) {
    int guard = 0;
    for (TraceItem* c = area->child; c && guard < 10000000; c = c->next, ++guard) {
        AreaItem* sub = AsArea(c);
        if (sub && !WriteAreaRecord(sub, m_numbers.Of(sub) * 1000, sub->next))
            return false;
    }
    return WriteAreaRecord(area, OwnId(area), area->next);
}

// Writes one line as a record of its own, with the neighbours at its two ends given as ids, so a
// reader can rebuild the junctions. Formats above 10 use this; the older ones go through
// WriteTree.
bool OutlineWriter::WriteBranch(LineItem* line) {
    m_file.WriteKeyword(REC_BRANCH);
    Ints({OwnId(line), LinkId(line->next), LinkId(line->prev), LinkId(line->child), LinkId(line->parent)});
    Ints({JunctionId(line->startPrev), JunctionId(line->startNext), JunctionId(line->endPrev),
          JunctionId(line->endNext), line->startPrevKind, line->startNextKind, line->endPrevKind,
          line->endNextKind});
    m_file.WriteReal(line->scaleX);
    m_file.WriteReal(line->scaleY);
    // The frame keeps its fractions here, unlike an area's frame, and so do the points.
    m_file.WriteReal(line->frame.left - 10000.0f);
    m_file.WriteReal(line->frame.top - 10000.0f);
    m_file.WriteReal(line->frame.right - 10000.0f);
    m_file.WriteReal(line->frame.bottom - 10000.0f);
    m_file.WriteInt(line->startSegment);
    m_file.WriteReal(line->startFraction);
    m_file.WriteInt(ColourValue(line->colour));
    LineSewBlock(line->lineSew);
    PointList(line, false);
    return m_file.EndRecord() == 1;
}

// ---- Trees of the old formats ----

struct TreeNode {
    // Index into the vector of nodes, -1 for the root. Indices are used rather than pointers
    // because the vector grows while the tree is built.
    int parent = -1;
    LineItem* line = nullptr; // null for the root and the nodes without a line of their own
    CPoint at;                // where the walk leaves the node
    // How many branches are to leave the node. For the root it counts the line ends at its place;
    // for a node reached by a line, that line has been taken off. attach uses it to decide whether
    // the two child slots suffice.
    int degree = 0;
    // A node has room for two children. Larger junctions are spread over a chain of extra nodes at
    // the same place.
    int children[2] = {-1, -1};
    int nChildren = 0;
    std::vector<CPoint> points; // the node's points in design units, in walk order
};

// Turns the whole colour run that start belongs to into one tree. It finds the run's head, makes a
// root and the head's node or nodes, then walks the other lines and hangs each from the node of
// the junction it enters by. The nodes stay in memory until the size and the coordinates have been
// checked, and only then are TREE and its BNODE records written.
bool OutlineWriter::WriteTree(LineItem* start) {
    BYTE headEnd = 0;
    // A start with no run head leaves nothing to write, which counts as success.
    LineItem* head = m_model.FindColourRunHead(start, false, headEnd);
    if (!head)
        return true;
    const int colour = head->colour;
    RECT frame = CTrnw::EmptyBounds(), extent = CTrnw::EmptyBounds();
    m_model.ColourRunFrameBounds(headEnd, head, frame);
    m_model.ColourRunExtentBounds(headEnd, head, extent);

    // Gives a line's points in design units, with its frame and scale applied. Lines of one run
    // can have different frames, so their points have to share one system before they go into a
    // tree.
    auto world = [](LineItem* line) { return CGeocore::NewWorldPoints(line->points.get(), line->frame, line->scaleX, line->scaleY); };
    // Lines of the run's colour at the junction of (line, end), the line itself excluded.
    auto degreeAt = [&](LineItem* line, BYTE end) {
        // Steps back to the first line end of the colour at this junction, then counts forward
        // from there. Starting at the given line alone would miss the ends that lie before it.
        LineItem* first = line;
        BYTE fe = end;
        for (int g = 0; g < 100000; ++g) {
            BYTE e2 = fe;
            LineItem* b = m_model.SameColour(WalkWay::Back, first, false, e2, colour);
            if (!b)
                break;
            first = b;
            fe = e2;
        }
        int n = 1;
        BYTE e3 = fe;
        LineItem* y = first;
        for (int g = 0; g < 100000; ++g) {
            LineItem* f = m_model.SameColour(WalkWay::Forward, y, false, e3, colour);
            if (!f)
                break;
            y = f;
            ++n;
        }
        return n; // every line end of the colour there, the line's own included
    };

    std::vector<TreeNode> nodes;
    // The two maps tell which node stands at a line's end. Lines met later in the walk use them to
    // find their parent at a shared junction.
    std::map<std::pair<LineItem*, int>, int> exitNode;  // (line, end left by) -> its node
    std::map<std::pair<LineItem*, int>, int> entryNode; // (line, end entered by) -> the node it hangs from
    // Hangs node under parent with at most two children a node. Take a parent of degree 3 with
    // children A, B and C. A takes the first slot. For B an extra node of degree 2 fills the
    // second slot and B goes below it. For C the parent is full, so the loop moves to its second
    // child, the extra node, and C takes the free slot there.
    auto attach = [&](int parent, int node) -> bool {
        int p = parent;
        for (int guard = 0; guard < kMaxTreeNodes + 2; ++guard) {
            TreeNode& n = nodes[size_t(p)];
            if (n.nChildren == 0) {
                n.children[n.nChildren++] = node;
                nodes[size_t(node)].parent = p;
                return true;
            }
            if (n.nChildren == 1) {
                if (n.degree <= 2) {
                    n.children[n.nChildren++] = node;
                    nodes[size_t(node)].parent = p;
                    return true;
                }
                TreeNode extra;
                extra.at = n.at;
                extra.degree = n.degree - 1;
                // An extra node has no length of its own: its two points are the same place.
                extra.points = {n.at, n.at};
                nodes.push_back(extra);
                const int e = int(nodes.size()) - 1;
                // The push_back above may have moved the vector's storage, so the parent is
                // reached by index again and the reference n is not used past that point.
                nodes[size_t(p)].children[nodes[size_t(p)].nChildren++] = e;
                nodes[size_t(e)].parent = p;
                nodes[size_t(e)].children[nodes[size_t(e)].nChildren++] = node;
                nodes[size_t(node)].parent = e;
                return true;
            }
            p = n.children[1];
        }
        return false;
    };

    const std::vector<CPoint> headPts = world(head);
    const int headN = int(headPts.size());
    BYTE tailEnd = 0;
    // The stored start position is considered only if the head is also the head that FindTreeHead
    // reports.
    const bool isTreeHead = m_model.FindTreeHead(head, tailEnd) == head;
    bool split = false;
    bool reversedStart = false;
    if (isTreeHead && headN >= 2 && !(head->startSegment == 0 && head->startFraction == 0.0f)) {
        // A start at fraction 1.0 of the last segment is the line's last point, so the line is
        // walked backwards instead of being cut. With 5 points that is segment 3. Any other start
        // that is not the first point lies inside the line and splits it in two.
        if (head->startSegment == headN - 2 && head->startFraction == 1.0f)
            reversedStart = true;
        else
            split = true;
    }
    // The root.
    TreeNode root;
    if (split) {
        // Both indices are held to the last point, so a start segment past the end cannot read
        // outside the list.
        const CPoint a = headPts[size_t(std::min(head->startSegment, headN - 1))];
        const CPoint b = headPts[size_t(std::min(head->startSegment + 1, headN - 1))];
        // Interpolates along the start segment: from x 100 to x 200 at fraction 0.25 the root lies
        // at 125.
        root.at = CPoint(RoundHalfAway(float(a.x) + float(b.x - a.x) * head->startFraction),
                         RoundHalfAway(float(a.y) + float(b.y - a.y) * head->startFraction));
        // Two branches leave a root inside the head: the part after it and the part before it.
        root.degree = 2;
    } else {
        // Bit 0 of an end number picks the side of the line, 0 for the first point and 1 for the
        // last, so XOR with 1 gives the opposite end.
        const BYTE rootEnd = reversedStart ? BYTE(headEnd ^ 1) : headEnd;
        root.at = headN ? headPts[size_t((rootEnd & 1) ? headN - 1 : 0)] : CPoint(0, 0);
        root.degree = degreeAt(head, rootEnd);
    }
    nodes.push_back(root);

    // The head's own node or nodes.
    const BYTE entry = reversedStart ? BYTE(headEnd ^ 1) : BYTE(headEnd & 1);
    // Both halves begin at the root, one running to the last point and the other back to the
    // first. They are stored as nodes 1 and 2, and both count as exits, so lines at either end of
    // the head find a node to hang from.
    if (split) {
        TreeNode after;
        after.line = head;
        after.points.push_back(root.at);
        for (int i = head->startSegment + 1; i < headN; ++i)
            after.points.push_back(headPts[size_t(i)]);
        after.at = headPts[size_t(headN - 1)];
        after.degree = degreeAt(head, 1) - 1;
        nodes.push_back(after);
        attach(0, 1);
        exitNode[{head, 1}] = 1;
        TreeNode before;
        before.points.push_back(root.at);
        for (int i = head->startSegment; i >= 0; --i)
            before.points.push_back(headPts[size_t(i)]);
        before.at = headPts[0];
        before.degree = degreeAt(head, 0) - 1;
        nodes.push_back(before);
        attach(0, 2);
        exitNode[{head, 0}] = 2;
    } else {
        TreeNode own;
        own.line = head;
        own.points = headPts;
        if (entry & 1)
            std::reverse(own.points.begin(), own.points.end());
        own.at = own.points.empty() ? CPoint(0, 0) : own.points.back();
        // The head's own end is part of the count at the junction and is taken off, leaving the
        // branches that go on from there.
        own.degree = degreeAt(head, BYTE((entry & 1) ^ 1)) - 1;
        nodes.push_back(own);
        attach(0, 1);
        exitNode[{head, (entry & 1) ^ 1}] = 1;
        // Other lines that meet the head where it starts are its siblings, so that end leads to
        // the root and not to the head's node.
        entryNode[{head, entry & 1}] = 0;
    }

    // The other lines of the run in walk order.
    bool ok = true;
    BYTE e = headEnd;
    int guard = 0;
    // The end e is handed on from step to step and tells by which end the current line is entered.
    for (LineItem* line = m_model.NextInColourRun(head, e, head, headEnd, false); line;
         line = m_model.NextInColourRun(line, e, head, headEnd, false)) {
        // Stops the walk once there are too many nodes or steps. The run is then refused as a
        // whole rather than written in part.
        if (++guard > 10000000 || int(nodes.size()) > kMaxTreeNodes) {
            ok = false;
            break;
        }
        const int in = e & 1;
        // The node of the line that leads into this junction.
        int parent = 0;
        BYTE be = BYTE(in);
        LineItem* x = line;
        int g = 0;
        bool found = false;
        // Steps back round the junction until it meets a line that already has a node there. If
        // that line was left by this end, the new line hangs from its node; if it was entered by
        // this end, the two are siblings and share its parent. With no match the line hangs from
        // the root.
        while (LineItem* b = m_model.SameColour(WalkWay::Back, x, false, be, colour)) {
            if (++g > 100000)
                break;
            x = b;
            const auto ex = exitNode.find({x, be & 1});
            if (ex != exitNode.end()) {
                parent = ex->second;
                found = true;
                break;
            }
            const auto en = entryNode.find({x, be & 1});
            if (en != entryNode.end()) {
                parent = en->second;
                found = true;
                break;
            }
        }
        if (!found)
            parent = 0;
        TreeNode node;
        node.line = line;
        node.points = world(line);
        // A line entered by its last point is turned round, so its points run away from the parent
        // and the last one is where its own children begin.
        if (in)
            std::reverse(node.points.begin(), node.points.end());
        node.at = node.points.empty() ? CPoint(0, 0) : node.points.back();
        node.degree = degreeAt(line, BYTE(in ^ 1)) - 1;
        nodes.push_back(node);
        const int index = int(nodes.size()) - 1;
        if (!attach(parent, index)) {
            ok = false;
            break;
        }
        exitNode[{line, in ^ 1}] = index;
        // Records the parent that was asked for, even if attach put the line under an extra node.
        // Later siblings start from the same parent and attach finds the free slot further down.
        entryNode[{line, in}] = parent;
    }
    // The old records hold the tree's frame and the nodes' points relative to it as coordinates
    // of the file's range: a run spread wider than that cannot be written in them.
    auto fits = [](long long value) { return std::llabs(value) <= (long long)kOutlineCoordLimit; };
    for (const RECT& r : {frame, extent})
        ok = ok && fits(r.left - 10000LL) && fits(r.top - 10000LL) && fits(r.right - 10000LL) &&
             fits(r.bottom - 10000LL);
    for (const TreeNode& n : nodes) {
        ok = ok && fits((long long)n.at.x - frame.left) && fits((long long)n.at.y - frame.top);
        for (const CPoint& p : n.points)
            ok = ok && fits((long long)p.x - frame.left) && fits((long long)p.y - frame.top);
    }
    // Setting the error number makes the failure visible to Ok as well as to the caller. No record
    // of this tree has been started yet.
    if (!ok || int(nodes.size()) > kMaxTreeNodes) {
        m_file.m_nError = 1;
        return false;
    }

    // TREE, then one BNODE a node.
    m_file.WriteKeyword(REC_TREE);
    Ints({OwnId(head), LinkId(head->next), LinkId(head->prev), LinkId(head->child), LinkId(head->parent)});
    // Both scales are 1 because the node points are already in design units.
    m_file.WriteReal(1.0f);
    m_file.WriteReal(1.0f);
    Ints({int(frame.left) - 10000, int(frame.top) - 10000, int(frame.right) - 10000, int(frame.bottom) - 10000});
    Ints({int(extent.left) - 10000, int(extent.top) - 10000, int(extent.right) - 10000, int(extent.bottom) - 10000});
    m_file.WriteInt(ColourValue(colour));
    if (m_file.WriteLastInt(0) != 1)
        return false;
    // Node ids follow from the head's number: for number 7 the root is 7001 and the next node
    // 7002. With at most 899 nodes the last is 7899, so they stay below the next item's 8000.
    const int base = m_numbers.Of(head) * 1000 + 1;
    for (size_t i = 0; i < nodes.size(); ++i) {
        const TreeNode& n = nodes[i];
        m_file.WriteKeyword(REC_BNODE);
        m_file.WriteLong(long(base + int(i)));
        m_file.WriteLong(n.parent < 0 ? -1L : long(base + n.parent));
        // Node places and points are relative to the top left of the run's frame: with a left of
        // 10200, x 10350 is written as 150.
        Ints({n.at.x - int(frame.left), n.at.y - int(frame.top)});
        // A node without a line, such as the root, an extra node or the first half of a split
        // head, takes the head's sewing fields.
        LineSewBlock(n.line ? n.line->lineSew : head->lineSew);
        // The root is a place and not a stretch of line, so its point count is 0.
        if (i == 0) {
            m_file.WriteInt(0);
        } else {
            m_file.WriteInt(int(n.points.size()));
            for (const CPoint& p : n.points)
                Ints({p.x - int(frame.left), p.y - int(frame.top)});
        }
        m_file.WriteInt(n.nChildren);
        for (int c = 0; c < n.nChildren; ++c)
            Ints({base + n.children[c], 0, 0});
        if (m_file.EndRecord() != 1)
            return false;
    }
    return true;
}

// ---- Tables ----

void OutlineWriter::CollectTiles() {
    auto add = [this](const CTilePat& p) {
        if (p.GetSize() == 0)
            return;
        if (m_model.m_tilePats.GetTilePatID(p) >= int(m_model.m_tilePats.GetSize())) {
            CTilePat copy = p;
            m_model.m_tilePats.Add(copy);
        }
    };
    ForEachTopItem([&](TraceItem* item) {
        AreaItem* a = AsArea(item);
        if (!a)
            return;
        if (a->regionSew.regionKind == TRACE_REGION_PROG)
            add(a->regionSew.tilePat);
        if (m_format >= 10)
            for (int i = 0; i < int(a->stamps.GetSize()); ++i)
                add(a->stamps[i].m_TilePat);
    });
}

void OutlineWriter::CollectMotifs() {
    CTilePatArray& table = m_model.m_motifPats;
    auto absent = [&](const CTilePat& p) { return table.GetTilePatID(p) >= int(table.GetSize()); };
    ForEachTopItem([&](TraceItem* item) {
        AreaItem* a = AsArea(item);
        if (!a)
            return;
        SewAttrRecord& r = a->regionSew;
        if (r.regionKind == TRACE_REGION_MOTIF) {
            if (absent(r.motif1Pat))
                table.Add(r.motif1Pat);
            if (r.motif2Pat != r.motif1Pat && absent(r.motif2Pat))
                table.Add(r.motif2Pat);
        } else if (r.regionKind == TRACE_REGION_STIPPLING) {
            table.Add(r.stipplingMotifPat);
        }
    });
    // Empty patterns are taken out from the back, so that a removal does not shift entries still
    // to be looked at. This has to happen before any index is written; MotifIndex gives -1 for an
    // empty pattern anyway.
    for (int i = int(table.GetSize()) - 1; i >= 0; --i)
        if (table[i].GetSize() == 0)
            table.RemoveAt(i);
}

// Adds the threads in the order they are first met, sub-areas ahead of the area that owns them.
// That order becomes the colour numbers in the records.
void OutlineWriter::CollectColours() {
    CEmbThreadColArray& table = m_model.m_colors;
    auto add = [&](int colour) {
        if (colour < 0)
            return;
        const UINT id = UINT(colour + 1);
        for (int i = 0; i < int(table.GetSize()); ++i)
            if (table[i].GetID() == id)
                return;
        CEmbThreadCol thread = m_db.GetEmbThreadCol(id);
        // The id is set again after the lookup because ColourValue and the duplicate test above
        // search the table by it.
        thread.SetID(id);
        table.Add(thread);
    };
    ForEachTopItem([&](TraceItem* item) {
        if (LineItem* l = AsLine(item)) {
            add(l->colour);
        } else if (AreaItem* a = AsArea(item)) {
            int guard = 0;
            for (TraceItem* c = a->child; c && guard < 10000000; c = c->next, ++guard)
                if (AreaItem* s = AsArea(c)) {
                    add(s->regionColour);
                    add(s->lineColour);
                }
            add(a->regionColour);
            add(a->lineColour);
        }
    });
}

// Tiles are written from format 2, motifs from 4 and colours from 7. Each table is gathered just
// before it is written, and its entries keep their place until the records have been written.
void OutlineWriter::WritePatternTables() {
    if (m_format >= 2) {
        CollectTiles();
        for (int i = 0; i < int(m_model.m_tilePats.GetSize()); ++i) {
            const CTilePat& p = m_model.m_tilePats[i];
            // The number of pieces stands ahead of them in the file, so they are counted first
            // with the same condition that the writing loop uses to skip. Formats below 10 take
            // line pieces alone.
            int pieces = 0;
            for (int j = 0; j < int(p.GetSize()); ++j)
                if (m_format >= 10 || p[j].GetType() == PolyTypeLine)
                    ++pieces;
            m_file.WriteKeyword(REC_TILE);
            if (m_format >= 17)
                m_file.WriteInt(p.m_wSize);
            // Tile 0 gets 10001000 and tile 2 gets 10003000; their pieces are numbered from 1001
            // and 3001.
            m_file.WriteInt(10001000 + 1000 * i);
            m_file.WriteLastInt(pieces);
            int written = 0;
            for (int j = 0; j < int(p.GetSize()); ++j) {
                const CPatData& piece = p[j];
                const bool line = piece.GetType() == PolyTypeLine;
                if (!line && m_format < 10)
                    continue;
                // Below format 10 the running count is used, so skipped pieces leave no gap: a
                // line, an area and a line in tile 0 become 1001 and 1002.
                const int number = m_format >= 10 ? j : written;
                ++written;
                if (line) {
                    m_file.WriteKeyword(REC_TILELINE);
                    m_file.WriteInt(1001 + 1000 * i + number);
                    const CPoints poly = piece.GetPolyNum() ? piece.GetPolyAt(0) : CPoints();
                    m_file.WriteInt(poly.GetSize());
                    for (int k = 0; k < poly.GetSize(); ++k) {
                        int x = 0, y = 0;
                        poly.GetAt(k, &x, &y);
                        Ints({x, y});
                    }
                } else {
                    m_file.WriteKeyword(REC_TILEAREA);
                    m_file.WriteInt(1001 + 1000 * i + number);
                    m_file.WriteInt(piece.GetType() == PolyTypeArea2 ? 1 : 0);
                    Ints({piece.GetSetPoint().x, piece.GetSetPoint().y, piece.GetPolyNum()});
                    for (int q = 0; q < piece.GetPolyNum(); ++q) {
                        const CPoints poly = piece.GetPolyAt(q);
                        m_file.WriteInt(poly.GetSize());
                        for (int k = 0; k < poly.GetSize(); ++k) {
                            int x = 0, y = 0;
                            poly.GetAt(k, &x, &y);
                            Ints({x, y});
                        }
                    }
                }
                m_file.EndRecord();
            }
        }
    }
    if (m_format >= 4) {
        CollectMotifs();
        for (int i = 0; i < int(m_model.m_motifPats.GetSize()); ++i) {
            const CTilePat& p = m_model.m_motifPats[i];
            m_file.WriteKeyword(REC_MOTIF);
            if (m_format >= 17)
                m_file.WriteInt(p.m_wSize);
            m_file.WriteInt(i);
            // A motif is written as a single polygon, the first one of its first piece. A pattern
            // without one gets a point count of 0.
            const CPoints poly = p.GetSize() && p[0].GetPolyNum() ? p[0].GetPolyAt(0) : CPoints();
            m_file.WriteInt(poly.GetSize());
            for (int k = 0; k < poly.GetSize(); ++k) {
                int x = 0, y = 0;
                poly.GetAt(k, &x, &y);
                Ints({x, y});
            }
            m_file.EndRecord();
        }
    }
    if (m_format >= 7) {
        CollectColours();
        for (int i = 0; i < int(m_model.m_colors.GetSize()); ++i) {
            const CEmbThreadCol& t = m_model.m_colors[i];
            m_file.WriteKeyword(REC_COLOR);
            m_file.WriteInt(i);
            m_file.WriteString(t.GetCode().GetString());
            m_file.WriteInt(int(t.GetColor()));
            m_file.WriteInt(t.GetStatus());
            m_file.WriteString(t.GetDescription().GetString());
            m_file.WriteString(t.GetChartName().GetString());
            m_file.WriteLastString(t.GetUserChartName().GetString());
        }
    }
}

// The order matters: numbers first, then empty tables, then the tables gathered and written, and
// last the records that refer to them. Emptying at the start keeps entries of an earlier use from
// shifting the indices.
bool OutlineWriter::WriteBody() {
    NumberItems();
    m_model.m_tilePats.RemoveAll();
    m_model.m_motifPats.RemoveAll();
    EmptyThreadColorTable(m_model.m_colors);
    WritePatternTables();
    bool ok = Ok();
    // Formats up to 10 hold areas and lines grouped by colour, with the lines joined into trees,
    // so two sorted lists are built for them. Later formats write the items one by one in design
    // order.
    if (ok && m_format <= 10) {
        CObjlst& areas = m_model.GetAreaList();
        CObjlst& lines = m_model.GetLineList();
        areas.Empty();
        lines.Empty();
        m_model.OrderAreasByColour(m_model.CurrentStep(), areas);
        m_model.OrderLinesByColour(m_model.CurrentStep(), lines, false);
        for (int i = 0; ok && i < areas.GetCount(); ++i) {
            int guard = 0;
            for (TraceItem* item = areas.Entry(i).item; ok && item && guard < 100000000; item = item->next, ++guard)
                if (AreaItem* a = AsArea(item))
                    ok = WriteArea(a);
        }
        if (ok && lines.GetCount() > 0) {
            lines.SetCursor(0);
            TraceItem* start = lines.Entry(0).item;
            int guard = 0;
            while (ok && start && guard++ < 100000000) {
                if (LineItem* l = AsLine(start))
                    ok = WriteTree(l);
                // Moves on to the start of the next run, since WriteTree has already dealt with
                // the other lines of this one.
                start = m_model.NextRunStart(lines, nullptr, start, false);
            }
        }
        areas.Empty();
        lines.Empty();
    } else if (ok) {
        ForEachTopItem([&](TraceItem* item) {
            // ForEachTopItem cannot be stopped from inside, so after a failure the remaining items
            // are passed over without writing.
            if (!ok)
                return;
            if (LineItem* l = AsLine(item))
                ok = WriteBranch(l);
            else if (AreaItem* a = AsArea(item))
                ok = WriteArea(a);
        });
    }
    m_model.m_tilePats.RemoveAll();
    m_model.m_motifPats.RemoveAll();
    EmptyThreadColorTable(m_model.m_colors);
    // Checks the error number as well, since many of the single writes above do not have their
    // result looked at.
    return ok && Ok();
}

} // namespace

// Opens the file and writes its header. The format is stored in the model first, even if opening
// fails, and the later writer takes it from there. Returns 1 with the file left open for
// WriteDesignObjects, or 0.
int OpenDesignFileForWrite(COthc& model, const char* path, int format) {
    model.m_nFileFormat = format;
    if (!model.m_file.OpenForWrite(path))
        return 0;
    if (!model.m_file.WriteHeader(OutlineVersionForFormat(format, model.GetProgram().GetLanguage()))) {
        model.m_file.CloseAfterError();
        return 0;
    }
    return 1;
}

// Expects the file that OpenDesignFileForWrite left open and closes it on both outcomes. The
// result of a successful write is that of the closing call, so a failure there is reported too.
int WriteDesignObjects(COthc& model, const SysenvRecord& sysenv, const CColData& database) {
    if (!model.m_file.m_bOpen)
        return 0;
    OutlineWriter writer(model, database);
    bool ok = false;
    // A library exception or a lack of memory becomes an ordinary failure, so the file still goes
    // through CloseAfterError below.
    try {
        ok = writer.WriteSysenv(sysenv) && writer.WriteBody();
    } catch (const CException&) {
        ok = false;
    } catch (const std::bad_alloc&) {
        ok = false;
    }
    if (!ok) {
        model.m_file.CloseAfterError();
        return 0;
    }
    return model.m_file.CloseAfterWrite();
}

void EmptyThreadColorTable(CEmbThreadColArray& table) {
    table.RemoveAll();
    table.FreeExtra();
}

// Replaces a thread of status 11 by the matching one of status 10 from the system charts. The
// description must be a whole number from 66 to 94; it is converted to a basic colour, and the
// first chart thread whose description has that number is taken over. If a test fails or nothing
// matches, the thread stays as it is.
void TranslateLanguageThread(CThreadCol& thread, const CColData& database) {
    if (thread.GetStatus() != 11)
        return;
    const CString text = thread.GetDescription();
    char* end = nullptr;
    const long number = std::strtol(text.GetString(), &end, 10);
    // The text has to be a number to its very end: "70" passes, while "70a", an empty text and
    // "95" leave the thread alone.
    if (!end || *end != '\0' || end == text.GetString() || number < 66 || number > 94)
        return;
    const UINT basic = database.ConvToBasicColor(UINT(number));
    for (int c = 0; c < database.GetSysChartNum(); ++c)
        for (int t = 0; t < database.GetThreadNum(c); ++t) {
            if (database.GetStatus(c, t) != 10)
                continue;
            const CString d = database.GetDescription(c, t);
            // strtoul gives 0 for an empty text, so the emptiness test keeps a thread without a
            // description from matching basic colour 0.
            if (std::strtoul(d.GetString(), nullptr, 10) == basic && !d.IsEmpty()) {
                thread = CThreadCol(database.GetCode(c, t), database.GetColor(c, t), d, 10,
                                    database.GetChartName(c, t), database.GetID(c, t));
                return;
            }
        }
}
