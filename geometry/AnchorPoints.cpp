#include "geometry/AnchorPoints.h"
#include "geometry/internal/Selection.h"

#include "geometry/FPoint.h"
#include "geometry/Geocmn.h"

#include "geometry/PolylineBuf.h"

#include <algorithm>
#include <numeric>
#include <vector>

IMPLEMENT_SERIAL(CAnchorPoints, CObject, 0)

namespace {

constexpr ULONGLONG anchorBytes = 14;

CFPoint ToFloat(const CPoint& p) {
    return CFPoint(float(p.x), float(p.y));
}

// One piece of the path from anchor a to anchor b.
int AddSegment(const CAnchorPoint& a, const CAnchorPoint& b, CPolylineBufI* buf) {
    if (a.m_nFlags & CAnchorPoint::FlagCtrl2) {
        const CPoint& c2 = (b.m_nFlags & CAnchorPoint::FlagCtrl1) ? b.m_ctrl1 : a.m_ctrl2;
        return buf->BezierTo(a.m_ctrl2.x, a.m_ctrl2.y, c2.x, c2.y, b.x, b.y);
    }
    if (b.m_nFlags & CAnchorPoint::FlagCtrl1)
        return buf->BezierTo(b.m_ctrl1.x, b.m_ctrl1.y, b.m_ctrl1.x, b.m_ctrl1.y, b.x, b.y);
    return buf->LineTo(b.x, b.y);
}

} // namespace

void CAnchorPoint::Move(int dx, int dy) {
    Offset(dx, dy);
    if (m_nFlags & FlagCtrl1)
        m_ctrl1.Move(dx, dy);
    if (m_nFlags & FlagCtrl2)
        m_ctrl2.Move(dx, dy);
}

void CAnchorPoint::SetControlPointTypeByTheirPosition() {
    if (!(m_nFlags & FlagCtrl1) || !(m_nFlags & FlagCtrl2))
        return;
    const CFPoint p = ToFloat(*this), c1 = ToFloat(m_ctrl1), c2 = ToFloat(m_ctrl2);
    const double opposite = double(c1.x - p.x) * double(c2.x - p.x) + double(c1.y - p.y) * double(c2.y - p.y);
    const bool smooth = p != c1 && p != c2 && CGeocmn::ChkPointOnSeg(p, c1, c2, 3.0f) && opposite < 0;
    if (!smooth)
        m_nFlags |= FlagCorner;
}

void CAnchorPoint::CheckControlPointFlag() {
    if (m_ctrl1 == *this)
        m_nFlags &= ~FlagCtrl1;
    if (m_ctrl2 == *this)
        m_nFlags &= ~FlagCtrl2;
}

template <> void SerializeElements<CAnchorPoint>(CArchive& ar, CAnchorPoint* elements, INT_PTR count) {
    for (INT_PTR i = 0; i < count; ++i) {
        CAnchorPoint& a = elements[i];
        LONG* fields[] = {&a.x, &a.y, &a.m_ctrl1.x, &a.m_ctrl1.y, &a.m_ctrl2.x, &a.m_ctrl2.y, &a.m_nFlags};
        for (LONG* field : fields) {
            if (ar.IsStoring()) {
                ar << SHORT(*field);
            } else {
                SHORT v = 0;
                ar >> v;
                *field = v;
            }
        }
    }
}

void CAnchorPoints::Serialize(CArchive& ar) {
    if (ar.IsStoring()) {
        if (GetSize() > 0xFFFF)
            AfxThrowArchiveException(CArchiveException::genericException);
        ar << WORD(GetSize());
        SerializeElements<CAnchorPoint>(ar, GetData(), GetSize());
        return;
    }
    WORD count = 0;
    ar >> count;
    ar.EnsureAvailable(count * anchorBytes);
    for (WORD i = 0; i < count; ++i) {
        CAnchorPoint a;
        SerializeElements<CAnchorPoint>(ar, &a, 1);
        Add(a);
    }
}

template <> void SerializeElements<CAnchorPoints>(CArchive& ar, CAnchorPoints* elements, INT_PTR count) {
    for (INT_PTR i = 0; i < count; ++i)
        elements[i].Serialize(ar);
}

void CAnchorPoints::SetControlPointTypeByTheirPosition() {
    for (CAnchorPoint& a : *this)
        a.SetControlPointTypeByTheirPosition();
}

void CAnchorPoints::CheckControlPointFlag() {
    for (CAnchorPoint& a : *this)
        a.CheckControlPointFlag();
}

int CAnchorPoints::MakePolyline(int bOpen, CPolylineBufI* buf) const {
    const CAnchorPoint& first = GetAt(0);
    if (!buf->MoveTo(first.x, first.y))
        return 0;
    for (INT_PTR i = 1; i < GetSize(); ++i)
        if (!AddSegment(GetAt(i - 1), GetAt(i), buf))
            return 0;
    if (!bOpen) {
        if (!AddSegment(GetAt(GetSize() - 1), first, buf))
            return 0;
        --buf->m_nCount; // the closing segment ends on the first point again
    }
    return 1;
}

void CAnchorPoints::SortByX(CAnchorPoints* sorted, CDWordArray* order) const {
    const INT_PTR n = GetSize();
    order->SetSize(n);
    std::iota(order->begin(), order->end(), DWORD(0));
    std::sort(order->begin(), order->end(), [this](DWORD a, DWORD b) { return GetAt(a).x < GetAt(b).x; });
    sorted->SetSize(n);
    for (INT_PTR k = 0; k < n; ++k)
        sorted->ElementAt(k) = GetAt(order->GetAt(k));
}

int CAnchorPoints::IsFirst(int i, const CAnchorPoint& anchor, CAnchorPoints* sorted, CDWordArray* order,
                           const CDWordArray& selected) const {
    const auto first = std::lower_bound(sorted->begin(), sorted->end(), anchor.x,
                                        [](const CAnchorPoint& a, LONG x) { return a.x < x; });
    std::vector<DWORD> same;
    for (auto it = first; it != sorted->end() && it->x == anchor.x; ++it)
        if (it->y == anchor.y)
            same.push_back(order->GetAt(it - sorted->begin()));
    std::sort(same.begin(), same.end());
    const auto firstSelected =
        std::find_if(same.begin(), same.end(), [&](DWORD index) { return IsSelectedIndex(selected, index); });
    if (firstSelected != same.end())
        return *firstSelected == DWORD(i);
    return same.empty() || same.front() == DWORD(i);
}
