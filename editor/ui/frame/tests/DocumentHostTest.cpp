// The design document in the editor's frame: its template hands it the frame's services and the
// services of its design, and it takes its defaults through them from the start on; the ribbon's
// defaults live in the document's own members, and the reference window shows its page.
#include "editor/ui/frame/tests/FrameFixture.h"

#include "editor/ui/attributes/ribbon/SewAtterRibbonComboBox.h"
#include "editor/model/document/HoopdeskDoc.h"
#include "editor/ui/frame/app/DocumentAdapter.h"
#include "editor/ui/frame/app/DocumentHost.h"
#include "editor/ui/frame/mainframe/ContextRules.h"
#include "editor/ui/frame/mainframe/MainFrame.h"
#include "shared/reference/ReferenceRules.h"
#include "shared/reference/ReferenceView.h"
#include "shared/reference/ReferenceWindow.h"
#include "editor/model/lettering/FontServices.h"
#include "editor/model/lettering/Letter.h"

#include "editor/model/objects/shapes/EmbRect.h"
#include "editor/model/services/WindowlessServices.h"

#include "charts/ColData.h"
#include "platform/os/folders/UserDataFolder.h"
#include "platform/ui/resources/Resources.h"
#include "platform/ui/ribbon/RibbonComboBox.h"
#include "platform/ui/ribbon/RibbonStatusBar.h"
#include "platform/ui/testing/UiTest.h"

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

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

// Does not start the editor itself, so a test can write profile entries and files first and then
// call Start.
class DocumentHostTest : public HoopdeskTest {
protected:
    // Returned by value, so a caller can add more factories to its copy before passing it to
    // Start.
    CEditorParts Parts() {
        CEditorParts parts = FakeParts();
        parts.pDocClass = RUNTIME_CLASS(CHoopdeskDoc);
        parts.makeFontServices = [](const CString&, const CString&,
                                    IDesignApplication&) -> std::unique_ptr<IFontServices> {
            return std::make_unique<CNoFonts>();
        };
        return parts;
    }
    // Null when there is no active document or it is of another class, which is why tests check it
    // before use.
    CHoopdeskDoc* Document() const { return dynamic_cast<CHoopdeskDoc*>(Frame()->GetActiveDocument()); }
};

} // namespace

// The profile and the settings file are written before Start, because the document takes its
// defaults while the editor starts.
TEST_F(DocumentHostTest, TheEditorStartsWithTheDesignDocumentAndItsServices) {
    WriteProfileInt("Hoopdesk", "UHWMM", 100);
    WriteProfileInt("Hoopdesk", "SheetID", 2);
    // The name picks the entry "1,Mine" in the file written below. The pitch of 33 under <1> is
    // what the started document must show.
    WriteProfileString("Hoopdesk", "SADVTableName", "Mine");
    const std::optional<std::string> userData = UserDataFolder(kStandardKey);
    ASSERT_TRUE(userData);
    std::filesystem::create_directories(*userData + "/Settings");
    std::ofstream(*userData + "/Settings/sastu.txt") << "1\n1,Mine\n<1>\nPathLineRunPitch10_mm=33\n";

    ASSERT_TRUE(Start(Parts()));
    CHoopdeskDoc* doc = Document();
    ASSERT_NE(doc, nullptr);
    // Addresses are compared, so the document must use the application's own services and not a
    // copy of them.
    EXPECT_EQ(&doc->DocServices(), &App().GetDocServices());
    const CDesignServices& design = doc->GetDesignServices();
    // The cast converts the document to its interface base first, so that both sides are pointers
    // of the same type.
    EXPECT_EQ(design.pDocument, static_cast<IDesignDocument*>(doc));
    EXPECT_EQ(design.pApplication, &App().GetObjectHost());
    // Without this check two null pointers would satisfy the next comparison.
    ASSERT_NE(App().GetFontServices(), nullptr);
    EXPECT_EQ(design.pFonts, App().GetFontServices());
    // The set the profile names, from the user's data folder; the page from the profile.
    EXPECT_EQ(doc->m_PathSewing.m_Attr.GetInt(PathAttr::LineRunPitch), 33);
    int custom = 0, sheet = 0, rotate = 0, partial = 0, bk = 0, pg = 0;
    UserHoopInfo hoop;
    CSize size;
    float overlap = 0;
    // Fills all its arguments at once; only the sheet is compared, with the SheetID of 2 written
    // above.
    doc->m_WrkSheet.GetSheet(&custom, &sheet, &hoop, &rotate, &size, &partial, &overlap, &bk, &pg);
    EXPECT_EQ(sheet, 2);
    EXPECT_TRUE(doc->m_ObjList.IsEmpty());

    // Closing writes the current colours back to the profile.
    EXPECT_FALSE(ProfileString("Hoopdesk", "LineColor"));
    // Closes the document, which is the moment the colours are written; the profile can still be
    // read afterwards.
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
    // Cleared again so that the refusal does not reach into the steps that follow.
    Fake().curveDrawing = FALSE;
    Fake().splitMode = TRUE;
    EXPECT_TRUE(services.IsSplitMode());
    // This kind, the print position and the split mode set above all hold values that
    // DeleteContents must put back, to 0, 0 and FALSE.
    Frame()->SetNewObjectKind(6);
    App().m_nPrintImagePosX = 5;
    doc->DeleteContents();
    EXPECT_EQ(Frame()->GetNewObjectKind(), 0);
    EXPECT_EQ(App().m_nPrintImagePosX, 0);
    EXPECT_FALSE(Fake().splitMode);
    // The view's display and unit as the stitch data reads them.
    Fake().displayMode = 2;
    Fake().unit = 1;
    EXPECT_EQ(services.GetViewDisplayMode(), 2);
    EXPECT_EQ(services.GetViewSystemUnit(), 1);
    // The hoop-part split's progress shows on the main frame's status bar.
    services.SetProgressKind(IHoopdeskDocServices::ProgressHoopParts);
    // The messages go in the order begin, range, position, end. Position 40 in the range 0 to 100
    // becomes the "40%" after the label's text.
    services.SendProgressMessage(IHoopdeskDocServices::ProgressBegin, 0, 0);
    services.SendProgressMessage(IHoopdeskDocServices::ProgressRange, 0, 100);
    services.SendProgressMessage(IHoopdeskDocServices::ProgressPosition, 40, 0);
    const CMFCRibbonBaseElement* label = Frame()->GetStatusBar().FindElement(FrameIds::StatusInformation);
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(CString(label->GetText()), AfxLoadString(1211) + "40%");
    services.SendProgressMessage(IHoopdeskDocServices::ProgressEnd, 0, 0);
    // The progress bar's element exists only while progress is running, so the lookup finds
    // nothing after the end message.
    EXPECT_EQ(Frame()->GetStatusBar().FindElement(8911), nullptr); // the bar
    CString install;
    ASSERT_TRUE(App().GetInstallFolder(install));
    EXPECT_EQ(services.GetInstallFolder(), install);
    EXPECT_EQ(services.LoadResourceString(CHoopdeskDoc::IDS_DEFAULT_SET_NAME), CString("Default settings"));
}

// The background picture is the editing view's: what the document reads and writes of it goes
// there, a save stops when the view keeps an unsaved picture, and an emptied design drops it.
TEST_F(DocumentHostTest, ThePictureCallsGoToTheEditingView) {
    ASSERT_TRUE(Start(Parts()));
    CHoopdeskDoc* doc = Document();
    ASSERT_NE(doc, nullptr);
    IHoopdeskDocServices& services = doc->DocServices();
    // Each value is set through the services and then looked up in the fake view or read back,
    // which shows that both directions reach the same place.
    services.SetPicturePath("pictures/rose.bmp");
    services.SetPictureDisplayMode(2);
    EXPECT_EQ(Fake().picturePath, CString("pictures/rose.bmp"));
    EXPECT_EQ(services.GetPicturePath(), CString("pictures/rose.bmp"));
    EXPECT_EQ(services.GetPictureDisplayMode(), 2);
    // With loading made to fail in the fake view, the service answers 1.
    Fake().pictureLoads = FALSE;
    EXPECT_EQ(services.LoadPictureFile("rose.bmp"), 1);
    EXPECT_TRUE(Fake().Heard("LoadPictureFile rose.bmp"));
    services.OnPictureRead();
    EXPECT_TRUE(Fake().Heard("OnPictureRead"));

    // The view's refusal has to stop the save before anything is written: DoSave answers FALSE and
    // no file appears on disk.
    Fake().keepUnsavedPicture = FALSE;
    const std::string design = Dir() + "/kept.pes";
    EXPECT_FALSE(doc->DoSave(design.c_str(), TRUE));
    EXPECT_TRUE(Fake().Heard("QuerySavePicture"));
    EXPECT_FALSE(std::filesystem::exists(design));

    doc->DeleteContents();
    EXPECT_TRUE(Fake().Heard("ClearBackgroundImage"));
    // The display mode was set to 2 above, so 4 is the value that emptying the design brings back.
    EXPECT_EQ(services.GetPictureDisplayMode(), 4);
}

// ---- the ribbon's defaults in the document ----

namespace {

// A design document without a window, its defaults taken as at a start.
struct CWindowlessDesignDoc {
    // The order matters. The colour tables are filled before the services receive them, the
    // document must exist before the services are built on it, and both sets of services are in
    // place before LoadProfileDefaults reads through them.
    CWindowlessDesignDoc() {
        colData.InitColorDB_Glyphwright();
        doc = std::make_unique<CHoopdeskDoc>();
        windowless = std::make_unique<CWindowlessServices>(*doc, 1033, colData);
        doc->SetDocServices(host);
        doc->SetDesignServices(windowless->Services());
        doc->LoadProfileDefaults();
    }
    // The document goes first: it writes its colours back through the services.
    ~CWindowlessDesignDoc() { doc.reset(); }
    // The services are built on this object's own document and colours, so a copy would be tied to
    // the first object.
    CWindowlessDesignDoc(const CWindowlessDesignDoc&) = delete;
    CWindowlessDesignDoc& operator=(const CWindowlessDesignDoc&) = delete;
    // Looks a colour up in the current chart, so expectations hold whatever thread numbers that
    // chart uses.
    UINT Nearest(COLORREF color) const { return colData.GetNearestColorID(colData.GetCurrentChart(), color); }

    // Declared before windowless and doc, which use it, and therefore destroyed after them.
    CColData colData;
    CWindowlessDocServices host;
    std::unique_ptr<CWindowlessServices> windowless;
    std::unique_ptr<CHoopdeskDoc> doc;
};

// Each default of the ribbon and the document's member that is its one home.
struct DefaultHome {
    // A pointer to member, which lets one loop read and write any default as defaults.*home.field.
    int CSewDefaults::*field;
    const char* name;
    // Reads the document directly, past the adapter, so a value stored in the wrong place shows
    // up.
    int (*member)(const CHoopdeskDoc&);
};
// Makes one row from a field and an expression pasted after "d.", so a call such as
// m_Attr.GetInt(...) works as well as a plain member. The conversion to int gives flags, kinds and
// colours one type to compare, and the lambda captures nothing because it becomes a function
// pointer.
#define HOME(field, member)                                                                                  \
    {                                                                                                        \
        &CSewDefaults::field, #field, [](const CHoopdeskDoc& d) { return int(d.member); }                    \
    }
// The position of a row is also its index in the vector MembersOf returns. A default without a row
// is not covered by the loop test below.
const DefaultHome kHomes[] = {
    HOME(lineSew, m_PathSewing.m_bLineSew),
    HOME(lineKind, m_PathSewing.m_LineKind),
    HOME(lineColor, m_PathSewing.m_nLineColor),
    HOME(regionSew, m_PathSewing.m_bRegionSew),
    HOME(regionKind, m_PathSewing.m_RegionKind),
    HOME(regionColor, m_PathSewing.m_nRegionColor),
    HOME(regionColor2, m_PathSewing.m_Attr.GetInt(PathAttr::RegionColor2)),
    HOME(regionGradation, m_PathSewing.m_Attr.GetInt(PathAttr::RegionGradation)),
    HOME(regionUseColor2, m_PathSewing.m_Attr.GetInt(PathAttr::RegionUseColor2)),
    HOME(punchKind, m_PunchSewing.m_BlockKind),
    HOME(punchColor, m_PunchSewing.m_nColor),
    HOME(textFont, m_TextDefaults.m_nFontType[0]),
    HOME(smallTextFont, m_TextDefaults.m_nFontType[1]),
    HOME(monogramFont, m_TextDefaults.m_nFontType[2]),
    HOME(textSize, m_TextDefaults.m_nLetterSize[0]),
    HOME(smallTextSize, m_TextDefaults.m_nLetterSize[1]),
    HOME(monogramSize, m_TextDefaults.m_nLetterSize[2]),
    // The letters' unkeyed pairs: region sewing, line sewing, line kind; the region kinds.
    HOME(textRegionSew, m_TextDefaults.m_nPairs[0][0]),
    HOME(monogramRegionSew, m_TextDefaults.m_nPairs[0][1]),
    HOME(textLineSew, m_TextDefaults.m_nPairs[1][0]),
    HOME(monogramLineSew, m_TextDefaults.m_nPairs[1][1]),
    HOME(textLineKind, m_TextDefaults.m_nPairs[2][0]),
    HOME(monogramLineKind, m_TextDefaults.m_nPairs[2][1]),
    HOME(textRegionKind, m_TextDefaults.m_nInputLast[0]),
    HOME(monogramRegionKind, m_TextDefaults.m_nInputLast[1]),
    HOME(textLineColor, m_nTextLineColor),
    HOME(monogramLineColor, m_nMonogramLineColor),
    HOME(textRegionColor, m_nTextRegionColor),
    HOME(monogramRegionColor, m_nMonogramRegionColor),
    HOME(smallTextRegionColor, m_nSmallTextRegionColor),
    HOME(cornerRadius, m_nCornerRadius),
};
#undef HOME

// Takes a snapshot of all the listed members in the order of kHomes, so that two snapshots can be
// compared whole.
std::vector<int> MembersOf(const CHoopdeskDoc& doc) {
    std::vector<int> members;
    for (const DefaultHome& home : kHomes)
        members.push_back(home.member(doc));
    return members;
}

} // namespace

// The defaults are read through the adapter, so this checks the values the ribbon is given and not
// just the members behind them.
TEST(DocumentDefaults, ANewDocumentShowsTheDefaultsNewObjectsTake) {
    CWindowlessDesignDoc w;
    const CSewDefaults d = CDocumentAdapter(*w.doc).GetSewDefaults();
    // Outlines sew a zigzag line and a filled region; punched objects sew satin blocks.
    EXPECT_TRUE(d.lineSew);
    EXPECT_EQ(d.lineKind, LINE_ZIGZAG);
    EXPECT_TRUE(d.regionSew);
    EXPECT_EQ(d.regionKind, REGION_FILL);
    // The flags are joined with ||, so either one being set fails the check.
    EXPECT_FALSE(d.regionGradation || d.regionUseColor2);
    EXPECT_EQ(d.punchKind, REGION_SATIN);
    // Letters sew their satin regions, no line, and a running line when it is switched on.
    EXPECT_TRUE(d.textRegionSew && d.monogramRegionSew);
    EXPECT_FALSE(d.textLineSew || d.monogramLineSew);
    EXPECT_EQ(d.textLineKind, LINE_RUN);
    EXPECT_EQ(d.monogramLineKind, LINE_RUN);
    EXPECT_EQ(d.textRegionKind, REGION_SATIN);
    EXPECT_EQ(d.monogramRegionKind, REGION_SATIN);
    // The order is text, small text, monogram, the same as the indexes 0, 1 and 2 of m_nFontType.
    EXPECT_EQ(std::vector<int>({d.textFont, d.smallTextFont, d.monogramFont}),
              std::vector<int>({0, 300, 400}));
    // Sizes are stored as ten times the number shown: the text size of 100 appears in the size
    // combo as "10.0".
    EXPECT_EQ(std::vector<int>({d.textSize, d.smallTextSize, d.monogramSize}),
              std::vector<int>({100, 50, 300}));
    EXPECT_EQ(d.cornerRadius, 100);
    // The first start's colours: the current chart's threads nearest to black, red and yellow.
    const int black = int(w.Nearest(RGB(0, 0, 0))), red = int(w.Nearest(RGB(255, 0, 0)));
    // The three line colours are compared in one go with a vector holding the same thread three
    // times.
    EXPECT_EQ(std::vector<int>({d.lineColor, d.textLineColor, d.monogramLineColor}),
              std::vector<int>(3, black));
    EXPECT_EQ(std::vector<int>({d.regionColor, d.punchColor, d.textRegionColor, d.monogramRegionColor,
                                d.smallTextRegionColor}),
              std::vector<int>(5, red));
    EXPECT_EQ(d.regionColor2, int(w.Nearest(RGB(255, 255, 0))));
}

TEST(DocumentDefaults, TheAdapterIsTheDesignOutputOfDrivesAndLinkFolders) {
    CWindowlessDesignDoc w;
    w.doc->SetTitle("rose");
    CDocumentAdapter adapter(*w.doc);
    // The calls go through the interface, so the adapter's overrides are what answers.
    const IDesignOutput& output = adapter;
    EXPECT_EQ(output.GetDesignTitle(), "rose");
    // A new design's page and hoop take a send to the link program.
    EXPECT_FALSE(output.IsCustomPage());
    EXPECT_FALSE(output.IsLinkRefusedHoop());
    EXPECT_FALSE(output.HasCutworkLines());
}

// Changes one default per round through the adapter and compares the whole snapshot. A write that
// misses its member, or touches a second one, breaks the comparison, and the row's name tells
// which default did it.
TEST(DocumentDefaults, EachRibbonDefaultChangesItsOwnMemberOfTheDocumentAndNoOther) {
    CWindowlessDesignDoc w;
    CDocumentAdapter adapter(*w.doc);
    // Raised before each use, so the rows get 1001, 1002 and so on. No two rows share a number,
    // and a value that lands in another row's member cannot pass unnoticed.
    int value = 1000;
    for (const DefaultHome& home : kHomes) {
        // Taken anew in each round, because the values written in earlier rounds stay in the
        // document.
        std::vector<int> expected = MembersOf(*w.doc);
        CSewDefaults defaults = adapter.GetSewDefaults();
        defaults.*home.field = ++value;
        adapter.SetSewDefaults(defaults);
        // The distance from the start of the table is the row's index. This works only because the
        // loop takes home by reference; a copy would have an unrelated address.
        expected[size_t(&home - kHomes)] = value;
        EXPECT_EQ(MembersOf(*w.doc), expected) << home.name;
        EXPECT_EQ(adapter.GetSewDefaults().*home.field, value) << home.name;
    }
    // What new outlines take is the same record.
    EXPECT_EQ(int(w.doc->GetDefaultSewing().m_LineKind), adapter.GetSewDefaults().lineKind);
}

// ---- the document in the running editor ----

namespace {

// Starts the editor before each test with a real combo for the sewing kinds and with fake thread
// buttons and font combo, whose contents the tests can read and set.
class DesignInFrameTest : public DocumentHostTest {
protected:
    void SetUp() override {
        DocumentHostTest::SetUp();
        Fake().viewOrigin = CPoint(-40000, -40000);
        CEditorParts parts = Parts();
        parts.makeSewKindCombo = [](UINT id, int listType, int width) {
            return static_cast<CMFCRibbonBaseElement*>(new CSewAtterRibbonComboBox(id, listType, width));
        };
        parts.makeThreadButton = [](UINT id, LPCTSTR text, int small, int large) {
            return static_cast<CMFCRibbonBaseElement*>(new CFakeThreadButton(id, text, small, large));
        };
        parts.makeFontCombo = [](UINT id, int width) {
            return static_cast<CMFCRibbonBaseElement*>(new CFakeFontCombo(id, width));
        };
        // Kept as a copy, since the local one is moved into Start and Restart needs the same parts
        // again.
        m_parts = parts;
        ASSERT_TRUE(Start(std::move(parts)));
    }
    // Ends the running editor and starts a new one over the same profile. Document pointers taken
    // before this call must not be used after it.
    void Restart() {
        Stop();
        ASSERT_TRUE(Start(m_parts));
    }
    // The outline tool with its category in front; the text tool likewise.
    void OutlineTool() {
        // The command selects the tool, the update then works out the category, and only after
        // that can the current category be brought to the front.
        Frame()->SendMessage(WM_COMMAND, FrameIds::ShapeGallery);
        Frame()->UpdateRibbonContext(FALSE);
        Frame()->ShowContextCategory(Frame()->GetCurrentContextCategory(), TRUE);
    }
    void TextTool() {
        Frame()->SelectGalleryItem(FrameIds::TextGallery, 0);
        Frame()->SendMessage(WM_COMMAND, FrameIds::TextGallery);
        // The test sets the fake view's tool itself, ahead of the update, so that the category is
        // worked out with the text tool current.
        Fake().currentTool = 6;
        Frame()->UpdateRibbonContext(FALSE);
        Frame()->ShowContextCategory(Frame()->GetCurrentContextCategory(), TRUE);
    }
    // Null when the ribbon has no such element or when it is not a combo box.
    CMFCRibbonComboBox* Combo(UINT id) {
        return dynamic_cast<CMFCRibbonComboBox*>(Frame()->GetRibbonBar().FindByID(id, TRUE));
    }
    // Several elements can share one command ID, so the item is selected in each combo found. The
    // command is then sent once, as a user's choice would send it.
    void Choose(UINT id, int item) {
        CMFCRibbonElementArray elements;
        Frame()->GetRibbonBar().GetElementsByID(id, elements);
        for (INT_PTR i = 0; i < elements.GetSize(); ++i)
            if (auto* combo = dynamic_cast<CMFCRibbonComboBox*>(elements[i]))
                combo->SelectItem(item);
        Frame()->SendMessage(WM_COMMAND, id);
    }
    CFakeFontCombo* FontCombo() {
        return dynamic_cast<CFakeFontCombo*>(Frame()->GetRibbonBar().FindByID(302, FALSE));
    }
    // Returns the swatches of the first fake thread button with this ID. Without one the result is
    // empty, which fails against the single colour the tests expect.
    std::vector<COLORREF> Swatches(UINT id) {
        CMFCRibbonElementArray elements;
        Frame()->GetRibbonBar().GetElementsByID(id, elements);
        for (INT_PTR i = 0; i < elements.GetSize(); ++i)
            if (auto* button = dynamic_cast<CFakeThreadButton*>(elements[i]))
                return button->swatches;
        return {};
    }
    // Turns a thread's ID into the colour a swatch shows; Nearest goes the other way.
    COLORREF Rgb(UINT id) { return App().m_ColData.GetRGBValue(id); }
    UINT Nearest(COLORREF color) {
        return App().m_ColData.GetNearestColorID(App().m_ColData.GetCurrentChart(), color);
    }

    CEditorParts m_parts;
};

} // namespace

TEST_F(DesignInFrameTest, TheEditorStartsWithAnEmptyDesignAndTheRibbonShowsTheDocumentsDefaults) {
    CHoopdeskDoc* doc = Document();
    ASSERT_NE(doc, nullptr);
    EXPECT_TRUE(doc->m_ObjList.IsEmpty());
    EXPECT_TRUE(doc->m_SewOrderList.IsEmpty());
    EXPECT_EQ(App().GetEditorDocument(), App().EditorDocumentOf(doc));

    OutlineTool();
    ASSERT_TRUE(ContextRules::IsOutlineCategory(Frame()->GetCurrentContextCategory()));
    // The combos are looked up only after the outline category is in front, and checked here
    // because the next lines dereference them.
    ASSERT_NE(Combo(312), nullptr);
    ASSERT_NE(Combo(314), nullptr);
    EXPECT_EQ(Combo(312)->GetCurSel(), ComboIndexFromLineKind(LINE_ZIGZAG));
    EXPECT_EQ(Combo(314)->GetCurSel(), ComboIndexFromRegionKind(REGION_FILL));
    EXPECT_EQ(Swatches(313), std::vector<COLORREF>{Rgb(doc->m_PathSewing.m_nLineColor)});
    EXPECT_EQ(Swatches(315), std::vector<COLORREF>{Rgb(doc->m_PathSewing.m_nRegionColor)});

    TextTool();
    ASSERT_EQ(Frame()->GetCurrentContextCategory(), ContextRules::ContextText);
    ASSERT_NE(FontCombo(), nullptr);
    EXPECT_EQ(FontCombo()->m_font, doc->m_TextDefaults.m_nFontType[0]);
    EXPECT_EQ(CString(Combo(1122)->GetEditText()), CString("10.0"));
    EXPECT_EQ(Swatches(315), std::vector<COLORREF>{Rgb(doc->m_nTextRegionColor)});
}

// Follows a line kind, a line colour and a font from the ribbon into the document, then through a
// new design and finally through a restart.
TEST_F(DesignInFrameTest, ARibbonChangeLandsInTheDocumentAndTheNextDesignShowsIt) {
    CHoopdeskDoc* doc = Document();
    ASSERT_NE(doc, nullptr);
    const UINT blue = Nearest(RGB(0, 0, 255));
    OutlineTool();
    Choose(312, ComboIndexFromLineKind(LINE_TRIPLE));
    EXPECT_EQ(doc->m_PathSewing.m_LineKind, LINE_TRIPLE);
    // The 0 sends the colour to the line, as the member checked next shows.
    Frame()->ApplyThreadColor(0, int(blue));
    EXPECT_EQ(doc->m_PathSewing.m_nLineColor, blue);
    TextTool();
    // The fake combo only holds the value; the frame picks it up when the combo's command arrives.
    FontCombo()->m_font = 5;
    Frame()->SendMessage(WM_COMMAND, 302);
    EXPECT_EQ(doc->m_TextDefaults.m_nFontType[0], 5);
    EXPECT_EQ(ProfileInt("Hoopdesk", "FontType"), 5);

    // A new design empties the document and keeps its defaults.
    App().OnFileNew();
    // The same object must come back, since a new design empties the document instead of replacing
    // it. The pointer therefore stays valid here, but not past the restart below.
    ASSERT_EQ(Document(), doc);
    OutlineTool();
    EXPECT_EQ(Combo(312)->GetCurSel(), ComboIndexFromLineKind(LINE_TRIPLE));
    EXPECT_EQ(Swatches(313), std::vector<COLORREF>{Rgb(blue)});
    // Overwrites the font the combo still holds, so the 5 expected below has to be put there again
    // from the document.
    FontCombo()->m_font = -1;
    TextTool();
    EXPECT_EQ(FontCombo()->m_font, 5);

    // The next start's document: the colour and the font come back from the profile.
    Restart();
    // Fetched again because the earlier document ended with the stopped editor.
    doc = Document();
    ASSERT_NE(doc, nullptr);
    EXPECT_EQ(doc->m_PathSewing.m_nLineColor, blue);
    EXPECT_EQ(doc->m_TextDefaults.m_nFontType[0], 5);
    OutlineTool();
    EXPECT_EQ(Swatches(313), std::vector<COLORREF>{Rgb(blue)});
}

TEST_F(DesignInFrameTest, TheStitchColourButtonOpensTheColourPaneForTheRegionOnce) {
    CHoopdeskDoc* doc = Document();
    ASSERT_NE(doc, nullptr);
    // Remembers how many calls the fake has logged, so that those made during the start are not
    // counted.
    const size_t mark = Fake().calls.size();
    // The frame routes the button's command to the document, which hands it back.
    ASSERT_TRUE(doc->OnCmdMsg(8952, CN_COMMAND, nullptr, nullptr));
    const std::vector<std::string> heard(Fake().calls.begin() + std::ptrdiff_t(mark), Fake().calls.end());
    // The command travels from the document to the frame, so a count of exactly one also rules out
    // its being handled twice on the way.
    EXPECT_EQ(std::count(heard.begin(), heard.end(), std::string("color.Target region")), 1);
    EXPECT_EQ(std::count(heard.begin(), heard.end(), std::string("color.Target line")), 0);
}

TEST_F(DesignInFrameTest, TheFontsFaceFollowsTheChosenFont) {
    CHoopdeskDoc* doc = Document();
    ASSERT_NE(doc, nullptr);
    TextTool();
    // Zeroed first, so the fields not set below have known values.
    LOGFONT face{};
    std::strcpy(face.lfFaceName, "Serif");
    face.lfWeight = 700;
    // Font -1 goes with a face: the document takes both the number and the face name, and the name
    // also reaches the profile.
    FontCombo()->m_font = -1;
    FontCombo()->m_face = face;
    Frame()->SendMessage(WM_COMMAND, 302);
    EXPECT_EQ(doc->m_TextDefaults.m_nFontType[0], -1);
    EXPECT_STREQ(doc->m_TextLogFont.lfFaceName, "Serif");
    EXPECT_EQ(doc->m_TextLogFont.lfWeight, 700);
    EXPECT_EQ(ProfileString("Hoopdesk", "FontTTFName"), "Serif");
    // Any other font leaves the face.
    FontCombo()->m_face.reset();
    FontCombo()->m_font = 3;
    Frame()->SendMessage(WM_COMMAND, 302);
    EXPECT_EQ(doc->m_TextDefaults.m_nFontType[0], 3);
    // After font 3 the earlier "Serif" and 700 are gone: the document's face name is empty and its
    // weight is 400.
    EXPECT_STREQ(doc->m_TextLogFont.lfFaceName, "");
    EXPECT_EQ(doc->m_TextLogFont.lfWeight, 400);

    // The document's font command took its face already: the frame keeps it.
    LOGFONT chosen{};
    std::strcpy(chosen.lfFaceName, "Mono");
    doc->SetTextLogFont(&chosen);
    // The combo offers "Serif" while the document already holds "Mono". Only a frame that leaves
    // the document's face alone gives "Mono" at the end.
    FontCombo()->m_font = -1;
    FontCombo()->m_face = face;
    doc->DocServices().ApplyTrueTypeFont(chosen);
    EXPECT_EQ(doc->m_TextDefaults.m_nFontType[0], -1);
    EXPECT_STREQ(doc->m_TextLogFont.lfFaceName, "Mono");
}

TEST_F(DesignInFrameTest, TheReferenceWindowShowsTheDocumentsPageAndObjects) {
    CHoopdeskDoc* doc = Document();
    ASSERT_NE(doc, nullptr);
    // A flat line and a box on the page: the flat one widens the extent too.
    const CRect page = doc->m_WrkSheet.GetSheetRect();
    const CPoint at = page.TopLeft();
    const CDesignServices& services = doc->GetDesignServices();
    // The first box has no height, top and bottom both being 300, so an extent that skipped empty
    // rectangles would start at 550, 400 instead of 200, 300.
    for (CRect bound : {CRect(200, 300, 400, 300), CRect(550, 400, 600, 500)}) {
        // The boxes are given relative to the page's top left corner and moved onto it here.
        bound.OffsetRect(at);
        auto* object = new CEmbRect(services, bound, FALSE);
        *object->GetBoundRect() = bound;
        doc->m_ObjList.AddTail(object);
    }
    Frame()->SendMessage(WM_COMMAND, ReferenceIds::ToggleCommand);
    CReferenceWindow* window = Frame()->GetReferenceWindow();
    ASSERT_NE(window, nullptr);
    // Gives the new window a chance to lay itself out and paint before its size and pixels are
    // read.
    UiTest::ProcessEvents();
    CReferenceView* view = window->GetView();
    ASSERT_NE(view, nullptr);
    CRect client;
    view->GetClientRect(&client);
    // Puts a mapping's origin and extent into one rectangle, so that two mappings can be compared
    // at once.
    const auto extent = [](const ReferenceRules::CMapping& m) {
        return CRect(m.windowOrigin, m.windowExtent);
    };
    // Maps an empty rectangle at the design point to device coordinates and reads the pixel at its
    // corner.
    const auto pixel = [&](CPoint design) {
        const CPoint device = view->DesignToDeviceRect(CRect(design, design)).TopLeft();
        return UiTest::Pixel(view, device.x, device.y);
    };

    // The page view: the page with its margin, the stock palette's grey around the hoop and its
    // white inside.
    ReferenceRules::CMapping mapping;
    ASSERT_TRUE(view->GetMapping(mapping));
    CRect margin = page;
    // A twentieth of the page is added on each side. The grey pixel is read a fortieth outside the
    // left edge, halfway into that margin: with a width of 1000 the margin is 50 and the point
    // lies 25 out.
    margin.InflateRect(page.Width() / 20, page.Height() / 20);
    EXPECT_EQ(extent(mapping), extent(ReferenceRules::FitToClient(margin, client.Size())));
    EXPECT_EQ(pixel(CPoint(page.left - page.Width() / 40, page.CenterPoint().y)), RGB(192, 192, 192));
    EXPECT_EQ(pixel(page.CenterPoint()), RGB(255, 255, 255));

    // The objects view: the objects with their margin on the hoop's colour.
    window->SendMessage(WM_COMMAND, ReferenceIds::ObjectViewCommand);
    UiTest::ProcessEvents();
    ASSERT_TRUE(view->GetMapping(mapping));
    // The two boxes together span 200 to 600 and 300 to 500; a margin of 20 on each side gives
    // this rectangle.
    CRect objects(180, 280, 620, 520);
    objects.OffsetRect(at);
    EXPECT_EQ(extent(mapping), extent(ReferenceRules::FitToClient(objects, client.Size())));
    // The point is 10 inside the margin's left edge at 180 and 10 short of the first box at 200,
    // so it shows the background and no object.
    EXPECT_EQ(pixel(at + CPoint(190, 400)), RGB(255, 255, 255));
}

