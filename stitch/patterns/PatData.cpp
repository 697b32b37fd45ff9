/*
 * Holds one pattern piece by value and moves it to and from archives in one of two forms. Memory
 * archives and tile versions other than the lines-only one carry kind, set point and all
 * polylines; the old form is a bare polyline. Writer and reader must choose the same form, because
 * nothing in the piece's own data marks which one follows.
 */
#include "stitch/patterns/PatData.h"

#include "stitch/model/internal/StoreForms.h"
#include "stitch/patterns/TilePat.h"

#include "platform/core/archive/Archive.h"

IMPLEMENT_SERIAL(CPatData, CObject, 0)

namespace {

// The least a polyline takes in the archive: its count.
constexpr ULONGLONG minPolylineBytes = 2;

} // namespace

template <> void SerializeElements<CPatData>(CArchive& ar, CPatData* elements, INT_PTR count) {
    for (INT_PTR i = 0; i < count; ++i)
        elements[i].Serialize(ar);
}

CPatData::CPatData() { m_Polylines.SetSize(0, 10); }

// The piece takes its own copy of the polylines; a null pointer gives a piece without any.
CPatData::CPatData(POLY_TYPE kind, CArray<CPoints, CPoints&>* polylines, CPoint setPoint)
    : m_Type(kind), m_SetPoint(setPoint) {
    if (polylines)
        m_Polylines.Copy(*polylines);
}

CPatData::CPatData(POLY_TYPE kind, CPoints* polyline, CPoint setPoint) : m_Type(kind), m_SetPoint(setPoint) {
    if (polyline)
        m_Polylines.Add(*polyline);
}

CPatData::CPatData(const CPatData& other)
    : CObject(other), m_Polylines(other.m_Polylines), m_Type(other.m_Type), m_SetPoint(other.m_SetPoint) {}

CPatData& CPatData::operator=(const CPatData& other) {
    if (this != &other) {
        m_Polylines.Copy(other.m_Polylines);
        m_Type = other.m_Type;
        m_SetPoint = other.m_SetPoint;
    }
    return *this;
}

int CPatData::operator==(const CPatData& other) const {
    if (this == &other)
        return 1;
    // Equal counts let one index run through both lists. The same polylines in another order make
    // unequal pieces.
    if (m_Type != other.m_Type || m_SetPoint != other.m_SetPoint || GetPolyNum() != other.GetPolyNum())
        return 0;
    for (int i = 0; i < GetPolyNum(); ++i) {
        if (m_Polylines[i] != other.m_Polylines[i])
            return 0;
    }
    return 1;
}

void CPatData::Serialize(CArchive& ar) {
    CObject::Serialize(ar);
    const bool fullForm = StoreForms::IsMemoryArchive(ar) || CTilePat::Serial(ar).m_Version != TileVersionLinesOnly;
    if (ar.IsStoring()) {
        if (!fullForm) {
            // An area writes nothing in this form, so the reader must expect one element per
            // stored line, not one per piece.
            if (m_Type == PolyTypeLine) {
                // A line without a polyline still takes its place among the stored lines.
                CPoints first = GetPolyNum() > 0 ? m_Polylines[0] : CPoints();
                first.Serialize(ar);
            }
            return;
        }
        ar << StoreForms::Unsigned16(m_Type, "piece kind") << StoreForms::Signed16(m_SetPoint.x, "set point x")
           << StoreForms::Signed16(m_SetPoint.y, "set point y")
           << StoreForms::Signed16(GetPolyNum(), "polyline count");
        for (CPoints& polyline : m_Polylines)
            polyline.Serialize(ar);
        return;
    }
    if (!fullForm) {
        // Kind and set point are not part of this form and stay as they were; a newly made piece
        // is already a line.
        m_Polylines.SetSize(1);
        m_Polylines[0].Serialize(ar);
        return;
    }
    WORD kind = 0;
    SHORT x = 0, y = 0, count = 0;
    ar >> kind >> x >> y >> count;
    if (count < 0)
        StoreForms::Refuse("a pattern piece has a negative polyline count");
    // Asked before SetSize makes the elements: 1000 polylines need at least 2000 more bytes.
    ar.EnsureAvailable(ULONGLONG(count) * minPolylineBytes);
    m_Type = POLY_TYPE(kind);
    m_SetPoint = CPoint(x, y);
    m_Polylines.SetSize(count);
    for (CPoints& polyline : m_Polylines)
        polyline.Serialize(ar);
}
