// The letters' attributes across a text: the measured accessors of shifts, angles and heights,
// the setters of sewing attributes, colours, kinds, heights and fonts, and the font getters.
#include "editor/model/lettering/EmbText.h"
#include "editor/model/lettering/internal/LetterPoints.h"

#include "editor/model/lettering/FontServices.h"

#include "geometry/EMath.h"

#include "platform/core/base/Exceptions.h"

#include <algorithm>
#include <climits>
#include <cstring>

namespace {

// A design height as the int the callers take: a wild letter size read from a file is held to
// the int range rather than converted out of it.
int DesignHeightInt(float height) {
    if (!(height == height))
        return 0;
    return int(std::clamp(double(height), double(INT_MIN), double(INT_MAX)));
}

// The string shown when a TrueType glyph cannot be made.
constexpr UINT kTextGlyphFailedMessage = 8851;

// A face name without the one leading mark of a vertical-writing face.
CString FaceWithoutVerticalMark(const CString& face) {
    return !face.IsEmpty() && face[0] == '@' ? face.Mid(1) : face;
}

CString FaceNameOf(const LOGFONTA& face) { return CString(face.lfFaceName, int(strnlen(face.lfFaceName, LF_FACESIZE))); }

void SetFaceName(LOGFONTA& face, const CString& name) {
    const int length = std::min(name.GetLength(), LF_FACESIZE - 1);
    std::memcpy(face.lfFaceName, static_cast<const char*>(name), size_t(length));
    face.lfFaceName[length] = '\0';
}

template <auto Field, class T>
void ApplyTextAttrPair(const CEmbText& text, const CDWordArray& selection, const CLetterAttrPair<T>& pair) {
    if (!pair.m_bApply)
        return;
    if (pair.m_Values.size() < size_t(selection.GetSize()))
        AfxThrowInvalidArgException();
    for (INT_PTR j = 0; j < selection.GetSize(); ++j)
        text.GetLetter(int(selection[j]))->*Field = pair.m_Values[size_t(j)];
}

} // namespace

// ---- Measured accessors.

float CEmbText::Measure(const LetterMeasureRule& rule, const CLetter& letter) const {
    switch (rule.measure) {
    case LetterMeasure::Field:
        return letter.*rule.field;
    case LetterMeasure::Height:
        return letter.GetHeight();
    case LetterMeasure::OffsetToDesign:
        return letter.LetterOffsetToDesign(letter.*rule.field);
    case LetterMeasure::ShiftToDesign:
        return letter.LetterShiftToDesign(letter.*rule.field);
    case LetterMeasure::HeightToDesign:
        return letter.LetterHeightToDesign(letter.GetHeight());
    }
    return 0.0f;
}

// Design lengths are reported rounded; fields and heights as they are.
float CEmbText::Report(const LetterMeasureRule& rule, float value) {
    const bool design = rule.measure == LetterMeasure::OffsetToDesign || rule.measure == LetterMeasure::ShiftToDesign ||
                        rule.measure == LetterMeasure::HeightToDesign;
    return design ? float(CEMath::round(value)) : value;
}

bool CEmbText::Same(const LetterMeasureRule& rule, float common, float value) {
    if (rule.same == LetterSameness::Within)
        return CEMath::equal(common, value, 0.0001f) != 0;
    return CEMath::round(double(common) - double(value)) == 0;
}

BOOL CEmbText::MeasureAll(const LetterMeasureRule& rule, float* value) const {
    const int n = GetLetterCount();
    if (n < 1)
        return FALSE;
    const float common = Measure(rule, *m_Letters[size_t(n - 1)]);
    *value = Report(rule, common);
    for (int i = n - 2; i >= 0; --i)
        if (!Same(rule, common, Measure(rule, *m_Letters[size_t(i)])))
            return FALSE;
    return TRUE;
}

BOOL CEmbText::MeasureSel(const LetterMeasureRule& rule, const CDWordArray& selection, float* value) const {
    const INT_PTR n = selection.GetSize();
    if (n < 1)
        return FALSE;
    const float common = Measure(rule, *SelLetter(selection[n - 1]));
    *value = Report(rule, common);
    for (INT_PTR k = n - 2; k >= 0; --k)
        if (!Same(rule, common, Measure(rule, *SelLetter(selection[k]))))
            return FALSE;
    return TRUE;
}

BOOL CEmbText::MeasureEach(const LetterMeasureRule& rule, const CDWordArray& selection,
                           std::vector<float>& values) const {
    const INT_PTR n = selection.GetSize();
    if (n < 1)
        return FALSE;
    values.resize(size_t(n));
    const float common = Measure(rule, *SelLetter(selection[n - 1]));
    BOOL same = TRUE;
    for (INT_PTR k = n - 1; k >= 0; --k) {
        const float v = Measure(rule, *SelLetter(selection[k]));
        values[size_t(k)] = Report(rule, v);
        if (!Same(rule, common, v))
            same = FALSE;
    }
    return same;
}

BOOL CEmbText::GetAllLetterHeight(float* value) const {
    return MeasureAll(LetterMeasureRule{&CLetter::m_Size, LetterMeasure::Height, LetterSameness::Within}, value);
}

BOOL CEmbText::GetAllLetterHeightInDesign(int* value) const {
    float height = 0.0f;
    const BOOL same = MeasureAll(
        LetterMeasureRule{&CLetter::m_Size, LetterMeasure::HeightToDesign, LetterSameness::Rounds}, &height);
    // A height from a damaged file may lie beyond the int range: held to it.
    if (GetLetterCount() > 0)
        *value = DesignHeightInt(height);
    return same;
}

BOOL CEmbText::GetSelLetterHeightInDesign(const CDWordArray& selection, int* value) const {
    float height = 0.0f;
    const BOOL same = MeasureSel(
        LetterMeasureRule{&CLetter::m_Size, LetterMeasure::HeightToDesign, LetterSameness::Rounds}, selection, &height);
    if (selection.GetSize() > 0)
        *value = DesignHeightInt(height);
    return same;
}

float CEmbText::GetMaxLetterHeightInDesign() const {
    float largest = 0.0f;
    for (const auto& letter : m_Letters)
        largest = std::max(largest, letter->LetterHeightToDesign(letter->GetHeight()));
    return largest;
}

float CEmbText::GetMaxLetterWidthInDesign() const {
    float largest = 0.0f;
    for (const auto& letter : m_Letters)
        largest = std::max(largest, letter->LetterWidthToDesign(letter->GetWidth()));
    return largest;
}

// ---- Setters.

void CEmbText::SetSelLetterSewAttrs(const CDWordArray& selection, const CLetterSewAttrChange& change) {
#define EMB_TEXT_APPLY_PAIR(pair, stem, kind, key, all, sel, each)                                 \
    ApplyTextAttrPair<&CLetter::m_##stem>(*this, selection, change.stem);
    EMB_LETTER_SEW_ATTRIBUTES(EMB_TEXT_APPLY_PAIR)
#undef EMB_TEXT_APPLY_PAIR
    RecalcLayout();
    m_bValid = FALSE;
    InvalidateLetters();
}

void CEmbText::SetTextAttrs(const CDWordArray& selection, const CTextAttrChange& change) {
    ApplyTextAttrPair<&CLetter::m_ShiftX>(*this, selection, change.m_ShiftX);
    if (change.m_ShiftY.m_bApply) {
        ApplyTextAttrPair<&CLetter::m_ShiftY>(*this, selection, change.m_ShiftY);
    } else if (change.m_bVertical && change.m_Vertical != m_bVertical) {
        // The shift across the writing direction changes its sense with the direction.
        for (INT_PTR j = 0; j < selection.GetSize(); ++j) {
            CLetter* letter = SelLetter(selection[j]);
            letter->m_ShiftY = -letter->m_ShiftY;
        }
    }
    ApplyTextAttrPair<&CLetter::m_Angle>(*this, selection, change.m_Angle);
    if (change.m_bTextSpacing)
        m_TextSpacing = change.m_TextSpacing;
    if (change.m_bLineSpacing)
        m_LineSpacing = change.m_LineSpacing;
    if (change.m_bVertical)
        m_bVertical = change.m_Vertical;
    if (change.m_bAlignment)
        m_Alignment = change.m_Alignment;
    RecalcLayout();
    m_bValid = FALSE;
    InvalidateLetters();
}

void CEmbText::SetSelRegionColor(const CDWordArray& selection, const std::vector<UINT>& colors) {
    CheckValues(selection, colors);
    for (INT_PTR j = 0; j < selection.GetSize(); ++j)
        SelLetter(selection[j])->SetRegionColor(colors[size_t(j)]);
    m_bValid = FALSE;
    InvalidateLetters();
}

void CEmbText::SetSelLineColor(const CDWordArray& selection, const std::vector<UINT>& colors) {
    CheckValues(selection, colors);
    for (INT_PTR j = 0; j < selection.GetSize(); ++j)
        SelLetter(selection[j])->m_LineColor = colors[size_t(j)];
    m_bValid = FALSE;
    InvalidateLetters();
}

void CEmbText::SetSelLineSew(const CDWordArray& selection, const std::vector<BOOL>& flags) {
    CheckValues(selection, flags);
    for (INT_PTR j = 0; j < selection.GetSize(); ++j)
        SelLetter(selection[j])->m_LineSew = flags[size_t(j)];
    RecalcLayout();
    m_bValid = FALSE;
    InvalidateLetters();
}

void CEmbText::SetSelRegionSew(const CDWordArray& selection, const std::vector<BOOL>& flags) {
    CheckValues(selection, flags);
    for (INT_PTR j = 0; j < selection.GetSize(); ++j)
        SelLetter(selection[j])->m_RegionSew = flags[size_t(j)];
    m_bValid = FALSE;
    InvalidateLetters();
}

void CEmbText::SetSelLineKind(const CDWordArray& selection, const std::vector<int>& kinds) {
    CheckValues(selection, kinds);
    for (INT_PTR j = 0; j < selection.GetSize(); ++j)
        SelLetter(selection[j])->m_LineKind = kinds[size_t(j)];
    RecalcLayout();
    m_bValid = FALSE;
    InvalidateLetters();
}

void CEmbText::SetSelRegionKind(const CDWordArray& selection, const std::vector<int>& kinds) {
    CheckValues(selection, kinds);
    for (INT_PTR j = 0; j < selection.GetSize(); ++j)
        SelLetter(selection[j])->m_RegionKind = kinds[size_t(j)];
    m_bValid = FALSE;
    InvalidateLetters();
}

void CEmbText::SetLineConnectionPointType(int type) {
    if (type == m_LineConnectionPointType)
        return;
    m_LineConnectionPointType = type;
    RecalcLayout();
    m_bValid = FALSE;
    InvalidateLetters();
}

void CEmbText::SetRegionConnectionPointType(int type) {
    if (type == m_RegionConnectionPointType)
        return;
    m_RegionConnectionPointType = type;
    RecalcLayout();
    m_bValid = FALSE;
    InvalidateLetters();
}

void CEmbText::SetSelLetterHeight(const CDWordArray& selection, const std::vector<float>& heights, BOOL keepMinimum) {
    CheckValues(selection, heights);
    for (INT_PTR j = 0; j < selection.GetSize(); ++j) {
        CLetter* letter = SelLetter(selection[j]);
        float design = letter->LetterHeightToDesign(heights[size_t(j)]);
        if (keepMinimum && design < letter->GetMinimumHeight())
            design = float(letter->GetMinimumHeight());
        // A letter of size 0 has no scale that gives it a height: it keeps its own.
        if (letter->m_Size != 0.0f)
            letter->m_Scale = letter->DesignHeightToLetter(design) / letter->m_Size;
        letter->BuildSewFig();
    }
    RecalcLayout();
    m_bValid = FALSE;
    InvalidateLetters();
}

// ---- Spacing and faces.

int CEmbText::GetTextSpacingInDesign() {
    return CEMath::round(m_bVertical ? LocalToDesignLengthY(m_TextSpacing) : LocalToDesignLengthX(m_TextSpacing));
}

int CEmbText::GetLineSpacingRounded() const { return CEMath::round(m_LineSpacing); }

BOOL CEmbText::GetAllTTFFaceName(CString& face) const {
    if (m_Letters.empty())
        return FALSE;
    const CLetter& first = *m_Letters.front();
    const CString common = FaceWithoutVerticalMark(first.GetFaceName());
    for (const auto& letter : m_Letters)
        if (!letter->IsTrueType() || FaceWithoutVerticalMark(letter->GetFaceName()) != common)
            return FALSE;
    LOGFONTA logFont{};
    face = first.GetTrueTypeFace(&logFont) ? FaceNameOf(logFont) : first.GetFaceName();
    return TRUE;
}

BOOL CEmbText::IsSelSameTTFFace(const CDWordArray& selection) const {
    if (selection.GetSize() == 0)
        return FALSE;
    const CString common = SelLetter(selection[0])->GetFaceName();
    for (INT_PTR k = 0; k < selection.GetSize(); ++k) {
        const CLetter* letter = SelLetter(selection[k]);
        if (!letter->IsTrueType() || letter->GetFaceName() != common)
            return FALSE;
    }
    return TRUE;
}

// ---- Fonts.

WORD CEmbText::ShapeCode(WORD code, int fontId) const {
    if (!m_bVertical || fontId == -1 || fontId >= 600)
        return code;
    if (code == 0x30FC)
        return 0xFF5C;
    if (code == 0xFF5C)
        return 0x30FC;
    return code;
}

CLetter* CEmbText::LetterOfFontClass(CLetterList& letters, size_t index, int fontId) {
    CLetter* current = letters[index].get();
    bool change = false;
    std::unique_ptr<CLetter> replacement;
    if (fontId == -1) {
        change = !current->IsTrueType();
        if (change)
            replacement = m_Services.Fonts().MakeTrueTypeLetter(*current);
    } else if (fontId >= 600) {
        change = !current->IsUserFontLetter();
        if (change)
            replacement = m_Services.Fonts().MakeUserFontLetter(*current);
    } else if ((fontId >= 0 && fontId <= 94) || (fontId >= 300 && fontId <= 599)) {
        change = current->IsTrueType() || current->IsUserFontLetter();
        if (change)
            replacement = std::make_unique<CLetter>(*current);
    }
    if (!change)
        return current;
    // Without the font library's letter classes the editor cannot letter at all.
    if (!replacement)
        throw CNotSupportedException("the letter class of the font is not available");
    replacement->SetText(current->GetText());
    letters[index] = std::move(replacement);
    return letters[index].get();
}

CLetter* CEmbText::ListLetter(const CLetterList& letters, int index) {
    if (index < 0 || size_t(index) >= letters.size())
        AfxThrowInvalidArgException();
    return letters[size_t(index)].get();
}

void CEmbText::ApplyLetterFont(CLetterList& letters, int index, WORD code, int fontId, const CMorvSew& glyph,
                               const CPolylineBufArray& regionContours, const CPolylineBufArray& lineContours,
                               const LOGFONTA* face, const COneLetter* shape) {
    ListLetter(letters, index);
    CLetter* letter = LetterOfFontClass(letters, size_t(index), fontId);
    if (fontId != -1) {
        letter->m_Code = code;
        letter->m_FontID = fontId;
        if (shape)
            letter->SetOneLetter(*shape, TRUE);
    } else {
        letter->SetShape(code, -1, glyph);
        if (face)
            letter->SetTrueTypeFace(*face);
        letter->SetGlyphRegion(regionContours);
        letter->SetGlyphOutline(lineContours);
    }
    m_bValid = FALSE;
    InvalidateLetters();
}

void CEmbText::SetLetterFont(int index, WORD code, int fontId, const CMorvSew& glyph,
                             const CPolylineBufArray& regionContours, const CPolylineBufArray& lineContours,
                             const LOGFONTA* face, const COneLetter* shape) {
    ApplyLetterFont(m_Letters, index, code, fontId, glyph, regionContours, lineContours, face, shape);
}

void CEmbText::ReportGlyphFailure() {
    if (m_Services.pApplication)
        m_Services.pApplication->ShowMessage(kTextGlyphFailedMessage);
    if (IDesignView* view = m_Services.ViewIfAny())
        view->SetTrueTypeConversionOK(FALSE);
}

BOOL CEmbText::MakeGlyph(LOGFONTA& face, WORD code, UINT color, CMorvSew& glyph, CPolylineBufArray& regionContours,
                         CPolylineBufArray& lineContours) {
    IFontServices& fonts = m_Services.Fonts();
    if (m_bVertical)
        SetFaceName(face, fonts.GetVerticalFace(FaceNameOf(face)));
    return fonts.MakeTrueTypeGlyphRegion(&face, code, color, &glyph) &&
           fonts.MakeTrueTypeGlyphOutline(&face, code, color, &glyph, &regionContours, &lineContours);
}

void CEmbText::SetFont(const CDWordArray& selection, const std::vector<int>& fontIds, std::vector<LOGFONTA>& faces) {
    GiveFonts(m_Letters, selection, fontIds, faces);
    RecalcLayout();
    m_bValid = FALSE;
    InvalidateLetters();
}

BOOL CEmbText::GetAllFont(int* fontId, LOGFONTA* face) const {
    const int n = GetLetterCount();
    if (n < 1)
        return FALSE;
    const CLetter& last = *m_Letters[size_t(n - 1)];
    *fontId = last.m_FontID;
    const CString common = FaceWithoutVerticalMark(last.GetFaceName());
    for (int i = n - 1; i >= 0; --i) {
        const CLetter& letter = *m_Letters[size_t(i)];
        if (letter.m_FontID != last.m_FontID)
            return FALSE;
        if (letter.m_FontID == -1 && FaceWithoutVerticalMark(letter.GetFaceName()) != common)
            return FALSE;
        letter.GetTrueTypeFace(face);
    }
    return TRUE;
}

BOOL CEmbText::GetSelFont(const CDWordArray& selection, int* fontId, LOGFONTA* face) const {
    const INT_PTR n = selection.GetSize();
    if (n < 1)
        return FALSE;
    const CLetter& last = *SelLetter(selection[n - 1]);
    *fontId = last.m_FontID;
    const CString common = FaceWithoutVerticalMark(last.GetFaceName());
    // The face reported is that of the selected letter with the lowest index.
    int lowest = -1;
    for (INT_PTR k = n - 1; k >= 0; --k) {
        const int index = int(selection[k]);
        const CLetter& letter = *GetLetter(index);
        if (letter.m_FontID != last.m_FontID)
            return FALSE;
        if (letter.m_FontID == -1 && FaceWithoutVerticalMark(letter.GetFaceName()) != common)
            return FALSE;
        if (lowest < 0 || index < lowest) {
            LOGFONTA logFont{};
            if (letter.GetTrueTypeFace(&logFont)) {
                *face = logFont;
                lowest = index;
            }
        }
    }
    return TRUE;
}

BOOL CEmbText::GetEachFont(const CDWordArray& selection, std::vector<int>& fontIds,
                           std::vector<LOGFONTA>& faces) const {
    const INT_PTR n = selection.GetSize();
    if (n < 1)
        return FALSE;
    fontIds.resize(size_t(n));
    faces.resize(size_t(n));
    const CLetter& last = *SelLetter(selection[n - 1]);
    BOOL same = TRUE;
    for (INT_PTR k = n - 1; k >= 0; --k) {
        const CLetter& letter = *SelLetter(selection[k]);
        fontIds[size_t(k)] = letter.m_FontID;
        letter.GetTrueTypeFace(&faces[size_t(k)]);
        if (letter.m_FontID != last.m_FontID)
            same = FALSE;
        else if (letter.m_FontID == -1 && k < n - 1 &&
                 letter.GetFaceName() != SelLetter(selection[k + 1])->GetFaceName())
            same = FALSE;
    }
    return same;
}
