#include "makerlibs/meanderfill/MeanderfillRecords.h"

tagMFPath::tagMFPath() : nPointCount(0), pPoints(nullptr) {}
tagMFPath::~tagMFPath() { delete[] pPoints; }

tagMFPaths::tagMFPaths() : nPathCount(0), pPaths(nullptr) {}
tagMFPaths::~tagMFPaths() { delete[] pPaths; }

tagMFLine::tagMFLine() : nPointCount(0), pPoints(nullptr) {}
tagMFLine::~tagMFLine() { delete[] pPoints; }

tagMFLines::tagMFLines() : nLineCount(0), pLines(nullptr) {}
tagMFLines::~tagMFLines() { delete[] pLines; }

tagMFAnchorPath::tagMFAnchorPath() : nAnchorCount(0), pAnchors(nullptr) {}
tagMFAnchorPath::~tagMFAnchorPath() { delete[] pAnchors; }

tagMFAnchorPaths::tagMFAnchorPaths() : nPathCount(0), pPaths(nullptr) {}
tagMFAnchorPaths::~tagMFAnchorPaths() { delete[] pPaths; }
