// The stitch-kind combo: its lists in the user's order, the pictures and names from the editor's
// resource library, the drop-down height, switching lists and copies.
#include "editor/ui/attributes/ribbon/SewAtterRibbonComboBox.h"
#include "editor/ui/attributes/ribbon/SewKindLists.h"

#include "platform/gdi/dc/DC.h"
#include "platform/gdi/objects/Bitmap.h"
#include "platform/gdi/objects/Brush.h"
#include "platform/ui/looks/GlobalData.h"
#include "platform/ui/resources/Resources.h"

#include <gtest/gtest.h>

namespace {

// The combo loads its pictures and names while it is being constructed, so the resource library
// must be set before a test makes one. It is loaded once for the whole suite.
class SewAtterRibbonComboBoxTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        s_library = LoadLibrary("deskres.dll");
        ASSERT_NE(s_library, nullptr);
        AfxSetResourceHandle(s_library);
    }
    static HINSTANCE s_library;
};
HINSTANCE SewAtterRibbonComboBoxTest::s_library = nullptr;

// Needs no resource library, as it reads only the constant tables; hence a plain TEST without the
// fixture.
TEST(SewKindLists, ListsInTheUsersOrder) {
    const auto kinds = [](int listType) {
        std::vector<int> out;
        for (const SewKindEntry* e : SewKindLists::EntriesOf(listType))
            out.push_back(e->kind);
        return out;
    };
    EXPECT_EQ(kinds(0), (std::vector<int>{0, 1, 4, 2, 5, 6, 3}));
    EXPECT_EQ(kinds(7), (std::vector<int>{0, 1, 4, 2, 5, 6, 3, 7}));
    // Rows 0 to 4 of the region table: the kind 8 in fourth place shows that the order comes from
    // the table and not from the kind numbers.
    EXPECT_EQ(kinds(5), (std::vector<int>{0, 1, 2, 8, 3}));
    // The same table without its rows 3 and 10, so kinds 8 and 10 are missing.
    EXPECT_EQ(kinds(6), (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7, 9}));
    EXPECT_EQ(kinds(3).size(), 11u);
    // Type 2 has no case in the switch, and an unknown type gives an empty list.
    EXPECT_TRUE(kinds(2).empty());
    EXPECT_EQ(SewKindLists::BitmapIdOf("IDB_COMB_R_PIPE"), 8153u);
    EXPECT_EQ(SewKindLists::BitmapIdOf("IDB_UNKNOWN"), 0u);
}

TEST_F(SewAtterRibbonComboBoxTest, EntriesPicturesAndDropHeights) {
    CSewAtterRibbonComboBox lines(312, 0, 200);
    EXPECT_EQ(lines.GetCount(), 7);
    EXPECT_EQ(lines.GetCurSel(), -1);
    EXPECT_EQ(lines.GetImageCount(), 7);
    EXPECT_FALSE(lines.IsResizeDropDownList());
    EXPECT_FALSE(lines.HasEditBox());
    const CSize bitmap = lines.GetBitmapSize();
    EXPECT_EQ(bitmap.cy, 16);
    // Comes to 157. The two heights below follow the same rule: 21 * 11 + 10 = 241 for eleven
    // regions, 21 * 3 + 10 = 73 for three.
    EXPECT_EQ(lines.GetDropDownHeight(), (16 + 5) * 7 + 10);
    // The names with their trailing blanks: 30 for the first entry, 14 for the others.
    EXPECT_EQ(CString(lines.GetItem(0)), CString("Zigzag") + CString(' ', 30));
    EXPECT_EQ(CString(lines.GetItem(2)), CString("Triple") + CString(' ', 14));
    CSewAtterRibbonComboBox regions(314, 3, 200);
    EXPECT_EQ(regions.GetDropDownHeight(), 241);
    CSewAtterRibbonComboBox textRegions(1123, 4, 200);
    EXPECT_EQ(textRegions.GetDropDownHeight(), 73);
}

TEST_F(SewAtterRibbonComboBoxTest, SwitchingTheListClearsTheSelection) {
    CSewAtterRibbonComboBox combo(312, 0, 200);
    combo.SelectItem(2);
    // The type is unchanged, so SetListType returns at once and the selection survives; the switch
    // to 7 below rebuilds everything.
    combo.SetListType(0);
    EXPECT_EQ(combo.GetCurSel(), 2);
    combo.SetListType(7);
    EXPECT_EQ(combo.GetCount(), 8);
    EXPECT_EQ(combo.GetCurSel(), -1);
    EXPECT_EQ(combo.GetImageCount(), 8);
}

TEST_F(SewAtterRibbonComboBoxTest, ACopyHasTheSourcesList) {
    CSewAtterRibbonComboBox source(314, 5, 200);
    source.SelectItem(3);
    // Starts out with the seven entries of type 0, so the counts of 5 below prove that the copy
    // replaced them instead of adding to them.
    CSewAtterRibbonComboBox copy;
    copy.CopyFrom(source);
    EXPECT_EQ(copy.GetListType(), 5);
    EXPECT_EQ(copy.GetCount(), 5);
    // The selection arrives through the base's CopyFrom; the combo's own part handles the list
    // type and the pictures.
    EXPECT_EQ(copy.GetCurSel(), 3);
    EXPECT_EQ(copy.GetImageCount(), 5);
}

// The closed box writes its entry's name whole, though the box's margins leave a row lower than
// the font's descenders: the rows the name inks are the rows it inks written freely.
TEST_F(SewAtterRibbonComboBoxTest, TheClosedBoxWritesItsEntrysNameWhole) {
    constexpr int kWidth = 240, kHeight = 60;
    CDC canvas;
    CBitmap pixels;
    ASSERT_TRUE(canvas.CreateCompatibleDC(nullptr));
    ASSERT_TRUE(pixels.CreateBitmap(kWidth, kHeight, 1, 32, nullptr));
    CBitmap* oldBitmap = canvas.SelectObject(&pixels);
    CFont* oldFont = canvas.SelectObject(&GetGlobalData()->fontRegular);
    // Lists, from top to bottom, the rows that hold at least one dark pixel between the two
    // columns. The limit of 100 on red passes over the white ground and the paler edges of
    // smoothed text.
    const auto inkedRows = [&](int left, int right) {
        std::vector<int> rows;
        for (int y = 0; y < kHeight; ++y)
            for (int x = left; x < right; ++x)
                if (GetRValue(canvas.GetPixel(x, y)) < 100) {
                    rows.push_back(y);
                    // One dark pixel is enough; going on would list the row again.
                    break;
                }
        return rows;
    };
    const auto clear = [&] {
        CBrush white(RGB(255, 255, 255));
        const CRect all(0, 0, kWidth, kHeight);
        canvas.FillRect(&all, &white);
    };

    CSewAtterRibbonComboBox combo(312, 0, 200);
    combo.SelectItem(0); // "Zigzag"
    combo.SetRect(CRect(0, 19, 200, 41));
    // Lays out the box's inner rectangles, from which OnDraw takes the place of the picture and
    // the name.
    combo.OnAfterChangeRect(&canvas);
    clear();
    combo.OnDraw(&canvas);
    // The name stands right of the picture and left of the drop button.
    const int nameLeft = combo.GetBitmapSize().cx + 12, nameRight = 150;
    const std::vector<int> boxed = inkedRows(nameLeft, nameRight);

    clear();
    canvas.SetTextColor(RGB(0, 0, 0));
    canvas.SetBkMode(TRANSPARENT);
    // The reference: the same text in the same font, with free space above and below it.
    canvas.TextOut(nameLeft, 5, CString("Zigzag"));
    const std::vector<int> free = inkedRows(nameLeft, nameRight);
    // Both lists must hold something before front() and back() may be called on them.
    ASSERT_FALSE(free.empty());
    ASSERT_FALSE(boxed.empty());
    // Compares heights, not positions, since the two names stand at different places on the
    // canvas. The "g" reaches below the baseline, so a clipped descender would make the boxed name
    // shorter.
    EXPECT_EQ(boxed.back() - boxed.front(), free.back() - free.front());

    // The bitmap is declared after the canvas and so is destroyed first; it must no longer be
    // selected by then.
    canvas.SelectObject(oldFont);
    canvas.SelectObject(oldBitmap);
}

} // namespace
