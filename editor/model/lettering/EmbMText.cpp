// The monogram: its layout along one line, the letter codes of the positional fonts, its record
// and the frame ornament of older design files split off into a punched object.
#include "editor/model/lettering/EmbMText.h"
#include "editor/model/lettering/internal/LetterPoints.h"

#include "editor/model/objects/base/StampList.h"
#include "editor/model/objects/punch/EmbPunch.h"
#include "editor/model/objects/punch/PunchAttributes.h"

#include "geometry/EMath.h"

#include "platform/core/archive/Archive.h"
#include "platform/core/base/Exceptions.h"

#include <cmath>
#include <memory>
#include <utility>
#include <vector>

IMPLEMENT_SERIAL(CEmbMText, CEmbText, 0)

namespace {

// The code offsets of the middle and the right letter in a positional font.
constexpr int kMonogramMiddleOffset = 32;
constexpr int kMonogramRightOffset = 64;

// The offset a letter's code carries in a positional font: one letter is a middle letter, two
// are a left and a right one, of three or more the second and third are middle and right.
int MonogramPositionOffset(int count, int index) {
    if (count == 1)
        return kMonogramMiddleOffset;
    if (count == 2)
        return index == 1 ? kMonogramRightOffset : 0;
    if (index == 1)
        return kMonogramMiddleOffset;
    if (index == 2)
        return kMonogramRightOffset;
    return 0;
}

float MonogramFloat(CArchive& ar) {
    float v = 0.0f;
    ar >> v;
    if (!std::isfinite(v))
        throw CArchiveException(CArchiveException::genericException,
                                CString("a monogram's base point is not a number"));
    return v;
}

// Whether the sewing order holds the part of the object, and where.
POSITION FindMonogramPart(CSewOrderList& order, const CEmbObj* object, int part) {
    for (POSITION pos = order.GetHeadPosition(); pos;) {
        const POSITION here = pos;
        const CSewOrderElement& element = order.GetNext(pos);
        if (element.m_pObject == object && element.m_nPart == part)
            return here;
    }
    return nullptr;
}

} // namespace

CEmbMText::CEmbMText() {
    m_bValid = FALSE;
}

CEmbMText::CEmbMText(const CDesignServices& services, CLetterList letters, BOOL ornament, int legacyValue,
                     const CLineStarts& lineStarts, int baseX, int baseY, int textSpacing, int lineSpacing,
                     int alignment, BOOL vertical, int lineConnectionPointType, int regionConnectionPointType)
    : CEmbText(services, std::move(letters), lineStarts, textSpacing, lineSpacing, alignment, vertical,
               lineConnectionPointType, regionConnectionPointType, FALSE, FALSE, 2, 1),
      m_BaseX(float(baseX)), m_BaseY(float(baseY)), m_bOrnament(ornament), m_LegacyValue(legacyValue) {}

CEmbMText::CEmbMText(const CEmbMText& other)
    : CEmbText(other), m_BaseX(other.m_BaseX), m_BaseY(other.m_BaseY), m_bOrnament(other.m_bOrnament),
      m_LegacyValue(other.m_LegacyValue) {}

CEmbMText::~CEmbMText() = default;

std::unique_ptr<CEmbObj> CEmbMText::Clone() const {
    return std::make_unique<CEmbMText>(*this);
}

// ---- Record.

void CEmbMText::Serialize(CArchive& ar) {
    if (ar.IsStoring()) {
        StoreTextRecord(ar);
        // An ornament is never written: it is a punched object of its own once split off.
        m_bOrnament = 0;
        ar << m_BaseX << m_BaseY << int(m_bOrnament) << m_LegacyValue;
        return;
    }
    TextRecord record = LoadTextRecord(ar);
    const float x = MonogramFloat(ar);
    const float y = MonogramFloat(ar);
    int ornament = 0, legacy = 0;
    ar >> ornament >> legacy;
    ApplyTextRecord(std::move(record));
    m_BaseX = x;
    m_BaseY = y;
    m_bOrnament = ornament;
    m_LegacyValue = legacy;
    m_bOrnamentPending = FALSE;
    m_pOrnamentLetter = nullptr;
    m_OrnamentFig.RemoveAll();
    RecalcLayout();
    // A record that names an ornament but holds no letter has nothing to split off.
    if (ornament != 0 && !m_Letters.empty()) {
        m_pOrnamentLetter = m_Letters.back().get();
        // Taken after the layout, in its place; the split centres it on the monogram anyway.
        m_pOrnamentLetter->GetSewFigure(m_OrnamentFig);
        m_bOrnamentPending = TRUE;
    }
    m_bValid = FALSE;
}

// ---- Layout.

void CEmbMText::LayoutLetters() {
    float x = m_BaseX;
    for (auto& letter : m_Letters) {
        x += letter->m_ShiftX;
        const float width = letter->GetWidth();
        letter->m_LayoutX = x + width / 2;
        letter->m_LayoutY = m_BaseY;
        letter->m_LayoutAngle = letter->m_BaselineAngle = 0.0f;
        x += width;
    }
    m_bValid = FALSE;
}

void CEmbMText::RecalcLayout() {
    LayoutLetters();
    UpdateLetterFrames();
    m_bValid = FALSE;
}

CPoint CEmbMText::GetBasePoint() {
    float x = 0.0f, y = 0.0f;
    m_Trans.Transform(m_BaseX, m_BaseY, &x, &y);
    return CPoint(LetterTrunc(x), LetterTrunc(y));
}

// ---- Heights and fonts.

BOOL CEmbMText::GetAllLetterHeight(float* value) const {
    if (m_Letters.empty())
        return FALSE;
    *value = m_Letters[size_t(ReferenceLetterIndex())]->GetHeight();
    return TRUE;
}

BOOL CEmbMText::GetAllLetterHeightInDesign(int* value) const {
    if (m_Letters.empty())
        return FALSE;
    const CLetter& letter = *m_Letters[size_t(ReferenceLetterIndex())];
    *value = CEMath::round(letter.LetterHeightToDesign(letter.GetHeight()));
    return TRUE;
}

void CEmbMText::SetFont(const CDWordArray& selection, const std::vector<int>& fontIds,
                        std::vector<LOGFONTA>& faces) {
    // The text base turns faces and shapes to vertical writing when the flag is set; a monogram
    // (even one whose record says vertical) never writes vertically.
    const BOOL vertical = m_bVertical;
    m_bVertical = FALSE;
    try {
        GiveFonts(m_Letters, selection, fontIds, faces);
    } catch (...) {
        m_bVertical = vertical;
        throw;
    }
    m_bVertical = vertical;
    RecalcLayout();
    m_bValid = FALSE;
    InvalidateLetters();
}

BOOL CEmbMText::IsPositionalFont(int fontId) {
    return fontId == 400 || fontId == 401 ? TRUE : FALSE;
}

void CEmbMText::ConvertCodesForFonts(const CDWordArray& selection, const std::vector<int>& fontIds) {
    CheckValues(selection, fontIds);
    const int n = GetLetterCount();
    for (INT_PTR j = 0; j < selection.GetSize(); ++j) {
        const int index = int(selection[j]);
        CLetter* letter = GetLetter(index);
        const BOOL from = IsPositionalFont(letter->m_FontID);
        const BOOL to = IsPositionalFont(fontIds[size_t(j)]);
        const int offset = MonogramPositionOffset(n, index);
        if (from && !to)
            letter->m_Code = WORD(letter->m_Code - offset);
        else if (!from && to)
            letter->m_Code = WORD(letter->m_Code + offset);
    }
}

// ---- Geometry.

void CEmbMText::Move(int dx, int dy) {
    CEmbObj::Move(dx, dy);
    for (CStampInfo& stamp : m_Stamps)
        stamp.MovePos(dx, dy);
    UpdateLetterFrames();
}

void CEmbMText::MoveShape(int dx, int dy) {
    CEmbObj::MoveShape(dx, dy);
    UpdateLetterFrames();
}

void CEmbMText::Scale(int cx, int cy, float sx, float sy) {
    CEmbObj::Scale(cx, cy, sx, sy);
    MirrorStamps(m_Stamps, cx, cy, sx, sy);
    UpdateLetterFrames();
}

void CEmbMText::Rotate(int cx, int cy, float angle) {
    CEmbObj::Rotate(cx, cy, angle);
    TurnStamps(m_Stamps, cx, cy, angle);
    UpdateLetterFrames();
}

// ---- The ornament of older design files.

BOOL CEmbMText::SplitOrnament() {
    if (!m_bOrnamentPending || !m_pOrnamentLetter || m_Letters.empty() ||
        m_Letters.back().get() != m_pOrnamentLetter)
        return TRUE;
    IDesignDocument& document = Document();
    CSewOrderList& order = document.GetSewOrderList();
    const int n = GetLetterCount();

    std::unique_ptr<CLetter> ornament = std::move(m_Letters.back());
    m_Letters.pop_back();
    RecalcLayout();

    auto punch = std::make_unique<CEmbPunch>(m_Services, CRect(0, 0, 0, 0), m_OrnamentFig);
    punch->SetColor(ornament->m_RegionColor);
    punch->SetBlockKind(ornament->m_RegionKind);
    CPunchAttributes values;
    CPunchAttrSet apply;
    auto put = [&values, &apply](PunchAttr attr, int value) {
        apply.Set(attr);
        values.SetInt(attr, value);
    };
    put(PunchAttr::UseUnderSew, 0);
    put(PunchAttr::UnderSewType, 0);
    put(PunchAttr::UnderSewDensity, 1);
    put(PunchAttr::ThreadDensity, ornament->m_RegionDensity);
    put(PunchAttr::TatamiPitch, ornament->m_RegionFillPitch);
    put(PunchAttr::TatamiDeviation, ornament->m_RegionFillFrequency);
    put(PunchAttr::UseTurningPattern, ornament->m_RegionFillTurningType);
    put(PunchAttr::UseHalfStitch, ornament->m_RegionHalfStitch);
    apply.Set(PunchAttr::TilePat);
    values.GetTilePattern(PunchAttr::TilePat) = ornament->m_RegionTilePat;
    put(PunchAttr::TileWidth, ornament->m_RegionTileWidth);
    put(PunchAttr::TileHeight, ornament->m_RegionTileHeight);
    put(PunchAttr::TileOffsetDir, ornament->m_RegionTileOffsetDir);
    put(PunchAttr::TileRowOffset, ornament->m_RegionTileRowOffset);
    put(PunchAttr::TileColumnOffset, ornament->m_RegionTileColumnOffset);
    put(PunchAttr::TileDirection, ornament->m_RegionTileDir);
    put(PunchAttr::UseTileTatami, ornament->m_RegionTileUseStepPitchFrequency);
    put(PunchAttr::PullCompLength, ornament->m_RegionPullCompensation);
    punch->SetPunchAttributes(values, apply);

    const CRect from = *punch->GetBoundRect();
    const CRect to = m_rcBound;
    punch->Move((to.left + to.right) / 2 - (from.left + from.right) / 2,
                (to.top + to.bottom) / 2 - (from.top + from.bottom) / 2);

    CEmbPunch* added = punch.get();
    if (!document.AppendObject(added)) {
        // No object list to take it: the monogram keeps its ornament for a later split.
        m_Letters.push_back(std::move(ornament));
        RecalcLayout();
        return FALSE;
    }
    punch.release();

    if (const POSITION line = FindMonogramPart(order, this, 2 * n - 1)) {
        const CSewOrderList& parts = *added->GetSewOrderList();
        for (POSITION pos = parts.GetHeadPosition(); pos;)
            order.InsertBefore(line, parts.GetNext(pos));
        order.RemoveAt(line);
    }
    if (const POSITION region = FindMonogramPart(order, this, 2 * n - 2))
        order.RemoveAt(region);

    m_bOrnament = FALSE;
    m_bOrnamentPending = FALSE;
    m_pOrnamentLetter = nullptr;
    m_OrnamentFig.RemoveAll();
    return TRUE;
}
