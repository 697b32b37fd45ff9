// The selection's geometry edits: moves, aligns, groups, scaling by handle, by factors and into a
// rectangle (with the fit loop that chases frames which do not scale in proportion), rotation,
// opening and closing outlines, and the corner radius of rectangles. Mirrors and rotations also
// turn the stitch directions kept in the sewing attributes, by the tables below.
#include "editor/ui/view/HoopdeskView.h"

#include "editor/model/commands/Age.h"
#include "editor/model/commands/EditCmd.h"
#include "editor/model/commands/ObjectListCmds.h"
#include "editor/model/commands/PageCmds.h"
#include "editor/model/commands/SewAttrCmds.h"
#include "editor/model/commands/TextSewAttrCmds.h"
#include "editor/model/commands/TransformCmds.h"
#include "editor/model/commands/UndoManager.h"
#include "editor/model/document/HoopdeskDoc.h"
#include "editor/model/lettering/EmbAText.h"
#include "editor/model/lettering/EmbDText.h"
#include "editor/model/lettering/EmbText.h"
#include "editor/model/lettering/Letter.h"
#include "editor/model/objects/base/EmbObj.h"
#include "editor/model/objects/base/FittedText.h"
#include "editor/model/objects/group/GroupObject.h"
#include "editor/model/objects/path/EmbPath.h"
#include "editor/model/objects/punch/EmbPunch.h"
#include "editor/model/objects/shapes/EmbCirc.h"
#include "editor/model/objects/shapes/EmbLine.h"
#include "editor/model/objects/shapes/EmbRect.h"
#include "editor/model/objects/shapes/EmbSpecialShape.h"
#include "editor/model/objects/stitchdata/EmbOne.h"

#include "geometry/EMath.h"
#include "geometry/Geocmn.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <vector>

namespace {

// ---- the tables of turned attributes

// How a mirror turns a value: the two reflections of an angle, or the swap of 0 and 1.
enum class TransformMirrorRule { Reflect540, Reflect360, SwapZeroOne };

// Angles in 0 to 359 come back in the same range, and a second turn by the same rule restores
// them: Reflect540 takes 30 to 150 and 150 to 30, Reflect360 takes 30 to 330 and 0 to 0. A value
// above 540 would give a negative remainder. SwapZeroOne passes anything but 0 and 1 through
// unchanged.
int TransformApplyMirrorRule(TransformMirrorRule rule, int value) {
    switch (rule) {
    case TransformMirrorRule::Reflect540:
        return (540 - value) % 360;
    case TransformMirrorRule::Reflect360:
        return (360 - value) % 360;
    case TransformMirrorRule::SwapZeroOne:
        return value == 0 ? 1 : value == 1 ? 0 : value;
    }
    // Reached only by a value outside the enum, which leaves the attribute as it was.
    return value;
}

// One row: the attribute, its rule for the mirror (1, -1) and for (-1, 1).
template <class Attr> struct TransformMirrorRow {
    Attr attr;
    TransformMirrorRule vertical;
    TransformMirrorRule horizontal;
};

// A row acts only through the loop in TransformMirrorAttributes, which both computes the new value
// and marks the attribute as applied, so a new direction needs just a new row. The piping row has
// its two rules the other way round from the direction and motif rows.
constexpr TransformMirrorRow<PathAttr> kTransformPathMirror[] = {
    {PathAttr::RegionDirectionAngle, TransformMirrorRule::Reflect540, TransformMirrorRule::Reflect360},
    {PathAttr::RegionTileDirection, TransformMirrorRule::Reflect360, TransformMirrorRule::Reflect360},
    {PathAttr::RegionMotifDirection, TransformMirrorRule::Reflect540, TransformMirrorRule::Reflect360},
    {PathAttr::RegionPipingDirection, TransformMirrorRule::Reflect360, TransformMirrorRule::Reflect540},
    {PathAttr::LineMotifHArrange, TransformMirrorRule::SwapZeroOne, TransformMirrorRule::SwapZeroOne},
    {PathAttr::RegionMotif1VArrange, TransformMirrorRule::SwapZeroOne, TransformMirrorRule::SwapZeroOne},
    {PathAttr::RegionMotif2VArrange, TransformMirrorRule::SwapZeroOne, TransformMirrorRule::SwapZeroOne},
};

// For punches the two columns agree in each row, so both mirrors turn the same values in the same
// way.
constexpr TransformMirrorRow<PunchAttr> kTransformPunchMirror[] = {
    {PunchAttr::TileDirection, TransformMirrorRule::Reflect360, TransformMirrorRule::Reflect360},
    {PunchAttr::Motif1HArrange, TransformMirrorRule::SwapZeroOne, TransformMirrorRule::SwapZeroOne},
    {PunchAttr::Motif2HArrange, TransformMirrorRule::SwapZeroOne, TransformMirrorRule::SwapZeroOne},
};

// The directions a rotation turns.
constexpr PathAttr kTransformPathRotated[] = {PathAttr::RegionDirectionAngle, PathAttr::RegionTileDirection,
                                              PathAttr::RegionMotifDirection, PathAttr::RegionPipingDirection,
                                              PathAttr::RegionNetFillDirection};
// The arrange values of a punch take part in mirrors only; a rotation leaves them alone.
constexpr PunchAttr kTransformPunchRotated[] = {PunchAttr::TileDirection};

// The angle is subtracted. Adding 360 keeps the sum from going negative, so that adding a half and
// truncating rounds to the nearest degree: value 30 and angle 45 give 345.5, hence 345; value 350
// and angle -20 give 730.5, hence 10. This holds while the angle is at most the value plus 360.
int TransformRotateValue(int value, float angle) {
    return int(float(value) + 360.0f - angle + 0.5f) % 360;
}

// Appends to the step, run at once, the command that turns the object's attributes by a mirror
// (horizontal: the mirror (-1, 1)). FALSE when the object has nothing to turn.
BOOL TransformMirrorAttributes(CHoopdeskView& view, CAge& step, CEmbObj* object, BOOL horizontal) {
    const auto rule = [horizontal](const auto& row) { return horizontal ? row.horizontal : row.vertical; };
    if (auto* path = dynamic_cast<CEmbPath*>(object)) {
        // The turn is computed on a copy, and the apply set names the attributes that were turned,
        // so the command carries both the new values and which of them count.
        CPathAttributes values = path->GetAttributes();
        CPathAttrSet apply;
        for (const auto& row : kTransformPathMirror) {
            values.SetInt(row.attr, TransformApplyMirrorRule(rule(row), values.GetInt(row.attr)));
            apply.Set(row.attr);
        }
        view.RunEditCommand(step, new CSewAttrCmd(path, values, apply));
        return TRUE;
    }
    if (auto* punch = dynamic_cast<CEmbPunch*>(object)) {
        CPunchAttributes values = punch->GetAttributes();
        CPunchAttrSet apply;
        for (const auto& row : kTransformPunchMirror) {
            values.SetInt(row.attr, TransformApplyMirrorRule(rule(row), values.GetInt(row.attr)));
            apply.Set(row.attr);
        }
        view.RunEditCommand(step, new CPunchAttrCmd(punch, values, apply));
        return TRUE;
    }
    // Text keeps its directions per letter, so it has no table. The values turned here follow the
    // same rules for both mirrors, which is why the horizontal flag is not consulted in this
    // branch.
    auto* text = dynamic_cast<CEmbText*>(object);
    if (!text || text->GetLetterCount() == 0)
        return FALSE;
    // Each letter has its own starting values, so each gets its own command with an index list of
    // one entry.
    for (int i = 0; i < text->GetLetterCount(); ++i) {
        CLetter* letter = text->GetLetter(i);
        CDWordArray one;
        one.Add(DWORD(i));
        CLetterSewAttrChange change;
        // A change entry takes effect through two members, the apply flag and the value list; the
        // list is cut to a single value because the command addresses a single letter.
        const auto set = [](auto& pair, int value) {
            pair.m_bApply = TRUE;
            pair.m_Values.assign(1, value);
        };
        set(change.RegionTileDir, TransformApplyMirrorRule(TransformMirrorRule::Reflect360, letter->m_RegionTileDir));
        set(change.LineMotifHArrange,
            TransformApplyMirrorRule(TransformMirrorRule::SwapZeroOne, letter->m_LineMotifHArrange));
        // Only TrueType letters flip this one, and not by the swap rule: 0 becomes 1 and every
        // other value becomes 0. Other letters get their present value written back.
        const int arrange = letter->m_LineEVArrange;
        set(change.LineEVArrange, letter->IsTrueType() ? (arrange == 0 ? 1 : 0) : arrange);
        set(change.RegionTileMirrorX, text->GetHMirror() ? 1 : 0);
        set(change.RegionTileMirrorY, text->GetVMirror() ? 1 : 0);
        // The tile mirror flags copy the text's own mirror state as it stands now. The scale pass
        // calls this after running the object's scale command, so that state is read after the
        // scaling.
        view.RunEditCommand(step, new CTextSewAttrCmd(text, one, change, FALSE, 0, FALSE, 0));
    }
    return TRUE;
}

// The same for a rotation by the angle.
BOOL TransformRotateAttributes(CHoopdeskView& view, CAge* step, CEmbObj* object, float angle) {
    // With a step, the commands go into it and can be undone; with a null step they are applied
    // straight to the document and destroyed here. Outlines and punches share the code at the end,
    // while text finishes inside its own branch because it needs several commands.
    std::unique_ptr<CEditCmd> command;
    if (auto* path = dynamic_cast<CEmbPath*>(object)) {
        CPathAttributes values = path->GetAttributes();
        CPathAttrSet apply;
        for (PathAttr attr : kTransformPathRotated) {
            values.SetInt(attr, TransformRotateValue(values.GetInt(attr), angle));
            apply.Set(attr);
        }
        command = std::make_unique<CSewAttrCmd>(path, values, apply);
    } else if (auto* punch = dynamic_cast<CEmbPunch*>(object)) {
        CPunchAttributes values = punch->GetAttributes();
        CPunchAttrSet apply;
        for (PunchAttr attr : kTransformPunchRotated) {
            values.SetInt(attr, TransformRotateValue(values.GetInt(attr), angle));
            apply.Set(attr);
        }
        command = std::make_unique<CPunchAttrCmd>(punch, values, apply);
    } else if (auto* text = dynamic_cast<CEmbText*>(object)) {
        // FALSE tells the caller that nothing was turned, so it does not announce changed
        // attributes on account of an empty text.
        if (text->GetLetterCount() == 0)
            return FALSE;
        for (int i = 0; i < text->GetLetterCount(); ++i) {
            CDWordArray one;
            one.Add(DWORD(i));
            CLetterSewAttrChange change;
            change.RegionTileDir.m_bApply = TRUE;
            change.RegionTileDir.m_Values.assign(1, TransformRotateValue(text->GetLetter(i)->m_RegionTileDir, angle));
            // Ownership passes to the step through release. Without a step the command stays in
            // this pointer and is freed at the end of the round, after Apply.
            auto letterCommand = std::make_unique<CTextSewAttrCmd>(text, one, change, FALSE, 0, FALSE, 0);
            if (step) {
                view.RunEditCommand(*step, letterCommand.release());
            } else if (CHoopdeskDoc* document = view.GetHoopdeskDoc()) {
                letterCommand->Apply(*document);
            }
        }
        return TRUE;
    } else {
        return FALSE;
    }
    if (step)
        view.RunEditCommand(*step, command.release());
    else if (CHoopdeskDoc* document = view.GetHoopdeskDoc())
        command->Apply(*document);
    return TRUE;
}

// ---- helpers of the edits

bool TransformIsPathText(CEmbObj* object) {
    auto* text = dynamic_cast<CEmbAText*>(object);
    return text && text->GetPath();
}

// Zero would collapse the selection for good, and infinity or a NaN would spoil its coordinates.
// Negative factors pass, since they are the mirrors.
bool TransformIsFactorUsable(float factor) {
    return factor != 0.0f && std::isfinite(factor);
}

// The moved marks of the selected outlines (their whole families) and path texts.
void TransformClearMovedMarks(const CObList& selection) {
    for (POSITION pos = selection.GetHeadPosition(); pos;) {
        CObject* object = selection.GetNext(pos);
        if (auto* path = dynamic_cast<CEmbPath*>(object))
            path->ClearMovedMark(TRUE);
        else if (auto* text = dynamic_cast<CEmbAText*>(object))
            text->SetMovedMark(FALSE);
    }
}

// Integer halves drop the fraction: edges 10 and 15 give 12. Callers compare centres computed this
// same way, so a shared rounding does not show up as an offset.
CPoint TransformCentre(const CRect& rect) {
    return CPoint((rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2);
}

// The scaling passes into the target, shared by the undoable scale and the preview. Commands go
// to the step; TRUE when mirror attribute commands were made.
struct TransformScaleJob {
    // Used for measuring only when the selection allows fitting; otherwise the factors and the
    // anchor alone decide the result.
    CRect target;        // l, t, r, b as given
    CPoint anchor;       // the centre without fit
    // The factors of the first pass. Later passes compute their own from the measured frame.
    float sx = 1, sy = 1;
    int handle = 0;      // the placement; -1 always by the centres
    // Affects only CEmbOne objects, which then get CKeepPatternScaleCmd in place of CScaleCmd.
    BOOL keepDensity = FALSE;
    BOOL mirrorAttributes = TRUE;
};

// Pass 0 scales by the given factors. With fitting, each later pass measures the frame that
// resulted and scales again by what is still missing, up to ten passes in all, and a final move
// settles the position. It depends on RunEditCommand carrying out each command at once, since the
// frame is read back from the objects.
BOOL TransformRunScalePasses(CHoopdeskView& view, CAge& step, const TransformScaleJob& job) {
    CHoopdeskDoc* document = view.GetHoopdeskDoc();
    const CObList& selection = view.m_SelectList;
    const float targetW = float(job.target.right - job.target.left);
    const float targetH = float(job.target.bottom - job.target.top);
    // One object that cannot be fitted turns the whole selection to a single pass about the
    // anchor.
    const BOOL fit = view.SelectionAllowsSizeFitting();
    const CPoint centre = fit ? TransformCentre(job.target) : job.anchor;
    // Attributes turn only for a pure mirror, compared exactly: (-1, 1) or (1, -1). A mirror
    // combined with a resize, such as (-0.5, 1), or both axes at once, scales the objects but
    // leaves their directions.
    const bool mirror = job.mirrorAttributes && ((job.sx == 1.0f && job.sy == -1.0f) || (job.sx == -1.0f && job.sy == 1.0f));
    BOOL mirrored = FALSE;
    float curX = job.sx, curY = job.sy;
    // The first pass counts as the previous one too, so a correction that would just reverse it is
    // also damped.
    float prevX = curX, prevY = curY;
    // The next factor of one axis; one that would only undo the previous pass is halved toward 1.
    const auto nextFactor = [](float target, int extent, int err, float& previous) {
        // An axis less than 3 units off, or with no extent to divide by, keeps factor 1. Example:
        // target 100 and frame 80 give 1.25; if the frame then jumps to 125, the plain answer 0.8
        // is exactly 1 / 1.25 and would swing back to 80 for ever, so 0.9 is used.
        float q = 1.0f;
        if (err >= 3 && extent != 0) {
            q = target / float(extent);
            if (std::fabs(q - 1.0f / previous) < 0.0001f)
                q = q / 2.0f + 0.5f;
        }
        previous = q;
        return q;
    };
    for (int pass = 0; pass < 10; ++pass) {
        for (POSITION pos = selection.GetHeadPosition(); pos;) {
            auto* object = static_cast<CEmbObj*>(selection.GetNext(pos));
            auto* stitches = dynamic_cast<CEmbOne*>(object);
            if (job.keepDensity && stitches) {
                // The continue also skips the attribute turn for this object.
                view.RunEditCommand(step, new CKeepPatternScaleCmd(stitches, centre.x, centre.y, curX, curY));
                continue;
            }
            // Scaling comes before the attribute turn, because the turn of a text reads the text's
            // mirror flags.
            view.RunEditCommand(step, new CScaleCmd(object, centre.x, centre.y, curX, curY));
            // Only the pass that scales by the mirror itself flips the object; a later pass's
            // correction is positive, and turning the attributes again would undo their turn.
            if (mirror && pass == 0 && TransformMirrorAttributes(view, step, object, job.sx == -1.0f))
                mirrored = TRUE;
        }
        // A separate walk, so that the flags are reset only after the whole selection has been
        // scaled, and before the frame is measured.
        for (POSITION pos = selection.GetHeadPosition(); pos;) {
            auto* object = static_cast<CEmbObj*>(selection.GetNext(pos));
            if (dynamic_cast<CEmbPath*>(object) || TransformIsPathText(object))
                view.RunEditCommand(step, new CResetFlagCmd(object, TRUE));
        }
        // Without fitting the result is taken as it comes: no measuring, no correction, and no
        // closing move either.
        if (!fit)
            break;
        const CRect frame = view.GetSelectionFrameRect();
        const int errW = int(std::fabs(targetW - float(frame.Width())));
        const int errH = int(std::fabs(targetH - float(frame.Height())));
        // Passes 0 to 4 ask for 3 units or better on both axes; from pass 5 on, 15 is good enough,
        // so a frame that will not settle still ends early. After the tenth pass whatever was
        // reached is kept.
        const int tolerance = pass < 5 ? 3 : 15;
        if (errW <= tolerance && errH <= tolerance)
            break;
        curX = nextFactor(targetW, frame.Width(), errW, prevX);
        curY = nextFactor(targetH, frame.Height(), errH, prevY);
    }
    // The passes scale about the target's centre, so any size error left is split between both
    // sides. This move puts two chosen edges exactly on the target instead: for handle 2, the top
    // left one, a frame ending at 97 where the target ends at 100 moves right by 3. Placements
    // without a case of their own, among them 0 and -1, match the centres.
    if (fit && document) {
        const CRect frame = view.GetSelectionFrameRect();
        const CRect& t = job.target;
        CPoint offset;
        switch (job.handle) {
        case 2:
            offset = CPoint(t.right - frame.right, t.bottom - frame.bottom);
            break;
        case 3:
        case 4:
            offset = CPoint(t.left - frame.left, t.bottom - frame.bottom);
            break;
        case 8:
        case 9:
            offset = CPoint(t.right - frame.right, t.top - frame.top);
            break;
        default: {
            const CPoint want = TransformCentre(t), have = TransformCentre(frame);
            offset = CPoint(want.x - have.x, want.y - have.y);
        }
        }
        // A zero offset adds no commands, which keeps the step shorter.
        if (offset != CPoint(0, 0))
            for (POSITION pos = selection.GetHeadPosition(); pos;)
                view.RunEditCommand(step, new CMoveScaleCmd(static_cast<CEmbObj*>(selection.GetNext(pos)), offset.x,
                                                            offset.y));
    }
    return mirrored;
}

// The target of a scale by factors: centred on the frame, half sizes rounded.
CRect TransformFactorTarget(const CRect& frame, float sx, float sy) {
    // The target is built from half sizes around the integer centre, so its width and height are
    // even: a frame from 0 to 101 at 0.5 has centre 50 and half width 25, giving 25 to 75.
    const CPoint c = TransformCentre(frame);
    const int w2 = CEMath::round(float(frame.Width()) * sx / 2.0f);
    const int h2 = CEMath::round(float(frame.Height()) * sy / 2.0f);
    CRect target(c.x - w2, c.y - h2, c.x + w2, c.y + h2);
    // A negative factor makes the half size negative and swaps the edges; normalizing leaves a
    // plain rectangle, and the mirror survives only in the factors passed beside it.
    target.NormalizeRect();
    return target;
}

// The area an object leaves when it is aligned: an outline's doughnut root, a path text's path's.
CRect TransformAlignOldArea(CEmbObj* object) {
    // A text without a path falls through to its own bounding rectangle at the end.
    if (auto* text = dynamic_cast<CEmbAText*>(object))
        if (CEmbPath* path = text->GetPath())
            return *path->GetDoughnutRoot()->GetBoundRect();
    if (auto* path = dynamic_cast<CEmbPath*>(object))
        return *path->GetDoughnutRoot()->GetBoundRect();
    return *object->GetBoundRect();
}

} // namespace

// ---- moves and aligns

void CHoopdeskView::MoveSelectionBy(int dx, int dy) {
    MoveSelectionByDrag(dx, dy, FALSE);
}

void CHoopdeskView::MoveSelectionByDrag(int dx, int dy, BOOL merge) {
    CHoopdeskDoc* document = GetHoopdeskDoc();
    if (!document)
        return;
    // The commands move the objects as they are added, so from here on the code only decides how
    // the move is recorded.
    auto step = std::make_unique<CAge>();
    for (POSITION pos = m_SelectList.GetHeadPosition(); pos;)
        RunEditCommand(*step, new CMoveCmd(static_cast<CEmbObj*>(m_SelectList.GetNext(pos)), dx, dy));
    TransformClearMovedMarks(m_SelectList);
    // An empty selection must not leave an empty entry among the undo steps.
    if (step->IsEmpty())
        return;
    if (merge) {
        // A held key's repeat joins the step its own first press pushed; without one it stands
        // alone (the store refuses to extend any other step).
        OptimizeEntryExitPoints(step.get());
        CUndoManager::ClearMovedMarks(*step);
        if (document->m_UndoManager.AddToLastMove(dx, dy, *document)) {
            // The objects have already moved and the earlier step has taken over the distance, so
            // this step is dropped rather than pushed.
            CUndoManager::DeleteUndoStep(*step);
            return;
        }
        PushEditStep(std::move(step), FALSE, TRUE);
        return;
    }
    PushEditStep(std::move(step), TRUE, TRUE);
}

// Works in two walks: the first computes an offset for each object, the second moves them. Moving
// inside the first walk would change the group rectangles that later objects are measured by.
void CHoopdeskView::AlignSelection(int mode) {
    if (m_SelectList.IsEmpty() || !GetHoopdeskDoc())
        return;
    const CRect reference = GetSelectionFrameRect();
    const BOOL splits = SelectionSplitsGroup();
    // Takes the area by value, since it is converted to device units in place. The conversion may
    // swap edges, hence the normalizing before the margin of 5 is added.
    const auto invalidateArea = [this](CRect area) {
        LogicalToDeviceRect(area);
        area.NormalizeRect();
        area.InflateRect(5, 5);
        InvalidateViewRect(FALSE, &area);
    };
    std::vector<CPoint> offsets;
    for (POSITION pos = m_SelectList.GetHeadPosition(); pos;) {
        auto* object = static_cast<CEmbObj*>(m_SelectList.GetNext(pos));
        CRect r;
        GetAlignUnitRect(r, object);
        // Members of a group are measured by the rectangle of their root group, so they all get
        // the same offset and the group keeps its shape. When the selection splits a group, each
        // object is aligned by its own unit instead.
        if (CGroupObject* group = object->GetGroup(); group && !splits)
            r.UnionRect(r, group->GetRootGroup()->GetGroupRect());
        invalidateArea(TransformAlignOldArea(object));
        CPoint d(0, 0);
        // Modes 0 to 2 move sideways to the left edge, centre or right edge; 3 to 5 do the same
        // for top, middle and bottom. With a reference from 0 to 100 and an object from 20 to 40,
        // mode 1 gives 50 - 30 = 20, so it lands on 40 to 60. An unknown mode leaves the offset at
        // zero.
        switch (mode) {
        case 0: d.x = reference.left - r.left; break;
        case 1: d.x = (reference.left + reference.right) / 2 - (r.left + r.right) / 2; break;
        case 2: d.x = reference.right - r.right; break;
        case 3: d.y = reference.top - r.top; break;
        case 4: d.y = (reference.top + reference.bottom) / 2 - (r.top + r.bottom) / 2; break;
        case 5: d.y = reference.bottom - r.bottom; break;
        default: break;
        }
        offsets.push_back(d);
    }
    auto step = std::make_unique<CAge>();
    size_t i = 0;
    // The index runs beside the list position; the selection must keep its order between the two
    // walks for the offsets to fit.
    for (POSITION pos = m_SelectList.GetHeadPosition(); pos; ++i) {
        auto* object = static_cast<CEmbObj*>(m_SelectList.GetNext(pos));
        RunEditCommand(*step, new CMoveCmd(object, offsets[i].x, offsets[i].y));
        // A path that is not itself selected gets no move command of its own here, so the area of
        // its whole family is redrawn after the text's command has run.
        if (auto* text = dynamic_cast<CEmbAText*>(object); text && text->GetPath() && !IsSelected(text->GetPath()))
            invalidateArea(*text->GetPath()->GetDoughnutRoot()->GetBoundRect());
    }
    TransformClearMovedMarks(m_SelectList);
    PushEditStep(std::move(step));
}

// ---- groups

void CHoopdeskView::GroupSelection(CGroupObject* group, CObList* members, CObList* subGroups) {
    // The caller prepares the group object and both lists; a null for any of them makes the call
    // do nothing.
    CHoopdeskDoc* document = GetHoopdeskDoc();
    if (!document || !group || !members || !subGroups)
        return;
    auto step = std::make_unique<CAge>();
    RunEditCommand(*step, new CGroupCmd(group, *members, *subGroups, document->m_ObjList));
    PushEditStep(std::move(step));
}

void CHoopdeskView::UngroupSelection(CObList* groups) {
    if (!groups || !GetHoopdeskDoc())
        return;
    auto step = std::make_unique<CAge>();
    std::vector<CGroupObject*> dissolved;
    for (POSITION pos = groups->GetHeadPosition(); pos;) {
        auto* group = static_cast<CGroupObject*>(groups->GetNext(pos));
        // Only outermost groups are dissolved. A nested group is passed over and stays in the
        // caller's list.
        if (group->GetParentGroup())
            continue;
        RunEditCommand(*step, new CUnGroupCmd(group));
        dissolved.push_back(group);
    }
    // Removal waits until the walk is over, so the list is not changed while it is being
    // traversed. Afterwards the caller's list holds just the groups that were not dissolved.
    for (CGroupObject* group : dissolved)
        if (POSITION at = groups->Find(group))
            groups->RemoveAt(at);
    PushEditStep(std::move(step));
}

// ---- scaling

void CHoopdeskView::GetDragScale(int handle, int px, int py, int l, int t, int r, int b, CPoint& fixed, float& sx,
                                 float& sy, BOOL fromCentre) {
    // Derives factors and a fixed point from the dragged rectangle l, t, r, b. The factors are
    // sizes relative to the present frame, 300 over 200 giving 1.5, and a frame with no extent on
    // an axis gets 1 there, avoiding a division by zero.
    const CRect frame = GetSelectionFrameRect();
    sx = frame.Width() != 0 ? float(r - l) / float(frame.Width()) : 1.0f;
    sy = frame.Height() != 0 ? float(b - t) / float(frame.Height()) : 1.0f;
    // The even handles are the corners and scale in proportion by the larger factor: 1.5 and 1.2
    // become 1.5 for both. This must precede the sign changes below, or the maximum would compare
    // signed values.
    if (handle == 2 || handle == 4 || handle == 6 || handle == 8)
        sx = sy = std::max(sx, sy);
    // Per handle: the fixed corner, and on which side the mouse stands when the drag went past it.
    struct Row {
        int handle;
        bool right, bottom;      // the fixed point's edges
        int hMirrorAt, vMirrorAt; // 0 never, 1 at l (or t), 2 at r (or b)
    };
    // Handles in the middle of an edge can mirror on one axis only, so their other entry is 0.
    static constexpr Row kRows[] = {
        {2, true, true, 2, 2},   {3, false, true, 0, 2}, {4, false, true, 1, 2},  {5, false, false, 1, 0},
        {6, false, false, 1, 1}, {7, false, false, 0, 1}, {8, true, false, 2, 1}, {9, true, true, 2, 0},
    };
    const Row* row = nullptr;
    for (const Row& candidate : kRows)
        if (candidate.handle == handle)
            row = &candidate;
    // A handle with no row scales about the centre and never mirrors.
    if (!row) {
        fixed = CPoint((l + r) / 2, (t + b) / 2);
        return;
    }
    fixed = CPoint(row->right ? r : l, row->bottom ? b : t);
    // Handle 2 sits at the top left, so the mouse is normally at l and the fixed edge is r. Once
    // dragged past that edge the mouse is at r: the factor turns negative and the fixed edge
    // becomes l.
    if (row->hMirrorAt && px == (row->hMirrorAt == 1 ? l : r)) {
        sx = -sx;
        fixed.x = row->hMirrorAt == 1 ? r : l;
    }
    if (row->vMirrorAt && py == (row->vMirrorAt == 1 ? t : b)) {
        sy = -sy;
        fixed.y = row->vMirrorAt == 1 ? b : t;
    }
    // Replaces only the fixed point; the signs found above stay.
    if (fromCentre)
        fixed = CPoint((l + r) / 2, (t + b) / 2);
}

// The target rectangle serves selections that can be fitted, while the frame's centre is the
// anchor for those that cannot. Placement 0 makes the closing move work by centres.
BOOL CHoopdeskView::ScaleSelection(float sx, float sy, BOOL keepDensity) {
    if (!TransformIsFactorUsable(sx) || !TransformIsFactorUsable(sy)) {
        m_pFrame->Beep();
        return FALSE;
    }
    const CRect frame = GetSelectionFrameRect();
    const CRect target = TransformFactorTarget(frame, sx, sy);
    const CPoint c = TransformCentre(frame);
    ScaleSelectionToRect(target.left, target.top, target.right, target.bottom, c.x, c.y, sx, sy, 0, keepDensity);
    return TRUE;
}

// Refuses as soon as one object is a text on a path, a deformed text of kind 24 or 25, or an
// outline carrying fitted text. An empty selection is allowed.
BOOL CHoopdeskView::SelectionAllowsSizeFitting() const {
    for (POSITION pos = m_SelectList.GetHeadPosition(); pos;) {
        CObject* object = m_SelectList.GetNext(pos);
        if (TransformIsPathText(static_cast<CEmbObj*>(object)))
            return FALSE;
        if (auto* deformed = dynamic_cast<CEmbDText*>(object);
            deformed && (deformed->GetDeformKind() == 24 || deformed->GetDeformKind() == 25))
            return FALSE;
        if (auto* path = dynamic_cast<CEmbPath*>(object); path && path->GetFittedText())
            return FALSE;
    }
    return TRUE;
}

void CHoopdeskView::ScaleSelectionToRect(int l, int t, int r, int b, int ax, int ay, float sx, float sy, int handle,
                                         BOOL keepDensity) {
    if (!GetHoopdeskDoc())
        return;
    auto step = std::make_unique<CAge>();
    TransformScaleJob job;
    job.target = CRect(l, t, r, b);
    job.anchor = CPoint(ax, ay);
    job.sx = sx;
    job.sy = sy;
    job.handle = handle;
    job.keepDensity = keepDensity;
    const BOOL mirrored = TransformRunScalePasses(*this, *step, job);
    // The step is pushed before the frame is notified, so the notification comes after the whole
    // edit, attribute turns included.
    PushEditStep(std::move(step));
    if (mirrored)
        m_pFrame->OnSelectionChanged();
}

// Scales without pushing an undo step: the commands, already run, are handed to the caller's list.
// The return value is FALSE when nothing was done, either for unusable factors, with a beep, or
// for a missing list or document.
BOOL CHoopdeskView::SetSelectionSize(float sx, float sy, CObList* commands, BOOL keepDensity) {
    if (!TransformIsFactorUsable(sx) || !TransformIsFactorUsable(sy)) {
        m_pFrame->Beep();
        return FALSE;
    }
    if (!commands || !GetHoopdeskDoc())
        return FALSE;
    const CRect frame = GetSelectionFrameRect();
    TransformScaleJob job;
    job.target = TransformFactorTarget(frame, sx, sy);
    job.anchor = TransformCentre(job.target);
    job.sx = sx;
    job.sy = sy;
    job.handle = -1;
    job.keepDensity = keepDensity;
    // Stitch directions stay as they are here, even for a pure mirror; only ScaleSelectionToRect
    // turns them.
    job.mirrorAttributes = FALSE;
    MarkPictureStale();
    CAge made;
    TransformRunScalePasses(*this, made, job);
    if (!made.IsEmpty())
        OptimizeEntryExitPoints(&made);
    commands->AddTail(&made);
    // The commands now belong to the caller's list, so the local step lets go of them before it is
    // destroyed.
    made.RemoveAll();
    TransformClearMovedMarks(m_SelectList);
    return TRUE;
}

// ---- rotation

void CHoopdeskView::GetHandleAnchor(int handle, int px, int py, CPoint& centre, float& angle, BOOL snap) {
    // The angle is measured at the centre of the rotation rectangle, from the grabbed handle's
    // resting place to the mouse. The handle numbers run clockwise from 2 at the top left to 9 at
    // the left middle.
    const CRect R = GetSelectionRotationRect();
    const CPoint c = TransformCentre(R);
    CPoint reference = c;
    switch (handle) {
    case 2: reference = CPoint(R.left, R.top); break;
    case 3: reference = CPoint(c.x, R.top); break;
    case 4: reference = CPoint(R.right, R.top); break;
    case 5: reference = CPoint(R.right, c.y); break;
    case 6: reference = CPoint(R.right, R.bottom); break;
    case 7: reference = CPoint(c.x, R.bottom); break;
    case 8: reference = CPoint(R.left, R.bottom); break;
    case 9: reference = CPoint(R.left, c.y); break;
    case 10:
        reference = CPoint(c.x, R.top);
        // Measured from the top middle. When the top is less than 20 above the centre, the
        // reference is lifted by 20, so a flat selection still has a direction to measure from
        // rather than a point on the centre itself.
        if (c.y - R.top < 20)
            reference.y -= 20;
        break;
    default: break;
    }
    centre = c;
    angle = CGeocmn::Angle(c, reference, CPoint(px, py));
    // Snaps to steps of 15 by adding half a step and truncating: 52 gives 45, and 53 gives 60.
    if (snap)
        angle = float(int((angle + 7.5f) / 15.0f) * 15);
}

void CHoopdeskView::RotateSelection(int cx, int cy, float angle) {
    if (!GetHoopdeskDoc())
        return;
    auto step = std::make_unique<CAge>();
    BOOL attributes = FALSE;
    for (POSITION pos = m_SelectList.GetHeadPosition(); pos;) {
        auto* object = static_cast<CEmbObj*>(m_SelectList.GetNext(pos));
        // The rotation and the attribute turn go into the same step, so one undo takes back both
        // and the stitch directions stay in line with the shape.
        RunEditCommand(*step, new CRotateCmd(object, cx, cy, angle));
        if (TransformRotateAttributes(*this, step.get(), object, angle))
            attributes = TRUE;
    }
    PushEditStep(std::move(step));
    if (attributes)
        m_pFrame->OnSelectionChanged();
}

BOOL CHoopdeskView::RotateSelectionNoUndo(int cx, int cy, float angle) {
    CHoopdeskDoc* document = GetHoopdeskDoc();
    if (!document)
        return FALSE;
    MarkPictureStale();
    for (POSITION pos = m_SelectList.GetHeadPosition(); pos;) {
        auto* object = static_cast<CEmbObj*>(m_SelectList.GetNext(pos));
        // The command is a temporary: applied once and destroyed, leaving nothing that could undo
        // it. The null step passed next makes the attribute turn behave likewise.
        CRotateCmd(object, cx, cy, angle).Apply(*document);
        TransformRotateAttributes(*this, nullptr, object, angle);
    }
    TransformClearMovedMarks(m_SelectList);
    return TRUE;
}

// ---- open and close, corner radius

namespace {

// Returns the line when opening and closing is offered for it, otherwise null: special shapes and
// outlines that belong to a doughnut are turned away.
CEmbLine* TransformOpenableLine(CObject* object) {
    auto* line = dynamic_cast<CEmbLine*>(object);
    if (!line || dynamic_cast<CEmbSpecialShape*>(object) || line->IsInDoughnut())
        return nullptr;
    return line;
}

} // namespace

// One unsuitable object rules out the whole selection, and so does an empty one.
BOOL CHoopdeskView::CanOpenCloseSelection() const {
    if (m_SelectList.IsEmpty())
        return FALSE;
    for (POSITION pos = m_SelectList.GetHeadPosition(); pos;)
        if (!TransformOpenableLine(m_SelectList.GetNext(pos)))
            return FALSE;
    return TRUE;
}

void CHoopdeskView::OpenCloseSelection(BOOL open) {
    CHoopdeskDoc* document = GetHoopdeskDoc();
    if (!document)
        return;
    auto step = std::make_unique<CAge>();
    // Takes every line in the selection and passes over other objects. The stricter test for
    // special shapes and doughnuts is made in CanOpenCloseSelection, not here.
    for (POSITION pos = m_SelectList.GetHeadPosition(); pos;)
        if (auto* line = dynamic_cast<CEmbLine*>(m_SelectList.GetNext(pos)))
            RunEditCommand(*step, new COpenCloseCmd(line, open));
    if (step->IsEmpty())
        return;
    // Pushed without the pane refresh: the ribbon's check box asked for it.
    OptimizeEntryExitPoints(step.get());
    CUndoManager::ClearMovedMarks(*step);
    document->m_UndoManager.PushAction(std::move(step), *document, FALSE, TRUE);
}

// TRUE means the lines do not disagree, which includes a selection with no lines at all; state is
// then left untouched, so the caller should set it beforehand. With open and closed lines mixed
// the result is FALSE and state is likewise unchanged.
BOOL CHoopdeskView::GetSelectionOpenState(int& state) const {
    BOOL any = FALSE;
    int common = 0;
    for (POSITION pos = m_SelectList.GetHeadPosition(); pos;) {
        auto* line = dynamic_cast<CEmbLine*>(m_SelectList.GetNext(pos));
        if (!line)
            continue;
        const int open = line->IsOpen() ? 1 : 0;
        if (any && open != common)
            return FALSE;
        common = open;
        any = TRUE;
    }
    if (any)
        state = common;
    return TRUE;
}

BOOL CHoopdeskView::SelectionIsAllRects() const {
    // Without this test an empty selection would pass the loop and count as all rectangles.
    if (m_SelectList.IsEmpty())
        return FALSE;
    for (POSITION pos = m_SelectList.GetHeadPosition(); pos;)
        if (!dynamic_cast<CEmbRect*>(m_SelectList.GetNext(pos)))
            return FALSE;
    return TRUE;
}

BOOL CHoopdeskView::SelectionIsAllCircles() const {
    if (m_SelectList.IsEmpty())
        return FALSE;
    for (POSITION pos = m_SelectList.GetHeadPosition(); pos;)
        if (!dynamic_cast<CEmbCirc*>(m_SelectList.GetNext(pos)))
            return FALSE;
    return TRUE;
}

void CHoopdeskView::SetSelectionRoundRectRadius(int radius) {
    if (!GetHoopdeskDoc())
        return;
    auto step = std::make_unique<CAge>();
    for (POSITION pos = m_SelectList.GetHeadPosition(); pos;) {
        auto* rect = dynamic_cast<CEmbRect*>(m_SelectList.GetNext(pos));
        if (!rect)
            continue;
        // A rectangle that cannot take the radius is skipped with a beep of its own, while the
        // others still change.
        if (!rect->CanSetRadius(radius)) {
            m_pFrame->Beep();
            continue;
        }
        RunEditCommand(*step, new CRoundRectRadiusCmd(rect, radius));
    }
    PushEditStep(std::move(step));
}

// TRUE only when there is at least one rectangle and all of them share one radius. In both other
// cases, none found or differing values, the radius comes back as -1; objects of other types are
// ignored.
BOOL CHoopdeskView::GetSelectionRoundRectRadius(int& radius) const {
    radius = -1;
    BOOL any = FALSE;
    for (POSITION pos = m_SelectList.GetHeadPosition(); pos;) {
        auto* rect = dynamic_cast<CEmbRect*>(m_SelectList.GetNext(pos));
        if (!rect)
            continue;
        if (any && rect->GetRadius() != radius) {
            // The parameter already holds the radius of an earlier rectangle, so it has to be
            // reset before leaving.
            radius = -1;
            return FALSE;
        }
        radius = rect->GetRadius();
        any = TRUE;
    }
    return any;
}

// The ribbon's open/close check box and corner radius.
void CHoopdeskView::SetSelectionOpen(BOOL open) {
    OpenCloseSelection(open);
}

void CHoopdeskView::SetSelectionCornerRadius(int radius) {
    SetSelectionRoundRectRadius(radius);
}

BOOL CHoopdeskView::GetSelectionCornerRadius(int& radius) const {
    return GetSelectionRoundRectRadius(radius);
}

// The copying is left entirely to the document; no edit step is built here, and without a document
// the call does nothing.
void CHoopdeskView::CopySelectionBy(int dx, int dy) {
    if (CHoopdeskDoc* doc = GetHoopdeskDoc())
        doc->DuplicateSelection(dx, dy);
}
