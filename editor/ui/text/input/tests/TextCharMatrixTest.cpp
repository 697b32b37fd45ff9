// The text dialog's character matrix: what a font shows where, the Turkish row, user fonts in
// directory order with scrolling, the fonts that show nothing, and the cell under a point.
#include "editor/ui/text/input/TextCharMatrix.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

LOGFONTA Face(const char* name) {
    LOGFONTA face{};
    std::strcpy(face.lfFaceName, name);
    return face;
}

TEST(TextCharMatrixTest, ABuiltInFontShowsItsCodesAtFixedPlaces) {
    CTextCharMatrix matrix;
    matrix.SetCodeLister([](int, std::vector<WORD>& codes) {
        codes = {'A', 'B', 286, 351, 0x3042};
        return TRUE;
    });
    EXPECT_TRUE(matrix.Follow(5, Face("Arial"), FALSE));
    EXPECT_EQ(matrix.Cell(('A' - 32) / 16, ('A' - 32) % 16), 'A');
    EXPECT_EQ(matrix.Cell(('C' - 32) / 16, ('C' - 32) % 16), 0); // a hole where the font has no C
    EXPECT_EQ(matrix.Cell(14, 0), 286);
    EXPECT_EQ(matrix.Cell(14, 5), 351);
    EXPECT_EQ(matrix.MaxScrollRow(), 9); // 15 rows, 6 visible
    // The same font again changes nothing.
    EXPECT_FALSE(matrix.Follow(5, Face("Arial"), FALSE));
}

TEST(TextCharMatrixTest, UserFontsScrollTheJapaneseFontsShowNothing) {
    CTextCharMatrix matrix;
    matrix.SetCodeLister([](int, std::vector<WORD>& codes) {
        for (int i = 0; i < 300; ++i)
            codes.push_back(WORD(0x4E00 + i));
        return TRUE;
    });
    matrix.Follow(600, Face("Arial"), FALSE);
    EXPECT_EQ(matrix.Cell(0, 0), 0x4E00);
    EXPECT_EQ(matrix.Cell(18, 11), 0x4E00 + 299);
    EXPECT_EQ(matrix.MaxScrollRow(), 13);
    matrix.SetScrollRow(50);
    EXPECT_EQ(matrix.ScrollRow(), 13);
    EXPECT_EQ(matrix.CellAt(0, 0), 0x4E00 + 13 * 16);
    matrix.Follow(510, Face("Arial"), FALSE);
    EXPECT_EQ(matrix.Rows(), 6);
    EXPECT_EQ(matrix.MaxScrollRow(), 0);
    EXPECT_EQ(matrix.CellAt(20, 20), 0);
}

TEST(TextCharMatrixTest, ATrueTypeFaceShowsEveryCodeADisabledMatrixNone) {
    CTextCharMatrix matrix;
    matrix.Follow(-1, Face("DejaVu Sans"), FALSE);
    EXPECT_EQ(matrix.CellAt(0, 0), 32);
    EXPECT_EQ(matrix.CellAt(15 * 2 + 1, 15 + 1), 32 + 16 + 2);
    EXPECT_EQ(matrix.CellAt(16 * 15, 0), 0); // right of the last column
    matrix.Follow(-1, Face("DejaVu Sans"), TRUE);
    EXPECT_EQ(matrix.CellAt(0, 0), 0);
}

} // namespace

// The fonts 310 and 311 show the Japanese table: 18 rows from the row source, an ideographic
// space an empty cell but in the first cell.
TEST(TextCharMatrixTest, TheJapaneseFontsShowTheJapaneseTable) {
    CTextCharMatrix matrix;
    std::vector<int> asked;
    matrix.SetJapaneseRows([&](int row) -> std::string {
        asked.push_back(row);
        if (row == 0)
            return "\xE3\x80\x80\xE3\x81\x82\xE3\x80\x80\xE3\x81\x84"; // space, a, space, i
        return row == 17 ? "\xEF\xBC\xA1" : "";                         // full-width A
    });
    for (const int font : {310, 311}) {
        asked.clear();
        matrix.Follow(font, Face("Arial"), FALSE);
        EXPECT_TRUE(matrix.IsJapaneseTable());
        EXPECT_EQ(matrix.Rows(), CTextCharMatrix::kJapaneseRows);
        EXPECT_EQ(asked.size(), 18u);
        EXPECT_EQ(matrix.Cell(0, 0), 0x3000);
        EXPECT_EQ(matrix.Cell(0, 1), 0x3042);
        EXPECT_EQ(matrix.Cell(0, 2), 0);
        EXPECT_EQ(matrix.Cell(0, 3), 0x3044);
        EXPECT_EQ(matrix.Cell(17, 0), 0xFF21);
        EXPECT_EQ(matrix.MaxScrollRow(), 12);
        matrix.Follow(5, Face("Arial"), FALSE);
        EXPECT_FALSE(matrix.IsJapaneseTable());
    }
}
