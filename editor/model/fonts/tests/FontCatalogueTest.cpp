/*
 * Checks the font catalogue from file names up to loaded letters. The first tests feed names and
 * info texts straight to the parsing functions. The fixture tests write small font files into
 * temporary install and user folders, build a catalogue over them and compare its tables, ids,
 * file names and letters. Several then delete a file, either to look at the old catalogue or to
 * build a new one, which shows what is fixed at Build and what is looked up on disk.
 */
#include "FontTestSupport.h"

#include <string>
#include <vector>

namespace {

struct FileNameCase {
    const char* file;
    BOOL parsed;
    int id;
    const char* name;
};

// Walks one table from index 0 until the getter returns FALSE, so the result also shows where the
// table ends. Taking the getter as a member pointer lets one helper serve the text, monogram,
// small and user tables.
std::vector<std::string> Entries(const CFontCatalogue& catalogue, BOOL (CFontCatalogue::*entry)(int, CString&) const) {
    std::vector<std::string> texts;
    CString text;
    for (int i = 0; (catalogue.*entry)(i, text); ++i)
        texts.emplace_back(text.GetString());
    return texts;
}

} // namespace

// The id is the file's number less one, plus a base for the prefix: 0 for vgfnt, 300 for vgsmfnt
// and 400 for vgmgfnt. So vgmgfnt002 gives 400 + 2 - 1 = 401. Prefix and extension match in either
// case.
TEST(FontFileNameTest, KindDigitsAndDisplayName) {
    const FileNameCase cases[] = {
        {"vgfnt001Sans.vg1", TRUE, 0, "Sans"},
        {"VGFNT008Seven.VG1", TRUE, 7, "Seven"},
        {"vgfnt000Zero.vg1", FALSE, 0, ""},        // id -1: not a font
        {"vgfnt096Nowhere.vg1", TRUE, 95, "Nowhere"}, // parsed, catalogued nowhere
        {"vgsmfnt001Small.vg1", TRUE, 300, "Small"},
        {"vgsmfnt001.vg1", TRUE, 300, ""},          // the '.' at position 10: name untouched
        {"vgmgfnt002Monogram Sans.vg1", TRUE, 401, "Monogram Sans"},
        {"vgfnt5x1Short.vg1", TRUE, 4, "Short"},    // digits stop at the first non-digit
        {"vgfntabcNone.vg1", FALSE, 0, ""},
        {"font001.vg1", FALSE, 0, ""},
    };
    for (const FileNameCase& c : cases) {
        int id = 0;
        CString name;
        EXPECT_EQ(ParseFontFileName(c.file, id, name), c.parsed) << c.file;
        // For a refused name the id and name are not compared, so the values in those rows of the
        // table carry no meaning.
        if (c.parsed) {
            EXPECT_EQ(id, c.id) << c.file;
            EXPECT_EQ(std::string(name.GetString()), c.name) << c.file;
        }
    }
}

// With id -1 the name runs to the last comma, so "Face, Bold" survives. With other ids the first
// comma after the id ends the name and the rest is the file, which may hold commas itself:
// "file,x.vg1". Text without that comma is taken as the file and leaves the name empty.
TEST(FontInfoTextTest, FaceNamesKeepTheirCommasOtherNamesEndAtTheFirst) {
    struct Case {
        const char* text;
        int id;
        const char* name;
        const char* file;
    } cases[] = {
        {"-1,Face, Bold,", -1, "Face, Bold", ""},
        {"7,Name,file,x.vg1", 7, "Name", "file,x.vg1"},
        {"600,Mine,Mine.vgf", 600, "Mine", "Mine.vgf"},
        {"justtext", 0, "", "justtext"},
        {"5,nocomma", 5, "", "nocomma"},
    };
    for (const Case& c : cases) {
        VeldFontInfo info;
        ParseFontInfoText(c.text, info);
        EXPECT_EQ(info.id, c.id) << c.text;
        EXPECT_EQ(std::string(info.name.GetString()), c.name) << c.text;
        EXPECT_EQ(std::string(info.file.GetString()), c.file) << c.text;
    }
    CString text;
    // Formatting gives back the first case's text, including the closing comma before the empty
    // file, which the parser needs to tell where the face name ends.
    FormatFontInfoText(VeldFontInfo{-1, "Face, Bold", ""}, text);
    EXPECT_EQ(text, "-1,Face, Bold,");
}

// Everything from the first dot is replaced, so ".v2.vg1" goes as a whole and not just the last
// extension.
TEST(FontInfoTextTest, CompanionEndsAtTheFirstDot) {
    CString companion;
    MakeCompanionFileName(0, "vgfnt001Sans.v2.vg1", companion);
    EXPECT_EQ(companion, "vgfnt001Sans.hoj");
}

using FontCatalogueTest = FontFolderTest;

// The files are written in mixed order, yet the tables come out sorted. The text table puts 500
// ahead of 0 and 7; the monogram table lists its own 400 and 401 first and then repeats 0 and 7,
// but not 500.
TEST_F(FontCatalogueTest, TablesTakeTheirIdsInTheirOrders) {
    const COneLetter a = Letter(400);
    const std::vector<fontfile::Letter> one{{'A', &a}};
    for (const char* name : {"vgfnt008Seven.vg1", "vgfnt501Late.vg1", "vgfnt001First.vg1", "vgmgfnt002Mono Two.vg1",
                             "vgmgfnt001Mono One.vg1", "vgsmfnt001Small.vg1", "vgfnt000Zero.vg1", "vgfnt096Nowhere.vg1"})
        WriteFont(FontPath(name), fontfile::Kind::BuiltIn, one);
    // Wrong kind, wrong version, too short: left out.
    WriteFont(FontPath("vgfnt003User.vg1"), fontfile::Kind::User, one);
    auto bytes = fontfile::MakeFontFileBytes(fontfile::Kind::BuiltIn, {}, one);
    // Index 7 is the last character of the eight-character header, so the kind still matches and
    // just the version differs.
    bytes[7] = '1';
    WriteBytes(FontPath("vgfnt004Version.vg1"), bytes);
    // Seven bytes are one short of the header. The changed byte is not among them, so the length
    // alone is what rules this file out.
    WriteBytes(FontPath("vgfnt005Short.vg1"), std::vector<BYTE>(bytes.begin(), bytes.begin() + 7));

    CFontCatalogue catalogue;
    catalogue.Build(Install(), User());
    EXPECT_EQ(Entries(catalogue, &CFontCatalogue::GetTextFontEntry),
              (std::vector<std::string>{"500,Late,vgfnt501Late.vg1", "0,First,vgfnt001First.vg1",
                                        "7,Seven,vgfnt008Seven.vg1"}));
    EXPECT_EQ(Entries(catalogue, &CFontCatalogue::GetMonogramFontEntry),
              (std::vector<std::string>{"400,Mono One,vgmgfnt001Mono One.vg1", "401,Mono Two,vgmgfnt002Mono Two.vg1",
                                        "0,First,vgfnt001First.vg1", "7,Seven,vgfnt008Seven.vg1"}));
    EXPECT_EQ(Entries(catalogue, &CFontCatalogue::GetSmallFontEntry),
              (std::vector<std::string>{"300,Small,vgsmfnt001Small.vg1"}));
    EXPECT_TRUE(Entries(catalogue, &CFontCatalogue::GetUserFontEntry).empty());

    CString file, companion;
    ASSERT_TRUE(catalogue.GetFontFileNames(401, file, companion));
    EXPECT_EQ(companion, "vgmgfnt002Mono Two.hoj");
    // vgfnt096 exists on disk and its name parses to 95, but no table takes that id, so it has no
    // file names to give.
    EXPECT_FALSE(catalogue.GetFontFileNames(95, file, companion));
    // Id 2 would be vgfnt003User.vg1. The file is there, but its user-font header kept it out of
    // the catalogue.
    EXPECT_FALSE(catalogue.FontFileExists(2));
    EXPECT_TRUE(catalogue.FontFileExists(7));
}

TEST_F(FontCatalogueTest, UserFontsAreNumberedAfreshAndFoundByFileName) {
    const COneLetter a = Letter(400);
    WriteFont(UserPath("B.vgf"), fontfile::Kind::User, {{'A', &a}});
    WriteFont(UserPath("A.vgf"), fontfile::Kind::User, {{'A', &a}});
    // A built-in header under a .vgf name is not listed: the contents have to fit the folder as
    // well as the extension.
    WriteFont(UserPath("Built.vgf"), fontfile::Kind::BuiltIn, {{'A', &a}});

    CFontCatalogue first;
    first.Build(Install(), User());
    EXPECT_EQ(Entries(first, &CFontCatalogue::GetUserFontEntry),
              (std::vector<std::string>{"600,A,A.vgf", "601,B,B.vgf"}));
    EXPECT_EQ(first.FindUserFontId("B.vgf"), 601);
    EXPECT_EQ(first.FindUserFontId("b.vgf"), 0); // exact comparison; 0 means not found
    EXPECT_EQ(first.GetUserFontFileName(5), CString());
    EXPECT_EQ(first.GetUserFontFileName(601), "B.vgf");
    // Starts out non-empty so that the check below proves the call clears it; user fonts have no
    // companion file.
    CString file, companion = "x";
    ASSERT_TRUE(first.GetFontFileNames(600, file, companion));
    EXPECT_TRUE(companion.IsEmpty());

    std::filesystem::remove(UserPath("A.vgf"));
    CFontCatalogue next;
    next.Build(Install(), User());
    EXPECT_EQ(next.FindUserFontId("B.vgf"), 600);
    COneLetter shape = Empty();
    // Id 600 meant A.vgf in the first catalogue; here it has to open B.vgf, as A.vgf no longer
    // exists.
    EXPECT_TRUE(next.LoadFontLetter('A', 600, &shape));
}

TEST_F(FontCatalogueTest, MissingFoldersLeaveEmptyTables) {
    CFontCatalogue catalogue;
    catalogue.Build(CString((m_dir / "none").string().c_str()), CString((m_dir / "none").string().c_str()));
    CString text;
    EXPECT_FALSE(catalogue.GetTextFontEntry(0, text));
    EXPECT_FALSE(catalogue.GetUserFontEntry(0, text));
}

// Ids 0 and 600 run through the same checks, so the built-in and the user format must both return
// the record that was written. Code 0x100 is included because it does not fit in one byte.
TEST_F(FontCatalogueTest, LettersComeBackAsWrittenInBothKinds) {
    const COneLetter a = Letter(400, 520), b = Letter(350, 610);
    WriteFont(FontPath("vgfnt001Sans.vg1"), fontfile::Kind::BuiltIn, {{'A', &a}, {0x100, &b}, {0x20AC, &a}});
    WriteFont(UserPath("Mine.vgf"), fontfile::Kind::User, {{'A', &a}, {0x100, &b}});
    CFontCatalogue catalogue;
    catalogue.Build(Install(), User());

    for (const int id : {0, 600}) {
        for (const auto& [code, source] : std::vector<std::pair<WORD, const COneLetter*>>{{'A', &a}, {0x100, &b}}) {
            COneLetter read = Empty();
            ASSERT_TRUE(catalogue.LoadFontLetter(code, id, &read)) << id << " " << code;
            COneLetter copy = *source;
            // Comparing the stored bytes covers whatever a record holds, without naming single
            // members.
            EXPECT_EQ(Store(read), Store(copy)) << id << " " << code;
            EXPECT_EQ(read.m_bRead, 1);
        }
    }
    CWordArray codes;
    // The 7 stays at index 0, so the font's three codes follow at 1 to 3 and the size is 4.
    codes.Add(7); // appended to, not emptied
    ASSERT_TRUE(catalogue.ListFontLetterCodes(0, codes));
    ASSERT_EQ(codes.GetSize(), 4);
    EXPECT_EQ(codes[1], 'A');
    EXPECT_EQ(codes[3], 0x20AC);
    EXPECT_TRUE(catalogue.FontHasLetter(0x20AC, 0));
    EXPECT_FALSE(catalogue.FontHasLetter('Z', 0));
}

TEST_F(FontCatalogueTest, InvalidIdsAndMissingFilesGiveFalse) {
    const COneLetter a = Letter(400);
    WriteFont(FontPath("vgfnt001Sans.vg1"), fontfile::Kind::BuiltIn, {{'A', &a}});
    CFontCatalogue catalogue;
    catalogue.Build(Install(), User());

    // An invalid id, or one without an entry, leaves the letter as it was.
    for (const int id : {200, -5, 3, 350}) {
        // A letter with a figure is used because an empty one could not show whether the failed
        // call had cleared it.
        COneLetter shape = Letter(330);
        const auto before = Store(shape);
        EXPECT_FALSE(catalogue.LoadFontLetter('A', id, &shape)) << id;
        EXPECT_EQ(Store(shape), before) << id;
    }
    // The TrueType id answers TRUE although no file in these folders stands behind it.
    EXPECT_TRUE(catalogue.FontHasLetter('A', fontid::TrueType));
    EXPECT_FALSE(catalogue.FontHasLetter('A', 3));

    // The file goes after Build, so its entry is still in the table. The existence check therefore
    // has to look at the disk, and loading fails at the file and not at the id, which gives the
    // placeholder box instead of an untouched letter.
    std::filesystem::remove(FontPath("vgfnt001Sans.vg1"));
    EXPECT_FALSE(catalogue.FontFileExists(0));
    COneLetter shape = Letter(330);
    EXPECT_FALSE(catalogue.LoadFontLetter('A', 0, &shape));
    COneLetter box = Letter(330); // the placeholder replaces the figures, the edges stay
    box.MakePlaceholderBox();
    EXPECT_EQ(Store(shape), Store(box));
    CWordArray codes;
    EXPECT_FALSE(catalogue.ListFontLetterCodes(0, codes));
}
