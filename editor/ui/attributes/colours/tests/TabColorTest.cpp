// The thread colour tab's window over a fake host and a small colour database: what it shows for
// the targets, where picks go, the special entries, the design colours, the layout and the tab
// group.
#include "editor/ui/attributes/colours/TabColor.h"
#include "editor/ui/attributes/colours/PaneBackground.h"
#include "editor/ui/attributes/colours/TabbedAttrPane.h"

#include "editor/model/attrrules/colours/tests/ColorRulesFixture.h"
#include "editor/model/attrrules/colours/tests/ColorTabFakes.h"

#include "platform/gdi/dc/ClientDC.h"
#include "platform/gdi/objects/Bitmap.h"
#include "platform/gdi/objects/Brush.h"
#include "platform/ui/resources/Resources.h"
#include "platform/ui/testing/UiTest.h"
#include "platform/ui/tooltips/MFCToolTipCtrl.h"
#include "platform/ui/windows/FrameWndEx.h"
#include "platform/ui/windows/Styles.h"

#include <gtest/gtest.h>

#include <QToolTip>

#include <functional>
#include <string>

namespace {

// Every test gets its own database, frame window and pane, built in the constructor and taken down
// in the destructor. The pane owns the fake host; the tests steer it and read its log through the
// raw pointer host, which is good only as long as the pane lives.
class TabColorTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        s_library = LoadLibrary("deskres.dll");
        ASSERT_NE(s_library, nullptr);
        AfxSetResourceHandle(s_library);
    }
    // Points resource lookups back at the program itself, so that suites run later in the same
    // process do not read from this library.
    static void TearDownTestSuite() { AfxSetResourceHandle(AfxGetInstanceHandle()); }

    TabColorTest() {
        FillColorRulesDatabase(db);
        auto owned = std::make_unique<FakeColorTabHost>();
        // The raw pointer has to be taken here, since owned is empty after the move into the pane.
        host = owned.get();
        ColorTabEnvironment environment;
        // The pane reaches the database through this callback, so db must outlive the pane.
        environment.colData = [this] { return &db; };
        environment.languageId = [] { return 1033; };
        environment.paneBackColor = [] { return RGB(200, 210, 220); };
        pane = std::make_unique<CTabColor>(std::move(owned), environment);
        frame = new CFrameWndEx;
        EXPECT_TRUE(frame->Create(nullptr, "Panes", WS_OVERLAPPEDWINDOW, CRect(0, 0, 800, 700)));
        // The frame has to allow docking before DockPane is called, and the pane needs its window
        // before it can dock, which fixes the order of the next calls.
        frame->EnableDocking(CBRS_ALIGN_ANY);
        EXPECT_TRUE(pane->Create("Thread Colours", frame, TRUE, CTabColor::IDD,
                                 WS_CHILD | WS_VISIBLE | CBRS_RIGHT | CBRS_FLOAT_MULTI, 59401));
        pane->EnableDocking(CBRS_ALIGN_RIGHT);
        frame->DockPane(pane.get());
        frame->ShowWindow(SW_SHOW);
        UiTest::ProcessEvents();
        pane->Initialize();
    }
    ~TabColorTest() override {
        // Destroying the frame takes the pane's window with it and the frame object deletes
        // itself, so there is no delete here. The pane's C++ object is freed afterwards with the
        // members.
        frame->DestroyWindow();
        UiTest::ProcessEvents();
    }
    CString Text(UINT id) const {
        CString text;
        pane->GetDlgItem(int(id))->GetWindowText(text);
        return text;
    }
    CRect InPane(UINT id) const {
        CRect r;
        pane->GetDlgItem(int(id))->GetWindowRect(&r);
        pane->ScreenToClient(&r);
        return r;
    }
    int ComboSelection() const { return static_cast<CComboBox*>(pane->GetDlgItem(CTabColor::IDC_CHART_COMBO))->GetCurSel(); }
    // The row of a thread (by its index in the chart) in the list as sorted.
    int RowOf(int threadIndex) {
        // Sorting moves the list items but each record keeps its chart index in row, so the search
        // compares records and not positions. A thread that is not listed gives -1.
        for (int i = 0; i < pane->ThreadList().GetItemCount(); ++i)
            if (pane->ThreadList().GetThreadItem(i)->row == threadIndex)
                return i;
        return -1;
    }

    static HINSTANCE s_library;
    // Declared ahead of pane because members are destroyed in reverse order: the pane goes first,
    // while the database it refers to still exists.
    CColData db;
    FakeColorTabHost* host = nullptr;
    std::unique_ptr<CTabColor> pane;
    CFrameWndEx* frame = nullptr;
};
HINSTANCE TabColorTest::s_library = nullptr;

TEST_F(TabColorTest, StartsDisabledAndShowsTheToolsTargets) {
    // No UpdateFromSelection call has been made yet, so this is the state straight after
    // Initialize.
    EXPECT_TRUE(pane->IsTabDisabled());
    EXPECT_FALSE(pane->GetDlgItem(CTabColor::IDC_CHART_COMBO)->IsWindowEnabled());
    // Charts listed user chart first.
    EXPECT_EQ(static_cast<CComboBox*>(pane->GetDlgItem(CTabColor::IDC_CHART_COMBO))->GetCount(), 3);

    // Tool 9 has a line and a region target. Their threads are put in different charts, 300 in the
    // user chart and 201 in a system chart, so that changing the target must also change the chart
    // shown.
    host->tool.tool = 9;
    host->defaults.lineColor = 300;
    host->defaults.regionColor = 201;
    host->defaults.regionColor2 = 211;
    pane->UpdateFromSelection();
    EXPECT_FALSE(pane->IsTabDisabled());
    // Line and region available, the second colour shown disabled (no gradation); region checked.
    const struct {
        UINT id;
        bool visible, enabled;
        int check;
    } buttons[] = {{CTabColor::IDC_LINE, true, true, 0}, {CTabColor::IDC_REGION, true, true, 1},
                   {CTabColor::IDC_SECOND, true, false, 0}};
    for (const auto& b : buttons) {
        CButton* button = static_cast<CButton*>(pane->GetDlgItem(int(b.id)));
        EXPECT_EQ(button->IsWindowVisible() != FALSE, b.visible) << b.id;
        EXPECT_EQ(button->IsWindowEnabled() != FALSE, b.enabled) << b.id;
        EXPECT_EQ(button->GetCheck(), b.check) << b.id;
    }
    // 201 is found in the current chart (system chart 0, combo index 1) before the user chart.
    EXPECT_EQ(ComboSelection(), 1);
    EXPECT_EQ(pane->ThreadList().GetItemCount(), 3);
    // These three values come from thread 201, the region's colour, because the region is the
    // target checked at first.
    EXPECT_EQ(Text(CTabColor::IDC_CODE), "002");
    EXPECT_EQ(Text(CTabColor::IDC_CHART_NAME), "EMBROIDERY");
    EXPECT_EQ(pane->GetSwatchColor(), RGB(0, 0, 255));

    // The frame's line command shows the line's thread, in the user chart.
    pane->SetColorTarget(TRUE);
    // The target is now the line, whose thread 300 is in the user chart, and the combo lists that
    // chart at index 0.
    EXPECT_EQ(ComboSelection(), 0);
    EXPECT_EQ(Text(CTabColor::IDC_THREAD_NAME), "Violet");
    EXPECT_TRUE(host->log.empty()); // showing a target applies nothing
}

// Each greyed control of the tab says why under the pointer, and each special colour's button
// names its colour.
TEST_F(TabColorTest, GreyedControlsSayWhyAndSpecialButtonsNameTheirColour) {
    struct Case {
        const char* state;
        std::function<void(ColorTabDefaults&)> set; // null: nothing applies
        UINT control;
        // String id of the expected tip. The numbering also carries the expected state: ids from
        // 9860 up are reasons for a greyed control, lower ones are the names on live buttons.
        UINT tip;
    };
    const Case cases[] = {
        {"the special colours", [](ColorTabDefaults&) {}, 371, 982},
        {"the special colours", [](ColorTabDefaults&) {}, 374, 985},
        {"nothing applies", nullptr, 371, 9863},
        {"nothing applies", nullptr, CTabColor::IDC_CHART_COMBO, 9863},
        {"nothing applies", nullptr, CTabColor::IDC_DETAIL, 9863},
        {"a fill without gradation", [](ColorTabDefaults&) {}, CTabColor::IDC_SECOND, 9862},
        {"the line not sewn", [](ColorTabDefaults& d) { d.lineSew = FALSE; }, CTabColor::IDC_LINE, 9860},
        {"the region not sewn", [](ColorTabDefaults& d) { d.regionSew = FALSE; }, CTabColor::IDC_REGION, 9861},
        {"the region not sewn", [](ColorTabDefaults& d) { d.regionSew = FALSE; }, CTabColor::IDC_SECOND, 9864},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.state) + ", control " + std::to_string(c.control));
        // A case without a set function runs with tool 0, for which no colour target applies; the
        // others run with tool 9.
        host->tool.tool = c.set ? 9 : 0;
        // Starts from fresh defaults, or a lineSew or regionSew cleared by one case would carry
        // over into the next.
        host->defaults = ColorTabDefaults{};
        if (c.set)
            c.set(host->defaults);
        pane->UpdateFromSelection();
        CWnd* control = pane->GetDlgItem(int(c.control));
        ASSERT_NE(control, nullptr);
        // For example, tip 982 expects control 371 to be enabled, while tip 9862 expects the
        // second colour button to be disabled.
        EXPECT_EQ(control->IsWindowEnabled() == FALSE, c.tip >= 9860);
        UiTest::RestOn(frame, control);
        const CString text = AfxLoadString(c.tip);
        if (control->IsWindowEnabled()) {
            // A live picture button shows its own tip.
            auto* button = dynamic_cast<CMFCButton*>(control);
            ASSERT_NE(button, nullptr);
            auto* tip = dynamic_cast<CMFCToolTipCtrl*>(&button->GetToolTipCtrl());
            ASSERT_NE(tip, nullptr);
            // The tip comes up only after the pointer has rested for a while, so the test polls
            // for it. The text is compared as well, because a tip left from another control would
            // also count as shown.
            EXPECT_TRUE(UiTest::WaitFor([&] { return tip->IsTipShown() && tip->GetLabel() == text; }, 3000))
                << "the tip shows \"" << tip->GetLabel().GetString() << "\"";
            // Takes the tip down so that it is not still showing when the next case looks for its
            // own.
            tip->Pop();
        } else {
            EXPECT_TRUE(UiTest::TipShows(text)) << "the tip shows \"" << UiTest::ShownTip() << "\"";
            // A greyed picture button's own tip does not show beside it.
            if (auto* button = dynamic_cast<CMFCButton*>(control)) {
                auto* tip = dynamic_cast<CMFCToolTipCtrl*>(&button->GetToolTipCtrl());
                // The message below dereferences tip without a check. It is evaluated only when
                // the expectation fails, and that requires a tip that is not null.
                EXPECT_FALSE(tip && tip->IsTipShown())
                    << "and the button's own \"" << tip->GetLabel().GetString() << "\"";
            }
            QToolTip::hideText();
        }
        UiTest::ProcessEvents();
    }
}

TEST_F(TabColorTest, PickingARowAppliesItsThreadAndMakesTheChartCurrent) {
    // With tool 13 the pane takes its target from punchColor.
    host->tool.tool = 13;
    host->defaults.punchColor = 300;
    pane->UpdateFromSelection();
    // Stops the test if another chart is listed, since the row looked up next exists only in the
    // user chart.
    ASSERT_EQ(ComboSelection(), 0);
    pane->OnThreadRowSelected(RowOf(2)); // "8" Moss, id 301
    // The whole log is compared, so a pick that applied its thread twice would fail too.
    EXPECT_EQ(host->log, (std::vector<std::string>{"apply 1 301"}));
    // The database numbers the user chart 2, although the combo lists it at index 0; the two
    // numberings must not be mixed.
    EXPECT_EQ(db.GetCurrentChart(), 2);
    EXPECT_EQ(Text(CTabColor::IDC_THREAD_NAME), "Moss");
    EXPECT_EQ(pane->GetSwatchColor(), RGB(10, 20, 30));
}

TEST_F(TabColorTest, SpecialEntriesApplyOnceAndShowTheirCaption) {
    host->tool.tool = 7;
    pane->UpdateFromSelection();
    // Button 372 stands for colour id 101 and caption string 983, as the checks below show. A
    // special entry has a caption but no thread code, so the code field is emptied.
    pane->OnSpecialButton(372);
    EXPECT_EQ(host->log, (std::vector<std::string>{"apply 1 101"}));
    EXPECT_EQ(pane->GetPressedSpecial(), 372);
    EXPECT_EQ(pane->GetSwatchColor(), RGB(255, 200, 150));
    EXPECT_EQ(Text(CTabColor::IDC_THREAD_NAME), AfxLoadString(983));
    EXPECT_EQ(Text(CTabColor::IDC_CODE), "");
    // Pressing the button that is already down must not apply the colour again, so the log stays
    // at one entry.
    pane->OnSpecialButton(372);
    EXPECT_EQ(host->log.size(), 1u);

    // A target whose id is special shows that entry without applying it.
    host->defaults.smallTextColor = 103;
    pane->UpdateFromSelection();
    EXPECT_EQ(pane->GetPressedSpecial(), 374);
    // A special id belongs to no chart, so the combo loses its selection and the thread list is
    // emptied.
    EXPECT_EQ(ComboSelection(), -1);
    EXPECT_EQ(pane->ThreadList().GetItemCount(), 0);
    EXPECT_EQ(host->log.size(), 1u);
}

TEST_F(TabColorTest, DesignColoursFollowTheSewingOrder) {
    host->tool.tool = 13;
    host->sewingOrder = {{300, FALSE, FALSE, FALSE}, {100, FALSE, FALSE, FALSE}, {201, FALSE, FALSE, TRUE},
                         {300, FALSE, FALSE, FALSE}, {97, FALSE, FALSE, FALSE}};
    pane->UpdateFromSelection();
    // Five sewing steps give two entries. The second 300 is a repeat and is dropped, 100 and 97
    // get no entry, and the rest keep the order in which they first appear.
    EXPECT_EQ(pane->DesignColorIds(), (std::vector<WORD>{300, 201}));
    EXPECT_EQ(pane->DesignColorList().GetItemCount(), 2);
    EXPECT_TRUE(pane->DesignColorList().IsWindowEnabled());

    // Index 1 is the second entry of that list, thread 201, which brings up the system chart at
    // combo index 1.
    pane->OnDesignColorSelected(1);
    EXPECT_EQ(host->log, (std::vector<std::string>{"apply 1 201"}));
    EXPECT_EQ(ComboSelection(), 1);

    // Nothing applies: the list is empty and disabled.
    host->tool.tool = 4;
    pane->UpdateFromSelection();
    EXPECT_TRUE(pane->DesignColorIds().empty());
    EXPECT_FALSE(pane->DesignColorList().IsWindowEnabled());
}

// The controls are stacked upwards from the bottom edge with gaps of 5 pixels: design colours,
// then the detail toggle, the special buttons and the thread list. The positions are measured from
// the client area, so the test holds for any pane size.
TEST_F(TabColorTest, LayoutFromTheBottom) {
    CRect client;
    pane->GetClientRect(&client);
    const CRect design = InPane(CTabColor::IDC_DESIGN_COLORS);
    EXPECT_EQ(design.bottom, client.bottom - 5);
    EXPECT_EQ(design.left, 5);
    EXPECT_EQ(design.right, client.right - 5);
    EXPECT_EQ(design.Height(), 41);
    const CRect toggle = InPane(CTabColor::IDC_DETAIL);
    const CRect special = InPane(373);
    EXPECT_EQ(special.bottom, toggle.top - 5);
    EXPECT_EQ(special.right, client.right - 5);
    // The buttons are not placed in id order: 374 starts at the left edge, while 372 stands
    // directly left of 373 at the right edge.
    EXPECT_EQ(InPane(374).left, 5);
    EXPECT_EQ(InPane(372).right, special.left - 5);
    EXPECT_EQ(InPane(CTabColor::IDC_THREAD_LIST).bottom, special.top - 5);
}

TEST_F(TabColorTest, BackgroundIsThePaneColourOrThePaneBrush) {
    CRect client;
    pane->GetClientRect(&client);
    CClientDC screen(pane.get());
    CDC dc;
    ASSERT_TRUE(dc.CreateCompatibleDC(&screen));
    // The bitmap must be made compatible with the window's DC. A new memory DC holds a monochrome
    // bitmap of one pixel, and a bitmap matched to that would lose the colours.
    CBitmap bitmap;
    ASSERT_TRUE(bitmap.CreateCompatibleBitmap(&screen, client.Width(), client.Height()));
    CBitmap* old = dc.SelectObject(&bitmap);
    EXPECT_TRUE(FillPaneBackground(pane.get(), &dc, RGB(200, 210, 220)));
    EXPECT_EQ(dc.GetPixel(0, 0), RGB(200, 210, 220));
    // Opposite corners are checked to show that the fill reaches the whole client area.
    EXPECT_EQ(dc.GetPixel(client.Width() - 1, client.Height() - 1), RGB(200, 210, 220));
    // A colour unlike the first fill, so that the pixel read below can only come from the brush.
    CBrush brush(RGB(10, 20, 30));
    EXPECT_TRUE(FillPaneBrushBackground(pane.get(), &dc, &brush));
    EXPECT_EQ(dc.GetPixel(client.Width() / 2, client.Height() / 2), RGB(10, 20, 30));
    // The bitmap is destroyed before dc, so it has to be deselected first.
    dc.SelectObject(old);
}

TEST(TabbedAttrPaneTest, AcceptsTheAttributeTabsAndTabGroups) {
    // The panes are only constructed and never get a window; CanAcceptPane is asked about the
    // objects alone. Tab groups are accepted, while a plain dockable pane and null are refused.
    CTabbedAttrPane group;
    CTabbedPane plainGroup;
    CDockablePane other;
    EXPECT_TRUE(group.CanAcceptPane(&plainGroup));
    EXPECT_TRUE(group.CanAcceptPane(&group));
    EXPECT_FALSE(group.CanAcceptPane(&other));
    EXPECT_FALSE(group.CanAcceptPane(nullptr));
}

} // namespace
