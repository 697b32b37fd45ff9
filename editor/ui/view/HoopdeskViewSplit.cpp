// Splitting a stitch-data object by the split tool's polygon, and the hoop division's clip of a
// stitch-data object to one hoop position.
#include "editor/ui/view/HoopdeskView.h"

#include "editor/model/commands/Age.h"
#include "editor/model/commands/ObjectListCmds.h"
#include "editor/model/document/HoopdeskDoc.h"
#include "editor/model/objects/group/GroupObject.h"
#include "editor/model/objects/stitchdata/EmbOne.h"
#include "editor/ui/view/tools/StitchSplitter.h"

#include "geometry/PolylineBuf.h"
#include "stitch/model/Mask.h"
#include "stitch/model/Sew.h"

#include <memory>
#include <vector>

namespace {

// The tolerance of the split tool's cut, design units.
constexpr int kSplitTolerance = 25;

// The mask is the box around the stitches themselves, so each piece gets one of its own size.
CMask SplitMaskOf(const CSew& sew) {
    CRect box;
    sew.GetMinRect(&box, 1);
    CMask mask;
    mask.SetMask(box.left, box.top, box.right, box.bottom, 0, 0, 0, 0);
    return mask;
}

// Segments first to end - 1 of the list, as one list of their own.
CSew SplitSlice(const CSew& sew, int first, int end) {
    CSew slice;
    for (int i = first; i < end; ++i)
        slice.InsertAt(slice.GetSize(), sew.GetAt(i));
    return slice;
}

// The position found serves as index into the array of first segments as well, because the
// splitter's id and first arrays run in parallel.
INT_PTR SplitFindId(const CDWordArray& ids, int id) {
    for (INT_PTR k = 0; k < ids.GetSize(); ++k)
        if (ids[k] == DWORD(id))
            return k;
    return -1;
}

} // namespace

BOOL CHoopdeskView::SplitStitchObject(const CPoints& polygon) {
    CHoopdeskDoc* document = GetHoopdeskDoc();
    if (!document || m_SelectList.IsEmpty())
        return FALSE;
    // The sewing order as it stands: the insertions below change it.
    std::vector<CSewOrderElement> order;
    BOOL anySelected = FALSE;
    for (POSITION pos = document->m_SewOrderList.GetHeadPosition(); pos;) {
        const CSewOrderElement& element = document->m_SewOrderList.GetNext(pos);
        order.push_back(element);
        if (IsSelected(element.m_pObject))
            anySelected = TRUE;
    }
    if (!anySelected)
        return FALSE;
    // Only the head of the selection is split; other selected objects are left alone.
    auto* object = dynamic_cast<CEmbOne*>(static_cast<CObject*>(m_SelectList.GetHead()));
    if (!object)
        return FALSE;

    CPolylineBufI cut;
    for (int i = 0; i < polygon.GetSize(); ++i) {
        CPoint p;
        polygon.GetAt(i, &p);
        cut.AddPoint(p);
    }
    CSew outside, inside;
    CDWordArray outsideFirst, insideFirst, outsideIds, insideIds;
    CStitchSplitter splitter(cut, kSplitTolerance, object, TRUE, &Frame());
    // Gives both sides as one segment list each, with the first segment of every block and the
    // number of the part it came from. No edit command has run up to here, so returning FALSE
    // leaves nothing to undo.
    if (!splitter.Split(outside, inside, outsideFirst, insideFirst, outsideIds, insideIds))
        return FALSE;

    const CDesignServices& services = document->GetDesignServices();
    const int scalable = object->GetScalable();
    auto step = std::make_unique<CAge>();

    // The outside pieces go to one new object N, each block at its old part's place in the
    // sewing order.
    CEmbOne* outsideObject = nullptr;
    CWordArray insideFlags;
    for (const CSewOrderElement& element : order) {
        if (element.m_pObject != object || !object->IsPartSewn(element.m_nPart))
            continue;
        // Done before the outside test, since a part that the polygon cuts through can have
        // stitches on both sides.
        if (SplitFindId(insideIds, element.m_nPart) >= 0)
            insideFlags.Add(WORD(element.m_bThreadCut));
        const INT_PTR k = SplitFindId(outsideIds, element.m_nPart);
        if (k < 0)
            continue;
        // A block runs up to the start of the next one, the last to the end of the list: with
        // starts 0, 40, 95 and 130 segments, k = 1 gives 40 to 94 and k = 2 gives 95 to 129.
        const int first = int(outsideFirst[k]);
        const int end = k + 1 < outsideFirst.GetSize() ? int(outsideFirst[k + 1]) : outside.GetSize();
        const CSew piece = SplitSlice(outside, first, end);
        if (piece.GetSize() == 0)
            continue;
        if (!outsideObject) {
            outsideObject = new CEmbOne(services, piece, SplitMaskOf(piece), scalable);
            RunEditCommand(*step,
                           new CInsertCmd(outsideObject, element.m_pObject, element.m_nPart, 0, FALSE));
            continue;
        }
        CSew all;
        outsideObject->GetAllStitches(all);
        CColorList colors = outsideObject->GetColorList();
        // The new block's start is the segment count before the piece is appended, so this entry
        // must be made first: after 40 segments it starts at 40.
        colors.push_back({all.GetSize(), piece.GetAt(0).GetColor()});
        for (int i = 0; i < piece.GetSize(); ++i)
            all.InsertAt(all.GetSize(), piece.GetAt(i));
        outsideObject->SetSew(all, &colors);
        // The entry just added is the last one, so its index names the new block; the first piece
        // went in as block 0.
        const int block = int(colors.size()) - 1;
        RunEditCommand(*step,
                       new CInsertCmd(outsideObject, element.m_pObject, element.m_nPart, block, FALSE));
    }

    // The inside object comes last, its parts taking the trim flags of the parts they came from.
    auto* insideObject = new CEmbOne(services, inside, SplitMaskOf(inside), scalable, insideFirst);
    RunEditCommand(*step, new CNewCmd(insideObject, &insideFlags));
    // The group swap uses the old object as its member, so it runs before the deletion.
    if (CGroupObject* group = object->GetGroup()) {
        CObList pieces;
        if (outsideObject)
            pieces.AddTail(outsideObject);
        pieces.AddTail(insideObject);
        RunEditCommand(*step, new CReplaceGroupMemberCmd(group, object, pieces));
    }
    // Deleted last, as the insertions above name the old object and its parts as the places to
    // insert at.
    RunEditCommand(*step, new CDeleteCmd(object, document->m_ObjList));
    if (!PushEditStep(std::move(step)))
        return FALSE;
    // Reached only once the step has gone through; the inside object then becomes the whole
    // selection.
    ClearSelection();
    AddToSelection(insideObject, FALSE);
    return TRUE;
}

BOOL CHoopdeskView::ClipStitchesToRect(CEmbOne* object, const CRect& rect, int tolerance, CSew* out) {
    if (!object || !out)
        return FALSE;
    // The rectangle is cut like a polygon of four corners. No edit command is made: the result
    // goes to out alone.
    CPolylineBufI corners;
    corners.AddPoint(CPoint(rect.left, rect.top));
    corners.AddPoint(CPoint(rect.right, rect.top));
    corners.AddPoint(CPoint(rect.right, rect.bottom));
    corners.AddPoint(CPoint(rect.left, rect.bottom));
    CStitchSplitter splitter(corners, tolerance, object, FALSE);
    return splitter.Clip(*out);
}
