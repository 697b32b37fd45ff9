/*
 * Fills and guards the attribute record from the one attribute table: plain numbers are stored by
 * attribute number minus one, tile patterns in slots of table order, and the gradation by itself.
 * Build-time checks keep table and storage in step, and the run-time getters and setter throw on a
 * number outside the table or of the wrong kind.
 */
#include "editor/model/objects/base/PathAttributes.h"

#include "platform/core/base/Exceptions.h"

namespace {

// The table is the single source; keep its numbering and pattern count honest.
constexpr bool NumberedInOrder() {
    for (int i = 0; i < kPathAttrCount; ++i)
        if (int(kPathAttrTable[i].attr) != i + 1)
            return false;
    return true;
}
static_assert(NumberedInOrder(), "attribute rows must follow their numbers");
// Pattern rows 9, 51, 61, 71 and 99 take slots 0 to 4; another pattern row placed before 99 would
// shift the last slot and stop the build.
static_assert(PatternSlot(PathAttr::RegionStipplingMotifPat) == kPathPatternCount - 1);

void CheckInt(PathAttr a) {
    // The range tests must come first, since IsIntAttr indexes the table with the number minus
    // one.
    if (int(a) < 1 || int(a) > kPathAttrCount || !IsIntAttr(a))
        AfxThrowInvalidArgException();
}

void CheckPattern(PathAttr a) {
    if (int(a) < 1 || int(a) > kPathAttrCount || !IsPatternAttr(a))
        AfxThrowInvalidArgException();
}

} // namespace

const char* PathAttrKey(PathAttr a, int languageID) {
    if (languageID == kJapaneseLanguageID) {
        for (const PathAttrJapanese& j : kPathAttrJapanese)
            if (j.attr == a)
                return j.key;
    }
    return PathAttrInfoOf(a).key;
}

CPathAttributes::CPathAttributes() {
    for (const PathAttrInfo& info : kPathAttrTable)
        if (IsIntAttr(info.attr))
            m_Values[size_t(int(info.attr) - 1)] = info.defaultValue;
    m_Gradation.SetTypicalPattern(PathAttrInfoOf(PathAttr::RegionGradationPat).defaultValue);
}

CPathAttributes CPathAttributes::BuiltIn(int languageID) {
    CPathAttributes values;
    if (languageID == kJapaneseLanguageID) {
        // Overrides the table values already set: both densities go from 45 to 40.
        for (const PathAttrJapanese& j : kPathAttrJapanese)
            values.SetInt(j.attr, j.defaultValue);
    }
    return values;
}

int CPathAttributes::GetInt(PathAttr a) const {
    CheckInt(a);
    return m_Values[size_t(int(a) - 1)];
}

void CPathAttributes::SetInt(PathAttr a, int value) {
    CheckInt(a);
    m_Values[size_t(int(a) - 1)] = value;
}

const CTilePat& CPathAttributes::GetPattern(PathAttr a) const {
    CheckPattern(a);
    return m_Patterns[size_t(PatternSlot(a))];
}

CTilePat& CPathAttributes::GetPattern(PathAttr a) {
    CheckPattern(a);
    return m_Patterns[size_t(PatternSlot(a))];
}

void CPathAttributes::CopyFrom(const CPathAttributes& other, PathAttr a) {
    // The kind is looked up before any range check, so the attribute must be one in the table.
    if (IsPatternAttr(a))
        GetPattern(a) = other.GetPattern(a);
    else if (IsGradationAttr(a))
        m_Gradation = other.m_Gradation;
    else
        SetInt(a, other.GetInt(a));
}
