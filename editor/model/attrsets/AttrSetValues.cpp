/*
 * Turns the text values of attribute sets into numbers, patterns, gradations and word lists, and
 * writes the lists back as text. The list parsers share one reader that counts a value's items up
 * front and hands them out from front to back, so a count found in the text is checked against the
 * items left before it sizes or loops over anything. A target is changed only once its value can
 * no longer be refused. The formatters write items in the order the parsers take them, so a change
 * of order has to be made on both sides.
 */
#include "editor/model/attrsets/AttrSetValues.h"

#include "geometry/EMath.h"
#include "geometry/Units.h"

#include <climits>
#include <cstdint>

namespace {

// The items of a list value, taken from the front. An item is the text up to the next comma; a
// comma at the very end opens no item, as the value has ended there.
class CValueItems {
public:
    explicit CValueItems(std::string_view value) : m_Rest(value) {
        if (!value.empty()) {
            // Each comma ends an item, and text after the last comma is one more: "1,2" and "1,2,"
            // both hold two items, and "3,,5,6" holds four.
            for (char c : value)
                m_Left += c == ',';
            m_Left += value.back() != ',';
        }
    }
    // The items not taken yet.
    int64_t Left() const { return m_Left; }
    std::string_view NextText() {
        // Past the end the text is empty, which Next turns into 0, so callers may read optional
        // items without asking first.
        if (m_Left == 0)
            return {};
        --m_Left;
        const size_t comma = m_Rest.find(',');
        const std::string_view item = m_Rest.substr(0, comma);
        // After a comma at the very end this is an empty view, as substr accepts a start equal to
        // the length.
        m_Rest = comma == std::string_view::npos ? std::string_view() : m_Rest.substr(comma + 1);
        return item;
    }
    int Next() { return CAttrSetValues::Atoi(NextText()); }
    // Whether count items of at least perItem numbers each can still be read; none for a
    // count of 0 or below.
    bool CanMeet(int count, int perItem) const { return count <= 0 || int64_t(count) * perItem <= m_Left; }

private:
    // A view into the caller's text, which has to outlive this reader.
    std::string_view m_Rest;
    int64_t m_Left = 0;
};

// The fewest numbers a piece of a pattern is written with: kind, polyline count, set point.
constexpr int kPieceNumbers = 4;

template <class Number> void AppendNumber(std::string& out, Number n) {
    out += ',';
    out += std::to_string(n);
}

} // namespace

int CAttrSetValues::Atoi(std::string_view text) {
    size_t i = 0;
    while (i < text.size() && (text[i] == ' ' || (text[i] >= '\t' && text[i] <= '\r')))
        ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-'))
        negative = text[i++] == '-';
    // Held at one past INT_MAX, so a long run of digits cannot overflow, while "-2147483648" still
    // keeps its full magnitude and negates to exactly INT_MIN.
    int64_t value = 0;
    for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
        value = value * 10 + (text[i] - '0');
        if (value > int64_t(INT_MAX) + 1)
            value = int64_t(INT_MAX) + 1;
    }
    if (negative)
        return int(-value);
    return value > INT_MAX ? INT_MAX : int(value);
}

int CAttrSetValues::LengthToInch(int tenthsOfMM) {
    return CEMath::round(Units::TenthsToHundredthsOfInchSingle(float(tenthsOfMM)));
}

int CAttrSetValues::DensityToInch(int linesPer10MM) {
    return CEMath::round(Units::PerCmToPerInchSingle(float(linesPer10MM)));
}

BOOL CAttrSetValues::ParseTilePat(CTilePat& pattern, std::string_view value) {
    CValueItems items(value);
    CTilePat read;
    // Taken over from the target, so that a value without a "D" item keeps the size.
    read.m_wSize = pattern.m_wSize;
    std::string_view first = items.NextText();
    if (!first.empty() && first.front() == 'D') {
        // A lone "D" gives size 0, and "D65537" gives 1, since only the low 16 bits are kept.
        read.m_wSize = WORD(Atoi(first.substr(1)));
        first = items.NextText();
    }
    const int pieces = Atoi(first);
    // The product is formed in 64 bits: 2000000000 pieces of 4 numbers would not fit an int.
    if (!items.CanMeet(pieces, kPieceNumbers))
        return FALSE;
    for (int p = 0; p < pieces; ++p) {
        const POLY_TYPE kind = POLY_TYPE(items.Next());
        const int polylineCount = items.Next();
        // Asks only for one number per polyline, its point count; the points are checked once that
        // count is known.
        if (!items.CanMeet(polylineCount, 1))
            return FALSE;
        CArray<CPoints, CPoints&> polylines;
        for (int l = 0; l < polylineCount; ++l) {
            const int points = items.Next();
            if (!items.CanMeet(points, 2))
                return FALSE;
            CPoints polyline;
            for (int i = 0; i < points; ++i) {
                // x is read in its own statement because C++ leaves the order in which arguments
                // are evaluated open, and two Next calls in one argument list could swap x and y.
                const int x = items.Next();
                polyline.Add(CPoint(x, items.Next()));
            }
            polylines.Add(polyline);
        }
        // No check covers the set point after the polylines are read, so a value that ends here
        // gets 0 for what is missing.
        const int x = items.Next();
        CPatData piece(kind, &polylines, CPoint(x, items.Next()));
        read.Add(piece);
    }
    // The single place where the target changes; the refusals above return before it.
    pattern = read;
    return TRUE;
}

BOOL CAttrSetValues::ParseGradPat(CGradPat& gradation, std::string_view value) {
    CValueItems items(value);
    const int steps = items.Next();
    if (!items.CanMeet(steps, 1))
        return FALSE;
    CGradPat read;
    // A count of 0 or below gives a gradation without steps, which replaces the target's.
    read.SetParameterNum(steps > 0 ? steps : 0);
    for (int i = 0; i < steps; ++i)
        read.SetPercentAt(i, items.Next());
    gradation = read;
    return TRUE;
}

BOOL CAttrSetValues::ParseWordList(CWordArray& list, std::string_view value) {
    CValueItems items(value);
    const int count = items.Next();
    if (!items.CanMeet(count, 1))
        return FALSE;
    // Filled in place without a local copy, since nothing after the count check can refuse the
    // value.
    list.SetSize(count > 0 ? count : 0);
    for (int i = 0; i < count; ++i)
        list.SetAt(i, WORD(items.Next()));
    return TRUE;
}

std::string CAttrSetValues::FormatTilePat(const CTilePat& pattern) {
    std::string out = "D" + std::to_string(pattern.m_wSize);
    // The count is written even when it is 0, so an empty pattern of size 750 becomes "D750,0".
    AppendNumber(out, pattern.GetSize());
    for (INT_PTR p = 0; p < pattern.GetSize(); ++p) {
        const CPatData& piece = pattern.GetAt(p);
        AppendNumber(out, int(piece.GetType()));
        AppendNumber(out, piece.GetPolyNum());
        for (int l = 0; l < piece.GetPolyNum(); ++l) {
            const CPoints polyline = piece.GetPolyAt(l);
            AppendNumber(out, polyline.GetSize());
            for (int i = 0; i < polyline.GetSize(); ++i) {
                CPoint point;
                polyline.GetAt(i, &point);
                AppendNumber(out, point.x);
                AppendNumber(out, point.y);
            }
        }
        AppendNumber(out, piece.GetSetPoint().x);
        AppendNumber(out, piece.GetSetPoint().y);
    }
    return out;
}

std::string CAttrSetValues::FormatGradPat(const CGradPat& gradation) {
    std::string out = std::to_string(gradation.GetParameterNum());
    for (int i = 0; i < gradation.GetParameterNum(); ++i)
        AppendNumber(out, gradation.GetPercentAt(i));
    return out;
}

std::string CAttrSetValues::FormatWordList(const CWordArray& list) {
    std::string out = std::to_string(list.GetSize());
    for (INT_PTR i = 0; i < list.GetSize(); ++i)
        AppendNumber(out, unsigned(list.GetAt(i)));
    return out;
}
