// The applique wizard on the view: which lines one outline gives at which offsets, with which
// kinds, colours and widths; holes; the step and its undo; the wizard's unit conversion and
// stored values. The floral line and the fitted lines: the straight two-anchor line, the too
// short line, and the image wizards' mask outline.
#include "editor/ui/view/tests/EditStepFixture.h"

#include "editor/model/lettering/EmbAText.h"
#include "editor/model/lettering/EmbNText.h"
#include "editor/model/objects/base/FittedText.h"
#include "editor/model/objects/base/SewKinds.h"
#include "editor/model/objects/group/GroupObject.h"
#include "editor/model/objects/path/EmbPath.h"
#include "editor/model/objects/shapes/EmbLine.h"
#include "editor/model/objects/shapes/EmbRect.h"
#include "editor/ui/view/HoopdeskView.h"

#include "geometry/PolylineBuf.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace {

// A sewn line reduced to the values the tests compare. The defaulted equality lets whole vectors
// of lines be compared at once. A negative offset lies outside the square, and run lines carry a
// zigzag width too, 20 in the expected rows.
struct AppliqueLine {
    int kind;
    UINT colour;
    int offset; // inwards from the square's edge
    int zigzagWidth;
    bool operator==(const AppliqueLine&) const = default;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// AppliqueLine; without it a failed comparison would print raw bytes.
void PrintTo(const AppliqueLine& l, std::ostream* out) {
    *out << "{kind " << l.kind << ", colour " << l.colour << ", offset " << l.offset << ", width " << l.zigzagWidth
         << "}";
}

// Lengths are in tenths of a millimetre. Lines() walks the objects from SewnObjects() and measures
// each path with OutlineBox() against kLeft, so its offsets hold only for an outline whose left
// edge is at kLeft, as with Square()'s default.
class ViewApplique : public EditStepFixture {
protected:
    static constexpr int kLeft = 100;

    // A square of 100 mm; clockwise or not.
    CEmbLine* Square(BOOL reversed = FALSE, int left = kLeft, int side = 1000) {
        // Both directions start at the same corner and cover the same area; only the order of the
        // other corners differs.
        const int r = left + side;
        return reversed ? Line({{left, left}, {left, r}, {r, r}, {r, left}}, FALSE)
                        : Line({{left, left}, {r, left}, {r, r}, {left, r}}, FALSE);
    }

    // The objects of the sewing order, each once, in order.
    std::vector<CEmbObj*> SewnObjects() const {
        // One object may stand in several entries of the sewing order. Only its first place
        // counts: entries A, B, A give A, B.
        std::vector<CEmbObj*> objects;
        for (POSITION pos = doc->m_SewOrderList.GetHeadPosition(); pos;) {
            CEmbObj* object = doc->m_SewOrderList.GetNext(pos).m_pObject;
            if (std::find(objects.begin(), objects.end(), object) == objects.end())
                objects.push_back(object);
        }
        return objects;
    }

    // Needs an outline of at least one point, which starts the box. The box is grown by hand
    // because a rectangle of no width or height counts as empty in a CRect union and would be
    // dropped. Right and bottom are the largest coordinates themselves, not one past them.
    static CRect OutlineBox(CEmbPath* path) {
        CPolylineBufI outline;
        path->GetOutline(outline);
        CRect box(outline.m_pBuf[0].x, outline.m_pBuf[0].y, outline.m_pBuf[0].x, outline.m_pBuf[0].y);
        for (int i = 1; i < outline.m_nCount; ++i) {
            const CPoint& p = outline.m_pBuf[size_t(i)];
            box = CRect(std::min(box.left, p.x), std::min(box.top, p.y), std::max(box.right, p.x),
                        std::max(box.bottom, p.y));
        }
        return box;
    }

    std::vector<AppliqueLine> Lines() const {
        std::vector<AppliqueLine> lines;
        for (CEmbObj* object : SewnObjects()) {
            // Objects that are not paths have no line values and are left out, so the result can
            // be shorter than the sewing order.
            auto* path = dynamic_cast<CEmbPath*>(object);
            if (!path)
                continue;
            // The left edge alone gives the offset: a line whose box starts at 93 is at 93 - 100 =
            // -7, outside the square.
            lines.push_back({int(path->GetLineKind()), path->GetLineColor(TRUE), OutlineBox(path).left - kLeft,
                             int(path->GetLineZigzagWidth())});
        }
        return lines;
    }
};

TEST_F(ViewApplique, TheLinesOfACoverWidthLieAtTheirOffsetsInSewingOrder) {
    struct Case {
        int width;
        int coverKind;
        int tackDownKind;
        std::vector<AppliqueLine> lines; // material, position, tack-down, cover
    };
    const UINT mat = 100, pos = 101, sew = 102;
    // The numbers of the first two rows hang together. The material line lies at the outer edge of
    // the tack-down: 1 - 17 / 2 = -7 in whole units, and 0 - 40 / 2 = -20. The position line
    // follows 5 units further in, at -2 and -15. A cover of 25 reaches about 12 units to either
    // side of the outline and one of 60 reaches 30, so both hide these lines.
    const Case cases[] = {
        // a 5, b 17, e -7: material -7, position -2, tack-down +1 of width 17.
        {25, 0, 0, {{LINE_RUN, mat, -7, 20}, {LINE_RUN, pos, -2, 20}, {LINE_ZIGZAG, sew, 1, 17}, {LINE_ZIGZAG, sew, 0, 25}}},
        // a 10, b 40, e -20: material -20, position -15, tack-down on the outline.
        {60, 0, 0, {{LINE_RUN, mat, -20, 20}, {LINE_RUN, pos, -15, 20}, {LINE_ZIGZAG, sew, 0, 40}, {LINE_ZIGZAG, sew, 0, 60}}},
        // An E/V tack-down lies on the material line.
        {25, 0, 1, {{LINE_RUN, mat, -7, 20}, {LINE_RUN, pos, -2, 20}, {LINE_EV, sew, -7, 20}, {LINE_ZIGZAG, sew, 0, 25}}},
        // An E/V cover: no tack-down, the position 0.5 mm inside, the material on the outline.
        {25, 1, 0, {{LINE_RUN, mat, 0, 20}, {LINE_RUN, pos, 5, 20}, {LINE_EV, sew, 0, 20}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.width);
        CEmbLine* source = Square();
        Select({source});
        view->MakeApplique(1, 0, 1, c.tackDownKind, c.coverKind, c.width, 45, 50, 20, 0);
        EXPECT_EQ(Lines(), c.lines);
        EXPECT_EQ(UndoCount(), 1);
        EXPECT_FALSE(doc->m_ObjList.Find(source));
        ASSERT_EQ(doc->m_GroupList.GetCount(), 1);
        // The new lines are selected in place of the outline, one entry for each line.
        EXPECT_EQ(view->m_SelectList.GetCount(), INT_PTR(c.lines.size()));
        // The undo steps and the selection refer to objects of the design, so both are emptied
        // before the contents are deleted. Clearing the steps also lets the next case expect a
        // count of 1 again.
        doc->m_UndoManager.Clear();
        view->ClearSelection();
        doc->DeleteContents();
    }
}

TEST_F(ViewApplique, APositiveOffsetMovesInwardsWhateverTheOutlinesDirection) {
    for (const BOOL reversed : {FALSE, TRUE}) {
        CEmbLine* square = Square(reversed);
        CPolylineBufI outline;
        square->GetOutline(outline);
        // OffsetOutline works on the buffer it is given, so the square itself keeps its points.
        // Moving inwards by 10 takes the edges from 100 and 1100 to 110 and 1090 in either
        // direction.
        ASSERT_TRUE(CHoopdeskView::OffsetOutline(outline, 10));
        int left = INT_MAX, right = INT_MIN;
        for (int i = 0; i < outline.m_nCount; ++i) {
            left = std::min(left, outline.m_pBuf[size_t(i)].x);
            right = std::max(right, outline.m_pBuf[size_t(i)].x);
        }
        EXPECT_EQ(left, kLeft + 10) << reversed;
        EXPECT_EQ(right, kLeft + 1000 - 10) << reversed;
    }
    // Nothing remains of a 2 mm square moved 2 mm inwards: refused, the points unchanged.
    CEmbLine* small = Square(FALSE, 2000, 20);
    CPolylineBufI outline;
    small->GetOutline(outline);
    const int count = outline.m_nCount;
    // Both sides would move 20 units across a width of only 20, leaving 20 - 2 * 20 = -20.
    EXPECT_FALSE(CHoopdeskView::OffsetOutline(outline, 20));
    EXPECT_EQ(outline.m_nCount, count);
}

TEST_F(ViewApplique, PieceOffMakesNoMaterialLineAndACutworkMaterialLineKeepsItsColour) {
    CEmbLine* source = Square();
    Select({source});
    view->MakeApplique(0, 0, 1, 0, 0, 25, 45, 50, 20, 0);
    // Of the four lines of a zigzag cover the material line is missing; position, tack-down and
    // cover remain.
    EXPECT_EQ(Lines().size(), 3u);
    doc->m_UndoManager.Clear();
    view->ClearSelection();
    doc->DeleteContents();

    // With an E/V cover the material line lies on the outline: a clone, whose colour the cutwork
    // kind keeps.
    source = Square();
    const UINT before = source->GetLineColor(TRUE);
    Select({source});
    // The second argument selects the cutwork kind for the material line. The E/V cover brings no
    // tack-down, so three lines come out with the material first.
    view->MakeApplique(1, 1, 0, 0, 1, 25, 45, 50, 20, 0);
    const std::vector<AppliqueLine> lines = Lines();
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0].kind, LINE_CUT);
    // In the table of cover widths the material line gets colour 100; here it has to keep the
    // outline's own colour.
    EXPECT_EQ(lines[0].colour, before);
    EXPECT_EQ(lines[0].offset, 0);
}

TEST_F(ViewApplique, ZeroOffsetsCloneTheSourceAndTheStepUndoesWhole) {
    CEmbLine* other = Line({{3000, 0}, {3100, 0}}, TRUE);
    // A rectangle is used because its type tells the lines apart afterwards: a clone is still a
    // CEmbRect, while a newly built line is a CEmbLine.
    auto* source = new CEmbRect(Services(), CRect(kLeft, kLeft, kLeft + 1000, kLeft + 1000), FALSE);
    source->SetLineSew(TRUE, FALSE);
    source->SetRegionSew(TRUE, FALSE);
    Add(source);
    CGroupObject* owner = Group({source, other});
    Select({source});
    // An E/V cover with piece: the cover and the material line are clones of the rectangle, the
    // position line a new straight-segment line.
    view->MakeApplique(1, 0, 1, 0, 1, 25, 45, 50, 20, 0);
    const std::vector<CEmbObj*> sewn = SewnObjects();
    ASSERT_EQ(sewn.size(), 4u); // the other member, then material, position and cover
    EXPECT_EQ(sewn[0], other);
    EXPECT_NE(dynamic_cast<CEmbRect*>(sewn[1]), nullptr);
    EXPECT_NE(dynamic_cast<CEmbLine*>(sewn[2]), nullptr);
    EXPECT_NE(dynamic_cast<CEmbRect*>(sewn[3]), nullptr);
    // One is the group made here, the other the new group inside it. The second member keeps the
    // outer group from being left with the new group alone.
    ASSERT_EQ(doc->m_GroupList.GetCount(), 2);
    CObList* subGroups = nullptr;
    owner->GetMemberLists(nullptr, &subGroups);
    EXPECT_EQ(subGroups->GetCount(), 1) << "the new group takes the outline's place in its group";
    EXPECT_EQ(UndoCount(), 1);

    Undo();
    // Pointers are compared, so undo has to bring back the same rectangle in its old place, not an
    // equal copy.
    EXPECT_EQ(ObjectList(), (std::vector<CObject*>{other, static_cast<CObject*>(source)}));
    EXPECT_EQ(source->GetGroup(), owner);
    EXPECT_EQ(doc->m_GroupList.GetCount(), 1);
}

TEST_F(ViewApplique, OneUndoGivesTheOutlineBackWithItsFittedText) {
    fonts.m_Shapes[{0, 'H'}] = lettertest::ShapeH();
    CLetterList letters;
    letters.push_back(lettertest::FontLetter(0, WORD('H'), 100.0f, lettertest::ShapeH()));
    auto* text = new CEmbNText(Services(), std::move(letters), CLineStarts{}, 0, 500, 0, 100, 0, FALSE, 0, 0, FALSE, FALSE, 1, 1);
    text->RecalcLayout();
    Add(text);
    CEmbLine* source = Square();
    Select({text, source});
    view->FitTextToPath(CEmbAText::AlignStart, 0, 0, FALSE);
    ASSERT_NE(source->GetFittedText(), nullptr);
    // The text object is taken from the outline after the fitting, as the later checks are about
    // the object the outline holds, whether or not that is the one added above.
    CEmbObj* fitted = source->GetFittedText()->GetTextObject();
    Select({source});
    view->MakeApplique(1, 0, 1, 0, 0, 25, 45, 50, 20, 0);
    EXPECT_FALSE(doc->m_ObjList.Find(source));
    EXPECT_FALSE(doc->m_ObjList.Find(fitted)) << "the text lets go of the outline";
    // A single undo takes back only the applique. The fitting is a step of its own and stays in
    // force, so the outline must hold the same text object again.
    Undo();
    ASSERT_NE(source->GetFittedText(), nullptr);
    EXPECT_EQ(source->GetFittedText()->GetTextObject(), fitted);
    EXPECT_TRUE(doc->m_ObjList.Find(fitted));
    // The steps name the texts they swapped: they go before the design.
    doc->m_UndoManager.Clear();
}

TEST_F(ViewApplique, AnOutlineWithTwoHolesAndEverythingOnGivesTwelveLinesInOneGroup) {
    // The outline spans 100 to 2100 on both axes, the holes 400 to 700 and 1200 to 1500, so the
    // holes lie inside it and apart from each other.
    CEmbLine* outline = Square(FALSE, kLeft, 2000);
    CEmbLine* hole1 = Square(FALSE, 400, 300);
    CEmbLine* hole2 = Square(FALSE, 1200, 300);
    CObList holes;
    holes.AddTail(hole1);
    holes.AddTail(hole2);
    outline->SetDoughnut(holes);
    Select({outline});
    // The last argument takes the holes in: three outlines with material, position, tack-down and
    // cover each give 3 * 4 = 12 lines.
    view->MakeApplique(1, 0, 1, 0, 0, 25, 45, 50, 20, 1);
    ASSERT_EQ(doc->m_GroupList.GetCount(), 1);
    auto* group = static_cast<CGroupObject*>(doc->m_GroupList.GetHead());
    CObList* members = nullptr;
    group->GetMemberLists(&members, nullptr);
    EXPECT_EQ(members->GetCount(), 12);
    EXPECT_EQ(doc->m_ObjList.GetCount(), 12) << "the outline and its holes are gone";
    // A hole's cover lies across the hole's edge as the outline's does, arranged for a hole.
    int arranged = 0;
    for (POSITION pos = members->GetHeadPosition(); pos;) {
        auto* line = static_cast<CEmbPath*>(members->GetNext(pos));
        EXPECT_FALSE(line->IsDoughnutHole());
        // Only zigzag lines of a hole count here: 2 holes times cover and tack-down. The run lines
        // and the lines of the outer edge must not have this arrangement.
        arranged += line->GetLineEVArrange() == 1 ? 1 : 0;
    }
    EXPECT_EQ(arranged, 4) << "cover and tack-down of each hole";
    Undo();
    EXPECT_TRUE(outline->HasDoughnutHoles());
    EXPECT_EQ(doc->m_ObjList.GetCount(), 3);
}

TEST_F(ViewApplique, TheWizardConvertsInchValuesAndStoresTheSettings) {
    view->SetSystemUnit(1);
    CEmbLine* source = Square();
    Select({source});
    // The frame plays the wizard: appliqueAnswer is what the user would enter, and appliqueAsked
    // keeps the values the view offered. Both are checked, the offer against the inch defaults and
    // the answer through the line it makes.
    frame.appliqueWizardOk = TRUE;
    frame.appliqueAnswer.unit = 1;
    frame.appliqueAnswer.width = 0.12;
    frame.appliqueAnswer.density = 114.0;
    frame.appliqueAnswer.interval = 0.2;
    frame.appliqueAnswer.pitch = 0.08;
    frame.appliqueAnswer.piece = 0;
    frame.appliqueAnswer.tackDown = 0;
    view->OnAppliqueWizard();
    EXPECT_EQ(frame.appliqueAsked.unit, 1);
    EXPECT_DOUBLE_EQ(frame.appliqueAsked.width, 0.12);
    EXPECT_DOUBLE_EQ(frame.appliqueAsked.density, 114.0);
    std::vector<CEmbObj*> sewn = SewnObjects();
    // With piece and tack-down off only the position line and the cover are left, so the cover is
    // at index 1.
    ASSERT_EQ(sewn.size(), 2u);
    auto* cover = static_cast<CEmbPath*>(sewn[1]);
    // 0.12 inch is 3.048 mm, or 30 whole units. A density of 114 to the inch is 44.88 to the
    // centimetre and has to arrive as 45, so cutting off the fraction would fail.
    EXPECT_EQ(int(cover->GetLineZigzagWidth()), 30);
    EXPECT_EQ(int(cover->GetLineZigzagDensity()), 45);
    // The settings are stored as entered, in inches and as text with six decimals, not as the
    // converted 30 and 45.
    EXPECT_EQ(frame.textWrites["Hoopdesk/AppliqueWizCoverWidth"], "0.120000");
    EXPECT_EQ(frame.textWrites["Hoopdesk/AppliqueWizCoverDensity"], "114.000000");
    EXPECT_EQ(frame.writes["Hoopdesk/AppliqueWizSysUnit"], 1);
    EXPECT_EQ(frame.writes["Hoopdesk/AppliqueWizPiece"], 0);
    EXPECT_TRUE(frame.Called("OnSelectionChanged"));
}

TEST_F(ViewApplique, CancelStoresNothingAndChangesNothing) {
    CEmbLine* source = Square();
    Select({source});
    view->OnAppliqueWizard();
    // Shows that the wizard was really asked; otherwise the empty writes below would also pass if
    // the command had returned early.
    EXPECT_TRUE(frame.Called("RunAppliqueWizard"));
    EXPECT_TRUE(frame.writes.empty());
    EXPECT_TRUE(frame.textWrites.empty());
    EXPECT_EQ(UndoCount(), 0);
    EXPECT_EQ(ObjectList(), (std::vector<CObject*>{source}));
}

TEST_F(ViewApplique, TheFloralLineOfTwoPointsIsAStraightRunAndAShortOneIsNothing) {
    CEmbLine* source = Square();
    Select({source});
    frame.floralLineOk = TRUE;
    frame.floralLineResult.Add(0, 0);
    frame.floralLineResult.Add(500, 0);
    view->OnFloralLine();
    // The floral dialog gets the outline's colour as an RGB value, looked up by the application
    // from the line's colour number.
    EXPECT_EQ(frame.floralOutlineColor, app.GetRGBValue(source->GetLineColor(FALSE)));
    ASSERT_EQ(UndoCount(), 1);
    auto* line = dynamic_cast<CEmbLine*>(static_cast<CEmbObj*>(doc->m_ObjList.GetTail()));
    ASSERT_NE(line, nullptr);
    ASSERT_EQ(line->GetPointCount(), 2);
    for (int i = 0; i < 2; ++i) {
        CAnchorPoint anchor;
        line->GetAnchorPoint(i, anchor);
        // Neither anchor may carry a control point, as one would bend the segment between them.
        EXPECT_EQ(anchor.m_nFlags & (CAnchorPoint::FlagCtrl1 | CAnchorPoint::FlagCtrl2), 0) << i;
    }
    EXPECT_EQ(line->GetLineKind(), LINE_RUN);
    EXPECT_FALSE(line->GetRegionSew());
    EXPECT_EQ(int(line->GetLineRunPitch()), 20);

    Select({source});
    // Add appends, so the points of the first run have to be dropped before the short line is set
    // up.
    frame.floralLineResult = CPoints();
    frame.floralLineResult.Add(0, 0);
    // 19 units are 1.9 mm, just below the limit of 20.
    frame.floralLineResult.Add(19, 0);
    view->OnFloralLine();
    // The one step counted is that of the first line.
    EXPECT_EQ(UndoCount(), 1) << "under 2 mm: no line, no step";
}

TEST_F(ViewApplique, TheMaskOutlineWithoutAShapeIsTheCropRectangleWithItsLastRowAndColumn) {
    CHoopdeskView::ImageMaskRecord image;
    image.placed = CRect(100, 200, 1100, 700); // 1000 x 500 design units
    image.crop = CRect(10, 20, 110, 70);       // of a 200 x 100 pixel image
    image.width = 200;
    image.height = 100;
    auto step = std::make_unique<CAge>();
    // The outline is added to the document and noted in the caller's step, which the function
    // leaves for the caller to push.
    view->AddImageMaskOutline(image, *step);
    ASSERT_EQ(step->GetCount(), 1);
    auto* line = dynamic_cast<CEmbLine*>(static_cast<CEmbObj*>(doc->m_ObjList.GetTail()));
    ASSERT_NE(line, nullptr);
    // w = 100 * 1000 / 200 = 500, h = 50 * 500 / 100 = 250, x0 = 1000 * 10 / 200 + 100 = 150,
    // y0 = 500 * 20 / 100 + 200 = 300.
    const std::vector<CPoint> expected{{150, 300}, {649, 300}, {649, 549}, {150, 549}};
    ASSERT_EQ(line->GetPointCount(), 4);
    for (int i = 0; i < 4; ++i) {
        CPoint p;
        line->GetPointPos(i, p);
        EXPECT_EQ(p, expected[size_t(i)]) << i;
    }
    EXPECT_EQ(line->GetLineKind(), LINE_ZIGZAG);
    // Hands the filled step over to the view, so the line's addition is on record like any other
    // edit.
    view->PushEditStep(std::move(step));
}

} // namespace
