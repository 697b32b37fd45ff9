// The outlines of the selection shown as a dotted rubber band while it is moved, scaled, rotated
// or copied, and the frames of the design's name fields.
#include "editor/ui/view/HoopdeskView.h"

#include "editor/model/lettering/EmbDText.h"
#include "editor/model/lettering/EmbNText.h"
#include "editor/model/lettering/EmbText.h"
#include "editor/model/objects/base/EmbObj.h"

#include "geometry/AffineTrans.h"

#include "platform/gdi/dc/ClientDC.h"
#include "platform/gdi/dc/DC.h"
#include "platform/gdi/objects/Pen.h"

#include <memory>

namespace {

// A name field laid out again when scaled: its outline is not stretched with the others.
bool OutlineIsFramedText(CObject* object) {
    // The cast gives null for a null object as well as for one of another class, so callers may
    // pass either and get false.
    auto* text = dynamic_cast<CEmbText*>(object);
    return text && text->IsFrame() && text->GetFrameMode();
}

// The rubber band: dotted, inverting, so that drawing the same lines twice removes them.
void OutlineDrawPolylines(CDC* dc, const CPolylineBufArray& outlines) {
    // An outline of fewer than two points has no line to draw and is passed over.
    for (const CPolylineBufI& outline : outlines)
        if (outline.m_nCount > 1)
            dc->Polyline(outline.m_pBuf.get(), outline.m_nCount);
}

// Construction picks the pen and the inverting mode, destruction puts both back, so one object
// covers the erase and the redraw of a single update.
class COutlineRubberBand {
public:
    explicit COutlineRubberBand(CHoopdeskView& view) : m_pDC(view.GetClientDC()) {
        // When the context or the pen is missing the context is dropped, and a null m_pDC then
        // makes Draw and the destructor do nothing.
        if (!m_pDC || !m_Pen.CreatePen(PS_DOT, 0, RGB(0, 0, 0))) {
            m_pDC.reset();
            return;
        }
        m_pOldPen = m_pDC->SelectObject(&m_Pen);
        // With a black pen this mode inverts what is on the screen: a white pixel turns black at
        // the first drawing and white again at the second.
        m_nOldRop = m_pDC->SetROP2(R2_NOTXORPEN);
    }
    ~COutlineRubberBand() {
        if (!m_pDC)
            return;
        // The old pen must be back in the context before m_Pen is destroyed, because GDI cannot
        // delete a pen that is still selected. The destructor body runs before the members go,
        // which gives that order.
        m_pDC->SetROP2(m_nOldRop);
        m_pDC->SelectObject(m_pOldPen);
    }
    COutlineRubberBand(const COutlineRubberBand&) = delete;
    COutlineRubberBand& operator=(const COutlineRubberBand&) = delete;

    void Draw(const CPolylineBufArray& outlines) {
        if (m_pDC)
            OutlineDrawPolylines(m_pDC.get(), outlines);
    }

private:
    std::unique_ptr<CDC> m_pDC;
    CPen m_Pen;
    CPen* m_pOldPen = nullptr;
    int m_nOldRop = R2_COPYPEN;
};

// Every shown point is the base point mapped by f.
template <class F> void OutlineMapFromBase(const CPolylineBufArray& base, CPolylineBufArray& shown, F f) {
    // Mapping from the base and not from the last shown points keeps rounding from piling up over
    // a long drag. The arguments are therefore totals since the start: base x 100 with dx 5 and
    // then dx 8 shows 105 and then 108, not 113.
    for (size_t k = 0; k < base.size() && k < shown.size(); ++k)
        for (int i = 0; i < base[k].m_nCount && i < shown[k].m_nCount; ++i)
            shown[k].m_pBuf[size_t(i)] = f(base[k].m_pBuf[size_t(i)]);
}

// Scales and then turns about the centre, which itself stays in place. With cx 100 and sx 2, x 110
// becomes 10, then 20, then 120. Since the scale comes before the turn, it acts along the unturned
// axes.
CAffineTrans OutlineAbout(int cx, int cy, float angle, float sx, float sy) {
    CAffineTrans t;
    t.Translate(float(-cx), float(-cy));
    t.Scale(sx, sy);
    t.Rotate(angle);
    t.Translate(float(cx), float(cy));
    return t;
}

CPoint OutlineTransformed(const CAffineTrans& t, const CPoint& p) {
    CPoint q;
    t.Transform(p.x, p.y, &q.x, &q.y);
    return q;
}

} // namespace

// Works in place, so it must run once on a freshly filled list; a second run would map device
// points again.
void CHoopdeskView::ConvertOutlinesToDevice(CPolylineBufArray& outlines) const {
    for (CPolylineBufI& outline : outlines)
        for (int i = 0; i < outline.m_nCount; ++i)
            LogicalToDevicePoint(outline.m_pBuf[size_t(i)]);
}

// Starts a gesture: it rebuilds the base and shown lists that the other outline methods read.
// Framed name fields go into lists of their own because scaling treats them differently.
void CHoopdeskView::DrawSelectionOutline(BOOL draw) {
    m_SelOutlinesBase.clear();
    m_SelOutlines.clear();
    m_SelFramedOutlinesBase.clear();
    m_SelFramedOutlines.clear();
    for (POSITION pos = m_SelectList.GetTailPosition(); pos;) {
        auto* object = dynamic_cast<CEmbObj*>(m_SelectList.GetPrev(pos));
        if (!object)
            continue;
        object->AddOutlinePolygon(OutlineIsFramedText(object) ? m_SelFramedOutlinesBase : m_SelOutlinesBase);
    }
    // From here the lists are in device units, so the offsets and centres given to the drawing
    // methods must be in device units too.
    ConvertOutlinesToDevice(m_SelOutlinesBase);
    m_SelOutlines = m_SelOutlinesBase;
    ConvertOutlinesToDevice(m_SelFramedOutlinesBase);
    m_SelFramedOutlines = m_SelFramedOutlinesBase;
    if (!draw)
        return;
    COutlineRubberBand band(*this);
    band.Draw(m_SelOutlines);
    band.Draw(m_SelFramedOutlines);
}

void CHoopdeskView::DrawMovedSelectionOutline(int dx, int dy) {
    COutlineRubberBand band(*this);
    const auto moved = [dx, dy](const CPoint& p) { return CPoint(p.x + dx, p.y + dy); };
    // The old lines are erased before the mapping, which overwrites the record of where they
    // stand. The same order holds for the framed outlines below and for the turned and scaled
    // ones.
    band.Draw(m_SelOutlines);
    OutlineMapFromBase(m_SelOutlinesBase, m_SelOutlines, moved);
    band.Draw(m_SelOutlines);
    band.Draw(m_SelFramedOutlines);
    OutlineMapFromBase(m_SelFramedOutlinesBase, m_SelFramedOutlines, moved);
    band.Draw(m_SelFramedOutlines);
}

void CHoopdeskView::DrawRotatedSelectionOutline(float angle, int cx, int cy) {
    COutlineRubberBand band(*this);
    // Factors of 1 leave a pure turn; framed name fields turn with the rest because their layout
    // does not change.
    const CAffineTrans t = OutlineAbout(cx, cy, angle, 1.0f, 1.0f);
    const auto turned = [&t](const CPoint& p) { return OutlineTransformed(t, p); };
    band.Draw(m_SelOutlines);
    OutlineMapFromBase(m_SelOutlinesBase, m_SelOutlines, turned);
    band.Draw(m_SelOutlines);
    band.Draw(m_SelFramedOutlines);
    OutlineMapFromBase(m_SelFramedOutlinesBase, m_SelFramedOutlines, turned);
    band.Draw(m_SelFramedOutlines);
}

void CHoopdeskView::DrawScaledSelectionOutline(float sx, float sy, int cx, int cy) {
    COutlineRubberBand band(*this);
    const CAffineTrans t = OutlineAbout(cx, cy, 0.0f, sx, sy);
    band.Draw(m_SelOutlines);
    OutlineMapFromBase(m_SelOutlinesBase, m_SelOutlines,
                       [&t](const CPoint& p) { return OutlineTransformed(t, p); });
    band.Draw(m_SelOutlines);

    // A name field is laid out again at its new size, as the scale itself will do.
    band.Draw(m_SelFramedOutlines);
    // The framed base is replaced by the new layout. The next call still starts from the objects
    // themselves, so sx and sy remain total factors and do not multiply up.
    m_SelFramedOutlinesBase.clear();
    m_SelFramedOutlines.clear();
    // The text is scaled in design coordinates, whereas the centre arrives in device ones.
    const CPoint centre = DeviceToLogicalPoint(CPoint(cx, cy));
    for (POSITION pos = m_SelectList.GetTailPosition(); pos;) {
        CObject* object = m_SelectList.GetPrev(pos);
        if (!OutlineIsFramedText(object))
            continue;
        // A copy is scaled so that the design's own text stays as it is while the user drags. The
        // copy must be made as its concrete class to keep what that class adds; framed text of
        // another class gets no outline here.
        std::unique_ptr<CEmbText> copy;
        if (auto* deformed = dynamic_cast<CEmbDText*>(object))
            copy = std::make_unique<CEmbDText>(*deformed);
        else if (auto* plain = dynamic_cast<CEmbNText*>(object))
            copy = std::make_unique<CEmbNText>(*plain);
        if (!copy)
            continue;
        copy->Scale(centre.x, centre.y, sx, sy);
        copy->AddOutlinePolygon(m_SelFramedOutlinesBase);
    }
    ConvertOutlinesToDevice(m_SelFramedOutlinesBase);
    m_SelFramedOutlines = m_SelFramedOutlinesBase;
    band.Draw(m_SelFramedOutlines);
}

void CHoopdeskView::DrawTransformedSelectionOutline(int dx, int dy, int cx, int cy, float angle, float sx,
                                                    float sy) {
    // Moves by dx and dy first and then scales and turns about the centre. The result goes into
    // temporary copies, so the shown lists stay unchanged, and a second call with the same
    // arguments erases the lines.
    const CAffineTrans t = OutlineAbout(cx, cy, angle, sx, sy);
    COutlineRubberBand band(*this);
    for (const CPolylineBufArray* base : {&m_SelOutlinesBase, &m_SelFramedOutlinesBase}) {
        CPolylineBufArray copies = *base;
        OutlineMapFromBase(*base, copies,
                           [&t, dx, dy](const CPoint& p) { return OutlineTransformed(t, CPoint(p.x + dx, p.y + dy)); });
        band.Draw(copies);
    }
}

void CHoopdeskView::DrawNameDropFrames(CDC* dc, const CObList& texts, BOOL flag) {
    CPen pen;
    if (!dc || !pen.CreatePen(PS_DOT, 1, RGB(255, 0, 0)))
        return;
    CPen* old = dc->SelectObject(&pen);
    for (POSITION pos = texts.GetHeadPosition(); pos;) {
        CObject* item = texts.GetNext(pos);
        if (auto* deformed = dynamic_cast<CEmbDText*>(item)) {
            deformed->DrawDeformFrame(*this, dc, FALSE, flag);
            continue;
        }
        auto* text = dynamic_cast<CEmbText*>(item);
        if (!text || text->m_FrameCorners.size() < 4)
            continue;
        const std::vector<CPoint>& p = text->m_FrameCorners;
        // The corners are stored row by row, not around the frame, so the closed loop runs 0, 1,
        // 3, 2 and back to 0.
        const CPoint lines[][2] = {{p[0], p[1]}, {p[1], p[3]}, {p[3], p[2]}, {p[2], p[0]}};
        for (const auto& line : lines) {
            dc->MoveTo(line[0]);
            dc->LineTo(line[1]);
        }
    }
    // The local pen has to leave the context before it is destroyed at the end of the method.
    dc->SelectObject(old);
}
