// Outline conversions of the document: the letters of selected texts as outline objects (one per
// contour, holes attached to their outer contour), and outlines at a distance around or inside a
// closed outline.
#include "editor/model/document/HoopdeskDoc.h"

#include "geometry/Units.h"

#include "editor/model/commands/ObjectListCmds.h"
#include "editor/model/document/DocumentCommandView.h"
#include "editor/model/lettering/EmbText.h"
#include "editor/model/lettering/Letter.h"
#include "editor/model/objects/base/EmbObj.h"
#include "editor/model/objects/base/LetterSewing.h"
#include "editor/model/objects/path/EmbPath.h"
#include "editor/model/objects/sewing/OrnafillFunc.h"
#include "editor/model/objects/shapes/EmbLine.h"

#include "geometry/Geocmn.h"
#include "geometry/Points.h"

#include <memory>
#include <vector>

namespace {

// Takes the first count points, which may be fewer than the polyline holds, so a caller can leave
// out a repeated closing point without changing the buffer.
CPoints DocOutlinesToPoints(const CPolylineBufI& polyline, int count) {
    CPoints points;
    for (int i = 0; i < count; ++i)
        points.Add(polyline.m_pBuf[size_t(i)]);
    return points;
}

// Offset results must stay within 500 mm of the page centre (1000, 1000).
BOOL DocOutlinesInsideLimit(const CRect& r) {
    // Coordinates are in 0.1 mm, so 500 mm is 5000 units: 1000 - 5000 = -4000 and 1000 + 5000 =
    // 6000. The comparisons are strict, so a rectangle that touches a limit is already out.
    return r.left > -4000 && r.top > -4000 && r.right < 6000 && r.bottom < 6000;
}

} // namespace

// ---- text to outlines

void CHoopdeskDoc::MakeTextContourOutlines(const CObList& selection, CObList& out, CWordArray& counts) {
    // Objects that are not texts are skipped and add nothing to out or counts. The new lines are
    // handed over as plain pointers, so the caller has to place or delete them.
    for (POSITION pos = selection.GetHeadPosition(); pos;) {
        auto* text = dynamic_cast<CEmbText*>(selection.GetNext(pos));
        if (!text)
            continue;
        for (int l = 0; l < text->GetLetterCount(); ++l) {
            CLetter* letter = text->GetLetter(l);
            if (!letter)
                continue;
            CPolylineBufArray contours;
            CByteArray outer;
            letter->GetOutlineContours(contours, outer);
            const CLetterSewing sewing = letter->GetOutlineSewing();
            std::vector<CEmbLine*> made;
            std::vector<BOOL> failed;
            for (size_t c = 0; c < contours.size(); ++c) {
                CPolylineBufI contour = contours[c];
                int n = contour.m_nCount;
                // A closing point that repeats the first is left out of the count: a square stored
                // as 5 points gives n = 4. The crossing test and the new line both work with this
                // shorter count.
                if (n > 1 && contour.m_pBuf[0] == contour.m_pBuf[size_t(n - 1)])
                    --n;
                BOOL broken = FALSE;
                if (n > 0) {
                    const int crossing = CGeocmn::ChkPolySelfCross(contour.m_pBuf.get(), UINT(n));
                    if (crossing == 1 || crossing == 3) {
                        // The repair runs on repaired, and contour takes the result over only when
                        // it succeeds; otherwise the line is built from the points as they were.
                        CPolylineBufI repaired = contour;
                        if (CGeocmn::ResolveSelfCrossing(repaired.m_pBuf.get(), n))
                            contour = repaired;
                        else
                            broken = TRUE;
                    }
                }
                CRect box(0, 0, 0, 0);
                contour.GetBoundRect(&box);
                auto* line = new CEmbLine(m_DesignServices, box, DocOutlinesToPoints(contour, n), FALSE);
                const BYTE flag = c < size_t(outer.GetSize()) ? outer[INT_PTR(c)] : BYTE(1);
                line->SetAttributesFrom(sewing, flag, FALSE);
                // A contour that stays crossed keeps its shape but cannot bound a region.
                if (broken)
                    line->SetRegionSew(FALSE, TRUE);
                made.push_back(line);
                failed.push_back(broken);
            }
            // One entry for each letter that exists, 0 when it has no contours. The entries tell
            // which run of out belongs to which letter, so they must keep the order of the lines.
            counts.Add(WORD(made.size()));
            // The holes of an outer contour are the hole contours after it, up to the next outer one.
            CObList pending;
            for (size_t i = made.size(); i-- > 0;) {
                const BOOL isOuter = i < size_t(outer.GetSize()) && outer[INT_PTR(i)] != 0;
                if (!isOuter) {
                    if (!failed[i])
                        pending.AddTail(made[i]);
                    continue;
                }
                // A contour that stayed crossed neither takes holes nor serves as one. The list is
                // still emptied after it, or its holes would pass to an outer contour further
                // forward.
                if (!failed[i] && !pending.IsEmpty())
                    made[i]->SetDoughnut(pending);
                pending.RemoveAll();
            }
            // Attached holes go into out too, in contour order, which keeps the list in step with
            // the count added for the letter.
            for (CEmbLine* line : made)
                out.AddTail(line);
        }
    }
}

void CHoopdeskDoc::OnTextToOutlines() {
    IDesignView* view = m_pServices->GetDesignView();
    IDocumentCommandView* edits = view ? view->GetDocumentCommandView() : nullptr;
    if (!edits)
        return;
    m_pServices->BeginWaitCursor();
    CObList made;
    CWordArray counts;
    MakeTextContourOutlines(view->GetSelection(), made, counts);
    // When the replacement is refused, the new objects still belong to this method and are deleted
    // here, because a CObList frees only its nodes and not what they point to.
    if (!edits->ReplaceSelectionWith(made, counts))
        while (!made.IsEmpty())
            delete static_cast<CEmbObj*>(made.RemoveHead());
    m_pServices->EndWaitCursor();
    m_pServices->OnSelectionChanged();
    view->InvalidateViewRect(TRUE, nullptr);
}

// ---- offset outlines

BOOL CHoopdeskDoc::CreateOffsetOutlines(const CObList& selection, float distance, int count, int mode, CObList& out) {
    // Only the first selected object is used, and it must be a path.
    auto* source = selection.IsEmpty() ? nullptr : dynamic_cast<CEmbPath*>(selection.GetHead());
    if (!source)
        return FALSE;
    CPolylineBufI outline;
    source->GetOutline(outline);
    const std::vector<CPolylineBufI> input{outline};
    COrnafillFunc offsets(COrnafillFunc::kTimeLimit, COrnafillCalls::Library(), m_DesignServices.pApplication);
    // Each ring is measured from the source outline, not from the ring before: a distance of 50
    // and a count of 3 give 50, 100 and 150.
    for (int k = 1; k <= count; ++k) {
        std::vector<CPolylineBufI> result;
        offsets.MakeOffsetPaths(input, float(k) * distance, mode, result);
        // Rings made before this one stay in out although the result is FALSE, so a caller has to
        // look at the list as well as at the return value.
        if (result.empty())
            return FALSE;
        for (const CPolylineBufI& polyline : result) {
            auto line = std::make_unique<CEmbLine>(DocOutlinesToPoints(polyline, polyline.m_nCount), *source);
            line->SetOpen(FALSE);
            line->SetRegionSew(FALSE, TRUE);
            // A line beyond the limit is freed by its unique_ptr and the loop goes on, so out can
            // hold fewer lines than were computed.
            if (DocOutlinesInsideLimit(*line->GetBoundRect()))
                out.AddTail(line.release());
        }
    }
    return !out.IsEmpty();
}

BOOL CHoopdeskDoc::PreviewOffsetOutlines(float distance, int count, int mode, CObList& commands, CObList& objects) {
    IDesignView* view = m_pServices->GetDesignView();
    if (!view)
        return FALSE;
    m_pServices->BeginWaitCursor();
    // The distance arrives in mm and is passed on in 0.1 mm, 5.0 becoming 50. The return value is
    // not needed, since the list shows whether there is something to preview. objects must come in
    // empty, because everything in it gets a command below.
    CreateOffsetOutlines(view->GetSelection(), distance * 10.0f, count, mode, objects);
    m_pServices->EndWaitCursor();
    if (objects.IsEmpty()) {
        view->InvalidateViewRect(TRUE, nullptr);
        return FALSE;
    }
    // The selection is cleared only now, as the offsets above are computed from it.
    view->ClearSelection();
    for (POSITION pos = objects.GetHeadPosition(); pos;) {
        // Each command is carried out on the document's lists at once and then kept in commands,
        // in the order of execution, for the caller.
        auto* command = new CNewCmd(static_cast<CEmbObj*>(objects.GetNext(pos)));
        command->DoOnLists(*this);
        commands.AddTail(command);
    }
    view->InvalidateViewRect(TRUE, nullptr);
    return TRUE;
}

void CHoopdeskDoc::OnOffsetOutlines() {
    IDesignView* view = m_pServices->GetDesignView();
    if (!view || view->GetSelection().GetCount() != 1)
        return;
    auto* path = dynamic_cast<CEmbPath*>(view->GetSelection().GetHead());
    if (!path)
        return;
    // When this call reports that it removed the region, the command ends after a pane refresh and
    // the dialog does not open.
    if (auto* line = dynamic_cast<CEmbLine*>(path); line && line->RemoveRegionIfInvalid()) {
        m_pServices->RefreshPanes(2, 0, 0, 1);
        return;
    }
    COffsetDialogValues values;
    values.position = m_pServices->GetMainWindowOrigin() + CPoint(20, 20);
    values.direction = 0;
    // Unit 1 is inches and 0 is mm. The starting distances are nearly equal: 0.2 inch is 5.08 mm,
    // against 5.0 mm.
    values.unit = m_pServices->GetViewSystemUnit() == 1 ? 1 : 0;
    values.distance = values.unit == 1 ? 0.2 : 5.0;
    values.count = 1;
    values.mode = 0;
    if (!m_pServices->RunOffsetDialog(values)) {
        UpdateObjectsOfKinds();
        view->MarkPictureStale();
        view->InvalidateViewRect(TRUE, nullptr);
        return;
    }
    float d = float(values.distance);
    if (values.unit == 1)
        d = Units::InchesToMmSingle(d);
    // Direction 0 is expressed as a negative distance. With 0.2 inch, d goes from 5.08 to -5.08
    // and then to -50.8 in 0.1 mm.
    if (values.direction == 0)
        d = -d;
    d *= 10.0f;
    m_pServices->BeginWaitCursor();
    CObList made;
    const BOOL complete = CreateOffsetOutlines(view->GetSelection(), d, values.count, values.mode, made);
    m_pServices->EndWaitCursor();
    // If a later ring failed, the rings already made are still added; the command gives up only
    // when there are none.
    if (!complete && made.IsEmpty()) {
        view->InvalidateViewRect(TRUE, nullptr);
        return;
    }
    // The source had to stay selected until the offsets were made. From here the new lines take
    // its place in the selection, before AddNewObjects is called.
    view->ClearSelection();
    CObArray selected;
    for (POSITION pos = made.GetHeadPosition(); pos;)
        selected.Add(made.GetNext(pos));
    view->AddObjectsToSelection(selected);
    view->AddNewObjects(nullptr);
    m_pServices->OnSelectionChanged();
    view->InvalidateViewRect(TRUE, nullptr);
}
