// The sewing attributes of the tracing program's figures: SewAttrRecord for the inside of an area,
// LineAttrRecord for a line or an area's outline. The program keeps one default record of each
// (its attribute pane); every figure the engine makes starts with a copy, and the outline design
// file writes every field. Lengths are tenths of a millimetre, centres model units.
#pragma once

#include "stitch/patterns/GradPat.h"
#include "stitch/patterns/TilePat.h"

#include "platform/core/base/Types.h"

// The tracing program's own numbering, not the editor's RegionSewKind and LineSewKind.
enum TraceRegionKind : BYTE {
    TRACE_REGION_NONE = 0,
    TRACE_REGION_SATIN = 1,
    TRACE_REGION_FILL = 2,
    TRACE_REGION_PROG = 3,
    TRACE_REGION_MOTIF = 4,
    TRACE_REGION_CROSS = 5,
    TRACE_REGION_CCIRCLE = 6,
    TRACE_REGION_RADIAL = 7,
    TRACE_REGION_SPIRAL = 8,
    TRACE_REGION_STIPPLING = 9,
};
enum TraceLineKind : BYTE { TRACE_LINE_NONE = 0, TRACE_LINE_RUN = 1, TRACE_LINE_ZIGZAG = 2, TRACE_LINE_TRIPLE = 3 };

// The language id of the Japanese edition, where one density default differs.
inline constexpr int kJapaneseLanguage = 1041;

struct SewAttrRecord {
    BYTE regionKind = TRACE_REGION_FILL; // 0: not sewn (a sub-area with 0 is a hole)
    BYTE directionType = 0;              // 1 for the attributes that need the 1000-point test
    int directionAngle = 45;             // the fill angle in degrees
    int density = 45;
    BYTE gradationOn = 0;
    CGradPat gradationPat;
    int fillPitch = 40;
    BYTE fillFrequency = 30;
    BYTE underlayOn = 0;
    BYTE underlayType = 0;
    BYTE underlayDensity = 1;
    BYTE runningRouteType = 0;
    BYTE fillTurningType = 1;
    BYTE halfStitch = 0;
    CTilePat tilePat;
    int tileWidth = 75;
    int tileHeight = 75;
    BYTE tileOffsetDir = 0;
    BYTE tileRowOffset = 0;
    BYTE tileColumnOffset = 0;
    int tileDirection = 0;
    BYTE tileBaseSew = 0;
    int pullCompensation = 0;
    int motif1Use = 1;
    CTilePat motif1Pat;
    int motif1Width = 50;
    int motif1Height = 50;
    int motif1HArrange = 0;
    int motif1VArrange = 0;
    int motif1HInterval = 0;
    int motif1VInterval = 0;
    int motif2Use = 0;
    CTilePat motif2Pat;
    int motif2Width = 50;
    int motif2Height = 50;
    int motif2HArrange = 0;
    int motif2VArrange = 0;
    int motif2HInterval = 0;
    int motif2VInterval = 0;
    int motifRowOffset = 0;
    int motifDirection = 0;
    int motifRunPitch = 100;
    int crossSize = 25;
    int crossTimes = 2;
    int cCircleDensity = 20;
    int cCirclePitch = 20;
    int cCircleCenterX = 12000; // base point 1: moves and scales with the area
    int cCircleCenterY = 12000;
    int radialDensity = 20;
    int radialPitch = 20;
    int radialCenterX = 12000; // base point 2
    int radialCenterY = 12000;
    int spiralDensity = 20;
    int spiralPitch = 20;
    int stipplingPitch = 20;
    int stipplingSpace = 50;
    int stipplingMotifUse = 0;
    CTilePat stipplingMotifPat;
    int stipplingMotifWidth = 50;
    int stipplingMotifHeight = 50;
    int stipplingMotifHArrange = 0;
    int stipplingMotifVArrange = 0;
    int stipplingMotifInterval = 50;
    int stipplingMotifRunPitch = 100;

    // Built with the gradation's typical pattern 1 and the other defaults of the Western
    // editions; ResetSewAttr gives a language its own.
    SewAttrRecord() { gradationPat.SetTypicalPattern(1); }
    SewAttrRecord(const SewAttrRecord&) = default;
    SewAttrRecord& operator=(const SewAttrRecord&) = default;

    // Every byte, number and pattern equal.
    bool operator==(const SewAttrRecord& other) const;
};

// The built-in values of every member, which the program's default record also gets before it
// loads the named attribute set: the patterns emptied, the gradation typical pattern 1, and the
// density 40 in the Japanese edition (language 1041), else 45.
void ResetSewAttr(SewAttrRecord& record, int language);

struct LineAttrRecord {
    BYTE kind = TRACE_LINE_RUN; // run, zigzag and triple have a drawn width
    BYTE secondByte = 0;        // kept and written as the outline file carries it
    int firstValue = 2;         // run time (run), zigzag density (zigzag)
    int secondValue = 20;       // run pitch (run), zigzag width (zigzag), triple pitch (triple)
    int reserved = 0;
    BYTE underlayOn = 0;
    BYTE halfStitch = 0;
    BYTE sharpCornerType = 0;

    bool operator==(const LineAttrRecord&) const = default;
};
// The network items call the same record by this name.
using LineSewRecord = LineAttrRecord;
