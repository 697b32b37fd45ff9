// The design split for sewing in several hoopings: the hoop parts of a custom page or of hoop 19,
// cut out of the whole design by the view's stitch clip, and the hoopings of a multi-position
// hoop.
#include "editor/model/document/HoopdeskDoc.h"

#include "editor/model/document/JHoopSewingOrderGenerator.h"
#include "editor/model/objects/stitchdata/EmbOne.h"

#include "stitch/model/Mask.h"

#include <memory>
#include <utility>

namespace {

// The temporary stitch-data object of a hoop-part split. The view's clip works on an object of
// the design, so the object takes part in the document's object list and sewing order while the
// design is split: it enters them as a new object's list-level do does (appended to the objects,
// its own elements with the trim setting appended to the sewing order) and leaves them as its
// undo does, on every path, an exception included, and it is deleted with this guard.
class CTemporaryPartsObject {
public:
    CTemporaryPartsObject(CHoopdeskDoc& doc, std::unique_ptr<CEmbOne> object)
        : m_Doc(doc), m_pObject(std::move(object)) {}
    CTemporaryPartsObject(const CTemporaryPartsObject&) = delete;
    CTemporaryPartsObject& operator=(const CTemporaryPartsObject&) = delete;
    ~CTemporaryPartsObject() { Leave(); }

    void Enter() {
        m_Doc.m_ObjList.AddTail(m_pObject.get());
        m_bEntered = true;
        const int trim = m_Doc.DocServices().GetProfileInt(CHoopdeskDoc::kSection, "DTOValue", 1);
        const CSewOrderList* own = m_pObject->GetSewOrderList();
        for (POSITION pos = own->GetHeadPosition(); pos;) {
            CSewOrderElement element = own->GetNext(pos);
            element.m_bThreadCut = trim;
            m_Doc.m_SewOrderList.AddTail(element);
        }
    }

    CEmbOne* Object() const { return m_pObject.get(); }

private:
    void Leave() {
        if (!m_bEntered)
            return;
        m_bEntered = false;
        CSewOrderList& order = m_Doc.m_SewOrderList;
        for (POSITION pos = order.GetHeadPosition(); pos;) {
            const POSITION at = pos;
            if (order.GetNext(pos).m_pObject == m_pObject.get())
                order.RemoveAt(at);
        }
        // Everything appended after the object has gone again, so it is the tail; a search keeps
        // the list whole should something have been left behind.
        CObList& objects = m_Doc.m_ObjList;
        if (!objects.IsEmpty() && objects.GetTail() == m_pObject.get())
            objects.RemoveTail();
        else if (POSITION at = objects.Find(m_pObject.get()))
            objects.RemoveAt(at);
    }

    CHoopdeskDoc& m_Doc;
    std::unique_ptr<CEmbOne> m_pObject;
    bool m_bEntered = false;
};

// The main frame's progress of the split, ended on every path once begun.
class CPartsProgress {
public:
    CPartsProgress(IHoopdeskDocServices& services, int count) : m_Services(services) {
        m_Services.SetProgressKind(IHoopdeskDocServices::ProgressHoopParts);
        m_Services.SendProgressMessage(IHoopdeskDocServices::ProgressBegin, 0, 0);
        m_Services.SendProgressMessage(IHoopdeskDocServices::ProgressRange, 0, count);
        m_Services.SendProgressMessage(IHoopdeskDocServices::ProgressPosition, 0, 0);
    }
    CPartsProgress(const CPartsProgress&) = delete;
    CPartsProgress& operator=(const CPartsProgress&) = delete;
    ~CPartsProgress() { m_Services.SendProgressMessage(IHoopdeskDocServices::ProgressEnd, 0, 0); }

    void Step(int position) {
        m_Services.SendProgressMessage(IHoopdeskDocServices::ProgressPosition, position, 0);
    }

private:
    IHoopdeskDocServices& m_Services;
};

} // namespace

BOOL CHoopdeskDoc::BuildPartStitches(const CSewOrderList& list, int allowance, CSew* all, CSewArray& parts,
                                     CWordArray* tileIndexes, CTileCellArray& tileCells, int* allIncluded,
                                     CEmbObj** outside) {
    // The tile indexes and cells run beside the parts, so they start again with them.
    parts.RemoveAll();
    if (tileIndexes)
        tileIndexes->RemoveAll();
    tileCells.RemoveAll();
    *allIncluded = 1;
    if (list.IsEmpty())
        return TRUE;

    const CRect page = m_WrkSheet.GetSheetRect();
    for (POSITION pos = list.GetHeadPosition(); pos;) {
        const CSewOrderElement& element = list.GetNext(pos);
        if (!element.IsPresent())
            continue;
        const CSew* sew = element.GetSew();
        CRect mask;
        if (!(sew ? *sew : CSew()).ComputeMaskRect(page, 1, &mask)) {
            if (outside)
                *outside = element.m_pObject;
            return FALSE;
        }
    }

    ConvertObjectsToStitches(list, all, allIncluded, TRUE);
    CRect bounds;
    all->GetMinRect(&bounds, 1);
    CMask extent;
    extent.SetMask(bounds.left, bounds.top, bounds.right, bounds.bottom, 0, 0, 0, 0);
    CTemporaryPartsObject temporary(*this, std::make_unique<CEmbOne>(m_DesignServices, *all, extent, 1));
    temporary.Enter();

    CArray<CRect, CRect&> rects;
    int columns = 0, rows = 0;
    m_WrkSheet.DivideIntoHoopParts(rects, &columns, &rows, *all);
    CPartsProgress progress(*m_pServices, int(rects.GetSize()));
    for (int i = 0; i < rects.GetSize(); ++i) {
        CSew clipped;
        m_pServices->ClipStitchesToRect(temporary.Object(), rects[i], allowance, &clipped);
        if (clipped.GetStitchCount() >= 2) {
            parts.Add(clipped);
            if (tileIndexes)
                tileIndexes->Add(WORD(i));
            tileCells.Add(columns > 0 ? CPoint(i % columns, i / columns) : CPoint(i, 0));
        }
        progress.Step(i + 1);
    }
    return TRUE;
}

BOOL CHoopdeskDoc::BuildPositionStitches(const CSewOrderList& list, CSewArray& hoopings,
                                         CAreaTypeArray& positions, CSewOrderListArray& hoopingLists,
                                         int* allIncluded, CEmbObj** outside) {
    hoopings.RemoveAll();
    positions.RemoveAll();
    hoopingLists.RemoveAll();
    CRect first, second, third;
    m_WrkSheet.GetHoopPositionRects(&first, &second, &third);
    CJHoopSewingOrderGenerator generator(&list, m_nOptimizeHoopChange, first, second, third);
    if (!generator.Generate(hoopingLists, positions)) {
        if (outside)
            *outside = generator.GetObjectOutsidePositions();
        return FALSE;
    }
    hoopings.SetSize(hoopingLists.GetSize());
    *allIncluded = 1;
    for (INT_PTR k = 0; k < hoopingLists.GetSize(); ++k)
        ConvertObjectsToStitches(hoopingLists[k], &hoopings[k], allIncluded, TRUE);
    return TRUE;
}
