#include "stitch/SewSeg.h"

#include "geometry/Geocmn.h"
#include "stitch/internal/SatinQuads.h"
#include "stitch/internal/StoreForms.h"

#include "platform/core/Archive.h"

IMPLEMENT_SERIAL(CSewSeg, CObject, 0)

SewSegFormatVersion CSewSeg::m_Version = SewSegVersionThreadList;
CColData* CSewSeg::m_pColData = nullptr;
CEmbThreadColArray* CSewSeg::m_pEmbThreadColArray = nullptr;

namespace {

bool IsSatin(SewSegType type) {
    return type >= SewSegSatin11 && type <= SewSegSatin22;
}

CPoint PointAt(const CPoints& points, int i) {
    CPoint p;
    points.GetAt(i, &p);
    return p;
}

StoreForms::ColorForm ColorFormOf(const CArchive& ar) {
    using StoreForms::ColorForm;
    if (StoreForms::IsMemoryArchive(ar))
        return ColorForm::ThreadList;
    switch (CSewSeg::m_Version) {
    case SewSegVersionBasic:
        return ColorForm::Basic;
    case SewSegVersionBasicTwice:
        return ColorForm::BasicTwice;
    case SewSegVersionColorID:
        return ColorForm::Id;
    default:
        return ColorForm::ThreadList;
    }
}

} // namespace

CSewSeg::CSewSeg() : m_pRep(new CSewSegRep) {}

CSewSeg::CSewSeg(SewSegType type, UINT color, const CPoints& points, int cut) : m_pRep(new CSewSegRep) {
    m_pRep->m_Type = type;
    m_pRep->m_nColor = color;
    m_pRep->m_bCut = cut;
    m_pRep->m_Points = points;
}

CSewSeg::CSewSeg(const CSewSeg& other) : CObject(other), m_pRep(other.m_pRep) {
    m_pRep->m_nRefs.fetch_add(1, std::memory_order_relaxed);
}

CSewSeg& CSewSeg::operator=(const CSewSeg& other) {
    if (m_pRep != other.m_pRep) {
        other.m_pRep->m_nRefs.fetch_add(1, std::memory_order_relaxed);
        Release(m_pRep);
        m_pRep = other.m_pRep;
    }
    return *this;
}

CSewSeg::~CSewSeg() { Release(m_pRep); }

void CSewSeg::Release(CSewSegRep* rep) {
    if (rep->m_nRefs.fetch_sub(1, std::memory_order_acq_rel) <= 1)
        delete rep;
}

void CSewSeg::CopyOnWrite() {
    if (m_pRep->m_nRefs.load(std::memory_order_acquire) <= 1)
        return;
    auto copy = std::make_unique<CSewSegRep>();
    copy->m_Type = m_pRep->m_Type;
    copy->m_nColor = m_pRep->m_nColor;
    copy->m_bCut = m_pRep->m_bCut;
    copy->m_Points = m_pRep->m_Points;
    Release(m_pRep);
    m_pRep = copy.release();
}

CPoints& CSewSeg::WritablePoints() {
    CopyOnWrite();
    return m_pRep->m_Points;
}

void CSewSeg::SetType(SewSegType type) {
    CopyOnWrite();
    m_pRep->m_Type = type;
}

void CSewSeg::SetColor(UINT color) {
    CopyOnWrite();
    m_pRep->m_nColor = color;
}

void CSewSeg::SetCut(int cut) {
    CopyOnWrite();
    m_pRep->m_bCut = cut;
}

void CSewSeg::SetPoints(const CPoints& points) {
    CopyOnWrite();
    m_pRep->m_Points = points;
}

CPoint CSewSeg::GetStartPoint() const {
    const SewSegType type = GetType();
    return PointAt(m_pRep->m_Points, type == SewSegSatin21 || type == SewSegSatin22 ? 1 : 0);
}

CPoint CSewSeg::GetEndPoint() const {
    const CPoints& points = m_pRep->m_Points;
    const int n = points.GetSize();
    const SewSegType type = GetType();
    return PointAt(points, type == SewSegSatin11 || type == SewSegSatin21 ? n - 2 : n - 1);
}

std::unique_ptr<CSewSeg> CSewSeg::Divide() {
    const CPoints& points = m_pRep->m_Points;
    const int n = points.GetSize();
    if (n <= MaxStoredPoints)
        return nullptr;
    // Stitches and feeds repeat the last kept point so that the path stays continuous; satin
    // repeats the last kept pair so that the rest again starts on edge 1.
    const int restart = IsSatin(GetType()) ? MaxStoredPoints - 2 : MaxStoredPoints - 1;
    // Sized once: the list grows by ten points at a time when added to one by one.
    CPoints rest;
    rest.SetSize(n - restart);
    for (int i = restart; i < n; ++i)
        rest.SetAt(i - restart, PointAt(points, i));
    CPoints kept(points);
    kept.SetSize(MaxStoredPoints);
    auto tail = std::make_unique<CSewSeg>(GetType(), GetColor(), rest, GetCut());
    SetPoints(kept);
    return tail;
}

int CSewSeg::Contains(CPoint point) const {
    const CPoints& p = m_pRep->m_Points;
    const int n = p.GetSize();
    const SewSegType type = GetType();
    if (type == SewSegStitch) {
        for (int i = 1; i < n; ++i) {
            if (CGeocmn::ChkPointOnSeg(point, PointAt(p, i - 1), PointAt(p, i), 1))
                return 1;
        }
        return 0;
    }
    if (!IsSatin(type))
        return 0;
    return SatinQuads::Any(p, [&](const CPoint* q) { return CGeocmn::ChkPointInPoly(point, q, 4) != 0; }) ? 1 : 0;
}

void CSewSeg::Serialize(CArchive& ar) {
    CObject::Serialize(ar);
    const StoreForms::ColorForm form = ColorFormOf(ar);
    if (ar.IsStoring()) {
        ar << StoreForms::Unsigned16(GetType(), "segment type")
           << StoreForms::StoreColor(form, GetColor(), m_pColData, m_pEmbThreadColArray);
        m_pRep->m_Points.Serialize(ar);
        return;
    }
    WORD type = 0, color = 0;
    ar >> type >> color;
    CopyOnWrite();
    m_pRep->m_Type = SewSegType(type);
    m_pRep->m_nColor = StoreForms::LoadColor(form, color, m_pColData, m_pEmbThreadColArray);
    m_pRep->m_Points.Serialize(ar);
}
