/*
 * Compares two area attribute records and puts one back to its built-in values. The equality test
 * and the reset each walk the whole record by hand, field by field in declaration order, so
 * neither picks up a new member by itself. The reset repeats the numbers of the member
 * initialisers in the header and differs from them only in the density, which depends on the
 * language.
 */
#include "tracer/engine/SewAttrRecord.h"

// Exact comparison with no tolerance, stopping at the first difference. Values of attributes that
// are switched off count too: two records with gradationOn 0 but different gradation patterns are
// unequal. A member added to the record must be added here, or records differing only in it
// compare equal.
bool SewAttrRecord::operator==(const SewAttrRecord& o) const {
    return regionKind == o.regionKind && directionType == o.directionType && directionAngle == o.directionAngle &&
           density == o.density && gradationOn == o.gradationOn && gradationPat == o.gradationPat &&
           fillPitch == o.fillPitch && fillFrequency == o.fillFrequency && underlayOn == o.underlayOn &&
           underlayType == o.underlayType && underlayDensity == o.underlayDensity &&
           runningRouteType == o.runningRouteType && fillTurningType == o.fillTurningType &&
           halfStitch == o.halfStitch && tilePat == o.tilePat && tileWidth == o.tileWidth &&
           tileHeight == o.tileHeight && tileOffsetDir == o.tileOffsetDir && tileRowOffset == o.tileRowOffset &&
           tileColumnOffset == o.tileColumnOffset && tileDirection == o.tileDirection &&
           tileBaseSew == o.tileBaseSew && pullCompensation == o.pullCompensation && motif1Use == o.motif1Use &&
           motif1Pat == o.motif1Pat && motif1Width == o.motif1Width && motif1Height == o.motif1Height &&
           motif1HArrange == o.motif1HArrange && motif1VArrange == o.motif1VArrange &&
           motif1HInterval == o.motif1HInterval && motif1VInterval == o.motif1VInterval &&
           motif2Use == o.motif2Use && motif2Pat == o.motif2Pat && motif2Width == o.motif2Width &&
           motif2Height == o.motif2Height && motif2HArrange == o.motif2HArrange &&
           motif2VArrange == o.motif2VArrange && motif2HInterval == o.motif2HInterval &&
           motif2VInterval == o.motif2VInterval && motifRowOffset == o.motifRowOffset &&
           motifDirection == o.motifDirection && motifRunPitch == o.motifRunPitch && crossSize == o.crossSize &&
           crossTimes == o.crossTimes && cCircleDensity == o.cCircleDensity && cCirclePitch == o.cCirclePitch &&
           cCircleCenterX == o.cCircleCenterX && cCircleCenterY == o.cCircleCenterY &&
           radialDensity == o.radialDensity && radialPitch == o.radialPitch && radialCenterX == o.radialCenterX &&
           radialCenterY == o.radialCenterY && spiralDensity == o.spiralDensity && spiralPitch == o.spiralPitch &&
           stipplingPitch == o.stipplingPitch && stipplingSpace == o.stipplingSpace &&
           stipplingMotifUse == o.stipplingMotifUse && stipplingMotifPat == o.stipplingMotifPat &&
           stipplingMotifWidth == o.stipplingMotifWidth && stipplingMotifHeight == o.stipplingMotifHeight &&
           stipplingMotifHArrange == o.stipplingMotifHArrange && stipplingMotifVArrange == o.stipplingMotifVArrange &&
           stipplingMotifInterval == o.stipplingMotifInterval && stipplingMotifRunPitch == o.stipplingMotifRunPitch;
}

// Overwrites a record that may already be in use, so every field is assigned, including those
// whose default is zero. Keep the numbers in step with the initialisers in the header, otherwise a
// newly constructed record and a reset one differ.
void ResetSewAttr(SewAttrRecord& r, int language) {
    r.regionKind = TRACE_REGION_FILL;
    r.directionType = 0;
    r.directionAngle = 45;
    // Language 1041 gets 40; any other id, 0 included, gets the 45 that a newly constructed record
    // also has.
    r.density = language == kJapaneseLanguage ? 40 : 45;
    r.gradationOn = 0;
    r.gradationPat.SetTypicalPattern(1);
    r.fillPitch = 40;
    r.fillFrequency = 30;
    r.underlayOn = 0;
    r.underlayType = 0;
    r.underlayDensity = 1;
    r.runningRouteType = 0;
    r.fillTurningType = 1;
    r.halfStitch = 0;
    // Patterns are emptied explicitly, since a used record may still hold one from earlier
    // settings.
    r.tilePat.RemoveAll();
    r.tileWidth = 75;
    r.tileHeight = 75;
    r.tileOffsetDir = 0;
    r.tileRowOffset = 0;
    r.tileColumnOffset = 0;
    r.tileDirection = 0;
    r.tileBaseSew = 0;
    r.pullCompensation = 0;
    r.motif1Use = 1;
    r.motif1Pat.RemoveAll();
    r.motif1Width = 50;
    r.motif1Height = 50;
    r.motif1HArrange = 0;
    r.motif1VArrange = 0;
    r.motif1HInterval = 0;
    r.motif1VInterval = 0;
    r.motif2Use = 0;
    r.motif2Pat.RemoveAll();
    r.motif2Width = 50;
    r.motif2Height = 50;
    r.motif2HArrange = 0;
    r.motif2VArrange = 0;
    r.motif2HInterval = 0;
    r.motif2VInterval = 0;
    r.motifRowOffset = 0;
    r.motifDirection = 0;
    r.motifRunPitch = 100;
    r.crossSize = 25;
    r.crossTimes = 2;
    r.cCircleDensity = 20;
    r.cCirclePitch = 20;
    // Half of the 24000-unit model in both directions, so the base point starts at the middle of
    // the page; the radial centre below starts at the same point.
    r.cCircleCenterX = 12000;
    r.cCircleCenterY = 12000;
    r.radialDensity = 20;
    r.radialPitch = 20;
    r.radialCenterX = 12000;
    r.radialCenterY = 12000;
    r.spiralDensity = 20;
    r.spiralPitch = 20;
    r.stipplingPitch = 20;
    r.stipplingSpace = 50;
    r.stipplingMotifUse = 0;
    r.stipplingMotifPat.RemoveAll();
    r.stipplingMotifWidth = 50;
    r.stipplingMotifHeight = 50;
    r.stipplingMotifHArrange = 0;
    r.stipplingMotifVArrange = 0;
    r.stipplingMotifInterval = 50;
    r.stipplingMotifRunPitch = 100;
}
