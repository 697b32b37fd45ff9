// The stamp dialog's rules: units and their ranges, the stored position, the pattern folder and
// the list's rows.
#include "editor/ui/dialogs/stamp/StpAttrDlgRules.h"

#include "stitch/patterns/PatternFile.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

namespace {

using namespace StampDlgRules;

// A folder of its own under the system's temporary folder, removed at the end.
class StampFolder {
public:
    // mkdtemp fills in the X characters of its argument, which is why a local writable string is
    // passed. If it fails, the path is left empty.
    StampFolder() {
        std::string pattern = (std::filesystem::temp_directory_path() / "stampdlgXXXXXX").string();
        path = ::mkdtemp(pattern.data()) ? pattern : std::string();
    }
    // The error code overload keeps a failed removal from throwing out of the destructor.
    ~StampFolder() {
        std::error_code error;
        std::filesystem::remove_all(path, error);
    }
    // Writes a real pattern file through WritePatternFile. The size becomes the line's end point,
    // by which a test can recognise the pattern after it is loaded.
    void Pattern(const std::string& name, int size) {
        CPoints line;
        line.Add(CPoint(0, 0));
        line.Add(CPoint(size, size));
        CTilePat pattern;
        CPatData piece(PolyTypeLine, &line, CPoint(0, 0));
        pattern.Add(piece);
        WritePatternFile(pattern, (path + "/" + name).c_str());
    }
    // The temporary stream closes at the end of the statement, so the text is on its way to the
    // file system before the method returns.
    void Text(const std::string& name, const std::string& text) { std::ofstream(path + "/" + name) << text; }
    CString Folder() const { return CString(path.c_str()); }
    std::string path;
};

TEST(StampDlgRules, SizesBecomeDesignUnitsRoundedToTheNearestUnit) {
    // A millimetre is 10 units and an inch 254. So 0.39 inches are 99.06 units, giving 99, and
    // 0.04 inches are 10.16, giving 10, the same lower limit as 1 mm.
    struct Row {
        float value;
        int unit;
        int units;
    } rows[] = {
        {2.3f, kUnitMillimetres, 23}, {0.39f, kUnitInches, 99},  {1000.0f, kUnitMillimetres, 10000},
        {39.37f, kUnitInches, 10000}, {0.04f, kUnitInches, 10},  {1.0f, kUnitMillimetres, 10},
    };
    for (const Row& r : rows)
        EXPECT_EQ(ToDesignUnits(r.value, r.unit), r.units) << r.value << " unit " << r.unit;
    // The inch range is the millimetre range's counterpart, not the tracing program's 100 mm.
    EXPECT_EQ(ToDesignUnits(MaxSize(kUnitInches), kUnitInches), ToDesignUnits(MaxSize(kUnitMillimetres), kUnitMillimetres));
    // The inch spin counts hundredths: 3937 stands for 39.37 and 4 for 0.04.
    EXPECT_EQ(SpinMax(kUnitInches), 3937);
    EXPECT_EQ(SpinMin(kUnitInches), 4);
    // The tracing program's stamps of at most 100 mm: 3.94 inches, its spins 1000 and 394.
    EXPECT_EQ(MaxSize(kUnitMillimetres, 1000), 100.0f);
    // 1000 units are 3.937 inches, rounded to 3.94 at two decimals, and the spin limit 394 follows
    // from the rounded value.
    EXPECT_EQ(MaxSize(kUnitInches, 1000), 3.94f);
    EXPECT_EQ(SpinMax(kUnitMillimetres, 1000), 1000);
    EXPECT_EQ(SpinMax(kUnitInches, 1000), 394);
    EXPECT_EQ(MaxSize(kUnitInches), 39.37f);
}

TEST(StampDlgRules, ALargeStampShownInInchesAndTakenBackUnchangedKeepsItsSize) {
    SizeValue size{5000};
    EXPECT_EQ(size.Text(kUnitInches), "19.69");
    // The text is exactly what Text gave for this unit, so the stored 5000 stays instead of being
    // recomputed from the rounded number.
    size.Take("19.69", 19.69f, kUnitInches);
    EXPECT_EQ(size.units, 5000);
    EXPECT_EQ(ToDesignUnits(19.69f, kUnitInches), 5001) << "what a plain conversion would give";
    // A different text is a real edit and is converted: 19.70 * 254 = 5003.8, rounded to 5004.
    size.Take("19.70", 19.70f, kUnitInches);
    EXPECT_EQ(size.units, 5004);
}

TEST(StampDlgRules, TheStoredPositionIsTwoNumbersOrNothing) {
    // Leading zeros are still decimal, so 0120 is 120 and not octal 80. A missing second number,
    // trailing characters and a number too large for an int refuse the whole text.
    struct Row {
        const char* text;
        BOOL ok;
        int left, top;
    } rows[] = {
        {"0120 0340", TRUE, 120, 340}, {"-005 0010", TRUE, -5, 10}, {"12", FALSE, 0, 0},
        {"", FALSE, 0, 0},             {"garbage!", FALSE, 0, 0},   {"0120 0340x", FALSE, 0, 0},
        {"0120 ", FALSE, 0, 0},        {"99999999999 1", FALSE, 0, 0},
    };
    for (const Row& r : rows) {
        // -77 occurs in no row, so it shows whether a refused text wrote anything. For "0120 " the
        // first number is readable, yet left must stay at -77.
        int left = -77, top = -77;
        EXPECT_EQ(ParseDialogPosition(r.text, &left, &top), r.ok) << r.text;
        if (r.ok) {
            EXPECT_EQ(left, r.left) << r.text;
            EXPECT_EQ(top, r.top) << r.text;
        } else {
            EXPECT_EQ(left, -77) << "untouched: " << r.text;
        }
    }
    // A null text is refused before the output pointers are used, since they are null here too.
    EXPECT_FALSE(ParseDialogPosition(nullptr, nullptr, nullptr));
}

TEST(StampDlgRules, TheDialogIsMovedFullyIntoTheArea) {
    const CRect area(0, 0, 1000, 800);
    // The dialog is shifted and keeps its size: 1100 is 100 past the right edge and 900 is 100
    // past the bottom, so both corners move by -100.
    EXPECT_EQ(MoveIntoArea(CRect(900, 700, 1100, 900), area), CRect(800, 600, 1000, 800));
    EXPECT_EQ(MoveIntoArea(CRect(-50, -20, 150, 180), area), CRect(0, 0, 200, 200));
    EXPECT_EQ(MoveIntoArea(CRect(10, 10, 210, 210), area), CRect(10, 10, 210, 210));
}

TEST(StampDlgRules, PatternFilesAreListedByNameWithoutRegardToCaseAndUnreadableOnesLeftOut) {
    StampFolder folder;
    folder.Pattern("b.vfp", 100);
    folder.Pattern("A.vfp", 200);
    folder.Pattern("c.VFP", 300);
    folder.Pattern("motif.vmp", 300);
    // The listing goes by name and still includes this file. It is LoadPatterns that refuses its
    // content.
    folder.Text("broken.vfp", "@VERSION 99999999\n");
    // A folder with a matching extension must not be listed as a pattern file, and neither must
    // motif.vmp with its other extension.
    std::filesystem::create_directory(folder.path + "/dir.vfp");
    std::vector<CString> names = ListPatternFiles(folder.Folder());
    ASSERT_EQ(names.size(), 4u);
    EXPECT_EQ(names[0], "A.vfp");
    EXPECT_EQ(names[1], "b.vfp");
    EXPECT_EQ(names[2], "broken.vfp");
    EXPECT_EQ(names[3], "c.VFP");
    // LoadPatterns also edits the names it is given: it removes those it cannot load, so that
    // names and patterns keep matching indexes.
    const std::vector<CTilePat> patterns = LoadPatterns(folder.Folder(), names);
    ASSERT_EQ(names.size(), 3u);
    ASSERT_EQ(patterns.size(), 3u);
    EXPECT_EQ(names[2], "c.VFP") << "the next name takes the refused file's index";
    CPoint end;
    // Reads the second point of the first piece, which is the size written for c.VFP. This proves
    // that index 2 holds the right pattern and not just the right name.
    patterns[2].GetAt(0).GetPolyAt(0).GetAt(1, &end);
    EXPECT_EQ(end, CPoint(300, 300));

    EXPECT_TRUE(ListPatternFiles(CString()).empty());
    EXPECT_TRUE(ListPatternFiles(folder.Folder() + "/missing").empty());
}

TEST(StampDlgRules, WhetherAFolderCanBeEnteredIsToldWithoutChangingTheWorkingFolder) {
    StampFolder folder;
    folder.Text("file.vfp", "x");
    // Trying a folder by really entering it would change the state of the whole process, so the
    // working folder is compared before and after.
    const CString before = WorkingFolder();
    EXPECT_TRUE(CanEnterFolder(folder.Folder()));
    EXPECT_FALSE(CanEnterFolder(folder.Folder() + "/file.vfp"));
    EXPECT_FALSE(CanEnterFolder(folder.Folder() + "/missing"));
    EXPECT_FALSE(CanEnterFolder(CString()));
    EXPECT_EQ(WorkingFolder(), before);
}

TEST(StampDlgRules, RowsHoldTheCellsThatFitAndScrollingStopsTwoRowsBeforeTheEnd) {
    // Seven cells at three a row leave one for the last row.
    EXPECT_EQ(LayoutRows(7, 250), (std::vector<int>{3, 3, 1}));
    EXPECT_EQ(LayoutRows(4, 320), (std::vector<int>{4}));
    EXPECT_EQ(LayoutRows(2, 50), (std::vector<int>{1, 1})) << "a narrow area still shows one cell a row";
    EXPECT_TRUE(LayoutRows(0, 250).empty());
    // The highest first row is the row count less two, here 6 - 2 = 4. With a single row that
    // would be -1, so the result is also held at 0 or above.
    EXPECT_EQ(ClampFirstRow(5, 6), 4);
    EXPECT_EQ(ClampFirstRow(3, 6), 3);
    EXPECT_EQ(ClampFirstRow(-1, 6), 0);
    EXPECT_EQ(ClampFirstRow(1, 1), 0);
}

} // namespace
