// CFohcore: the items of the network with their ids, and the changes of their geometry. It makes
// lines and areas with their defaults, copies them one by one, as a list or as a whole connected
// network, frees them; it scales, moves, rotates and mirrors them by an EditRecord, moves, inserts
// and deletes the points of a line with the junctions it belongs to, merges a line with its
// neighbour and sets sewing attributes. The edit operations of the history (CObjhst) call these
// once per item and keep the snapshots; nothing here records history.
#pragma once

#include "tracer/engine/model/EditRecord.h"
#include "tracer/engine/model/ItemIds.h"
#include "tracer/engine/model/Trnw.h"

#include <memory>

class CFohcore : public CTrnw {
public:
    // Message of the tracing program's resources: the work memory of an operation is missing.
    static constexpr UINT kOutOfMemoryMessage = 641;

    CFohcore(ITraceProgram& program, CPageGeometry& page);
    ~CFohcore() override = default;

    COidm& GetIdTable() { return m_ids; }
    const COidm& GetIdTable() const { return m_ids; }

    // ---- Items ----

    // A line with a new id, scale 1, frame and extent (0, 0, 1, 1), no points, no links, the
    // current chart's thread nearest to black and a run line; null when memory fails.
    LineItem* NewLineItem();
    // An area with a new id, seed point unset, region colour the thread nearest to (79, 85, 86),
    // outline colour the one nearest to black, the built-in region attributes; null on failure.
    AreaItem* NewAreaItem();
    // The built-in region attributes for this program's language.
    void ResetSewAttr(SewAttrRecord& record) const;
    static std::unique_ptr<ItemPoints> CopyItemPoints(const ItemPoints* points);
    // Copies with new ids and no list, tree or junction pointers.
    LineItem* CopyLineItem(const LineItem* line);
    AreaItem* CopyAreaItem(const AreaItem* area);
    // A line with wholeNetwork brings the copy of its whole connected network; otherwise the list
    // from first on is copied with each item's child list. Null when an item is neither a line
    // nor an area, or memory fails (nothing copied stays behind).
    TraceItem* CopyItemList(TraceItem* first, bool wholeNetwork);
    // The copy of a tree from its head, with every tree and closing link reproduced.
    LineItem* CopyLineNetwork(LineItem* head, BYTE entryEnd);
    // Frees every line and area of the list with its child lists and clears their id slots;
    // items of other kinds are left alone.
    void FreeItemList(TraceItem* first);
    // One item with its child list (its list neighbours stay).
    void FreeItem(TraceItem* item);

    // ---- Transforms ----

    void ApplyToItemList(TraceItem* first, EditRecord& record);
    void TransformLine(EditRecord& record, LineItem* line);
    void TransformArea(EditRecord& record, AreaItem* area);
    // Scales a frame about the record's pivot by its factors (details in Transforms.cpp). With the
    // toggle a saved rectangle is put back instead (true), or the frame is saved first.
    static bool ScaleFrame(CFRect& frame, EditRecord& record, CFRect& extent, float sx, float sy, float width,
                           float height, bool toggle);
    // An area point scaled about the pivot; with the toggle its slot's saved point is put back
    // instead, or the point saved first. An unset point (-1, -1) stays unset.
    static void ScalePoint(CPoint& point, EditRecord& record, bool toggle, int slot);
    // Shortens the move so that the frame stays within -96000..96000.
    static void ClampMove(const CFRect& frame, float& dy, float& dx);

    // ---- Point editing ----

    int MoveSelectedPoints(EditRecord& record);
    // Point index moved by the record's vector in local units; a line that would grow past the
    // model's local limit is rescaled first.
    static void MovePointLocal(LineItem* line, CFPoint& out, int index, const EditRecord& record, float& dxLocal,
                               float& dyLocal);
    static void AvoidCollapse(int index, CFPoint& point, float dx, float dy, const ItemPoints& points);
    // Moves every other line end of the junction at (line, end); 1 when one moved.
    int MoveJunction(int end, LineItem* line, const EditRecord& record);
    void SetJunctionPoint(int index, LineItem* source, int sourceIndex, LineItem* line);
    int InsertPoints(EditRecord& record);
    static int InsertItemPoint(int index, ItemPoints& points, CFPoint point);
    // Whether the selected points of the record's line may go: 1 with mode 255 (delete them), 16
    // (a closed line losing its first point) or 0 and 1 (the whole line goes, its start or end
    // staying linked); 0 after the default beep.
    int CheckDeletePoints(EditRecord& record, int& mode);
    int DeleteSelectedPoints(LineItem* line, EditRecord& record);
    static void DeletePointRange(int last, int first, LineItem* line);
    // Merges the tree-linked neighbour at the line's end into it; returns that neighbour, which
    // the caller takes out of the design, or null.
    LineItem* MergeWithNeighbour(int end, LineItem* line);
    void SetTreeLineSew(LineItem* head, BYTE end, const LineSewRecord& lineSew, int colour, bool& changed);
    int ApplyAttributes(int mode, EditRecord* record, bool& changed);

protected:
    void Beep();
    void ReportOutOfMemory();
    int NearestThread(COLORREF colour) const;
    // An item of the kind with a new id and the construction defaults, colours -1.
    LineItem* AllocLineItem();
    AreaItem* AllocAreaItem();

    COidm m_ids;
};
