// When the document's commands are enabled: one table of rules by command id. Every update
// handler of the document reads it, so a rule is written once however many ids share it. The
// rules run for every visible element at idle: they only read (no stitches are made, the
// clipboard is only asked whether it holds our format).
#include "editor/model/document/HoopdeskDoc.h"

#include "editor/model/document/DocumentCommandView.h"
#include "editor/model/lettering/EmbAText.h"
#include "editor/model/lettering/EmbText.h"
#include "editor/model/objects/base/EmbObj.h"
#include "editor/model/objects/group/GroupObject.h"
#include "editor/model/objects/path/EmbPath.h"
#include "editor/model/objects/path/PolylineSelfCross.h"
#include "editor/model/objects/shapes/EmbCirc.h"
#include "editor/model/objects/stitchdata/EmbOne.h"

#include "platform/framework/CmdUI.h"

namespace {

// What the rules read, taken once per update.
struct DocRuleContext {
    // The references are borrowed from the document and its view. EvaluateCommandRule builds the
    // context on its stack, so a rule must not keep it after returning.
    CHoopdeskDoc& doc;
    IHoopdeskDocServices& services;
    IDesignView& view;
    IDocumentCommandView& edits;
    int tool;
    // The number of selected objects. Selected groups are held in a list of their own and are not
    // part of this count.
    INT_PTR selected;
    // The command being asked about, for rules that cover a range of ids and answer differently
    // within it, such as 8301 to 8305 and 8360 to 8363.
    UINT id;

    BOOL SelectTool() const { return tool == 0; }
    BOOL SelectedWithSelectTool() const { return selected >= 1 && tool == 0; }
    BOOL Idle() const { return doc.IsEditorIdle(); }
};

using DocRuleFn = bool (*)(const DocRuleContext&, int* check);

struct DocRuleRow {
    // Both ends belong to the range; a row for a single command repeats its id.
    UINT first;
    UINT last;
    DocRuleFn rule;
};

// Counts of the selection's top-level items: objects in no group, and groups without a parent.
void DocRuleCountTopLevel(const DocRuleContext& c, int* ungrouped, int* topGroups, int* groups) {
    *ungrouped = 0, *topGroups = 0, *groups = 0;
    CObList& selection = c.view.GetSelection();
    for (POSITION pos = selection.GetHeadPosition(); pos;)
        if (!static_cast<CEmbObj*>(selection.GetNext(pos))->GetGroup())
            ++*ungrouped;
    // A nested group counts in *groups but not in *topGroups. With an outer group, the group
    // inside it and all their members selected, the result is ungrouped 0, topGroups 1, groups 2.
    CObList& selectedGroups = c.view.GetSelectedGroups();
    for (POSITION pos = selectedGroups.GetHeadPosition(); pos;) {
        ++*groups;
        if (!static_cast<CGroupObject*>(selectedGroups.GetNext(pos))->GetParentGroup())
            ++*topGroups;
    }
}

// True when the selection is not empty and holds scalable CEmbOne objects and nothing else; one
// object of another type, or one that is not scalable, turns it off. Split mode turns it off
// whatever is selected.
BOOL DocRuleStitchObjects(const DocRuleContext& c) {
    if (c.services.IsSplitMode() || c.selected < 1)
        return FALSE;
    CObList& selection = c.view.GetSelection();
    for (POSITION pos = selection.GetHeadPosition(); pos;) {
        auto* stitches = dynamic_cast<CEmbOne*>(selection.GetNext(pos));
        if (!stitches || !stitches->GetScalable())
            return FALSE;
    }
    return TRUE;
}

// Needs the point-edit tool, at least one selected point and a target that is neither a CEmbText
// nor a CEmbCirc. The delete command shares this rule, because OnEditDelete passes the key on to
// OnDeletePoints with that tool.
BOOL DocRuleDeletePoints(const DocRuleContext& c) {
    if (c.tool != 1)
        return FALSE;
    CDWordArray points;
    c.edits.GetSelectedPoints(points);
    CEmbObj* target = c.edits.GetPointEditTarget();
    return points.GetSize() > 0 && target && !dynamic_cast<CEmbText*>(target) && !dynamic_cast<CEmbCirc*>(target);
}

int DocRulePointKind(UINT id) {
    // The kinds are not consecutive, hence a table instead of arithmetic: 8302 gives index 1 and
    // kind 2, 8303 gives index 2 and kind 6.
    static constexpr int kKinds[] = {1, 2, 6, 7, 8}; // 8301 to 8305
    // There is no range check, so the row that calls this must cover exactly 8301 to 8305.
    // Widening that row means extending the table too.
    return kKinds[id - 8301];
}

// EvaluateCommandRule takes the first row whose range holds the id, so ranges must not overlap: a
// later row for the same id would never be reached.
const DocRuleRow kDocRules[] = {
    // copy, cut, duplicate, 32834 and centre on page
    {57634, 57635, [](const DocRuleContext& c, int*) -> bool { return c.SelectedWithSelectTool(); }},
    {8231, 8231, [](const DocRuleContext& c, int*) -> bool { return c.SelectedWithSelectTool(); }},
    {32834, 32834, [](const DocRuleContext& c, int*) -> bool { return c.SelectedWithSelectTool(); }},
    {32800, 32800, [](const DocRuleContext& c, int*) -> bool { return c.SelectedWithSelectTool(); }},
    // delete: the point deletion's rule with the point-edit tool
    {8230, 8230,
     [](const DocRuleContext& c, int*) -> bool {
         if (c.tool == 1)
             return DocRuleDeletePoints(c);
         // A shown background image is enough by itself, with nothing selected, because
         // OnEditDelete removes the image before it looks at the tool. With tool 17 a current
         // stamp is needed too, the index -1 meaning there is none.
         return c.SelectedWithSelectTool() || c.edits.IsBackgroundImageShown() ||
                (c.tool == 17 && c.edits.GetCurrentStampIndex() != -1 && c.selected >= 1);
     }},
    {32776, 32777, [](const DocRuleContext& c, int*) -> bool { return c.edits.CanScaleSelection() && c.SelectTool(); }},
    {57637, 57637,
     [](const DocRuleContext& c, int*) -> bool { return c.services.HasDesignClipboardData() && c.Idle() && c.SelectTool(); }},
    {32835, 32840,
     [](const DocRuleContext& c, int*) -> bool {
         // Two selected objects are not enough if they form a single item. One whole group is
         // refused, but a selection that takes only part of a group is allowed, since its members
         // can then be treated one by one.
         return c.selected >= 2 && c.SelectTool() && !c.edits.SelectionHasFewerThanTwoItems() &&
                (!c.edits.SelectionIsOneGroup() || c.edits.SelectionSplitsGroup());
     }},
    {8310, 8310, [](const DocRuleContext& c, int*) -> bool { return c.SelectedWithSelectTool() && c.edits.CanScaleSelection(); }},
    {32833, 32833,
     [](const DocRuleContext& c, int*) -> bool {
         // The count is tested before GetHead, which may only be called on a list that is not
         // empty. A CEmbAText is refused when it is the sole selected object; together with others
         // it does not matter.
         return c.SelectedWithSelectTool() &&
                !(c.selected == 1 && dynamic_cast<CEmbAText*>(c.view.GetSelection().GetHead()));
     }},
    {32771, 32771,
     [](const DocRuleContext& c, int*) -> bool {
         return (c.edits.CanFitNTextToPath() || c.edits.CanFitTextToPath()) && c.Idle() &&
                !c.edits.SelectionHasEnvelopeText();
     }},
    {8390, 8390,
     [](const DocRuleContext& c, int*) -> bool {
         return (c.edits.CanFitNTextToPath() || c.edits.CanFitTextToPath()) && c.Idle() &&
                !c.edits.SelectionHasEnvelopeText();
     }},
    {32772, 32772, [](const DocRuleContext& c, int*) -> bool { return c.edits.CanFitTextToPath() && c.Idle(); }},
    {57603, 57603, [](const DocRuleContext& c, int*) -> bool { return c.doc.IsModified() && c.Idle(); }},
    // save as, vector clip art, design settings and the tracing hand-off: a view and idle
    {57604, 57604, [](const DocRuleContext& c, int*) -> bool { return c.Idle(); }},
    {8963, 8963, [](const DocRuleContext& c, int*) -> bool { return c.Idle(); }},
    {32787, 32787, [](const DocRuleContext& c, int*) -> bool { return c.Idle(); }},
    {32786, 32786, [](const DocRuleContext& c, int*) -> bool { return c.Idle(); }},
    {32825, 32825,
     [](const DocRuleContext& c, int*) -> bool { return c.edits.SelectionIsOneTextWithoutEnvelope() && c.Idle(); }},
    {32844, 32844, [](const DocRuleContext& c, int*) -> bool { return c.edits.CanChooseTrueTypeFont() && c.Idle(); }},
    {32826, 32826, [](const DocRuleContext& c, int*) -> bool { return DocRuleStitchObjects(c); }},
    {32858, 32858, [](const DocRuleContext& c, int*) -> bool { return DocRuleStitchObjects(c); }},
    {32827, 32827,
     [](const DocRuleContext& c, int*) -> bool {
         // Looks at the whole design, not the selection, so it works with nothing selected. An
         // empty design is refused here, because the loop below would otherwise let it through.
         if (c.doc.m_ObjList.IsEmpty() || !c.Idle())
             return FALSE;
         // Objects that are not CEmbOne pass this test, unlike in DocRuleStitchObjects; only a
         // stitch object that cannot be scaled disables the command.
         for (POSITION pos = c.doc.m_ObjList.GetHeadPosition(); pos;)
             if (auto* stitches = dynamic_cast<CEmbOne*>(c.doc.m_ObjList.GetNext(pos)); stitches && !stitches->GetScalable())
                 return FALSE;
         return TRUE;
     }},
    {32849, 32849,
     [](const DocRuleContext& c, int*) -> bool {
         return c.edits.SelectionUsesStandardFonts() && c.SelectTool() && !c.edits.SelectionHasEnvelopeText();
     }},
    {32850, 32850,
     [](const DocRuleContext& c, int* check) -> bool {
         *check = c.doc.m_nOptimizeEntryExitPoint ? 1 : 0;
         // The mark has been set by now whether or not the editor is idle, so a disabled item
         // still shows the current setting.
         return c.Idle();
     }},
    {8307, 8307,
     [](const DocRuleContext& c, int*) -> bool {
         // Ruled out first, because the counts below look only at selected objects and selected
         // groups and would not show that part of a group is missing.
         if (c.edits.SelectionSplitsGroup())
             return FALSE;
         int ungrouped, topGroups, groups;
         DocRuleCountTopLevel(c, &ungrouped, &topGroups, &groups);
         // The select tool is asked for only in the first case, a selected group. Two loose
         // objects (ungrouped 2), two top-level groups, or one of each pass with any tool, while a
         // single loose object gives 1, 0, 0 and is refused.
         return (groups >= 1 && c.SelectTool()) || ungrouped >= 2 || topGroups >= 2 ||
                (topGroups == 1 && ungrouped == 1);
     }},
    {8953, 8953,
     [](const DocRuleContext& c, int*) -> bool {
         return c.edits.SelectionIsAllConvertibleText() && c.Idle() && !c.edits.SelectionHasEnvelopeText();
     }},
    {8952, 8952,
     [](const DocRuleContext& c, int*) -> bool { return DocRuleStitchObjects(c) || c.edits.IsPartHighlightRunning(); }},
    {8395, 8395, [](const DocRuleContext& c, int*) -> bool { return c.SelectedWithSelectTool(); }},
    {57643, 57643, [](const DocRuleContext& c, int*) -> bool { return c.doc.m_UndoManager.CanUndo() && c.Idle(); }},
    {57644, 57644, [](const DocRuleContext& c, int*) -> bool { return c.doc.m_UndoManager.CanRedo() && c.Idle(); }},
    {8320, 8320,
     [](const DocRuleContext& c, int*) -> bool {
         // Unlike the rule for 8307, this one asks for the select tool in every case.
         if (!c.SelectTool() || c.edits.SelectionSplitsGroup())
             return FALSE;
         int ungrouped, topGroups, groups;
         DocRuleCountTopLevel(c, &ungrouped, &topGroups, &groups);
         // Counts items, not objects: one group of five members plus one loose object is 1 + 1 = 2
         // and passes, while the group alone is 0 + 1 = 1 and does not.
         return ungrouped + topGroups >= 2;
     }},
    {8321, 8321,
     [](const DocRuleContext& c, int*) -> bool {
         // The list of selected groups is tested here, not the selected objects, so loose objects
         // alone do not enable the command.
         return !c.view.GetSelectedGroups().IsEmpty() && c.SelectTool() && !c.edits.SelectionSplitsGroup();
     }},
    {8301, 8305,
     [](const DocRuleContext& c, int*) -> bool { return c.tool == 1 && c.edits.CanConvertSelectedPoints(DocRulePointKind(c.id)); }},
    {8306, 8306, [](const DocRuleContext& c, int*) -> bool { return DocRuleDeletePoints(c); }},
    {8300, 8300, [](const DocRuleContext& c, int*) -> bool { return DocRuleDeletePoints(c); }},
    {32828, 32830,
     [](const DocRuleContext& c, int*) -> bool {
         if (!c.SelectedWithSelectTool() || c.edits.SelectionHasEnvelopeText())
             return FALSE;
         CObList& selection = c.view.GetSelection();
         for (POSITION pos = selection.GetHeadPosition(); pos;) {
             auto* object = static_cast<CEmbObj*>(selection.GetNext(pos));
             // One fitting object is enough: the loop stops at the first that is neither stitch
             // data nor a cut line. A selection made up of those two kinds alone ends in FALSE.
             if (!dynamic_cast<CEmbOne*>(object) && !object->IsCutLine())
                 return TRUE;
         }
         return FALSE;
     }},
    {8950, 8950,
     [](const DocRuleContext& c, int*) -> bool {
         // Exactly one object, which also makes GetHead valid below.
         if (!c.SelectTool() || c.selected != 1)
             return FALSE;
         // The cast gives null for an object that is no path, and the next test refuses it
         // together with open paths.
         auto* path = dynamic_cast<CEmbPath*>(c.view.GetSelection().GetHead());
         if (!path || path->IsOpen())
             return FALSE;
         CPolylineBufI outline;
         path->GetOutline(outline);
         // The outline was copied into a local buffer, so the test leaves the path as it is. An
         // outline that crosses itself disables the command.
         return !ChkPolylineSelfCross(outline);
     }},
    {8360, 8363,
     [](const DocRuleContext& c, int*) -> bool {
         if (!c.SelectTool() || c.selected != 2)
             return FALSE;
         CEmbObj *target = nullptr, *source = nullptr;
         BOOL hasLine = FALSE, hasRegion = FALSE;
         // The pair is found anew on each update; the call also reports whether a line and a
         // region are there to use. Without a pair none of the four commands is enabled.
         if (!c.doc.FindStampPair(c.view, &target, &source, &hasLine, &hasRegion))
             return FALSE;
         // The source may be something other than a path; path is then null, both flags below
         // become false and all four commands are disabled.
         auto* path = dynamic_cast<CEmbPath*>(source);
         const BOOL region = path && hasRegion && path->GetRegionSew();
         const BOOL line = path && hasLine && path->GetLineSew();
         // 8362 and 8363 need a sewn region, 8361 a sewn line, and 8360 is content with either.
         // For a source that sews only its line, 8360 and 8361 are enabled and the other two are
         // not.
         if (c.id == 8362 || c.id == 8363)
             return region;
         if (c.id == 8361)
             return line;
         return region || line;
     }},
    {8967, 8967, [](const DocRuleContext&, int*) -> bool { return TRUE; }},
};

} // namespace

// Returns 1 for enabled, 0 for disabled and -1 for an id that has no row. *check, if wanted,
// receives -1 when the command has no check mark, else 0 or 1.
int CHoopdeskDoc::EvaluateCommandRule(UINT id, int* check) {
    // Set before the early returns, so the caller never reads an unset value.
    if (check)
        *check = -1;
    const DocRuleRow* row = nullptr;
    for (const DocRuleRow& candidate : kDocRules)
        if (id >= candidate.first && id <= candidate.last) {
            row = &candidate;
            break;
        }
    // Tested before the view is fetched, so an id without a row gives -1 even when there is no
    // view.
    if (!row)
        return -1;
    IDesignView* view = m_pServices->GetDesignView();
    // Since a rule runs only once this view is known to exist, rules use c.view and c.edits
    // without testing them. A rule that returns just TRUE, like that of 8967, therefore still
    // means "an editing view is there".
    IDocumentCommandView* edits = view ? view->GetDocumentCommandView() : nullptr;
    // Without an editing view every command of the document is disabled.
    if (!edits)
        return 0;
    // Tool and selection count are read once here, so all parts of a rule judge the same state.
    // The initialisers follow the order of the members of DocRuleContext and must be changed along
    // with them.
    DocRuleContext context{*this, *m_pServices, *view, *edits, m_pServices->GetCurrentTool(),
                           view->GetSelection().GetCount(), id};
    // Rules get the address of this local, never the caller's pointer, so they may write the mark
    // without a null test. It stays -1 unless the rule sets it.
    int mark = -1;
    const bool enabled = row->rule(context, &mark);
    if (check)
        *check = mark;
    return enabled ? 1 : 0;
}

void CHoopdeskDoc::ApplyCommandRule(CCmdUI* cmdUI) {
    int check = -1;
    const int enabled = EvaluateCommandRule(cmdUI->m_nID, &check);
    // Compared with 1 because an id without a row gives -1, which would count as true; such a
    // command is disabled instead.
    cmdUI->Enable(enabled == 1);
    // Called only when a rule has set a mark, so that ordinary commands are not turned into
    // checkable ones.
    if (check >= 0)
        cmdUI->SetCheck(check);
}

// The handlers from here to the end have the same body: the id in cmdUI picks the rule, not the
// name of the handler. One handler can therefore serve several ids, and a command newly routed to
// any of them stays disabled until kDocRules has a row for its id.
void CHoopdeskDoc::OnUpdateNeedsSelection(CCmdUI* cmdUI) { ApplyCommandRule(cmdUI); }
void CHoopdeskDoc::OnUpdateDelete(CCmdUI* cmdUI) { ApplyCommandRule(cmdUI); }
void CHoopdeskDoc::OnUpdateMirror(CCmdUI* cmdUI) { ApplyCommandRule(cmdUI); }
void CHoopdeskDoc::OnUpdateEditPaste(CCmdUI* cmdUI) { ApplyCommandRule(cmdUI); }
void CHoopdeskDoc::OnUpdateAlign(CCmdUI* cmdUI) { ApplyCommandRule(cmdUI); }
void CHoopdeskDoc::OnUpdateNumericSize(CCmdUI* cmdUI) { ApplyCommandRule(cmdUI); }
void CHoopdeskDoc::OnUpdateNumericRotate(CCmdUI* cmdUI) { ApplyCommandRule(cmdUI); }
void CHoopdeskDoc::OnUpdateFitTextToPath(CCmdUI* cmdUI) { ApplyCommandRule(cmdUI); }
void CHoopdeskDoc::OnUpdateReleaseTextFromPath(CCmdUI* cmdUI) { ApplyCommandRule(cmdUI); }
void CHoopdeskDoc::OnUpdateFileSave(CCmdUI* cmdUI) { ApplyCommandRule(cmdUI); }
void CHoopdeskDoc::OnUpdateFileSaveAs(CCmdUI* cmdUI) { ApplyCommandRule(cmdUI); }
void CHoopdeskDoc::OnUpdateEditSelectedText(CCmdUI* cmdUI) { ApplyCommandRule(cmdUI); }
void CHoopdeskDoc::OnUpdateTrueTypeFont(CCmdUI* cmdUI) { ApplyCommandRule(cmdUI); }
void CHoopdeskDoc::OnUpdateStitchObjects(CCmdUI* cmdUI) { ApplyCommandRule(cmdUI); }
void CHoopdeskDoc::OnUpdateFileExport(CCmdUI* cmdUI) { ApplyCommandRule(cmdUI); }
void CHoopdeskDoc::OnUpdateTextToOutlines(CCmdUI* cmdUI) { ApplyCommandRule(cmdUI); }
void CHoopdeskDoc::OnUpdateOptimizeEntryExitPoint(CCmdUI* cmdUI) { ApplyCommandRule(cmdUI); }
void CHoopdeskDoc::OnUpdateGroup(CCmdUI* cmdUI) { ApplyCommandRule(cmdUI); }
void CHoopdeskDoc::OnUpdateConvertTextToOutlines(CCmdUI* cmdUI) { ApplyCommandRule(cmdUI); }
void CHoopdeskDoc::OnUpdateStitchObjectsOrHighlight(CCmdUI* cmdUI) { ApplyCommandRule(cmdUI); }
void CHoopdeskDoc::OnUpdateDecorativePattern(CCmdUI* cmdUI) { ApplyCommandRule(cmdUI); }
void CHoopdeskDoc::OnUpdateGroupSelection(CCmdUI* cmdUI) { ApplyCommandRule(cmdUI); }
void CHoopdeskDoc::OnUpdateUngroupSelection(CCmdUI* cmdUI) { ApplyCommandRule(cmdUI); }
// For the point conversions too the id decides: DocRulePointKind turns it into the kind of point
// that CanConvertSelectedPoints is asked about.
void CHoopdeskDoc::OnUpdateToStraightLine(CCmdUI* cmdUI) { ApplyCommandRule(cmdUI); }
void CHoopdeskDoc::OnUpdateToCurvedLine(CCmdUI* cmdUI) { ApplyCommandRule(cmdUI); }
void CHoopdeskDoc::OnUpdateToSmoothPoint(CCmdUI* cmdUI) { ApplyCommandRule(cmdUI); }
void CHoopdeskDoc::OnUpdateToSymmetryPoint(CCmdUI* cmdUI) { ApplyCommandRule(cmdUI); }
void CHoopdeskDoc::OnUpdateToCuspPoint(CCmdUI* cmdUI) { ApplyCommandRule(cmdUI); }
void CHoopdeskDoc::OnUpdateDeletePoints(CCmdUI* cmdUI) { ApplyCommandRule(cmdUI); }
void CHoopdeskDoc::OnUpdateConvertToStitches(CCmdUI* cmdUI) { ApplyCommandRule(cmdUI); }
void CHoopdeskDoc::OnUpdateImportFromTraceforge(CCmdUI* cmdUI) { ApplyCommandRule(cmdUI); }
void CHoopdeskDoc::OnUpdateOffsetOutlines(CCmdUI* cmdUI) { ApplyCommandRule(cmdUI); }
void CHoopdeskDoc::OnUpdateStampFromSelection(CCmdUI* cmdUI) { ApplyCommandRule(cmdUI); }
void CHoopdeskDoc::OnUpdateNeedsEditingView(CCmdUI* cmdUI) { ApplyCommandRule(cmdUI); }
