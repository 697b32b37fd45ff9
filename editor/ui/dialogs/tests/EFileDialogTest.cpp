// The export save dialog: the formats it offers, the name it proposes for the chosen format, the
// name rewritten on a type change, and what it hands back.
#include "editor/ui/dialogs/EFileDialog.h"
#include "editor/model/io/converters/DesignConverter.h"

#include "platform/ui/commondialogs/CommonDialog.h"
#include "platform/ui/messages/Ids.h"
#include "platform/ui/messages/Keys.h"
#include "platform/ui/messages/Messages.h"
#include "platform/ui/resources/Resources.h"
#include "platform/ui/testing/UiTest.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

class ExportFileDialog : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        s_library = LoadLibrary("deskres.dll");
        ASSERT_NE(s_library, nullptr);
        AfxSetResourceHandle(s_library);
    }
    static void TearDownTestSuite() { AfxSetResourceHandle(AfxGetInstanceHandle()); }

    void SetUp() override {
        m_folder = std::filesystem::temp_directory_path() /
                   ("efiledialog-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "-" +
                    ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::create_directories(m_folder);
    }
    void TearDown() override {
        std::error_code ignored;
        std::filesystem::remove_all(m_folder, ignored);
    }
    CString Folder() const { return CString(m_folder.string().c_str()); }

    // Runs the dialog; act gets the dialog with the standard controls once it shows; unless it
    // answers that it closed the dialog, Cancel does.
    static INT_PTR Run(CEFileDialog& dialog, const std::function<bool(CWnd* host)>& act) {
        bool ran = false;
        UiTest::After(20, [&] {
            ran = UiTest::WaitFor([&] {
                return dialog.GetSafeHwnd() && dialog.GetParent() && dialog.GetParent()->IsWindowVisible();
            });
            if (!ran)
                return;
            CWnd* host = dialog.GetParent();
            if (!act(host))
                host->SendMessage(WM_COMMAND, IDCANCEL);
        });
        const INT_PTR result = dialog.DoModal();
        EXPECT_TRUE(ran);
        return result;
    }
    static CString NameBox(CWnd* host) {
        CString text;
        host->GetDlgItemText(cmb13, text);
        return text;
    }

    static inline HINSTANCE s_library = nullptr;
    std::filesystem::path m_folder;
};

// A converter that writes nothing: enough for the dialog to offer its format.
class CNoWriteConverter : public IDesignConverter {
public:
    short GetColorCount() override { return 0; }
    void SetColorCount(short) override {}
    CString GetColorText(short) override { return CString(); }
    void SetColorText(short, const CString&) override {}
    void SetHoopWidth(short) override {}
    void SetHoopHeight(short) override {}
    void SetExportMode(short) override {}
    void SetExportFlag(BOOL) override {}
    void SetImportFlag(BOOL) override {}
    BOOL ExportExp(const CString&, const CByteArray&) override { return FALSE; }
    BOOL ImportExp(const CString&, CByteArray&) override { return FALSE; }
};

// The formats the program writes itself, in the command's order; a converter format only while
// its converter is linked in, at its place, the chosen type handed back as its command number.
TEST_F(ExportFileDialog, OffersTheFormatsThatCanBeWrittenUnderItsCaption) {
    const auto patterns = [](const CEFileDialog& dialog) {
        std::vector<std::string> list;
        for (int i = 1; !dialog.PatternOf(i).IsEmpty(); ++i)
            list.push_back(dialog.PatternOf(i).MakeLower().GetString());
        return list;
    };
    {
        CEFileDialog dialog(nullptr, Folder(), 1, CString(), "rose");
        EXPECT_EQ(patterns(dialog), (std::vector<std::string>{"*.dst", "*.exp", "*.pcs", "*.hus"}));
        EXPECT_TRUE(dialog.PatternOf(0).IsEmpty());
        EXPECT_EQ(CString(dialog.m_ofn.lpstrTitle), AfxLoadString(CEFileDialog::TitleString));
        const DWORD wanted = OFN_EXPLORER | OFN_HIDEREADONLY | OFN_ENABLETEMPLATE;
        EXPECT_EQ(dialog.m_ofn.Flags & wanted, wanted);
        // The replace question is asked for the name written, by the dialog itself.
        EXPECT_EQ(dialog.m_ofn.Flags & OFN_OVERWRITEPROMPT, 0u);
        EXPECT_EQ(CString(dialog.m_ofn.lpstrInitialDir), Folder());
        dialog.m_ofn.nFilterIndex = 4;
        EXPECT_EQ(dialog.FormatIndex(), 4);
    }
    const CDesignConverterRegistration jef("JEF", [] { return std::unique_ptr<IDesignConverter>(new CNoWriteConverter); });
    ASSERT_TRUE(jef.IsRegistered());
    CEFileDialog dialog(nullptr, Folder(), 7, CString(), "rose");
    EXPECT_EQ(patterns(dialog), (std::vector<std::string>{"*.dst", "*.exp", "*.pcs", "*.hus", "*.jef"}));
    EXPECT_EQ(int(dialog.m_ofn.nFilterIndex), 5) << "the stored JEF shown at its place";
    EXPECT_EQ(CString(dialog.m_ofn.lpstrFile).MakeLower(), CString("rose.jef"));
    EXPECT_EQ(dialog.FormatIndex(), 7);
}

TEST_F(ExportFileDialog, ProposesTheTitleWithTheStoredFormatsExtension) {
    const struct {
        const char* title;
        int filter;
        const char* name;
        const char* defaultExtension;
        int shown;
    } cases[] = {
        {"rose.pes", 1, "rose.dst", "dst", 1},         {"rose", 3, "rose.pcs", "pcs", 3},
        {"rose.bak", 1, "rose.bak.dst", "dst", 1},     {"ROSE.JEF", 4, "ROSE.hus", "hus", 4},
        {"rose.dst.hus", 4, "rose.dst.hus", "hus", 4}, {"", 2, ".exp", "exp", 2},
        {"rose", 0, "rose.dst", "dst", 1},             {"rose", 11, "rose.dst", "dst", 1},
        // A format without its converter: the first type stands in.
        {"rose", 7, "rose.dst", "dst", 1},
    };
    for (const auto& c : cases) {
        CEFileDialog dialog(nullptr, Folder(), c.filter, CString(), c.title);
        EXPECT_EQ(CString(dialog.m_ofn.lpstrFile).MakeLower(), CString(c.name).MakeLower()) << c.title;
        EXPECT_EQ(CString(dialog.m_ofn.lpstrDefExt).MakeLower(), CString(c.defaultExtension)) << c.title;
        EXPECT_EQ(dialog.m_nFilterIndex, c.shown) << c.filter;
        EXPECT_EQ(int(dialog.m_ofn.nFilterIndex), c.shown) << c.filter;
    }
}

TEST_F(ExportFileDialog, AMissingOrEmptyFolderOpensInTheDocumentsFolder) {
    const std::filesystem::path before = std::filesystem::current_path();
    CEFileDialog missing(nullptr, Folder() + "/gone", 1, Folder(), "rose");
    EXPECT_EQ(CString(missing.m_ofn.lpstrInitialDir), Folder());
    EXPECT_FALSE(missing.m_bFolderDefaulted);
    EXPECT_EQ(std::filesystem::current_path(), before);
    // Without a documents folder either, the current folder is all there is.
    CEFileDialog nowhere(nullptr, Folder() + "/gone", 1, Folder() + "/none", "rose");
    EXPECT_EQ(CString(nowhere.m_ofn.lpstrInitialDir), CString(before.string().c_str()));

    CEFileDialog first(nullptr, CString(), 1, Folder(), "rose");
    EXPECT_TRUE(first.m_bFolderDefaulted);
    EXPECT_EQ(first.m_strExportFolder, Folder());
    EXPECT_EQ(std::filesystem::current_path(), before);
}

TEST_F(ExportFileDialog, ATypeChangeRewritesTheNameAndOkHandsBackPathAndIndex) {
    CEFileDialog dialog(nullptr, Folder(), 1, CString(), "rose.pes");
    CString proposed, afterChange;
    const INT_PTR result = Run(dialog, [&](CWnd* host) {
        proposed = NameBox(host);
        CWnd* types = host->GetDlgItem(cmb1);
        types->SetFocus();
        UiTest::Key(types, VK_DOWN);
        UiTest::Key(types, VK_DOWN);
        UiTest::ProcessEvents();
        afterChange = NameBox(host);
        host->SendMessage(WM_COMMAND, IDOK);
        return true;
    });
    EXPECT_EQ(proposed.MakeLower(), CString("rose.dst"));
    EXPECT_EQ(afterChange.MakeLower(), CString("rose.pcs"));
    ASSERT_EQ(result, IDOK);
    EXPECT_EQ(int(dialog.m_ofn.nFilterIndex), 3);
    EXPECT_EQ(dialog.GetPathName().MakeLower(), (Folder() + "/rose.pcs").MakeLower());
}

// The name typed, the type shown: the format a typed extension of an offered type names wins,
// the path handed back is the one written, and the replace question is asked for that one.
TEST_F(ExportFileDialog, ATypedExtensionChoosesItsTypeAndTheWrittenNameIsAskedAbout) {
    const CDesignConverterRegistration jef("JEF", [] { return std::unique_ptr<IDesignConverter>(new CNoWriteConverter); });
    const struct {
        int stored;          // the format shown when the dialog opens
        const char* typed;   // the name typed
        const char* existing; // a file of the folder, or null
        int answer;          // the answer to the replace question (0: none expected)
        int format;          // the format handed back (0: the dialog stays open)
        const char* written; // the path handed back
        int shownType;       // the type the combo shows at the end
    } cases[] = {
        {7, "rose.dst", nullptr, 0, 1, "rose.DST", 1},
        {7, "rose.hus", nullptr, 0, 4, "rose.HUS", 4},
        {1, "ROSE.Exp", nullptr, 0, 2, "ROSE.EXP", 2},
        // Not offered without its converter: the shown type stays, its extension replaces it.
        {1, "rose.vip", nullptr, 0, 1, "rose.DST", 1},
        {1, "rose.txt", nullptr, 0, 1, "rose.txt.DST", 1},
        // The typed name exists, the written one does not: no question.
        {7, "rose.dst", "rose.dst", 0, 1, "rose.DST", 1},
        // The written one exists: asked about it; Yes writes, No stays open.
        {7, "rose.dst", "rose.DST", IDYES, 1, "rose.DST", 1},
        {1, "rose", "rose.DST", IDNO, 0, "rose.DST", 1},
        {1, "rose.txt", "rose.txt.DST", IDYES, 1, "rose.txt.DST", 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.typed) + (c.existing ? std::string(" beside ") + c.existing : std::string()));
        std::filesystem::remove_all(m_folder);
        std::filesystem::create_directories(m_folder);
        if (c.existing)
            std::ofstream(m_folder / c.existing) << "old";
        CEFileDialog dialog(nullptr, Folder(), c.stored, CString(), "design");
        std::vector<CString> asked;
        bool stayed = false;
        int shown = 0;
        const INT_PTR result = Run(dialog, [&](CWnd* host) {
            host->SetDlgItemText(cmb13, c.typed);
            {
                UiTest::MessageBoxes answer(c.answer ? c.answer : IDCANCEL);
                host->SendMessage(WM_COMMAND, IDOK);
                UiTest::ProcessEvents();
                asked = answer.Texts();
            }
            // An OK that went through has ended the dialog already; the one kept open is
            // cancelled here.
            if (c.format)
                return true;
            stayed = dialog.GetSafeHwnd() && host->IsWindowVisible();
            shown = static_cast<CComboBox*>(host->GetDlgItem(cmb1))->GetCurSel() + 1;
            return false;
        });
        if (c.answer) {
            ASSERT_EQ(asked.size(), 1u);
            EXPECT_NE(asked[0].Find(CString(c.written).Mid(0)), -1) << asked[0].GetString();
        } else {
            EXPECT_TRUE(asked.empty()) << (asked.empty() ? "" : asked[0].GetString());
        }
        EXPECT_EQ(dialog.FinalPath(), Folder() + "/" + c.written);
        if (!c.format) {
            EXPECT_EQ(result, IDCANCEL);
            EXPECT_TRUE(stayed) << "No keeps the dialog open";
            EXPECT_EQ(shown, c.shownType);
            continue;
        }
        ASSERT_EQ(result, IDOK);
        EXPECT_EQ(dialog.FormatIndex(), c.format);
        EXPECT_EQ(int(dialog.m_ofn.nFilterIndex), c.shownType);
        if (c.existing)
            EXPECT_TRUE(std::filesystem::exists(m_folder / c.existing)) << "the dialog writes nothing";
    }
}

TEST_F(ExportFileDialog, CancelAnswersCancel) {
    CEFileDialog dialog(nullptr, Folder(), 2, CString(), "rose");
    EXPECT_EQ(Run(dialog, [](CWnd*) { return false; }), IDCANCEL);
}

} // namespace
