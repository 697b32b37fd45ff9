// The design drawn by the document: its stitches with fasten stitches, or its objects, or one
// hoop part or hooping; and the object under a point.
#include "editor/model/document/HoopdeskDoc.h"

#include "editor/model/document/internal/SewnNeighbours.h"
#include "editor/model/lettering/EmbText.h"
#include "editor/model/lettering/Letter.h"
#include "editor/model/objects/base/EmbObj.h"
#include "editor/model/objects/path/EmbPath.h"
#include "editor/model/objects/stitchdata/EmbOne.h"

#include "stitch/expander/FastenStitch.h"

#include "platform/gdi/dc/DC.h"
#include "platform/framework/WindowSide.h"

namespace {

// An outline object's line and region sewing switched off for one drawing call, so that its
// outline shows among the stitches, and switched back on every path, a throwing draw included.
class CSewingOffForDrawing {
public:
    explicit CSewingOffForDrawing(CEmbPath& path)
        : m_Path(path), m_bLineSew(path.GetLineSew()), m_bRegionSew(path.GetRegionSew()) {
        m_Path.SetLineSew(FALSE, FALSE);
        m_Path.SetRegionSew(FALSE, FALSE);
    }
    CSewingOffForDrawing(const CSewingOffForDrawing&) = delete;
    CSewingOffForDrawing& operator=(const CSewingOffForDrawing&) = delete;
    ~CSewingOffForDrawing() {
        m_Path.SetLineSew(m_bLineSew, FALSE);
        m_Path.SetRegionSew(m_bRegionSew, FALSE);
    }

private:
    CEmbPath& m_Path;
    BOOL m_bLineSew;
    BOOL m_bRegionSew;
};

// Whether drawing the object's stitches would make some first.
bool StitchesToMake(CEmbPath& path) {
    const CPathSewing& sewing = path.GetSewing();
    return (sewing.m_bRegionSew && !path.IsOpen() && !path.IsRegionStitchesValid()) ||
           (sewing.m_bLineSew && !path.IsLineStitchesValid());
}

CColData* StitchColData(const CDesignServices& services) {
    return services.pApplication ? services.pApplication->GetColData() : nullptr;
}

void DrawStitchList(CDC* dc, const CSew& sew, const CStitchDrawOptions& options, CColData* colData,
                    BOOL realistic) {
    sew.Draw(dc, options.bShowFeeds, options.bShowPoints, options.bGrey, colData, realistic,
             options.fThreadWidth, options.nContrast, options.nBrightness, dc->IsPrinting(),
             options.nCutworkMode);
}

// The stitches of a stitch-data object's colour parts picked in the view; all of them when none
// is picked (an object of one part never has one picked).
void CollectPickedParts(CEmbOne* object, const CSewOrderList& picked, CSew& out) {
    bool any = false;
    for (POSITION pos = picked.GetHeadPosition(); pos;) {
        const CSewOrderElement& element = picked.GetNext(pos);
        if (element.m_pObject != object)
            continue;
        if (const CSew* part = object->GetPartSew(element.m_nPart)) {
            out.Append(*part);
            any = true;
        }
    }
    if (!any)
        out.Append(*object->GetSew());
}

// Each element draws its part as an object; outline objects first clear their moved marks
// unless the objects' own look is asked for.
void DrawElementsAsObjects(CDC* dc, const CSewOrderList& list, BOOL objects, BOOL flag) {
    for (POSITION pos = list.GetHeadPosition(); pos;) {
        const CSewOrderElement& element = list.GetNext(pos);
        if (!objects)
            if (auto* path = dynamic_cast<CEmbPath*>(element.m_pObject))
                path->ClearMovedMark(TRUE);
        element.m_pObject->Draw(dc, element.m_nPart, flag);
    }
}

} // namespace

void CHoopdeskDoc::DrawStitches(CDC* dc, BOOL objects) {
    IHoopdeskDocServices& view = *m_pServices;
    const int mode = view.GetViewDisplayMode();
    const BOOL showsHooping = view.IsViewShowingHooping();
    const BOOL showsHoopPart = view.IsViewShowingHoopPart();
    CEmbOne* edited = view.GetStitchEditObject();

    if (!objects && !showsHooping && !showsHoopPart && (dc->IsPrinting() || mode == 1 || mode == 2)) {
        BuildDisplayStitchData();
        if (!dc->IsPrinting() && !edited) {
            CEmbObj* pointTarget = view.GetPointEditTarget();
            for (POSITION pos = m_ObjList.GetHeadPosition(); pos;) {
                CObject* item = m_ObjList.GetNext(pos);
                if (auto* path = dynamic_cast<CEmbPath*>(item)) {
                    const bool unsewn = (!path->GetLineSew() && (!path->GetRegionSew() || path->IsOpen())) ||
                                        (m_bStitchMakingStopped && StitchesToMake(*path));
                    const bool pointEdited =
                        path == pointTarget && path->GetLineSew() && path->GetLineKind() != LINE_RUN;
                    if (unsewn || pointEdited) {
                        CSewingOffForDrawing off(*path);
                        path->Draw(dc, 1, FALSE);
                    }
                } else if (auto* text = dynamic_cast<CEmbText*>(item)) {
                    // A letter that sews nothing would not show among the stitches at all.
                    for (int i = 0; i < text->GetLetterCount(); ++i) {
                        CLetter* letter = text->GetLetter(i);
                        if (!letter->m_LineSew && !letter->m_RegionSew)
                            letter->Draw(dc, TRUE);
                    }
                } else if (auto* one = dynamic_cast<CEmbOne*>(item)) {
                    one->DrawMaskFrame(dc);
                }
            }
        }
        DrawDesignStitches(dc);
        if (!dc->IsPrinting() && !view.IsPrintPreview())
            ClearMoveMarks();
        return;
    }

    const CStitchDrawOptions options = view.GetStitchDrawOptions(dc->IsPrinting());
    CColData* colData = StitchColData(m_DesignServices);
    if (showsHooping && m_WrkSheet.IsMultiPositionHoop()) {
        if (m_nCurrentPart < 0 || m_nCurrentPart >= m_HoopingLists.GetSize())
            return;
        const CSewOrderList& hooping = m_HoopingLists[m_nCurrentPart];
        if (mode == 1) {
            CSew sew;
            int allIncluded = 1;
            ObjectsToStitches(hooping, &sew, &allIncluded, TRUE);
            DrawStitchList(dc, sew, options, colData, FALSE);
        } else {
            for (POSITION pos = hooping.GetHeadPosition(); pos;) {
                const CSewOrderElement& element = hooping.GetNext(pos);
                element.m_pObject->Draw(dc, element.m_nPart, objects);
            }
        }
        return;
    }
    if (showsHoopPart) {
        if (m_nCurrentPart >= 0 && m_nCurrentPart < m_HoopSewArray.GetSize())
            DrawStitchList(dc, m_HoopSewArray[m_nCurrentPart], options, colData, FALSE);
        return;
    }
    if (edited && !objects) {
        CSew picked;
        CollectPickedParts(edited, view.GetSelectedStitchParts(), picked);
        DrawStitchList(dc, picked, options, colData, FALSE);
        return;
    }
    const CSewOrderList* own = view.GetViewOrderList();
    DrawElementsAsObjects(dc, own ? *own : m_SewOrderList, objects, objects);
}

void CHoopdeskDoc::DrawDesignStitches(CDC* dc) {
    CFrameworkWait wait;
    IHoopdeskDocServices& view = *m_pServices;
    const BOOL printing = dc->IsPrinting();
    CStitchDrawOptions options = view.GetStitchDrawOptions(printing);
    if (!printing)
        options.bRealistic = view.GetViewDisplayMode() == 2 ? 1 : 0;
    CColData* colData = StitchColData(m_DesignServices);

    int custom = 0, sheetId = 0, rotate = 0, partial = 0, bk = 0, pg = 0;
    UserHoopInfo hoop;
    CSize size;
    float overlap = 0.0f;
    m_WrkSheet.GetSheet(&custom, &sheetId, &hoop, &rotate, &size, &partial, &overlap, &bk, &pg);
    if (printing && (custom || m_WrkSheet.IsMultiPositionHoop() || m_WrkSheet.IsHoop19())) {
        CSew sew;
        GetPrintStitches(&sew);
        DrawStitchList(dc, sew, options, colData, options.bRealistic);
        return;
    }
    if (CEmbOne* edited = view.GetStitchEditObject()) {
        CSew picked;
        CollectPickedParts(edited, view.GetSelectedStitchParts(), picked);
        DrawStitchList(dc, picked, options, colData, options.bRealistic);
        return;
    }

    // The fasten stitches as the conversion makes them, but no thread cut is decided and no cut
    // flag of an object is touched: drawing leaves the design as it is.
    auto* pointTarget = dynamic_cast<CEmbOne*>(view.GetPointEditTarget());
    const CSewOrderList* own = view.GetViewOrderList();
    const CSewOrderList& list = own ? *own : m_SewOrderList;
    // Stitch-data objects alone, as a design read from a machine file is, are collected by
    // appending their lists in order, which the same lists always give alike: unchanged since
    // the last paint, they are not collected again.
    std::vector<const CSew*> ones;
    bool onlyOnes = true;
    for (POSITION pos = list.GetHeadPosition(); pos && onlyOnes;) {
        const CSewOrderElement& element = list.GetNext(pos);
        // A stitch-data object's part is asked of the object at once, as the element would ask
        // it after finding its class: a design of hundreds of colour parts made the element
        // find it again for each of them at every paint.
        auto* one = dynamic_cast<CEmbOne*>(element.m_pObject);
        if (one ? !one->IsPartSewn(element.m_nPart) : !element.IsPresent())
            continue;
        if (!one || one == pointTarget) {
            onlyOnes = false;
            break;
        }
        // Whether a list has needle moves is asked only when the collection is made again: the
        // same lists have the same moves, and asking goes to every part's list at every paint.
        if (const CSew* sew = one->GetPartSew(element.m_nPart))
            ones.push_back(sew);
    }
    if (onlyOnes) {
        CDrawnCollection& drawn = m_DrawnCollection;
        bool same = drawn.from.size() == ones.size();
        for (size_t i = 0; same && i < ones.size(); ++i)
            same = drawn.from[i].SharesSegments(*ones[i]);
        if (!same) {
            drawn = CDrawnCollection{};
            for (const CSew* sew : ones) {
                if (sew->HasStitchMoves())
                    drawn.collected.Append(*sew);
                drawn.from.push_back(*sew);
            }
        }
        DrawStitchList(dc, drawn.collected, options, colData, options.bRealistic);
        return;
    }
    // Nothing kept holds on to the stitches of objects gone since.
    m_DrawnCollection = CDrawnCollection{};
    CStitchSewnNeighbours neighbours(m_SewOrderList);
    CSew collected;
    for (POSITION pos = list.GetHeadPosition(); pos;) {
        const CSewOrderElement& element = list.GetNext(pos);
        if (!element.IsPresent())
            continue;
        // Stopped by the user: what is not made yet shows as its outline (drawn above).
        if (m_bStitchMakingStopped)
            if (auto* path = dynamic_cast<CEmbPath*>(element.m_pObject); path && StitchesToMake(*path))
                continue;
        const CSew* sew = element.GetSew();
        if (!sew || !sew->HasStitchMoves())
            continue;
        CEmbObj* object = element.m_pObject;
        if (auto* one = dynamic_cast<CEmbOne*>(object)) {
            if (one == pointTarget) {
                DrawStitchList(dc, collected, options, colData, options.bRealistic);
                collected.RemoveAll();
                DrawStitchList(dc, *sew, options, colData, FALSE);
            } else {
                collected.Append(*sew);
            }
            continue;
        }
        int joinsPrevious = 0, joinsNext = 0;
        const STOP_PATTERN pattern = neighbours.StopPattern(element, &joinsPrevious, &joinsNext);
        CSew startLocks, endLocks;
        CalcFastenStitch(*sew, pattern, object->GetStartPoint(element.m_nPart),
                         object->GetEndPoint(element.m_nPart), joinsPrevious, joinsNext, startLocks, endLocks,
                         nullptr);
        collected.AppendWithDecision(startLocks, 0);
        collected.AppendWithDecision(*sew, 0);
        collected.AppendWithDecision(endLocks, 0);
    }
    DrawStitchList(dc, collected, options, colData, options.bRealistic);
}

void CHoopdeskDoc::ClearMoveMarks() {
    for (POSITION pos = m_ObjList.GetHeadPosition(); pos;)
        if (auto* path = dynamic_cast<CEmbPath*>(m_ObjList.GetNext(pos)))
            path->ClearMovedMark(TRUE);
}

void CHoopdeskDoc::DrawObjectList(CDC* dc, BOOL objects, const CSewOrderList& list) {
    CEmbOne* edited = m_pServices->GetStitchEditObject();
    if (!edited || objects) {
        DrawElementsAsObjects(dc, list, objects, FALSE);
        return;
    }
    const CObList& selection = m_pServices->GetViewSelection();
    CEmbOne* first = nullptr;
    for (POSITION pos = selection.GetHeadPosition(); pos && !first;)
        first = dynamic_cast<CEmbOne*>(selection.GetNext(pos));
    if (!first)
        return;
    CSew picked;
    CollectPickedParts(first, m_pServices->GetSelectedStitchParts(), picked);
    DrawStitchList(dc, picked, m_pServices->GetStitchDrawOptions(dc->IsPrinting()),
                   StitchColData(m_DesignServices), FALSE);
}

CEmbObj* CHoopdeskDoc::FindObjectAt(const CPoint& point) {
    for (POSITION pos = m_SewOrderList.GetTailPosition(); pos;) {
        const CSewOrderElement& element = m_SewOrderList.GetPrev(pos);
        if (element.m_pObject->HitTestStitches(point, element.m_nPart))
            return element.m_pObject;
    }
    return nullptr;
}
