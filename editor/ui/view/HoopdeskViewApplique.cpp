// The applique wizard: one closed outline becomes the material, position, tack-down and cover
// lines of an applique, grouped, in the outline's place, as one undo step.
#include "editor/ui/view/HoopdeskView.h"

#include "geometry/Units.h"

#include "editor/model/commands/Age.h"
#include "editor/model/commands/ObjectListCmds.h"
#include "editor/model/commands/TextFormCmds.h"
#include "editor/model/document/HoopdeskDoc.h"
#include "editor/model/lettering/EmbAText.h"
#include "editor/model/objects/base/EmbObj.h"
#include "editor/model/objects/base/FittedText.h"
#include "editor/model/objects/base/SewKinds.h"
#include "editor/model/objects/group/GroupObject.h"
#include "editor/model/objects/path/EmbPath.h"
#include "editor/model/objects/base/PathAttributes.h"
#include "editor/model/objects/path/PolylineSelfCross.h"
#include "editor/model/objects/shapes/EmbLine.h"
#include "editor/ui/view/tools/EmbTool.h"

#include "geometry/EMath.h"
#include "geometry/Geocmn.h"
#include "geometry/Points.h"
#include "geometry/PolylineBuf.h"

#include "platform/core/strings/String.h"
#include "platform/ui/app/WinApp.h"
#include "platform/ui/messages/CmdUI.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <memory>
#include <vector>

namespace {

// Special thread colours of the applique lines.
constexpr UINT kAppliqueMaterialColor = 100;
// Position lines are run stitches in this colour, while the tack-down and the cover share the next
// one, so a design shows at most three special colours per applique.
constexpr UINT kAppliquePositionColor = 101;
constexpr UINT kAppliqueSewColor = 102;

// Pair indexes of SetAppliqueLineAttributes' array.
enum AppliqueAttrPair : int {
    // A pair index n stands for two array slots, an apply flag at 2n and the value at 2n + 1. The
    // order here must match the pairs table in SetAppliqueLineAttributes, which is read by
    // position, so a new entry has to go into both.
    AppliqueZigzagWidth = 0,
    AppliqueZigzagDensity,
    AppliqueSharpCorner,
    AppliqueRunPitch,
    AppliqueEV,
    AppliqueEVInterval,
    AppliqueEVStroke,
    AppliqueEVPitch,
    AppliqueEVArrange,
};
// The nine pairs fill slots 0 to 17; these last two slots are bare flags without a value, and the
// attribute they switch on is written as 0.
constexpr int kAppliqueCutRestApply = 18;
constexpr int kAppliqueCutNeedleApply = 19;

// A flag is set even when the value is 0, because a slot left at 0 means "leave this attribute
// alone". AppliqueEV with value 0 therefore differs from no AppliqueEV at all.
void AppliqueSetPair(std::array<int, 20>& values, int pair, int value) {
    values[size_t(2 * pair)] = 1;
    values[size_t(2 * pair + 1)] = value;
}

// The edge inset a and the tack-down width b of a cover width.
void AppliqueInsetAndWidth(int w, int& a, int& b) {
    // Widths are in tenths of a millimetre. Up to 30 the inset stays at 5 and the tack-down width
    // comes from the table; a width of 24 gives 16.
    a = 5;
    if (w <= 20)
        b = 13;
    else if (w == 21)
        b = 14;
    else if (w == 22)
        b = 15;
    else if (w <= 24)
        b = 16;
    else if (w == 25)
        b = 17;
    else if (w <= 27)
        b = 18;
    else if (w == 28)
        b = 19;
    else if (w <= 30)
        b = 20;
    else {
        // Above 30 both values scale with the cover, in integer division that joins the table
        // without a jump: 31 gives 5 and 124 / 6 = 20, the same as 30, and 60 gives 10 and 40.
        a = w / 6;
        b = 4 * w / 6;
    }
}

// The thread-cut flag of the member's line part in the design's sewing order; 1 without one.
int AppliqueLineThreadCut(const CSewOrderList& order, CEmbObj* member) {
    // The first line element of the member decides; its region elements are passed over.
    for (POSITION pos = order.GetHeadPosition(); pos;) {
        const CSewOrderElement& element = order.GetNext(pos);
        if (element.m_pObject == member && element.m_nPart == EMB_PART_LINE)
            return element.m_bThreadCut;
    }
    return 1;
}

// Picks which sewing part of the outline the new lines are inserted against. A sewn line wins,
// then a single-colour region, and a two-colour region has to be looked up because either of its
// parts may come first in the sewing order.
int AppliqueReferencePart(const CSewOrderList& order, CEmbPath* object) {
    if (!object->GetRegionSew() || object->GetLineSew())
        return EMB_PART_LINE;
    if (object->GetAttributes().Get<PathAttr::RegionUseColor2>() == 0)
        return EMB_PART_REGION;
    // The first element of the object that is not its line is the region part that sews earliest.
    // If the order holds none, the line part is the fallback.
    for (POSITION pos = order.GetHeadPosition(); pos;) {
        const CSewOrderElement& element = order.GetNext(pos);
        if (element.m_pObject == object && element.m_nPart != EMB_PART_LINE)
            return element.m_nPart;
    }
    return EMB_PART_LINE;
}

// One member of the applique (the outline or one of its holes) with its offsets.
struct AppliqueMember {
    // Borrowed from the document, which still holds the path until AppliqueBuild deletes it as its
    // last work on the member.
    CEmbPath* path = nullptr;
    BOOL hole = FALSE;
    // Offsets are signed distances from the member's own outline, and 0 means the line follows it
    // exactly. Holes get the opposite sign to the outer outline, since the fabric lies on their
    // other side.
    int tackDownOffset = 0;
    int tackDownWidth = 0;
    int positionOffset = 0;
    int materialOffset = 0;
    int threadCut = 1;
};

// What every line of one applique shares.
struct AppliqueSettings {
    // The first five are choices from the wizard, and the kinds are tested against 0 and 1. The
    // last four are already converted to the design's integer units.
    int piece, pieceKind, tackDown, tackDownKind, coverKind, width, density, interval, pitch;
};

enum class AppliqueStage { Cover, TackDown, Position, Material };

// The line of the member at the offset: a clone at 0, else a straight-segment line through the
// offset outline. ok is FALSE when the offset failed and the line lies on the outline.
std::unique_ptr<CEmbPath> AppliqueMakeLine(CEmbPath* source, int offset, BOOL& ok) {
    // Offset 0 cannot fail, so ok stays TRUE there and the tack-down fallback in AppliqueBuild is
    // not triggered.
    ok = TRUE;
    if (offset == 0) {
        std::unique_ptr<CEmbObj> clone = source->Clone();
        if (auto* path = dynamic_cast<CEmbPath*>(clone.get())) {
            // Ownership moves to the typed pointer only once the cast has succeeded. If it fails,
            // clone still owns the object and destroys it on the way to the null return.
            clone.release();
            return std::unique_ptr<CEmbPath>(path);
        }
        return nullptr;
    }
    // OffsetOutline leaves the polyline as it was when it fails, so the code below then builds a
    // line on the original outline without a separate branch.
    CPolylineBufI polyline;
    source->GetOutline(polyline);
    ok = CHoopdeskView::OffsetOutline(polyline, offset);
    CPoints points;
    int count = polyline.m_nCount;
    // A closed outline repeats its first point; the new closed line closes itself.
    if (count > 1 && polyline.m_pBuf[0] == polyline.m_pBuf[size_t(count - 1)])
        --count;
    // The first point replaces this rectangle. Growing it from (0, 0) instead would pull the
    // origin into the bounds of a shape that lies elsewhere.
    CRect bounds(0, 0, 0, 0);
    for (int i = 0; i < count; ++i) {
        const CPoint& p = polyline.m_pBuf[size_t(i)];
        points.Add(p);
        if (i == 0)
            bounds = CRect(p.x, p.y, p.x, p.y);
        else
            bounds = CRect(std::min(bounds.left, p.x), std::min(bounds.top, p.y), std::max(bounds.right, p.x),
                           std::max(bounds.bottom, p.y));
    }
    return std::make_unique<CEmbLine>(source->GetServices(), bounds, points, FALSE);
}

// Line sewing on, region off, the kind and colour, the positions and the attributes of the stage.
void AppliqueDressLine(CEmbPath* line, AppliqueStage stage, const AppliqueSettings& s, const AppliqueMember& m) {
    // A clone brings along the sewing state of its source, which may have been a filled region
    // without a line, so both switches are set explicitly for every stage.
    line->SetLineSew(TRUE, TRUE);
    line->SetRegionSew(FALSE, TRUE);
    // All flags start at 0, so each stage applies just the attributes it names. The run kind and
    // position colour below are defaults too, and the Position stage relies on them without
    // setting either.
    std::array<int, 20> values{};
    LineSewKind kind = LINE_RUN;
    UINT color = kAppliquePositionColor;
    const int arrange = m.hole ? 1 : 0;
    switch (stage) {
    case AppliqueStage::Cover:
        color = kAppliqueSewColor;
        // Kind 0 sews the cover as a zigzag. Kind 1 writes 0 to the EV attribute and any other
        // kind writes 1. The one width serves as zigzag width or as EV stroke.
        if (s.coverKind == 0) {
            kind = LINE_ZIGZAG;
            AppliqueSetPair(values, AppliqueZigzagWidth, s.width);
            AppliqueSetPair(values, AppliqueZigzagDensity, s.density);
        } else {
            kind = LINE_EV;
            AppliqueSetPair(values, AppliqueEV, s.coverKind == 1 ? 0 : 1);
            AppliqueSetPair(values, AppliqueEVInterval, s.interval);
            AppliqueSetPair(values, AppliqueEVStroke, s.width);
            AppliqueSetPair(values, AppliqueEVPitch, s.pitch);
        }
        AppliqueSetPair(values, AppliqueSharpCorner, 1);
        AppliqueSetPair(values, AppliqueEVArrange, arrange);
        break;
    case AppliqueStage::TackDown:
        color = kAppliqueSewColor;
        if (s.tackDownKind == 0) {
            kind = LINE_ZIGZAG;
            // The width comes from the member and not from the settings, because a failed offset
            // may have narrowed it for this member alone.
            AppliqueSetPair(values, AppliqueZigzagWidth, m.tackDownWidth);
            AppliqueSetPair(values, AppliqueZigzagDensity, 10);
        } else {
            kind = LINE_EV;
            AppliqueSetPair(values, AppliqueEV, s.tackDownKind == 1 ? 0 : 1);
            AppliqueSetPair(values, AppliqueEVInterval, 50);
            AppliqueSetPair(values, AppliqueEVStroke, m.tackDownWidth);
            AppliqueSetPair(values, AppliqueEVPitch, 20);
        }
        AppliqueSetPair(values, AppliqueEVArrange, arrange);
        break;
    case AppliqueStage::Position:
        AppliqueSetPair(values, AppliqueRunPitch, 20);
        AppliqueSetPair(values, AppliqueEVArrange, 0);
        break;
    case AppliqueStage::Material:
        // Piece kind 0 marks the material with a run line in its own colour. Any other kind makes
        // a cut line, which uses neither the pairs nor a colour.
        if (s.pieceKind == 0) {
            color = kAppliqueMaterialColor;
            AppliqueSetPair(values, AppliqueRunPitch, 20);
            AppliqueSetPair(values, AppliqueEVArrange, 0);
        } else {
            kind = LINE_CUT;
            values[kAppliqueCutRestApply] = 1;
            values[kAppliqueCutNeedleApply] = 1;
        }
        break;
    }
    // The kind comes first, then colour and reset, and the attributes last, so that the stage's
    // own values are the final ones written to the line.
    line->SetLineKind(kind);
    if (kind != LINE_CUT) {
        line->SetLineColor(color);
        line->ResetOutlineParams();
    }
    CHoopdeskView::SetAppliqueLineAttributes(line, values);
}

// The members of the outline, in their order of first appearance in the sewing order.
std::vector<CEmbPath*> AppliqueMembersInOrder(const CSewOrderList& order, CEmbPath* outline, BOOL withHoles) {
    std::vector<CEmbPath*> members{outline};
    if (withHoles) {
        CObList holes;
        outline->GetDoughnutHoles(holes);
        // A hole that is not a CEmbPath is left out, as the later steps need a path to clone or
        // offset.
        for (POSITION pos = holes.GetHeadPosition(); pos;)
            if (auto* hole = dynamic_cast<CEmbPath*>(static_cast<CObject*>(holes.GetNext(pos))))
                members.push_back(hole);
    }
    std::vector<CEmbPath*> sorted;
    for (POSITION pos = order.GetHeadPosition(); pos;) {
        // One object can own several elements in the order, for instance a line and a region, so a
        // member is added at its first element and skipped afterwards. With the order hole,
        // outline, hole the result is hole, outline.
        auto* object = order.GetNext(pos).m_pObject;
        for (CEmbPath* member : members)
            if (member == object && std::find(sorted.begin(), sorted.end(), member) == sorted.end())
                sorted.push_back(member);
    }
    // Members the sewing order lacks keep their place after those it holds.
    for (CEmbPath* member : members)
        if (std::find(sorted.begin(), sorted.end(), member) == sorted.end())
            sorted.push_back(member);
    return sorted;
}

// Builds all lines, groups them, removes the sources and pushes the whole as one step. The members
// are taken by reference to non-const because a failed tack-down offset rewrites the distances
// that later stages read. Null is returned when there is no document or outline, or when no line
// could be made.
CGroupObject* AppliqueBuild(CHoopdeskView& view, CEmbPath* outline, std::vector<AppliqueMember>& members,
                            CObList& newObjects, const AppliqueSettings& s, int referencePart) {
    CHoopdeskDoc* document = view.GetHoopdeskDoc();
    if (!document || !outline)
        return nullptr;
    // Each command runs at once and is collected here, so later commands already see the changed
    // document while undo still treats them as one step.
    auto step = std::make_unique<CAge>();
    // Holds the lines of this applique for grouping, while newObjects may carry entries from the
    // caller.
    CObList made;
    // The unique_ptr gives up the line before the command takes it. Both lists hold plain pointers
    // and do not own the lines.
    const auto insert = [&](std::unique_ptr<CEmbPath> line, const AppliqueMember& member) {
        CEmbPath* raw = line.release();
        view.RunEditCommand(*step, new CInsert2Cmd(raw, outline, referencePart, member.threadCut, 0, FALSE));
        made.AddTail(raw);
        newObjects.AddTail(raw);
    };
    // Stages go from cover back to material and members run backwards too. Each insert refers to
    // the same outline part, so the order of inserts decides the sewing order. TackDown must also
    // stay ahead of Position and Material, because its fallback changes their offsets.
    for (const AppliqueStage stage :
         {AppliqueStage::Cover, AppliqueStage::TackDown, AppliqueStage::Position, AppliqueStage::Material}) {
        // A tack-down is made only under a zigzag cover. With the other covers its offset is never
        // tried, so the fallback below does not run either.
        if (stage == AppliqueStage::TackDown && (!s.tackDown || s.coverKind != 0))
            continue;
        if (stage == AppliqueStage::Material && !s.piece)
            continue;
        for (auto it = members.rbegin(); it != members.rend(); ++it) {
            AppliqueMember& m = *it;
            int offset = 0;
            switch (stage) {
            case AppliqueStage::Cover:
                offset = 0;
                break;
            case AppliqueStage::TackDown:
                offset = m.tackDownOffset;
                break;
            case AppliqueStage::Position:
                offset = m.positionOffset;
                break;
            case AppliqueStage::Material:
                offset = m.materialOffset;
                break;
            }
            // The flag matters for the tack-down alone. A position or material line whose offset
            // fails is accepted where it lies, on the outline.
            BOOL ok = TRUE;
            std::unique_ptr<CEmbPath> line = AppliqueMakeLine(m.path, offset, ok);
            if (!line)
                continue;
            if (stage == AppliqueStage::TackDown && !ok) {
                // The tack-down lies on the outline: the narrower column and the piece on the edge.
                m.tackDownWidth = s.width / 2 - 2;
                // These replace the planned offsets for this member only. With a cover of 30 the
                // column shrinks from 20 to 30 / 2 - 2 = 13, the position line moves to 5 from the
                // edge (-5 for a hole) and the material line to the edge itself.
                m.positionOffset = m.hole ? -5 : 5;
                m.materialOffset = 0;
            }
            // Dressing follows the fallback so that the narrowed width reaches the line's
            // attributes.
            AppliqueDressLine(line.get(), stage, s, m);
            insert(std::move(line), m);
        }
    }
    CGroupObject* group = nullptr;
    if (!made.IsEmpty()) {
        group = new CGroupObject;
        view.RunEditCommand(*step, new CGroupCmd(group, made, CObList(), document->m_ObjList));
    }
    // The sources go last: the inserts above need the outline as their reference, and the group
    // must exist before it can take a source's place.
    for (auto it = members.rbegin(); it != members.rend(); ++it) {
        CEmbPath* source = it->path;
        // When the source sat inside another group, the new group takes over its place there, so
        // the nesting survives the deletion.
        if (CGroupObject* owner = source->GetGroup(); owner && group)
            view.RunEditCommand(*step, new CReplaceGroupMemberCmd(owner, source, group));
        // Text fitted to the source is released first, so that it is not left tied to a path that
        // the next command deletes.
        if (CFittedText* fitted = source->GetFittedText())
            if (auto* text = dynamic_cast<CEmbAText*>(fitted->GetTextObject()))
                view.RunEditCommand(*step, new CReleaseTextFromPathCmd(text, document->m_ObjList));
        // The list is asked again because the commands before this one have changed the document.
        if (document->m_ObjList.Find(source))
            view.RunEditCommand(*step, new CDeleteCmd(source, document->m_ObjList));
    }
    view.PushEditStep(std::move(step));
    return group;
}

} // namespace

// Offsets the outline in place and reports success. On every FALSE the points are unchanged, and
// AppliqueMakeLine depends on that.
BOOL CHoopdeskView::OffsetOutline(CPolylineBufI& points, int distance) {
    int count = points.m_nCount;
    // The closing point is taken off for the calculation and put back at the end, so the result
    // has the form of the input: a square given as 5 points is offset as 4 corners and returned as
    // 5 points.
    const bool repeated = count > 1 && points.m_pBuf[0] == points.m_pBuf[size_t(count - 1)];
    if (repeated)
        --count;
    if (count < 3)
        return FALSE;
    // The sign follows the direction in which the points run, so the same distance moves the
    // outline to the same side whether it was drawn clockwise or counter-clockwise.
    const int rotation = CGeocmn::ChkPolyRot(points.m_pBuf.get(), UINT(count));
    const float d = float(rotation == 1 ? distance : -distance);
    CPoint* out = nullptr;
    int outCount = 0;
    if (!CGeocmn::CreateOffsetLine(points.m_pBuf.get(), count, d, 0, out, outCount) || !out)
        return FALSE;
    // The array comes back as a raw pointer, and owning it here frees it on each of the returns
    // below.
    const std::unique_ptr<CPoint[]> owned(out);
    if (outCount < 3)
        return FALSE;
    CPolylineBufI result;
    for (int i = 0; i < outCount; ++i)
        if (!result.AddPoint(owned[size_t(i)]))
            return FALSE;
    if (repeated && !result.AddPoint(owned[0]))
        return FALSE;
    // An offset larger than a narrow part of the shape can fold the outline over itself. Such a
    // result is refused, and the caller falls back to the original outline.
    if (ChkPolylineSelfCross(result))
        return FALSE;
    points = result;
    return TRUE;
}

// Writes a fixed base for every applique line, with undersewing off, and then the flagged entries
// of values on top. The array has the slot layout described at the pair enum.
void CHoopdeskView::SetAppliqueLineAttributes(CEmbPath* object, const std::array<int, 20>& values) {
    if (!object)
        return;
    // Starting from the object's current attributes keeps the ones not named here, and apply
    // records which were written, so set must be used for each change.
    CPathAttributes attributes = object->GetAttributes();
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
    const PathAttr pairs[] = {PathAttr::LineZigzagWidth, PathAttr::LineZigzagDensity, PathAttr::LineSharpCornerType,
                              PathAttr::LineRunPitch,    PathAttr::LineEV,            PathAttr::LineEVInterval,
                              PathAttr::LineEVStroke,    PathAttr::LineEVPitch,       PathAttr::LineEVArrange};
    // Pair 3, for example, reads its flag from values[6] and the value from values[7], and writes
    // the run pitch.
    for (size_t i = 0; i < std::size(pairs); ++i)
        if (values[2 * i])
            set(pairs[i], values[2 * i + 1]);
    if (values[kAppliqueCutRestApply])
        set(PathAttr::LineCutRestType, 0);
    if (values[kAppliqueCutNeedleApply])
        set(PathAttr::LineCutNeedle, 0);
    // Handing over the set along with the values limits the change to the attributes recorded in
    // it.
    object->SetSewAttributes(attributes, apply);
}

// Handles the outer outline alone. Holes get no lines, and the sources removed at the end are just
// this one object.
CGroupObject* CHoopdeskView::MakeAppliqueForOutline(CEmbPath* object, CObList& newObjects, int piece, int pieceKind,
                                                    int tackDown, int tackDownKind, int coverKind, int width,
                                                    int density, int interval, int pitch, int referencePart,
                                                    int tackDownOffset, int tackDownWidth, int positionOffset,
                                                    int materialOffset) {
    CHoopdeskDoc* document = GetHoopdeskDoc();
    if (!document || !object)
        return nullptr;
    std::vector<AppliqueMember> members(1);
    // The initialiser is positional and has to follow the field order of AppliqueMember. The
    // thread-cut flag is read now, before the build inserts lines and deletes the outline from the
    // design.
    members[0] = {object, FALSE, tackDownOffset, tackDownWidth, positionOffset, materialOffset,
                  AppliqueLineThreadCut(document->m_SewOrderList, object)};
    const AppliqueSettings settings{piece, pieceKind, tackDown, tackDownKind, coverKind, width, density, interval, pitch};
    return AppliqueBuild(*this, object, members, newObjects, settings, referencePart);
}

// Same build as for a single outline, but with each hole as a member of its own, so every stage
// makes one line per member and all of them end in one group.
CGroupObject* CHoopdeskView::MakeAppliqueWithHoles(CEmbPath* object, CObList& newObjects, int piece, int pieceKind,
                                                   int tackDown, int tackDownKind, int coverKind, int width,
                                                   int density, int interval, int pitch, int referencePart,
                                                   int tackDownOffset, int tackDownWidth, int positionOffset,
                                                   int materialOffset, int holeTackDownOffset,
                                                   int holePositionOffset, int holeMaterialOffset) {
    CHoopdeskDoc* document = GetHoopdeskDoc();
    if (!document || !object)
        return nullptr;
    std::vector<AppliqueMember> members;
    // The whole list is filled before AppliqueBuild runs, so the sewing order and thread-cut flags
    // come from the untouched design.
    for (CEmbPath* path : AppliqueMembersInOrder(document->m_SewOrderList, object, TRUE)) {
        const BOOL hole = path != object;
        // Holes have their own three offsets but share the tack-down width, which does not depend
        // on the side of the edge.
        members.push_back({path, hole, hole ? holeTackDownOffset : tackDownOffset, tackDownWidth,
                           hole ? holePositionOffset : positionOffset, hole ? holeMaterialOffset : materialOffset,
                           AppliqueLineThreadCut(document->m_SewOrderList, path)});
    }
    const AppliqueSettings settings{piece, pieceKind, tackDown, tackDownKind, coverKind, width, density, interval, pitch};
    return AppliqueBuild(*this, object, members, newObjects, settings, referencePart);
}

// Turns the wizard's choices into offsets, has the lines built and then rebuilds the selection.
// All measures arrive as integers in the design's units.
void CHoopdeskView::MakeApplique(int piece, int pieceKind, int tackDown, int tackDownKind, int coverKind, int width,
                                 int density, int interval, int pitch, int hole) {
    CHoopdeskDoc* document = GetHoopdeskDoc();
    auto* object = dynamic_cast<CEmbPath*>(GetFirstSelected());
    if (!document || !object)
        return;
    int a = 5, b = 13;
    AppliqueInsetAndWidth(width, a, b);
    int material = 0, position = 5, tack = 0, holeMaterial = 0, holePosition = -5, holeTack = 0;
    if (coverKind == 0) {
        // The material edge lies the inset a within the edge of the cover, whose half width
        // reaches past the outline. A width of 30 gives a = 5 and e = 5 - 15 = -10, with h = 10
        // for holes and position lines at -5 and 5.
        const int e = a - width / 2;
        const int h = width / 2 - a;
        material = e;
        holeMaterial = h;
        position = e + 5;
        holePosition = h - 5;
        // A zigzag tack-down is moved by half its width so that one side meets the material edge:
        // for a cover of 24, e = -7 and b = 16 give -7 + 8 = 1. Other kinds run on the material
        // edge itself.
        tack = tackDownKind == 0 ? e + b / 2 : e;
        holeTack = tackDownKind == 0 ? h - b / 2 : h;
    }
    const int referencePart = AppliqueReferencePart(document->m_SewOrderList, object);
    // Copied because the selection is cleared and rebuilt further down, after the edit.
    const CObList groupsBefore = m_SelectGroupList;
    CObList newObjects;
    if (hole)
        MakeAppliqueWithHoles(object, newObjects, piece, pieceKind, tackDown, tackDownKind, coverKind, width, density,
                              interval, pitch, referencePart, tack, b, position, material, holeTack, holePosition,
                              holeMaterial);
    else
        MakeAppliqueForOutline(object, newObjects, piece, pieceKind, tackDown, tackDownKind, coverKind, width,
                               density, interval, pitch, referencePart, tack, b, position, material);
    // The old selection pointed at the outline, which the edit has removed. The new lines are
    // selected one by one and widened to their group at the end.
    ClearSelection();
    for (POSITION pos = newObjects.GetHeadPosition(); pos;)
        AddToSelection(static_cast<CEmbObj*>(newObjects.GetNext(pos)), FALSE);
    const CDesignServices services = ViewDesignServices();
    for (POSITION pos = groupsBefore.GetHeadPosition(); pos;) {
        auto* group = static_cast<CGroupObject*>(groupsBefore.GetNext(pos));
        // A group selected before may have gone with the edit, so its pointer is used only if the
        // document still lists it.
        if (document->m_GroupList.Find(group))
            group->Select(services, TRUE);
    }
    ExpandSelectionToGroups();
    InvalidateViewRect(TRUE, nullptr);
}

// Enables the command for the select tool with exactly one object selected, and that object must
// be a closed path with a valid region. The handler repeats just the path test, so the closed
// shape is ensured here.
void CHoopdeskView::OnUpdateAppliqueWizard(CCmdUI* cmdUI) {
    BOOL enable = IsDisplayChangeAllowed() && m_pTools->m_nCurrentTool == TOOL_SELECT && m_SelectList.GetCount() == 1;
    if (enable) {
        auto* path = dynamic_cast<CEmbPath*>(GetFirstSelected());
        enable = path && !path->IsOpen() && !path->IsRegionInvalid();
    }
    cmdUI->Enable(enable);
}

void CHoopdeskView::OnAppliqueWizard() {
    auto* path = dynamic_cast<CEmbPath*>(GetFirstSelected());
    if (!path)
        return;
    IViewFrame::AppliqueWizardValues values;
    values.unit = m_SysUnit.m_nUnit;
    values.hasHoles = path->HasDoughnutHoles();
    // The struct's own defaults are metric. For other units the starting values are replaced by
    // inch ones, including the density, which is then per inch.
    if (values.unit != 0) {
        values.width = 0.12;
        values.density = 114.0;
        values.interval = 0.2;
        values.pitch = 0.08;
    }
    // Leaving the dialog without confirming keeps both the stored settings and the design as they
    // were.
    if (!m_pFrame->RunAppliqueWizard(values))
        return;
    const LPCTSTR section = "Hoopdesk";
    m_pFrame->WriteProfileInt(section, "AppliqueWizPiece", values.piece);
    m_pFrame->WriteProfileInt(section, "AppliqueWizPieceKind", values.pieceKind);
    m_pFrame->WriteProfileInt(section, "AppliqueWizTackDown", values.tackDown);
    m_pFrame->WriteProfileInt(section, "AppliqueWizTackDownKind", values.tackDownKind);
    m_pFrame->WriteProfileInt(section, "AppliqueWizCoverKind", values.coverKind);
    // The profile takes integers or strings, so fractions are stored as text with six decimals:
    // 0.12 becomes 0.120000.
    const auto writeFloat = [&](LPCTSTR key, double value) {
        char text[64];
        std::snprintf(text, sizeof text, "%lf", value);
        m_pFrame->WriteProfileString(section, key, text);
    };
    writeFloat("AppliqueWizCoverWidth", values.width);
    writeFloat("AppliqueWizCoverDensity", values.density);
    writeFloat("AppliqueWizCoverInterval", values.interval);
    writeFloat("AppliqueWizCoverPitch", values.pitch);
    m_pFrame->WriteProfileInt(section, "AppliqueWizHole", values.hole);
    // The stored measures are in the unit of the dialog, not converted, so the unit has to be
    // saved with them to make them readable later.
    m_pFrame->WriteProfileInt(section, "AppliqueWizSysUnit", values.unit);
    const BOOL metric = values.unit == 0;
    // Lengths become tenths of a millimetre: 0.12 inch is 3.048 mm and gives 30.
    const int width = Units::RoundHalfAway(Units::UnitToTenths(values.width, !metric));
    // Density becomes a count per centimetre, by a factor of 10 from per millimetre or by
    // conversion from per inch, so 114 per inch is about 44.9 and rounds to 45.
    const int density = CEMath::round(metric ? values.density * 10.0 : Units::PerInchToPerCm(values.density));
    const int interval = Units::RoundHalfAway(Units::UnitToTenths(values.interval, !metric));
    const int pitch = Units::RoundHalfAway(Units::UnitToTenths(values.pitch, !metric));
    MakeApplique(values.piece, values.pieceKind, values.tackDown, values.tackDownKind, values.coverKind, width, density,
                 interval, pitch, values.hole);
    // The frame is told last, once MakeApplique has replaced the selected outline by the new
    // lines.
    m_pFrame->OnSelectionChanged();
}
