// What a text is made of and how it is laid out: its letters and line breaks, the fonts and
// heights of its letters, the sideways correction of its base point, and the layout attributes
// (letter shifts and angles, spacings, writing direction, alignment). Each command holds values
// of the kind it changes; a run gives them to the text and keeps what the text had, so that the
// next run undoes it.
#pragma once

#include "editor/model/commands/EditCmd.h"

#include "editor/model/lettering/EmbMText.h"
#include "editor/model/lettering/EmbText.h"
#include "editor/model/services/SewOrderElement.h"

#include "platform/core/collections/TypedArrays.h"
#include "platform/gdi/objects/GdiTypes.h"

#include <vector>

// The letters and line starts of a text. The command owns the letters that are not in the text
// at the moment: the new ones until the first run, the replaced ones after it.
//
// The first run carries the design's sewing order over to the new letters by the old indexes
// the editing dialog gave them. Copies keep no old index, so every later run instead puts back
// the sewing order the run before found (the records hold the objects; every entry of an object
// in the design is kept).
class CEditTextCmd : public CEditCmd {
    DECLARE_DYNAMIC(CEditTextCmd)
public:
    CEditTextCmd(CEmbText* text, CLetterList letters, const CLineStarts& lineStarts);
    void Do(CObList& objects) override;
    void Undo(CObList& objects) override;

private:
    CLetterList m_Letters;
    CLineStarts m_LineStarts;
    BOOL m_bRunBefore = FALSE;
    std::vector<CSewOrderElement> m_SewOrder; // the one the last run found
};

// The same for a monogram's letters.
class CEditMonogramContentsCmd : public CEditTextCmd {
    DECLARE_DYNAMIC(CEditMonogramContentsCmd)
public:
    using CEditTextCmd::CEditTextCmd;
};

// The fonts of the listed letters (or all): a font id per letter, -1 for a TrueType letter whose
// face is its entry's. Undoing or repeating it makes TrueType letters again, which the undo
// store counts for its progress display.
//
// A name field has one font for all its letters and its name-drop letters: each run gives them
// all the first entry's font and keeps what every letter had, so that undo gives them all the
// first letter's former font; its frame is then re-based on the name-drop letters.
class CTextFontCmd : public CEditCmd {
    DECLARE_DYNAMIC(CTextFontCmd)
public:
    // All letters; without a face every entry's face is empty.
    CTextFontCmd(CEmbText* text, int fontId, const LOGFONTA* face);
    CTextFontCmd(CEmbText* text, int fontId, const LOGFONTA* face, const CDWordArray& letters);
    void Do(CObList& objects) override;
    void Undo(CObList& objects) override;
    int GetTrueTypeLetterCount() const override;

private:
    void DoInFrame(CEmbText& text);

protected:
    void Hold(int fontId, const LOGFONTA* face);
    CDWordArray m_Letters;
    std::vector<int> m_FontIds;
    std::vector<LOGFONTA> m_Faces;

private:
    // The name-drop letters of a name field, rebuilt by each run on one.
    CDWordArray m_SecondLetters;
    std::vector<int> m_SecondFontIds;
    std::vector<LOGFONTA> m_SecondFaces;
};

// The fonts of a monogram's listed letters (or all). The positional monogram fonts keep their
// letters under shifted codes, so each run moves the codes to the new fonts before it gives them;
// a monogram has no name-drop letters.
class CMonogramTextFontCmd : public CTextFontCmd {
    DECLARE_DYNAMIC(CMonogramTextFontCmd)
public:
    CMonogramTextFontCmd(CEmbMText* text, int fontId, const LOGFONTA* face) : CTextFontCmd(text, fontId, face) {}
    CMonogramTextFontCmd(CEmbMText* text, int fontId, const LOGFONTA* face, const CDWordArray& letters)
        : CTextFontCmd(text, fontId, face, letters) {}
    void Do(CObList& objects) override;
    void Undo(CObList& objects) override;
};

// Letter heights (size x scale, in each letter's own units). A run raises a height below the
// letter's minimum to it; undo sets back exactly what it read, also a height below the minimum.
class CTextHeightCmd : public CEditCmd {
    DECLARE_DYNAMIC(CTextHeightCmd)
public:
    // One height in design units, turned into each listed letter's own units.
    CTextHeightCmd(CEmbText* text, float height, const CDWordArray& letters);
    CTextHeightCmd(CEmbText* text, const std::vector<float>& heights, const CDWordArray& letters);
    void Do(CObList& objects) override;
    void Undo(CObList& objects) override;

private:
    void Exchange(BOOL keepMinimum);
    CDWordArray m_Letters;
    std::vector<float> m_Heights;
};

// Keeps the text's alignment point where it was when a line grows or shrinks by the width
// change (object units); undo by the negated change.
class CTextShiftPosCmd : public CEditCmd {
    DECLARE_DYNAMIC(CTextShiftPosCmd)
public:
    CTextShiftPosCmd(CEmbText* text, float widthChange) : CEditCmd(text), m_fWidthChange(widthChange) {}
    void Do(CObList& objects) override;
    void Undo(CObList& objects) override;

private:
    float m_fWidthChange;
};

// The layout attributes, each applied only when its flag is set. A change of writing direction
// also gives the prolonged sound mark and the full-width vertical line of built-in fonts the
// shape that suits the new direction.
class CTextAttrCmd : public CEditCmd {
    DECLARE_DYNAMIC(CTextAttrCmd)
public:
    // Which per-letter attribute the ready values of the third constructor are.
    enum Selector { ShiftX = 0, ShiftY = 1, Angle = 2 };

    // All letters; shifts and text spacing in design units, the angle in degrees.
    CTextAttrCmd(CEmbText* text, BOOL bShiftX, float shiftX, BOOL bShiftY, float shiftY, BOOL bAngle,
                 float angle, BOOL bTextSpacing, float textSpacing, BOOL bLineSpacing, float lineSpacing,
                 BOOL bVertical, BOOL vertical, BOOL bAlignment, int alignment);
    // The listed letters.
    CTextAttrCmd(CEmbText* text, const CDWordArray& letters, BOOL bShiftX, float shiftX, BOOL bShiftY,
                 float shiftY, BOOL bAngle, float angle);
    // One per-letter attribute from values in the letters' own units; another selector applies
    // nothing.
    CTextAttrCmd(CEmbText* text, const CDWordArray& letters, int selector, const std::vector<float>& values);

    void Do(CObList& objects) override;
    void Undo(CObList& objects) override;

private:
    void HoldLetterValues(BOOL bShiftX, float shiftX, BOOL bShiftY, float shiftY, BOOL bAngle, float angle);
    // The two marks of the built-in fonts, reshaped for the new direction.
    void ReshapeMarks(CEmbText& text, BOOL vertical);

    CDWordArray m_Letters;
    CTextAttrChange m_Change;
};
