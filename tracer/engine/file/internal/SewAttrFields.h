// The fields of the region sewing attributes in the outline file's order, each with the format
// number from which it is written; the writer and the reader walk the same list.
#pragma once

#include "tracer/engine/SewAttrRecord.h"

#include <climits>

// Half away from zero, as the file's whole numbers are rounded; a value beyond the int range is
// held at its end (and one that is no number is 0), never converted out of range.
inline int RoundHalfAway(float v) {
    const float r = v > 0.0f ? v + 0.5f : v - 0.5f;
    if (!(r == r))
        return 0;
    if (r >= 2147483648.0f)
        return INT_MAX;
    if (r < -2147483648.0f)
        return INT_MIN;
    return int(r);
}

// Which table a pattern index refers to.
enum class SewPattern { Tile, Motif1, Motif2, Stippling };

// The version code above which the reader expects a field of the format number.
inline int VersionThresholdOfFormat(int format) {
    switch (format) {
    case 1: return -1;
    case 2: return 19999;
    case 4: return 35000;
    case 7: return 40000;
    case 10: return 56000;
    case 11: return 60000;
    case 13: return 71000;
    case 14: return 73000;
    case 15: return 74000;
    case 16: return 80000;
    case 17: return 82999;
    default: return 2147483647;
    }
}

template <class Visitor>
void VisitSewAttrFields(SewAttrRecord& r, Visitor& v) {
    v.Kind(r.regionKind);
    v.Byte(7, r.directionType);
    v.Int(1, r.directionAngle);
    v.Int(1, r.density);
    v.Gradation(10, r.gradationOn, r.gradationPat);
    v.Int(1, r.fillPitch);
    v.Byte(1, r.fillFrequency);
    v.Byte(1, r.underlayOn);
    v.Byte(11, r.underlayType);
    v.Byte(15, r.underlayDensity);
    v.Byte(10, r.runningRouteType);
    v.TurningByte(10, r.fillTurningType);
    v.Byte(10, r.halfStitch);
    v.Pattern(2, SewPattern::Tile, r.tilePat);
    v.Int(2, r.tileWidth);
    v.Int(2, r.tileHeight);
    v.Byte(2, r.tileOffsetDir);
    v.Byte(2, r.tileRowOffset);
    v.Byte(2, r.tileColumnOffset);
    v.Int(2, r.tileDirection);
    v.Byte(10, r.tileBaseSew);
    v.Int(4, r.pullCompensation);
    v.Int(4, r.motif1Use);
    v.Pattern(4, SewPattern::Motif1, r.motif1Pat);
    v.Int(4, r.motif1Width);
    v.Int(4, r.motif1Height);
    v.Int(4, r.motif1HArrange);
    v.Int(4, r.motif1VArrange);
    v.Int(11, r.motif1HInterval);
    v.Int(11, r.motif1VInterval);
    v.Int(4, r.motif2Use);
    v.Pattern(4, SewPattern::Motif2, r.motif2Pat);
    v.Int(4, r.motif2Width);
    v.Int(4, r.motif2Height);
    v.Int(4, r.motif2HArrange);
    v.Int(4, r.motif2VArrange);
    v.Int(11, r.motif2HInterval);
    v.Int(11, r.motif2VInterval);
    v.Int(4, r.motifRowOffset);
    v.Int(4, r.motifDirection);
    v.Int(4, r.motifRunPitch);
    v.Int(7, r.crossSize);
    v.Int(7, r.crossTimes);
    v.Int(10, r.cCircleDensity);
    v.Int(10, r.cCirclePitch);
    v.Int(10, r.cCircleCenterX);
    v.Int(10, r.cCircleCenterY);
    v.Int(10, r.radialDensity);
    v.Int(10, r.radialPitch);
    v.Int(10, r.radialCenterX);
    v.Int(10, r.radialCenterY);
    v.Int(10, r.spiralDensity);
    v.Int(10, r.spiralPitch);
    v.Int(11, r.stipplingPitch);
    v.Int(11, r.stipplingSpace);
    v.Int(14, r.stipplingMotifUse);
    v.Pattern(14, SewPattern::Stippling, r.stipplingMotifPat);
    v.Int(14, r.stipplingMotifWidth);
    v.Int(14, r.stipplingMotifHeight);
    v.Int(14, r.stipplingMotifHArrange);
    v.Int(14, r.stipplingMotifVArrange);
    v.Int(14, r.stipplingMotifInterval);
    v.Int(14, r.stipplingMotifRunPitch);
}

// The region kind a format writes: the kinds it does not know become fill (2).
inline int AdjustRegionKindForFormat(int kind, int format) {
    int highest = 9;
    if (format == 1)
        highest = 2;
    else if (format == 2 || format == 3)
        highest = 3;
    else if (format == 6)
        highest = 4;
    else if (format >= 7 && format <= 9)
        highest = 5;
    else if (format == 10)
        highest = 8;
    return kind > highest && kind <= 9 ? 2 : kind;
}
