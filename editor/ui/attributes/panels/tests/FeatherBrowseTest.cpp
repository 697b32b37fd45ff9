// The feather pattern browser: its table of the 22 built-in patterns, the preselection and what
// OK and Cancel answer, the grid with its scrolling limits and clicks, and the labels' fitting.
#include "editor/ui/attributes/panels/FeatherBrowse.h"

#include "platform/gdi/dc/ClientDC.h"
#include "platform/gdi/objects/Font.h"
#include "platform/ui/messages/Messages.h"
#include "platform/ui/resources/Resources.h"
#include "platform/ui/testing/UiTest.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

class FeatherBrowser : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        s_library = LoadLibrary("deskres.dll");
        ASSERT_NE(s_library, nullptr);
        AfxSetResourceHandle(s_library);
    }
    static void TearDownTestSuite() { AfxSetResourceHandle(AfxGetInstanceHandle()); }

    // Runs the browser with the actions taken once it shows; its result. Unless the actions
    // close it, it is cancelled then.
    static INT_PTR Run(CFeatherBrowse& browser, const std::function<void()>& actions, bool closes = false) {
        bool ran = false;
        UiTest::After(20, [&] {
            ran = UiTest::WaitFor([&] { return browser.GetSafeHwnd() && browser.IsWindowVisible(); });
            if (ran)
                actions();
            if (!closes && browser.GetSafeHwnd())
                browser.EndDialog(IDCANCEL);
        });
        const INT_PTR result = browser.DoModal();
        EXPECT_TRUE(ran);
        return result;
    }
    static CRect AreaRect(CFeatherBrowse& browser) {
        CRect r;
        browser.GetDlgItem(CFeatherBrowse::IDC_AREA)->GetWindowRect(&r);
        browser.ScreenToClient(&r);
        return r;
    }
    static CFeatherPat OwnPattern() {
        CFeatherPat own;
        own.SetSize(3);
        own[0] = 10;
        own[1] = 90;
        own[2] = 40;
        return own;
    }

    static HINSTANCE s_library;
};
HINSTANCE FeatherBrowser::s_library = nullptr;

} // namespace

TEST_F(FeatherBrowser, TableHoldsTheDefaultRowAndThePresetsLabelledOneToTwentyTwo) {
    CFeatherBrowse browser(nullptr);
    browser.BuildPatternTable();
    ASSERT_EQ(browser.m_patterns.GetSize(), 22);
    ASSERT_EQ(browser.m_names.GetSize(), 22);
    for (int i = 0; i < 22; ++i) {
        EXPECT_TRUE(browser.m_patterns[i] == CFeatherPat(i)) << i;
        EXPECT_EQ(browser.m_patterns[i].GetSize(), CFeatherPat::ValueCount) << i;
        CString expected;
        expected.Format("%d", i + 1);
        EXPECT_EQ(browser.m_names[i], expected);
    }
    EXPECT_TRUE(browser.m_patterns[0] == CFeatherPat());
    EXPECT_EQ(browser.CellWidth(), 96 + 16);
}

TEST_F(FeatherBrowser, PreselectionAndWhatOkAndCancelAnswer) {
    struct Case {
        const char* what;
        CFeatherPat given;
        int selected;
        CFeatherPat answered;
    };
    const Case cases[] = {
        {"a built-in pattern", CFeatherPat(5), 5, CFeatherPat(5)},
        {"the default row", CFeatherPat(), 0, CFeatherPat()},
        // Not in the table: the first entry selected, and OK answers it.
        {"an own pattern", OwnPattern(), 0, CFeatherPat(0)},
    };
    for (const Case& c : cases) {
        CFeatherBrowse browser(nullptr);
        browser.m_featherPat = c.given;
        EXPECT_EQ(Run(browser,
                      [&] {
                          EXPECT_EQ(browser.m_nSelected, c.selected) << c.what;
                          EXPECT_TRUE(browser.GetDlgItem(IDOK)->IsWindowEnabled());
                          browser.SendMessage(WM_COMMAND, IDOK);
                      },
                      true),
                  IDOK);
        EXPECT_TRUE(browser.m_featherPat == c.answered) << c.what;
    }

    // A double click on the second cell answers its pattern; Cancel after a click keeps the given.
    CFeatherBrowse picking(nullptr);
    picking.m_featherPat = OwnPattern();
    EXPECT_EQ(Run(picking,
                  [&] {
                      const CRect area = AreaRect(picking);
                      UiTest::DoubleClick(&picking, CPoint(area.left + 112 + 50, area.top + 50));
                  },
                  true),
              IDOK);
    EXPECT_TRUE(picking.m_featherPat == CFeatherPat(1));

    CFeatherBrowse cancelled(nullptr);
    cancelled.m_featherPat = OwnPattern();
    EXPECT_EQ(Run(cancelled,
                  [&] {
                      const CRect area = AreaRect(cancelled);
                      UiTest::Click(&cancelled, CPoint(area.left + 50, area.top + 50));
                      EXPECT_EQ(cancelled.m_nSelected, 0);
                  }),
              IDCANCEL);
    EXPECT_TRUE(cancelled.m_featherPat == OwnPattern());
}

TEST_F(FeatherBrowser, GridScrollingAndClicks) {
    CFeatherBrowse browser(nullptr);
    browser.m_featherPat = CFeatherPat(3);
    Run(browser, [&] {
        const CRect area = AreaRect(browser);
        const int cell = browser.CellWidth();
        const int perLine = browser.m_lines[0].nCount;
        ASSERT_GE(perLine, 2);
        EXPECT_EQ(perLine, area.Width() / cell);
        EXPECT_EQ(browser.m_nLineCount, (22 + perLine - 1) / perLine);
        int cells = 0;
        for (int i = 0; i < browser.m_nLineCount; ++i) {
            EXPECT_EQ(browser.m_lines[i].nHeight, 100);
            cells += browser.m_lines[i].nCount;
        }
        EXPECT_EQ(cells, 22);
        ASSERT_TRUE(browser.GetDlgItem(CFeatherBrowse::IDC_SCROLL)->IsWindowVisible());

        // Down as far as the last page: the line count less the lines that fit.
        const int last = browser.m_nLineCount - area.Height() / 100;
        for (int i = 0; i < 10; ++i)
            browser.SendMessage(WM_VSCROLL, SB_PAGEDOWN);
        EXPECT_EQ(browser.m_nTopLine, last);
        browser.SendMessage(WM_VSCROLL, SB_LINEDOWN);
        EXPECT_EQ(browser.m_nTopLine, last);
        browser.SendMessage(WM_VSCROLL, MAKEWPARAM(SB_THUMBTRACK, 0));
        EXPECT_EQ(browser.m_nTopLine, last) << "tracking does not scroll";
        browser.SendMessage(WM_VSCROLL, MAKEWPARAM(SB_THUMBPOSITION, 149));
        EXPECT_EQ(browser.m_nTopLine, 1);
        browser.SendMessage(WM_VSCROLL, MAKEWPARAM(SB_THUMBPOSITION, 151));
        EXPECT_EQ(browser.m_nTopLine, 2);
        browser.SendMessage(WM_VSCROLL, SB_PAGEUP);
        EXPECT_EQ(browser.m_nTopLine, 0);
        browser.SendMessage(WM_VSCROLL, SB_LINEUP);
        EXPECT_EQ(browser.m_nTopLine, 0);
        const CPoint inArea(area.left + 10, area.top + 10);
        UiTest::Wheel(&browser, inArea, -60);
        EXPECT_EQ(browser.m_nTopLine, 0) << "only whole notches scroll";
        UiTest::Wheel(&browser, inArea, -120);
        EXPECT_EQ(browser.m_nTopLine, 1);
        UiTest::Wheel(&browser, inArea, 120);
        UiTest::Wheel(&browser, inArea, 120);
        EXPECT_EQ(browser.m_nTopLine, 0);

        // The border and the room beside the cells select nothing; a cell of the second line does.
        EXPECT_EQ(browser.m_nSelected, 3);
        EXPECT_FALSE(browser.HitTest(CPoint(area.left, area.top + 50)));
        EXPECT_FALSE(browser.HitTest(CPoint(area.left + perLine * cell + 1, area.top + 50)));
        EXPECT_EQ(browser.m_nSelected, 3);
        EXPECT_TRUE(browser.HitTest(CPoint(area.left + cell + 5, area.top + 150)));
        EXPECT_EQ(browser.m_nSelected, perLine + 1);
        // Scrolled by a line, the same point hits the cell a line further on.
        browser.SendMessage(WM_VSCROLL, SB_LINEDOWN);
        EXPECT_TRUE(browser.HitTest(CPoint(area.left + cell + 5, area.top + 150)));
        EXPECT_EQ(browser.m_nSelected, 2 * perLine + 1);
        // A double click beside the cells does not close the dialog.
        UiTest::DoubleClick(&browser, CPoint(area.left + perLine * cell + 1, area.top + 50));
        EXPECT_TRUE(browser.GetSafeHwnd() && browser.IsWindowVisible());
    });
}

TEST_F(FeatherBrowser, TheAreaShowsItsCellsInItsOwnPaint) {
    CFeatherBrowse browser(nullptr);
    Run(browser, [&] {
        // Grabbing paints the area again: what it shows comes from its own paint.
        const QImage picture = UiTest::Grab(browser.GetDlgItem(CFeatherBrowse::IDC_AREA));
        ASSERT_FALSE(picture.isNull());
        int white = 0, drawn = 0;
        for (int y = 0; y < picture.height(); ++y)
            for (int x = 0; x < picture.width(); ++x)
                ((picture.pixel(x, y) & 0xFFFFFF) == 0xFFFFFF ? white : drawn)++;
        EXPECT_GT(white, 0) << "the white ground";
        EXPECT_GT(drawn, 100) << "the cells' frames, feathers and labels";
    });
}

TEST_F(FeatherBrowser, LabelsLoseCharactersUntilTheyFitWithDots) {
    CFeatherBrowse browser(nullptr);
    Run(browser, [&] {
        CClientDC dc(browser.GetDlgItem(CFeatherBrowse::IDC_AREA));
        CFont* old = dc.SelectObject(browser.GetFont());
        for (int i = 1; i <= 22; ++i) {
            CString label;
            label.Format("%d", i);
            EXPECT_EQ(CFeatherBrowse::FitLabel(dc, label, 106), label);
        }
        const CString longText = "Feathered edge of many characters";
        const int width = dc.GetTextExtent("Feathered ed...").cx;
        const CString fitted = CFeatherBrowse::FitLabel(dc, longText, width);
        EXPECT_LE(dc.GetTextExtent(fitted).cx, width);
        EXPECT_EQ(fitted.Right(3), "...");
        const CString stem = fitted.Left(fitted.GetLength() - 3);
        EXPECT_EQ(longText.Left(stem.GetLength()), stem);
        // One more character would not have fitted.
        EXPECT_GT(dc.GetTextExtent(longText.Left(stem.GetLength() + 1) + "...").cx, width);
        // Too narrow for anything: the dots alone, no endless cutting.
        EXPECT_EQ(CFeatherBrowse::FitLabel(dc, longText, 1), "...");
        dc.SelectObject(old);
    });
}
