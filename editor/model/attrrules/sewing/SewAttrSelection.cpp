/*
 * Folds the attribute records of selected objects, one call per object, into the first object's
 * values plus one flag per attribute that tells whether all agree. The overloads share AddRecord
 * and differ in record type and comparison. The result builds up in the caller's structure, so the
 * first call must pass first as true to fill what later calls compare with.
 */
#include "editor/model/attrrules/sewing/SewAttrSelection.h"

namespace {

template <class Common, class Record, class Attr, int N, class Same>
void AddRecord(Common& common, const Record& object, bool first, Same same) {
    if (first) {
        common.values = object;
        common.defined.fill(1);
        return;
    }
    // A cleared flag is not set again: values 5, 7, 5 clear it at the second object, and the third
    // is no longer compared.
    for (int i = 0; i < N; ++i)
        if (common.defined[size_t(i)] && !same(common.values, object, Attr(i + 1)))
            common.defined[size_t(i)] = 0;
}

// Patterns and the gradation are compared as whole objects, so one differing element makes the
// attribute mixed.
bool SamePathAttr(const CPathAttributes& a, const CPathAttributes& b, PathAttr attr) {
    if (IsPatternAttr(attr))
        return a.GetPattern(attr) == b.GetPattern(attr);
    if (IsGradationAttr(attr))
        return a.GetGradation() == b.GetGradation();
    return a.GetInt(attr) == b.GetInt(attr);
}

bool SamePunchAttr(const CPunchAttributes& a, const CPunchAttributes& b, PunchAttr attr) {
    if (IsPunchFeatherAttr(attr))
        return a.GetFeatherPattern(attr) == b.GetFeatherPattern(attr);
    if (IsPunchTileAttr(attr))
        return a.GetTilePattern(attr) == b.GetTilePattern(attr);
    return a.GetInt(attr) == b.GetInt(attr);
}

} // namespace

void AddToCommon(SewAttrPathCommon& common, const CPathAttributes& object, bool first) {
    AddRecord<SewAttrPathCommon, CPathAttributes, PathAttr, kPathAttrCount>(common, object, first,
                                                                            SamePathAttr);
}

void AddToCommon(SewAttrPunchCommon& common, const CPunchAttributes& object, bool first) {
    AddRecord<SewAttrPunchCommon, CPunchAttributes, PunchAttr, kPunchAttrCount>(common, object, first,
                                                                                SamePunchAttr);
}

void AddToCommon(SewAttrTextCommon& common, const CPathAttributes& letters, int lineConnectionPoint,
                 int regionConnectionPoint, bool first) {
    AddRecord<SewAttrTextCommon, CPathAttributes, PathAttr, kPathAttrCount>(common, letters, first,
                                                                            SamePathAttr);
    // The connection points are taken from the first text without comparison.
    if (first) {
        // Later texts change neither the types nor their flags.
        common.lineConnectionPointType = lineConnectionPoint;
        common.regionConnectionPointType = regionConnectionPoint;
        common.lineConnectionPointDefined = common.regionConnectionPointDefined = 1;
    }
}
