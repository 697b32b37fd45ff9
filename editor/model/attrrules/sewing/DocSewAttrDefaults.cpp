/*
 * Passes the pane's reads and writes of default sewing straight through to the document. Nothing
 * is cached here, so a value set is in the document at once, and the document must outlive this
 * object. Numbers go through a getter and a setter, while patterns, gradation and word lists are
 * reached through references that the document returns.
 */
#include "editor/model/attrrules/sewing/DocSewAttrDefaults.h"

#include "editor/model/document/HoopdeskDoc.h"

int CDocSewAttrDefaults::GetNumber(const AttrSetKey& key) const {
    return m_Doc.GetDefaultSewNumber(key);
}

void CDocSewAttrDefaults::SetNumber(const AttrSetKey& key, int value) {
    m_Doc.SetDefaultSewNumber(key, value);
}

CTilePat CDocSewAttrDefaults::GetPattern(const AttrSetKey& key) const {
    return m_Doc.DefaultSewPattern(key);
}

// The assignment goes through the returned reference into the document's own pattern; GetPattern
// hands out a copy instead.
void CDocSewAttrDefaults::SetPattern(const AttrSetKey& key, const CTilePat& pattern) {
    m_Doc.DefaultSewPattern(key) = pattern;
}

CGradPat CDocSewAttrDefaults::GetGradation() const {
    return m_Doc.DefaultSewGradation();
}

void CDocSewAttrDefaults::SetGradation(const CGradPat& gradation) {
    m_Doc.DefaultSewGradation() = gradation;
}

CFeatherPat CDocSewAttrDefaults::GetWordList(const AttrSetKey& key) const {
    return m_Doc.DefaultSewWordList(key);
}

void CDocSewAttrDefaults::SetWordList(const AttrSetKey& key, const CFeatherPat& list) {
    m_Doc.DefaultSewWordList(key) = list;
}

// The two colours are kept in different places: the second in the path attribute record, the first
// in an unsigned member of its own, hence the casts.
int CDocSewAttrDefaults::GetRegionColor(BOOL second) const {
    return second ? m_Doc.m_PathSewing.m_Attr.GetInt(PathAttr::RegionColor2)
                  : int(m_Doc.m_PathSewing.m_nRegionColor);
}

void CDocSewAttrDefaults::SetRegionColor(BOOL second, int color) {
    if (second)
        m_Doc.m_PathSewing.m_Attr.SetInt(PathAttr::RegionColor2, color);
    else
        m_Doc.m_PathSewing.m_nRegionColor = UINT(color);
}

SewAttrDefaultKinds CDocSewAttrDefaults::GetKinds() const {
    SewAttrDefaultKinds kinds;
    kinds.lineSew = m_Doc.m_PathSewing.m_bLineSew;
    kinds.lineKind = m_Doc.m_PathSewing.m_LineKind;
    kinds.regionSew = m_Doc.m_PathSewing.m_bRegionSew;
    kinds.regionKind = m_Doc.m_PathSewing.m_RegionKind;
    kinds.punchKind = m_Doc.m_PunchSewing.m_BlockKind;
    kinds.textFont = m_Doc.m_TextDefaults.m_nFontType[0];
    kinds.monogramFontType = m_Doc.m_TextDefaults.m_nFontType[2];
    return kinds;
}

void CDocSewAttrDefaults::LoadSet(int index) {
    m_Doc.LoadDefaultSewAttrs(index);
}
