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
#include <functional>
#include <map>
#include <string>
#include <unistd.h>

namespace {

// Each test gets a throwaway installation folder with two pattern files, and a map that stands in
// for the stored settings. Open hands the dialog read and write functions on that map, so a test
// can plant a value before opening and read what the dialog stored after closing. A test that
// destroys the dialog itself must set the pointer to null, because TearDown destroys whatever the
// pointer still names.
class StampDialogWindow : public EditStepFixture {
protected:
    std::map<std::string, CString> settings;
    std::string folder;
    CStpAttrDlg* dialog = nullptr;

    void SetUp() override {
        EditStepFixture::SetUp();
        // mkdtemp overwrites the six X characters in place, so the name has to sit in a writable
        // string.
        std::string pattern = (std::filesystem::temp_directory_path() / "stampwndXXXXXX").string();
        folder = ::mkdtemp(pattern.data()) ? pattern : std::string();
        std::filesystem::create_directory(folder + "/Pattern");
        // The file b is written before A, so the A.vfp that the first test expects at index 0
        // comes from sorting and not from the order of creation.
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
        // The dialog goes before the base fixture is torn down, because its host was built on the
        // fixture's view.
        if (dialog)
            dialog->Destroy();
        std::error_code error;
        std::filesystem::remove_all(folder, error);
        EditStepFixture::TearDown();
    }
    // The dialog opened on the installation in the folder (the fixture's when none is given).
    void Open(int mode, const std::string& installation = {}) {
        CStpAttrDlg::Settings s;
        // Reading a key that was never set yields an empty string and also adds the key to the
        // map.
        s.get = [this](LPCTSTR key) { return settings[key]; };
        s.set = [this](LPCTSTR key, const CString& value) { settings[key] = value; };
        s.installFolder = CString((installation.empty() ? folder : installation).c_str());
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
    // The map started empty, so this entry was written by the dialog itself from the installation
    // folder.
    EXPECT_EQ(settings["StampDirectory"], CString((folder + "/Pattern").c_str()));
    ASSERT_EQ(dialog->Core().m_Names.size(), 2u);
    EXPECT_EQ(dialog->Core().m_Names[0], "A.vfp");
    EXPECT_EQ(dialog->Core().m_nSelected, 0);
    // 10.0 mm is 100 design units of a tenth of a millimetre, the same width the tool is expected
    // to remember at the end.
    EXPECT_EQ(Text(7015), "10.0");
    EXPECT_FALSE(dialog->GetDlgItem(150)->IsWindowVisible()) << "no Apply while placing";
    CWnd* dial = dialog->GetDlgItem(7039);
    EXPECT_NE(dial, nullptr) << "the angle dial stands in its place";
    auto* setTool = static_cast<CStpSetTool*>(view->Tools().Find(TOOL_STAMP_SET));
    EXPECT_EQ(setTool->m_pDialog, &dialog->Core());
    EXPECT_TRUE(setTool->HasPattern());
    // The tool belongs to the view and outlives the dialog, so closing has to clear its pointer to
    // the dialog's core as well as hand over the values.
    dialog->Destroy();
    dialog = nullptr;
    EXPECT_EQ(setTool->m_pDialog, nullptr);
    EXPECT_EQ(setTool->RememberedStamp().m_nWidth, 100) << "the values go to the tool when it closes";
}

TEST_F(StampDialogWindow, ItsPlaceComesBackMovedIntoTheScreenAndABadValueGivesTheDefault) {
    // Nothing is stored yet, so this opening gives the default place and size that the later ones
    // are compared with.
    Open(CStpAttrDlgCore::kPlacing);
    CRect first;
    dialog->GetWindowRect(&first);
    dialog->Destroy();
    dialog = nullptr;
    // One number, no number and no text at all: none of them is the pair that a position needs.
    for (const char* stored : {"12", "garbage", ""}) {
        settings["StampDlgPos"] = stored;
        Open(CStpAttrDlgCore::kPlacing);
        CRect rect;
        dialog->GetWindowRect(&rect);
        EXPECT_EQ(rect.TopLeft(), first.TopLeft()) << stored;
        dialog->Destroy();
        dialog = nullptr;
    }
    // This one is a well-formed pair, so it is not replaced by the default but has to be moved
    // back from far outside the screen.
    settings["StampDlgPos"] = "9000 9000";
    Open(CStpAttrDlgCore::kPlacing);
    CRect area(0, 0, 0, 0), rect;
    ::SystemParametersInfo(SPI_GETWORKAREA, 0, &area, 0);
    dialog->GetWindowRect(&rect);
    // The area starts out empty and stays so if no work area is reported; the edges are compared
    // only when there is one.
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
    // 2.3 mm is 23 design units.
    dialog->SetDlgItemText(7015, "2.3");
    EXPECT_TRUE(dialog->ValidateData(FALSE, TRUE));
    CTilePat pattern;
    int w = 0, h = 0, a = 0;
    dialog->Core().GetStampValues(pattern, w, h, a);
    EXPECT_EQ(w, 23);
    // The angle is out of range, so the exchange fails with a single message, which names the
    // upper limit 359.
    dialog->SetDlgItemText(1678, "400");
    EXPECT_FALSE(dialog->ValidateData(FALSE, TRUE));
    ASSERT_EQ(boxes.Texts().size(), 1u);
    EXPECT_NE(boxes.Texts()[0].Find("359"), -1);
}

// The greyed width, height and angle say why: placing from a folder without patterns, or editing
// with no stamp selected; a greyed Apply says nothing has changed. Live, they have no tip.
TEST_F(StampDialogWindow, TheGreyedFieldsAndApplySayWhy) {
    const UINT fields[] = {7015, 7012, 1678, 1679};
    // The tip expected on the four fields and the one on Apply. A field value of 0 means no tip,
    // and the loop also takes it to mean that the fields are enabled.
    struct Step {
        const char* state;
        std::function<void()> act;
        UINT field, apply;
    };
    const std::string empty = folder + "/empty";
    std::filesystem::create_directories(empty + "/Pattern");
    const Step steps[] = {
        // First, before the stamp tool keeps a pattern of its own from a dialog closed.
        {"placing from a folder without patterns", [&] { Open(CStpAttrDlgCore::kPlacing, empty); }, 9820,
         9822},
        {"placing with the folder's first pattern",
         [&] {
             dialog->Destroy();
             dialog = nullptr;
             // The first step left its own folder in the settings; without clearing them the
             // dialog could open on the empty pattern folder again.
             settings.clear();
             Open(CStpAttrDlgCore::kPlacing);
         },
         0, 9822},
        {"editing, no stamp selected", [&] { dialog->SetMode(CStpAttrDlgCore::kEditing); }, 9821, 9822},
        {"placing again", [&] { dialog->SetMode(CStpAttrDlgCore::kPlacing); }, 0, 9822},
    };
    // The steps share one dialog and build on each other, so their order matters: the two mode
    // changes act on the dialog that the second step opened.
    for (const Step& step : steps) {
        step.act();
        ASSERT_NE(dialog, nullptr) << step.state;
        for (UINT id : fields) {
            CWnd* field = dialog->GetDlgItem(int(id));
            EXPECT_EQ(field->IsWindowEnabled() != FALSE, step.field == 0) << step.state << ": control " << id;
            EXPECT_EQ(dialog->m_Greyed.Why(field), step.field) << step.state << ": control " << id;
        }
        // Apply is hidden while placing, yet its greyed state and its tip are checked in all four
        // steps.
        CWnd* apply = dialog->GetDlgItem(150);
        EXPECT_FALSE(apply->IsWindowEnabled()) << step.state;
        EXPECT_EQ(dialog->m_Greyed.Why(apply), step.apply) << step.state;
    }
}

} // namespace
