/*
 * Test doubles that drive the pane without a document, view or window. Reads are answered from
 * plain containers a test fills beforehand, and applied pairs and pushed values are recorded for
 * it to check afterwards. The panels also keep the pane's flag pointers from each push, so a later
 * edit can mark the pane's own value as defined. Time moves only through Advance, which calls the
 * pane's timer handler.
 */
#include "editor/model/attrrules/sewing/tests/SewAttrFakes.h"

#include <algorithm>

CFakeDefaults::CFakeDefaults() {
    // Seeds the plain metric numbers only; a key passed over here reads as 0 until it is set.
    for (const AttrSetKey& key : AttrSetKeys())
        if (key.isNumber() && !key.isInch() && key.form != AttrSetForm::TwinV8 &&
            key.edition != AttrSetEdition::Japanese)
            numbers[&Metric(key)] = key.documentDefault;
}

// Steps two entries back from the key's own address, so the key must be the table's element, not a
// copy, and the table's order matters.
const AttrSetKey& CFakeDefaults::Metric(const AttrSetKey& key) {
    // The document keeps one value per attribute: both editions' densities name it.
    if (key.edition == AttrSetEdition::Japanese && key.form == AttrSetForm::Dens)
        return *(&key - 2);
    return key;
}

int CFakeDefaults::GetNumber(const AttrSetKey& key) const {
    const auto it = numbers.find(&Metric(key));
    return it == numbers.end() ? 0 : it->second;
}

// Looked up by the key's own address, without the edition mapping the numbers go through.
CTilePat CFakeDefaults::GetPattern(const AttrSetKey& key) const {
    const auto it = patterns.find(&key);
    return it == patterns.end() ? CTilePat() : it->second;
}

CFeatherPat CFakeDefaults::GetWordList(const AttrSetKey& key) const {
    const auto it = wordLists.find(&key);
    return it == wordLists.end() ? CFeatherPat() : it->second;
}

int CFakeDefaults::Number(const char* key) const {
    // The name must be in the key table, since the result is dereferenced at once.
    return GetNumber(*FindAttrSetKey(key));
}

void CFakeDefaults::SetNumber(const char* key, int value) {
    SetNumber(*FindAttrSetKey(key), value);
}

BOOL CFakeSelection::GetCommonSewKind(BOOL line, int* kind) {
    *kind = line ? lineKind : regionKind;
    // The kind is written even when the answer is FALSE.
    return line ? lineKindValid : regionKindValid;
}

// Colors {5, 5} give TRUE and 5, {5, 7} give FALSE with 5 left in *color; an empty list gives TRUE
// and leaves *color untouched.
BOOL CFakeSelection::GetSelectionPathRegionColor(int* color) {
    for (size_t i = 0; i < regionColors.size(); ++i) {
        if (i == 0)
            *color = regionColors[0];
        else if (regionColors[i] != *color)
            return FALSE;
    }
    return TRUE;
}

void CFakeSelection::GetSelectionPathSewAttrs(SewAttrPathCommon& common) {
    for (size_t i = 0; i < paths.size(); ++i)
        AddToCommon(common, paths[i], i == 0);
}

void CFakeSelection::GetSelectionPunchSewAttrs(SewAttrPunchCommon& common) {
    for (size_t i = 0; i < punches.size(); ++i)
        AddToCommon(common, punches[i], i == 0);
}

void CFakeSelection::GetSelectionTextSewAttrs(SewAttrTextCommon& common) {
    for (size_t i = 0; i < texts.size(); ++i)
        AddToCommon(common, texts[i], 1, 2, i == 0);
}

void CFakeSelection::ApplySewAttrsToPaths(const SewAttrPathPairs& pairs) {
    // One list serves all three kinds, so it also shows the order between them.
    calls.push_back("Paths");
    pathSteps.push_back(pairs);
}

void CFakeSelection::ApplySewAttrsToPunch(const SewAttrPunchPairs& pairs) {
    calls.push_back("Punch");
    punchSteps.push_back(pairs);
}

void CFakeSelection::ApplySewAttrsToTexts(const SewAttrTextPairs& pairs) {
    calls.push_back("Texts");
    textSteps.push_back(pairs);
}

int CFakeHost::GetProfileInt(LPCTSTR section, LPCTSTR entry, int def) {
    const auto it = profile.find(std::string(section) + "/" + entry);
    // A stored text must start with a number, or std::stoi throws.
    return it == profile.end() ? def : std::stoi(it->second);
}

void CFakeHost::WriteProfileInt(LPCTSTR section, LPCTSTR entry, int value) {
    profile[std::string(section) + "/" + entry] = std::to_string(value);
}

CString CFakeHost::GetProfileString(LPCTSTR section, LPCTSTR entry) {
    const auto it = profile.find(std::string(section) + "/" + entry);
    return it == profile.end() ? CString() : CString(it->second);
}

void CFakeHost::WriteProfileString(LPCTSTR section, LPCTSTR entry, LPCTSTR value) {
    profile[std::string(section) + "/" + entry] = value;
}

// Fires timers due up to and including the end time, earliest first: one due in 1500 ms stays
// quiet for Advance(1499) and fires on the following Advance(1).
void CFakeWindow::Advance(CSewAttrPaneCore& pane, long ms) {
    const long end = now + ms;
    for (;;) {
        // Searched afresh each round, because OnTimer may set or stop timers and invalidate the
        // iterator.
        auto next = std::min_element(timers.begin(), timers.end(),
                                     [](const auto& a, const auto& b) { return a.second < b.second; });
        if (next == timers.end() || next->second > end)
            break;
        now = next->second;
        const UINT_PTR id = next->first;
        // A window timer repeats until it is stopped.
        next->second += 1 << 30;
        // The due time is moved far ahead before this call; otherwise a timer the pane leaves
        // running would be found due again and the loop would not end.
        pane.OnTimer(id);
    }
    now = end;
}

void CFakePanels::PushMeasure(SewAttrField f, float display, int* defined) {
    measures[f] = display;
    // The pointer is kept, not the flag's value, so the pane's flag must outlive its use here.
    definedFlags[f] = defined;
    pushOrder.push_back(f);
}

void CFakePanels::PushNumber(SewAttrField f, int value, int* defined) {
    numbers[f] = value;
    definedFlags[f] = defined;
    pushOrder.push_back(f);
}

void CFakePanels::PushMotifUses(int use1, int* defined1, int use2, int* defined2) {
    PushNumber(SewAttrField::RegionMotif1Use, use1, defined1);
    PushNumber(SewAttrField::RegionMotif2Use, use2, defined2);
}

void CFakePanels::PushTilePat(SewAttrField f, const CTilePat& pattern, int* defined) {
    tilePats[f] = pattern;
    definedFlags[f] = defined;
    pushOrder.push_back(f);
}

void CFakePanels::PushFeatherPat(SewAttrField f, const CFeatherPat& pattern, int* defined) {
    featherPats[f] = pattern;
    definedFlags[f] = defined;
    pushOrder.push_back(f);
}

void CFakePanels::PushGradPat(const CGradPat& g, int* defined) {
    gradation = g;
    definedFlags[SewAttrField::RegionGradationPat] = defined;
    pushOrder.push_back(SewAttrField::RegionGradationPat);
}

// The field must have been pushed before, or at() throws. Writing measures directly instead leaves
// the flag alone, which keeps a mixed value mixed.
void CFakePanels::Edit(SewAttrField f, float display) {
    measures[f] = display;
    *definedFlags.at(f) = 1;
}

void CFakePanels::EditNumber(SewAttrField f, int value) {
    numbers[f] = value;
    *definedFlags.at(f) = 1;
}

CTilePat LinePattern(int x0, int y0, int x1, int y1, WORD size) {
    CPoints line;
    line.Add(CPoint(x0, y0));
    line.Add(CPoint(x1, y1));
    CTilePat pattern;
    pattern.m_wSize = size;
    CPatData piece(PolyTypeLine, &line, CPoint(0, 0));
    pattern.Add(piece);
    return pattern;
}
