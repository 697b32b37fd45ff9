// The letters of the text in an input dialog's edit control, kept in step with every change of
// the control's text: one letter per character that is not a carriage return, each living as
// long as its character and keeping its own attributes; the carriage returns as line starts.
// An edit is applied as an insertion at the caret or as a deletion, never as a rebuild; new
// letters take the attributes of their neighbour through the letter template, and copied letters
// come back with their attributes when the same characters are pasted.
//
// Windowless: the dialogs hand over the control's text before and after a change and its caret.
#pragma once

#include "editor/model/lettering/EmbText.h"
#include "editor/ui/text/input/LetterTemplate.h"

#include <string>
#include <vector>

class IFontServices;

class CTypedLetters {
public:
    CTypedLetters() = default;
    CTypedLetters(const CTypedLetters&) = delete;
    CTypedLetters& operator=(const CTypedLetters&) = delete;

    // The fonts that give new letters their shapes; without them letters keep no shape.
    void SetFonts(IFontServices* fonts) { m_pFonts = fonts; }
    IFontServices* Fonts() const { return m_pFonts; }

    const CLetterList& Letters() const { return m_Letters; }
    const CLineStarts& LineStarts() const { return m_LineStarts; }
    int Count() const { return int(m_Letters.size()); }
    CLetterTemplate& Template() { return m_Template; }
    const CLetterTemplate& Template() const { return m_Template; }

    // Letters of built-in fonts get this size instead of the template height (the monogram's
    // height); 0 uses the template height.
    void SetBuiltInSize(float size) { m_fBuiltInSize = size; }
    // Vertical writing: built-in letters U+30FC and U+FF5C take each other's shape.
    void SetVertical(BOOL vertical) { m_bVertical = vertical; }
    BOOL IsVertical() const { return m_bVertical; }
    // TrueType letters get their outlines as they are typed (the text dialog), or none until the
    // input ends (the monogram dialog).
    void SetTrueTypeOutlinesWhileTyping(BOOL outlines) { m_bTrueTypeOutlines = outlines; }

    // Deletes every letter and line start.
    void Clear();
    // Copies of the text's letters, each of its own class, with its index as source index, and
    // the text's line starts.
    void TakeFromText(const CEmbText& text);
    // The letters and line starts as given (the monogram dialog's letters mapped back to base
    // codes).
    void SetLetters(CLetterList letters, const CLineStarts& lineStarts);
    // Copies of the letters, each of its own class, source indexes carried over.
    CLetterList CopyLetters() const;
    CLetterList TakeLetters();

    // The change from previous to text with the caret (selection start) after it. TRUE when it
    // was applied: an insertion at the caret (insert set) or a deletion; FALSE for anything else
    // (a replacement), which leaves the letters as they are and which the caller undoes by
    // measuring the next change against the previous text. formatFrom and formatTo receive the
    // inserted range (equal after a deletion).
    BOOL ApplyTextChange(const std::u16string& previous, const std::u16string& text, int caret, BOOL insert,
                         int* formatFrom = nullptr, int* formatTo = nullptr);
    // Letters for the codes at the letter index; FALSE (nothing inserted) when a TrueType glyph
    // could not be made, which also sets the glyph-failed flag. text is the control's new text.
    BOOL InsertLetters(int index, const std::vector<WORD>& codes, const std::u16string& text);
    void RemoveLetters(int index, int count, const std::u16string& text);

    // The letter clipboard: copies of the letters of the characters start to end - 1.
    void CopyLettersToClipboard(const std::u16string& text, int start, int end);
    BOOL HasClipboardLetters() const { return !m_Clipboard.empty(); }
    // The next insertion may take the clipboard's letters (a paste).
    void BeginPaste() { m_bPastePending = HasClipboardLetters(); }
    BOOL IsPastePending() const { return m_bPastePending; }
    // The inserted text is formatted: a letter paste is over.
    void EndPaste() { m_bPastePending = FALSE; }
    // Ahead of input that replaces the selection start to end: the template takes the attributes
    // of the letter the selection stands for, and the insertion that follows keeps them. FALSE
    // for an empty selection.
    BOOL PrepareReplace(const std::u16string& text, int start, int end);

    // The letter a selection or caret stands for; -1 when there is none.
    int GetCurrentLetterIndex(const std::u16string& text, int cpMin, int cpMax) const;

    BOOL GlyphFailed() const { return m_bGlyphFailed; }
    void SetGlyphFailed(BOOL failed) { m_bGlyphFailed = failed; }

    // Before the letters are committed: every letter's shape with its stitches, a TrueType glyph
    // built in full under the progress bar. FALSE at the first glyph that cannot be made.
    BOOL ShapeForCommit();
    // The shape of a letter from its font (the outlines of a TrueType glyph). FALSE when a
    // TrueType glyph could not be made; a missing letter of a font file gives the placeholder.
    BOOL GiveShape(CLetter& letter, BOOL withStitches) const;

private:
    CLetterList m_Letters;
    CLineStarts m_LineStarts;
    CLetterTemplate m_Template;
    CLetterList m_Clipboard;
    IFontServices* m_pFonts = nullptr;
    float m_fBuiltInSize = 0.0f;
    BOOL m_bVertical = FALSE;
    BOOL m_bTrueTypeOutlines = TRUE;
    BOOL m_bPastePending = FALSE;
    BOOL m_bReplacing = FALSE;
    BOOL m_bGlyphFailed = FALSE;
};
