/*
 * Gives design objects their shared state and the fallback answers for operations they do not
 * override. Moves, scales and rotations accumulate in the placement m_Trans while the shape and
 * bound rectangles stay as they are, and each such change marks derived data stale through
 * m_bValid. Loading reads and checks a whole record first and applies it second. The sewing-order
 * routine at the end works on the document's list, reached through the object's services, not on
 * the object's own list.
 */
#include "editor/model/objects/base/EmbObj.h"

#include "editor/model/objects/base/PathAttributes.h"

#include "platform/core/archive/Archive.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <vector>

IMPLEMENT_SERIAL(CEmbObj, CObject, 0)

namespace {

// The half width a new object's default line stitch adds around its shape.
int DefaultLineMargin(const CPathSewing& sewing) {
    const CPathAttributes& a = sewing.m_Attr;
    switch (sewing.m_LineKind) {
    case LINE_ZIGZAG:
        // Adding one before halving rounds an odd width up, so the rectangle still covers the
        // stitch: 25 gives 13, while 20 gives 10.
        return (a.Get<PathAttr::LineZigzagWidth>() + 1) / 2;
    case LINE_MOTIF:
        return (a.Get<PathAttr::LineMotifHeight>() + 1) / 2;
    case LINE_EV:
        return a.Get<PathAttr::LineEVStroke>();
    case LINE_TRIPLE:
        return 1;
    case LINE_STEM:
        return (a.Get<PathAttr::LineStemWidth>() + 1) / 2;
    case LINE_CANDLE:
        return (a.Get<PathAttr::LineCandleSize>() + 1) / 2;
    default:
        return 0;
    }
}

void StoreRect(CArchive& ar, const CRect& r) {
    // Only the low 16 bits are kept: coordinates outside the 16-bit range do not survive.
    ar << SHORT(r.left) << SHORT(r.top) << SHORT(r.right) << SHORT(r.bottom);
}

CRect LoadRect(CArchive& ar) {
    SHORT l = 0, t = 0, r = 0, b = 0;
    // The order must match StoreRect. Reading into SHORT takes the two bytes written for each side
    // and keeps negative coordinates negative when widened to int.
    ar >> l >> t >> r >> b;
    return CRect(l, t, r, b);
}

} // namespace

CEmbObj::CEmbObj() = default;

CEmbObj::CEmbObj(const CDesignServices& services) : m_Services(services) {}

CEmbObj::CEmbObj(const CDesignServices& services, const CRect& rect)
    : m_rcShape(rect), m_rcBound(rect), m_Services(services) {
    // The document is asked even when line sewing is off, so the services must hold one. With a
    // zigzag of width 20, the rectangle (0, 0, 100, 50) gets the bound (-10, -10, 110, 60).
    const CPathSewing& sewing = services.Document().GetDefaultSewing();
    if (sewing.m_bLineSew) {
        const int margin = DefaultLineMargin(sewing);
        m_rcBound.InflateRect(margin, margin);
    }
}

// Fields left out of this list start from their in-class initializers; a new field that copies
// should carry has to be added here and in the assignment.
CEmbObj::CEmbObj(const CEmbObj& other)
    : CObject(other), m_rcShape(other.m_rcShape), m_rcBound(other.m_rcBound), m_Trans(other.m_Trans),
      m_bHMirror(other.m_bHMirror), m_bVMirror(other.m_bVMirror), m_Services(other.m_Services) {}

CEmbObj& CEmbObj::operator=(const CEmbObj& other) {
    // Without this test, assigning an object to itself would drop its group, marker and valid
    // flag.
    if (&other == this)
        return *this;
    m_rcShape = other.m_rcShape;
    m_rcBound = other.m_rcBound;
    m_Trans = other.m_Trans;
    m_pGroup = nullptr;
    m_bValid = FALSE;
    m_bMarker = FALSE;
    m_bHMirror = other.m_bHMirror;
    m_bVMirror = other.m_bVMirror;
    m_Services = other.m_Services;
    return *this;
}

CEmbObj::~CEmbObj() = default;

CEmbObj::Record CEmbObj::LoadRecord(CArchive& ar) {
    Record record;
    record.shape = LoadRect(ar);
    record.bound = LoadRect(ar);
    record.trans.Serialize(ar);
    if (!IsPlacementInRange(record.trans))
        throw CArchiveException(CArchiveException::genericException, CString("an object's placement is out of range"));
    record.services = CDesignServices::Of(ar);
    return record;
}

void CEmbObj::StoreRecord(CArchive& ar) const {
    StoreRect(ar, m_rcShape);
    StoreRect(ar, m_rcBound);
    // The same non-const Serialize both reads and writes, hence the cast; the archive must be
    // storing, or the placement would be overwritten.
    const_cast<CAffineTrans&>(m_Trans).Serialize(ar);
}

void CEmbObj::ApplyRecord(const Record& record) {
    m_rcShape = record.shape;
    m_rcBound = record.bound;
    m_bValid = FALSE;
    m_Trans = record.trans;
    if (!record.services.IsEmpty())
        m_Services = record.services;
}

const CDesignServices& CEmbObj::ServicesFor(CArchive& ar) const {
    const CDesignServices& archive = CDesignServices::Of(ar);
    return archive.IsEmpty() ? m_Services : archive;
}

void CEmbObj::Serialize(CArchive& ar) {
    if (ar.IsStoring())
        StoreRecord(ar);
    else
        ApplyRecord(LoadRecord(ar));
}

CRect CEmbObj::GetPartRect(int) { return m_rcBound; }

void CEmbObj::Move(int dx, int dy) {
    m_Trans.Translate(float(dx), float(dy));
    m_bValid = FALSE;
}

// The qualified call bypasses virtual dispatch, so an override of Move in a derived class does not
// run.
void CEmbObj::MoveShape(int dx, int dy) { CEmbObj::Move(dx, dy); }

void CEmbObj::Scale(int cx, int cy, float sx, float sy) {
    // The centre goes to the origin, the scale applies there and the centre goes back: doubling
    // about x = 100 takes 130 to 30, 60 and then 160.
    m_Trans.Translate(float(-cx), float(-cy));
    m_Trans.Scale(sx, sy);
    m_Trans.Translate(float(cx), float(cy));
    m_bValid = FALSE;
    // The flags toggle, so mirroring twice restores them; (-1, -1) or (-2, 1) changes neither.
    if (sx == 1.0f && sy == -1.0f)
        m_bVMirror = !m_bVMirror;
    else if (sx == -1.0f && sy == 1.0f)
        m_bHMirror = !m_bHMirror;
}

void CEmbObj::Rotate(int cx, int cy, float angle) {
    m_Trans.Translate(float(-cx), float(-cy));
    m_Trans.Rotate(angle);
    m_Trans.Translate(float(cx), float(cy));
    m_bValid = FALSE;
}

BOOL CEmbObj::IntersectsRect(const CRect& rect) { return BoundIntersectsRect(m_rcBound, rect, View()); }

// In these neutral bodies reference arguments keep the caller's value, so a caller must not take a
// point as filled in.
void CEmbObj::ObjectToDesign(CPoint&) {}
void CEmbObj::DesignToObject(CPoint&) {}
void CEmbObj::GetAnchorPoint(int, CAnchorPoint&) {}
CPoint CEmbObj::GetStartPoint(int) { return CPoint(0, 0); }
CPoint CEmbObj::GetEndPoint(int) { return CPoint(0, 0); }
UINT CEmbObj::GetPartColor(int) { return 1; }
void CEmbObj::SetPartColor(int, UINT) {}
BOOL CEmbObj::GetSewAttrBasePoint(CPoint&) { return FALSE; }
BOOL CEmbObj::SetSewAttrBasePoint(CPoint) { return FALSE; }
int CEmbObj::HitTestPoint(CPoint) { return -1; }
void CEmbObj::SelectPointsInRect(CRect, CDWordArray&) {}
int CEmbObj::SelectAllPoints(CDWordArray&) { return 0; }
void CEmbObj::DrawPoints(CDC*, CDC*, const CDWordArray&) {}
void CEmbObj::GetPointPos(int, CPoint&) {}
void CEmbObj::DrawEntryExitPoints(CDC*) {}
void CEmbObj::DrawSewAttrBasePoint(CDC*) {}
std::unique_ptr<CEmbObj> CEmbObj::Clone() const { return nullptr; }
void CEmbObj::Draw(CDC*, int, BOOL) {}
BOOL CEmbObj::HitTestStitches(const CPoint&, int) { return FALSE; }
BOOL CEmbObj::PtInRegion(const CPoint&) { return FALSE; }
BOOL CEmbObj::IsPartSewn(int) { return FALSE; }
int CEmbObj::GetPartCount(int) { return 0; }
void CEmbObj::AppendSewOrderElements(CSewOrderList&) {}

CStampInfo CEmbObj::HitTestStamp(const CPoint&, int* index) {
    if (index)
        *index = -1;
    return CStampInfo();
}

void CEmbObj::InsertStamp(CStampInfo, int) {}
void CEmbObj::DeleteStamp(int) {}
void CEmbObj::SetStamp(CStampInfo, int) {}
CStampInfo CEmbObj::GetStamp(int) { return CStampInfo(); }
void CEmbObj::AddOutlinePolygon(CPolylineBufArray&) {}

void CEmbObj::RemovePartsFromSewingOrder(CEmbObj* object, const CDWordArray& parts) {
    CSewOrderList& order = object->GetServices().Document().GetSewOrderList();
    // Removal comes before renumbering because the listed parts are old numbers. A part without an
    // entry is skipped.
    for (DWORD part : parts) {
        const POSITION pos = order.Find(CSewOrderElement(object, int(part)));
        if (pos)
            order.RemoveAt(pos);
    }

    // The remaining entries keep their places; only their part numbers close up.
    std::vector<CSewOrderElement*> entries;
    for (POSITION pos = order.GetHeadPosition(); pos;) {
        CSewOrderElement& e = order.GetNext(pos);
        if (e.m_pObject == object)
            entries.push_back(&e);
    }
    // Sorting the pointers leaves the list itself alone: entries standing as parts 3, 0, 2 become
    // 2, 0, 1. Entries with equal numbers are ranked by list position.
    std::stable_sort(entries.begin(), entries.end(),
                     [](const CSewOrderElement* a, const CSewOrderElement* b) { return a->m_nPart < b->m_nPart; });
    for (size_t i = 0; i < entries.size(); ++i)
        entries[i]->m_nPart = int(i);
}
