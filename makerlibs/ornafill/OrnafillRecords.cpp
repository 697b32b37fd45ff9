/*
 * Starts the records empty and has the owning ones free their arrays. Pointers begin at null, so a
 * record never filled can be destroyed. Ownership nests: deleting an array of paths or items runs
 * their destructors, which free the points.
 */
#include "makerlibs/ornafill/OrnafillRecords.h"

tagOFPoint::tagOFPoint() : x(0.0f), y(0.0f) {}
tagOFPoint::tagOFPoint(float px, float py) : x(px), y(py) {}

tagOFPath::tagOFPath() : nPointCount(0), pPoints(nullptr) {}
tagOFPath::~tagOFPath() { delete[] pPoints; }

tagOFRegion::tagOFRegion() : nHoleCount(0), pHoles(nullptr) {}
// The outer path is a member and frees its own points after this body.
tagOFRegion::~tagOFRegion() { delete[] pHoles; }

tagOFStitchItem::tagOFStitchItem() : nKind(kRun), nPointCount(0), pPoints(nullptr) {}
tagOFStitchItem::~tagOFStitchItem() { delete[] pPoints; }

tagOFStitches::tagOFStitches() : nItemCount(0), pItems(nullptr) {}
tagOFStitches::~tagOFStitches() { delete[] pItems; }

tagOFFlatStitches::tagOFFlatStitches() : nItemCount(0), pItems(nullptr), nPointCount(0), pPoints(nullptr) {}
tagOFFlatStitches::~tagOFFlatStitches() {
    delete[] pItems;
    delete[] pPoints;
}

tagOFOffsetPaths::tagOFOffsetPaths() : nPathCount(0), pPaths(nullptr) {}
tagOFOffsetPaths::~tagOFOffsetPaths() { delete[] pPaths; }

tagOFSatinParam::tagOFSatinParam() : fLineSpacing(0.0f), nOption1(0), nOption2(0) {}

// Zero size and repeat lie below the least the cross generation accepts (2 and 1), so an unfilled
// record yields 0.
tagOFCrossParam::tagOFCrossParam() : nCrossSize(0), nCrossRepeat(0), fMinArm(0.0f), fMinCover(0.0f) {}

tagOFRadialParam::tagOFRadialParam() : fLineSpacing(0.0f), fMaxRays(0.0f) {}

tagOFCCircleParam::tagOFCCircleParam() : fLineSpacing(0.0f), fSmoothing(0.0f) {}

tagOFSpiralParam::tagOFSpiralParam() : fLineSpacing(0.0f), fSmoothing(0.0f) {}
