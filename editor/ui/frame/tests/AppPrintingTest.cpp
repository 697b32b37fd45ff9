// The application's printer services: the paper of the current printer in millimetres, the
// printer turned for actual-size printing of the 160 x 260 mm page, and the print settings
// command with its dialog faked.
#include "editor/ui/frame/tests/FrameFixture.h"

#include "platform/core/memory/GlobalMemory.h"
#include "platform/gdi/objects/GdiTypes.h"
#include "platform/ui/printing/PrintDialog.h"

#include <cstring>

namespace {

// The PDF file printer's blocks as a program makes them.
HGLOBAL MakePdfPrinterNames() {
    // The array sizes include the closing zeros, so the strings can be laid end to end behind the
    // header. With the 8-byte DEVNAMES the offsets are 8, 8 + 4 = 12 and 12 + 9 = 21.
    const char driver[] = "PDF", device[] = "PDF file", output[] = "";
    // GHND gives a movable, zeroed block: it has to be locked to get a pointer, and the member not
    // set below, wDefault, stays 0.
    HGLOBAL block = GlobalAlloc(GHND, sizeof(DEVNAMES) + sizeof driver + sizeof device + sizeof output);
    auto* bytes = static_cast<char*>(GlobalLock(block));
    auto* names = reinterpret_cast<DEVNAMES*>(bytes);
    names->wDriverOffset = WORD(sizeof(DEVNAMES));
    names->wDeviceOffset = WORD(sizeof(DEVNAMES) + sizeof driver);
    names->wOutputOffset = WORD(sizeof(DEVNAMES) + sizeof driver + sizeof device);
    std::memcpy(bytes + names->wDriverOffset, driver, sizeof driver);
    std::memcpy(bytes + names->wDeviceOffset, device, sizeof device);
    std::memcpy(bytes + names->wOutputOffset, output, sizeof output);
    GlobalUnlock(block);
    return block;
}

// The fields argument says which members a reader may rely on. Paper and orientation are filled in
// regardless, so a caller can leave out DM_ORIENTATION and still have a value there that should be
// ignored.
HGLOBAL MakePdfPrinterMode(short paper, short orientation, DWORD fields = DM_ORIENTATION | DM_PAPERSIZE) {
    DEVMODE mode{};
    // The same device name as in MakePdfPrinterNames, so that both blocks describe one printer.
    std::strcpy(mode.dmDeviceName, "PDF file");
    mode.dmSize = WORD(sizeof(DEVMODE));
    mode.dmFields = fields | DM_PRINTQUALITY | DM_COPIES;
    mode.dmPaperSize = paper;
    mode.dmOrientation = orientation;
    mode.dmPrintQuality = 300;
    mode.dmCopies = 1;
    HGLOBAL block = GlobalAlloc(GHND, sizeof(DEVMODE));
    std::memcpy(GlobalLock(block), &mode, sizeof mode);
    GlobalUnlock(block);
    return block;
}

// Reads through a copy and unlocks again; the block stays allocated, so the handle remains usable
// by whoever holds it.
short OrientationOf(HGLOBAL block) {
    DEVMODE mode{};
    std::memcpy(&mode, GlobalLock(block), sizeof mode);
    GlobalUnlock(block);
    return mode.dmOrientation;
}

// The name becomes the suffix of the generated test's name, so it must be unique in the suite and
// made of letters and digits.
struct PaperCase {
    const char* name;
    short paper;
    short orientation;
    CSize millimetres;
};

class PrinterPaperTest : public HoopdeskTest, public ::testing::WithParamInterface<PaperCase> {};

// Expects the size of the whole sheet as it is turned: A4 gives 210 x 297 in portrait and 297 x
// 210 in landscape.
TEST_P(PrinterPaperTest, PhysicalPageInWholeMillimetres) {
    const PaperCase& c = GetParam();
    ASSERT_TRUE(Start(FakeParts()));
    App().SelectPrinter(MakePdfPrinterNames(), MakePdfPrinterMode(c.paper, c.orientation));
    EXPECT_EQ(App().GetPrinterPaperSize(), c.millimetres);
}

// Letter is 215.9 x 279.4 mm: halves and below round as the nearest millimetre.
INSTANTIATE_TEST_SUITE_P(Papers, PrinterPaperTest,
                         ::testing::Values(PaperCase{"A4", DMPAPER_A4, DMORIENT_PORTRAIT, CSize(210, 297)},
                                           PaperCase{"A4Landscape", DMPAPER_A4, DMORIENT_LANDSCAPE, CSize(297, 210)},
                                           PaperCase{"Letter", DMPAPER_LETTER, DMORIENT_PORTRAIT, CSize(216, 279)},
                                           PaperCase{"A3", DMPAPER_A3, DMORIENT_PORTRAIT, CSize(297, 420)}),
                         [](const ::testing::TestParamInfo<PaperCase>& info) { return std::string(info.param.name); });

// The before value is the orientation in the printer's block and after the one expected there once
// the application has adjusted it. The fields value lets a case declare the orientation member not
// valid.
struct OrientationCase {
    const char* name;
    BOOL hoop2;
    int actualSize;
    CSize sheet;
    DWORD fields;
    short before;
    short after;
};

class PrintOrientationTest : public HoopdeskTest, public ::testing::WithParamInterface<OrientationCase> {};

TEST_P(PrintOrientationTest, TallHoopAtActualSize) {
    const OrientationCase& c = GetParam();
    ASSERT_TRUE(Start(FakeParts()));
    Fake().hoop2 = c.hoop2;
    Fake().sheetSize = c.sheet;
    App().m_bPrintActualSize = c.actualSize;
    // The handle is kept because the check below reads this same block: the application is
    // expected to turn the printer in place, not in a copy.
    HGLOBAL mode = MakePdfPrinterMode(DMPAPER_A4, c.before, c.fields);
    App().SelectPrinter(MakePdfPrinterNames(), mode);
    App().AdjustPrintOrientation();
    EXPECT_EQ(OrientationOf(mode), c.after);
}

// The same bits as the default argument of MakePdfPrinterMode, named because each case has to
// state its fields.
constexpr DWORD kWithOrientation = DM_ORIENTATION | DM_PAPERSIZE;
constexpr short kPortrait = DMORIENT_PORTRAIT;
constexpr short kLandscape = DMORIENT_LANDSCAPE;

// The first four cases cover both sheet directions, each with a printer that must turn and one
// that already fits. The last four each break one condition: actual size, the hoop, the sheet size
// or the valid orientation field. Three of them keep the tall 160 x 260 sheet on a landscape
// printer, where an unwanted turn to portrait would show.
INSTANTIATE_TEST_SUITE_P(
    Cases, PrintOrientationTest,
    ::testing::Values(
        OrientationCase{"TallOnLandscapeTurnsPortrait", TRUE, 1, CSize(160, 260), kWithOrientation, kLandscape, kPortrait},
        OrientationCase{"TallOnPortraitStays", TRUE, 1, CSize(160, 260), kWithOrientation, kPortrait, kPortrait},
        OrientationCase{"WideOnPortraitTurnsLandscape", TRUE, 1, CSize(260, 160), kWithOrientation, kPortrait, kLandscape},
        OrientationCase{"WideOnLandscapeStays", TRUE, 1, CSize(260, 160), kWithOrientation, kLandscape, kLandscape},
        OrientationCase{"NotActualSize", TRUE, 0, CSize(160, 260), kWithOrientation, kLandscape, kLandscape},
        OrientationCase{"AnotherHoop", FALSE, 1, CSize(160, 260), kWithOrientation, kLandscape, kLandscape},
        OrientationCase{"OtherSizeOfTheHoop", TRUE, 1, CSize(130, 180), kWithOrientation, kLandscape, kLandscape},
        OrientationCase{"OrientationFieldNotValid", TRUE, 1, CSize(160, 260), DM_PAPERSIZE, kLandscape, kLandscape}),
    [](const ::testing::TestParamInfo<OrientationCase>& info) { return std::string(info.param.name); });

// The settings dialog answers without showing, as the user would have left it.
class CFakePrintSettingsDialog : public CPrintDialog, public IPrintSettingsDialog {
public:
    // Carries data both ways: the test sets result, action and out beforehand, and the dialog
    // fills in the rest for the test to check afterwards.
    struct Script {
        INT_PTR result = IDOK;
        int action = 0;
        CPrintSettings out;
        // What the dialog was given.
        CPrintSettings in;
        DWORD flags = 0;
        LPCTSTR setupTemplate = nullptr;
        bool shown = false;
    };
    // TRUE builds the base class as a print setup dialog. The script is held by reference and must
    // outlive the dialog.
    explicit CFakePrintSettingsDialog(Script& script) : CPrintDialog(TRUE), m_script(script) {}
    // Records the flags and the template at the moment of showing, so changes the application
    // makes after constructing the dialog are included.
    INT_PTR DoModal() override {
        m_script.shown = true;
        m_script.flags = m_pd.Flags;
        m_script.setupTemplate = m_pd.lpSetupTemplateName;
        return m_script.result;
    }
    void SetSettings(const CPrintSettings& settings) override { m_script.in = settings; }
    CPrintSettings GetSettings() const override { return m_script.out; }
    int GetAction() const override { return m_script.action; }

private:
    Script& m_script;
};

class PrintSetupTest : public HoopdeskTest {
protected:
    // To be used in place of a plain Start, since the factory has to be among the parts at
    // startup. Each dialog it makes writes to the fixture's one script, so the record survives the
    // dialog.
    BOOL StartWithDialog() {
        CEditorParts parts = FakeParts();
        parts.makePrintSettingsDialog = [this] { return std::make_unique<CFakePrintSettingsDialog>(m_script); };
        return Start(std::move(parts));
    }
    CFakePrintSettingsDialog::Script m_script;
};

// The type is 1 before the dialog and 2 in its answer, so the checks can tell the settings handed
// in from those taken back.
TEST_F(PrintSetupTest, OkStoresTheSettingsButNotTheImageOffsets) {
    ASSERT_TRUE(StartWithDialog());
    App().m_nPrintType = 1;
    m_script.out.nType = 2;
    m_script.out.bSnowman = 1;
    m_script.out.bActualSize = 0;
    m_script.out.nImagePosX = 120;
    m_script.out.nImagePosY = -40;
    App().OnFilePrintSetup();
    ASSERT_TRUE(m_script.shown);
    EXPECT_EQ(m_script.in.nType, 1);
    // Masking with the three flags requires all of them and ignores any others that are set.
    EXPECT_EQ(m_script.flags & (PD_HIDEPRINTTOFILE | PD_USEDEVMODECOPIESANDCOLLATE | PD_ENABLESETUPTEMPLATE),
              PD_HIDEPRINTTOFILE | PD_USEDEVMODECOPIESANDCOLLATE | PD_ENABLESETUPTEMPLATE);
    EXPECT_EQ(m_script.setupTemplate, MAKEINTRESOURCE(1540));
    EXPECT_EQ(App().m_nPrintType, 2);
    // The offsets reach the application's members but must leave no profile entry, which the
    // nullopt checks below confirm.
    EXPECT_EQ(App().m_nPrintImagePosX, 120);
    EXPECT_EQ(App().m_nPrintImagePosY, -40);
    EXPECT_EQ(ProfileInt("Hoopdesk", "PrintType"), 2);
    EXPECT_EQ(ProfileInt("Hoopdesk", "PrintSnowman"), 1);
    EXPECT_EQ(ProfileInt("Hoopdesk", "PrintActualSize"), 0);
    EXPECT_EQ(ProfileInt("Hoopdesk", "PrintFlipImage"), 1);
    EXPECT_EQ(ProfileInt("Hoopdesk", "PrintImagePosX"), std::nullopt);
    EXPECT_EQ(ProfileInt("Hoopdesk", "PrintImagePosY"), std::nullopt);
}

TEST_F(PrintSetupTest, HowTheDialogWasLeftDecidesWhetherPrintingWasChosen) {
    // Where a change is expected, the value before differs from the value after, so a command that
    // did nothing would fail those rows.
    struct Case {
        INT_PTR result;
        int action;
        int chosenBefore;
        int chosenAfter;
    };
    // OK without print or preview leaves the choice as it was; cancel clears it.
    const Case cases[] = {{IDOK, 1, 0, 1}, {IDOK, 2, 0, 1}, {IDOK, 0, 1, 1}, {IDOK, 0, 0, 0}, {IDCANCEL, 1, 1, 0}};
    ASSERT_TRUE(StartWithDialog());
    // The print and preview commands the dialog asks for are not what is tested here.
    CWnd* const mainWindow = App().m_pMainWnd;
    // With no main window the commands have no target. The loop uses EXPECT, which carries on
    // after a failure, so the pointer is put back below in either case.
    App().m_pMainWnd = nullptr;
    for (const Case& c : cases) {
        m_script.result = c.result;
        m_script.action = c.action;
        App().m_bPrintChosen = c.chosenBefore;
        App().OnFilePrintSetup();
        EXPECT_EQ(App().m_bPrintChosen, c.chosenAfter) << "result " << c.result << " action " << c.action;
    }
    App().m_pMainWnd = mainWindow;
}

// The script offers type 3, so settings taken over despite the cancel would show as 3 instead of
// 0, or as a profile entry.
TEST_F(PrintSetupTest, CancelKeepsTheSettings) {
    ASSERT_TRUE(StartWithDialog());
    m_script.result = IDCANCEL;
    m_script.out.nType = 3;
    App().OnFilePrintSetup();
    EXPECT_EQ(App().m_nPrintType, 0);
    EXPECT_EQ(ProfileInt("Hoopdesk", "PrintType"), std::nullopt);
}

} // namespace
