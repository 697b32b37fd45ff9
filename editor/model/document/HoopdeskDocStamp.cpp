// A selected outline turned into a stamp of another selected outline: the object whose region is
// sewn first receives the stamp, the other gives its shape and goes, in one undo step.
#include "editor/model/document/HoopdeskDoc.h"

#include "editor/model/commands/Age.h"
#include "editor/model/commands/StampCmds.h"
#include "editor/model/lettering/EmbText.h"
#include "editor/model/objects/base/EmbObj.h"
#include "editor/model/objects/path/EmbPath.h"
#include "editor/model/objects/punch/EmbPunch.h"

#include "stitch/patterns/PatData.h"
#include "stitch/patterns/StampInfo.h"

#include "platform/gdi/objects/GdiTypes.h"
#include "platform/gdi/objects/Rgn.h"

#include <algorithm>
#include <memory>
#include <vector>

namespace {

// Side of the square grid that stamp outlines are mapped onto, so mapped coordinates run from 0 to
// 1024 whatever the size of the source.
constexpr int kDocStampSpace = 1024;
// A source wider or higher than 1000 mm cannot be a stamp.
constexpr int kDocStampMaxSide = 10000;

// Passing here is not enough to make a stamp: FindStampPair also requires both objects of the pair
// to cast to CEmbPath.
BOOL DocStampIsCandidate(CObject* object) {
    return dynamic_cast<CEmbPath*>(object) || dynamic_cast<CEmbText*>(object) || dynamic_cast<CEmbPunch*>(object);
}

// With low 300 and extent 400, the value 500 gives 200 * 1024 / 400 = 512. A flat outline has
// extent 0 and maps to 0 instead of dividing by it. For a side of 10000 the product is about 10
// million, well within an int.
int DocStampMap(int value, int low, int extent) { return extent == 0 ? 0 : (value - low) * kDocStampSpace / extent; }

// A polygon region of the points, or none for fewer than three.
std::unique_ptr<CRgn> DocStampRegion(const CPoints& points) {
    std::vector<POINT> corners;
    for (int i = 0; i < points.GetSize(); ++i) {
        CPoint p;
        points.GetAt(i, &p);
        corners.push_back(POINT{p.x, p.y});
    }
    auto region = std::make_unique<CRgn>();
    // A failed creation also answers null. MakeStampFromSelection copes with both uses: without an
    // outer region it finds no seed, and a null hole region excludes no point.
    if (corners.size() < 3 || !region->CreatePolygonRgn(corners.data(), int(corners.size()), ALTERNATE))
        return nullptr;
    return region;
}

} // namespace

// Appends the path's outline, scaled to the stamp grid, to out, which is not cleared first. With
// computeRect the box is measured from the points and handed back in rect; without it the caller's
// rect is used as it stands, which keeps a hole in its place relative to the outer outline.
void CHoopdeskDoc::GetNormalizedOutline(CEmbPath* path, CPoints& out, BOOL computeRect, CRect& rect) {
    CPolylineBufI outline;
    path->GetOutline(outline);
    int n = outline.m_nCount;
    const BOOL closed = !path->IsOpen();
    // The polyline of a closed outline already ends on its first point: it is added once below.
    if (closed && n > 1 && outline.m_pBuf[0] == outline.m_pBuf[size_t(n - 1)])
        --n;
    if (computeRect) {
        rect = CRect(0, 0, 0, 0);
        for (int i = 0; i < n; ++i) {
            const CPoint& p = outline.m_pBuf[size_t(i)];
            if (i == 0) {
                // The box starts at the first point, not at the zero rectangle, which would
                // wrongly pull the origin into it.
                rect = CRect(p.x, p.y, p.x, p.y);
                continue;
            }
            rect.left = std::min(rect.left, p.x);
            rect.top = std::min(rect.top, p.y);
            rect.right = std::max(rect.right, p.x);
            rect.bottom = std::max(rect.bottom, p.y);
        }
    }
    const int width = rect.right - rect.left;
    const int height = rect.bottom - rect.top;
    for (int i = 0; i < n; ++i) {
        const CPoint& p = outline.m_pBuf[size_t(i)];
        out.Add(DocStampMap(p.x, rect.left, width), DocStampMap(p.y, rect.top, height));
    }
    // A closed outline of four distinct points comes out as five, the last equal to the first,
    // whether or not the polyline repeated its start.
    if (closed && out.GetSize() > 0) {
        CPoint first;
        out.GetAt(0, &first);
        out.Add(first);
    }
}

// Answers TRUE only when the pair is usable and the source has a line or region part sewn after
// the target's region. On FALSE the pointers may already be set, so callers must go by the result.
BOOL CHoopdeskDoc::FindStampPair(IDesignView& view, CEmbObj** target, CEmbObj** source, BOOL* hasLine,
                                 BOOL* hasRegion) {
    *target = *source = nullptr;
    *hasLine = *hasRegion = FALSE;
    CObList& selection = view.GetSelection();
    if (selection.GetCount() < 2)
        return FALSE;
    for (POSITION pos = selection.GetHeadPosition(); pos;)
        if (!DocStampIsCandidate(selection.GetNext(pos)))
            return FALSE;
    // With more than two objects selected, each has to be a candidate, but only the head and the
    // tail form the pair.
    auto* first = static_cast<CEmbObj*>(selection.GetHead());
    auto* last = static_cast<CEmbObj*>(selection.GetTail());
    // One walk of the sewing order: the first region of the two names the target, the source's
    // parts after it say what the source can give.
    POSITION pos = m_SewOrderList.GetHeadPosition();
    // pos stays just behind the target's region for the second walk. In the order B line, A
    // region, B region, A is the target and B offers only its region, because its line came
    // before.
    while (pos && !*target) {
        const CSewOrderElement& element = m_SewOrderList.GetNext(pos);
        if (element.m_nPart == 0 && (element.m_pObject == first || element.m_pObject == last)) {
            *target = element.m_pObject;
            *source = element.m_pObject == first ? last : first;
        }
    }
    if (!*target)
        return FALSE;
    auto* targetPath = dynamic_cast<CEmbPath*>(*target);
    auto* sourcePath = dynamic_cast<CEmbPath*>(*source);
    if (!targetPath || !targetPath->CanHaveStamps() || !sourcePath)
        return FALSE;
    const CRect* shape = sourcePath->GetShapeRect();
    if (shape->Width() > kDocStampMaxSide || shape->Height() > kDocStampMaxSide)
        return FALSE;
    // Part 0 is the region and part 1 the line; the walk ends early once both are found.
    while (pos && !(*hasLine && *hasRegion)) {
        const CSewOrderElement& element = m_SewOrderList.GetNext(pos);
        if (element.m_pObject != *source)
            continue;
        if (element.m_nPart == 0)
            *hasRegion = TRUE;
        else if (element.m_nPart == 1)
            *hasLine = TRUE;
    }
    return *hasLine || *hasRegion;
}

// The mode is 0 for the line, which needs a sewn source line, and 1 or 2 for the two area kinds,
// which need a sewn source region.
void CHoopdeskDoc::OnStampFromSelectionLine() { MakeStampFromSelection(0); }
void CHoopdeskDoc::OnStampFromSelectionArea1() { MakeStampFromSelection(1); }
void CHoopdeskDoc::OnStampFromSelectionArea2() { MakeStampFromSelection(2); }

void CHoopdeskDoc::MakeStampFromSelection(int mode) {
    IDesignView* view = m_pServices->GetDesignView();
    if (!view)
        return;
    // Taken before the selection changes and the source is deleted, as the repaint at the end must
    // cover the area both objects filled.
    const CRect noted = view->GetSelectionDeviceRect();
    CEmbObj *target = nullptr, *source = nullptr;
    BOOL hasLine = FALSE, hasRegion = FALSE;
    // A refusal comes before anything in the design is touched.
    if (!FindStampPair(*view, &target, &source, &hasLine, &hasRegion) || (mode == 0 && !hasLine) ||
        (mode != 0 && !hasRegion)) {
        m_pServices->ShowMessageBox(IDS_STAMP_REFUSED, MB_OK);
        return;
    }
    auto* path = static_cast<CEmbPath*>(source);
    const CRect shape = *path->GetShapeRect();
    CStampInfo stamp;
    stamp.m_nCenterX = (shape.left + shape.right) / 2;
    stamp.m_nCenterY = (shape.top + shape.bottom) / 2;
    stamp.m_nWidth = shape.Width();
    stamp.m_nHeight = shape.Height();
    stamp.m_nAngle = 0;

    CPoints outline;
    CRect box;
    GetNormalizedOutline(path, outline, TRUE, box);
    CPatData outlinePiece(PolyTypeLine, &outline, CPoint(0, 0));
    // The outer outline goes in as a line piece in every mode; for mode 0 it is the whole pattern.
    stamp.m_TilePat.Add(outlinePiece);

    if (mode == 1 || mode == 2) {
        std::unique_ptr<CRgn> outer = DocStampRegion(outline);
        std::vector<CPoints> holes;
        std::vector<std::unique_ptr<CRgn>> holeRegions;
        if (path->HasDoughnutHoles()) {
            CObList list;
            path->GetDoughnutHoles(list);
            for (POSITION pos = list.GetHeadPosition(); pos;) {
                CPoints hole;
                // The hole is scaled by the outer box. In an outer box from 0 to 400, a hole from
                // 100 to 300 lands on 256 to 768; scaled by its own box it would fill the entire
                // grid.
                GetNormalizedOutline(static_cast<CEmbPath*>(list.GetNext(pos)), hole, FALSE, box);
                holeRegions.push_back(DocStampRegion(hole));
                holes.push_back(hole);
            }
        }
        BOOL found = FALSE;
        CPoint seed;
        // Scans row by row for the first grid point inside the outline and outside the holes, to
        // serve as the area's seed. An outline filling the grid gives (1,1) at once; a shape
        // without such a point costs about a million tests and leaves found FALSE, so the stamp
        // keeps only its outline.
        for (int y = 1; outer && y <= kDocStampSpace - 2 && !found; ++y)
            for (int x = 1; x <= kDocStampSpace - 2 && !found; ++x) {
                if (!outer->PtInRegion(x, y))
                    continue;
                const bool inHole = std::any_of(holeRegions.begin(), holeRegions.end(),
                                                [&](const auto& hole) { return hole && hole->PtInRegion(x, y); });
                if (!inHole)
                    found = TRUE, seed = CPoint(x, y);
            }
        if (found) {
            // The mode number is cast straight to POLY_TYPE, so the handlers' 1 and 2 are tied to
            // that enum's values.
            const auto kind = POLY_TYPE(mode);
            if (holes.empty()) {
                CPatData piece(kind, &outline, seed);
                stamp.m_TilePat.Add(piece);
            } else {
                CArray<CPoints, CPoints&> area;
                // The outer outline goes first in the area, followed by the holes, each of which
                // is also added as a line piece of its own.
                area.Add(outline);
                for (CPoints& hole : holes) {
                    CPatData holePiece(PolyTypeLine, &hole, CPoint(0, 0));
                    stamp.m_TilePat.Add(holePiece);
                    area.Add(hole);
                }
                CPatData piece(kind, &area, seed);
                stamp.m_TilePat.Add(piece);
            }
        }
    }

    auto step = std::make_unique<CAge>();
    auto* command = new CSetStampCmd(target, stamp);
    command->Do(m_ObjList);
    step->AddTail(command);
    view->ClearSelection();
    // DeleteObjects is given no object and works on the selection, so the source must be selected
    // alone or the target would go with it. The deletion joins the stamp command in the same step.
    view->AddToSelection(source, FALSE);
    view->DeleteObjects(step.get());
    view->ClearSelection();
    // The step is moved away here and must not be used afterwards.
    m_UndoManager.PushAction(std::move(step), *this, FALSE, FALSE, TRUE);
    view->AddToSelection(target, FALSE);
    view->InvalidateViewRect(TRUE, &noted);
    SetModifiedFlag(TRUE);
    // The cached stitches still show the design without the stamp, so they are dropped and marked
    // for rebuilding.
    InvalidateStitchData();
}
