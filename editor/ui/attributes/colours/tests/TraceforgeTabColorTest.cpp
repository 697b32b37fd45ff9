// The tracing program's colour picker over a fake owner: what it shows for the owner's colour,
// and where picks go.
#include "editor/ui/attributes/colours/TraceforgeTabColor.h"

#include "editor/model/attrrules/colours/tests/ColorRulesFixture.h"

#include "platform/ui/resources/Resources.h"
#include "platform/ui/testing/UiTest.h"
#include "platform/ui/windows/Styles.h"
#include "platform/ui/windows/WndClass.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// Plays the picker's owner: it answers with the colour a test has put in current and records each
// pick in order, so a test can see both what was handed over and how often.
class FakeTraceOwner : public Traceforge::ITraceColorOwner {
public:
    UINT current = 0xFFFFFFFFu;
    std::vector<UINT> picked;
    // Not owned; the fixture points it at its own database before a picker is opened.
    CColData* db = nullptr;
    UINT GetCurrentColorId() override { return current; }
    void OnColorPicked(UINT id) override { picked.push_back(id); }
    CColData* GetColData() override { return db; }
    int GetLanguageId() override { return 1033; }
};

class TraceforgeTabColorTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        s_library = LoadLibrary("forgeres.dll");
        ASSERT_NE(s_library, nullptr);
        AfxSetResourceHandle(s_library);
    }
    static void TearDownTestSuite() { AfxSetResourceHandle(AfxGetInstanceHandle()); }
    TraceforgeTabColorTest() {
        FillColorRulesDatabase(db);
        owner.db = &db;
        // The picker's parent window. It is a plain member, so it is destroyed explicitly in the
        // destructor and does not delete itself.
        window.CreateEx(0, AfxRegisterWndClass(0), "Settings", WS_OVERLAPPED | WS_VISIBLE, CRect(100, 100, 500, 600),
                        nullptr, 0, nullptr);
    }
    ~TraceforgeTabColorTest() override {
        // The picker exists only if the test called Open, and its window only if Create succeeded.
        // It has to go before its parent window does.
        if (picker && picker->GetSafeHwnd())
            picker->DestroyWindow();
        window.DestroyWindow();
        UiTest::ProcessEvents();
    }
    // Called by each test after it has set owner.current, because the picker shows the owner's
    // colour as soon as it is created. It is a separate void function since ASSERT_TRUE cannot be
    // used in a constructor.
    void Open() {
        picker = std::make_unique<Traceforge::CTabColor>(owner, &window);
        ASSERT_TRUE(picker->Create(Traceforge::CTabColor::IDD, &window));
    }
    CString Text(UINT id) {
        CString text;
        picker->GetDlgItemText(int(id), text);
        return text;
    }

    static HINSTANCE s_library;
    CColData db;
    FakeTraceOwner owner;
    CWnd window;
    // Declared last and so destroyed first, while the owner and the parent window it was given
    // still exist.
    std::unique_ptr<Traceforge::CTabColor> picker;
};
HINSTANCE TraceforgeTabColorTest::s_library = nullptr;

TEST_F(TraceforgeTabColorTest, ShowsTheOwnersThreadAndHandsOverPicks) {
    owner.current = 301;
    Open();
    EXPECT_EQ(picker->ChartCombo().GetCurSel(), 0); // the user chart, listed first
    EXPECT_EQ(picker->ThreadList().GetItemCount(), 3);
    EXPECT_EQ(Text(Traceforge::CTabColor::IDC_CODE), "8");
    // The tracing program's list captions.
    LVCOLUMN column{};
    char caption[32] = {};
    column.mask = LVCF_TEXT;
    column.pszText = caption;
    // The list copies the caption into the buffer above, and this size keeps the copy within its
    // 32 characters.
    column.cchTextMax = sizeof caption;
    picker->ThreadList().SendMessage(LVM_GETCOLUMN, 3, LPARAM(&column));
    EXPECT_STREQ(caption, "Code");
    EXPECT_TRUE(owner.picked.empty());

    picker->OnRowChosen(0);
    // Row 0 of the user chart is thread 300. The pick also makes that chart, number 2 in the
    // database, the current one.
    EXPECT_EQ(owner.picked, (std::vector<UINT>{300}));
    EXPECT_EQ(db.GetCurrentChart(), 2);
}

TEST_F(TraceforgeTabColorTest, SpecialEntriesUseTheTracingButtons) {
    owner.current = 100;
    Open();
    // Colour 100 shows as button 239 here, and showing it hands nothing to the owner.
    EXPECT_EQ(picker->GetPressedSpecial(), 239);
    EXPECT_EQ(Text(Traceforge::CTabColor::IDC_THREAD_NAME), "Applique Material");
    picker->OnSpecialButton(239); // pressed already: nothing
    picker->OnSpecialButton(1807);
    // Only the second press counts: button 1807 hands over 103, and the press on 239 leaves no
    // entry.
    EXPECT_EQ(owner.picked, (std::vector<UINT>{103}));
    EXPECT_EQ(Text(Traceforge::CTabColor::IDC_THREAD_NAME), "Not Defined");
}

} // namespace
