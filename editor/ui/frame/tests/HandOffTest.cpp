// Designs handed over by the other programs: the tracing program's hand-off only while the editor
// is idle, its replies only while the import waits for them and from the program it asked, the
// design block as the reply's payload, and the design browser's path only for a readable file.
#include "editor/ui/frame/tests/FrameFixture.h"

#include "editor/ui/frame/GlobalTables.h"

#include "platform/core/memory/GlobalMemory.h"
#include "platform/ui/resources/Resources.h"
#include "platform/ui/testing/UiTest.h"

#include <cstring>
#include <filesystem>
#include <fstream>

namespace {

// A block of the bytes as a message of another program brings it (marked with its sender), or a
// plain block of this program's.
HGLOBAL Block(const std::string& bytes, bool cameWithAMessage = true) {
    HGLOBAL block = GlobalAlloc(GHND, bytes.size());
    std::memcpy(GlobalLock(block), bytes.data(), bytes.size());
    GlobalUnlock(block);
    if (cameWithAMessage)
        GlobalBlocks::MarkMessageBlock(block, 7);
    return block;
}

class HandOffTest : public HoopdeskTest {
protected:
    void SetUp() override {
        HoopdeskTest::SetUp();
        ASSERT_TRUE(Start(FakeParts()));
    }
    std::vector<std::string> Send(UINT message, WPARAM wParam, LPARAM lParam) {
        const size_t mark = Fake().calls.size();
        EXPECT_EQ(Frame()->SendMessage(message, wParam, lParam), 1);
        return Fake().Since(mark);
    }
    static bool Has(const std::vector<std::string>& calls, const std::string& call) {
        return std::find(calls.begin(), calls.end(), call) != calls.end();
    }
};

TEST_F(HandOffTest, TheTracingHandOffWaitsForAnIdleEditor) {
    Fake().textInputOpen = TRUE;
    EXPECT_FALSE(Has(Send(WM_USER_TF_TO_HD, 0, 0), "doc.ImportFromTraceforge"));
    Fake().textInputOpen = FALSE;
    Frame()->EnableWindow(FALSE);
    EXPECT_FALSE(Has(Send(WM_USER_TF_TO_HD, 0, 0), "doc.ImportFromTraceforge"));
    Frame()->EnableWindow(TRUE);
    EXPECT_TRUE(Has(Send(WM_USER_TF_TO_HD, 0, 0), "doc.ImportFromTraceforge"));
}

TEST_F(HandOffTest, RepliesCountOnlyWhileTheImportWaitsForTheirProgram) {
    const LPARAM size = MAKELPARAM(100, 200);
    EXPECT_TRUE(Send(WM_USER_VELDORA_SETSIZE, 0, size).empty());
    CWnd other;
    ASSERT_TRUE(other.CreateEx(0, nullptr, "tracing", WS_OVERLAPPEDWINDOW, CRect(0, 0, 50, 50), nullptr, 0));
    Fake().awaitedSender = other.m_hWnd;
    EXPECT_TRUE(Send(WM_USER_VELDORA_SETSIZE, reinterpret_cast<WPARAM>(Frame()->m_hWnd), size).empty());
    EXPECT_EQ(Send(WM_USER_VELDORA_SETSIZE, reinterpret_cast<WPARAM>(other.m_hWnd), size),
              std::vector<std::string>{"doc.Size 100 200"});
    EXPECT_EQ(Send(WM_USER_VELDORA_SETHANDLE, reinterpret_cast<WPARAM>(Block("stitches")), 0),
              std::vector<std::string>{"doc.Data stitches"});
    Fake().awaitedSender = nullptr;
    // A block that nobody waits for is freed all the same.
    EXPECT_TRUE(Send(WM_USER_VELDORA_SETHANDLE, reinterpret_cast<WPARAM>(Block("late")), 0).empty());
    other.DestroyWindow();
}

TEST_F(HandOffTest, TheBrowsersPathMustNameAReadableFile) {
    const std::string design = Dir() + "/rose.phx";
    std::ofstream(design) << "design";
    EXPECT_TRUE(Send(WM_USER_HD_DV_IMPORTFILE, reinterpret_cast<WPARAM>(Block(Dir())), 0).empty());
    EXPECT_TRUE(Send(WM_USER_HD_DV_IMPORTFILE, reinterpret_cast<WPARAM>(Block(Dir() + "/missing.phx")), 0).empty());
    EXPECT_TRUE(Send(WM_USER_HD_DV_IMPORTFILE, 0, 0).empty());
    EXPECT_EQ(Send(WM_USER_HD_DV_IMPORTFILE, reinterpret_cast<WPARAM>(Block(design + std::string(1, '\0'))), 0),
              std::vector<std::string>{"doc.ImportFile " + design});
    // A number that happens to name a block of this program's is no message's block: it is neither
    // read nor freed.
    HGLOBAL mine = Block(design, false);
    EXPECT_TRUE(Send(WM_USER_HD_DV_IMPORTFILE, reinterpret_cast<WPARAM>(mine), 0).empty());
    EXPECT_EQ(GlobalSize(mine), design.size());
    EXPECT_EQ(GlobalFree(mine), nullptr);
}

} // namespace

namespace {

TEST_F(HandOffTest, AProgramThatIsNotInstalledIsToldWithItsMessage) {
    // A program folder without the programs (the link program is built beside the tests).
    std::filesystem::create_directories(Dir() + "/programs");
    Frame()->SetProgramFolder((Dir() + "/programs").c_str());
    UiTest::MessageBoxes boxes;
    // The message names the file it looked for and why it did not start.
    EXPECT_LT(Frame()->StartInstalledProgram(32794), 32);
    ASSERT_EQ(boxes.Texts().size(), 1u);
    EXPECT_EQ(boxes.Texts()[0], CString(("Traceforge could not be started: " + Dir() + "/programs/Traceforge is missing.").c_str()));
    EXPECT_LT(Frame()->StartInstalledProgram(32798), 32);
    ASSERT_EQ(boxes.Texts().size(), 2u);
    EXPECT_EQ(boxes.Texts()[1], CString(("Hoopcast could not be started: " + Dir() + "/programs/Hoopcast is missing.").c_str()));
    // Other commands start nothing and say nothing.
    Frame()->StartInstalledProgram(32799);
    EXPECT_EQ(boxes.Texts().size(), 2u);
}

} // namespace
