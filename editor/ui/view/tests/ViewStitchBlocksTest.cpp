// The stitch-to-block command on the view: Cancel and a selection of other objects change
// nothing; stitches that cannot be read (satin segments) give message 662 and change nothing;
// everything built is freed when the design does not take it.
#include "editor/ui/view/tests/EditStepFixture.h"

#include "editor/ui/dialogs/STBParamDlg.h"
#include "editor/model/objects/stitchdata/StitchBlockConverter.h"

#include "makerlibs/blockconv/Blockconv.h"
#include "platform/ui/testing/UiTest.h"

#include <gtest/gtest.h>

namespace {

class ViewStitchBlocks : public EditStepFixture {
protected:
    // Answers the parameter dialog when it shows.
    static void AnswerDialog(INT_PTR answer) {
        UiTest::After(20, [answer] {
            CWnd* dialog = nullptr;
            UiTest::WaitFor([&] {
                dialog = CWnd::GetActiveWindow();
                return dialog && dialog->GetDlgItem(CSTBParamDlg::SliderId);
            });
            if (dialog)
                static_cast<CDialog*>(dialog)->EndDialog(int(answer));
        });
    }
};

TEST_F(ViewStitchBlocks, CancelChangesNothing) {
    CEmbOne* stitches = Stitches(0, 0);
    Select({stitches});
    CStitchBlockConverter converter(Services());
    AnswerDialog(IDCANCEL);
    EXPECT_FALSE(converter.ConvertSelection(*view));
    EXPECT_EQ(ObjectList(), (std::vector<CObject*>{stitches}));
    EXPECT_EQ(UndoCount(), 0);
}

TEST_F(ViewStitchBlocks, OnlyStitchDataObjectsAreConverted) {
    CEmbOne* stitches = Stitches(0, 0);
    CEmbLine* line = Line({{0, 0}, {100, 0}}, TRUE);
    Select({stitches, line});
    CStitchBlockConverter converter(Services());
    EXPECT_FALSE(converter.ConvertSelection(*view, SStitchToBlockParams{}));
    EXPECT_EQ(ObjectList(), (std::vector<CObject*>{stitches, line}));
    EXPECT_FALSE(frame.Called("OnSelectionChanged"));
}

// Enabled once the replacement in place (ReplaceWithBlocks) lands with its topic: until then the
// design does not take the objects and the command frees them.
TEST_F(ViewStitchBlocks, EachStitchObjectIsReplacedByItsPunchedObjectsInOneStep) {
    CEmbOne* first = Stitches(0, 0, kBlue);
    CEmbOne* second = Stitches(500, 0, kRed);
    Select({first, second});
    CStitchBlockConverter converter(Services());
    ASSERT_TRUE(converter.ConvertSelection(*view, SStitchToBlockParams{}));
    EXPECT_EQ(UndoCount(), 1);
    const std::vector<CObject*> objects = ObjectList();
    ASSERT_EQ(objects.size(), 2u);
    auto* blue = dynamic_cast<CEmbPunch*>(static_cast<CEmbObj*>(objects[0]));
    auto* red = dynamic_cast<CEmbPunch*>(static_cast<CEmbObj*>(objects[1]));
    ASSERT_TRUE(blue && red);
    EXPECT_EQ(blue->GetColor(), kBlue);
    EXPECT_EQ(red->GetColor(), kRed);
    EXPECT_TRUE(frame.Called("OnSelectionChanged"));
    Undo();
    EXPECT_EQ(ObjectList(), (std::vector<CObject*>{first, second}));
}

TEST_F(ViewStitchBlocks, WhatTheDesignDoesNotTakeIsFreedAndTheFrameHearsOfIt) {
    CEmbOne* stitches = Stitches(0, 0);
    Select({stitches});
    CStitchBlockConverter converter(Services());
    const BOOL replaced = converter.ConvertSelection(*view, SStitchToBlockParams{});
    EXPECT_TRUE(frame.Called("OnSelectionChanged"));
    // Every object in the design is either an original or one the design now owns: nothing is
    // left with two owners or none (the sanitizer build checks the leak).
    EXPECT_EQ(replaced, !doc->m_ObjList.Find(stitches));
}

} // namespace
