// Resource libraries: strings, pictures and keys by number, the layer's own strings as the
// fallback, and the check of a library's source form.
#include "platform/ui/tests/TestSupport.h"

#include "platform/gdi/objects/Bitmap.h"
#include "platform/ui/resources/Resources.h"
#include "platform/ui/windows/internal/Icons.h"
#include "platform/ui/resources/internal/ResourceSource.h"

namespace {

class ResourceTest : public ::testing::Test {
protected:
    void SetUp() override {
        m_library = LoadLibrary("sampleres.dll");
        ASSERT_NE(m_library, nullptr);
        AfxSetResourceHandle(m_library);
    }
    void TearDown() override {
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

    CString missing("left alone");
    EXPECT_FALSE(missing.LoadString(4321));
    EXPECT_TRUE(missing.IsEmpty());
    bool found = true;
    EXPECT_EQ(AfxLoadString(4321, &found), CString());
    EXPECT_FALSE(found);

    // The layer's own strings answer where the library has none.
    EXPECT_EQ(AfxLoadString(AFX_IDS_IDLEMESSAGE), CString("Ready"));

    // A buffer too small gets what fits.
    char buffer[8];
    EXPECT_EQ(LoadString(m_library, IDS_STITCH_COUNT, buffer, sizeof buffer), 7);
    EXPECT_STREQ(buffer, "Stitche");
    EXPECT_EQ(LoadString(m_library, 4321, buffer, sizeof buffer), 0);
}

TEST_F(ResourceTest, LibrariesAreFoundByAnyOfTheirNamesAndCounted) {
    // A folder before the name, as the programs may give it, does not matter.
    for (const char* name : {"sampleres", "libsampleres.so", "SampleRes.DLL", "C:\\Hoopdesk\\sampleres.dll"}) {
        HINSTANCE again = LoadLibrary(name);
        EXPECT_EQ(again, m_library) << name;
        FreeLibrary(again);
    }
    EXPECT_EQ(LoadLibrary("nosuchres.dll"), nullptr);
    // Still loaded: the references were counted.
    CString text;
    EXPECT_TRUE(text.LoadString(IDS_STITCH_COUNT));
}

TEST_F(ResourceTest, PicturesAndKeysByNumber) {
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
    ASSERT_EQ(CopyAcceleratorTable(keys, entries, 8), 3);
    EXPECT_EQ(entries[1].cmd, ID_VIEW_GRID);
    EXPECT_EQ(entries[1].key, WORD('G'));
    EXPECT_EQ(entries[1].fVirt, BYTE(FVIRTKEY | FCONTROL));
}

TEST(EditorResourceTest, TheEditorsLibraryHoldsTheStartUpTexts) {
    HINSTANCE library = LoadLibrary("deskres.dll");
    ASSERT_NE(library, nullptr);
    AfxSetResourceHandle(library);
    CString language, brand, title;
    EXPECT_TRUE(language.LoadString(8845));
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

struct SourceCase {
    const char* file;
    const char* text;
    const char* error; // empty: no error
};

TEST(ResourceSourceTest, FaultsAreReportedWithFileAndLine) {
    const SourceCase cases[] = {
        {"strings.txt", "1 \"one\"\n0x10 \"sixteen\" # comment\n", ""},
        {"strings.txt", "1 \"a\"\n1 \"b\"\n", "strings.txt:2: string 1 is defined twice"},
        {"strings.txt", "70000 \"big\"\n", "strings.txt:1: a string is a number (0 to 65535) and one quoted text"},
        {"strings.txt", "5 \"open\n", "strings.txt:1:"},
        {"strings.txt", "5 unquoted\n", "strings.txt:1: a string is a number"},
        {"res.txt", "icon 1 \"../secret.png\"\n", "res.txt:1: a picture's file lies inside the library's folder"},
        {"res.txt", "gadget 1\n", "res.txt:1: unknown resource kind \"gadget\""},
        {"res.txt", "menu 3\n  item 1 \"A\"\n", "res.txt:3: the menu has no end"},
        {"res.txt", "accelerators 4\n  1 Ctrl+Hyper+X\nend\n", "res.txt:2: an accelerator is"},
        {"res.txt", "dialog 5 0 0 10 10 \"D\"\n  push 1 \"OK\" 0 0 5 5 sparkly\nend\n",
         "res.txt:2: unknown flag \"sparkly\" for push"},
        {"res.txt", "dialog 5 0 0 10 10 \"D\"\n  slider 1 \"\" 0 0 5 5 vert tabstop\n  custom 2 \"\" 0 0 5 5\nend\n",
         "res.txt:3: a custom control names its class (class=<name>)"},
    };
    for (const SourceCase& c : cases) {
        Res::Library library;
        std::vector<std::string> errors;
        const std::string_view text(c.text);
        if (std::string_view(c.file) == "strings.txt")
            Res::ParseStrings(text, c.file, library, errors);
        else
            Res::ParseResources(text, c.file, library, errors);
        if (!*c.error) {
            EXPECT_TRUE(errors.empty()) << c.text;
            continue;
        }
        ASSERT_FALSE(errors.empty()) << c.text;
        EXPECT_EQ(errors[0].rfind(c.error, 0), 0u) << errors[0];
    }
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
    EXPECT_EQ(dialog.items[1].style & 0x3, DWORD(CBS_DROPDOWN));
    EXPECT_TRUE(dialog.items[1].style & CBS_SORT);
    EXPECT_TRUE(dialog.items[2].style & WS_DISABLED);
    EXPECT_EQ(dialog.items[2].cx, 40);
}

} // namespace
