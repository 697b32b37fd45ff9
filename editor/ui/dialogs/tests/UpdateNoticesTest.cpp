// The update notices: the automatic-check box, the page opened only when it is an https address
// (an empty one opens the support page), and the downloaded-update notice's extra line.
#include "editor/ui/dialogs/UpdateNotices.h"

#include "platform/framework/Styles.h"
#include "platform/ui/messages/Messages.h"
#include "platform/ui/resources/Resources.h"
#include "platform/ui/testing/UiTest.h"

#include <gtest/gtest.h>

namespace {

// Drives three update notices by sending them the commands their buttons would send, and reads
// back their members, their controls and what they tried to open. The notices are built from
// templates in deskres.dll, so the suite set-up must redirect the resource handle first. Each
// notice is created without a modal loop, with its members filled in before Create, and destroyed
// at the end of its case. Opened addresses and message boxes are captured by helper objects that
// live for one case.
struct UpdateNotices : ::testing::Test {
    static void SetUpTestSuite() {
        s_library = LoadLibrary("deskres.dll");
        ASSERT_NE(s_library, nullptr);
        AfxSetResourceHandle(s_library);
    }
    static void TearDownTestSuite() { AfxSetResourceHandle(AfxGetInstanceHandle()); }
    static void Click(CWnd& dialog, UINT id) {
        CWnd* item = dialog.GetDlgItem(int(id));
        // This assertion leaves only the helper when it fails; the test that called it goes on.
        ASSERT_NE(item, nullptr);
        dialog.SendMessage(WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), LPARAM(item->GetSafeHwnd()));
    }
    static inline HINSTANCE s_library = nullptr;
};

TEST_F(UpdateNotices, TheAutomaticCheckBoxShowsAndTogglesTheFlag) {
    CChkAlreadyLatest notice;
    notice.m_bAlwaysCheck = 0;
    ASSERT_TRUE(notice.Create(CChkAlreadyLatest::IDD, nullptr));
    EXPECT_EQ(notice.IsDlgButtonChecked(CUpdateNoticeDlg::AlwaysCheckId), BST_UNCHECKED);
    // CheckDlgButton changes the mark without sending BN_CLICKED, so the click that follows is
    // what lets the notice copy the box into its flag.
    notice.CheckDlgButton(CUpdateNoticeDlg::AlwaysCheckId, BST_CHECKED);
    Click(notice, CUpdateNoticeDlg::AlwaysCheckId);
    EXPECT_EQ(notice.m_bAlwaysCheck, 1);
    notice.DestroyWindow();
}

TEST_F(UpdateNotices, OnlyAnHttpsPageIsOpened) {
    struct Case {
        const char* address;
        const char* opened; // null: message 763, the address refused
    };
    // Held in a named string because the table keeps a bare pointer to its characters through the
    // whole loop.
    const std::string support(AfxLoadString(1529).GetString());
    // Refused are other schemes (http, file, javascript), an https address with no host, and one
    // with a space in its host.
    for (const Case& c : {Case{"https://example.org/notes.pdf", "https://example.org/notes.pdf"},
                          Case{"", support.c_str()}, Case{"http://example.org/", nullptr},
                          Case{"file:///etc/passwd", nullptr}, Case{"https://", nullptr},
                          Case{"https://exa mple.org/", nullptr}, Case{"javascript:alert(1)", nullptr}}) {
        // Made anew for each address, so the counts below start from nothing.
        UiTest::OpenedAddresses opened;
        UiTest::MessageBoxes boxes;
        CChkLatestVerDlg notice;
        notice.m_strAddress = c.address;
        ASSERT_TRUE(notice.Create(CChkLatestVerDlg::IDD, nullptr));
        Click(notice, CChkLatestVerDlg::OpenPageId);
        if (c.opened) {
            ASSERT_EQ(opened.Addresses().size(), 1u) << c.address;
            EXPECT_EQ(std::string(opened.Addresses()[0].GetString()), c.opened);
            EXPECT_TRUE(boxes.Texts().empty());
        } else {
            EXPECT_TRUE(opened.Addresses().empty()) << c.address;
            ASSERT_EQ(boxes.Texts().size(), 1u) << c.address;
            CString refused;
            AfxFormatString1(refused, 763, c.address);
            EXPECT_EQ(boxes.Texts()[0], refused);
        }
        EXPECT_NE(notice.GetSafeHwnd(), nullptr) << "the notice stays open";
        notice.DestroyWindow();
    }
}

TEST_F(UpdateNotices, TheDownloadNoticeGrowsByALineWithoutTheInstallFlag) {
    CRect sizes[2];
    CString texts[2];
    // The flag doubles as the index: entry 1 is the notice with the install flag, entry 0 the one
    // without, which must be 15 pixels higher at the same width.
    for (int install : {1, 0}) {
        CDownloadCompletedDlg notice;
        notice.m_bInstallAtExit = install;
        ASSERT_TRUE(notice.Create(CDownloadCompletedDlg::IDD, nullptr));
        notice.GetWindowRect(&sizes[install]);
        notice.GetDlgItemText(CDownloadCompletedDlg::TextId, texts[install]);
        notice.DestroyWindow();
    }
    EXPECT_EQ(sizes[0].Height(), sizes[1].Height() + 15);
    EXPECT_EQ(sizes[0].Width(), sizes[1].Width());
    EXPECT_EQ(texts[0], AfxLoadString(1558));
}

} // namespace
