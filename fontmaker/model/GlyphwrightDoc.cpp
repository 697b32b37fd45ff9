/*
 * Holds one font in memory as a map from code to letter and carries it between the file, the host
 * and the letter commands. Opening runs through the framework to Serialize and LoadFont, saving
 * from OnSaveDocument to StoreFont, and a file that cannot be used ends in RejectFile, which sets
 * up a new font. m_pCurrent points into the map at the letter of m_CurrentCode, so code that frees
 * or replaces that letter has to set the pointer anew. UpdateNeighbours has to follow a change of
 * the codes or of the current one.
 */
#include "fontmaker/model/GlyphwrightDoc.h"

#include "fontmaker/model/LetterRules.h"

#include "platform/core/archive/Archive.h"
#include "platform/core/files/File.h"

#include <algorithm>
#include <unistd.h>

using fontrules::IsSpaceCode;
using fontrules::kSpace;
using fontrules::kWideSpace;

IMPLEMENT_DYNCREATE(CGlyphwrightDoc, CDocument)

namespace {

// The current code a file names when its current letter is not stored as one: a code the file
// holds, so that it opens at that letter again: the space, else the first letter with a record,
// else the first code (the letters come in ascending order).
WORD StoredCurrentCode(const std::vector<fontfile::Letter>& letters) {
    for (const fontfile::Letter& letter : letters)
        if (letter.code == kSpace)
            return kSpace;
    // Codes 48 without a letter and 66 with one give 66; an empty list gives 32.
    for (const fontfile::Letter& letter : letters)
        if (letter.shape)
            return letter.code;
    return letters.empty() ? kSpace : letters.front().code;
}

} // namespace

CGlyphwrightDoc::CGlyphwrightDoc() = default;

// Unlike DeleteContents, this makes no call to the host.
CGlyphwrightDoc::~CGlyphwrightDoc() {
    m_Undo.ClearAll();
    m_pCurrent = nullptr;
    m_Letters.clear();
}

void CGlyphwrightDoc::SetHost(IFontMakerHost* host, FontMakerValues* values) {
    m_pHost = host ? host : &m_NoHost;
    m_pValues = values ? values : &m_OwnValues;
    for (auto& [code, letter] : m_Letters)
        if (letter)
            letter->SetServices(m_pHost->LetterServices());
}

COneLetter* CGlyphwrightDoc::GetLetter(WORD code) const {
    const auto it = m_Letters.find(code);
    return it == m_Letters.end() ? nullptr : it->second.get();
}

// ---- The framework's part.

void CGlyphwrightDoc::DeleteContents() {
    // The selection is emptied while the letters still exist, since clearing the map frees their
    // figures.
    m_pHost->ClearSelection();
    m_pHost->ResetTemplate();
    // The null also tells OnOpenDocument that no font has been set up since.
    m_pCurrent = nullptr;
    m_Letters.clear();
    m_bPrevious = FALSE;
    m_bNext = FALSE;
    m_PreviousCode = kSpace;
    m_Undo.ClearAll();
}

std::unique_ptr<COneLetter> CGlyphwrightDoc::NewLetter() const {
    auto letter = std::make_unique<COneLetter>();
    letter->SetServices(m_pHost->LetterServices());
    return letter;
}

BOOL CGlyphwrightDoc::OnNewDocument() {
    // The framework's part calls DeleteContents, so the map is empty when the codes are filled in
    // below.
    if (!CDocument::OnNewDocument())
        return FALSE;
    m_Letters[kSpace] = NewLetter();
    // Indexing alone enters the code with a null letter, a slot. Only the space and A get a letter
    // here.
    for (WORD c = '0'; c <= '9'; ++c)
        m_Letters[c];
    for (WORD c = 'A'; c <= 'Z'; ++c)
        m_Letters[c];
    for (WORD c = 'a'; c <= 'z'; ++c)
        m_Letters[c];
    m_Letters[fontrules::kLetterA] = NewLetter();
    m_CurrentCode = fontrules::kLetterA;
    m_pCurrent = m_Letters[fontrules::kLetterA].get();
    // Set by hand in place of UpdateNeighbours: in code order '9' (57) stands just before 'A' (65)
    // and 'B' just after. A change to the starting codes has to change these too.
    m_bPrevious = TRUE;
    m_PreviousCode = '9';
    m_bNext = TRUE;
    m_NextCode = 'B';
    m_Guides[0] = 150;
    m_Guides[1] = 450;
    m_Guides[2] = 750;
    m_FileFormat = fontfile::kUserFormat80;
    m_pHost->SetLetterControl(m_CurrentCode);
    return TRUE;
}

BOOL CGlyphwrightDoc::OnOpenDocument(LPCTSTR path) {
    m_OpeningPath = path ? path : "";
    // Refused before the framework's open, which would drop the letters while an outline is being
    // entered.
    if (m_pValues->punchInProgress)
        return FALSE;
    BOOL result = CDocument::OnOpenDocument(path);
    if (!result) {
        // The framework dropped what was read: the document goes on as a new font.
        if (!m_pCurrent)
            OnNewDocument();
        return FALSE;
    }
    if (!m_pCurrent) {
        // An empty file never reached the reader.
        RejectFile(kMsgNotAFont, true);
    }
    // RejectFile empties this path when the file is no font or of an unknown version. The
    // framework still reports success then, so the empty path is what turns the result into FALSE.
    if (m_OpeningPath.IsEmpty())
        return FALSE;
    m_pHost->SelectTool();
    m_pHost->SetLetterControl(m_CurrentCode);
    return result;
}

BOOL CGlyphwrightDoc::OnSaveDocument(LPCTSTR path) {
    BOOL saved = FALSE;
    if (!m_pCurrent || !fontrules::FitsPage(*m_pCurrent)) {
        m_pHost->Message(kMsgOutsidePage);
    } else if (path && *path && ::access(path, F_OK) == 0 && ::access(path, W_OK) != 0) {
        // A path that does not exist yet passes the first access test and goes on to the save.
        m_pHost->Message(kMsgReadOnly);
    } else {
        ArchiveSave save;
        save.bufferSize = 8192;
        saved = SaveThroughArchive(path, save);
        if (saved)
            SetModifiedFlag(FALSE);
    }
    // The older file type applies to one save attempt only.
    m_SaveFormat = fontfile::kUserFormat80;
    return saved;
}

void CGlyphwrightDoc::Serialize(CArchive& ar) {
    if (ar.IsStoring())
        StoreFont(ar);
    else
        LoadFont(ar);
}

// Collects the letters, settings and template, builds the file in memory and only then writes to
// the archive. The older form leaves out slots, letters without outlines and, unless the language
// is Japanese, codes from 256 up; the wide space (0x3000) is then dropped although it is a space
// code.
void CGlyphwrightDoc::StoreFont(CArchive& ar) {
    const bool older = m_SaveFormat == fontfile::kUserFormat10;
    const bool japanese = m_pValues->languageId == FontMakerValues::kLanguageJapanese;
    fontfile::UserFontHeader header;
    m_pHost->GetGridSettings(header);
    for (int i = 0; i < 3; ++i)
        header.guides[i] = WORD(m_Guides[i]);
    std::vector<fontfile::Letter> letters;
    for (const auto& [code, letter] : m_Letters) {
        if (older) {
            const bool kept = IsSpaceCode(code) || (letter && fontrules::HasOutlines(*letter));
            if (!kept || (code >= 256 && !japanese))
                continue;
        }
        // Space letters keep a record even when empty; other letters only with outlines.
        const bool record = letter && (IsSpaceCode(code) || fontrules::HasOutlines(*letter));
        letters.push_back({code, record ? letter.get() : nullptr});
    }
    // The older form keeps the space even when the font has none, so that it is never empty.
    if (letters.empty())
        letters.push_back({kSpace, nullptr});
    header.currentCode = m_CurrentCode;
    // The current code may have no outlines or may have been filtered out above. A new font with A
    // still empty therefore names 32, not 65.
    if (!m_pCurrent || !fontrules::HasOutlines(*m_pCurrent) || (older && m_CurrentCode >= 256 && !japanese))
        header.currentCode = StoredCurrentCode(letters);
    fontfile::UserFontTemplate tmpl;
    if (!older)
        m_pHost->GetTemplate(tmpl);
    // The letters go in as plain pointers; the map keeps owning them.
    const std::vector<BYTE> bytes = fontfile::MakeUserFontBytes(m_SaveFormat, header, tmpl, std::move(letters));
    ar.Write(bytes.data(), UINT(bytes.size()));
    ar.Flush();
}

void CGlyphwrightDoc::RejectFile(UINT message, bool clearPath) {
    if (clearPath)
        m_OpeningPath.Empty();
    m_pHost->Message(message);
    // Taken before OnNewDocument, which leaves the document without a path. With clearPath FALSE
    // the new font keeps the file's path, and OnOpenDocument carries on as after a good read.
    const CString path = GetPathName();
    OnNewDocument();
    if (!clearPath)
        m_strPathName = path;
}

// Adds to the map without emptying it, so it counts on DeleteContents having run, as the
// framework's open does.
void CGlyphwrightDoc::LoadFont(CArchive& ar) {
    fontfile::UserFontContents contents;
    switch (fontfile::ReadUserFont(ar, contents)) {
    case fontfile::UserFontRead::NotAFont:
        RejectFile(kMsgNotAFont, true);
        return;
    case fontfile::UserFontRead::UnknownVersion:
        RejectFile(kMsgUnknownVersion, true);
        return;
    case fontfile::UserFontRead::Read:
        break;
    }
    // Read whole: only now does the document change.
    m_FileFormat = contents.formatCode;
    m_SaveFormat = fontfile::kUserFormat80;
    m_pHost->SetGridSettings(contents.header);
    for (int i = 0; i < 3; ++i)
        m_Guides[i] = contents.header.guides[i];
    m_CurrentCode = contents.header.currentCode;
    // Cleared before the loop, where replacing an entry can free the letter it pointed at.
    m_pCurrent = nullptr;
    for (fontfile::UserFontEntry& entry : contents.entries) {
        // A later entry of a code replaces the earlier one.
        std::unique_ptr<COneLetter> letter = std::move(entry.letter);
        // The wide space is never left as a slot by loading; AddCodeToSet follows the same rule.
        if (!letter && entry.code == kWideSpace)
            letter = NewLetter();
        if (letter)
            letter->SetServices(m_pHost->LetterServices());
        m_Letters[entry.code] = std::move(letter);
    }
    if (m_FileFormat == fontfile::kUserFormat10) {
        // In the older format an A without outlines is taken out altogether. This has to come
        // before the current code is looked up, since that code may be the 65 just erased.
        const auto a = m_Letters.find(fontrules::kLetterA);
        if (a != m_Letters.end() && (!a->second || !fontrules::HasOutlines(*a->second)))
            m_Letters.erase(a);
    }
    if (contents.hasTemplate) {
        fontfile::UserFontTemplate& tmpl = contents.tmpl;
        // Only a TrueType template needs its face: a picture template has none and keeps its mode.
        if ((tmpl.trueType || !tmpl.face.IsEmpty()) && !m_pHost->FindFace(tmpl.face)) {
            tmpl.face.Empty();
            tmpl.style = 0;
            tmpl.trueType = 0;
            tmpl.displayMode = 4;
        }
        m_pHost->SetTemplate(tmpl);
    }
    WORD current = m_CurrentCode;
    if (!HasCode(current)) {
        // A font without its current code (or one saved without a space) opens at its space, else
        // at its first letter, else at its first code.
        if (m_Letters.empty()) {
            RejectFile(kMsgNotAFont, false);
            return;
        }
        current = m_Letters.begin()->first;
        if (HasCode(kSpace)) {
            current = kSpace;
        } else {
            for (const auto& [code, letter] : m_Letters)
                if (letter) {
                    current = code;
                    break;
                }
        }
    }
    m_CurrentCode = current;
    // A current code listed without a record gets an empty letter, as a letter change gives.
    std::unique_ptr<COneLetter>& slot = m_Letters[current];
    if (!slot)
        slot = NewLetter();
    m_pCurrent = slot.get();
    UpdateNeighbours();
}

// ---- Letters.

void CGlyphwrightDoc::UpdateNeighbours() {
    // Starts from no neighbours, which is also the result when the current code is not in the map.
    // With codes 32, 65 and 66 and 65 current, the neighbours are 32 and 66.
    m_bPrevious = FALSE;
    m_PreviousCode = kSpace;
    m_bNext = FALSE;
    m_NextCode = kSpace;
    const auto it = m_Letters.find(m_CurrentCode);
    if (it == m_Letters.end())
        return;
    if (it != m_Letters.begin()) {
        m_bPrevious = TRUE;
        m_PreviousCode = std::prev(it)->first;
    }
    if (std::next(it) != m_Letters.end()) {
        m_bNext = TRUE;
        m_NextCode = std::next(it)->first;
    }
}

// Leaves the current letter for another, entering the code if the font lacks it. A letter that
// reaches outside the page cannot be left, and nothing has changed when the move is refused.
void CGlyphwrightDoc::GoToLetter(WORD code) {
    if (code == m_CurrentCode)
        return;
    if (m_pCurrent && !fontrules::FitsPage(*m_pCurrent)) {
        m_pHost->Message(kMsgOutsidePage);
        return;
    }
    m_pHost->ClearSelection();
    // After this reset m_pCurrent points at a freed letter until it is set again below, so nothing
    // in between may use it.
    if (m_pCurrent && !IsSpaceCode(m_CurrentCode) && !fontrules::HasOutlines(*m_pCurrent))
        m_Letters[m_CurrentCode].reset(); // the code stays as a slot
    m_CurrentCode = code;
    std::unique_ptr<COneLetter>& slot = m_Letters[code];
    if (!slot)
        slot = NewLetter();
    m_pCurrent = slot.get();
    const int tool = m_pValues->currentToolId;
    if (IsSpaceCode(code) && (tool == FontMakerValues::kToolPointEdit || tool == FontMakerValues::kToolPunch))
        m_pHost->SelectTool();
    // The steps belong to the letter just left and must not be applied to the new one.
    m_Undo.ClearAll();
    m_pHost->SetLetterControl(code);
    UpdateNeighbours();
    m_pHost->Repaint();
}

// The move for ApplyLetterSet when the current code is being removed. It has no page check, since
// the letter is about to be erased, and leaves the neighbours to the caller, whose codes are still
// changing.
void CGlyphwrightDoc::GoToSpaceLetter() {
    if (m_CurrentCode == kSpace)
        return;
    m_pHost->ClearSelection();
    m_CurrentCode = kSpace;
    std::unique_ptr<COneLetter>& slot = m_Letters[kSpace];
    if (!slot)
        slot = NewLetter();
    m_pCurrent = slot.get();
    const int tool = m_pValues->currentToolId;
    if (tool == FontMakerValues::kToolPointEdit || tool == FontMakerValues::kToolPunch)
        m_pHost->SelectTool();
    m_Undo.ClearAll();
    m_pHost->SetLetterControl(kSpace);
    m_pHost->Repaint();
}

std::vector<LetterListEntry> CGlyphwrightDoc::GetLetterList() const {
    std::vector<LetterListEntry> list;
    for (const auto& [code, letter] : m_Letters) {
        BOOL has = letter != nullptr;
        // An empty current letter is an object only because it is being edited; GoToLetter would
        // turn it back into a slot, so it is listed as one.
        if (has && letter.get() == m_pCurrent && !fontrules::HasOutlines(*letter) && !IsSpaceCode(code))
            has = FALSE;
        list.push_back({code, has});
    }
    return list;
}

void CGlyphwrightDoc::AddCodeToSet(WORD code) {
    if (HasCode(code))
        return;
    m_Letters[code] = code == kWideSpace ? NewLetter() : nullptr;
}

BOOL CGlyphwrightDoc::AddLetterCode(const CStringW& text) {
    if (text.GetLength() == 0)
        return TRUE;
    // Only the first character counts. FALSE means the code was already there, while empty text is
    // accepted and adds nothing.
    const WORD code = WORD(text[0]);
    if (HasCode(code))
        return FALSE;
    AddCodeToSet(code);
    UpdateNeighbours();
    return TRUE;
}

// Merges from the highest code down. With 32, 65, 66 chosen and 32, 48, 65 held, 66 is added, 65
// matches, 48 is removed and 32 matches.
void CGlyphwrightDoc::ApplyLetterSet(std::vector<WORD> chosen) {
    std::sort(chosen.begin(), chosen.end());
    // The 0 at the front of both lists keeps either index from running out before the other list's
    // last real code is handled.
    chosen.insert(chosen.begin(), 0);
    std::vector<WORD> held{0};
    for (const auto& entry : m_Letters)
        held.push_back(entry.first);
    bool changed = false;
    // Both lists walked from their ends, the sentinels meeting last.
    for (int i = int(chosen.size()) - 1, j = int(held.size()) - 1; i >= 0 && j >= 0;) {
        const WORD b = chosen[size_t(i)], c = held[size_t(j)];
        if (c < b) {
            // The map is asked, not the held list, because GoToSpaceLetter may have entered 32
            // during the walk.
            if (!HasCode(b)) {
                AddCodeToSet(b);
                changed = true;
            }
            --i;
        } else if (b < c) {
            if (HasCode(c)) {
                // The move comes before the erase, or m_pCurrent would be left pointing at the
                // freed letter.
                if (c == m_CurrentCode)
                    GoToSpaceLetter();
                m_Letters.erase(c);
                changed = true;
            }
            --j;
        } else {
            --i;
            --j;
        }
    }
    if (changed) {
        UpdateNeighbours();
        SetModifiedFlag();
    }
}

void CGlyphwrightDoc::OnPreviousLetter() {
    if (CanGoPrevious())
        GoToLetter(m_PreviousCode);
}

void CGlyphwrightDoc::OnNextLetter() {
    if (CanGoNext())
        GoToLetter(m_NextCode);
}

void CGlyphwrightDoc::OnEditLetterSet() {
    if (m_pValues->punchInProgress)
        return;
    std::vector<WORD> chosen;
    if (m_pHost->EditLetterSet(GetLetterList(), chosen))
        ApplyLetterSet(std::move(chosen));
}

void CGlyphwrightDoc::OnBrowseLetters() {
    if (m_pValues->punchInProgress || !m_pCurrent)
        return;
    // Checked before the browser opens, since GoToLetter would refuse the choice anyway.
    if (!fontrules::FitsPage(*m_pCurrent)) {
        m_pHost->Message(kMsgOutsidePage);
        return;
    }
    std::vector<BrowseEntry> entries;
    for (const auto& [code, letter] : m_Letters) {
        if (!letter)
            continue;
        const bool shown = IsSpaceCode(code) || letter.get() != m_pCurrent || fontrules::HasOutlines(*letter);
        if (shown)
            entries.push_back({letter.get(), code});
    }
    int chosen = -1;
    // The answer is an index into entries, not a code; the starting -1 means no choice.
    if (m_pHost->BrowseLetters(entries, chosen) && chosen >= 0 && chosen < int(entries.size()))
        GoToLetter(entries[size_t(chosen)].code);
}
