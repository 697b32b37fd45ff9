/*
 * Keeps a list of letters in step with edited text. ApplyTextChange works out what was inserted or
 * deleted and passes it to InsertLetters or RemoveLetters, which change the letters and then
 * recompute all line starts from the new text. Text positions count carriage returns and letter
 * indexes do not, so positions are converted before they reach the list. The template, the pending
 * paste and the replace flag carry attributes from one call to the next: PrepareReplace and
 * BeginPaste have to come before the insertion they are meant for.
 */
#include "editor/ui/text/input/TypedLetters.h"

#include "editor/model/lettering/FontServices.h"
#include "editor/ui/text/input/TextInputText.h"

#include <algorithm>

namespace {

// The copy of a letter in its own class, with the source index it came from.
std::unique_ptr<CLetter> TypedLettersCopy(const CLetter& letter) {
    std::unique_ptr<CLetter> copy = letter.Clone();
    if (letter.m_OldIndex != -1)
        copy->m_OldIndex = letter.m_OldIndex;
    // The copy belongs to no text, whatever text the source letter was part of.
    copy->SetText(nullptr);
    return copy;
}

// Converts a range of text positions into a number of letters; taken from 0 it gives the letter
// index at a position. An end beyond the text is cut off.
int TypedLettersCodesIn(const std::u16string& text, size_t from, size_t to) {
    int n = 0;
    for (size_t i = from; i < to && i < text.size(); ++i)
        n += text[i] != u'\r';
    return n;
}

} // namespace

void CTypedLetters::Clear() {
    m_Letters.clear();
    m_LineStarts.clear();
}

void CTypedLetters::TakeFromText(const CEmbText& text) {
    m_Letters.clear();
    int index = 0;
    for (const auto& letter : text.GetLetters()) {
        std::unique_ptr<CLetter> copy = letter->Clone();
        copy->SetText(nullptr);
        copy->m_OldIndex = index++;
        m_Letters.push_back(std::move(copy));
    }
    m_LineStarts = text.GetLineStarts();
}

void CTypedLetters::SetLetters(CLetterList letters, const CLineStarts& lineStarts) {
    m_Letters = std::move(letters);
    m_LineStarts = lineStarts;
}

CLetterList CTypedLetters::CopyLetters() const {
    CLetterList copies;
    copies.reserve(m_Letters.size());
    for (const auto& letter : m_Letters)
        copies.push_back(TypedLettersCopy(*letter));
    return copies;
}

CLetterList CTypedLetters::TakeLetters() {
    CLetterList letters = std::move(m_Letters);
    // A moved-from list has no guaranteed content, so it is emptied explicitly. The line starts
    // stay as they were.
    m_Letters.clear();
    return letters;
}

BOOL CTypedLetters::ApplyTextChange(const std::u16string& previous, const std::u16string& text, int caret,
                                    BOOL insert, int* formatFrom, int* formatTo) {
    const int P = int(previous.size());
    const int N = int(text.size());
    const int s = std::clamp(caret, 0, N);
    // Whatever follows the caret must also end the previous text, so both tails have equal length.
    // Typing B into AC gives P = 2, N = 3, s = 2 and p = 1: character 1 is new. Deleting B from
    // ABC gives P = 3, N = 2, s = 1 and p = 2: character 1 is gone.
    const int p = P + s - N; // where the change began
    if (p < s && insert && p >= 0) {
        // An insertion keeps the previous text on both sides of the inserted characters.
        if (text.compare(0, size_t(p), previous, 0, size_t(p)) != 0 ||
            text.compare(size_t(s), std::u16string::npos, previous, size_t(p), std::u16string::npos) != 0)
            return FALSE;
        std::vector<WORD> codes, before;
        CLineStarts ignored;
        SplitLineStarts(text.substr(0, size_t(p)), before, ignored);
        SplitLineStarts(text.substr(size_t(p), size_t(s - p)), codes, ignored);
        if (!InsertLetters(int(before.size()), codes, text))
            return FALSE;
        if (formatFrom)
            *formatFrom = p;
        if (formatTo)
            *formatTo = s;
        return TRUE;
    }
    // Equal positions mean that the length did not change, so there is nothing to insert or
    // delete; growth without the insert flag ends here too.
    if (p <= s)
        return FALSE;
    // Characters s to p - 1 of the previous text were deleted.
    if (text.compare(0, size_t(s), previous, 0, size_t(s)) != 0 ||
        text.compare(size_t(s), std::u16string::npos, previous, size_t(p), std::u16string::npos) != 0)
        return FALSE;
    RemoveLetters(TypedLettersCodesIn(previous, 0, size_t(s)), TypedLettersCodesIn(previous, size_t(s), size_t(p)),
                  text);
    if (formatFrom)
        *formatFrom = s;
    if (formatTo)
        *formatTo = s;
    return TRUE;
}

BOOL CTypedLetters::GiveShape(CLetter& letter, BOOL withStitches) const {
    // Having no fonts counts as success, so the letters can be edited without shapes.
    if (!m_pFonts)
        return TRUE;
    if (letter.m_FontID == -1) {
        LOGFONTA face{};
        letter.GetTrueTypeFace(&face);
        CMorvSew stitches;
        CPolylineBufArray region, outline;
        // The region call comes first because it receives the stitches that the outline call is
        // then given. The letter is changed only after both have succeeded, so a failure leaves
        // its old shape in place.
        if (withStitches && !m_pFonts->MakeTrueTypeGlyphRegion(&face, letter.m_Code, letter.m_RegionColor, &stitches))
            return FALSE;
        if (!m_pFonts->MakeTrueTypeGlyphOutline(&face, letter.m_Code, letter.m_RegionColor, &stitches, &region,
                                                &outline))
            return FALSE;
        letter.m_LetterSew = stitches;
        letter.SetGlyphRegion(region);
        letter.SetGlyphOutline(outline);
        return TRUE;
    }
    WORD code = letter.m_Code;
    // Vertical writing turns the prolonged sound mark and the full-width vertical line into
    // each other's shape; the letter keeps the typed code.
    if (m_bVertical && letter.m_FontID < 600) {
        if (code == 0x30FC)
            code = 0xFF5C;
        else if (code == 0xFF5C)
            code = 0x30FC;
    }
    COneLetter shape;
    m_pFonts->LoadFontLetter(code, letter.m_FontID, &shape);
    letter.SetOneLetter(shape, withStitches);
    return TRUE;
}

BOOL CTypedLetters::ShapeForCommit() {
    int trueType = 0;
    for (const auto& letter : m_Letters)
        trueType += letter->m_FontID == -1;
    // Two steps per TrueType letter, matching the region and outline calls in GiveShape: three
    // such letters announce 6.
    if (trueType > 0 && m_pFonts)
        m_pFonts->BeginTrueTypeProgress(2 * trueType);
    BOOL made = TRUE;
    for (auto& letter : m_Letters)
        if (!GiveShape(*letter, TRUE)) {
            made = FALSE;
            // Leaves the loop rather than the method, so that the progress begun above is still
            // ended. Letters before the failed one keep their new shapes.
            break;
        }
    if (trueType > 0 && m_pFonts)
        m_pFonts->EndTrueTypeProgress();
    return made;
}

BOOL CTypedLetters::InsertLetters(int index, const std::vector<WORD>& codes, const std::u16string& text) {
    index = std::clamp(index, 0, Count());
    // A paste is recognised by its codes alone: they must equal the clipboard's in number and
    // order. Any difference drops the pending paste, and the codes are then treated as typed text.
    if (m_bPastePending) {
        bool same = codes.size() == m_Clipboard.size();
        for (size_t i = 0; same && i < codes.size(); ++i)
            same = codes[i] == m_Clipboard[i]->m_Code;
        if (!same)
            m_bPastePending = FALSE;
    }
    // New letters resemble the one on their left, or the first letter when inserted at the start.
    // With no letters the template stays as it is, which is how attributes saved by RemoveLetters
    // survive. During a replacement PrepareReplace has already chosen the source, and a neighbour
    // must not overwrite it.
    if (!m_bReplacing) {
        if (index > 0)
            m_Template.TakeFrom(*m_Letters[size_t(index - 1)]);
        else if (!m_Letters.empty())
            m_Template.TakeFrom(*m_Letters.front());
    }
    // The letters are collected apart and joined to the list only when all are made, so a failed
    // glyph leaves both the letters and the line starts untouched.
    CLetterList made;
    if (m_bPastePending) {
        for (const auto& letter : m_Clipboard)
            made.push_back(TypedLettersCopy(*letter));
    } else {
        const float size = m_Template.FontId() >= 0 && m_Template.FontId() < 600 && m_fBuiltInSize > 0.0f
                               ? m_fBuiltInSize
                               : m_Template.Height();
        for (WORD code : codes) {
            std::unique_ptr<CLetter> letter = m_Template.MakeLetter(code, size);
            const bool trueType = letter->m_FontID == -1;
            if ((!trueType || m_bTrueTypeOutlines) && !GiveShape(*letter, FALSE)) {
                m_bGlyphFailed = TRUE;
                return FALSE;
            }
            made.push_back(std::move(letter));
        }
    }
    m_Letters.insert(m_Letters.begin() + index, std::make_move_iterator(made.begin()),
                     std::make_move_iterator(made.end()));
    std::vector<WORD> ignored;
    SplitLineStarts(text, ignored, m_LineStarts);
    m_bReplacing = FALSE;
    return TRUE;
}

void CTypedLetters::RemoveLetters(int index, int count, const std::u16string& text) {
    // Text typed after everything was deleted keeps the attributes of the old first letter.
    if (index == 0 && count >= 1 && count == Count())
        m_Template.TakeFrom(*m_Letters.front());
    index = std::max(0, index);
    // The index stays put because each erase moves the following letters down by one; a count
    // reaching past the end stops at the last letter.
    for (int i = 0; i < count && index < Count(); ++i)
        m_Letters.erase(m_Letters.begin() + index);
    std::vector<WORD> ignored;
    SplitLineStarts(text, ignored, m_LineStarts);
}

void CTypedLetters::CopyLettersToClipboard(const std::u16string& text, int start, int end) {
    start = std::clamp(start, 0, int(text.size()));
    end = std::clamp(end, start, int(text.size()));
    const int first = TypedLettersCodesIn(text, 0, size_t(start));
    const int last = std::min(first + TypedLettersCodesIn(text, size_t(start), size_t(end)), Count());
    // A selection of carriage returns alone holds no letters and leaves the earlier clipboard
    // content in place.
    if (last - first < 1)
        return;
    m_Clipboard.clear();
    for (int i = first; i < last; ++i)
        m_Clipboard.push_back(TypedLettersCopy(*m_Letters[size_t(i)]));
}

BOOL CTypedLetters::PrepareReplace(const std::u16string& text, int start, int end) {
    if (start >= end)
        return FALSE;
    const int i = GetCurrentLetterIndex(text, start, end);
    if (i >= 0 && i < Count())
        m_Template.TakeFrom(*m_Letters[size_t(i)]);
    // Stays set until an insertion succeeds; the deletion of the selected text in between does not
    // clear it.
    m_bReplacing = TRUE;
    return TRUE;
}

int CTypedLetters::GetCurrentLetterIndex(const std::u16string& text, int cpMin, int cpMax) const {
    cpMin = std::clamp(cpMin, 0, int(text.size()));
    cpMax = std::clamp(cpMax, 0, int(text.size()));
    const int n = TypedLettersCodesIn(text, 0, size_t(cpMin));
    // A selection stands for its first letter, but one that starts on a carriage return stands for
    // the letter before it. With A, B, carriage return, C, the selection 2 to 4 gives index 1 (B)
    // and 3 to 4 gives index 2 (C).
    if (cpMax != cpMin) {
        const bool empty = cpMax < cpMin;
        if (!empty && text[size_t(cpMin)] == u'\r' && n >= 1)
            return n - 1;
        return empty ? n - 1 : n;
    }
    // A caret stands for the letter on its left; at the very start it takes the first letter, if
    // there is one.
    if (n == 0)
        return m_Letters.empty() ? -1 : 0;
    return n - 1;
}
