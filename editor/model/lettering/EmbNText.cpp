// The ordinary and small text: the line layout from the base point with the TrueType faces
// matched to the writing direction, and the geometry operations that lay the text out again.
#include "editor/model/lettering/EmbNText.h"

#include "editor/model/lettering/FontServices.h"
#include "editor/model/lettering/internal/LetterRecord.h"

#include "platform/core/archive/Archive.h"
#include "platform/core/base/Exceptions.h"

#include <algorithm>
#include <climits>
#include <cmath>

IMPLEMENT_SERIAL(CEmbNText, CEmbText, 0)
IMPLEMENT_SERIAL(CEmbSText, CEmbNText, 0)

namespace {

// Design files up to this version kept the first letter of a line unshifted; from the other on,
// name fields have frame letters.
constexpr int kNoFirstShiftVersion = 60;
constexpr int kFrameLettersVersion = 90;

// Truncation toward zero held to the int range: a wild letter size read from a file must not make
// the conversion undefined.
int LayoutTrunc(double v) {
    if (!(v == v))
        return 0;
    return int(std::clamp(v, double(INT_MIN), double(INT_MAX)));
}

// A TrueType letter written with its vertical face stands turned in vertical writing.
bool StandsTurned(const CLetter& letter, BOOL vertical) {
    return vertical && letter.IsTrueType() && letter.IsVerticalFace();
}

} // namespace

CEmbNText::CEmbNText() = default;

CEmbNText::CEmbNText(const CDesignServices& services, CLetterList letters, const CLineStarts& lineStarts, int baseX,
                     int baseY, int textSpacing, int lineSpacing, int alignment, BOOL vertical,
                     int lineConnectionPointType, int regionConnectionPointType, BOOL frame, BOOL frameMode,
                     int frameVPlacement, int frameHPlacement)
    : CEmbText(services, std::move(letters), lineStarts, textSpacing, lineSpacing, alignment, vertical,
               lineConnectionPointType, regionConnectionPointType, frame, frameMode, frameVPlacement,
               frameHPlacement),
      m_BaseX(float(baseX)), m_BaseY(float(baseY)) {}

CEmbNText::CEmbNText(const CEmbNText& other) : CEmbText(other), m_BaseX(other.m_BaseX), m_BaseY(other.m_BaseY) {}

CEmbNText& CEmbNText::operator=(const CEmbNText& other) {
    if (this == &other)
        return *this;
    CEmbText::operator=(other);
    m_BaseX = other.m_BaseX;
    m_BaseY = other.m_BaseY;
    return *this;
}

std::unique_ptr<CEmbObj> CEmbNText::Clone() const { return std::make_unique<CEmbNText>(*this); }

CPoint CEmbNText::GetBasePoint() {
    float x = 0.0f, y = 0.0f;
    m_Trans.Transform(m_BaseX, m_BaseY, &x, &y);
    return CPoint(LayoutTrunc(x), LayoutTrunc(y));
}

std::vector<CEmbNText::LineRange> CEmbNText::DivideLines(size_t count) const {
    std::vector<LineRange> lines;
    size_t cursor = 0, first = 0;
    do {
        // Entries behind the line's first letter (a list out of order) start nothing.
        while (cursor < m_LineStarts.size() && m_LineStarts[cursor] < first)
            ++cursor;
        int advances = 0;
        while (cursor < m_LineStarts.size() && m_LineStarts[cursor] == first) {
            ++advances;
            ++cursor;
        }
        const size_t end = cursor < m_LineStarts.size() ? std::min<size_t>(m_LineStarts[cursor], count) : count;
        lines.push_back(LineRange{first, end, advances});
        first = end;
    } while (first < count);
    return lines;
}

void CEmbNText::GetFirstSelectedOfEachLine(const CDWordArray& selection, CDWordArray& out) {
    for (const LineRange& line : DivideLines(m_Letters.size())) {
        bool found = false;
        DWORD least = 0;
        for (INT_PTR i = 0; i < selection.GetSize(); ++i)
            if (selection[i] >= line.first && selection[i] < line.end && (!found || selection[i] < least)) {
                least = selection[i];
                found = true;
            }
        if (found)
            out.Add(least);
    }
}

void CEmbNText::LayoutLetters(CLetterList& letters) {
    const int mismatched = CountMismatchedFaces(letters);
    IFontServices* fonts = m_Services.pFonts;
    if (mismatched > 0 && fonts)
        fonts->BeginTrueTypeProgress(2 * mismatched);
    m_bFaceFailureReported = false;
    if (m_bVertical)
        LayoutVertical(letters);
    else
        LayoutHorizontal(letters);
    if (mismatched > 0 && fonts)
        fonts->EndTrueTypeProgress();
}

void CEmbNText::LayoutHorizontal(CLetterList& letters) {
    float y = m_BaseY;
    float previousDescent = 0.0f;
    for (const LineRange& line : DivideLines(letters.size())) {
        float width = 0.0f, ascent = 0.0f, descent = 0.0f;
        for (size_t i = line.first; i < line.end; ++i) {
            CLetter& letter = *letters[i];
            MatchFaceToDirection(letter);
            width += letter.m_ShiftX + letter.GetWidth() + (i > line.first ? m_TextSpacing : 0.0f);
            ascent = std::max(ascent, letter.GetAscent());
            descent = std::max(descent, letter.GetDescent());
        }
        y += float(double(LayoutTrunc((ascent + previousDescent) * m_LineSpacing / 100.0)) * line.advances);
        previousDescent = descent;
        float x = m_Alignment == 1 ? m_BaseX - width / 2 : m_Alignment == 2 ? m_BaseX - width : m_BaseX;
        for (size_t i = line.first; i < line.end; ++i) {
            CLetter& letter = *letters[i];
            x += letter.m_ShiftX + (i > line.first ? m_TextSpacing : 0.0f);
            const float w = letter.GetWidth();
            letter.m_LayoutX = x + w / 2;
            letter.m_LayoutY = y;
            letter.m_LayoutAngle = letter.m_BaselineAngle = 0.0f;
            x += w;
        }
    }
}

void CEmbNText::LayoutVertical(CLetterList& letters) {
    float x = m_BaseX;
    float previousWidth = 0.0f;
    for (const LineRange& line : DivideLines(letters.size())) {
        float length = 0.0f, columnWidth = 0.0f;
        for (size_t i = line.first; i < line.end; ++i) {
            CLetter& letter = *letters[i];
            MatchFaceToDirection(letter);
            const bool turned = StandsTurned(letter, m_bVertical);
            length += letter.m_ShiftX + (turned ? letter.GetWidth() : letter.GetHeight()) +
                      (i > line.first ? m_TextSpacing : 0.0f);
            columnWidth = std::max(columnWidth, turned ? letter.GetHeight() : letter.GetWidth());
        }
        const float w = line.first == 0 ? columnWidth : (columnWidth + previousWidth) / 2;
        x -= float(double(LayoutTrunc(m_LineSpacing * w / 100.0)) * line.advances);
        previousWidth = columnWidth;
        float y = m_Alignment == 1 ? m_BaseY - length / 2 : m_Alignment == 2 ? m_BaseY - length : m_BaseY;
        for (size_t i = line.first; i < line.end; ++i) {
            CLetter& letter = *letters[i];
            y += letter.m_ShiftX + (i > line.first ? m_TextSpacing : 0.0f);
            const bool turned = StandsTurned(letter, m_bVertical);
            const float advance = turned ? letter.GetWidth() : letter.GetHeight();
            letter.m_LayoutX = x;
            letter.m_LayoutY = y + advance / 2;
            letter.m_LayoutAngle = letter.m_BaselineAngle = turned ? 90.0f : 0.0f;
            y += advance;
        }
    }
}

void CEmbNText::RecalcLayout() {
    LayoutLetters(m_Letters);
    UpdateLetterFrames();
    UpdateFrameCorners();
    m_bValid = FALSE;
}

void CEmbNText::LayoutFrameLetters() {
    if (!m_bFrame)
        return;
    LayoutLetters(m_FrameLetters);
    m_bValid = FALSE;
}

void CEmbNText::MakeFrameLetters() {
    const CAffineTrans placement = m_Trans;
    m_Trans = CAffineTrans();
    RecalcLayout();
    m_FrameLetters.clear();
    for (const auto& letter : m_Letters) {
        auto copy = letter->Clone();
        copy->SetText(this);
        m_FrameLetters.push_back(std::move(copy));
    }
    LayoutFrameLetters();
    CalcFrameRect();
    m_Trans = placement;
    RecalcLayout();
}

void CEmbNText::CalcFrameRect() {
    if (m_FrameLetters.empty())
        return;
    float left = 0, top = 0, right = 0, bottom = 0;
    bool first = true;
    for (const auto& letter : m_FrameLetters) {
        CFPoint inner[4], outer[4];
        letter->GetBoxCorners(TRUE, FALSE, &inner[0], &inner[1], &inner[2], &inner[3]);
        letter->GetBoxCorners(FALSE, FALSE, &outer[0], &outer[1], &outer[2], &outer[3]);
        for (int c = 0; c < 4; ++c) {
            if (first) {
                left = right = outer[c].x;
                top = bottom = inner[c].y;
                first = false;
            }
            top = std::min(top, inner[c].y);
            bottom = std::max(bottom, inner[c].y);
            left = std::min(left, outer[c].x);
            right = std::max(right, outer[c].x);
        }
    }
    m_FrameRect = CRect(LayoutTrunc(left), LayoutTrunc(top), LayoutTrunc(right), LayoutTrunc(bottom));
}

void CEmbNText::Serialize(CArchive& ar) {
    if (ar.IsStoring()) {
        StoreTextRecord(ar);
        ar << m_BaseX << m_BaseY;
        return;
    }
    TextRecord record = LoadTextRecord(ar);
    float x = 0.0f, y = 0.0f;
    ar >> x >> y;
    if (!letterrecord::IsRecordFloat(x) || !letterrecord::IsRecordFloat(y))
        throw CArchiveException(CArchiveException::genericException,
                                CString("a text's base point is not a number a design can hold"));
    const bool memory = record.memory;
    const int version = record.version;
    ApplyTextRecord(std::move(record));
    m_BaseX = x;
    m_BaseY = y;
    // Design files up to version 60 shifted the lines by their first letters' shifts.
    if (!memory && version <= kNoFirstShiftVersion) {
        CDWordArray all, firsts;
        SelectAllPoints(all);
        if (all.GetSize() > 0)
            GetFirstSelectedOfEachLine(all, firsts);
        for (INT_PTR i = 0; i < firsts.GetSize(); ++i)
            GetLetter(int(firsts[i]))->m_ShiftX = 0.0f;
    }
    if (memory || version >= kFrameLettersVersion)
        LayoutFrameLetters();
    RecalcLayout();
    m_bValid = FALSE;
}

void CEmbNText::KeepAlignmentOnResize(float d) {
    float& base = m_bVertical ? m_BaseY : m_BaseX;
    if (m_Alignment == 2)
        base += d;
    else if (m_Alignment == 1)
        base += d / 2;
    RecalcLayout();
    UpdateLetterFrames();
}

void CEmbNText::Move(int dx, int dy) {
    CEmbObj::Move(dx, dy);
    CEmbText::Move(dx, dy);
    for (CStampInfo& stamp : m_Stamps)
        stamp.MovePos(dx, dy);
    RecalcLayout();
}

void CEmbNText::MoveShape(int dx, int dy) {
    CEmbObj::MoveShape(dx, dy);
    CEmbText::MoveShape(dx, dy);
    RecalcLayout();
}

void CEmbNText::Scale(int cx, int cy, float sx, float sy) {
    CEmbObj::Scale(cx, cy, sx, sy);
    CEmbText::Scale(cx, cy, sx, sy);
    MirrorStamps(m_Stamps, cx, cy, sx, sy);
    // A name field that keeps its letters' proportions fits them into the scaled frame anew.
    if (m_bFrame && m_bFrameMode)
        UpdateFrame(nullptr);
    RebuildLetterFigures();
    RecalcLayout();
}

BOOL CEmbNText::IsFrameTextTooSmall() {
    int height = 0;
    GetAllLetterHeightInDesign(&height);
    const CAffineTrans placement = m_Trans;
    m_Trans = CAffineTrans();
    RecalcLayout();
    const CRect frame = m_FrameRect, bound = m_rcBound;
    m_Trans = placement;
    RecalcLayout();
    const double frameWidth = double(frame.right) - frame.left, boundWidth = double(bound.right) - bound.left;
    // Nothing to measure a fit by: too small to trust.
    if (height == 0 || frameWidth == 0 || boundWidth == 0)
        return TRUE;
    double widthRatio = frameWidth / boundWidth;
    double s = 50.0 / height;
    const double d = std::hypot(double(m_FrameCorners[1].x) - m_FrameCorners[0].x,
                                double(m_FrameCorners[1].y) - m_FrameCorners[0].y);
    const double designRatio = d / frameWidth;
    if (m_bFrameMode) {
        widthRatio = std::min(widthRatio, 1.0);
        s *= widthRatio;
    }
    return s > widthRatio * designRatio || s > 1.0 ? TRUE : FALSE;
}

CRect CEmbNText::GetFrameBoundRect() {
    UpdateFrameCorners();
    CRect box = m_rcBound;
    box.NormalizeRect();
    for (const CPoint& corner : m_FrameCorners) {
        box.left = std::min(box.left, corner.x);
        box.top = std::min(box.top, corner.y);
        box.right = std::max(box.right, corner.x);
        box.bottom = std::max(box.bottom, corner.y);
    }
    return box;
}

void CEmbNText::Rotate(int cx, int cy, float angle) {
    CEmbObj::Rotate(cx, cy, angle);
    CEmbText::Rotate(cx, cy, angle);
    TurnStamps(m_Stamps, cx, cy, angle);
    RecalcLayout();
}

// ---- Small text.

CEmbSText::CEmbSText() = default;

CEmbSText::CEmbSText(const CDesignServices& services, CLetterList letters, const CLineStarts& lineStarts, int baseX,
                     int baseY, int textSpacing, int lineSpacing, int alignment, BOOL vertical)
    : CEmbNText(services, std::move(letters), lineStarts, baseX, baseY, textSpacing, lineSpacing, alignment, vertical,
                0, 0, FALSE, FALSE, 2, 1) {
    m_bValid = FALSE;
}

CEmbSText::CEmbSText(const CEmbSText& other) : CEmbNText(other) { m_bValid = FALSE; }

std::unique_ptr<CEmbObj> CEmbSText::Clone() const { return std::make_unique<CEmbSText>(*this); }
