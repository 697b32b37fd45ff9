/*
 * Holds one sewing attribute set in memory and moves it between the set files and the document's
 * defaults. A key is identified by its place in the key table: number forms index m_Numbers by
 * row, pattern and word-list forms go through a slot map, and the gradation has a single field.
 * LoadSet has the lines of a section parsed by ParseSetLine, ConvertFrom fills the same fields
 * from the document, and SetSectionLines turns a set back into lines. The key sets decide which
 * rows a reading or writing touches.
 */
#include "editor/model/attrrules/sewing/SewAttrSet.h"

#include "editor/model/attrrules/sewing/SewAttrDefaults.h"

#include "editor/model/attrsets/AttrSetFile.h"
#include "editor/model/attrsets/AttrSetValues.h"

#include "platform/core/base/Exceptions.h"

#include <algorithm>
#include <string>

namespace {

bool IsPatternForm(AttrSetForm form) {
    return form == AttrSetForm::Motif || form == AttrSetForm::Tile;
}

// A key with a number for its value, in any unit.
bool IsNumberForm(AttrSetForm form) {
    return !IsPatternForm(form) && form != AttrSetForm::Grad && form != AttrSetForm::Words;
}

bool IsLetterKey(const AttrSetKey& key) {
    return key.cls == AttrSetClass::Text || key.cls == AttrSetClass::Monogram;
}

// The letters' keys that the tracing program neither edits nor stores over: stem, candlewicking,
// motif start-and-end and the connection points.
bool IsTracingSkippedLetterKey(const AttrSetKey& key) {
    if (!IsLetterKey(key))
        return false;
    const std::string_view name(key.key);
    // Drops 4 characters from a text key's name and 8 from a monogram key's, so one list of stems
    // serves both classes. A name shorter than that makes substr throw std::out_of_range.
    const std::string_view stem = name.substr(key.cls == AttrSetClass::Text ? 4 : 8);
    return stem.starts_with("LineStem") || stem.starts_with("LineCandle") || stem == "LineMotifStartEnd" ||
           key.attr == kAttrLineConnectionPointType || key.attr == kAttrRegionConnectionPointType;
}

// Slots of the pattern and word-list keys among their kind, in table order.
struct ListSlots {
    std::array<int, kAttrSetKeyCount> slot{};
    ListSlots() {
        int patterns = 0, words = 0;
        for (size_t i = 0; i < AttrSetKeys().size(); ++i) {
            const AttrSetForm form = AttrSetKeys()[i].form;
            // Each kind counts from 0 on its own, so the forms Motif, Int, Words, Tile in a row
            // get the slots 0, -1, 0, 1. The counts must stay within the 12 patterns and 2 word
            // lists that CSewAttrSet holds.
            slot[i] = IsPatternForm(form) ? patterns++ : form == AttrSetForm::Words ? words++ : -1;
        }
    }
};
const ListSlots& Slots() {
    static const ListSlots slots;
    return slots;
}

} // namespace

// ---- key sets ----

bool CAttrSetKeySet::Has(const AttrSetKey& key) const {
    // The row comes from the key's address, so key must refer to an element of the table itself; a
    // copy of one has no row.
    const size_t row = size_t(&key - AttrSetKeys().data());
    return row < m_Rows.size() && m_Rows.test(row);
}

CAttrSetKeySet CAttrSetKeySet::All() {
    CAttrSetKeySet set;
    set.m_Rows.set();
    return set;
}

CAttrSetKeySet CAttrSetKeySet::PaneReader() {
    CAttrSetKeySet set;
    for (size_t i = 0; i < AttrSetKeys().size(); ++i)
        set.m_Rows.set(i, !(AttrSetKeys()[i].flags & AttrSetPaneSkips));
    return set;
}

CAttrSetKeySet CAttrSetKeySet::TracingReader() {
    CAttrSetKeySet set;
    for (size_t i = 0; i < AttrSetKeys().size(); ++i) {
        const AttrSetKey& key = AttrSetKeys()[i];
        const bool monogramPoint =
            key.cls == AttrSetClass::Monogram &&
            (key.attr == kAttrLineConnectionPointType || key.attr == kAttrRegionConnectionPointType);
        // Only the monograms' two keys drop out; the text keys for the same attributes are still
        // read.
        set.m_Rows.set(i, !monogramPoint);
    }
    return set;
}

CAttrSetKeySet CAttrSetKeySet::TracingKeptFromFile() {
    using enum PathAttr;
    static constexpr PathAttr kShapeAttrs[] = {
        LineMotifPat,
        LineMotifWidth,
        LineMotifHeight,
        LineMotifHArrange,
        LineMotifVArrange,
        LineMotifOffset,
        LineMotifInterval,
        LineMotifRunPitch,
        LineMotifStartEnd,
        LineEV,
        LineEVInterval,
        LineEVStroke,
        LineEVPitch,
        LineEVRunTime,
        LineEVStrokeTime,
        LineEVArrange,
        LineStemWidth,
        LineStemSpace,
        LineStemAngle,
        LineStemType,
        LineStemStartEnd,
        LineCandleDensity,
        LineCandleSize,
        LineCandleSpace,
        LineCandleStartEnd,
        LineCutRestType,
        LineCutNeedle,
        RegionUseColor2,
        RegionMotif1HOffset,
        RegionMotif1VOffset,
        RegionMotif2HOffset,
        RegionMotif2VOffset,
        RegionMotifRowOffset,
        RegionPipingDirection,
        RegionPipingDensity,
        RegionPipingPitch,
        RegionPipingFrequency,
        RegionPipingUseMotif,
        RegionNetFillPattern,
        RegionNetFillInterval,
        RegionNetFillDirection,
    };
    CAttrSetKeySet set;
    for (size_t i = 0; i < AttrSetKeys().size(); ++i) {
        const AttrSetKey& key = AttrSetKeys()[i];
        bool kept = false;
        switch (key.cls) {
        case AttrSetClass::Path:
            kept = std::find(std::begin(kShapeAttrs), std::end(kShapeAttrs), key.pathAttr()) !=
                   std::end(kShapeAttrs);
            break;
        case AttrSetClass::Punch:
            kept = true;
            break;
        case AttrSetClass::Text:
        case AttrSetClass::Monogram:
            // A skipped letter key is neither kept here nor written by TracingStoreOver. Both ask
            // the same function, and the two sets must go on agreeing on it.
            kept = !IsTracingSkippedLetterKey(key);
            break;
        }
        set.m_Rows.set(i, kept);
    }
    return set;
}

CAttrSetKeySet CAttrSetKeySet::TracingStoreOver() {
    CAttrSetKeySet set;
    for (size_t i = 0; i < AttrSetKeys().size(); ++i)
        set.m_Rows.set(i, !IsTracingSkippedLetterKey(AttrSetKeys()[i]));
    return set;
}

std::vector<std::string> SetSectionLines(const IAttrSetSource& set, const CAttrSetKeySet& keys) {
    std::vector<std::string> lines;
    for (const AttrSetKey& key : AttrSetKeys())
        if (keys.Has(key))
            lines.push_back(CAttrSetWriter::KeyLine(key, set));
    return lines;
}

// ---- the stored set ----

CSewAttrSet::CSewAttrSet() {
    SetFactoryDefaults();
}

size_t CSewAttrSet::Row(const AttrSetKey& key) {
    const size_t row = size_t(&key - AttrSetKeys().data());
    // A negative difference turns into a huge size_t, so this one test covers addresses before the
    // table as well as after it.
    if (row >= AttrSetKeys().size())
        AfxThrowInvalidArgException();
    return row;
}

size_t CSewAttrSet::NumberRow(const AttrSetKey& key) {
    const size_t row = Row(key);
    // A TwinV8 key must directly follow its twin in the table: one at row 8 reads and writes field
    // 7, and its own entry in m_Numbers stays 0.
    return key.form == AttrSetForm::TwinV8 ? row - 1 : row;
}

size_t CSewAttrSet::PatternSlot(const AttrSetKey& key) const {
    // Refusing other forms first keeps their slot of -1 from turning into an array index.
    if (!IsPatternForm(key.form))
        AfxThrowInvalidArgException();
    return size_t(Slots().slot[Row(key)]);
}

size_t CSewAttrSet::WordListSlot(const AttrSetKey& key) const {
    if (key.form != AttrSetForm::Words)
        AfxThrowInvalidArgException();
    return size_t(Slots().slot[Row(key)]);
}

void CSewAttrSet::SetFactoryDefaults() {
    for (const AttrSetKey& key : AttrSetKeys()) {
        // A V8 key's own factory value is passed over, because the field it reads is set by its
        // twin.
        if (IsPatternForm(key.form))
            m_Patterns[PatternSlot(key)] = CTilePat();
        else if (IsNumberForm(key.form) && key.form != AttrSetForm::TwinV8)
            m_Numbers[Row(key)] = key.factoryValue();
    }
    m_Gradation.SetParameterNum(0);
    for (CFeatherPat& list : m_WordLists)
        list.SetSize(0);
}

int CSewAttrSet::GetNumber(const AttrSetKey& key) const {
    return m_Numbers[NumberRow(key)];
}

void CSewAttrSet::SetNumber(const AttrSetKey& key, int value) {
    m_Numbers[NumberRow(key)] = value;
}

int CSewAttrSet::GetNumber(std::string_view name) const {
    const AttrSetKey* key = FindAttrSetKey(name);
    // The name of a pattern, gradation or word-list key raises as well, since none of these has a
    // number to return.
    if (!key || !IsNumberForm(key->form))
        AfxThrowInvalidArgException();
    return GetNumber(*key);
}

const CTilePat& CSewAttrSet::GetPattern(const AttrSetKey& key) const {
    return m_Patterns[PatternSlot(key)];
}

CTilePat& CSewAttrSet::Pattern(const AttrSetKey& key) {
    return m_Patterns[PatternSlot(key)];
}

const CGradPat& CSewAttrSet::GetGradation(const AttrSetKey&) const {
    return m_Gradation;
}

const CWordArray& CSewAttrSet::GetWordList(const AttrSetKey& key) const {
    return m_WordLists[WordListSlot(key)];
}

CFeatherPat& CSewAttrSet::WordList(const AttrSetKey& key) {
    return m_WordLists[WordListSlot(key)];
}

void CSewAttrSet::ParseSetLine(std::string_view line, const CAttrSetKeySet& keys) {
    std::string_view name, value;
    if (!CAttrSetFile::SplitLine(line, name, value))
        return;
    const AttrSetKey* key = FindAttrSetKey(name);
    if (!key || !keys.Has(*key))
        return;
    switch (key->form) {
    case AttrSetForm::Motif:
    case AttrSetForm::Tile: {
        // Parsed into a local and copied only on success, so a refused value leaves the stored
        // pattern as it was. The size is set first because the value may leave it out.
        CTilePat pattern;
        pattern.m_wSize = key->form == AttrSetForm::Motif ? 500 : 750;
        if (CAttrSetValues::ParseTilePat(pattern, value))
            Pattern(*key) = pattern;
        break;
    }
    case AttrSetForm::Grad:
        CAttrSetValues::ParseGradPat(m_Gradation, value);
        break;
    case AttrSetForm::Words:
        CAttrSetValues::ParseWordList(WordList(*key), value);
        break;
    default: {
        int number = CAttrSetValues::Atoi(value);
        // Only an upper bound applies: with the limit of 5, a 7 is stored as 5 and a 3 stays 3.
        if (key->flags & AttrSetRunTimeLimit)
            number = std::min(number, kAttrSetMaxRunTime);
        // For a V8 key this lands in the twin's field, so when a section holds both lines the
        // later one wins.
        SetNumber(*key, number);
        break;
    }
    }
}

BOOL CSewAttrSet::LoadSet(const char* path, int index, const CAttrSetKeySet& keys) {
    // Starting from a fresh set means that success replaces every field: a key outside keys goes
    // back to its factory default instead of keeping its present value.
    CSewAttrSet read;
    if (!CAttrSetFile::ReadSet(path, index, [&](std::string_view line) { read.ParseSetLine(line, keys); }))
        return FALSE;
    *this = read;
    return TRUE;
}

void CSewAttrSet::ConvertFrom(const ISewAttrDefaults& defaults, bool japanese) {
    // The latest Int, Len or Dens key passed. An inch key converts this key's value, so the table
    // must put each inch key after its own metric key with no other such key between them.
    const AttrSetKey* metric = nullptr;
    for (const AttrSetKey& key : AttrSetKeys()) {
        // True for a key of the edition not in force; a key tied to neither edition is always
        // converted. Patterns, gradation and word lists do not consult it.
        const bool otherEdition = (key.edition == AttrSetEdition::Japanese && !japanese) ||
                                  (key.edition == AttrSetEdition::International && japanese);
        switch (key.form) {
        case AttrSetForm::Int:
        case AttrSetForm::Len:
        case AttrSetForm::Dens:
            // Set even when the key belongs to the other edition, so that a following inch key
            // does not pair with an earlier, unrelated metric key.
            metric = &key;
            if (!otherEdition)
                SetNumber(key, defaults.GetNumber(key));
            break;
        case AttrSetForm::LenInch:
            if (!otherEdition)
                SetNumber(key, CAttrSetValues::LengthToInch(GetNumber(*metric)));
            break;
        case AttrSetForm::DensInch:
            if (!otherEdition)
                SetNumber(key, CAttrSetValues::DensityToInch(GetNumber(*metric)));
            break;
        case AttrSetForm::TwinV8:
            break;
        case AttrSetForm::Motif:
        case AttrSetForm::Tile:
            Pattern(key) = defaults.GetPattern(key);
            break;
        case AttrSetForm::Grad:
            m_Gradation = defaults.GetGradation();
            break;
        case AttrSetForm::Words:
            WordList(key) = defaults.GetWordList(key);
            break;
        }
    }
}

bool CSewAttrSet::operator==(const CSewAttrSet& other) const {
    // Both density pairs take part, so two sets converted from the same defaults can still differ
    // in the pair that ConvertFrom left alone.
    if (m_Numbers != other.m_Numbers || m_Gradation != other.m_Gradation)
        return false;
    for (size_t i = 0; i < m_Patterns.size(); ++i)
        if (m_Patterns[i] != other.m_Patterns[i])
            return false;
    for (size_t i = 0; i < m_WordLists.size(); ++i)
        if (m_WordLists[i] != other.m_WordLists[i])
            return false;
    return true;
}
