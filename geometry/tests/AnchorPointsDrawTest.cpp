#include "geometry/AffineTrans.h"
#include "geometry/AnchorPoints.h"

#include "platform/gdi/objects/Bitmap.h"
#include "platform/gdi/objects/Brush.h"
#include "platform/gdi/dc/DC.h"
#include "platform/gdi/objects/Pen.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// A white 20 x 20 picture in a memory context, read back as rows: '.' white, '#' black, '?' other.
class Picture {
public:
    Picture() {
        dc.CreateCompatibleDC(nullptr);
        m_bitmap.CreateBitmap(20, 20, 1, 32, nullptr);
        m_old = dc.SelectObject(&m_bitmap);
        dc.FillSolidRect(0, 0, 20, 20, RGB(255, 255, 255));
    }
    ~Picture() { dc.SelectObject(m_old); }

    std::vector<std::string> Rows(int top, int bottom, int left, int right) {
        std::vector<std::string> rows;
        for (int y = top; y < bottom; ++y) {
            std::string row;
            for (int x = left; x < right; ++x) {
                COLORREF c = dc.GetPixel(x, y);
                row += c == RGB(255, 255, 255) ? '.' : c == RGB(0, 0, 0) ? '#' : '?';
            }
            rows.push_back(row);
        }
        return rows;
    }

    CDC dc;

private:
    CBitmap m_bitmap;
    CBitmap* m_old = nullptr;
};

CAnchorPoint Anchor(int x, int y) {
    CAnchorPoint a;
    a.SetPoint(x, y);
    return a;
}

} // namespace

TEST(AnchorDrawing, HandleIsASevenPixelSquareAtTheMappedPosition) {
    Picture pic;
    pic.dc.SelectStockObject(BLACK_PEN);
    pic.dc.SelectStockObject(BLACK_BRUSH);
    CAffineTrans view;
    view.Translate(5, 2); // the handle at (5, 8) lands on (10, 10)
    CCtrlPnt handle(5, 8);
    handle.Draw(&pic.dc, &pic.dc, view);
    const std::vector<std::string> expected = {
        ".........", ".#######.", ".#######.", ".#######.", ".#######.",
        ".#######.", ".#######.", ".#######.", ".........",
    };
    EXPECT_EQ(pic.Rows(6, 15, 6, 15), expected);
}

TEST(AnchorDrawing, SelectedAnchorShowsItsHandleWithAnInvertedGuideAndRestoresTheContext) {
    Picture pic;
    CAnchorPoint a = Anchor(15, 10);
    a.m_ctrl1.SetPoint(3, 10);
    a.m_nFlags = CAnchorPoint::FlagCtrl1;
    pic.dc.SetROP2(R2_XORPEN);
    pic.dc.SelectStockObject(BLACK_PEN);
    pic.dc.SelectStockObject(WHITE_BRUSH);
    const HGDIOBJ pen = pic.dc.GetCurrentPen()->GetSafeHandle();
    const HGDIOBJ brush = pic.dc.GetCurrentBrush()->GetSafeHandle();

    a.Draw(&pic.dc, &pic.dc, CAffineTrans(), 1, 1, 1, 1, PointShapeSquare);

    EXPECT_EQ(pic.dc.GetROP2(), R2_XORPEN);
    EXPECT_EQ(pic.dc.GetCurrentPen()->GetSafeHandle(), pen);
    EXPECT_EQ(pic.dc.GetCurrentBrush()->GetSafeHandle(), brush);
    // Through the middle row: the handle square (white frame of the selected look, black inside),
    // the inverted guide, then the anchor's marker in the same look.
    EXPECT_EQ(pic.Rows(10, 11, 0, 20)[0], ".#####.####.#######.");
    // Unselected: only the marker, black frame and white inside; no handle, no guide.
    Picture plain;
    a.Draw(&plain.dc, &plain.dc, CAffineTrans(), 0, 1, 1, 1, PointShapeSquare);
    EXPECT_EQ(plain.Rows(10, 11, 0, 20)[0], "...........#.......#");
}

TEST(AnchorDrawing, AnchorsAtOnePositionAreDrawnOnceByTheSelectedOne) {
    // The selected anchor comes first, so an unselected one drawn after it would hide it.
    CAnchorPoints path;
    CAnchorPoint first = Anchor(10, 10);
    first.m_ctrl1.SetPoint(10, 3);
    first.m_nFlags = CAnchorPoint::FlagCtrl1;
    path.Add(first);
    CAnchorPoint second = Anchor(10, 10);
    path.Add(second);
    CDWordArray selected;
    selected.Add(0);

    struct Case {
        int bOpen;
        bool withSelection;
        char markerInside; // black for the selected look, white for the plain one
        char handle;       // the incoming handle's centre
    } cases[] = {
        {0, true, '#', '#'},
        {1, true, '#', '.'}, // the first anchor of an open path has no incoming handle
        {0, false, '.', '.'},
    };
    for (const Case& c : cases) {
        Picture pic;
        path.Draw(&pic.dc, &pic.dc, CAffineTrans(), c.withSelection ? selected : CDWordArray(), c.bOpen);
        EXPECT_EQ(pic.Rows(10, 11, 10, 11)[0][0], c.markerInside) << c.bOpen << c.withSelection;
        EXPECT_EQ(pic.Rows(3, 4, 10, 11)[0][0], c.handle) << c.bOpen << c.withSelection;
    }
}
