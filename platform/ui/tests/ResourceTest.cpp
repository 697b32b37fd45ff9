// Resource libraries: strings, pictures and keys by number, the layer's own strings as the
// fallback, and the check of a library's source form.
#include "platform/ui/tests/TestSupport.h"

#include "platform/gdi/objects/Bitmap.h"
#include "platform/resources/ResourceSource.h"
#include "platform/ui/resources/Resources.h"
#include "platform/ui/windows/internal/Icons.h"

#include <QImage>

#include <algorithm>
#include <vector>
#include <string>

namespace {

class ResourceTest : public ::testing::Test {
protected:
    void SetUp() override {
        m_library = LoadLibrary("sampleres.dll");
        ASSERT_NE(m_library, nullptr);
        // Calls that name no library, such as CString::LoadString, look in this one from here on.
        AfxSetResourceHandle(m_library);
    }
    void TearDown() override {
        // The shared handle is turned away from the library before it is freed; the other order
        // would leave it pointing at a released library.
        AfxSetResourceHandle(AfxGetInstanceHandle());
        FreeLibrary(m_library);
    }
    HINSTANCE m_library = nullptr;
};

TEST_F(ResourceTest, StringTableLookupAndAMissingId) {
    CString text;
    EXPECT_TRUE(text.LoadString(IDS_STITCH_COUNT));
    EXPECT_EQ(text, CString("Stitches: %d"));
    // Escapes of the source form.
    EXPECT_TRUE(text.LoadString(IDR_SKETCH));
    EXPECT_EQ(text, CString("Sketch\n\nSketch\nSketches (*.sks)\n.sks"));

    // Text is put in first to show that a failed load empties the string and does not keep the old
    // content.
    CString missing("left alone");
    EXPECT_FALSE(missing.LoadString(4321));
    EXPECT_TRUE(missing.IsEmpty());
    // Starts as true, so the false below must come from the call.
    bool found = true;
    EXPECT_EQ(AfxLoadString(4321, &found), CString());
    EXPECT_FALSE(found);

    // The layer's own strings answer where the library has none.
    EXPECT_EQ(AfxLoadString(AFX_IDS_IDLEMESSAGE), CString("Ready"));

    // A buffer too small gets what fits.
    char buffer[8];
    // Eight bytes hold seven characters and the closing zero, so "Stitches: %d" is cut to
    // "Stitche"; the result counts the characters without the zero.
    EXPECT_EQ(LoadString(m_library, IDS_STITCH_COUNT, buffer, sizeof buffer), 7);
    EXPECT_STREQ(buffer, "Stitche");
    EXPECT_EQ(LoadString(m_library, 4321, buffer, sizeof buffer), 0);
}

TEST_F(ResourceTest, LibrariesAreFoundByAnyOfTheirNamesAndCounted) {
    // A folder before the name, as the programs may give it, does not matter.
    for (const char* name : {"sampleres", "libsampleres.so", "SampleRes.DLL", "C:\\Hoopdesk\\sampleres.dll"}) {
        // Another spelling, a lib prefix or a folder must lead to the same handle, not to a second
        // copy.
        HINSTANCE again = LoadLibrary(name);
        EXPECT_EQ(again, m_library) << name;
        // Gives back only the reference taken in this round; the one from SetUp keeps the library
        // loaded.
        FreeLibrary(again);
    }
    EXPECT_EQ(LoadLibrary("nosuchres.dll"), nullptr);
    // Still loaded: the references were counted.
    CString text;
    EXPECT_TRUE(text.LoadString(IDS_STITCH_COUNT));
}

TEST_F(ResourceTest, PicturesAndKeysByNumber) {
    // The same number names a string, an icon and a key table: each kind of resource has its own
    // numbers.
    HICON icon = LoadIcon(m_library, MAKEINTRESOURCE(IDR_SKETCH));
    ASSERT_NE(icon, nullptr);
    const QImage image = Icons::ToImage(icon);
    EXPECT_EQ(image.size(), QSize(32, 32));
    EXPECT_EQ(LoadIcon(m_library, MAKEINTRESOURCE(999)), nullptr);

    auto bitmap = HBITMAP(LoadImage(m_library, MAKEINTRESOURCE(IDR_SKETCH), IMAGE_ICON, 16, 16, 0));
    EXPECT_NE(bitmap, nullptr);

    HACCEL keys = LoadAccelerators(m_library, MAKEINTRESOURCE(IDR_SKETCH));
    ASSERT_NE(keys, nullptr);
    ACCEL entries[8];
    // The result is the number of entries copied, at most the 8 there is room for. A fatal check,
    // since entries[1] is read next.
    ASSERT_EQ(CopyAcceleratorTable(keys, entries, 8), 3);
    EXPECT_EQ(entries[1].cmd, ID_VIEW_GRID);
    EXPECT_EQ(entries[1].key, WORD('G'));
    // The two flags together say that the key is a virtual key code and is pressed with Ctrl.
    EXPECT_EQ(entries[1].fVirt, BYTE(FVIRTKEY | FCONTROL));
}

TEST(EditorResourceTest, TheEditorsLibraryHoldsTheStartUpTexts) {
    HINSTANCE library = LoadLibrary("deskres.dll");
    ASSERT_NE(library, nullptr);
    AfxSetResourceHandle(library);
    CString language, brand, title;
    EXPECT_TRUE(language.LoadString(8845));
    // The value is stored as text, so it is turned into a number before the comparison.
    EXPECT_EQ(std::atoi(language), 1033);
    EXPECT_TRUE(brand.LoadString(8846));
    EXPECT_EQ(brand, CString("MORVANE"));
    EXPECT_TRUE(title.LoadString(57344));
    EXPECT_EQ(title, CString("Hoopdesk"));
    for (UINT id : {99u, 1429u, 1430u})
        EXPECT_FALSE(AfxLoadString(id).IsEmpty()) << id;
    HICON icon = LoadIcon(library, MAKEINTRESOURCE(124));
    EXPECT_NE(icon, nullptr);
    AfxSetResourceHandle(AfxGetInstanceHandle());
    FreeLibrary(library);
}

// Every icon of the editor's text attribute form (the deformation kinds, the field alignments) and
// the application's arrows, signs and check is a drawing: no blank or one-dot picture, no two alike.
TEST(EditorResourceTest, TheFormAndApplicationIconsAreDrawings) {
    // The library is passed to LoadIcon directly, so the shared resource handle is not touched in
    // this test.
    HINSTANCE library = LoadLibrary("deskres.dll");
    ASSERT_NE(library, nullptr);
    std::vector<UINT> ids;
    // Gives 24 numbers, both ends included; the list after it adds 12, which makes 36 pictures.
    for (UINT id = 4167; id <= 4190; ++id)
        ids.push_back(id);
    for (UINT id : {4193u, 4194u, 9353u, 9354u, 9355u, 1637u, 1638u, 1639u, 1640u, 1939u, 1940u, 1947u})
        ids.push_back(id);
    std::vector<QImage> seen;
    for (UINT id : ids) {
        HICON icon = LoadIcon(library, MAKEINTRESOURCE(id));
        ASSERT_NE(icon, nullptr) << id;
        // One common format for all the pictures, so that the comparison below is about pixels and
        // not about how each one was stored.
        const QImage image = Icons::ToImage(icon).convertToFormat(QImage::Format_ARGB32);
        // The ink: opaque pixels far from the tile's light grey.
        int ink = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x) {
                const QRgb p = image.pixel(x, y);
                // An opaque pixel of grey 100 counts as ink; one of grey 200, or one with alpha
                // 200 or less, does not.
                ink += qAlpha(p) > 200 && qGray(p) < 170 ? 1 : 0;
            }
        // More than 40 pixels of ink rules out an empty tile and a single dot.
        EXPECT_GT(ink, 40) << id;
        // Each picture is compared with those before it, which covers every pair once.
        for (const QImage& other : seen)
            EXPECT_NE(image, other) << id;
        seen.push_back(image);
    }
    FreeLibrary(library);
}

// One row of a table of cases, used by the tests of the parser and of the key check. The first
// compares only the beginning of the fault with error, the second the whole text.
struct SourceCase {
    // Used as the file name in the messages; the first test also chooses the parser by it.
    const char* file;
    const char* text;
    const char* error; // empty: no error
};

TEST(ResourceSourceTest, FaultsAreReportedWithFileAndLine) {
    // Most rows hold one fault, and those with an empty error must pass, such as the id 0x10, the
    // control id -1 or the style 0x80000000. A missing end is reported one line past the text: the
    // menu row has two lines and its fault is at res.txt:3.
    const SourceCase cases[] = {
        {"strings.txt", "1 \"one\"\n0x10 \"sixteen\" # comment\n", ""},
        {"strings.txt", "1 \"a\"\n1 \"b\"\n", "strings.txt:2: string 1 is defined twice"},
        {"strings.txt", "70000 \"big\"\n",
         "strings.txt:1: a string is a number (0 to 65535) and one quoted text"},
        {"strings.txt", "5 \"open\n", "strings.txt:1:"},
        {"strings.txt", "5 unquoted\n", "strings.txt:1: a string is a number"},
        {"res.txt", "icon 1 \"../secret.png\"\n",
         "res.txt:1: a picture's file lies inside the library's folder"},
        {"res.txt", "gadget 1\n", "res.txt:1: unknown resource kind \"gadget\""},
        {"res.txt", "menu 3\n  item 1 \"A\"\n", "res.txt:3: the menu has no end"},
        {"res.txt", "accelerators 4\n  1 Ctrl+Hyper+X\nend\n", "res.txt:2: an accelerator is"},
        {"res.txt", "dialog 5 0 0 10 10 \"D\"\n  push 1 \"OK\" 0 0 5 5 sparkly\nend\n",
         "res.txt:2: unknown flag \"sparkly\" for push"},
        {"res.txt",
         "dialog 5 0 0 10 10 \"D\"\n  slider 1 \"\" 0 0 5 5 vert tabstop\n  custom 2 \"\" 0 0 5 5\nend\n",
         "res.txt:3: a custom control names its class (class=<name>)"},
        // One minus at most, and none after 0x: from_chars would take a second one.
        {"strings.txt", "--1 \"x\"\n", "strings.txt:1: a string is a number"},
        {"strings.txt", "--9223372036854775808 \"x\"\n", "strings.txt:1: a string is a number"},
        {"strings.txt", "0x-1 \"x\"\n", "strings.txt:1: a string is a number"},
        {"strings.txt", "- \"x\"\n", "strings.txt:1: a string is a number"},
        {"res.txt", "dialog 5 0 0 10 10 \"D\"\n  push 0x-1 \"OK\" 0 0 5 5\nend\n", "res.txt:2: a control is"},
        {"res.txt", "dialog 5 --3 0 10 10 \"D\"\nend\n", "res.txt:1: a dialog is"},
        {"res.txt", "dialog 5 0 0 10 10 \"D\"\n  push -1 \"OK\" -4 0 5 5 style=--1\nend\n",
         "res.txt:2: unknown flag \"style=--1\" for push"},
        {"res.txt", "dialog 5 0 0 10 10 \"D\"\n  push -1 \"OK\" -4 0 5 5 style=0x80000000\nend\n", ""},
        {"res.txt", "accelerators 4\n  1 VK=--9223372036854775808\nend\n", "res.txt:2: an accelerator is"},
        {"res.txt", "toolbar 9185 16 15\n  button 1932\n  separator\n  button 0xFFFF\nend\n", ""},
        {"res.txt", "toolbar 9185 0 15\nend\n", "res.txt:1: a toolbar is"},
        {"res.txt", "toolbar 9185 16 257\nend\n", "res.txt:1: a toolbar is"},
        {"res.txt", "toolbar 9185 16\nend\n", "res.txt:1: a toolbar is"},
        {"res.txt", "toolbar 9185 16 15\n  button 0\nend\n", "res.txt:2: a toolbar holds"},
        {"res.txt", "toolbar 9185 16 15\n  button 70000\nend\n", "res.txt:2: a toolbar holds"},
        {"res.txt", "toolbar 9185 16 15\n  button 1 2\nend\n", "res.txt:2: a toolbar holds"},
        {"res.txt", "toolbar 9185 16 15\n  button 1\n", "res.txt:3: the toolbar has no end"},
        {"res.txt", "toolbar 1 16 15\nend\ntoolbar 1 16 15\nend\n", "res.txt:4: toolbar 1 is defined twice"},
        // Bitmaps may go by name; the other pictures only by number.
        {"res.txt", "bitmap ATHA_LEFT_BMP \"left.png\"\nbitmap 7 \"seven.png\"\n", ""},
        {"res.txt", "bitmap A_BMP \"a.png\"\nbitmap A_BMP \"b.png\"\n", "res.txt:2: bitmap A_BMP is defined twice"},
        {"res.txt", "bitmap A_BMP \"a.png\" 4\n", "res.txt:1: a named picture is"},
        {"res.txt", "bitmap A_BMP \"../a.png\"\n", "res.txt:1: a picture's file lies inside the library's folder"},
        {"res.txt", "icon A_ICON \"a.png\"\n", "res.txt:1: a picture is"},
        {"res.txt", "bitmap A-BMP \"a.png\"\n", "res.txt:1: a picture is"},
    };
    for (const SourceCase& c : cases) {
        Res::Library library;
        std::vector<std::string> errors;
        const std::string_view text(c.text);
        if (std::string_view(c.file) == "strings.txt")
            Res::ParseStrings(text, c.file, library, errors);
        else
            Res::ParseResources(text, c.file, library, errors);
        // An empty expected text means that the source must give no fault at all.
        if (!*c.error) {
            EXPECT_TRUE(errors.empty()) << c.text;
            continue;
        }
        // Guards the access to errors[0] below, and lets the remaining rows run after a failure.
        if (errors.empty()) {
            ADD_FAILURE() << "no error for: " << c.text;
            continue;
        }
        // Searching backwards from position 0 can match only at the start, so 0 means "begins
        // with". A short text such as "strings.txt:1:" therefore accepts any fault on that line.
        EXPECT_EQ(errors[0].rfind(c.error, 0), 0u) << errors[0];
    }
}

// The levels of a menu: its own items the first, each popup one more.
size_t MenuDepth(const std::vector<Res::MenuItem>& items) {
    // Stays 0 when there are no popups, so a flat or empty menu has depth 1; a menu with one popup
    // has depth 2.
    size_t deeper = 0;
    for (const Res::MenuItem& item : items)
        if (item.flags & 0x0010) // MF_POPUP
            deeper = std::max(deeper, MenuDepth(item.items));
    return deeper + 1;
}

// The items of a menu whose popups nest it levels deep, one item in the deepest, up to its end.
std::string NestedItems(int levels) {
    // The caller writes the menu line itself, which is the first level, so levels - 1 popups are
    // opened and closed and one more end closes the menu. For 2 levels the text is popup, item,
    // end, end.
    std::string text;
    for (int i = 1; i < levels; ++i)
        text += "popup \"p\"\n";
    text += "item 1 \"deepest\"\n";
    for (int i = 1; i < levels; ++i)
        text += "end\n";
    return text + "end\n";
}

TEST(ResourceSourceTest, MenusNestSixteenLevelsAtMost) {
    Res::Library library;
    std::vector<std::string> errors;
    Res::ParseResources("menu 1\n" + NestedItems(16), "res.txt", library, errors);
    // The message is evaluated only when the check fails, so errors[0] is not read from an empty
    // list.
    EXPECT_TRUE(errors.empty()) << errors[0];
    EXPECT_EQ(MenuDepth(library.menus.at(1)), 16u);

    // One level more: the popup too deep (line 18) is left out, read past with what it holds,
    // and what follows it is read as before.
    library = {};
    errors.clear();
    Res::ParseResources("menu 2\nitem 10 \"before\"\n" + NestedItems(17) + "icon 3 \"after.png\"\n",
                        "res.txt", library, errors);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0], "res.txt:18: the menu nests deeper than 16 levels");
    ASSERT_EQ(library.menus.count(2), 1u);
    EXPECT_EQ(MenuDepth(library.menus.at(2)), 16u);
    EXPECT_EQ(library.menus.at(2).front().text, "before");
    // The icon is found only if the ends inside the skipped part were matched correctly; one too
    // few or too many would upset the reading of this line.
    EXPECT_EQ(library.icons.count(3), 1u);

    // As deep as a damaged file may go: the reading does not follow it down.
    library = {};
    errors.clear();
    // Of the 49999 popups all but the first 15 are skipped, yet there is one fault for the whole
    // skipped part and not one for each popup.
    Res::ParseResources("menu 4\n" + NestedItems(50000), "res.txt", library, errors);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(MenuDepth(library.menus.at(4)), 16u);

    // Ends missing inside the part read past: a menu without an end.
    library = {};
    errors.clear();
    // A popup line is 10 characters long and 30 levels have 29 of them, so the cut keeps exactly
    // the popup lines and drops the item and every end.
    Res::ParseResources("menu 5\n" + NestedItems(30).substr(0, 29 * 10), "res.txt", library, errors);
    ASSERT_EQ(errors.size(), 2u);
    EXPECT_NE(errors[1].find("the menu has no end"), std::string::npos) << errors[1];
    // A menu without its end is not kept, not even the levels that were read before the fault.
    EXPECT_EQ(library.menus.count(5), 0u);
}

TEST(ResourceSourceTest, AFileWrongOnEveryLineReportsItsFirstHundredFaults) {
    Res::Library library;
    std::vector<std::string> errors;
    std::string text;
    for (int i = 0; i < 1000; ++i)
        text += "gadget " + std::to_string(i) + "\n";
    text += "icon 7 \"seven.png\"\n";
    Res::ParseResources(text, "res.txt", library, errors);
    // One hundred faults and one closing line that says there are more.
    ASSERT_EQ(errors.size(), 101u);
    EXPECT_EQ(errors[99], "res.txt:100: unknown resource kind \"gadget\"");
    EXPECT_EQ(errors[100], "res.txt:101: more faults follow, not reported");
    // Parsing went on all the same.
    EXPECT_EQ(library.icons.count(7), 1u);
}

TEST(ResourceSourceTest, ADialogLayoutKeepsItsControlsInOrder) {
    Res::Library library;
    std::vector<std::string> errors;
    Res::ParseResources("dialog 9 1 2 100 50 \"Size\"\n"
                        "  font 9 \"Segoe UI\"\n"
                        "  edit 11 \"\" 5 6 40 12 number\n"
                        "  combo 12 \"\" 5 20 40 60 dropdown sort\n"
                        "  defpush 1 \"OK\" 50 30 40 14 disabled\n"
                        "end\n",
                        "res.txt", library, errors);
    ASSERT_TRUE(errors.empty()) << errors[0];
    const Res::Dialog& dialog = library.dialogs.at(9);
    EXPECT_EQ(dialog.caption, "Size");
    EXPECT_EQ(dialog.pointSize, 9);
    ASSERT_EQ(dialog.items.size(), 3u);
    EXPECT_EQ(dialog.items[0].className, "EDIT");
    EXPECT_TRUE(dialog.items[0].style & ES_NUMBER);
    // The two lowest style bits hold the kind of combo box as one number, so they are masked and
    // compared. Testing CBS_DROPDOWN as a flag would also accept CBS_DROPDOWNLIST, as 3 contains
    // the bit of 2.
    EXPECT_EQ(dialog.items[1].style & 0x3, DWORD(CBS_DROPDOWN));
    EXPECT_TRUE(dialog.items[1].style & CBS_SORT);
    EXPECT_TRUE(dialog.items[2].style & WS_DISABLED);
    // The four numbers after a control's text are x, y, width and height, so the third of 50 30 40
    // 14 is the width.
    EXPECT_EQ(dialog.items[2].cx, 40);
}

} // namespace

// A library's keys: one command a key within a table, and a menu label that names a key names the
// one a table gives its command.
TEST(ResourceSourceTest, AMenuLabelNamesTheKeyATableGivesItsCommand) {
    // The part of a label after the tab is the key it names. It is enough that one table gives
    // that key to the command: command 5 may have both Ctrl+C and Ctrl+Ins while its label names
    // just Ctrl+C.
    const SourceCase cases[] = {
        {"res.txt", "accelerators 1\n  5 Ctrl+C\n  5 Ctrl+Ins\nend\nmenu 2\n  popup \"Edit\"\n    item 5 \"&Copy\\tCtrl+C\"\n  end\nend\n",
         ""},
        {"res.txt", "accelerators 1\n  5 Ctrl+C\nend\nmenu 2\n  popup \"Edit\"\n    item 5 \"&Copy\\tCtrl+X\"\n  end\nend\n",
         "menu 2: \"&Copy\" names Ctrl+X, which no key table gives to command 5"},
        {"res.txt", "accelerators 1\n  6 Ctrl+Q\nend\nmenu 2\n  item 5 \"&Quit\\tCtrl+Q\"\nend\n",
         "menu 2: \"&Quit\" names Ctrl+Q, which no key table gives to command 5"},
        {"res.txt", "menu 2\n  item 5 \"&Copy\\tCtrl+Nothing\"\nend\n", "menu 2: \"&Copy\" names \"Ctrl+Nothing\", which is no key"},
        {"res.txt", "accelerators 1\n  5 Del\n  6 Del\nend\n", "accelerators 1: Del is given to both 5 and 6"},
        // The same key in two tables (two frames) may run two commands.
        {"res.txt", "accelerators 1\n  5 Del\nend\naccelerators 3\n  6 Del\nend\n", ""},
    };
    for (const SourceCase& c : cases) {
        Res::Library library;
        std::vector<std::string> errors;
        Res::ParseResources(c.text, c.file, library, errors);
        // The sources must parse without faults, so that whatever is in the list afterwards comes
        // from the key check.
        ASSERT_TRUE(errors.empty()) << c.text << errors[0];
        // Runs on the whole library, because a menu's label is compared with all the key tables.
        Res::CheckKeys(library, errors);
        if (!*c.error) {
            EXPECT_TRUE(errors.empty()) << c.text << (errors.empty() ? "" : errors[0]);
            continue;
        }
        ASSERT_EQ(errors.size(), 1u) << c.text;
        // These faults name the menu or the table instead of a file and line, and here the whole
        // text has to agree.
        EXPECT_EQ(errors[0], c.error);
    }
}
