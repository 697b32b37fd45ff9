// CPatData: one piece of a tile, motif or stamp pattern: a line or an area made of integer
// polylines in pattern coordinates, with a set point.
#pragma once

#include "geometry/Points.h"

#include "platform/core/collections/Array.h"
#include "platform/core/base/Point.h"

// The kind of a piece. Only lines are drawn by stamp outlines and kept by the old archive form;
// the two area kinds are told apart by the pattern files alone.
enum POLY_TYPE : int { PolyTypeLine = 0, PolyTypeArea = 1, PolyTypeArea2 = 2 };

class CPatData : public CObject {
    DECLARE_SERIAL(CPatData)
public:
    CPatData();
    CPatData(POLY_TYPE kind, CArray<CPoints, CPoints&>* polylines, CPoint setPoint);
    CPatData(POLY_TYPE kind, CPoints* polyline, CPoint setPoint);
    CPatData(const CPatData& other);
    CPatData& operator=(const CPatData& other);

    // Kind, set point and every polyline equal.
    int operator==(const CPatData& other) const;
    int operator!=(const CPatData& other) const { return !(*this == other); }

    int GetPolyNum() const { return int(m_Polylines.GetSize()); }
    // A copy of polyline i; a bad index raises the invalid-argument exception.
    CPoints GetPolyAt(int i) const { return m_Polylines.GetAt(i); }
    POLY_TYPE GetType() const { return m_Type; }
    CPoint GetSetPoint() const { return m_SetPoint; }

    // The full form (memory files, or the archive's CTilePat::m_Version other than 0) or the old one, which
    // keeps only the first polyline of a line.
    void Serialize(CArchive& ar) override;

private:
    CArray<CPoints, CPoints&> m_Polylines;
    POLY_TYPE m_Type = PolyTypeLine;
    CPoint m_SetPoint;
};

// Pieces in framework arrays are archived one after the other, each in its own form.
template <> void SerializeElements<CPatData>(CArchive& ar, CPatData* elements, INT_PTR count);
