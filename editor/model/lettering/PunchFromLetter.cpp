// The punched object's attributes from a letter, here because the objects library cannot see the
// letter record: lettering stands on the objects, never the reverse.
#include "editor/model/lettering/Letter.h"

#include "editor/model/objects/punch/EmbPunch.h"
#include "editor/model/objects/punch/PunchAttributes.h"

// Copies a letter's region settings onto a punched object so that it sews like the letter's fill.
// Mirroring, block kind and colour are set directly; the rest is gathered in a value set with a
// matching set of marks and handed over in one SetPunchAttributes call, after which the shape
// rectangle is updated.
void CEmbPunch::SetAttributesFromLetter(const CLetter& letter) {
    SetHMirror(letter.m_RegionTileMirrorX);
    SetVMirror(letter.m_RegionTileMirrorY);
    m_Sewing.m_BlockKind = letter.m_RegionKind;
    m_Sewing.m_nColor = letter.m_RegionColor;

    CPunchAttributes values;
    CPunchAttrSet apply;
    // Marks and stores together, so that no attribute is marked without a value or given a value
    // without its mark.
    auto put = [&](PunchAttr attr, int value) {
        apply.Set(attr);
        values.SetInt(attr, value);
    };
    put(PunchAttr::UseUnderSew, letter.m_RegionUndersew);
    put(PunchAttr::UnderSewType, letter.m_RegionUndersewType);
    put(PunchAttr::UnderSewDensity, letter.m_RegionUndersewDens);
    // The one value here taken from the letter's line settings rather than its region.
    put(PunchAttr::RunPitch, letter.m_LineRunPitch);
    put(PunchAttr::ThreadDensity, letter.m_RegionDensity);
    put(PunchAttr::TatamiPitch, letter.m_RegionFillPitch);
    put(PunchAttr::TatamiDeviation, letter.m_RegionFillFrequency);
    put(PunchAttr::UseTurningPattern, letter.m_RegionFillTurningType);
    put(PunchAttr::UseHalfStitch, letter.m_RegionHalfStitch);
    // A pattern is no int, so it bypasses put and needs its mark set by hand.
    apply.Set(PunchAttr::TilePat);
    values.GetTilePattern(PunchAttr::TilePat) = letter.m_RegionTilePat;
    put(PunchAttr::TileWidth, letter.m_RegionTileWidth);
    put(PunchAttr::TileHeight, letter.m_RegionTileHeight);
    put(PunchAttr::TileOffsetDir, letter.m_RegionTileOffsetDir);
    put(PunchAttr::TileRowOffset, letter.m_RegionTileRowOffset);
    put(PunchAttr::TileColumnOffset, letter.m_RegionTileColumnOffset);
    put(PunchAttr::TileDirection, letter.m_RegionTileDir);
    put(PunchAttr::UseTileTatami, letter.m_RegionTileUseStepPitchFrequency);
    put(PunchAttr::PullCompLength, letter.m_RegionPullCompensation);
    // Written as explicit zeros, matching the letter's own expansion, which has both feathers off.
    put(PunchAttr::UseFeatherTop, 0);
    put(PunchAttr::UseFeatherBot, 0);
    SetPunchAttributes(values, apply);
    UpdateShapeRect();
}
