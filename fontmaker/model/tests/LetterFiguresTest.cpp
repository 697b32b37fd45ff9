// The letter figures as the font file keeps them: edit points across joined segments and the
// record's colours, rails and 16-bit coordinates.
#include "FontMakerTestSupport.h"

#include <gtest/gtest.h>

namespace {

CFntPunch RoundTrip(CFntPunch& figure) {
    CMemFile memory;
    {
        CArchive ar(&memory, CArchive::store);
        figure.Serialize(ar);
        ar.Close();
    }
    memory.SeekToBegin();
    CFntPunch back;
    CArchive ar(&memory, CArchive::load);
    back.Serialize(ar);
    return back;
}

} // namespace

TEST(LetterFigures, EditPointsShareTheJointsOfConsecutiveSegments) {
    CFntPunch figure;
    CSewFig fig;
    fig.Add(CSewFigSeg(SewFigBlock12, TestRail({{300, 300}, {300, 400}, {300, 500}}),
                       TestRail({{340, 300}, {340, 400}, {340, 500}}), CFntPunch::kFontFigureColor));
    fig.Add(CSewFigSeg(SewFigFeed, TestRail({{340, 500}, {400, 500}}), 121));
    fig.Add(CSewFigSeg(SewFigBlock12, TestRail({{400, 500}, {400, 560}}), TestRail({{440, 500}, {440, 560}}),
                       CFntPunch::kFontFigureColor));
    figure.SetSewFig(fig);
    EXPECT_EQ(figure.GetPointCount(), 6 + 2 + 4 - 2);
    CAnchorPoint five;
    figure.GetAnchorPoint(5, five);
    EXPECT_EQ(CPoint(five), CPoint(340, 500)); // the block's side-2 anchor 2, the feed's anchor 0
}

TEST(LetterFigures, TheRecordKeepsOneColourApartPadsRailsAndCutsShapeCoordinates) {
    CFntPunch figure;
    CSewFig fig;
    fig.Add(CSewFigSeg(SewFigRun, TestRail({{400, 300}, {350, 300}}), 121));
    fig.Add(CSewFigSeg(SewFigBlock12, TestRail({{350, 300}, {350, 350}, {350, 400}, {350, 450}}),
                       TestRail({{380, 300}, {380, 350}, {380, 400}}), CFntPunch::kFontFigureColor));
    figure.SetSewFig(fig);
    figure.SetShapeRect(CRect(300, 300, 40000, 600));
    CFntPunch back = RoundTrip(figure);
    const CSewFig& read = back.GetSewFig();
    ASSERT_EQ(read.GetSize(), 2);
    EXPECT_EQ(read.GetAt(0).GetColor(), 103u);
    EXPECT_EQ(read.GetAt(1).GetColor(), CFntPunch::kFontFigureColor);
    EXPECT_EQ(back.GetShapeRect()->right, -25536);
    ASSERT_EQ(read.GetAt(1).GetPoints1().GetSize(), 4);
    ASSERT_EQ(read.GetAt(1).GetPoints2().GetSize(), 4);
    EXPECT_EQ(CPoint(read.GetAt(1).GetPoints2()[3]), CPoint(read.GetAt(1).GetPoints2()[2]));
}
