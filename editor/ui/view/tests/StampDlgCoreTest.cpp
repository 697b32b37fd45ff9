// The stamp dialog's steps over the view and its stamp tools: the values as the fields show them,
// Apply, Enter, the reload from the view, and the pattern list read from a folder.
#include "editor/ui/view/tests/EditStepFixture.h"

#include "editor/ui/view/HoopdeskStampHost.h"
#include "editor/ui/view/tools/StampTool.h"
#include "editor/ui/dialogs/stamp/StpAttrDlgCore.h"

#include "stitch/patterns/PatternFile.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <unistd.h>

namespace {

using namespace StampDlgRules;

// Drives the dialog core against a view: CHoopdeskStampHost joins the two, and the tests type into
// fields, press Enter or Apply, then read the outcome from the square's stamps, the undo count or
// the field texts. In placing mode the values come from the placing tool, in editing mode from the
// view's current stamp, so the tests of values set these up before they build the dialog. Tests
// that click through a tool lend it the dialog by m_pDialog and take it back before the local
// dialog is destroyed. The pattern built here is one diagonal line whose length tells patterns
// apart when they are compared.
CTilePat StampCorePattern(int size) {
    CPoints line;
    line.Add(CPoint(0, 0));
    line.Add(CPoint(size, size));
    CTilePat pattern;
    CPatData piece(PolyTypeLine, &line, CPoint(0, 0));
    pattern.Add(piece);
    return pattern;
}

class StampDialog : public EditStepFixture {
protected:
    // Both tools are looked up in the view's own tool set, so the fixture borrows them and must
    // not delete them.
    CStpSetTool* setTool = nullptr;
    CStpEditTool* editTool = nullptr;
    CEmbLine* square = nullptr;
    // Holds the pattern files of one test. It is empty if the temporary folder could not be made.
    std::string folder;

    void SetUp() override {
        EditStepFixture::SetUp();
        setTool = static_cast<CStpSetTool*>(view->Tools().Find(TOOL_STAMP_SET));
        editTool = static_cast<CStpEditTool*>(view->Tools().Find(TOOL_STAMP_EDIT));
        square = Line({CPoint(0, 0), CPoint(2000, 0), CPoint(2000, 2000), CPoint(0, 2000)}, FALSE);
        square->SetRegionKind(REGION_FILL);
        std::string pattern = (std::filesystem::temp_directory_path() / "stampcoreXXXXXX").string();
        // mkdtemp overwrites the six X characters in place, so it needs the string's writable
        // buffer, and the same string then holds the real path.
        folder = ::mkdtemp(pattern.data()) ? pattern : std::string();
    }
    void TearDown() override {
        std::error_code error;
        // The overload with an error code reports a failed removal without throwing, so the base
        // class's TearDown still runs.
        std::filesystem::remove_all(folder, error);
        EditStepFixture::TearDown();
    }
    void Pattern(const std::string& name, int size) {
        WritePatternFile(StampCorePattern(size), (folder + "/" + name).c_str());
    }
    // Two stamps on the square, the first current.
    void TwoStamps(int width) {
        // SetStampOnSelection works on the selection, so the square has to be selected before the
        // loop.
        view->AddToSelection(square, FALSE);
        for (int i = 0; i < 2; ++i) {
            CStampInfo stamp;
            stamp.m_TilePat = StampCorePattern(100 + i);
            // The centres are (500, 500) and (1300, 500), the heights 300 and 301, the angles 0
            // and 10, the patterns 100 and 101. Width is shared, so tests tell the stamps apart by
            // the other values.
            stamp.m_nCenterX = 500 + 800 * i;
            stamp.m_nCenterY = 500;
            stamp.m_nWidth = width;
            stamp.m_nHeight = 300 + i;
            stamp.m_nAngle = 10 * i;
            view->SetStampOnSelection(stamp);
        }
        // Index 0 is made current explicitly, so the editing dialog starts on the first stamp
        // whatever adding the second one did.
        view->SetCurrentStamp(square->GetStamp(0), 0);
    }
    // Reads the value through GetStampValues, the call the tools use to take the dialog's values,
    // and so sees units rather than field text. An id other than the width's gives the height.
    int Units(CStpAttrDlgCore& dialog, int id) {
        CTilePat p;
        int w = 0, h = 0, a = 0;
        dialog.GetStampValues(p, w, h, a);
        return id == CStpAttrDlgCore::kWidthEdit ? w : h;
    }
};

TEST_F(StampDialog, TypedSizesBecomeDesignUnitsRounded) {
    setTool->SetStampParams(StampCorePattern(50), 100, 200, 0);
    CHoopdeskStampHost host(*view);
    CStpAttrDlgCore dialog(CStpAttrDlgCore::kPlacing, host);
    // A millimetre is 10 design units. The float nearest 2.3 lies slightly below it, so cutting
    // off the fraction instead of rounding could give 22.
    dialog.EditField(CStpAttrDlgCore::kWidthEdit, "2.3");
    ASSERT_TRUE(dialog.ValidateData(FALSE, TRUE));
    EXPECT_EQ(Units(dialog, CStpAttrDlgCore::kWidthEdit), 23);
    dialog.SetUnit(kUnitInches);
    // An inch is 254 design units: 0.39 * 254 = 99.06, which rounds to 99.
    dialog.EditField(CStpAttrDlgCore::kHeightEdit, "0.39");
    ASSERT_TRUE(dialog.ValidateData(FALSE, TRUE));
    EXPECT_EQ(Units(dialog, CStpAttrDlgCore::kHeightEdit), 99);
}

TEST_F(StampDialog, ALargeStampShownInInchesAndAppliedUnchangedKeepsItsSize) {
    // 5000 units are 19.685 inches, shown as 19.69. Converting that text back gives 5001.26, so a
    // dialog that reparsed an untouched width would make the stamp grow by one unit.
    TwoStamps(5000);
    CHoopdeskStampHost host(*view);
    CStpAttrDlgCore dialog(CStpAttrDlgCore::kEditing, host);
    dialog.SetUnit(kUnitInches);
    EXPECT_EQ(dialog.FieldText(CStpAttrDlgCore::kWidthEdit), "19.69");
    // Changing the angle enables Apply while the width stays untouched, which is the case where a
    // rounded width could slip into the stamp.
    dialog.EditField(CStpAttrDlgCore::kAngleEdit, "20");
    ASSERT_TRUE(dialog.m_bApplyEnabled);
    dialog.Apply();
    EXPECT_EQ(square->GetStamp(0).m_nWidth, 5000);
    EXPECT_EQ(square->GetStamp(0).m_nAngle, 20);
    EXPECT_FALSE(dialog.m_bApplyEnabled);
}

TEST_F(StampDialog, TheAngleSpinWrapsAndAnAngleOutOfRangeIsRefused) {
    // Starts at the top of the range, so one spin up has to wrap to 0 and one spin down has to
    // wrap back to 359.
    setTool->SetStampParams(StampCorePattern(50), 100, 100, 359);
    CHoopdeskStampHost host(*view);
    CStpAttrDlgCore dialog(CStpAttrDlgCore::kPlacing, host);
    dialog.SpinField(CStpAttrDlgCore::kAngleEdit, 1);
    EXPECT_EQ(dialog.FieldText(CStpAttrDlgCore::kAngleEdit), "0");
    dialog.SpinField(CStpAttrDlgCore::kAngleEdit, -1);
    EXPECT_EQ(dialog.FieldText(CStpAttrDlgCore::kAngleEdit), "359");

    dialog.EditField(CStpAttrDlgCore::kAngleEdit, "400");
    EXPECT_FALSE(dialog.ValidateData(FALSE, TRUE));
    EXPECT_EQ(dialog.m_nRefusedField, CStpAttrDlgCore::kAngleEdit);
    // Find returns -1 when the text is absent, so this checks that the refusal names the upper
    // limit.
    EXPECT_NE(dialog.m_strRefusal.Find("359"), -1);
    EXPECT_FALSE(dialog.Close());

    // The placing tool takes no stamp while the value is refused.
    setTool->m_pDialog = &dialog;
    // With the target already selected, a press inside it would place a stamp at once. The zero
    // count below therefore comes from the refused angle and not from a click spent on picking the
    // target.
    view->AddToSelection(square, FALSE);
    CPoint p(1000, 1000);
    view->LogicalToDevicePoint(p);
    setTool->OnLButtonDown(view, 0, p);
    EXPECT_EQ(square->GetStampCount(), 0);
    dialog.EditField(CStpAttrDlgCore::kAngleEdit, "45");
    setTool->OnLButtonDown(view, 0, p);
    ASSERT_EQ(square->GetStampCount(), 1);
    EXPECT_EQ(square->GetStamp(0).m_nAngle, 45);
    // The tool outlives this local dialog, so the pointer must be cleared before the test body
    // ends.
    setTool->m_pDialog = nullptr;
}

TEST_F(StampDialog, SizesOutsideTheUnitsRangeAreRefused) {
    setTool->SetStampParams(StampCorePattern(50), 100, 100, 0);
    CHoopdeskStampHost host(*view);
    CStpAttrDlgCore dialog(CStpAttrDlgCore::kPlacing, host);
    // The limits are 10 and 10000 design units. In millimetres 0.9 gives 9 and 1000.1 gives 10001,
    // both outside. In inches 39.37 gives 9999.98, rounded to 10000, while 39.40 gives about
    // 10008.
    struct Row {
        int unit;
        const char* text;
        BOOL ok;
    } rows[] = {{kUnitMillimetres, "1000.0", TRUE}, {kUnitMillimetres, "1000.1", FALSE}, {kUnitMillimetres, "0.9", FALSE},
                {kUnitInches, "39.37", TRUE},       {kUnitInches, "39.40", FALSE},       {kUnitInches, "abc", FALSE}};
    for (const Row& r : rows) {
        dialog.SetUnit(r.unit);
        dialog.EditField(CStpAttrDlgCore::kWidthEdit, r.text);
        EXPECT_EQ(dialog.ValidateData(FALSE, TRUE), r.ok) << r.text;
        // Puts a valid width back, so that a refused text does not carry over into the next row's
        // change of unit.
        dialog.EditField(CStpAttrDlgCore::kWidthEdit, FormatSize(DefaultSize(r.unit), r.unit));
    }
    // A program that takes stamps up to 100 mm: 100.0 mm and 3.94 inches, the refusal naming them.
    dialog.m_nMaxUnits = 1000;
    Row smaller[] = {{kUnitMillimetres, "100.0", TRUE}, {kUnitMillimetres, "100.1", FALSE}, {kUnitInches, "3.94", TRUE},
                     {kUnitInches, "3.95", FALSE}};
    for (const Row& r : smaller) {
        dialog.SetUnit(r.unit);
        dialog.EditField(CStpAttrDlgCore::kWidthEdit, r.text);
        EXPECT_EQ(dialog.ValidateData(FALSE, TRUE), r.ok) << r.text;
        if (!r.ok)
            EXPECT_NE(dialog.m_strRefusal.Find(r.unit == kUnitInches ? "3.94" : "100.0"), -1) << dialog.m_strRefusal.GetString();
        dialog.EditField(CStpAttrDlgCore::kWidthEdit, FormatSize(DefaultSize(r.unit), r.unit));
    }
    // 3.94 inches are a little more than 100 mm: the stamp keeps to 100 mm.
    dialog.SetUnit(kUnitInches);
    // 3.94 * 254 = 1000.76, which would round to 1001, one unit over the limit of 1000 set above.
    // The text is accepted as the shown maximum, and the value is held at 1000.
    dialog.EditField(CStpAttrDlgCore::kWidthEdit, "3.94");
    ASSERT_TRUE(dialog.ValidateData(FALSE, TRUE));
    EXPECT_EQ(Units(dialog, CStpAttrDlgCore::kWidthEdit), 1000);
}

TEST_F(StampDialog, EnterValidatesWhenPlacingAndAppliesWhenEditing) {
    TwoStamps(400);
    CHoopdeskStampHost host(*view);
    CStpAttrDlgCore dialog(CStpAttrDlgCore::kEditing, host);
    // The two stamps may have left steps of their own, so the test compares with this count and
    // not with zero.
    const int before = doc->m_UndoManager.GetUndoCount();
    dialog.PressEnter();
    EXPECT_EQ(doc->m_UndoManager.GetUndoCount(), before) << "Apply is disabled";
    dialog.EditField(CStpAttrDlgCore::kWidthEdit, "50.0");
    dialog.PressEnter();
    EXPECT_EQ(doc->m_UndoManager.GetUndoCount(), before + 1);
    EXPECT_EQ(square->GetStamp(0).m_nWidth, 500);

    // The placing tool needs a pattern before the mode changes, because a placing dialog without
    // one has its value fields disabled, as the empty folder test shows.
    setTool->SetStampParams(StampCorePattern(50), 100, 100, 0);
    dialog.SetMode(CStpAttrDlgCore::kPlacing);
    // 7.77 mm is 77.7 units, rounded to 78 and written back as 7.8. The undo count stays put
    // because placing mode stores nothing in the document on Enter.
    dialog.EditField(CStpAttrDlgCore::kWidthEdit, "7.77");
    dialog.PressEnter();
    EXPECT_EQ(dialog.FieldText(CStpAttrDlgCore::kWidthEdit), "7.8") << "rewritten in its format";
    EXPECT_EQ(doc->m_UndoManager.GetUndoCount(), before + 1);
}

TEST_F(StampDialog, PickingAnotherStampReloadsAndDisablesApply) {
    TwoStamps(400);
    CHoopdeskStampHost host(*view);
    CStpAttrDlgCore dialog(CStpAttrDlgCore::kEditing, host);
    EXPECT_EQ(dialog.FieldText(CStpAttrDlgCore::kHeightEdit), "30.0");
    // Leaves an edit that is not applied. Picking the other stamp must drop it, or it could later
    // be applied to the wrong stamp.
    dialog.EditField(CStpAttrDlgCore::kHeightEdit, "31.0");
    EXPECT_TRUE(dialog.m_bApplyEnabled);
    // The click has to reach the dialog through the tool: the test makes no reload of its own
    // before the checks on the second stamp.
    editTool->m_pDialog = &dialog;
    view->m_sizeViewExt = CSize(6, 6);
    // The centre of the second stamp, 500 + 800 * 1 across.
    CPoint p(1300, 500);
    view->LogicalToDevicePoint(p);
    editTool->OnLButtonDown(view, 0, p);
    editTool->OnLButtonUp(view, 0, p);
    EXPECT_EQ(view->m_nCurStamp, 1);
    EXPECT_FALSE(dialog.m_bApplyEnabled);
    EXPECT_EQ(dialog.FieldText(CStpAttrDlgCore::kHeightEdit), "30.1");
    EXPECT_EQ(dialog.FieldText(CStpAttrDlgCore::kAngleEdit), "10");
    // Undo brings the dialog back to the view's stamp too.
    view->SetCurrentStamp(CStampInfo(), -1);
    dialog.UpdateFromView();
    EXPECT_FALSE(dialog.ValuesEnabled());
    EXPECT_EQ(dialog.FieldText(CStpAttrDlgCore::kWidthEdit), "");
    editTool->m_pDialog = nullptr;
}

TEST_F(StampDialog, ThePatternListOfAFolder) {
    // Written out of order and with mixed case in names and extensions, so the list has to sort
    // without regard to case: A, b, c with sizes 200, 100, 300.
    Pattern("b.vfp", 100);
    Pattern("A.vfp", 200);
    Pattern("c.VFP", 300);
    CHoopdeskStampHost host(*view);
    CStpAttrDlgCore dialog(CStpAttrDlgCore::kPlacing, host);
    dialog.ReadFolder(CString(folder.c_str()));
    ASSERT_EQ(dialog.m_Names.size(), 3u);
    EXPECT_EQ(dialog.m_Names[0], "A.vfp");
    EXPECT_EQ(dialog.m_nSelected, 0) << "placing selects the first pattern";
    EXPECT_TRUE(setTool->HasPattern());
    EXPECT_FALSE(dialog.m_bScrollBar);
    EXPECT_EQ(dialog.m_Rows, (std::vector<int>{3}));

    // The point lies in the third cell of the single row, index 2, which is c.VFP with its line of
    // 300.
    EXPECT_TRUE(dialog.SelectPatternAt(170, 50));
    EXPECT_EQ(dialog.m_nSelected, 2);
    EXPECT_TRUE(dialog.m_CurrentPattern == StampCorePattern(300));
    EXPECT_FALSE(dialog.SelectPatternAt(0, 50)) << "the area's border";
}

TEST_F(StampDialog, AStampFromAnotherFolderShowsWithNothingSelected) {
    // The folder's pattern has size 200 and the current stamp's has 100, so no list entry matches.
    // The dialog must then keep the stamp's own pattern instead of taking one from the list.
    Pattern("A.vfp", 200);
    TwoStamps(400);
    CHoopdeskStampHost host(*view);
    CStpAttrDlgCore dialog(CStpAttrDlgCore::kEditing, host);
    dialog.ReadFolder(CString(folder.c_str()));
    dialog.UpdateFromView();
    EXPECT_EQ(dialog.m_nSelected, -1);
    EXPECT_TRUE(dialog.m_CurrentPattern == StampCorePattern(100));
}

TEST_F(StampDialog, AnEmptyFolderPlacesNothingAndAFolderThatCannotBeEnteredListsTheWorkingFolder) {
    CHoopdeskStampHost host(*view);
    CStpAttrDlgCore dialog(CStpAttrDlgCore::kPlacing, host);
    dialog.ReadFolder(CString(folder.c_str()));
    EXPECT_TRUE(dialog.m_Patterns.empty());
    EXPECT_FALSE(setTool->HasPattern());
    EXPECT_FALSE(dialog.ValuesEnabled());

    // Reading a folder that does not exist falls back to the process's working folder, and must
    // leave that folder itself unchanged.
    const auto before = std::filesystem::current_path();
    dialog.ReadFolder(CString((folder + "/missing").c_str()));
    EXPECT_EQ(std::string(dialog.m_strFolder.GetString()), before.string());
    EXPECT_EQ(std::filesystem::current_path(), before);
}

TEST_F(StampDialog, ScrollingStopsTwoRowsBeforeTheEnd) {
    // The numbers run from 10 to 23, all with two digits, so the order by name is also the order
    // of creation and list index i is file 10 + i.
    for (int i = 0; i < 14; ++i)
        Pattern("p" + std::to_string(10 + i) + ".vfp", 10 + i);
    CHoopdeskStampHost host(*view);
    CStpAttrDlgCore dialog(CStpAttrDlgCore::kPlacing, host);
    // The area is set before the folder is read, because the rows are laid out from it. A width of
    // 250 holds three cells, so 14 patterns make rows of 3, 3, 3, 3 and 2.
    dialog.m_nAreaWidth = 250;
    dialog.m_nAreaHeight = 200;
    dialog.ReadFolder(CString(folder.c_str()));
    ASSERT_EQ(dialog.m_Rows.size(), 5u);
    EXPECT_TRUE(dialog.m_bScrollBar);
    // Ten steps down are more than the list allows: with 5 rows the first row stops at 5 - 2 = 3.
    for (int i = 0; i < 10; ++i)
        dialog.Scroll(1);
    EXPECT_EQ(dialog.m_nFirstRow, 3);
    // A wheel turn of 120 is one full notch and moves up one row. The half notch after it does not
    // move the list.
    dialog.Wheel(120);
    EXPECT_EQ(dialog.m_nFirstRow, 2);
    dialog.Wheel(60);
    EXPECT_EQ(dialog.m_nFirstRow, 2);
    dialog.Scroll(4, 149);
    EXPECT_EQ(dialog.m_nFirstRow, 1);
    // Row 1 at the top: the first cell under the point is pattern 3.
    EXPECT_TRUE(dialog.SelectPatternAt(10, 10));
    // Row 0 holds patterns 0 to 2, so hit testing must add the scrolled rows to reach index 3.
    EXPECT_EQ(dialog.m_nSelected, 3);
}

} // namespace
