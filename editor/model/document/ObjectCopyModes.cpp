/*
 * Clones one object and places the clone for a copy mode: mode 2 moves, mirrors and turns it, any
 * other mode given here just moves it. The geometry goes through the object's own Move, Scale and
 * Rotate; afterwards the stored directions and motif arrangements of paths, punches and texts are
 * adjusted to match. Geometry and attributes both take the mirror first and the turn second, and
 * the two must keep the same order, because swapping them gives another angle.
 */
#include "editor/model/document/internal/ObjectCopyModes.h"

#include "editor/model/lettering/EmbText.h"
#include "editor/model/lettering/Letter.h"
#include "editor/model/objects/base/EmbObj.h"
#include "editor/model/objects/base/FittedText.h"
#include "editor/model/objects/path/EmbPath.h"
#include "editor/model/objects/base/PathAttributes.h"
#include "editor/model/objects/punch/EmbPunch.h"
#include "editor/model/objects/punch/PunchAttributes.h"

#include "platform/core/base/Exceptions.h"

namespace {

// Reflects an angle: base 360 gives the negative angle and base 540 gives 180 minus the angle, so
// 30 becomes 330 or 150. The bases are a full turn higher than needed for the sum so that angles
// from 0 to 359 do not go below 0.
int CopyModesMirrorAngle(int a, int base) { return (base - a) % 360; }

// Swaps 0 and 1; any other arrangement value has no mirrored partner here and stays as it is.
int CopyModesToggle(int value) {
    if (value == 0)
        return 1;
    if (value == 1)
        return 0;
    return value;
}

void CopyModesTurnPath(CEmbPath& path, const CArchiveCopyPlacement& placement, bool mirrored) {
    CPathAttributes values = path.GetAttributes();
    CPathAttrSet apply;
    // Records each changed attribute in apply as well, so the set handed to SetSewAttributes names
    // just the ones touched here.
    const auto set = [&](PathAttr a, int value) {
        values.SetInt(a, value);
        apply.Set(a);
    };
    const auto get = [&](PathAttr a) { return values.GetInt(a); };
    if (mirrored) {
        // Mirrored across the horizontal axis the region's stitch direction reflects about 90
        // degrees, the piping's (measured the other way round) about 0; across the vertical axis
        // the other way round.
        const int regionBase = placement.vMirror ? 540 : 360;
        const int pipingBase = placement.vMirror ? 360 : 540;
        set(PathAttr::RegionDirectionAngle, CopyModesMirrorAngle(get(PathAttr::RegionDirectionAngle), regionBase));
        set(PathAttr::RegionMotifDirection, CopyModesMirrorAngle(get(PathAttr::RegionMotifDirection), regionBase));
        set(PathAttr::RegionPipingDirection, CopyModesMirrorAngle(get(PathAttr::RegionPipingDirection), pipingBase));
        set(PathAttr::RegionTileDirection, CopyModesMirrorAngle(get(PathAttr::RegionTileDirection), 360));
        for (PathAttr a : {PathAttr::LineMotifHArrange, PathAttr::RegionMotif1VArrange, PathAttr::RegionMotif2VArrange})
            set(a, CopyModesToggle(get(a)));
    }
    // Reads back the values mirrored above, not the path's own. With vMirror and a turn of 90, a
    // region direction of 30 becomes 150 and then 60.
    for (PathAttr a : {PathAttr::RegionDirectionAngle, PathAttr::RegionTileDirection, PathAttr::RegionMotifDirection,
                       PathAttr::RegionPipingDirection})
        set(a, TurnCopyAngle(get(a), placement.angle));
    path.SetSewAttributes(values, apply);
}

void CopyModesTurnPunch(CEmbPunch& punch, const CArchiveCopyPlacement& placement, bool mirrored) {
    CPunchAttributes values = punch.GetAttributes();
    CPunchAttrSet apply;
    if (mirrored) {
        values.SetInt(PunchAttr::TileDirection, CopyModesMirrorAngle(values.GetInt(PunchAttr::TileDirection), 360));
        for (PunchAttr a : {PunchAttr::Motif1HArrange, PunchAttr::Motif2HArrange}) {
            values.SetInt(a, CopyModesToggle(values.GetInt(a)));
            apply.Set(a);
        }
    }
    // The turn applies with or without a mirror, so the direction is marked once here for both
    // changes.
    values.SetInt(PunchAttr::TileDirection, TurnCopyAngle(values.GetInt(PunchAttr::TileDirection), placement.angle));
    apply.Set(PunchAttr::TileDirection);
    punch.SetPunchAttributes(values, apply);
}

void CopyModesTurnText(CEmbText& text, const CArchiveCopyPlacement& placement, bool mirrored) {
    for (int i = 0; i < text.GetLetterCount(); ++i) {
        CLetter* letter = text.GetLetter(i);
        if (!letter)
            continue;
        if (mirrored) {
            letter->m_RegionTileDir = CopyModesMirrorAngle(letter->m_RegionTileDir, 360);
            letter->m_LineMotifHArrange = CopyModesToggle(letter->m_LineMotifHArrange);
            // Unlike CopyModesToggle, this turns every value other than 0 into 0.
            if (letter->IsTrueType())
                letter->m_LineEVArrange = letter->m_LineEVArrange == 0 ? 1 : 0;
            // Copied from the text's mirror state rather than toggled, so this has to run after
            // the text itself was scaled.
            letter->m_RegionTileMirrorX = text.GetHMirror() ? 1 : 0;
            letter->m_RegionTileMirrorY = text.GetVMirror() ? 1 : 0;
        }
        letter->m_RegionTileDir = TurnCopyAngle(letter->m_RegionTileDir, placement.angle);
    }
    // The letter fields are written directly, without a setter, so the text has to be told that
    // its stitches are out of date.
    text.InvalidateStitches();
}

} // namespace

// Subtracts the turn from the direction and rounds to whole degrees: 30 turned by 90 is
// int(300.5), so 300. Adding 360 first keeps the sum positive for turns up to a full one.
int TurnCopyAngle(int a, float angle) {
    const int turned = int(double(a) + (360.0 - double(angle)) + 0.5) % 360;
    // Only an angle beyond a full turn gets here below 0; an attribute keeps 0 to 359.
    return turned < 0 ? turned + 360 : turned;
}

void PlaceObjectCopyForMode(CEmbObj& copy, int mode, const CArchiveCopyPlacement& placement) {
    auto* path = dynamic_cast<CEmbPath*>(&copy);
    // A path's moves mark its doughnut family as moved; the copy's family is copied apart and
    // each member is placed once, so the marks go at once.
    copy.Move(placement.offset.x, placement.offset.y);
    if (path)
        path->ClearMovedMark(TRUE);
    // Outside mode 2 the offset is the whole placement; point, angle and mirrors are ignored.
    if (mode != 2)
        return;
    copy.Scale(placement.point.x, placement.point.y, placement.hMirror ? -1.0f : 1.0f,
               placement.vMirror ? -1.0f : 1.0f);
    if (path)
        path->ClearMovedMark(TRUE);
    copy.Rotate(placement.point.x, placement.point.y, placement.angle);
    if (path)
        path->ClearMovedMark(TRUE);

    // Exactly one mirror reverses the sense of the copy's directions; both together are a turn.
    const bool mirrored = (placement.hMirror != FALSE) != (placement.vMirror != FALSE);
    if (path)
        CopyModesTurnPath(*path, placement, mirrored);
    else if (auto* punch = dynamic_cast<CEmbPunch*>(&copy))
        CopyModesTurnPunch(*punch, placement, mirrored);
    else if (auto* text = dynamic_cast<CEmbText*>(&copy))
        CopyModesTurnText(*text, placement, mirrored);
}

std::unique_ptr<CEmbObj> MakeObjectCopyForMode(const CEmbObj& object, int mode, const CArchiveCopyPlacement& placement,
                                               BOOL followsPath) {
    std::unique_ptr<CEmbObj> copy = object.Clone();
    if (!copy)
        AfxThrowNotSupportedException();
    // In mode 2 a copy that follows its path gets the mirror alone: no offset, no turn and no
    // change to its letters' directions. In other modes followsPath makes no difference.
    if (followsPath && mode == 2)
        copy->Scale(placement.point.x, placement.point.y, placement.hMirror ? -1.0f : 1.0f,
                    placement.vMirror ? -1.0f : 1.0f);
    else
        PlaceObjectCopyForMode(*copy, mode, placement);
    return copy;
}
