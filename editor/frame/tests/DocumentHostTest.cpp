// The design document in the editor's frame: its template hands it the frame's services and the
// services of its design, and it takes its defaults through them from the start on.
#include "editor/frame/tests/FrameFixture.h"

#include "editor/document/HoopdeskDoc.h"
#include "editor/frame/DocumentHost.h"
#include "editor/frame/mainframe/MainFrame.h"
#include "editor/lettering/FontServices.h"
#include "editor/lettering/Letter.h"

#include "platform/os/folders/UserDataFolder.h"

#include <filesystem>
#include <fstream>

namespace {

// Fonts that make nothing: the test only follows where the services go.
class CNoFonts : public IFontServices {
public:
    BOOL LoadFontLetter(WORD, int, COneLetter*) override { return FALSE; }
    BOOL FontFileExists(int) override { return FALSE; }
    BOOL MakeTrueTypeGlyphRegion(const LOGFONTA*, WORD, UINT, CMorvSew*) override { return FALSE; }
    BOOL MakeTrueTypeGlyphOutline(const LOGFONTA*, WORD, UINT, CMorvSew*, CPolylineBufArray*,
                                  CPolylineBufArray*) override {
        return FALSE;
    }
    void BeginTrueTypeProgress(int) override {}
    void EndTrueTypeProgress() override {}
    const LOGFONTA* FindLogFont(const CString&) override { return nullptr; }
    CString GetVerticalFace(const CString&) override { return CString(); }
    std::unique_ptr<CLetter> MakeTrueTypeLetter(const CLetter&) override { return nullptr; }
    std::unique_ptr<CLetter> MakeUserFontLetter(const CLetter&) override { return nullptr; }
};

class DocumentHostTest : public HoopdeskTest {
protected:
    CEditorParts Parts() {
        CEditorParts parts = FakeParts();
        parts.pDocClass = RUNTIME_CLASS(CHoopdeskDoc);
        parts.makeFontServices = [](const CString&, const CString&) -> std::unique_ptr<IFontServices> {
            return std::make_unique<CNoFonts>();
        };
        return parts;
    }
    CHoopdeskDoc* Document() const { return dynamic_cast<CHoopdeskDoc*>(Frame()->GetActiveDocument()); }
};

} // namespace

TEST_F(DocumentHostTest, TheEditorStartsWithTheDesignDocumentAndItsServices) {
    WriteProfileInt("Hoopdesk", "UHWMM", 100);
    WriteProfileInt("Hoopdesk", "SheetID", 2);
    WriteProfileString("Hoopdesk", "SADVTableName", "Mine");
    const std::optional<std::string> userData = UserDataFolder(kStandardKey);
    ASSERT_TRUE(userData);
    std::filesystem::create_directories(*userData + "/Settings");
    std::ofstream(*userData + "/Settings/sastu.txt") << "1\n1,Mine\n<1>\nPathLineRunPitch10_mm=33\n";

    ASSERT_TRUE(Start(Parts()));
    CHoopdeskDoc* doc = Document();
    ASSERT_NE(doc, nullptr);
    EXPECT_EQ(&doc->DocServices(), &App().GetDocServices());
    const CDesignServices& design = doc->GetDesignServices();
    EXPECT_EQ(design.pDocument, static_cast<IDesignDocument*>(doc));
    EXPECT_EQ(design.pApplication, &App().GetObjectHost());
    ASSERT_NE(App().GetFontServices(), nullptr);
    EXPECT_EQ(design.pFonts, App().GetFontServices());
    // The set the profile names, from the user's data folder; the page from the profile.
    EXPECT_EQ(doc->m_PathSewing.m_Attr.GetInt(PathAttr::LineRunPitch), 33);
    int custom = 0, sheet = 0, rotate = 0, partial = 0, bk = 0, pg = 0;
    UserHoopInfo hoop;
    CSize size;
    float overlap = 0;
    doc->m_WrkSheet.GetSheet(&custom, &sheet, &hoop, &rotate, &size, &partial, &overlap, &bk, &pg);
    EXPECT_EQ(sheet, 2);
    EXPECT_TRUE(doc->m_ObjList.IsEmpty());

    // Closing writes the current colours back to the profile.
    EXPECT_FALSE(ProfileString("Hoopdesk", "LineColor"));
    Stop();
    EXPECT_TRUE(ProfileString("Hoopdesk", "LineColor"));
}

// The frame answers what the document asks of it: the tools' drawing refuses an open, the
// frame's marker of a finished drawing goes with the design.
TEST_F(DocumentHostTest, TheFrameAnswersTheDocument) {
    ASSERT_TRUE(Start(Parts()));
    CHoopdeskDoc* doc = Document();
    ASSERT_NE(doc, nullptr);
    IHoopdeskDocServices& services = doc->DocServices();
    Fake().curveDrawing = TRUE;
    EXPECT_TRUE(services.IsCurveDrawing());
    EXPECT_FALSE(doc->OnOpenDocument((Dir() + "/design.pes").c_str()));
    Fake().curveDrawing = FALSE;
    Fake().splitMode = TRUE;
    EXPECT_TRUE(services.IsSplitMode());
    Frame()->SetLastFinishedDrawing(6);
    App().m_nPrintImagePosX = 5;
    doc->DeleteContents();
    EXPECT_EQ(Frame()->GetLastFinishedDrawing(), 0);
    EXPECT_EQ(App().m_nPrintImagePosX, 0);
    EXPECT_FALSE(Fake().splitMode);
    CString install;
    ASSERT_TRUE(App().GetInstallFolder(install));
    EXPECT_EQ(services.GetInstallFolder(), install);
    EXPECT_EQ(services.LoadResourceString(CHoopdeskDoc::IDS_DEFAULT_SET_NAME), CString("Default settings"));
}
