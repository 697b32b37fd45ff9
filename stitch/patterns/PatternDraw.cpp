// Drawing of placed stamps, feather previews and masks.
#include "stitch/patterns/FeatherPat.h"
#include "stitch/model/Mask.h"
#include "stitch/patterns/StampInfo.h"

#include "geometry/AffineTrans.h"
#include "geometry/EMath.h"
#include "stitch/model/internal/DrawTools.h"

namespace {

// Pattern coordinates run from 0 to this across the box.
constexpr float patternExtent = 1024.0f;
// A feather value of 100 % reaches this many units into the preview, plus the 2-unit start.
constexpr int featherReach = 60;
constexpr int featherStart = 2;

} // namespace

// Each point is scaled from pattern units to the box, centred on the origin, turned, moved to the
// stamp's centre and magnified last. Rounding waits until then, so it happens once per point. Of a
// line only the first polyline is drawn.
void CStampInfo::Draw(CDC* dc, int mag1000) const {
    float sx = float(BoxWidth(mag1000)), sy = float(BoxHeight(mag1000));
    if (m_bHMirror)
        sx = -sx;
    if (m_bVMirror)
        sy = -sy;
    CAffineTrans place;
    place.Scale(sx / patternExtent, sy / patternExtent);
    // Half the signed size also centres a mirrored stamp. In a box 200 wide, x = 256 lands at 50 -
    // 100 = -50, mirrored at -50 + 100 = 50. The turn must follow this step and precede the move,
    // so that it goes around the stamp's own centre.
    place.Translate(-sx / 2, -sy / 2);
    if (m_nAngle != 0)
        place.Rotate(float(360 - m_nAngle));
    place.Translate(float(m_nCenterX), float(m_nCenterY));
    // The magnified drawing scales about the origin, not about the stamp.
    const float magnify = mag1000 ? float(mag1000) / 1000.0f : 1.0f;
    for (const CPatData& piece : m_TilePat) {
        if (piece.GetType() != PolyTypeLine || piece.GetPolyNum() == 0)
            continue;
        const CPoints line = piece.GetPolyAt(0);
        for (int i = 0; i < line.GetSize(); ++i) {
            CPoint p;
            line.GetAt(i, &p);
            float x = 0, y = 0;
            place.Transform(float(p.x), float(p.y), &x, &y);
            const CPoint drawn(CEMath::round(x * magnify), CEMath::round(y * magnify));
            if (i == 0)
                dc->MoveTo(drawn);
            else
                dc->LineTo(drawn);
        }
    }
}

void CFeatherPat::Draw(CDC* dc, int left, int top, int right, int bottom, double scale, int bFromBottom,
                       COLORREF frame, COLORREF line) const {
    CPen framePen, linePen;
    if (!framePen.CreatePen(PS_SOLID, 0, frame) || !linePen.CreatePen(PS_SOLID, 0, line))
        return;
    // Declared after the pens, so it is destroyed before them.
    DrawTools::CSelection selection(dc);
    selection.Select(&framePen);
    dc->MoveTo(left, top);
    dc->LineTo(left, bottom);
    dc->LineTo(right, bottom);
    dc->LineTo(right, top);
    dc->LineTo(left, top);
    selection.Select(&linePen);
    const int start = CEMath::round(featherStart * scale);
    for (INT_PTR i = 0; i < GetSize(); ++i) {
        // Each line stands in the middle of its four units: at scale 1.5 the first two are 3 and 9
        // from the left. Rounding from the index keeps errors from adding up.
        const int x = left + CEMath::round(double(UnitsPerValue * i + UnitsPerValue / 2) * scale);
        // The integer division drops the fraction: 33 % gives 1980 / 100 = 19 units, 21 with the
        // start. A value of 0 reaches no further than the start, so its line has no length.
        const int reach = CEMath::round(double(GetAt(i) * featherReach / 100 + featherStart) * scale);
        if (bFromBottom) {
            dc->MoveTo(x, bottom - start);
            dc->LineTo(x, bottom - reach);
        } else {
            dc->MoveTo(x, top + start);
            dc->LineTo(x, top + reach);
        }
    }
}

void CMask::Draw(CDC* dc) const {
    DrawTools::CSelection selection(dc);
    selection.SelectStockPen(BLACK_PEN);
    // The null brush leaves the inside unpainted, so what was drawn there stays visible.
    selection.SelectStockBrush(NULL_BRUSH);
    dc->Rectangle(Left(), Top(), Right(), Bottom());
}
