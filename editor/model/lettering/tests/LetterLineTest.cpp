// A letter's line part: which letters have one, the lock stitches between its contours, where
// one contour hands over to the next, and the zigzag line figure with its frame.
#include "editor/model/lettering/EmbText.h"

#include "editor/model/lettering/tests/TextSupport.h"

#include "editor/model/objects/base/SewKinds.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

using namespace lettertest;

namespace {

// A TrueType letter whose letter units are design units (box 0..100, height 100, bottom centre at
// (50, 100)), its glyph outline the given contours, in a base text (which lays nothing out) with
// the given line connection type.
struct OutlinedLetter {
    OutlinedLetter(Design& design, const CPolylineBufArray& contours, int connectType = 0) {
        auto letter = std::make_unique<TestTrueTypeLetter>();
        letter->m_LetterSew.m_Mask.SetMask(0, 0, 100, 100, 0, 0, 0, 0);
        letter->m_Size = 100.0f;
        letter->m_LayoutX = 50.0f;
        letter->m_LayoutY = 100.0f;
        letter->m_LineSew = TRUE;
        letter->m_LineKind = LINE_RUN;
        letter->m_LineColor = 7;
        letter->SetGlyphRegion(contours);
        CLetterList letters;
        letters.push_back(std::move(letter));
        text = std::make_unique<CEmbText>(design.services, std::move(letters), CLineStarts{}, 0, 100, 0, FALSE,
                                          connectType, 0, FALSE, FALSE, 1, 1);
    }
    CLetter& Letter() const { return *text->GetLetter(0); }
    std::unique_ptr<CEmbText> text;
};

int PointCount(const CSew& sew) {
    int n = 0;
    for (int i = 0; i < sew.GetSize(); ++i)
        n += sew.GetAt(i).GetPoints().GetSize();
    return n;
}

// An O of two square contours: the outer one starts in the middle of its left side at (10, 50),
// the inner one at (10 + gap, 50), so the outer contour's last point lies gap units from the
// inner contour's first.
CPolylineBufArray SquareO(int gap) {
    const int l = 10 + gap, r = 90 - (12 - gap) - 12;
    return {Ring({{10, 50}, {10, 10}, {90, 10}, {90, 90}, {10, 90}}), Ring({{l, 50}, {l, 78}, {r, 78}, {r, 22}, {l, 22}})};
}

} // namespace

TEST(LetterLine, OnlyLineFontsAndTrueTypeLettersHaveLineStitches) {
    Design design;
    for (const int font : {200, 24, 350, 600, 1, 410}) {
        auto letter = FontLetter(font, 'O', 200, ShapeO());
        letter->m_LineSew = TRUE;
        letter->m_LineKind = LINE_RUN;
        CLetterList letters;
        letters.push_back(std::move(letter));
        CEmbText text(design.services, std::move(letters), {}, 0, 100, 0, FALSE, 0, 0, FALSE, FALSE, 1, 1);
        const bool lineFont = font == 1 || font == 410;
        EXPECT_EQ(text.GetLetter(0)->GetLineStitches()->GetSize() > 0, lineFont) << font;
    }
}

// Contours whose outline points lie 12 units apart are joined by a jump with locks on both sides
// (an end lock on the first, a start lock on the second); 8 units apart by none. The inner contour
// of the 8-unit O is that of the 12-unit one moved 4 units left, so the stitches differ by the
// locks alone.
TEST(LetterLine, ContoursMoreThanAMillimetreApartGetLocks) {
    Design design;
    OutlinedLetter near(design, SquareO(8)), far(design, SquareO(12));
    const CSew& nearSew = *near.Letter().GetLineStitches();
    const CSew& farSew = *far.Letter().GetLineStitches();
    ASSERT_GT(nearSew.GetSize(), 0);
    // Connection type 0: each contour starts and ends at its first point.
    EXPECT_EQ(nearSew.GetStartPoint(), CPoint(10, 50));
    EXPECT_EQ(farSew.GetStartPoint(), CPoint(10, 50));
    EXPECT_EQ(nearSew.GetEndPoint(), CPoint(18, 50));
    EXPECT_EQ(farSew.GetEndPoint(), CPoint(22, 50));
    EXPECT_GE(PointCount(farSew), PointCount(nearSew) + 4);

}

TEST(LetterLine, ConnectionTypes) {
    // An outer square and a square inside it whose first point is 30 units right of the outer's.
    const CPolylineBufI outer = Ring({{0, 0}, {100, 0}, {100, 100}, {0, 100}});
    const CPolylineBufI inner = Ring({{30, 0 + 40}, {60, 40}, {60, 60}, {30, 60}});
    // Two squares that cross; the second starts outside the first, close to its first point.
    const CPolylineBufI crossed = Ring({{-20, 50}, {50, 50}, {50, 150}, {-20, 150}});
    struct Case {
        const char* what;
        const CPolylineBufI *a, *b;
        int type;
        int indexA;
        float paramA;
        int indexB;
        float paramB;
    } cases[] = {
        {"type 0: both at their first points", &outer, &inner, 0, 0, 0.0f, 0, 0.0f},
        {"an unknown type as type 0", &outer, &inner, 7, 0, 0.0f, 0, 0.0f},
        {"type 2, B starting inside A, as type 0", &outer, &inner, 2, 0, 0.0f, 0, 0.0f},
    };
    for (const Case& c : cases) {
        int ia = -1, ib = -1;
        float ta = -1.0f, tb = -1.0f;
        CLetter::FindLineConnection(c.a->m_pBuf.get(), c.a->m_nCount, c.b->m_pBuf.get(), c.b->m_nCount, c.type, &ia,
                                    &ta, &ib, &tb);
        EXPECT_EQ(ia, c.indexA) << c.what;
        EXPECT_FLOAT_EQ(ta, c.paramA) << c.what;
        EXPECT_EQ(ib, c.indexB) << c.what;
        EXPECT_FLOAT_EQ(tb, c.paramB) << c.what;
    }

    // Type 1 between crossing polylines: the nearest pair; type 2 on the same pair gives the same.
    int ia1 = 0, ib1 = 0, ia2 = 0, ib2 = 0;
    float ta1 = 0, tb1 = 0, ta2 = 0, tb2 = 0;
    CLetter::FindLineConnection(outer.m_pBuf.get(), outer.m_nCount, crossed.m_pBuf.get(), crossed.m_nCount, 1, &ia1,
                                &ta1, &ib1, &tb1);
    CLetter::FindLineConnection(outer.m_pBuf.get(), outer.m_nCount, crossed.m_pBuf.get(), crossed.m_nCount, 2, &ia2,
                                &ta2, &ib2, &tb2);
    EXPECT_EQ(ia1, ia2);
    EXPECT_FLOAT_EQ(ta1, ta2);
    EXPECT_EQ(ib1, ib2);
    EXPECT_FLOAT_EQ(tb1, tb2);

    // Type 2, B apart and outside: B enters at its nearest place; A leaves from its vertex
    // farthest from there when that place lies within 100 of A's first point, else from 0.
    const CPolylineBufI right = Ring({{130, 0}, {160, 0}, {160, 30}, {130, 30}});
    int ia = -1, ib = -1;
    float ta = -1.0f, tb = -1.0f;
    CLetter::FindLineConnection(outer.m_pBuf.get(), outer.m_nCount, right.m_pBuf.get(), right.m_nCount, 2, &ia, &ta,
                                &ib, &tb);
    const CPoint entry = CLetter::PointOnSegment(right.m_pBuf[ib], right.m_pBuf[ib + 1], tb);
    EXPECT_EQ(entry.x, 130);
    EXPECT_GT(std::hypot(double(entry.x), double(entry.y)), 100.0);
    EXPECT_EQ(ia, 0);
    EXPECT_FLOAT_EQ(ta, 0.0f);
    const CPolylineBufI close = Ring({{-40, 10}, {-10, 10}, {-10, 40}, {-40, 40}});
    CLetter::FindLineConnection(outer.m_pBuf.get(), outer.m_nCount, close.m_pBuf.get(), close.m_nCount, 2, &ia, &ta,
                                &ib, &tb);
    // The entry lies on B's right side, near (0, 0); A's farthest vertex from it is (100, 100).
    EXPECT_EQ(ia, 2);
    EXPECT_FLOAT_EQ(ta, 0.0f);

    int far = -1;
    const CPoint square[] = {{0, 0}, {10, 0}, {10, 10}, {0, 10}};
    EXPECT_DOUBLE_EQ(CLetter::FindFarthestVertex(square, 4, 5, 5, &far), std::hypot(5.0, 5.0));
    EXPECT_EQ(far, 0); // all four tie: the first wins
    EXPECT_EQ(CLetter::PointOnSegment(CPoint(0, 0), CPoint(10, 5), 0.5f), CPoint(5, 3));
}

TEST(LetterLine, ConnectingLettersWithoutOutlinesIsRefused) {
    Design design;
    OutlinedLetter a(design, SquareO(8)), b(design, SquareO(8));
    EXPECT_THROW(a.Letter().ConnectLineTo(&b.Letter(), FALSE), CInvalidArgException);
    a.Letter().PrepareLineOutline();
    EXPECT_THROW(a.Letter().ConnectLineTo(&b.Letter(), FALSE), CInvalidArgException);
    b.Letter().PrepareLineOutline();
    a.Letter().ConnectLineTo(&b.Letter(), TRUE);
    EXPECT_EQ(a.Letter().m_LineExitIndex, 0);
    EXPECT_EQ(b.Letter().m_LineEntryIndex, 0);
}

// The zigzag line figure: with under-sewing each contour's under-lay comes first and runs into
// its zigzag by a run; contours are joined by feeds; the frame holds the letter box and every figure point.
TEST(LetterLine, LineFigureAndFrame) {
    Design design;
    for (const BOOL under : {FALSE, TRUE}) {
        // The outer contour reaches past the letter box on the right.
        OutlinedLetter o(design, {Ring({{10, 50}, {10, 10}, {130, 10}, {130, 90}, {10, 90}}),
                                  Ring({{40, 50}, {40, 70}, {70, 70}, {70, 30}, {40, 30}})});
        CLetter& letter = o.Letter();
        letter.m_LineUndersew = under;
        letter.m_LineZigzagWidth = 20;
        const CRect frame = letter.UpdateFrameRect();
        const CSewFig& figure = letter.GetLineFig();
        ASSERT_GT(figure.GetSize(), 0) << under;
        int feeds = 0;
        std::vector<int> types;
        for (int i = 0; i < figure.GetSize(); ++i) {
            feeds += figure.GetAt(i).GetType() == SewFigFeed;
            types.push_back(figure.GetAt(i).GetType());
            const CPoints& points = figure.GetAt(i).GetPoints();
            for (int k = 0; k < points.GetSize(); ++k) {
                CPoint p;
                points.GetAt(k, &p);
                EXPECT_TRUE(p.x >= frame.left && p.x <= frame.right && p.y >= frame.top && p.y <= frame.bottom)
                    << under << " " << p.x << "," << p.y;
            }
        }
        const CRect box = letter.GetBoundRect();
        EXPECT_LE(frame.left, box.left);
        EXPECT_LE(frame.top, box.top);
        EXPECT_GE(frame.bottom, box.bottom);
        // The zigzag around the part past the box: half its width beyond the contour.
        EXPECT_GE(frame.right, 130 + 10 - 1) << under;
        // The contours joined by a feed; under-lay (a run) joined to its zigzag by a run.
        EXPECT_EQ(feeds, 1) << under;
        const std::vector<int> expected =
            under ? std::vector<int>{SewFigRun, SewFigRun, SewFigBlock12, SewFigFeed, SewFigRun, SewFigRun, SewFigBlock12}
                  : std::vector<int>{SewFigBlock12, SewFigFeed, SewFigBlock12};
        EXPECT_EQ(types, expected);
    }
}
