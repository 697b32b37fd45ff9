// The default sewing of new objects: the built-in values of the attribute-set key table, then
// the set the profile names, read from the attribute-set files.
#include "editor/model/document/HoopdeskDoc.h"

#include "editor/model/attrsets/AttrSetFile.h"
#include "editor/model/attrsets/AttrSetKeys.h"
#include "editor/model/attrsets/AttrSetValues.h"

#include <algorithm>
#include <string_view>
#include <utility>

namespace {

// A view into the string's own buffer, not a copy: the string must outlive it and stay unchanged
// meanwhile.
std::string_view ValueText(const CString& text) {
    return {text.GetString(), size_t(text.GetLength())};
}

} // namespace

// Without an application the language is 0.
int CHoopdeskDoc::LanguageID() const {
    return m_DesignServices.pApplication ? m_DesignServices.pApplication->GetLanguageID() : 0;
}

// The outline attributes a key of an outline, text or monogram goes to.
const CPathAttributes& CHoopdeskDoc::DefaultPathRecord(const AttrSetKey& key) const {
    // Punch keys would end at the outline record too; the callers that handle punch keys turn them
    // aside before they ask here.
    switch (key.cls) {
    case AttrSetClass::Text:
        return m_TextSewing.m_Attr;
    case AttrSetClass::Monogram:
        return m_MonogramSewing.m_Attr;
    case AttrSetClass::Path:
    case AttrSetClass::Punch:
        break;
    }
    return m_PathSewing.m_Attr;
}

CPathAttributes& CHoopdeskDoc::DefaultPathRecord(const AttrSetKey& key) {
    // The const version makes the choice, so both always agree. Casting const away is allowed
    // because this object is not const here.
    return const_cast<CPathAttributes&>(std::as_const(*this).DefaultPathRecord(key));
}

int CHoopdeskDoc::GetDefaultSewNumber(const AttrSetKey& key) const {
    const CLetterSewDefaults& letters = key.cls == AttrSetClass::Monogram ? m_MonogramSewing : m_TextSewing;
    // The two connection point types are kept beside the attribute records, so they must be caught
    // before the key is used on a record. Any class but Monogram takes them from the text
    // defaults.
    if (key.attr == kAttrLineConnectionPointType)
        return letters.m_nLineConnectionPointType;
    if (key.attr == kAttrRegionConnectionPointType)
        return letters.m_nRegionConnectionPointType;
    if (key.cls == AttrSetClass::Punch)
        return m_PunchSewing.m_Attr.GetInt(key.punchAttr());
    return DefaultPathRecord(key).GetInt(key.pathAttr());
}

// Tests in the same order as GetDefaultSewNumber; a new case must go into both, or a value would
// be written to one place and read from another.
void CHoopdeskDoc::SetDefaultSewNumber(const AttrSetKey& key, int value) {
    CLetterSewDefaults& letters = key.cls == AttrSetClass::Monogram ? m_MonogramSewing : m_TextSewing;
    if (key.attr == kAttrLineConnectionPointType)
        letters.m_nLineConnectionPointType = value;
    else if (key.attr == kAttrRegionConnectionPointType)
        letters.m_nRegionConnectionPointType = value;
    else if (key.cls == AttrSetClass::Punch)
        m_PunchSewing.m_Attr.SetInt(key.punchAttr(), value);
    else
        DefaultPathRecord(key).SetInt(key.pathAttr(), value);
}

// Returns the stored default itself, so assigning to the result changes it.
CTilePat& CHoopdeskDoc::DefaultSewPattern(const AttrSetKey& key) {
    if (key.cls == AttrSetClass::Punch)
        return m_PunchSewing.m_Attr.GetTilePattern(key.punchAttr());
    return DefaultPathRecord(key).GetPattern(key.pathAttr());
}

// Gradation is kept for outlines only, so no key is needed to find it.
CGradPat& CHoopdeskDoc::DefaultSewGradation() {
    return m_PathSewing.m_Attr.GetGradation();
}

// The key's class is not looked at: word lists are kept in the punch record alone.
CFeatherPat& CHoopdeskDoc::DefaultSewWordList(const AttrSetKey& key) {
    return m_PunchSewing.m_Attr.GetFeatherPattern(key.punchAttr());
}

void CHoopdeskDoc::FillBuiltInSewDefaults(int languageID) {
    const bool japanese = languageID == IDesignApplication::LanguageJapanese;
    m_PathSewing.m_bLineSew = TRUE;
    m_PathSewing.m_LineKind = LINE_ZIGZAG;
    m_PathSewing.m_bRegionSew = TRUE;
    m_PathSewing.m_RegionKind = REGION_FILL;
    m_PunchSewing.m_BlockKind = REGION_SATIN;
    for (const AttrSetKey& key : AttrSetKeys()) {
        // A key the document doesn't read in this language is left as it was, not reset.
        if (!DocumentReadsAttrSetKey(key, languageID))
            continue;
        switch (key.form) {
        case AttrSetForm::Motif:
        case AttrSetForm::Tile:
            DefaultSewPattern(key) = CTilePat();
            break;
        case AttrSetForm::Grad:
            DefaultSewGradation().SetParameterNum(0);
            DefaultSewGradation().SetTypicalPattern(key.documentDefault);
            break;
        case AttrSetForm::Words:
            DefaultSewWordList(key) = CFeatherPat(key.documentDefault);
            break;
        default:
            // Every form without a case of its own is stored as a plain number.
            SetDefaultSewNumber(key, key.documentDefault);
            break;
        }
    }
    // Replaces the whole record, so the letter size and the font types must be set after it.
    m_TextDefaults = CTextDefaults();
    if (japanese)
        m_TextDefaults.m_nLetterSize[0] = 150;
    // The profile's value wins; the number here is only the fallback. With no entry, slot 0
    // becomes 500 in Japanese and 0 otherwise, while the other two slots fall back to 300 and 400
    // in every language.
    m_TextDefaults.m_nFontType[0] = m_pServices->GetProfileInt(kSection, "FontType", japanese ? 500 : 0);
    m_TextDefaults.m_nFontType[1] = m_pServices->GetProfileInt(kSection, "SmallFontType", 300);
    m_TextDefaults.m_nFontType[2] = m_pServices->GetProfileInt(kSection, "MonogramFontType", 400);
    ResetTextLogFont();
    ResetSmallTextLogFont();
    ResetMonogramLogFont();
}

int CHoopdeskDoc::FindDefaultSetIndex(const CString& name) {
    const std::string path = CAttrSetFile::SetFilePath(1, CString(), m_pServices->GetUserDataFolder());
    return CAttrSetFile::FindSetIndex(path.c_str(), name,
                                      m_pServices->LoadResourceString(IDS_DEFAULT_SET_NAME));
}

// Each line handed over by the reader is applied at once. A key the set doesn't mention keeps its
// present value, so the built-in defaults have to be filled in first.
void CHoopdeskDoc::LoadDefaultSewAttrs(int index) {
    const std::string path =
        CAttrSetFile::SetFilePath(index, m_pServices->GetInstallFolder(), m_pServices->GetUserDataFolder());
    CAttrSetFile::ReadSet(path.c_str(), index,
                          [this](std::string_view line) { ParseDefaultSewAttrLine(CString(line)); });
}

void CHoopdeskDoc::ParseDefaultSewAttrLine(const CString& line) {
    std::string_view keyText, value;
    // Both results are views into the line and are used only within this call. A line that can't
    // be split is skipped.
    if (!CAttrSetFile::SplitLine(ValueText(line), keyText, value))
        return;
    const AttrSetKey* key = FindAttrSetKey(keyText);
    // An unknown key, or one not read in this language, is passed over in silence and the
    // remaining lines still count.
    if (!key || !DocumentReadsAttrSetKey(*key, LanguageID()))
        return;
    switch (key->form) {
    case AttrSetForm::Motif:
    case AttrSetForm::Tile: {
        // The size value is set before the value is read, so a value without its "D" item
        // keeps the kind's standard size.
        CTilePat pattern = DefaultSewPattern(*key);
        pattern.m_wSize = key->form == AttrSetForm::Motif ? 500 : 750;
        // The value is parsed into a copy, so one that fails to parse leaves the stored default
        // untouched.
        if (CAttrSetValues::ParseTilePat(pattern, value))
            DefaultSewPattern(*key) = pattern;
        break;
    }
    case AttrSetForm::Grad:
        CAttrSetValues::ParseGradPat(DefaultSewGradation(), value);
        break;
    case AttrSetForm::Words:
        CAttrSetValues::ParseWordList(DefaultSewWordList(*key), value);
        break;
    default: {
        int number = CAttrSetValues::Atoi(value);
        // Only the upper end is limited: a larger number becomes kAttrSetMaxRunTime, a smaller one
        // passes unchanged.
        if (key->flags & AttrSetRunTimeLimit)
            number = std::min(number, kAttrSetMaxRunTime);
        SetDefaultSewNumber(*key, number);
        break;
    }
    }
}

// Uses the parser of the set files but works directly on the caller's pattern. No standard size is
// set beforehand as ParseDefaultSewAttrLine does, so the caller must provide the starting values.
BOOL CHoopdeskDoc::ParsePatternValue(CTilePat& pattern, const CString& value) {
    return CAttrSetValues::ParseTilePat(pattern, ValueText(value));
}

BOOL CHoopdeskDoc::ParseGradationValue(CGradPat& gradation, const CString& value) {
    return CAttrSetValues::ParseGradPat(gradation, ValueText(value));
}

BOOL CHoopdeskDoc::ParseWordListValue(CFeatherPat& list, const CString& value) {
    return CAttrSetValues::ParseWordList(list, ValueText(value));
}
