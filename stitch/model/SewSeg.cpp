#include "stitch/model/SewSeg.h"

#include "geometry/Geocmn.h"
#include "stitch/model/internal/SatinQuads.h"
#include "stitch/model/internal/SewSegJoint.h"
#include "stitch/model/internal/StoreForms.h"

#include "platform/core/archive/Archive.h"
#include "platform/core/base/Exceptions.h"

#include <cstddef>
#include <memory>
#include <new>

IMPLEMENT_SERIAL(CSewSeg, CObject, 0)

CSewSeg::SerialForm& CSewSeg::Serial(CArchive& ar) { return ar.Context<SerialForm>(); }

namespace {

bool IsSatin(SewSegType type) {
    return type >= SewSegSatin11 && type <= SewSegSatin22;
}

StoreForms::ColorForm SewSegColorFormOf(CArchive& ar) {
    using StoreForms::ColorForm;
    if (StoreForms::IsMemoryArchive(ar))
        return ColorForm::ThreadList;
    switch (CSewSeg::Serial(ar).m_Version) {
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

void CSewSeg::BadPointIndex() { AfxThrowInvalidArgException(); }

CSewSeg::CSewSeg() = default;

// Made whole, so that no empty point list is made only to be let go of.
CSewSeg::CSewSeg(SewSegType type, UINT color, const CPoints& points, int cut)
    : m_rep(std::make_unique<CSewSegRep>(type, color, cut, points)) {}

std::unique_ptr<CSewSeg> CSewSeg::MakeJoint(CJointRoom* room, SewSegType type, UINT color, int count, int cut,
                                            DWORD** words) {
    return std::unique_ptr<CSewSeg>(NewJoint(room, type, color, count, cut, words));
}

[[gnu::always_inline]] inline int CSewSeg::DestroyInBlock(CSewSeg* seg, bool noArchives) noexcept {
    CJointBlock* const block = seg->m_Joint.Block();
    // A segment let go of together with the representation and the list made with it, which
    // nothing else holds (as a generation's earlier stitches are): the three are destroyed in place
    // and give their block back in one step, not one atomic step each.
    CSewSegRep* rep = block ? seg->m_rep.TakeSole() : nullptr;
    if (!rep) {
        if (!block) {
            CJointBlockLink::Free(seg, seg->m_Joint);
            return 0;
        }
        seg->~CSewSeg();
        return 1;
    }
    // With the representations taken out, what is left of the segment (and of its representation,
    // once the point list is taken out too) holds nothing: its destructor would only have the
    // archives open on this thread forget it. With none open the storage is given back without
    // that call, two calls into the core saved for each of a generation's thousands of segments.
    int parts = 1;
    if (rep->m_Joint.Block() == block) {
        CPointsRep* points = rep->m_Points.TakeSoleRep();
        const bool bare = points != nullptr;
        if (points && points->m_Joint.Block() == block) {
            points->~CPointsRep();
            ++parts;
        } else {
            delete points;
        }
        if (!(bare && noArchives))
            rep->~CSewSegRep();
        ++parts;
    } else {
        delete rep;
    }
    if (!noArchives)
        seg->~CSewSeg();
    return parts;
}

void CSewSeg::FreeJoint(CSewSeg* seg) noexcept {
    CJointBlock* const block = seg->m_Joint.Block();
    if (const int parts = DestroyInBlock(seg, false))
        block->Release(parts);
}

void CSewSeg::FreeAll(std::unique_ptr<CSewSeg>* segs, size_t count) noexcept {
    // Asked once: nothing opens an archive on this thread while the segments are let go of.
    const bool noArchives = !CArchive::AnyOpenHere();
    CJointBlock* held = nullptr;
    int parts = 0;
    for (size_t i = 0; i < count; ++i) {
        CSewSeg* seg = segs[i].release();
        if (!seg)
            continue;
        CJointBlock* const block = seg->m_Joint.Block();
        if (block != held && parts != 0) {
            held->Release(parts);
            parts = 0;
        }
        held = block;
        parts += DestroyInBlock(seg, noArchives);
    }
    if (parts != 0)
        held->Release(parts);
}

std::unique_ptr<CSewSeg> CSewSeg::MakeJoint(CJointRoom* room, SewSegType type, UINT color,
                                            const CPoint* points, int count, int cut) {
    if (count > 0 && !points)
        AfxThrowInvalidArgException();
    DWORD* words = nullptr;
    std::unique_ptr<CSewSeg> seg = MakeJoint(room, type, color, count, cut, &words);
    for (int i = 0; i < count; ++i)
        words[i] = CPoints::Pack(points[i].x, points[i].y);
    return seg;
}

void CSewSeg::SetType(SewSegType type) { m_rep.Write()->m_Type = type; }

void CSewSeg::SetColor(UINT color) { m_rep.Write()->m_nColor = color; }

void CSewSeg::SetCut(int cut) { m_rep.Write()->m_bCut = cut; }

void CSewSeg::SetPoints(const CPoints& points) { m_rep.Write()->m_Points = points; }

std::unique_ptr<CSewSeg> CSewSeg::Divide() {
    const CPoints& points = m_rep->m_Points;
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
    const CPoints& p = m_rep->m_Points;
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
    const StoreForms::ColorForm form = SewSegColorFormOf(ar);
    const SerialForm& serial = Serial(ar);
    if (ar.IsStoring()) {
        ar << StoreForms::Unsigned16(GetType(), "segment type")
           << StoreForms::StoreColor(form, GetColor(), serial.m_pColData, serial.m_pEmbThreadColArray);
        CPoints points = GetPoints();
        points.Serialize(ar);
        return;
    }
    WORD type = 0, color = 0;
    ar >> type >> color;
    CSewSegRep* rep = m_rep.Write();
    rep->m_Type = SewSegType(type);
    rep->m_nColor = StoreForms::LoadColor(form, color, serial.m_pColData, serial.m_pEmbThreadColArray);
    rep->m_Points.Serialize(ar);
}
