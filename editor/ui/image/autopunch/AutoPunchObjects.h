// The auto punch records become design objects: a region record one closed outline object per
// polygon (the first sewn as the region, the others its holes), a centre-line record one open
// narrow zig-zag line per piece, all with the fixed auto punch attributes. Each object enters
// the design through a new-object command of the caller's undo step and is selected.
#pragma once

#include "editor/ui/image/autopunch/FullAuto.h"
#include "editor/model/objects/base/PathAttributes.h"

#include <functional>

class CAge;
class CEmbObj;
class CEmbPath;
class CHoopdeskDoc;
class CObList;

namespace AutoPunch {

struct ObjectContext {
    CHoopdeskDoc* document = nullptr;
    int languageId = 0;
    // The thread nearest to red of the current chart: the unused second region colour.
    UINT secondColour = 0;
    std::function<void(CEmbObj*)> select;
};

// The attribute set of a region (regionSew) or hole, and of a centre line.
CPathAttributes RegionAttributes(const CPathAttributes& defaults, int languageId, UINT secondColour, bool regionSew,
                                 bool satin, int directionAngle);
CPathAttributes LineAttributes(const CPathAttributes& defaults, int languageId, UINT secondColour);

void SetAutoRegionAttributes(const ObjectContext& context, CEmbPath* object, bool regionSew, bool satin, UINT thread,
                             int directionAngle, CPoint start, CPoint end);
void SetAutoLineAttributes(const ObjectContext& context, CEmbPath* object, UINT thread, CPoint start, CPoint end);

void AddRegionObjects(const ObjectContext& context, const APElement& record, CAge& step, UINT thread, CObList& objects);
void AddThinLineObjects(const ObjectContext& context, const APElement& record, CAge& step, UINT thread,
                        CObList& objects);

} // namespace AutoPunch
