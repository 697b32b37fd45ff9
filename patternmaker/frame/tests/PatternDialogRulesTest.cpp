// The rules of the pattern maker's dialogs that stand on their own: the extension of a chosen name,
// the save dialog's numbers, the browser's folder scan, rows and labels.
#include "patternmaker/app/FillsmithApp.h"
#include "patternmaker/frame/PatternBrowser.h"
#include "patternmaker/frame/SaveDialog.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

TEST(PatternDialogRules, AppendPatternExtension) {
    struct Case {
        const char* name;
        int mode;
        const char* expected;
    };
    // A pattern extension in either case gives way to the mode's own, while an ending such as .b
    // is kept as part of the name.
    for (const Case& c : {Case{"Star", 0, "Star.vfp"}, Case{"Wave.VFP", 1, "Wave.vmp"}, Case{"Wave.vmp", 0, "Wave.vfp"},
                          Case{"a.b", 1, "a.b.vmp"}}) {
        CString name(c.name);
        EXPECT_TRUE(AppendPatternExtension(name, c.mode)) << c.name;
        EXPECT_EQ(std::string(name.GetString()), c.expected);
    }
    CString tooLong(std::string(260, 'x').c_str());
    EXPECT_FALSE(AppendPatternExtension(tooLong, 0));
    // The 256 characters left without .vfp need four more for the new extension, which makes 260
    // again and must be refused.
    CString stemTooLong((std::string(256, 'x') + ".vfp").c_str());
    EXPECT_FALSE(AppendPatternExtension(stemTooLong, 0));
}

TEST(PatternDialogRules, SaveDialogNumbersUseADecimalPoint) {
    EXPECT_EQ(std::string(CFSSaveDlg::FormatValue(7.5, 0).GetString()), "7.5");
    EXPECT_EQ(std::string(CFSSaveDlg::FormatValue(0.29, 1).GetString()), "0.29");
    EXPECT_EQ(std::string(CFSSaveDlg::FormatValue(10, 0).GetString()), "10.0");
    // 7.5 / 25.4 is 0.29527..., cut to two digits.
    EXPECT_DOUBLE_EQ(CFSSaveDlg::Shown(7.5 / 25.4, 1), 0.29);
    EXPECT_DOUBLE_EQ(CFSSaveDlg::Shown(7.5, 0), 7.5);
    EXPECT_DOUBLE_EQ(*CFSSaveDlg::ParseValue(" 7.5 "), 7.5);
    EXPECT_DOUBLE_EQ(*CFSSaveDlg::ParseValue("0,39"), 0.39);
    // In turn: nothing to read, no digits, text after the number, an exponent the fixed format
    // does not take, a second sign.
    for (const char* bad : {"", "abc", "7.5mm", "1e400", "--1"})
        EXPECT_FALSE(CFSSaveDlg::ParseValue(bad).has_value()) << bad;
}

TEST(PatternDialogRules, BrowserScanSortsWithoutRegardToCase) {
    // The process id keeps test runs at the same time out of each other's folder.
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("fs97-browse-" + std::to_string(::getpid()));
    // A folder with a pattern's extension must not be listed as a file.
    std::filesystem::create_directories(folder / "d.vfp");
    for (const char* name : {"b.vfp", "A.vmp", "c.vfp", "notes.txt"})
        std::ofstream(folder / name) << "x";
    auto names = [&](int mode) {
        std::string all;
        for (const CString& n : CBrowseDlg::ScanFolder(CString(folder.string().c_str()), mode))
            all += std::string(n.GetString()) + " ";
        return all;
    };
    EXPECT_EQ(names(1), "A.vmp b.vfp c.vfp ");
    EXPECT_EQ(names(2), "b.vfp c.vfp ");
    EXPECT_EQ(names(3), "A.vmp ");
    std::filesystem::remove_all(folder);
}

TEST(PatternDialogRules, BrowserRowsAndLabels) {
    int total = 0;
    // 400 / 80 gives five cells a row, so 12 patterns fill rows of 5, 5 and 2, and the height is 3
    // * 100.
    const auto rows = CBrowseDlg::LayoutRows(12, 400, &total);
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[0].count, 5);
    EXPECT_EQ(rows[2].count, 2);
    EXPECT_EQ(total, 300);
    // 60 is less than one cell of 80: the first row stays empty with height 0 and each pattern
    // gets its own row, 2 * 100 in all.
    const auto narrow = CBrowseDlg::LayoutRows(2, 60, &total);
    ASSERT_EQ(narrow.size(), 3u);
    EXPECT_EQ(narrow[0].height, 0);
    EXPECT_EQ(total, 200);
    // Ten pixels a character.
    const auto measure = [](const CString& s) { return s.GetLength() * 10; };
    EXPECT_EQ(std::string(CBrowseDlg::ShortenLabel("Star", 74, measure).GetString()), "Star");
    // At ten a character, 74 holds seven: four letters and the three dots.
    EXPECT_EQ(std::string(CBrowseDlg::ShortenLabel("Butterflies", 74, measure).GetString()), "Butt...");
}
