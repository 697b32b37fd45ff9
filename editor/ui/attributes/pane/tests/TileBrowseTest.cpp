// The tile and motif pattern browser over folders of our own pattern files: what it lists and in
// which order, the preselection and what OK answers, its folder in the profile, the grid, the
// scrolling limits, clicks, and its window rectangle.
#include "editor/ui/attributes/pane/TileBrowse.h"
#include "editor/model/attrrules/sewing/TilePatReader.h"
#include "editor/model/attrrules/sewing/tests/SewAttrFakes.h"

#include "platform/ui/messages/Messages.h"
#include "platform/ui/resources/Resources.h"
#include "platform/ui/testing/UiTest.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>

namespace {

class PatternBrowser : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        s_library = LoadLibrary("deskres.dll");
        ASSERT_NE(s_library, nullptr);
        AfxSetResourceHandle(s_library);
    }
    static void TearDownTestSuite() { AfxSetResourceHandle(AfxGetInstanceHandle()); }

    PatternBrowser() {
        std::filesystem::create_directories(dir / "Pattern");
        host.installFolder = CString(dir.string());
    }
    ~PatternBrowser() override { std::filesystem::remove_all(dir); }
    // A fill pattern of one line from (x, 0) to (x, 1024) in the folder.
    CTilePat Fill(const std::string& name, int x, const char* folder = "Pattern") {
        CTilePat pattern = LinePattern(x, 0, x, 1024, WORD(700 + x));
        WritePatternFile(pattern, (dir / folder / name).c_str());
        return pattern;
    }
    void Profile(const char* key, const std::string& value) {
        host.profile[std::string("Hoopdesk/") + key] = value;
    }
    // Runs the browser with the actions taken once it shows; its result.
    INT_PTR Run(CTileBrowse& browser, const std::function<void()>& actions) {
        bool ran = false;
        UiTest::After(20, [&] {
            ran = UiTest::WaitFor([&] { return browser.GetSafeHwnd() && browser.IsWindowVisible(); });
            if (ran)
                actions();
            if (browser.GetSafeHwnd())
                browser.EndDialog(IDCANCEL);
        });
        const INT_PTR result = browser.DoModal();
        EXPECT_TRUE(ran);
        return result;
    }
    static CRect AreaRect(CTileBrowse& browser) {
        CRect r;
        browser.GetDlgItem(CTileBrowse::IDC_AREA)->GetWindowRect(&r);
        browser.ScreenToClient(&r);
        return r;
    }

    static HINSTANCE s_library;
    const std::filesystem::path dir =
        std::filesystem::temp_directory_path() / ("hoopdesk-browser-" + std::to_string(::getpid()));
    CFakeHost host;
};
HINSTANCE PatternBrowser::s_library = nullptr;

} // namespace

// Readable files of the kind, sorted without regard to case; the default folder is the
// installation's "Pattern" folder, written back to the profile at once.
TEST_F(PatternBrowser, ListsTheReadableFilesOfTheKind) {
    Fill("C.vfp", 30);
    const CTilePat b = Fill("b.VFP", 20);
    Fill("apple.vfp", 10);
    std::ofstream(dir / "Pattern/broken.vfp") << "@VERSION 30001\n";
    std::ofstream(dir / "Pattern/motif.vmp") << "@VERSION 1 @LINE 2 0 0 1024 0\n";
    CTileBrowse browser(CTilePatReader::kFill, nullptr, host);
    browser.m_tilePat = b;
    std::vector<CString> names;
    bool okEnabled = false;
    Run(browser, [&] {
        for (INT_PTR i = 0; i < browser.m_names.GetSize(); ++i)
            names.push_back(browser.m_names[i]);
        okEnabled = browser.GetDlgItem(IDOK)->IsWindowEnabled();
    });
    EXPECT_EQ(names, (std::vector<CString>{"apple.vfp", "b.VFP", "C.vfp"}));
    EXPECT_TRUE(okEnabled);
    EXPECT_EQ(browser.m_nSelected, 1);
    EXPECT_EQ(host.profile["Hoopdesk/TilePatDirectory"], (dir / "Pattern").string());
}

// The pattern maker's folder in the user's data comes first once it holds a pattern file; a folder
// remembered before stays.
TEST_F(PatternBrowser, StartsInThePatternMakersFolderOnceItHoldsPatterns) {
    Fill("installed.vfp", 30);
    std::filesystem::create_directories(dir / "user" / "Pattern");
    host.userFolder = CString((dir / "user").string().c_str());
    const auto firstNames = [&] {
        CTileBrowse browser(CTilePatReader::kFill, nullptr, host);
        std::vector<CString> names;
        Run(browser, [&] {
            for (INT_PTR i = 0; i < browser.m_names.GetSize(); ++i)
                names.push_back(browser.m_names[i]);
        });
        return names;
    };
    EXPECT_EQ(firstNames(), (std::vector<CString>{"installed.vfp"})); // the user's folder is empty
    host.profile.clear();
    Fill("mine.vfp", 40, "user/Pattern");
    EXPECT_EQ(firstNames(), (std::vector<CString>{"mine.vfp"}));
    EXPECT_EQ(host.profile["Hoopdesk/TilePatDirectory"], (dir / "user" / "Pattern").string());
    host.profile["Hoopdesk/TilePatDirectory"] = (dir / "Pattern").string();
    EXPECT_EQ(firstNames(), (std::vector<CString>{"installed.vfp"}));
}

// OK answers the selected pattern with its size value; a pattern that matches none selects the
// first, and OK then answers that one, the cell shown selected.
TEST_F(PatternBrowser, OkAnswersTheSelection) {
    const CTilePat first = Fill("a.vfp", 10);
    const CTilePat second = Fill("b.vfp", 20);
    const CTilePat own = LinePattern(1, 1, 2, 2, 123);
    {
        CTileBrowse browser(CTilePatReader::kFill, nullptr, host);
        browser.m_tilePat = own;
        UiTest::After(20, [&] {
            UiTest::WaitFor([&] { return browser.GetSafeHwnd() && browser.IsWindowVisible(); });
            EXPECT_EQ(browser.m_nSelected, 0);
            browser.SendMessage(WM_COMMAND, IDOK);
        });
        EXPECT_EQ(browser.DoModal(), IDOK);
        EXPECT_EQ(browser.m_tilePat, first);
        EXPECT_NE(browser.m_tilePat, own);
    }
    CTileBrowse browser(CTilePatReader::kFill, nullptr, host);
    UiTest::After(20, [&] {
        UiTest::WaitFor([&] { return browser.GetSafeHwnd() && browser.IsWindowVisible(); });
        // A double click on the second cell of the first line.
        const CRect area = AreaRect(browser);
        UiTest::DoubleClick(&browser, CPoint(area.left + 120, area.top + 50));
    });
    EXPECT_EQ(browser.DoModal(), IDOK);
    EXPECT_EQ(browser.m_tilePat, second);
    EXPECT_EQ(browser.m_tilePat.m_wSize, 720);
}

// A folder that is gone gives way to the current folder; the network place is kept and lists
// nothing; the picked folder is listed and remembered on OK only.
TEST_F(PatternBrowser, Folders) {
    Profile("TilePatDirectory", (dir / "gone").string());
    CTileBrowse gone(CTilePatReader::kFill, nullptr, host);
    Run(gone, [] {});
    EXPECT_EQ(gone.m_strFolder, std::filesystem::current_path().string().c_str());

    Profile("TilePatDirectory", "*SELECTED MyNetwork");
    CTileBrowse network(CTilePatReader::kFill, nullptr, host);
    bool okEnabled = true;
    Run(network, [&] { okEnabled = network.GetDlgItem(IDOK)->IsWindowEnabled(); });
    EXPECT_EQ(network.m_strFolder, "*SELECTED MyNetwork");
    EXPECT_FALSE(okEnabled);

    std::filesystem::create_directories(dir / "other");
    Fill("x.vfp", 5, "other");
    Profile("TilePatDirectory", (dir / "Pattern").string());
    CTileBrowse picking(CTilePatReader::kFill, nullptr, host);
    picking.m_PickFolder = [&](CString& folder) {
        folder = CString((dir / "other").string());
        return TRUE;
    };
    INT_PTR listed = 0;
    Run(picking, [&] {
        picking.SendMessage(WM_COMMAND, MAKEWPARAM(CTileBrowse::IDC_FOLDER, BN_CLICKED));
        listed = picking.m_names.GetSize();
        EXPECT_EQ(host.profile["Hoopdesk/TilePatDirectory"], (dir / "Pattern").string());
        picking.SendMessage(WM_COMMAND, IDOK);
    });
    EXPECT_EQ(listed, 1);
    EXPECT_EQ(host.profile["Hoopdesk/TilePatDirectory"], (dir / "other").string());
}

// Cells of 80 pixels in lines of 100; the scroll bar only when the lines do not fit; the top line
// never passes the line count less 2; only whole wheel steps scroll.
TEST_F(PatternBrowser, GridAndScrolling) {
    for (int i = 0; i < 18; ++i)
        Fill("p" + std::to_string(10 + i) + ".vfp", 10 * i + 5);
    CTileBrowse browser(CTilePatReader::kFill, nullptr, host);
    Run(browser, [&] {
        const CRect area = AreaRect(browser);
        EXPECT_GE(area.Width(), CTileBrowse::kAreaWidth - 20);
        EXPECT_EQ(area.Height(), CTileBrowse::kAreaHeight);
        const int perLine = browser.m_lines[0].nCount;
        EXPECT_EQ(perLine, area.Width() / CTileBrowse::kCellWidth);
        EXPECT_EQ(browser.m_nLineCount, (18 + perLine - 1) / perLine);
        EXPECT_EQ(browser.m_bScrollBar, 1);
        EXPECT_TRUE(browser.GetDlgItem(CTileBrowse::IDC_SCROLL)->IsWindowVisible());
        const int last = browser.m_nLineCount - 2;
        for (int i = 0; i < 10; ++i)
            browser.SendMessage(WM_VSCROLL, SB_PAGEDOWN);
        EXPECT_EQ(browser.m_nTopLine, last);
        EXPECT_EQ(browser.m_nScrollPos, last * 100);
        browser.SendMessage(WM_VSCROLL, MAKEWPARAM(SB_THUMBTRACK, 0));
        EXPECT_EQ(browser.m_nTopLine, last);
        browser.SendMessage(WM_VSCROLL, MAKEWPARAM(SB_THUMBPOSITION, 149));
        EXPECT_EQ(browser.m_nTopLine, 1);
        UiTest::Wheel(&browser, CPoint(area.left + 10, area.top + 10), 60);
        EXPECT_EQ(browser.m_nTopLine, 1);
        UiTest::Wheel(&browser, CPoint(area.left + 10, area.top + 10), 120);
        EXPECT_EQ(browser.m_nTopLine, 0);
        UiTest::Wheel(&browser, CPoint(area.left + 10, area.top + 10), 120);
        EXPECT_EQ(browser.m_nTopLine, 0);
        // A click on the area's border, or beside the cells, selects nothing.
        browser.m_nSelected = 3;
        EXPECT_FALSE(browser.HitTest(CPoint(area.left, area.top + 50)));
        EXPECT_FALSE(browser.HitTest(CPoint(area.left + perLine * 80 + 1, area.top + 50)));
        EXPECT_EQ(browser.m_nSelected, 3);
        EXPECT_TRUE(browser.HitTest(CPoint(area.left + 85, area.top + 150)));
        EXPECT_EQ(browser.m_nSelected, perLine + 1);
    });
}

// The thumbnails show from the first show on, the first one selected; an empty folder says so,
// with OK disabled.
TEST_F(PatternBrowser, TheThumbnailsShowAtOnceAndAnEmptyFolderSaysSo) {
    Fill("a.vfp", 10);
    Fill("b.vfp", 500);
    const auto inked = [](const QImage& image, bool selectedFill) {
        int count = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x) {
                const QRgb p = image.pixel(x, y);
                count += selectedFill ? (qRed(p) == 123 && qGreen(p) == 125 && qBlue(p) == 189) : qGray(p) < 100;
            }
        return count;
    };
    {
        CTileBrowse browser(CTilePatReader::kFill, nullptr, host);
        Run(browser, [&] {
            const QImage area = UiTest::Grab(browser.GetDlgItem(CTileBrowse::IDC_AREA));
            EXPECT_EQ(browser.m_nSelected, 0);
            EXPECT_GT(inked(area, true), 100) << "the first cell is not shown selected";
            EXPECT_GT(inked(area, false), 60) << "the thumbnails are not drawn";
            EXPECT_TRUE(browser.GetDlgItem(IDOK)->IsWindowEnabled());
        });
    }
    std::filesystem::create_directories(dir / "empty");
    Profile("TilePatDirectory", (dir / "empty").string());
    CTileBrowse browser(CTilePatReader::kFill, nullptr, host);
    Run(browser, [&] {
        const QImage area = UiTest::Grab(browser.GetDlgItem(CTileBrowse::IDC_AREA));
        EXPECT_EQ(browser.m_names.GetSize(), 0);
        EXPECT_GT(inked(area, false), 20) << "the empty folder's text is not shown";
        EXPECT_FALSE(browser.GetDlgItem(IDOK)->IsWindowEnabled());
    });
}

// The window's rectangle is kept in the profile and brought back onto the work area.
TEST_F(PatternBrowser, WindowRectangle) {
    Fill("a.vfp", 10);
    CRect first;
    {
        CTileBrowse browser(CTilePatReader::kFill, nullptr, host);
        Run(browser, [&] { browser.GetWindowRect(&first); });
    }
    char expected[64];
    std::snprintf(expected, sizeof expected, "%04d %04d %04d %04d", int(first.left), int(first.top),
                  int(first.right), int(first.bottom));
    EXPECT_EQ(host.profile["Hoopdesk/MotifPatDlg"], expected);
    CRect work;
    SystemParametersInfo(SPI_GETWORKAREA, 0, &work, 0);
    char beyond[64];
    std::snprintf(beyond, sizeof beyond, "%04d %04d %04d %04d", int(work.right - 100), int(work.bottom - 100),
                  int(work.right - 100 + first.Width()), int(work.bottom - 100 + first.Height()));
    Profile("MotifPatDlg", beyond);
    CTileBrowse browser(CTilePatReader::kFill, nullptr, host);
    CRect placed;
    Run(browser, [&] { browser.GetWindowRect(&placed); });
    EXPECT_EQ(placed.right, work.right);
    EXPECT_EQ(placed.bottom, work.bottom);
    EXPECT_EQ(placed.Width(), first.Width());
}

// The installation's own patterns read as their kinds.
TEST(InstalledPatterns, EveryOneReads) {
    int files = 0;
    for (const auto& entry : std::filesystem::directory_iterator(HOOPDESK_PATTERN_FOLDER)) {
        const std::string name = entry.path().filename().string();
        const int kind = name.ends_with(".vmp") ? CTilePatReader::kMotif : CTilePatReader::kFill;
        CTilePat pattern;
        CTilePatReader reader;
        EXPECT_TRUE(reader.Read(entry.path().c_str(), kind, &pattern)) << name;
        EXPECT_GT(pattern.GetSize(), 0) << name;
        ++files;
    }
    EXPECT_GE(files, 6);
}
