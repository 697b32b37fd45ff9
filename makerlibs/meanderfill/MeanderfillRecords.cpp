/*
 * Starts each array-owning record empty and frees its array with delete[], which also destroys the
 * elements, so releasing an outer list releases the point or anchor arrays nested in it.
 */
#include "makerlibs/meanderfill/MeanderfillRecords.h"

tagMeanderPath::tagMeanderPath() : nPointCount(0), pPoints(nullptr) {}
// Null is harmless to delete[], and the count plays no part.
tagMeanderPath::~tagMeanderPath() { delete[] pPoints; }

tagMeanderPaths::tagMeanderPaths() : nPathCount(0), pPaths(nullptr) {}
tagMeanderPaths::~tagMeanderPaths() { delete[] pPaths; }

tagMeanderLine::tagMeanderLine() : nPointCount(0), pPoints(nullptr) {}
tagMeanderLine::~tagMeanderLine() { delete[] pPoints; }

tagMeanderLines::tagMeanderLines() : nLineCount(0), pLines(nullptr) {}
tagMeanderLines::~tagMeanderLines() { delete[] pLines; }

tagMeanderAnchorPath::tagMeanderAnchorPath() : nAnchorCount(0), pAnchors(nullptr) {}
tagMeanderAnchorPath::~tagMeanderAnchorPath() { delete[] pAnchors; }

tagMeanderAnchorPaths::tagMeanderAnchorPaths() : nPathCount(0), pPaths(nullptr) {}
tagMeanderAnchorPaths::~tagMeanderAnchorPaths() { delete[] pPaths; }
