// The stamp dialog's window, headless over the view: made from its layout, it reads its folder
// and place from the settings, binds its fields, and the tools reach it while it is open.
#include "editor/ui/view/tests/EditStepFixture.h"

#include "editor/ui/dialogs/stamp/StpAttrDlg.h"
#include "editor/ui/view/HoopdeskStampHost.h"
#include "editor/ui/view/tools/StampTool.h"

#include "stitch/patterns/PatternFile.h"

#include "platform/ui/messages/Keys.h"
#include "platform/ui/messages/Messages.h"
#include "platform/ui/testing/UiTest.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <map>
#include <string>
#include <unistd.h>

namespace {

class StampDialogWindow : public EditStepFixture {
protected:
    std::map<std::string, CString> settings;
    std::string folder;
    CStpAttrDlg* dialog = nullptr;

    void SetUp() override {
        EditStepFixture::SetUp();
        std::string pattern = (std::filesystem::temp_directory_path() / "stampwndXXXXXX").string();
        folder = ::mkdtemp(pattern.data()) ? pattern : std::string();
        std::filesystem::create_directory(folder + "/Pattern");
        for (const char* name : {"b.vfp", "A.vfp"}) {
            CPoints line;
            line.Add(CPoint(0, 0));
            line.Add(CPoint(512, 1024));
            CTilePat tile;
            CPatData piece(PolyTypeLine, &line, CPoint(0, 0));
            tile.Add(piece);
            WritePatternFile(tile, (folder + "/Pattern/" + name).c_str());
        }
    }
    void TearDown() override {
        if (dialog)
            dialog->Destroy();
        std::error_code error;
        std::filesystem::remove_all(folder, error);
        EditStepFixture::TearDown();
    }
    void Open(int mode) {
        CStpAttrDlg::Settings s;
        s.get = [this](LPCTSTR key) { return settings[key]; };
        s.set = [this](LPCTSTR key, const CString& value) { settings[key] = value; };
        s.installFolder = CString(folder.c_str());
        dialog = new CStpAttrDlg(mode, std::make_unique<CHoopdeskStampHost>(*view), window, s);
        ASSERT_TRUE(dialog->CreateDialogWindow());
    }
    CString Text(UINT id) {
        CString text;
        dialog->GetDlgItemText(id, text);
        return text;
    }
};

TEST_F(StampDialogWindow, OpensOnTheInstallationsPatternsAndPlacesWithTheFirst) {
    Open(CStpAttrDlgCore::kPlacing);
    EXPECT_EQ(settings["StampDirectory"], CString((folder + "/Pattern").c_str()));
    ASSERT_EQ(dialog->Core().m_Names.size(), 2u);
    EXPECT_EQ(dialog->Core().m_Names[0], "A.vfp");
    EXPECT_EQ(dialog->Core().m_nSelected, 0);
    EXPECT_EQ(Text(7015), "10.0");
    EXPECT_FALSE(dialog->GetDlgItem(150)->IsWindowVisible()) << "no Apply while placing";
    CWnd* dial = dialog->GetDlgItem(7039);
    EXPECT_NE(dial, nullptr) << "the angle dial stands in its place";
    auto* setTool = static_cast<CStpSetTool*>(view->Tools().Find(TOOL_STAMP_SET));
    EXPECT_EQ(setTool->m_pDialog, &dialog->Core());
    EXPECT_TRUE(setTool->HasPattern());
    dialog->Destroy();
    dialog = nullptr;
    EXPECT_EQ(setTool->m_pDialog, nullptr);
    EXPECT_EQ(setTool->RememberedStamp().m_nWidth, 100) << "the values go to the tool when it closes";
}

TEST_F(StampDialogWindow, ItsPlaceComesBackMovedIntoTheScreenAndABadValueGivesTheDefault) {
    Open(CStpAttrDlgCore::kPlacing);
    CRect first;
    dialog->GetWindowRect(&first);
    dialog->Destroy();
    dialog = nullptr;
    for (const char* stored : {"12", "garbage", ""}) {
        settings["StampDlgPos"] = stored;
        Open(CStpAttrDlgCore::kPlacing);
        CRect rect;
        dialog->GetWindowRect(&rect);
        EXPECT_EQ(rect.TopLeft(), first.TopLeft()) << stored;
        dialog->Destroy();
        dialog = nullptr;
    }
    settings["StampDlgPos"] = "9000 9000";
    Open(CStpAttrDlgCore::kPlacing);
    CRect area(0, 0, 0, 0), rect;
    ::SystemParametersInfo(SPI_GETWORKAREA, 0, &area, 0);
    dialog->GetWindowRect(&rect);
    if (!area.IsRectEmpty()) {
        EXPECT_LE(rect.right, area.right);
        EXPECT_LE(rect.bottom, area.bottom);
        EXPECT_EQ(rect.Width(), first.Width()) << "moved, not resized";
    }
    dialog->Destroy();
    dialog = nullptr;
    EXPECT_FALSE(settings["StampDlgPos"].IsEmpty());
}

TEST_F(StampDialogWindow, TypedValuesAreExchangedAndARefusedOneKeepsItsField) {
    Open(CStpAttrDlgCore::kPlacing);
    UiTest::MessageBoxes boxes;
    dialog->SetDlgItemText(7015, "2.3");
    EXPECT_TRUE(dialog->ValidateData(FALSE, TRUE));
    CTilePat pattern;
    int w = 0, h = 0, a = 0;
    dialog->Core().GetStampValues(pattern, w, h, a);
    EXPECT_EQ(w, 23);
    dialog->SetDlgItemText(1678, "400");
    EXPECT_FALSE(dialog->ValidateData(FALSE, TRUE));
    ASSERT_EQ(boxes.Texts().size(), 1u);
    EXPECT_NE(boxes.Texts()[0].Find("359"), -1);
}

} // namespace
