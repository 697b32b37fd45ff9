#include "stitch/patterns/StampInfo.h"

#include "geometry/AffineTrans.h"
#include "geometry/EMath.h"
#include "geometry/Geocmn.h"
#include "stitch/model/internal/StoreForms.h"

#include "platform/core/archive/Archive.h"

#include <algorithm>

IMPLEMENT_SERIAL(CStampInfo, CObject, 0)

CStampInfo::SerialForm& CStampInfo::Serial(CArchive& ar) { return ar.Context<SerialForm>(); }

namespace {

CPoint Rounded(const CAffineTrans& t, float x, float y) {
    float ox = 0, oy = 0;
    t.Transform(x, y, &ox, &oy);
    return CPoint(CEMath::round(ox), CEMath::round(oy));
}

} // namespace

template <> void SerializeElements<CStampInfo>(CArchive& ar, CStampInfo* elements, INT_PTR count) {
    for (INT_PTR i = 0; i < count; ++i)
        elements[i].Serialize(ar);
}

CStampInfo::CStampInfo(CTilePat* pattern, int cx, int cy, int width, int height, int angle)
    : m_nCenterX(cx), m_nCenterY(cy), m_nWidth(width), m_nHeight(height), m_nAngle(angle) {
    if (pattern)
        m_TilePat = *pattern;
}

int CStampInfo::operator==(const CStampInfo& other) const {
    if (this == &other)
        return 1;
    return m_TilePat == other.m_TilePat && m_nCenterX == other.m_nCenterX && m_nCenterY == other.m_nCenterY &&
           m_nWidth == other.m_nWidth && m_nHeight == other.m_nHeight && m_nAngle == other.m_nAngle &&
           m_bHMirror == other.m_bHMirror && m_bVMirror == other.m_bVMirror;
}

void CStampInfo::MovePos(int dx, int dy) {
    m_nCenterX += dx;
    m_nCenterY += dy;
}

int CStampInfo::BoxWidth(int mag1000) const { return mag1000 ? m_nWidth * 20 / 10 : m_nWidth; }

int CStampInfo::BoxHeight(int mag1000) const { return mag1000 ? m_nHeight * 20 / 10 : m_nHeight; }

CAffineTrans CStampInfo::Turn() const {
    CAffineTrans turn;
    turn.Translate(float(-m_nCenterX), float(-m_nCenterY));
    if (m_nAngle != 0)
        turn.Rotate(float(360 - m_nAngle));
    turn.Translate(float(m_nCenterX), float(m_nCenterY));
    return turn;
}

void CStampInfo::Box(int mag1000, float* l, float* t, float* r, float* b) const {
    const float w = float(BoxWidth(mag1000)), h = float(BoxHeight(mag1000));
    *l = float(m_nCenterX) - w / 2;
    *r = float(m_nCenterX) + (w + 1) / 2;
    *t = float(m_nCenterY) - h / 2;
    *b = float(m_nCenterY) + (h + 1) / 2;
}

void CStampInfo::GetCornerPoint(CPoint corners[4], int mag1000) const {
    const CAffineTrans turn = Turn();
    float l = 0, t = 0, r = 0, b = 0;
    Box(mag1000, &l, &t, &r, &b);
    corners[0] = Rounded(turn, l, t);
    corners[1] = Rounded(turn, l, b);
    corners[2] = Rounded(turn, r, b);
    corners[3] = Rounded(turn, r, t);
}

void CStampInfo::GetHandlePoint(CPoint handles[9], int mag1000) const {
    GetCornerPoint(handles, mag1000);
    const CAffineTrans turn = Turn();
    float l = 0, t = 0, r = 0, b = 0;
    Box(mag1000, &l, &t, &r, &b);
    handles[4] = Rounded(turn, l, (t + b) / 2);
    handles[5] = Rounded(turn, (l + r) / 2, b);
    handles[6] = Rounded(turn, r, (b + t) / 2);
    handles[7] = Rounded(turn, (r + l) / 2, t);
    CAffineTrans rotation;
    rotation.Rotate(float(360 - m_nAngle));
    handles[8] = Rounded(rotation, 0, 15);
}

int CStampInfo::Contains(const CPoint& point, int mag1000) const {
    CPoint corners[4];
    GetCornerPoint(corners, mag1000);
    return CGeocmn::ChkPointInPoly(point, corners, 4);
}

CRect CStampInfo::GetBounds(int mag1000) const {
    const int w = BoxWidth(mag1000), h = BoxHeight(mag1000);
    const int l = m_nCenterX - w / 2, t = m_nCenterY - h / 2;
    const int r = m_nCenterX + (w + 1) / 2, b = m_nCenterY + (h + 1) / 2;
    if (m_nAngle == 0)
        return CRect(l, t, r, b);
    const CAffineTrans turn = Turn();
    const CPoint corners[4] = {Rounded(turn, float(l), float(t)), Rounded(turn, float(l), float(b)),
                               Rounded(turn, float(r), float(t)), Rounded(turn, float(r), float(b))};
    CRect bounds(corners[0].x, corners[0].y, corners[0].x, corners[0].y);
    for (const CPoint& c : corners) {
        bounds.left = std::min(bounds.left, c.x);
        bounds.top = std::min(bounds.top, c.y);
        bounds.right = std::max(bounds.right, c.x);
        bounds.bottom = std::max(bounds.bottom, c.y);
    }
    return bounds;
}

void CStampInfo::Serialize(CArchive& ar) {
    CObject::Serialize(ar);
    const bool memory = StoreForms::IsMemoryArchive(ar);
    const StampFormatVersion version = Serial(ar).m_Version;
    CTilePatArray* const table = Serial(ar).m_pTilePatArray;
    if (ar.IsStoring()) {
        ar << StoreForms::Signed16(m_nCenterX, "stamp centre x") << StoreForms::Signed16(m_nCenterY, "stamp centre y")
           << StoreForms::Signed16(m_nWidth, "stamp width") << StoreForms::Signed16(m_nHeight, "stamp height")
           << StoreForms::Signed16(m_nAngle, "stamp angle");
        if (version == StampVersionMirrors)
            ar << StoreForms::Signed16(m_bHMirror, "mirror flag") << StoreForms::Signed16(m_bVMirror, "mirror flag");
        if (memory) {
            m_TilePat.Serialize(ar);
            return;
        }
        const int index = table ? table->GetTilePatID(m_TilePat) : 0;
        // An index past the table would load as whatever pattern the stamp happened to have.
        if (!table || index == table->GetSize())
            StoreForms::Refuse("a stamp's pattern is not in the design's pattern table");
        ar << StoreForms::Signed16(index, "pattern index");
        return;
    }
    SHORT cx = 0, cy = 0, w = 0, h = 0, angle = 0;
    ar >> cx >> cy >> w >> h >> angle;
    m_nCenterX = cx;
    m_nCenterY = cy;
    m_nWidth = w;
    m_nHeight = h;
    m_nAngle = angle;
    if (version == StampVersionMirrors) {
        SHORT hMirror = 0, vMirror = 0;
        ar >> hMirror >> vMirror;
        m_bHMirror = hMirror;
        m_bVMirror = vMirror;
    }
    if (memory) {
        m_TilePat.Serialize(ar);
        return;
    }
    SHORT index = 0;
    ar >> index;
    if (index < 0)
        StoreForms::Refuse("a stamp's pattern index is negative");
    if (table)
        table->GetTilePat(index, &m_TilePat);
}
