// Text on a path: the layout along the path's outline, the record, and the geometry operations,
// which go through the path since the path carries the text.
#include "editor/model/lettering/EmbAText.h"
#include "editor/model/lettering/internal/LetterPoints.h"

#include "editor/model/lettering/EmbNText.h"
#include "editor/model/lettering/FontServices.h"
#include "editor/model/objects/base/RecordMedium.h"
#include "editor/model/objects/path/EmbPath.h"

#include "platform/core/archive/Archive.h"
#include "platform/core/base/Exceptions.h"

#include <cmath>

IMPLEMENT_SERIAL(CEmbAText, CEmbText, 0)

namespace {

// Design files up to this version kept the first letter unshifted; before the next one the record
// had no small-text mark and TrueType letters stood on a taller box.
constexpr int kPathTextNoFirstShiftVersion = 60;
constexpr int kPathTextSmallMarkVersion = 70;

// The anchor code of the middle of a letter's left edge (vertical writing, standing on the path).
constexpr int kPathTextAnchorMiddleLeft = 3;

[[noreturn]] void PathTextRecordDamaged(const char* what) {
    throw CArchiveException(CArchiveException::genericException, CString(what));
}

int PathTextWord(CArchive& ar) {
    WORD v = 0;
    ar >> v;
    return int(v);
}

// A letter written with a vertical TrueType face advances by its width in any writing direction.
bool PathTextTurnedFace(const CLetter& letter) { return letter.IsTrueType() && letter.IsVerticalFace(); }

} // namespace

CEmbAText::CEmbAText() { m_bValid = FALSE; }

CEmbAText::CEmbAText(const CEmbText& source, int hAlign, int vAlign, int orientation, BOOL reverse, CEmbPath* path)
    : CEmbText(source), m_pPath(path), m_HAlign(hAlign), m_VAlign(vAlign), m_Orientation(orientation),
      m_bReverse(reverse), m_bFromSmallText(dynamic_cast<const CEmbSText*>(&source) ? TRUE : FALSE) {
    m_bValid = FALSE;
}

CEmbAText::CEmbAText(const CEmbAText& other)
    : CEmbText(other), CFittedText(other), m_pPath(other.m_pPath), m_HAlign(other.m_HAlign),
      m_VAlign(other.m_VAlign), m_Orientation(other.m_Orientation), m_bReverse(other.m_bReverse),
      m_Offset(other.m_Offset), m_bFromSmallText(other.m_bFromSmallText) {}

CEmbAText::~CEmbAText() = default;

std::unique_ptr<CEmbObj> CEmbAText::Clone() const { return std::make_unique<CEmbAText>(*this); }

// ---- The fit.

float CEmbAText::GetPathParam(float extra) const {
    const float o = m_Offset;
    float p = 0.0f;
    switch (m_HAlign) {
    case AlignStart:
        p = m_bReverse ? 1.0f - o : o;
        break;
    case AlignCentre:
    case AlignScaled:
    case AlignSpaced:
        p = m_bReverse ? 0.5f - o : 0.5f + o;
        break;
    case AlignEnd:
        p = m_bReverse ? 0.0f - o : 1.0f + o;
        break;
    default:
        return 0.0f;
    }
    return p + extra;
}

void CEmbAText::LayoutOnPath(float extra) {
    if (!m_pPath)
        return;
    CEmbPath& path = *m_pPath;
    const float flip = ((m_Trans.Det() < 0) != (m_bReverse != 0)) ? 180.0f : 0.0f;

    // Faces first, all in one pass under the progress bar.
    const int mismatched = CountMismatchedFaces(m_Letters);
    if (mismatched > 0) {
        IFontServices* fonts = m_Services.pFonts;
        if (fonts)
            fonts->BeginTrueTypeProgress(2 * mismatched);
        m_bFaceFailureReported = false;
        for (auto& letter : m_Letters)
            MatchFaceToDirection(*letter);
        if (fonts)
            fonts->EndTrueTypeProgress();
    }

    // The run along the writing direction: a letter's advance, and a length in design units.
    const bool vertical = m_bVertical != 0;
    auto advance = [vertical](const CLetter& letter) {
        return !vertical || PathTextTurnedFace(letter) ? letter.GetWidth() : letter.GetHeight();
    };
    auto toDesign = [this, vertical](float length) {
        return vertical ? LocalToDesignLengthY(length) : LocalToDesignLengthX(length);
    };
    const int n = GetLetterCount();
    float shifts = 0.0f, advances = 0.0f;
    for (const auto& letter : m_Letters) {
        shifts += letter->m_ShiftX;
        advances += advance(*letter);
    }
    const float sShifts = toDesign(shifts);
    float sAdvance = toDesign(advances);
    float sGaps = toDesign(shifts + float(n > 0 ? n - 1 : 0) * m_TextSpacing);
    const float sGapsClosed = toDesign(shifts + float(n) * m_TextSpacing);

    float p = GetPathParam(extra);
    const int length = path.GetOutlineLength();
    const BOOL open = path.IsOpen();
    // Back against the run direction.
    auto back = [&](float distance) { p = path.OffsetOutlineParam(p, m_bReverse, LetterTrunc(distance)); };
    switch (m_HAlign) {
    case AlignCentre:
        back((sGaps + sAdvance) / 2);
        break;
    case AlignEnd:
        back(sGaps + sAdvance);
        break;
    case AlignScaled: {
        const float divisor = sAdvance + (open ? sGaps : sGapsClosed);
        float k = divisor > 0 ? float(length) / divisor : 1.0f;
        // Letters of no measurable width (a damaged record) would scale the text past any number.
        if (!std::isfinite(k))
            k = 1.0f;
        m_Trans.Scale(k, k);
        sGaps *= k;
        sAdvance *= k;
        back((sGaps + sAdvance) / 2);
        break;
    }
    case AlignSpaced: {
        const float g = float(length) - (sAdvance + sShifts);
        const float local = vertical ? DesignToLocalLengthY(g) : DesignToLocalLengthX(g);
        if (open) {
            if (n > 1)
                m_TextSpacing = local / float(n - 1);
            sGaps = g;
        } else if (n > 0) {
            m_TextSpacing = local / float(n);
            sGaps = g * float(n - 1) / float(n);
        }
        back((sGaps + sAdvance) / 2);
        break;
    }
    default:
        break;
    }

    const BOOL forward = !m_bReverse;
    for (int i = 0; i < n; ++i) {
        CLetter& letter = *m_Letters[size_t(i)];
        const float a = advance(letter);
        const float step = i == 0 ? a / 2 + letter.m_ShiftX
                                  : advance(*m_Letters[size_t(i - 1)]) / 2 + m_TextSpacing + letter.m_ShiftX + a / 2;
        p = path.OffsetOutlineParam(p, forward, LetterTrunc(toDesign(step)));
        const CPoint at = path.GetOutlinePoint(p);
        const bool turnedFace = PathTextTurnedFace(letter);
        const float base = vertical && !turnedFace ? -90.0f : 0.0f;
        const float line = path.GetOutlineAngle(p) + flip + base;
        letter.m_LayoutX = float(at.x);
        letter.m_LayoutY = float(at.y);
        if (m_Orientation == 1) {
            letter.m_LayoutAngle = flip + (turnedFace ? 90.0f : 0.0f);
            letter.m_BaselineAngle = line;
        } else {
            letter.m_LayoutAngle = letter.m_BaselineAngle = line;
        }
    }
    m_bValid = FALSE;
    InvalidateLetters();
}

void CEmbAText::RecalcLayout() {
    LayoutOnPath(0.0f);
    UpdateLetterFrames();
    UpdateFrameCorners();
    m_bValid = FALSE;
    InvalidateLetters();
}

void CEmbAText::MoveAlongPath(float change) {
    if (m_bReverse)
        m_Offset -= change;
    else
        m_Offset += change;
    RecalcLayout();
}

void CEmbAText::SetFitAttributes(int hAlign, int vAlign, int orientation, BOOL reverse, float offset) {
    m_HAlign = hAlign;
    m_VAlign = vAlign;
    m_Orientation = orientation;
    m_bReverse = reverse;
    m_Offset = offset;
    RecalcLayout();
}

void CEmbAText::GetPlacement(CAffineTrans& trans, float& spacing) const {
    trans = m_Trans;
    spacing = m_TextSpacing;
}

void CEmbAText::SetPlacement(const CAffineTrans& trans, float spacing) {
    m_Trans = trans;
    m_TextSpacing = spacing;
    m_bValid = FALSE;
    InvalidateLetters();
}

void CEmbAText::KeepAlignmentOnResize(float d) {
    const float along = m_bVertical ? LocalToDesignLengthY(d) : LocalToDesignLengthX(d);
    const int length = m_pPath ? m_pPath->GetOutlineLength() : 0;
    float fraction = 0.0f;
    // A path without length has no fraction to keep the alignment by.
    if (length != 0) {
        if (m_HAlign == AlignEnd)
            fraction = along / float(length);
        else if (m_HAlign == AlignCentre)
            fraction = along / (2.0f * float(length));
    }
    if (m_bReverse)
        fraction = -fraction;
    MoveAlongPath(fraction);
}

std::unique_ptr<CEmbObj> CEmbAText::MakeReleasedText() {
    std::unique_ptr<CEmbNText> text = m_bFromSmallText ? std::make_unique<CEmbSText>() : std::make_unique<CEmbNText>();
    static_cast<CEmbText&>(*text) = *this;
    // The released text stands in the middle of the design page.
    float x = 1000.0f, y = 1000.0f;
    m_Trans.InverseTransform(&x, &y);
    text->m_BaseX = x;
    text->m_BaseY = y;
    text->RecalcLayout();
    return text;
}

// ---- Letters.

int CEmbAText::GetLetterAnchor() const {
    if (m_VAlign == 1)
        return CLetter::AnchorCentre;
    if (m_VAlign == 2)
        return m_bVertical ? CLetter::AnchorMiddleRight : CLetter::AnchorTopCentre;
    return m_bVertical ? kPathTextAnchorMiddleLeft : CLetter::AnchorBottomCentre;
}

int CEmbAText::GetVerticalFaceAnchor() const {
    if (m_VAlign == 1)
        return CLetter::AnchorCentre;
    if (m_VAlign == 2)
        return CLetter::AnchorTopCentre;
    return CLetter::AnchorBottomCentre;
}

void CEmbAText::AppendLetterPlacement(const CLetter& letter, CAffineTrans& trans, BOOL withOwner) {
    // The layout put the letter in design space: of the placement only its scaling and mirror
    // apply, not its turn or its place.
    if (withOwner)
        AppendUnrotatedOwner(trans, m_Trans);
    trans.Rotate(letter.m_LayoutAngle);
    trans.Translate(letter.m_LayoutX, letter.m_LayoutY);
}

// ---- Geometry.

void CEmbAText::Move(int dx, int dy) {
    if (m_bMoved)
        return;
    m_bMoved = TRUE;
    // The path's move lays the text out again and carries its stamps; moving them here as well
    // would move them twice.
    if (m_pPath)
        m_pPath->Move(dx, dy);
    m_bValid = FALSE;
    InvalidateLetters();
}

void CEmbAText::MoveShape(int dx, int dy) {
    if (m_bMoved)
        return;
    m_bMoved = TRUE;
    if (m_pPath)
        m_pPath->MoveShape(dx, dy);
    m_bValid = FALSE;
    InvalidateLetters();
}

void CEmbAText::Scale(int cx, int cy, float sx, float sy) {
    const bool mirror = (sx == 1.0f && sy == -1.0f) || (sx == -1.0f && sy == 1.0f);
    if (sx != sy && !mirror)
        return;
    CEmbObj::Scale(cx, cy, sx, sy);
    RecalcLayout();
}

// ---- Record.

void CEmbAText::Serialize(CArchive& ar) {
    if (ar.IsStoring()) {
        StoreTextRecord(ar);
        ar << WORD(m_HAlign) << WORD(m_VAlign) << WORD(m_Orientation) << WORD(m_bReverse) << m_Offset
           << WORD(m_bFromSmallText);
        return;
    }
    TextRecord record = LoadTextRecord(ar);
    const bool memory = record.memory;
    const int version = record.version;
    const int hAlign = PathTextWord(ar);
    const int vAlign = PathTextWord(ar);
    const int orientation = PathTextWord(ar);
    const int reverse = PathTextWord(ar);
    float offset = 0.0f;
    ar >> offset;
    if (!std::isfinite(offset))
        PathTextRecordDamaged("a path text's offset is not a number");
    const int fromSmall = memory || version >= kPathTextSmallMarkVersion ? PathTextWord(ar) : 0;
    ApplyTextRecord(std::move(record));
    m_HAlign = hAlign;
    m_VAlign = vAlign;
    m_Orientation = orientation;
    m_bReverse = reverse;
    m_Offset = offset;
    m_bFromSmallText = fromSmall;
    m_bMoved = FALSE;
    if (!memory && version <= kPathTextNoFirstShiftVersion && !m_Letters.empty())
        m_Letters.front()->m_ShiftX = 0.0f;
    // Older TrueType letters stood on a taller box: the part of the height they lost goes to their
    // shift, by how the letters hang on the path.
    if (!memory && version < kPathTextSmallMarkVersion && !m_bVertical && (m_VAlign == 1 || m_VAlign == 2))
        for (auto& letter : m_Letters)
            if (letter->IsTrueType())
                letter->AdjustShiftForOldHeight(m_VAlign);
    m_bValid = FALSE;
}
