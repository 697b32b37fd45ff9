// The selection's rubber-band outlines: prepared in device pixels from the selection, and moved,
// turned, scaled or copied from the base outlines, never from what was shown last.
#include "editor/ui/view/tests/ViewFixture.h"

#include "editor/model/objects/stitchdata/EmbOne.h"

#include "stitch/model/Sew.h"

#include <cmath>
#include <functional>
#include <vector>

namespace {

using Outline = std::vector<CPoint>;

std::vector<Outline> PointsOf(const std::vector<CPolylineBufI>& outlines) {
    std::vector<Outline> out;
    for (const CPolylineBufI& outline : outlines)
        out.emplace_back(outline.m_pBuf.get(), outline.m_pBuf.get() + outline.m_nCount);
    return out;
}

std::vector<Outline> Mapped(const std::vector<Outline>& outlines, const std::function<CPoint(CPoint)>& f) {
    std::vector<Outline> out = outlines;
    for (Outline& o : out)
        for (CPoint& p : o)
            p = f(p);
    return out;
}

class ViewOutline : public ViewFixture {
protected:
    void SetUp() override {
        ViewFixture::SetUp();
        for (const CRect& r : {CRect(1000, 1000, 1300, 1200), CRect(1500, 900, 1600, 1400)}) {
            CPoints points;
            points.Add(CPoint(r.left, r.top));
            points.Add(CPoint(r.right, r.bottom));
            CSew sew;
            sew.InsertAt(0, CSewSeg(SewSegStitch, 20, points, 1));
            CMask mask;
            mask.SetMask(r.left, r.top, r.right, r.bottom, 0, 0, 0, 0);
            auto* one = new CEmbOne(doc->GetDesignServices(), sew, mask, 1);
            doc->m_ObjList.AddTail(one);
            view->m_SelectList.AddTail(one);
        }
    }
};

TEST_F(ViewOutline, OutlinesArePreparedInDevicePixelsFromTheLastSelected) {
    view->DrawSelectionOutline(FALSE);
    std::vector<CPolylineBufI> expected;
    for (POSITION pos = view->m_SelectList.GetTailPosition(); pos;)
        static_cast<CEmbObj*>(view->m_SelectList.GetPrev(pos))->AddOutlinePolygon(expected);
    ASSERT_FALSE(expected.empty());
    const std::vector<Outline> device = Mapped(PointsOf(expected), [this](CPoint p) {
        view->LogicalToDevicePoint(p);
        return p;
    });
    EXPECT_EQ(PointsOf(view->m_SelOutlinesBase), device);
    EXPECT_EQ(PointsOf(view->m_SelOutlines), device);
    EXPECT_TRUE(view->m_SelFramedOutlinesBase.empty());

    // An empty selection empties every buffer.
    view->m_SelectList.RemoveAll();
    view->DrawSelectionOutline(TRUE);
    EXPECT_TRUE(view->m_SelOutlinesBase.empty());
    EXPECT_TRUE(view->m_SelOutlines.empty());
}

TEST_F(ViewOutline, EachRedrawStartsFromTheBaseOutlines) {
    view->DrawSelectionOutline(TRUE);
    const std::vector<Outline> base = PointsOf(view->m_SelOutlinesBase);
    const int cx = 200, cy = 150;

    view->DrawScaledSelectionOutline(2.0f, 1.0f, cx, cy);
    EXPECT_EQ(PointsOf(view->m_SelOutlines),
              Mapped(base, [&](CPoint p) { return CPoint(cx + 2 * (p.x - cx), p.y); }));

    // A move after a scale: the moved outline is unscaled.
    view->DrawMovedSelectionOutline(5, -7);
    EXPECT_EQ(PointsOf(view->m_SelOutlines), Mapped(base, [](CPoint p) { return CPoint(p.x + 5, p.y - 7); }));

    // A quarter turn about the centre: +x turns toward +y.
    view->DrawRotatedSelectionOutline(90.0f, cx, cy);
    EXPECT_EQ(PointsOf(view->m_SelOutlines),
              Mapped(base, [&](CPoint p) { return CPoint(cx - (p.y - cy), cy + (p.x - cx)); }));

    // A copy of the layout copy tool draws apart: what is shown stays.
    const std::vector<Outline> shown = PointsOf(view->m_SelOutlines);
    view->DrawTransformedSelectionOutline(10, 10, cx, cy, 45.0f, 1.5f, 0.5f);
    EXPECT_EQ(PointsOf(view->m_SelOutlines), shown);
    EXPECT_EQ(PointsOf(view->m_SelOutlinesBase), base);
}

} // namespace
