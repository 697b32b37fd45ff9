// The editor's text box: only the Ctrl keys of its menu's commands pass, the menu's commands are
// enabled by the selection and the clipboard, and delete and select all act on the box.
#include "editor/ui/controls/MyEdit.h"

#include "platform/ui/messages/Ids.h"
#include "platform/ui/testing/UiTest.h"
#include "platform/ui/windows/Styles.h"

#include <gtest/gtest.h>

namespace {

TEST(MyEdit, OnlyTheMenusCtrlKeysPass) {
    for (UINT key : {'A', 'C', 'V', 'X'})
        EXPECT_TRUE(CMyEdit::IsAllowedCtrlKey(key)) << char(key);
    for (UINT key : {'Z', 'B', 'E', 'L', 'R'})
        EXPECT_FALSE(CMyEdit::IsAllowedCtrlKey(key)) << char(key);
}

TEST(MyEdit, MenuCommandsFollowSelectionAndClipboard) {
    EXPECT_FALSE(CMyEdit::IsCommandEnabled(ID_EDIT_CUT, false, true));
    EXPECT_TRUE(CMyEdit::IsCommandEnabled(ID_EDIT_COPY, true, false));
    EXPECT_FALSE(CMyEdit::IsCommandEnabled(ID_EDIT_PASTE, true, false));
    EXPECT_TRUE(CMyEdit::IsCommandEnabled(ID_EDIT_PASTE, false, true));
    EXPECT_FALSE(CMyEdit::IsCommandEnabled(CMyEdit::CommandDelete, false, true));
    EXPECT_TRUE(CMyEdit::IsCommandEnabled(ID_EDIT_SELECT_ALL, false, false));
}

TEST(MyEdit, DeleteAndSelectAll) {
    CWnd host;
    ASSERT_TRUE(host.CreateEx(0, nullptr, "host", WS_OVERLAPPEDWINDOW | WS_VISIBLE, CRect(0, 0, 200, 100), nullptr, 0));
    CMyEdit edit;
    ASSERT_TRUE(edit.Create(WS_CHILD | WS_VISIBLE, CRect(0, 0, 180, 40), &host, 5));
    edit.SetWindowText("rose garden");
    edit.SetSel(0, 5);
    edit.SendMessage(WM_COMMAND, CMyEdit::CommandDelete);
    CString text;
    edit.GetWindowText(text);
    EXPECT_EQ(text, CString("garden"));
    edit.SendMessage(WM_COMMAND, ID_EDIT_SELECT_ALL);
    long start = -1, end = -1;
    edit.GetSel(start, end);
    EXPECT_EQ(start, 0);
    EXPECT_EQ(end, 6);
    edit.DestroyWindow();
    host.DestroyWindow();
}

} // namespace
