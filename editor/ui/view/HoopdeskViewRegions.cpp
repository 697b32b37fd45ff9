// Outline union and division: the regions of closed outlines handed to the region library and
// rebuilt as new outline objects that take the sewing of the objects they came from; the
// commands of making and releasing holes; their update rules. Each change is one undo step.
#include "editor/ui/view/HoopdeskView.h"

#include "editor/model/commands/Age.h"
#include "editor/model/commands/AttributeCmds.h"
#include "editor/model/commands/HoleCmds.h"
#include "editor/model/commands/ObjectListCmds.h"
#include "editor/model/document/HoopdeskDoc.h"
#include "editor/model/objects/base/EmbObj.h"
#include "editor/model/objects/group/GroupObject.h"
#include "editor/model/objects/path/EmbPath.h"
#include "editor/model/objects/shapes/EmbLine.h"
#include "editor/ui/view/RegionRecords.h"
#include "editor/ui/view/tools/EmbTool.h"

#include "geometry/Points.h"

#include "makerlibs/regionsplit/Regionsplit.h"

#include "platform/core/collections/TypedLists.h"
#include "platform/core/strings/String.h"
#include "platform/ui/app/Cursors.h"
#include "platform/ui/dialogs/MessageBox.h"
#include "platform/ui/messages/CmdUI.h"

#include <algorithm>
#include <memory>
#include <vector>

namespace {

BOOL RegionsQualifies(CEmbObj* object) {
    auto* path = dynamic_cast<CEmbPath*>(object);
    return path && !path->IsOpen() && path->GetRegionSew();
}

CPoints RegionsRingPoints(const tagQXPoint* points, std::int32_t count) {
    CPoints list;
    for (std::int32_t i = 0; points && i < count; ++i)
        list.Add(CPoint(int(points[i].x), int(points[i].y)));
    return list;
}

} // namespace

// The frame's default for two texts in one box: both strings, a blank line between.
void IViewFrame::ShowMessages(UINT first, UINT second) {
    const CString text = CHoopdeskView::LoadViewString(first) + "\n\n" + CHoopdeskView::LoadViewString(second);
    AfxMessageBox(text, MB_OK);
}

// ---- target collection

void CHoopdeskView::CollectUnionTargets(std::vector<RegionRecord*>& records) {
    for (POSITION pos = m_SelectList.GetHeadPosition(); pos;) {
        auto* object = static_cast<CEmbObj*>(m_SelectList.GetNext(pos));
        if (!RegionsQualifies(object))
            continue;
        auto* path = static_cast<CEmbPath*>(object);
        auto record = std::make_unique<RegionRecord>();
        record->source = path;
        records.push_back(record.get());
        record.release()->region = MakeQXRegion(*path);
    }
}

void CHoopdeskView::CollectDivisionTargets(std::vector<CEmbPath*>& targets) {
    const CSewOrderList& order = GetHoopdeskDoc()->m_SewOrderList;
    for (POSITION pos = order.GetTailPosition(); pos;) {
        const CSewOrderElement& element = order.GetPrev(pos);
        if (element.m_nPart == 0 && element.m_pObject && IsSelected(element.m_pObject) &&
            RegionsQualifies(element.m_pObject))
            targets.push_back(static_cast<CEmbPath*>(element.m_pObject));
    }
}

// ---- union

void CHoopdeskView::UniteRegions(std::vector<RegionRecord*>& records, CObList& sources, BOOL& invalid) {
    const CSewOrderList& order = GetHoopdeskDoc()->m_SewOrderList;
    size_t i = 0;
    while (records.size() >= 2 && i + 1 < records.size()) {
        BOOL merged = FALSE;
        for (size_t j = i + 1; j < records.size(); ++j) {
            RegionRecord& first = *records[i];
            RegionRecord& second = *records[j];
            auto* out = new tagQXRegion{};
            const int united = CreateUnion(first.region, second.region, out);
            if (united && IsRegionValid(*out)) {
                if (!first.merged)
                    sources.AddTail(first.source);
                if (!second.merged)
                    sources.AddTail(second.source);
                CEmbPath* kept = PickLaterSewnObject(order, first.source, second.source);
                ReleaseQXRegion(first.region);
                first.region = out;
                first.source = kept;
                first.merged = TRUE;
                ReleaseQXRegion(second.region);
                delete records[j];
                records.erase(records.begin() + std::ptrdiff_t(j));
                merged = TRUE;
                break;
            }
            if (united)
                invalid = TRUE;
            ReleaseQXRegion(out);
        }
        // After a merge the scan starts again from the first record.
        i = merged ? 0 : i + 1;
    }
}

// ---- the new objects

void CHoopdeskView::CreateObjectsFromRegion(const tagQXRegion& region, CEmbPath* source, CAge& step,
                                            CObList& newObjects) {
    auto* outer = new CEmbLine(RegionsRingPoints(region.pPoints, region.nPointCount), *source);
    RunEditCommand(step, new CInsertCmd(outer, source, -1, 0, FALSE));
    newObjects.AddTail(outer);
    CObList holes;
    for (std::int32_t h = 0; region.pHoles && h < region.nHoleCount; ++h) {
        auto* hole = new CEmbLine(RegionsRingPoints(region.pHoles[h].pPoints, region.pHoles[h].nPointCount), *source);
        hole->SetRegionSew(FALSE, TRUE);
        RunEditCommand(step, new CInsertCmd(hole, outer, -1, 0, FALSE));
        holes.AddTail(hole);
        newObjects.AddTail(hole);
    }
    if (!holes.IsEmpty())
        RunEditCommand(step, new CSetDoughnutCmd(outer, holes));
}

void CHoopdeskView::RemoveRegionSources(const CObList& sources, CAge& step) {
    // Who goes is decided before anything goes: a deletion changes the doughnut links.
    std::vector<CEmbPath*> kept, deleted;
    for (POSITION pos = sources.GetHeadPosition(); pos;) {
        auto* source = static_cast<CEmbPath*>(sources.GetNext(pos));
        if (source->IsDoughnutHole() && !sources.Find(source->GetDoughnutOwner())) {
            kept.push_back(source);
            continue;
        }
        if (std::find(deleted.begin(), deleted.end(), source) == deleted.end())
            deleted.push_back(source);
        CObList holes;
        source->GetDoughnutHoles(holes);
        for (POSITION at = holes.GetHeadPosition(); at;) {
            auto* hole = static_cast<CEmbPath*>(holes.GetNext(at));
            if (!hole->GetRegionSew() && std::find(deleted.begin(), deleted.end(), hole) == deleted.end())
                deleted.push_back(hole);
        }
    }
    for (CEmbPath* source : kept)
        RunEditCommand(step, new CRegionSewCmd(source, FALSE));
    for (CEmbPath* object : deleted) {
        m_SelectList.RemoveAll();
        m_SelectGroupList.RemoveAll();
        m_SelectList.AddTail(object);
        CAge single;
        DeleteObjects(&single);
        step.AddTail(&single);
        single.RemoveAll();
    }
    m_SelectList.RemoveAll();
}

// ---- committing

void CHoopdeskView::CommitDivision(std::vector<RegionRecord*>& records, BOOL invalid) {
    if (records.empty()) {
        if (invalid)
            m_pFrame->ShowMessage(648);
        else
            m_pFrame->ShowMessages(648, 649);
        return;
    }
    auto step = std::make_unique<CAge>();
    ClearSelection();
    CObList made, forSource, sources;
    CEmbPath* current = nullptr;
    int pieces = 0;
    auto closeSource = [&] {
        if (pieces > 1) {
            auto* group = new CGroupObject;
            RunEditCommand(*step, new CGroupCmd(group, forSource, CObList(), GetHoopdeskDoc()->m_ObjList));
        }
        made.AddTail(&forSource);
        forSource.RemoveAll();
        pieces = 0;
    };
    for (RegionRecord* record : records) {
        if (record->source != current) {
            if (current)
                closeSource();
            current = record->source;
            sources.AddTail(current);
        }
        if (!record->region)
            continue;
        CreateObjectsFromRegion(*record->region, record->source, *step, forSource);
        ++pieces;
    }
    if (current)
        closeSource();
    RemoveRegionSources(sources, *step);

    step->AddTail(new CRegionsplitCmd);
    PushEditStep(std::move(step));
    for (POSITION pos = made.GetHeadPosition(); pos;)
        AddToSelection(static_cast<CEmbObj*>(made.GetNext(pos)), FALSE);
    ExpandSelectionToGroups();
    m_pFrame->UpdateRibbonContext();
    m_pFrame->RefreshPanes(7);
    InvalidateViewRect(FALSE, nullptr);
}

void CHoopdeskView::CommitUnion(std::vector<RegionRecord*>& records, const CObList& sources, BOOL invalid) {
    auto step = std::make_unique<CAge>();
    CObList made;
    for (RegionRecord* record : records)
        if (record->merged && record->region)
            CreateObjectsFromRegion(*record->region, record->source, *step, made);
    if (step->IsEmpty()) {
        if (invalid)
            m_pFrame->ShowMessage(648);
        else
            m_pFrame->ShowMessages(648, 649);
        return;
    }
    ClearSelection();
    RemoveRegionSources(sources, *step);
    step->AddTail(new CRegionsplitCmd);
    PushEditStep(std::move(step));
    for (POSITION pos = made.GetHeadPosition(); pos;)
        AddToSelection(static_cast<CEmbObj*>(made.GetNext(pos)), FALSE);
    m_pFrame->UpdateRibbonContext();
    m_pFrame->RefreshPanes(7);
    InvalidateViewRect(FALSE, nullptr);
}

// ---- the commands

void CHoopdeskView::OnDivideOutlines() {
    if (!GetHoopdeskDoc())
        return;
    CWaitCursor wait;
    std::vector<CEmbPath*> targets;
    CollectDivisionTargets(targets);
    std::vector<RegionRecord*> records;
    BOOL invalid = FALSE;
    try {
        DivideRegions(targets, records, invalid);
        CommitDivision(records, invalid);
    } catch (...) {
        ReleaseRegionRecords(records);
        throw;
    }
    ReleaseRegionRecords(records);
}

void CHoopdeskView::OnUnionOutlines() {
    if (!GetHoopdeskDoc())
        return;
    CWaitCursor wait;
    std::vector<RegionRecord*> records;
    CObList sources;
    BOOL invalid = FALSE;
    try {
        CollectUnionTargets(records);
        UniteRegions(records, sources, invalid);
        CommitUnion(records, sources, invalid);
    } catch (...) {
        ReleaseRegionRecords(records);
        throw;
    }
    ReleaseRegionRecords(records);
}

void CHoopdeskView::OnMakeHoles() {
    {
        CWaitCursor wait;
        POSITION outer = nullptr;
        if (CanMakeDoughnut(outer))
            MakeDoughnut(outer);
        else
            m_pFrame->ShowMessage(642);
    }
    InvalidateSelection(TRUE);
    m_pFrame->OnSelectionChanged();
}

void CHoopdeskView::OnReleaseHoles() {
    ReleaseDoughnut();
    InvalidateSelection(TRUE);
    m_pFrame->OnSelectionChanged();
}

// ---- update rules

void CHoopdeskView::OnUpdateUniteOrDivide(CCmdUI* cmdUI) {
    BOOL enable = m_pTools->m_nCurrentTool == TOOL_SELECT;
    int regions = 0;
    for (POSITION pos = m_SelectList.GetHeadPosition(); enable && pos;) {
        auto* object = static_cast<CEmbObj*>(m_SelectList.GetNext(pos));
        if (!dynamic_cast<CEmbPath*>(object))
            enable = FALSE;
        else if (RegionsQualifies(object))
            ++regions;
    }
    cmdUI->Enable(enable && regions >= 2);
}

void CHoopdeskView::OnUpdateMakeHoles(CCmdUI* cmdUI) {
    BOOL enable = m_pTools->m_nCurrentTool == TOOL_SELECT && m_SelectList.GetCount() >= 2;
    for (POSITION pos = m_SelectList.GetHeadPosition(); enable && pos;)
        if (!dynamic_cast<CEmbPath*>(static_cast<CEmbObj*>(m_SelectList.GetNext(pos))))
            enable = FALSE;
    cmdUI->Enable(enable);
}

void CHoopdeskView::OnUpdateReleaseHoles(CCmdUI* cmdUI) {
    const CToolRegistry& tools = *m_pTools;
    cmdUI->Enable(SelectionHasDoughnut() && !tools.m_bCurveDrawing && !tools.m_bPunching &&
                  !tools.m_bLayoutCopyActive && !m_bSplitMode);
}

void CHoopdeskView::OnUpdateHoles(CCmdUI* cmdUI) {
    // Either rule decides through a probe that only records its answer.
    struct Probe : CCmdUI {
        BOOL enabled = FALSE;
        void Enable(BOOL on) override { enabled = enabled || on; }
    } probe;
    OnUpdateMakeHoles(&probe);
    OnUpdateReleaseHoles(&probe);
    cmdUI->Enable(probe.enabled);
}
