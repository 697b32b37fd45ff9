#include "editor/model/commands/TextCmds.h"

#include "editor/model/commands/internal/SewOrderRecords.h"

#include "editor/model/lettering/FontServices.h"
#include "editor/model/lettering/Letter.h"
#include "shared/letters/OneLetter.h"

#include <algorithm>
#include <cstring>

IMPLEMENT_DYNAMIC(CEditTextCmd, CEditCmd)
IMPLEMENT_DYNAMIC(CEditMonogramContentsCmd, CEditTextCmd)
IMPLEMENT_DYNAMIC(CTextFontCmd, CEditCmd)
IMPLEMENT_DYNAMIC(CMonogramTextFontCmd, CTextFontCmd)
IMPLEMENT_DYNAMIC(CTextHeightCmd, CEditCmd)
IMPLEMENT_DYNAMIC(CTextShiftPosCmd, CEditCmd)
IMPLEMENT_DYNAMIC(CTextAttrCmd, CEditCmd)

namespace {

CEmbText& TextOf(CEmbObj* target) {
    return static_cast<CEmbText&>(*target);
}

constexpr WORD kProlongedSoundMark = 12540;
constexpr WORD kFullWidthVerticalLine = 65372;
constexpr int kFirstUserFont = 600;

} // namespace

// ---- CEditTextCmd

CEditTextCmd::CEditTextCmd(CEmbText* text, CLetterList letters, const CLineStarts& lineStarts)
    : CEditCmd(text), m_Letters(std::move(letters)), m_LineStarts(lineStarts) {}

void CEditTextCmd::Do(CObList& objects) {
    CEmbText& text = TextOf(m_pTarget);
    CSewOrderList& order = text.GetServices().Document().GetSewOrderList();
    std::vector<CSewOrderElement> found = commands_internal::SaveSewOrder(objects, order);
    // Copies in the letters' own classes: TrueType and user-font letters stay what they are.
    CLetterList replaced;
    for (const auto& letter : text.GetLetters())
        replaced.push_back(letter->Clone());
    const CLineStarts lineStarts = text.GetLineStarts();
    text.SetLetters(std::move(m_Letters), m_LineStarts, m_bRunBefore);
    if (m_bRunBefore)
        commands_internal::RestoreSewOrder(objects, m_SewOrder, order);
    m_bRunBefore = TRUE;
    m_SewOrder = std::move(found);
    m_Letters = std::move(replaced);
    m_LineStarts = lineStarts;
}

void CEditTextCmd::Undo(CObList& objects) {
    Do(objects);
}

// ---- CTextFontCmd

CTextFontCmd::CTextFontCmd(CEmbText* text, int fontId, const LOGFONTA* face) : CEditCmd(text) {
    text->SelectAllPoints(m_Letters);
    Hold(fontId, face);
}

CTextFontCmd::CTextFontCmd(CEmbText* text, int fontId, const LOGFONTA* face, const CDWordArray& letters)
    : CEditCmd(text) {
    m_Letters.Copy(letters);
    Hold(fontId, face);
}

void CTextFontCmd::Hold(int fontId, const LOGFONTA* face) {
    LOGFONTA entry;
    std::memset(&entry, 0, sizeof entry);
    if (face)
        entry = *face;
    m_FontIds.assign(size_t(m_Letters.GetSize()), fontId);
    m_Faces.assign(size_t(m_Letters.GetSize()), entry);
}

void CTextFontCmd::Do(CObList&) {
    CEmbText& text = TextOf(m_pTarget);
    if (text.IsFrame()) {
        DoInFrame(text);
        return;
    }
    std::vector<int> fontIds;
    std::vector<LOGFONTA> faces;
    text.GetEachFont(m_Letters, fontIds, faces);
    text.SetFont(m_Letters, m_FontIds, m_Faces);
    m_FontIds = std::move(fontIds);
    m_Faces = std::move(faces);
}

void CTextFontCmd::DoInFrame(CEmbText& text) {
    // Without letters or held fonts there is no first entry to give.
    if (text.GetLetterCount() == 0 || m_FontIds.empty())
        return;
    text.SelectAllPoints(m_Letters);
    std::vector<int> fontIds;
    std::vector<LOGFONTA> faces;
    text.GetEachFont(m_Letters, fontIds, faces);
    const int firstId = m_FontIds.front();
    const LOGFONTA firstFace = m_Faces.front();
    m_FontIds.assign(size_t(m_Letters.GetSize()), firstId);
    m_Faces.assign(size_t(m_Letters.GetSize()), firstFace);
    text.SetFont(m_Letters, m_FontIds, m_Faces);
    text.GetAllNameDropLetterIndexes(m_SecondLetters);
    m_SecondFontIds.assign(size_t(m_SecondLetters.GetSize()), firstId);
    m_SecondFaces.assign(size_t(m_SecondLetters.GetSize()), firstFace);
    m_FontIds = std::move(fontIds);
    m_Faces = std::move(faces);
    text.SetSelFont(m_SecondLetters, m_SecondFontIds, m_SecondFaces);
    // The name-drop letters take the faces of the writing direction and their places before the
    // frame is re-based on them.
    text.LayoutFrameLetters();
    text.RebaseFrame();
}

void CTextFontCmd::Undo(CObList& objects) {
    Do(objects);
}

int CTextFontCmd::GetTrueTypeLetterCount() const {
    return int(std::count(m_FontIds.begin(), m_FontIds.end(), -1));
}

// ---- CMonogramTextFontCmd

void CMonogramTextFontCmd::Do(CObList&) {
    auto& monogram = static_cast<CEmbMText&>(*m_pTarget);
    std::vector<int> fontIds;
    std::vector<LOGFONTA> faces;
    monogram.GetEachFont(m_Letters, fontIds, faces);
    // The codes follow the letters' fonts still in place; a list that does not fit the letters
    // is refused here, before anything changed.
    monogram.ConvertCodesForFonts(m_Letters, m_FontIds);
    monogram.SetFont(m_Letters, m_FontIds, m_Faces);
    m_FontIds = std::move(fontIds);
    m_Faces = std::move(faces);
}

void CMonogramTextFontCmd::Undo(CObList& objects) {
    Do(objects);
}

// ---- CTextHeightCmd

CTextHeightCmd::CTextHeightCmd(CEmbText* text, float height, const CDWordArray& letters) : CEditCmd(text) {
    m_Letters.Copy(letters);
    for (DWORD index : m_Letters)
        m_Heights.push_back(text->GetLetter(int(index))->DesignHeightToLetter(height));
}

CTextHeightCmd::CTextHeightCmd(CEmbText* text, const std::vector<float>& heights, const CDWordArray& letters)
    : CEditCmd(text), m_Heights(heights) {
    m_Letters.Copy(letters);
}

void CTextHeightCmd::Exchange(BOOL keepMinimum) {
    CEmbText& text = TextOf(m_pTarget);
    std::vector<float> heights;
    text.GetSelLetterHeights(m_Letters, heights);
    text.SetSelLetterHeight(m_Letters, m_Heights, keepMinimum);
    m_Heights = std::move(heights);
}

void CTextHeightCmd::Do(CObList&) {
    Exchange(TRUE);
}
void CTextHeightCmd::Undo(CObList&) {
    Exchange(FALSE);
}

// ---- CTextShiftPosCmd

void CTextShiftPosCmd::Do(CObList&) {
    TextOf(m_pTarget).KeepAlignmentOnResize(m_fWidthChange);
}
void CTextShiftPosCmd::Undo(CObList&) {
    TextOf(m_pTarget).KeepAlignmentOnResize(-m_fWidthChange);
}

// ---- CTextAttrCmd

CTextAttrCmd::CTextAttrCmd(CEmbText* text, BOOL bShiftX, float shiftX, BOOL bShiftY, float shiftY,
                           BOOL bAngle, float angle, BOOL bTextSpacing, float textSpacing, BOOL bLineSpacing,
                           float lineSpacing, BOOL bVertical, BOOL vertical, BOOL bAlignment, int alignment)
    : CEditCmd(text) {
    text->SelectAllPoints(m_Letters);
    HoldLetterValues(bShiftX, shiftX, bShiftY, shiftY, bAngle, angle);
    m_Change.m_bTextSpacing = bTextSpacing;
    if (bTextSpacing)
        // Along the writing direction, in the text's object units.
        m_Change.m_TextSpacing = text->IsVertical() ? text->DesignToLocalLengthY(textSpacing)
                                                    : text->DesignToLocalLengthX(textSpacing);
    m_Change.m_bLineSpacing = bLineSpacing;
    m_Change.m_LineSpacing = lineSpacing;
    m_Change.m_bVertical = bVertical;
    m_Change.m_Vertical = vertical;
    m_Change.m_bAlignment = bAlignment;
    m_Change.m_Alignment = alignment;
}

CTextAttrCmd::CTextAttrCmd(CEmbText* text, const CDWordArray& letters, BOOL bShiftX, float shiftX,
                           BOOL bShiftY, float shiftY, BOOL bAngle, float angle)
    : CEditCmd(text) {
    m_Letters.Copy(letters);
    HoldLetterValues(bShiftX, shiftX, bShiftY, shiftY, bAngle, angle);
}

CTextAttrCmd::CTextAttrCmd(CEmbText* text, const CDWordArray& letters, int selector,
                           const std::vector<float>& values)
    : CEditCmd(text) {
    m_Letters.Copy(letters);
    CLetterAttrPair<float>* pairs[] = {&m_Change.m_ShiftX, &m_Change.m_ShiftY, &m_Change.m_Angle};
    if (selector >= ShiftX && selector <= Angle) {
        pairs[selector]->m_bApply = TRUE;
        pairs[selector]->m_Values = values;
    }
}

void CTextAttrCmd::HoldLetterValues(BOOL bShiftX, float shiftX, BOOL bShiftY, float shiftY, BOOL bAngle,
                                    float angle) {
    const CEmbText& text = TextOf(m_pTarget);
    m_Change.m_ShiftX.m_bApply = bShiftX;
    m_Change.m_ShiftY.m_bApply = bShiftY;
    m_Change.m_Angle.m_bApply = bAngle;
    for (DWORD index : m_Letters) {
        const CLetter* letter = text.GetLetter(int(index));
        if (bShiftX)
            m_Change.m_ShiftX.m_Values.push_back(letter->DesignOffsetToLetter(shiftX));
        if (bShiftY)
            m_Change.m_ShiftY.m_Values.push_back(letter->DesignShiftToLetter(shiftY));
        if (bAngle)
            m_Change.m_Angle.m_Values.push_back(angle);
    }
}

void CTextAttrCmd::ReshapeMarks(CEmbText& text, BOOL vertical) {
    if (vertical != 0 && vertical != 1)
        return;
    IFontServices& fonts = text.GetServices().Fonts();
    for (int i = 0; i < text.GetLetterCount(); ++i) {
        CLetter* letter = text.GetLetter(i);
        if (letter->m_FontID == -1 || letter->m_FontID >= kFirstUserFont)
            continue;
        if (letter->m_Code != kProlongedSoundMark && letter->m_Code != kFullWidthVerticalLine)
            continue;
        const WORD other =
            letter->m_Code == kProlongedSoundMark ? kFullWidthVerticalLine : kProlongedSoundMark;
        COneLetter shape;
        fonts.LoadFontLetter(vertical ? other : letter->m_Code, letter->m_FontID, &shape);
        letter->SetOneLetter(shape, TRUE);
    }
}

void CTextAttrCmd::Do(CObList&) {
    CEmbText& text = TextOf(m_pTarget);
    CTextAttrChange before;
    if (m_Change.m_ShiftX.m_bApply) {
        before.m_ShiftX.m_bApply = TRUE;
        text.GetEachLetterShiftX(m_Letters, before.m_ShiftX.m_Values);
    }
    if (m_Change.m_ShiftY.m_bApply) {
        before.m_ShiftY.m_bApply = TRUE;
        text.GetEachLetterShiftY(m_Letters, before.m_ShiftY.m_Values);
    }
    if (m_Change.m_Angle.m_bApply) {
        before.m_Angle.m_bApply = TRUE;
        text.GetEachLetterAngle(m_Letters, before.m_Angle.m_Values);
    }
    before.m_bTextSpacing = m_Change.m_bTextSpacing;
    before.m_TextSpacing = text.GetTextSpacing();
    before.m_bLineSpacing = m_Change.m_bLineSpacing;
    before.m_LineSpacing = text.GetLineSpacing();
    before.m_bVertical = m_Change.m_bVertical;
    before.m_Vertical = text.IsVertical();
    before.m_bAlignment = m_Change.m_bAlignment;
    before.m_Alignment = text.GetAlignment();

    if (m_Change.m_bVertical && m_Change.m_Vertical != text.IsVertical())
        ReshapeMarks(text, m_Change.m_Vertical);
    text.SetTextAttrs(m_Letters, m_Change);
    m_Change = std::move(before);
}

void CTextAttrCmd::Undo(CObList& objects) {
    Do(objects);
}
