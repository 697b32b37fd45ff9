// Cutwork: the selected closed outlines become cut lines with their run lines, net fills and
// satin borders, grouped per outline, as one undo step that a failing offset takes back whole;
// cutwork lines turned into running-stitch lines for a hoop that cannot cut; the design page
// change that does it.
#include "editor/ui/view/HoopdeskView.h"

#include "geometry/Units.h"

#include "editor/model/commands/Age.h"
#include "editor/model/commands/AttributeCmds.h"
#include "editor/model/commands/ObjectListCmds.h"
#include "editor/model/commands/PageCmds.h"
#include "editor/model/commands/SewAttrCmds.h"
#include "editor/model/commands/SewOrderCmds.h"
#include "editor/model/commands/TextFormCmds.h"
#include "editor/model/document/HoopdeskDoc.h"
#include "editor/model/lettering/EmbAText.h"
#include "editor/model/objects/base/EmbObj.h"
#include "editor/model/objects/base/FittedText.h"
#include "editor/model/objects/base/SewKinds.h"
#include "editor/model/objects/group/GroupObject.h"
#include "editor/model/objects/path/EmbPath.h"
#include "editor/model/objects/base/PathAttributes.h"
#include "editor/ui/view/tools/EmbTool.h"

#include "geometry/EMath.h"

#include "platform/ui/app/Cursors.h"
#include "platform/ui/messages/CmdUI.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <memory>
#include <vector>

namespace {

// Shared by the run that replaces the cut when cutting is off and by cut lines converted for
// another hoop, so the two look alike.
constexpr UINT kCutworkRunColor = 100;
constexpr UINT kCutworkHoopMessage = 9427;

// Pair indexes of SetCutworkLineAttributes' array.
enum CutworkAttrPair : int {
    // The order must match the pairs table in SetCutworkLineAttributes, entry for entry. The
    // fifteen entries take two slots apiece, which is where the array size of 30 comes from; a new
    // entry needs both the table and the size changed.
    CutworkRunPitch = 0,
    CutworkRunTime,
    CutworkZigzagWidth,
    CutworkZigzagDensity,
    CutworkSharpCorner,
    CutworkStemWidth,
    CutworkStemSpace,
    CutworkStemAngle,
    CutworkStemType,
    CutworkStemStartEnd,
    CutworkCutRestType,
    CutworkCutNeedle,
    CutworkNetPattern,
    CutworkNetInterval,
    CutworkNetDirection,
};

// Slot 2n is a "set this" flag and slot 2n + 1 the value, so CutworkZigzagWidth (2) with 15 fills
// slots 4 and 5 with 1 and 15. The flag is needed because 0 is a real value, as for the stem type.
void CutworkSetPair(std::array<int, 30>& values, int pair, int value) {
    values[size_t(2 * pair)] = 1;
    values[size_t(2 * pair + 1)] = value;
}

// The colour of the new lines: the working outline's line colour, or its region colour when
// only its region is sewn.
UINT CutworkLineColor(CEmbPath* working) {
    return !working->GetLineSew() && working->GetRegionSew() ? working->GetRegionColor() : working->GetLineColor(FALSE);
}

// The last outline of one offset of the working outline, the others freed; null when there is
// none. count gives how many the offset made.
std::unique_ptr<CEmbPath> CutworkOffset(CHoopdeskDoc& document, CEmbPath* working, float distance, int mode,
                                        int* count = nullptr) {
    // This list just borrows the working outline, which stays with the caller, while the outlines
    // that come back in made are to be freed here.
    CObList source;
    source.AddTail(working);
    CObList made;
    document.CreateOffsetOutlines(source, distance, 1, mode, made);
    // Must be read before the loop below, which empties the list.
    if (count)
        *count = int(made.GetCount());
    std::unique_ptr<CEmbPath> last;
    // Each outline is owned as soon as it leaves the list, so those not kept are freed at the end
    // of the pass. The list being empty after RemoveHead marks the last one; if that one is not a
    // path, the result is null.
    while (!made.IsEmpty()) {
        std::unique_ptr<CEmbObj> object(static_cast<CEmbObj*>(made.RemoveHead()));
        if (made.IsEmpty() && dynamic_cast<CEmbPath*>(object.get()))
            last.reset(static_cast<CEmbPath*>(object.release()));
    }
    return last;
}

// Takes back every command of the step, last first, and frees what they own undone.
void CutworkRollBack(CHoopdeskDoc& document, std::unique_ptr<CAge> step) {
    // Later commands refer to objects that earlier ones inserted, as predecessors or group
    // members, so undoing from the tail keeps those objects in place until nothing refers to them.
    // A command has to be reversed before it is told to release what it owns.
    while (!step->IsEmpty()) {
        std::unique_ptr<CEditCmd> command(static_cast<CEditCmd*>(step->RemoveTail()));
        command->Reverse(document);
        command->ReleaseWhenDiscardedUndone();
    }
}

} // namespace

// Derives the offsets of the lines from the border width. Without satin the width is 20, giving k
// = 6, cut 6, pre run -4, post run and net fill -9, zigzag -1.5 and stem width 10. The pre run
// thus stays 10 from the cut and the post run 15, whatever the width.
CHoopdeskView::CutworkDistances CHoopdeskView::GetCutworkDistances(int satin, int satinWidth) {
    CutworkDistances d;
    d.width = satin ? satinWidth : 20;
    const float w = float(d.width);
    d.k = (w - 8.0f) / 2.0f;
    d.cut = d.k;
    d.preRun = d.k - 10.0f;
    d.postRun = d.k - 15.0f;
    d.zigzag = d.k - 7.5f;
    // The width cancels out here: (w - 8) / 2 + 2 - (w - 10) / 2 is 3 for any width. What grows
    // with the border is the stem's width, not its place.
    d.stem = d.k + 2.0f - (w - 10.0f) / 2.0f;
    d.stemWidth = w - 10.0f;
    d.netFill = d.k - 15.0f;
    d.satin = 4.0f;
    return d;
}

// Starts from the object's present attributes and changes those whose flag is set, with apply
// naming the ones to write. It works on the object directly, not through a command, so the callers
// use it before inserting the new line; undoing the insert then takes the attributes away with the
// object.
void CHoopdeskView::SetCutworkLineAttributes(CEmbPath* object, const std::array<int, 30>& values) {
    if (!object)
        return;
    CPathAttributes attributes = object->GetAttributes();
    CPathAttrSet apply;
    const auto set = [&](PathAttr a, int value) {
        attributes.SetInt(a, value);
        apply.Set(a);
    };
    const PathAttr pairs[] = {PathAttr::LineRunPitch,       PathAttr::LineRunTime,           PathAttr::LineZigzagWidth,
                              PathAttr::LineZigzagDensity,  PathAttr::LineSharpCornerType,   PathAttr::LineStemWidth,
                              PathAttr::LineStemSpace,      PathAttr::LineStemAngle,         PathAttr::LineStemType,
                              PathAttr::LineStemStartEnd,   PathAttr::LineCutRestType,       PathAttr::LineCutNeedle,
                              PathAttr::RegionNetFillPattern, PathAttr::RegionNetFillInterval,
                              PathAttr::RegionNetFillDirection};
    // Pair i reads slots 2i and 2i + 1, so the table may not grow past half the array's length.
    // The four settings after the loop are applied whatever the flags say.
    for (size_t i = 0; i < std::size(pairs); ++i)
        if (values[2 * i])
            set(pairs[i], values[2 * i + 1]);
    set(PathAttr::LineUndersew, 0);
    set(PathAttr::LineHalfStitch, 0);
    set(PathAttr::RegionUndersew, 0);
    set(PathAttr::RegionRunningRouteType, 2);
    object->SetSewAttributes(attributes, apply);
}

// Puts a finished line into the design beside the given part of its predecessor, before or after
// it. Going through the step is what lets CutworkRollBack take the line out again.
void CHoopdeskView::InsertCutworkObject(CEmbObj* object, CEmbObj* predecessor, int predecessorPart, int threadCut,
                                        BOOL before, CAge& step) {
    RunEditCommand(step, new CInsert2Cmd(object, predecessor, predecessorPart, threadCut, 0, before));
}

// Builds the temporary outline from which the lines of one source are offset. It does not enter
// the design: the caller owns it and drops it once that source's lines are made. On failure,
// working is left as it was.
BOOL CHoopdeskView::MakeCutworkBaseOutline(CEmbPath* source, std::unique_ptr<CEmbPath>& working) {
    CHoopdeskDoc* document = GetHoopdeskDoc();
    if (!document || !source)
        return FALSE;
    // Closed in and out again: corners too sharp for the cut go round.
    std::unique_ptr<CEmbPath> closed = CutworkOffset(*document, source, -7.0f, 0);
    if (!closed)
        return FALSE;
    // Done by hand because the first path is kept here, where CutworkOffset keeps the last. The
    // list borrows closed, so closed may be freed only after the second offset is made.
    CObList middle;
    middle.AddTail(closed.get());
    CObList made;
    document->CreateOffsetOutlines(middle, 7.0f, 1, 1, made);
    closed.reset();
    std::unique_ptr<CEmbPath> first;
    while (!made.IsEmpty()) {
        std::unique_ptr<CEmbObj> object(static_cast<CEmbObj*>(made.RemoveHead()));
        if (!first && dynamic_cast<CEmbPath*>(object.get()))
            first.reset(static_cast<CEmbPath*>(object.release()));
    }
    if (!first)
        return FALSE;
    // The line and net fill makers read their colours and sewn state from the working outline, not
    // from the source, so these have to be carried over.
    first->SetLineSew(source->GetLineSew(), TRUE);
    first->SetLineColor(source->GetLineColor(FALSE));
    first->SetRegionSew(source->GetRegionSew(), TRUE);
    first->SetRegionColor(source->GetRegionColor());
    working = std::move(first);
    return TRUE;
}

// Makes the cut, or a run in its place when cutting is off, and reports through shifted whether it
// had to lie on the working outline itself. The caller must then move the other distances. On
// failure line is null and nothing has been inserted.
BOOL CHoopdeskView::MakeCutworkCutLine(int cutwork, int satin, float distance, CEmbPath* working,
                                       CEmbObj* predecessor, CEmbPath*& line, BOOL& shifted, CAge& step) {
    CHoopdeskDoc* document = GetHoopdeskDoc();
    line = nullptr;
    shifted = FALSE;
    if (!document)
        return FALSE;
    int count = 0;
    std::unique_ptr<CEmbPath> made = CutworkOffset(*document, working, distance, 0, &count);
    // An offset that yields no outline is treated like one that yields two or more: both fall back
    // to distance 0.
    if (count != 1) {
        // The cut would split the piece: it runs on the working outline, and the other lines move
        // out by the same distance.
        made = CutworkOffset(*document, working, 0.0f, 1);
        shifted = TRUE;
    }
    if (!made)
        return FALSE;
    std::array<int, 30> values{};
    // A cut line keeps the colour its offset outline came with, while the replacing run gets a
    // fixed one. The needle setting depends on whether a satin border follows.
    if (cutwork) {
        made->SetLineKind(LINE_CUT);
        CutworkSetPair(values, CutworkCutRestType, 1);
        CutworkSetPair(values, CutworkCutNeedle, satin ? 1 : 0);
    } else {
        made->SetLineKind(LINE_RUN);
        made->SetLineColor(kCutworkRunColor);
        CutworkSetPair(values, CutworkRunPitch, 20);
        CutworkSetPair(values, CutworkRunTime, 1);
    }
    SetCutworkLineAttributes(made.get(), values);
    made->SetLineSew(TRUE, TRUE);
    // Ownership is given up before the insert, because the command takes the object over from
    // there. The caller's pointer is a plain reference that a rollback makes invalid.
    line = made.release();
    InsertCutworkObject(line, predecessor, EMB_PART_LINE, 1, FALSE, step);
    return TRUE;
}

// Serves both runs: with before set, the line goes ahead of its predecessor as a pre run;
// otherwise it follows it as a post run. The colour comes from the working outline, unlike the run
// that replaces a cut.
BOOL CHoopdeskView::MakeCutworkRunLine(float distance, CEmbPath* working, CEmbObj* predecessor, BOOL before,
                                       CEmbPath*& line, CAge& step) {
    CHoopdeskDoc* document = GetHoopdeskDoc();
    line = nullptr;
    std::unique_ptr<CEmbPath> made = document ? CutworkOffset(*document, working, distance, 0) : nullptr;
    if (!made)
        return FALSE;
    made->SetLineKind(LINE_RUN);
    made->SetLineColor(CutworkLineColor(working));
    std::array<int, 30> values{};
    CutworkSetPair(values, CutworkRunPitch, 20);
    CutworkSetPair(values, CutworkRunTime, 1);
    SetCutworkLineAttributes(made.get(), values);
    made->SetLineSew(TRUE, TRUE);
    line = made.release();
    InsertCutworkObject(line, predecessor, EMB_PART_LINE, 1, before, step);
    return TRUE;
}

// Makes the narrow zigzag that comes ahead of the stem line under a satin border. Its width and
// density are fixed and do not follow the values chosen for the border.
BOOL CHoopdeskView::MakeCutworkZigzagLine(float distance, CEmbPath* working, CEmbObj* predecessor, CEmbPath*& line,
                                          CAge& step) {
    CHoopdeskDoc* document = GetHoopdeskDoc();
    line = nullptr;
    std::unique_ptr<CEmbPath> made = document ? CutworkOffset(*document, working, distance, 0) : nullptr;
    if (!made)
        return FALSE;
    made->SetLineKind(LINE_ZIGZAG);
    made->SetLineColor(CutworkLineColor(working));
    std::array<int, 30> values{};
    CutworkSetPair(values, CutworkZigzagWidth, 15);
    CutworkSetPair(values, CutworkZigzagDensity, 7);
    CutworkSetPair(values, CutworkSharpCorner, 1);
    SetCutworkLineAttributes(made.get(), values);
    made->SetLineSew(TRUE, TRUE);
    line = made.release();
    InsertCutworkObject(line, predecessor, EMB_PART_LINE, 1, FALSE, step);
    return TRUE;
}

BOOL CHoopdeskView::MakeCutworkStemLine(float distance, float stemWidth, CEmbPath* working, CEmbObj* predecessor,
                                        CEmbPath*& line, CAge& step) {
    CHoopdeskDoc* document = GetHoopdeskDoc();
    line = nullptr;
    std::unique_ptr<CEmbPath> made = document ? CutworkOffset(*document, working, distance, 0) : nullptr;
    if (!made)
        return FALSE;
    made->SetLineKind(LINE_STEM);
    made->SetLineColor(CutworkLineColor(working));
    std::array<int, 30> values{};
    // The cast loses nothing, since the stem width is a whole border width less 10; a border of 35
    // gives 25.
    CutworkSetPair(values, CutworkStemWidth, int(stemWidth));
    CutworkSetPair(values, CutworkStemSpace, 10);
    CutworkSetPair(values, CutworkStemAngle, 45);
    CutworkSetPair(values, CutworkStemType, 0);
    CutworkSetPair(values, CutworkStemStartEnd, 1);
    SetCutworkLineAttributes(made.get(), values);
    made->SetLineSew(TRUE, TRUE);
    line = made.release();
    InsertCutworkObject(line, predecessor, EMB_PART_LINE, 1, FALSE, step);
    // Entry and exit points are matched after the insert, when both lines are in the design. Undo
    // runs the other way and restores the points before the stem is taken out.
    if (CanOptimizeBetween(predecessor, EMB_PART_LINE, line, EMB_PART_LINE))
        RunEditCommand(step, new COptimizeEntryExitPointCmd(predecessor, EMB_PART_LINE, line, EMB_PART_LINE));
    return TRUE;
}

BOOL CHoopdeskView::MakeCutworkNetFill(float distance, int pattern, int interval, int direction, CEmbPath* working,
                                       CEmbObj* predecessor, CEmbPath*& object, CAge& step) {
    CHoopdeskDoc* document = GetHoopdeskDoc();
    object = nullptr;
    std::unique_ptr<CEmbPath> made = document ? CutworkOffset(*document, working, distance, 0) : nullptr;
    if (!made)
        return FALSE;
    // A net fill sews the region alone, so the outline's line is switched off and its region on,
    // whatever the source had.
    made->SetLineSew(FALSE, TRUE);
    made->SetRegionSew(TRUE, TRUE);
    made->SetRegionKind(REGION_NETFILL);
    // The region colour wins here whenever the source's region is sewn, even if its line is sewn
    // as well. CutworkLineColor would choose the line colour in that case.
    made->SetRegionColor(working->GetRegionSew() ? working->GetRegionColor() : working->GetLineColor(FALSE));
    std::array<int, 30> values{};
    CutworkSetPair(values, CutworkNetPattern, pattern);
    CutworkSetPair(values, CutworkNetInterval, interval);
    CutworkSetPair(values, CutworkNetDirection, direction);
    SetCutworkLineAttributes(made.get(), values);
    object = made.release();
    InsertCutworkObject(object, predecessor, EMB_PART_LINE, 1, FALSE, step);
    if (CanOptimizeBetween(predecessor, EMB_PART_LINE, object, EMB_PART_REGION))
        RunEditCommand(step, new COptimizeEntryExitPointCmd(predecessor, EMB_PART_LINE, object, EMB_PART_REGION));
    return TRUE;
}

BOOL CHoopdeskView::MakeCutworkSatinLine(float distance, int width, int density, CEmbPath* working,
                                         CEmbObj* predecessor, CEmbPath*& line, CAge& step) {
    CHoopdeskDoc* document = GetHoopdeskDoc();
    line = nullptr;
    std::unique_ptr<CEmbPath> made = document ? CutworkOffset(*document, working, distance, 0) : nullptr;
    if (!made)
        return FALSE;
    // The border is a zigzag line too; what sets it apart from the underlying one is the chosen
    // width and density.
    made->SetLineKind(LINE_ZIGZAG);
    made->SetLineColor(CutworkLineColor(working));
    std::array<int, 30> values{};
    CutworkSetPair(values, CutworkZigzagWidth, width);
    CutworkSetPair(values, CutworkZigzagDensity, density);
    CutworkSetPair(values, CutworkSharpCorner, 1);
    SetCutworkLineAttributes(made.get(), values);
    made->SetLineSew(TRUE, TRUE);
    line = made.release();
    InsertCutworkObject(line, predecessor, EMB_PART_LINE, 1, FALSE, step);
    auto* path = dynamic_cast<CEmbPath*>(predecessor);
    // The predecessor is either a net fill, sewn as a region, or a stem, sewn as a line. The
    // points must be matched with the part that is really sewn.
    const int part = path && path->GetRegionSew() ? EMB_PART_REGION : EMB_PART_LINE;
    if (CanOptimizeBetween(predecessor, part, line, EMB_PART_LINE))
        RunEditCommand(step, new COptimizeEntryExitPointCmd(predecessor, part, line, EMB_PART_LINE));
    return TRUE;
}

// Threads the new lines into the sewing order by choosing predecessors. With two outlines and
// everything on, the inserts give: pre runs 1 and 2, cuts 1 and 2, post runs 1 and 2, then zigzag,
// stem, net and satin of 1, then the same of 2. So all cutting is done before any border covers
// it.
void CHoopdeskView::MakeCutwork(int preRun, int cutwork, int postRun, int netFill, int satin, int netFillPattern,
                                int netInterval, int netDirection, int satinWidth, int satinDensity) {
    CHoopdeskDoc* document = GetHoopdeskDoc();
    if (!document)
        return;
    CWaitCursor wait;
    auto step = std::make_unique<CAge>();
    std::vector<CEmbPath*> sources;
    // Walking the sewing order, not the selection, makes the outlines come out in the order they
    // are sewn. An object may occur there more than once, hence the duplicate test.
    for (POSITION pos = document->m_SewOrderList.GetHeadPosition(); pos;) {
        CEmbObj* object = document->m_SewOrderList.GetNext(pos).m_pObject;
        auto* path = dynamic_cast<CEmbPath*>(object);
        if (path && m_SelectList.Find(object) && std::find(sources.begin(), sources.end(), path) == sources.end())
            sources.push_back(path);
    }
    if (sources.empty())
        return;
    // Changed through the step, so both a rollback and a later undo give the sources their cut
    // lines back.
    for (CEmbPath* source : sources)
        if (source->GetLineKind() == LINE_CUT)
            RunEditCommand(*step, new CLineKindCmd(source, LINE_RUN));

    const CutworkDistances base = GetCutworkDistances(satin, satinWidth);
    CEmbPath* firstCut = nullptr;
    CEmbPath* previousCut = nullptr;
    CEmbPath* firstPostRun = nullptr;
    CEmbPath* previousPostRun = nullptr;
    CEmbPath* previousSatin = nullptr;
    CEmbPath* previousNet = nullptr;
    std::vector<CEmbPath*> made;
    BOOL ok = TRUE;
    for (size_t i = 0; i < sources.size() && ok; ++i) {
        CEmbPath* source = sources[i];
        std::unique_ptr<CEmbPath> working;
        if (!MakeCutworkBaseOutline(source, working)) {
            ok = FALSE;
            break;
        }
        // A copy for each outline, because a shifted cut changes the distances and must not affect
        // the next outline.
        CutworkDistances d = base;
        std::vector<CEmbPath*> mine;
        CEmbPath* cut = nullptr;
        BOOL shifted = FALSE;
        // The first cut hangs on its source, which is still in the design; the sources are deleted
        // only after all outlines have succeeded. Later cuts follow the previous cut, which keeps
        // the cuts together.
        if (!MakeCutworkCutLine(cutwork, satin, d.cut, working.get(), i == 0 ? static_cast<CEmbObj*>(source) : previousCut,
                                cut, shifted, *step)) {
            ok = FALSE;
            break;
        }
        // The cut now lies at 0 instead of k, so the rest move by k to keep their spacing. At
        // width 20 the pre run goes from -4 to -10 and the post run from -9 to -15, still 10 and
        // 15 from the cut. Widths are not touched.
        if (shifted)
            for (float* distance : {&d.preRun, &d.postRun, &d.zigzag, &d.stem, &d.netFill, &d.satin})
                *distance -= d.k;
        mine.push_back(cut);
        if (!firstCut)
            firstCut = cut;
        previousCut = cut;
        if (preRun) {
            CEmbPath* run = nullptr;
            // The result is stored in ok inside the condition, so that breaking out of the loop
            // leads to the rollback below. Pre runs go directly before the first cut, which leaves
            // them in outline order.
            if (!(ok = MakeCutworkRunLine(d.preRun, working.get(), firstCut, TRUE, run, *step)))
                break;
            mine.push_back(run);
        }
        if (postRun) {
            CEmbPath* run = nullptr;
            if (!(ok = MakeCutworkRunLine(d.postRun, working.get(), previousPostRun ? previousPostRun : firstCut, FALSE,
                                          run, *step)))
                break;
            mine.push_back(run);
            if (!firstPostRun)
                firstPostRun = run;
            previousPostRun = run;
        }
        // The point where cutting ends for the first outline: its post run, or its cut when there
        // is none. Later outlines follow the previous border or net fill instead.
        CEmbObj* afterCutting = firstPostRun ? firstPostRun : firstCut;
        CEmbPath* stem = nullptr;
        if (satin) {
            CEmbPath* zigzag = nullptr;
            if (!(ok = MakeCutworkZigzagLine(d.zigzag, working.get(), i == 0 ? afterCutting : previousSatin, zigzag,
                                             *step)))
                break;
            mine.push_back(zigzag);
            if (!(ok = MakeCutworkStemLine(d.stem, d.stemWidth, working.get(), zigzag, stem, *step)))
                break;
            mine.push_back(stem);
        }
        CEmbPath* net = nullptr;
        if (netFill) {
            // With satin, the net lies between this outline's stem and its border. Without it, the
            // nets form a chain of their own, started after the cutting lines.
            CEmbObj* predecessor = satin ? stem : (i == 0 || !previousNet ? afterCutting : previousNet);
            if (!(ok = MakeCutworkNetFill(d.netFill, netFillPattern, netInterval, netDirection, working.get(), predecessor,
                                          net, *step)))
                break;
            mine.push_back(net);
            previousNet = net;
        }
        if (satin) {
            CEmbPath* border = nullptr;
            // The border comes last and takes its width from base, as the shift concerns distances
            // alone. It follows the net when there is one, otherwise the stem.
            if (!(ok = MakeCutworkSatinLine(d.satin, base.width, satinDensity, working.get(), net ? net : stem, border,
                                            *step)))
                break;
            mine.push_back(border);
            previousSatin = border;
        }
        // A single line is left ungrouped. Where the source belongs to a group, the new group
        // takes its place there, so the nesting around it is kept.
        if (mine.size() > 1) {
            CObList members;
            for (CEmbPath* line : mine)
                members.AddTail(line);
            auto* group = new CGroupObject;
            RunEditCommand(*step, new CGroupCmd(group, members, CObList(), document->m_ObjList));
            if (CGroupObject* owner = source->GetGroup())
                RunEditCommand(*step, new CReplaceGroupMemberCmd(owner, source, group));
        }
        made.insert(made.end(), mine.begin(), mine.end());
    }
    // The rollback frees the inserted lines, so made and the other line pointers gathered above
    // must not be used after it.
    if (!ok) {
        // Nothing of a failed run stays: the design and the selection are as they were.
        CutworkRollBack(*document, std::move(step));
        return;
    }
    // The selection still holds the sources, so it is emptied before they are deleted.
    ClearSelection();
    for (CEmbPath* source : sources) {
        // Text fitted to the outline is released first, while the path it runs along still exists.
        if (CFittedText* fitted = source->GetFittedText())
            if (auto* text = dynamic_cast<CEmbAText*>(fitted->GetTextObject()))
                RunEditCommand(*step, new CReleaseTextFromPathCmd(text, document->m_ObjList));
        RunEditCommand(*step, new CDeleteCmd(source, document->m_ObjList));
    }
    PushEditStep(std::move(step), FALSE);
    // The new lines are selected one by one and the selection is then widened to their groups, so
    // the user can move a finished cutwork as a whole.
    for (CEmbPath* line : made)
        AddToSelection(line, FALSE);
    ExpandSelectionToGroups();
    MarkPictureStale();
    InvalidateView();
}

// Turns the cut lines of the whole design, not just the selected ones, into runs. With direct set,
// or without a command list, the paths are changed in place and cannot be undone; otherwise the
// changes go into the caller's step. Returns FALSE, with no message shown, when the hoop is
// multi-needle or there is no cutwork.
BOOL CHoopdeskView::ConvertCutLinesForHoop(BOOL direct, CAge* commands) {
    CHoopdeskDoc* document = GetHoopdeskDoc();
    if (!document || document->IsMultiNeedleHoop() || !document->HasCutworkLines())
        return FALSE;
    m_pFrame->ShowMessage(kCutworkHoopMessage);
    // Laid out in flag and value pairs as well, but in the order SetAppliqueLineAttributes
    // expects, which is not that of CutworkAttrPair. The run pitch is pair 3, slots 6 and 7; the
    // arrange setting is pair 8, slots 16 and 17.
    std::array<int, 20> values{};
    values[6] = 1; // run pitch
    values[7] = 20;
    values[16] = 1; // E/V arrange
    values[17] = 0;
    for (POSITION pos = document->m_ObjList.GetHeadPosition(); pos;) {
        auto* path = dynamic_cast<CEmbPath*>(static_cast<CEmbObj*>(document->m_ObjList.GetNext(pos)));
        if (!path || !path->IsCutLine())
            continue;
        if (direct || !commands) {
            path->SetLineKind(LINE_RUN);
            path->SetLineColor(kCutworkRunColor);
            SetAppliqueLineAttributes(path, values);
            continue;
        }
        RunEditCommand(*commands, new CLineKindCmd(path, LINE_RUN));
        RunEditCommand(*commands, new CLineColorCmd(path, int(kCutworkRunColor)));
        // The attributes go through a command too, so that undo gives every one of them back.
        CPathAttributes attributes = path->GetAttributes();
        // Collects the names of the attributes set below, so the command knows which values of the
        // copy to write.
        CPathAttrSet apply;
        const auto set = [&](PathAttr a, int value) {
            attributes.SetInt(a, value);
            apply.Set(a);
        };
        set(PathAttr::LineUndersew, 0);
        set(PathAttr::LineRunTime, 1);
        set(PathAttr::LineEVRunTime, 1);
        set(PathAttr::LineEVStrokeTime, 1);
        set(PathAttr::RegionUndersew, 0);
        set(PathAttr::RegionUndersewType, 0);
        set(PathAttr::RegionUndersewDens, 1);
        set(PathAttr::LineRunPitch, 20);
        set(PathAttr::LineEVArrange, 0);
        RunEditCommand(*commands, new CSewAttrCmd(path, attributes, apply));
    }
    return TRUE;
}

// Changes the page and converts cut lines in the same step, so one undo brings back both the old
// hoop and the cut lines.
void CHoopdeskView::ChangeDesignPage(const DesignPageSettings& settings) {
    CHoopdeskDoc* document = GetHoopdeskDoc();
    if (!document)
        return;
    auto step = std::make_unique<CAge>();
    // Has to run before the conversion, which asks the document whether its hoop is now a
    // multi-needle one.
    RunEditCommand(*step, new CChangeDesignPageCmd(settings.custom, settings.sheetId, settings.userHoop, settings.rotate,
                                                   settings.customWidth, settings.customHeight,
                                                   settings.partialHoopId, settings.overlap, settings.bkColor,
                                                   settings.pgColor));
    // The conversion walks the object list and does not reach the document's own m_PathSewing, so
    // a cut kind there is changed here, and only if lines were really converted.
    if (ConvertCutLinesForHoop(FALSE, step.get()) && document->m_PathSewing.m_LineKind == LINE_CUT)
        document->m_PathSewing.m_LineKind = LINE_RUN;
    PushEditStep(std::move(step));
}

void CHoopdeskView::OnUpdateCutworkWizard(CCmdUI* cmdUI) {
    CHoopdeskDoc* document = GetHoopdeskDoc();
    // Cutwork needs a multi-needle hoop, the select tool and a selection. The loop then requires
    // each selected object to be a closed path with a valid region and stops at the first that is
    // not. MakeCutwork does not test for open outlines itself, so this condition has to hold them
    // back.
    BOOL enable = document && IsDisplayChangeAllowed() && m_pTools->m_nCurrentTool == TOOL_SELECT &&
                  !m_SelectList.IsEmpty() && document->IsMultiNeedleHoop();
    for (POSITION pos = m_SelectList.GetHeadPosition(); pos && enable;) {
        auto* path = dynamic_cast<CEmbPath*>(static_cast<CEmbObj*>(m_SelectList.GetNext(pos)));
        enable = path && !path->IsOpen() && !path->IsRegionInvalid();
    }
    cmdUI->Enable(enable);
}

// Runs the wizard, remembers its answers in the profile and passes them on in the units
// MakeCutwork works with. Leaving the wizard without accepting writes nothing.
void CHoopdeskView::OnCutworkWizard() {
    IViewFrame::CutworkWizardValues values;
    values.unit = m_SysUnit.m_nUnit;
    if (!m_pFrame->RunCutworkWizard(values))
        return;
    const LPCTSTR section = "Hoopdesk";
    // Fractions are stored as text, with six decimals: 2.5 becomes "2.500000".
    const auto writeFloat = [&](LPCTSTR key, double value) {
        char text[64];
        std::snprintf(text, sizeof text, "%lf", value);
        m_pFrame->WriteProfileString(section, key, text);
    };
    m_pFrame->WriteProfileInt(section, "CWWizPreRun", values.preRun);
    m_pFrame->WriteProfileInt(section, "CWWizCutwork", values.cutwork);
    m_pFrame->WriteProfileInt(section, "CWWizPostRun", values.postRun);
    m_pFrame->WriteProfileInt(section, "CWWizNetFill", values.netFill);
    m_pFrame->WriteProfileInt(section, "CWWizSatin", values.satin);
    m_pFrame->WriteProfileInt(section, "CWWizNetFillPattern", values.netFillPattern);
    writeFloat("CWWizNetInterval", values.netInterval);
    m_pFrame->WriteProfileInt(section, "CWWizNetDirection", values.netDirection);
    writeFloat("CWWizSatinWidth", values.satinWidth);
    writeFloat("CWWizSatinDensity", values.satinDensity);
    // The sizes above are saved as entered, so they can be read back correctly only together with
    // this unit.
    m_pFrame->WriteProfileInt(section, "CWWizSysUnit", values.unit);
    const BOOL metric = values.unit == 0;
    // Interval and width become whole tenths, since the offsets and attributes are worked out from
    // integers. Density becomes a count per centimetre: a metric 4.5 gives 45, while inch values
    // are converted from per inch.
    const int interval = Units::RoundHalfAway(Units::UnitToTenths(values.netInterval, !metric));
    const int width = Units::RoundHalfAway(Units::UnitToTenths(values.satinWidth, !metric));
    const int density = CEMath::round(metric ? values.satinDensity * 10.0 : Units::PerInchToPerCm(values.satinDensity));
    MakeCutwork(values.preRun, values.cutwork, values.postRun, values.netFill, values.satin, values.netFillPattern,
                interval, values.netDirection, width, density);
    m_pFrame->OnSelectionChanged();
}
