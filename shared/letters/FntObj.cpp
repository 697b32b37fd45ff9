#include "shared/letters/FntObj.h"

#include "shared/letters/Placement.h"

#include "platform/core/archive/Archive.h"
#include "platform/core/base/Exceptions.h"

IMPLEMENT_SERIAL(CFntObj, CObject, 0)

CFntObj::CFntObj(const CFntObj& other)
    : CObject(other), m_rcShape(other.m_rcShape), m_rcBound(other.m_rcBound), m_Trans(other.m_Trans),
      m_Services(other.m_Services) {}

void CFntObj::Serialize(CArchive& ar) {
    if (ar.IsStoring()) {
        // Only the low 16 bits are kept.
        for (const CRect* r : {&m_rcShape, &m_rcBound})
            ar << SHORT(r->left) << SHORT(r->top) << SHORT(r->right) << SHORT(r->bottom);
        m_Trans.Serialize(ar);
        return;
    }
    SHORT v[8] = {};
    for (SHORT& value : v)
        ar >> value;
    CAffineTrans trans;
    trans.Serialize(ar);
    if (!IsPlacementInRange(trans))
        throw CArchiveException(CArchiveException::genericException, CString("a font figure's placement is out of range"));
    m_rcShape = CRect(v[0], v[1], v[2], v[3]);
    m_rcBound = CRect(v[4], v[5], v[6], v[7]);
    m_Trans = trans;
    m_bValid = FALSE;
    if (const CLetterServicesPtr& services = LetterServicesOf(ar))
        m_Services = services;
}

CRect CFntObj::GetPartRect(int) { return m_rcBound; }

void CFntObj::Move(int dx, int dy) {
    m_Trans.Translate(float(dx), float(dy));
    m_bValid = FALSE;
}

void CFntObj::Scale(int cx, int cy, float sx, float sy) {
    m_Trans.Translate(float(-cx), float(-cy));
    m_Trans.Scale(sx, sy);
    m_Trans.Translate(float(cx), float(cy));
    m_bValid = FALSE;
}

void CFntObj::Rotate(int cx, int cy, float degrees) {
    m_Trans.Translate(float(-cx), float(-cy));
    m_Trans.Rotate(degrees);
    m_Trans.Translate(float(cx), float(cy));
    m_bValid = FALSE;
}

BOOL CFntObj::IntersectsRect(const CRect& rect) { return BoundIntersectsRect(m_rcBound, rect, View()); }
