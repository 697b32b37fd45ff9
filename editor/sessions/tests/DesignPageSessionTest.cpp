// The design page session: Design Settings from the ribbon, family B, a user hoop typed into the
// user hoop dialog and chosen, the shortest thread cut on the output page, OK; the page is the
// user hoop, the user hoop file holds it, undo takes the page back, and a saved design keeps it.
#include "editor/sessions/tests/FileSteps.h"
#include "editor/sessions/tests/SessionSupport.h"

#include "editor/ui/dialogs/options/RealSimuOptDialog.h"
#include "editor/model/document/HoopdeskDoc.h"
#include "editor/ui/frame/mainframe/MainFrame.h"
#include "editor/model/services/FrameIds.h"
#include "editor/ui/frame/app/HoopdeskApp.h"
#include "editor/ui/view/HoopdeskView.h"

#include "platform/framework/Ids.h"
#include "platform/framework/Keys.h"
#include "platform/framework/Styles.h"
#include "platform/ui/controls/ComboBox.h"
#include "platform/ui/controls/ListCtrl.h"
#include "platform/ui/controls/SliderCtrl.h"
#include "platform/ui/messages/Messages.h"
#include "platform/ui/resources/Resources.h"
#include "platform/ui/sheets/PropertySheet.h"

#include <QGuiApplication>
#include <QPixmap>
#include <QScreen>
#include <QToolTip>

#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <utility>

namespace {

// Command, page and control ids used by this session. Page ids find a page's dialog inside the
// sheet; control ids then find the controls on that page.
constexpr UINT kDesignSettings = 32787;
constexpr UINT kSizePage = 105, kOutputPage = 2720;
constexpr int kFamilyB = 1174, kUserHoops = 1746, kHoopList = 1643, kThreadCut = 2722, kRotate = 1745;
constexpr UINT kUserHoopTurnTip = 9721;
constexpr int kWidth = 7015, kHeight = 7012, kComment = 1748, kAdd = 1415;

// The nine values GetSheet hands out, held together so the page can be read at several moments and
// compared.
struct Page {
    int custom = 0, sheetId = 0, rotate = 0, partial = 0, bk = 0, pg = 0;
    UserHoopInfo hoop;
    CSize size;
    float overlap = 0;
};

// Reads the page as the document has it at this moment. Without a document the result is a Page of
// default values, so callers need no test of their own.
Page PageOf(CHoopdeskDoc* doc) {
    Page p;
    if (doc)
        doc->m_WrkSheet.GetSheet(&p.custom, &p.sheetId, &p.hoop, &p.rotate, &p.size, &p.partial, &p.overlap, &p.bk,
                                 &p.pg);
    return p;
}

// Reads in binary so that carriage returns are kept for an exact comparison. A file that cannot be
// opened gives an empty string.
std::string ReadText(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// On a real X server the whole screen with the dialog on it is kept in the output folder for a
// reviewer (the step pictures are taken after the dialogs have closed).
void KeepScreen(CEditorSession& s, const std::string& name) {
    if (QGuiApplication::platformName() != QLatin1String("xcb"))
        return;
    // Lets pending paints finish, so the picture shows the dialog after the last click.
    UiTest::ProcessEvents();
    if (QScreen* screen = QGuiApplication::primaryScreen()) {
        std::filesystem::create_directories(s.OutputFolder());
        screen->grabWindow(0).save(QString::fromStdString(s.OutputFolder() + "/" + name + ".png"));
    }
}

} // namespace

// Adds nothing to the base fixture; it only gathers the tests below under one name.
class Session20 : public EditorSessionTest {};

TEST_F(Session20, AUserHoopIsChosenKeptInItsFileUndoneAndSaved) {
    // Kept for the undo step, which has to bring back this sheet whatever the default page is.
    const Page before = PageOf(S().Document());
    int listLines = 0;
    S().Step("Design Settings: family B, a user hoop of 150 x 120 mm chosen, thread cut 2.0 mm", [&] {
        S().OnNextDialog([&](CWnd& sheet) {
            // The controls belong to the page's dialog inside the sheet and not to the sheet
            // itself, so the page is looked up first and the clicks go to it.
            CWnd* size = UiTest::ProgramSession::FindDialogBelow(&sheet, kSizePage);
            if (!S().Check(size != nullptr, "the sheet shows no size page"))
                return;
            KeepScreen(S(), "design-page-table-hoop");
            S().ClickControl(*size, kFamilyB);
            // Registered before the click on the user hoops button, since that click opens the
            // dialog this handler fills in.
            S().OnNextDialog([&](CWnd& hoops) {
                S().TypeIntoControl(hoops, kWidth, "150");
                S().TypeIntoControl(hoops, kHeight, "120");
                S().TypeIntoControl(hoops, kComment, "Test");
                S().ClickControl(hoops, kAdd);
                KeepScreen(S(), "user-hoops");
                S().ClickControl(hoops, IDOK);
            });
            S().ClickControl(*size, kUserHoops);
            auto* list = static_cast<CComboBox*>(size->GetDlgItem(kHoopList));
            listLines = list ? list->GetCount() : 0;
            // Family B's 16 hoops, then the user hoop.
            sessions::ChooseLine(S(), *size, kHoopList, 16);
            KeepScreen(S(), "design-page-size");
            // A user hoop does not turn: the pointer resting on the greyed box shows why.
            if (CWnd* turn = size->GetDlgItem(kRotate)) {
                S().Check(!turn->IsWindowEnabled(), "the turn box is live on a user hoop");
                CRect box;
                turn->GetWindowRect(&box);
                CPoint point = box.CenterPoint();
                ::SetCursorPos(int(point.x), int(point.y));
                // The order matters: the cursor call above needs the screen position, while the
                // moves below need the same point in the sheet's coordinates.
                sheet.ScreenToClient(&point);
                // The moves go to the sheet because a disabled control gets no mouse input of its
                // own. The second one is a pixel further on, so the pointer really changes place
                // over the box.
                S().Move(&sheet, point);
                S().Move(&sheet, point + CPoint(1, 0));
                // The expected words come from the string table and are not written out here, so a
                // changed text does not break the test.
                const QString why = QString::fromUtf8(AfxLoadString(kUserHoopTurnTip).GetString());
                S().WaitUntil(
                    "the greyed turn box's tip shows",
                    [&] { return QToolTip::isVisible() && QToolTip::text() == why; }, 3000);
                // Asks again after the wait in order to report the text that was actually shown
                // when it is not the expected one.
                S().Check(QToolTip::isVisible() && QToolTip::text() == why,
                          "the tip over the greyed turn box reads \"" + QToolTip::text().toStdString() +
                              "\"");
                KeepScreen(S(), "design-page-turn-tip");
                // The tip is taken away so that it does not lie over the next page and its
                // picture.
                QToolTip::hideText();
            }
            sessions::ClickSheetTab(S(), static_cast<CPropertySheet&>(sheet), 1);
            // Looked up only after its tab has been chosen, because a sheet creates a page's
            // window when the page is first shown.
            CWnd* output = UiTest::ProgramSession::FindDialogBelow(&sheet, kOutputPage);
            if (!S().Check(output != nullptr, "the sheet shows no output page"))
                return;
            S().TypeIntoControl(*output, kThreadCut, "2.0");
            KeepScreen(S(), "design-page-output");
            S().ClickControl(sheet, IDOK);
        });
        S().Command(kDesignSettings);
    });
    EXPECT_EQ(listLines, 17);
    const Page chosen = PageOf(S().Document());
    EXPECT_EQ(chosen.custom, 0);
    EXPECT_EQ(chosen.sheetId, 255);
    // The test types only the width, the height and the comment; the second pair of sizes, 59 and
    // 47, is filled in by the program.
    EXPECT_EQ(chosen.hoop, (UserHoopInfo{150, 120, 59, 47, "Test"}));
    // The length is kept in tenths of a millimetre, so 2.0 becomes 20.
    EXPECT_EQ(S().Document()->m_nMinimumThreadCutLength, 20);
    CString data;
    ASSERT_TRUE(S().App()->GetUserDataFolder(data));
    // Compared byte for byte: four numbers on one line, the comment on the next, a comma after
    // each value and CR LF at each line end.
    EXPECT_EQ(ReadText(CWrkSheet::UserHoopFilePath(data)), "150,120,59,47,\r\nTest,\r\n");

    S().Step("undo", [&] { S().Command(ID_EDIT_UNDO); });
    EXPECT_EQ(PageOf(S().Document()).sheetId, before.sheetId);
    // The redo is needed by what follows as well: the design saved next must have the user hoop as
    // its page.
    S().Step("redo", [&] { S().Command(ID_EDIT_REDO); });
    EXPECT_EQ(PageOf(S().Document()).sheetId, 255);

    const std::string path = S().DocumentsFolder() + "/userhoop.pes";
    // Messages are allowed only around saving and opening and are forbidden again afterwards, so a
    // message box elsewhere is not passed over.
    S().AllowMessages(true);
    S().Step("save the design", [&] { filesteps::SaveAsThroughDialog(S(), 0, path); });
    S().Check(std::filesystem::is_regular_file(path), "the design was not saved");
    // The new design stands between saving and opening, so the page read afterwards comes from the
    // file and not from the design still in memory.
    S().Step("begin a new design", [&] { S().Command(filesteps::kNewCommand); });
    S().Step("open the saved design", [&] { filesteps::OpenThroughDialog(S(), path); });
    S().AllowMessages(false);
    const Page reopened = PageOf(S().Document());
    EXPECT_EQ(reopened.sheetId, 255);
    EXPECT_EQ(reopened.hoop, chosen.hoop);
    EXPECT_EQ(S().Document()->m_WrkSheet.GetUserHoops().size(), 1u) << "the page read the user hoop file";
    EXPECT_EQ(S().FailureCount(), 0);
}

namespace {

constexpr UINT kOptions = 8966;
constexpr UINT kUnitPage = 8070, kCalibrationPage = 8081;
constexpr int kInchRadio = 8072, kMillimetreRadio = 8071, kCalibration = 8082;

} // namespace

// Options: inches on the unit page and 123.46 mm on the calibration page, OK: the view shows
// inches, the calibration is stored in tenths and the application takes it at once.
TEST_F(Session20, OptionPagesSetTheUnitAndTheCalibration) {
    // The later expectation of unit 1 means something only if the session starts at 0, so the test
    // stops here otherwise.
    ASSERT_EQ(S().View()->GetUnit(), 0);
    S().Step("Options: inches, calibration 123.46 mm, OK", [&] {
        S().OnNextDialog([&](CWnd& window) {
            auto& sheet = static_cast<CPropertySheet&>(window);
            // The tabs are chosen by number, 3 for the unit and 4 for the calibration. A page
            // added or removed would shift them, and this check then tells why.
            S().Check(sheet.GetPageCount() == 6, "the sheet has " + std::to_string(sheet.GetPageCount()) + " pages");
            sessions::ClickSheetTab(S(), sheet, 3);
            CWnd* unit = UiTest::ProgramSession::FindDialogBelow(&sheet, kUnitPage);
            if (!S().Check(unit != nullptr, "no unit page"))
                return;
            S().ClickControl(*unit, kInchRadio);
            KeepScreen(S(), "options-unit");
            // Both buttons are asked, since the choice is right only when the one goes on and the
            // other goes off.
            S().Check(unit->IsDlgButtonChecked(kInchRadio) == BST_CHECKED, "the inch button is not checked");
            S().Check(unit->IsDlgButtonChecked(kMillimetreRadio) == BST_UNCHECKED, "the millimetre button stays checked");
            sessions::ClickSheetTab(S(), sheet, 4);
            CWnd* calibration = UiTest::ProgramSession::FindDialogBelow(&sheet, kCalibrationPage);
            if (!S().Check(calibration != nullptr, "no calibration page"))
                return;
            S().TypeIntoControl(*calibration, kCalibration, "123.46");
            KeepScreen(S(), "options-calibration");
            S().ClickControl(sheet, IDOK);
        });
        S().Command(kOptions);
    });
    EXPECT_EQ(S().View()->GetUnit(), 1);
    // 123.46 mm is 1234.6 tenths and is rounded to 1235; cutting off the fraction would give 1234.
    EXPECT_EQ(S().App()->GetInt("SCValue", 0), 1235);
    // The running application holds the same value as a factor, 1235 / 1000 = 1.235, without a
    // restart.
    EXPECT_FLOAT_EQ(S().App()->GetCalibration(), 1.235f);
    EXPECT_EQ(S().FailureCount(), 0);
}

namespace {

constexpr UINT kRealisticView = 8402, kRealisticOptions = 470;

} // namespace

// The realistic view settings beside the realistic picture: a wider thread line, OK repaints the
// picture with it and leaves the dialog open; Cancel closes it; the command waits for that mode.
TEST_F(Session20, RealisticSettingsChangeTheRealisticPicture) {
    // The realistic view needs something to draw, or a change of line width would leave the
    // picture as it was.
    S().Step("choose the rectangle tool", [&] { S().ChooseGalleryItem(FrameIds::ShapeGallery, 0); });
    S().Step("drag a rectangle on the page", [&] { S().DragOnView(CPoint(700, 800), CPoint(1300, 1200)); });
    S().Step("Escape ends the rectangle tool", [&] { S().KeyOnView(VK_ESCAPE); });
    S().Check(!S().IsCommandEnabled(kRealisticOptions), "the settings are offered outside the realistic view");
    S().Step("the realistic view", [&] { S().Command(kRealisticView); });
    // Taken after the switch to the realistic view, so a difference later comes from the settings
    // and not from the change of view.
    const QImage before = S().Picture();
    // No handler is registered as for the other dialogs: this one does not block the command, and
    // the frame is asked for it once the step is over.
    S().Step("Realistic View Settings", [&] { S().Command(kRealisticOptions); });
    CRealSimuOptDialog* dialog = S().Frame()->RealisticOptions();
    ASSERT_NE(dialog, nullptr);
    // The command is greyed while the dialog is open as well as outside the realistic view, which
    // keeps it to one dialog at a time.
    S().Check(!S().IsCommandEnabled(kRealisticOptions), "a second dialog could be opened");
    S().Step("the line width to 9, brightness 0, OK", [&] {
        for (auto [id, position] : {std::pair{CRealSimuOptDialog::LineWidthId, 9}, std::pair{CRealSimuOptDialog::BrightnessId, 0}})
            S().MoveSlider(*dialog, int(id), position);
        KeepScreen(S(), "realistic-settings");
        S().ClickControl(*dialog, IDOK);
    });
    KeepScreen(S(), "realistic-settings-applied");
    EXPECT_EQ(S().App()->m_nRSLineWidth, 9);
    // The width must be in the stored profile as well as in the running application, so that OK
    // both applies and saves it.
    EXPECT_EQ(S().App()->GetProfileInt("Hoopdesk", "RSLineWidth", 0), 9u);
    // The same object has to be there still, not a dialog closed and opened anew; the lines below
    // go on using the pointer.
    ASSERT_EQ(S().Frame()->RealisticOptions(), dialog) << "OK leaves the dialog open";
    EXPECT_FALSE(dialog->GetDlgItem(IDOK)->IsWindowEnabled());
    const QImage after = S().Picture();
    EXPECT_NE(before, after) << "the realistic picture did not change";
    S().Step("Cancel", [&] { S().ClickControl(*dialog, IDCANCEL); });
    // From here on the dialog pointer may no longer be used; only the frame is asked.
    EXPECT_EQ(S().Frame()->RealisticOptions(), nullptr) << "Cancel closes it";
    EXPECT_TRUE(S().IsCommandEnabled(kRealisticOptions));
    EXPECT_EQ(S().FailureCount(), 0);
}

namespace {

constexpr int kOpenBrowse = 700, kBrowseList = 1958, kBrowsePreview = 423;

} // namespace

// Open, Browse in a folder of three designs, a damaged one and a FIFO named like a design: the
// three are shown as thumbnails, the opener's file comes up selected, Preview shows one large,
// and OK on another opens it.
TEST_F(Session20, BrowsingDesignsFromTheOpenDialogOpensTheChosenOne) {
    S().Step("choose the rectangle tool", [&] { S().ChooseGalleryItem(FrameIds::ShapeGallery, 0); });
    S().Step("drag a rectangle on the page", [&] { S().DragOnView(CPoint(700, 800), CPoint(1300, 1200)); });
    S().Step("Escape ends the rectangle tool", [&] { S().KeyOnView(VK_ESCAPE); });
    const std::string folder = S().DocumentsFolder() + "/browse";
    std::filesystem::create_directories(folder);
    S().AllowMessages(true);
    S().Step("save the design", [&] { filesteps::SaveAsThroughDialog(S(), 0, folder + "/one.pes"); });
    S().AllowMessages(false);
    // The test stops here without the first file, because copy_file throws when its source is
    // missing.
    ASSERT_TRUE(std::filesystem::is_regular_file(folder + "/one.pes"));
    std::filesystem::copy_file(folder + "/one.pes", folder + "/three.pes");
    std::filesystem::copy_file(folder + "/one.pes", folder + "/two.pes");
    // The extension and the first bytes look like a design, but no design follows, so the file can
    // only be left out by trying to read it.
    std::ofstream(folder + "/damaged.pes", std::ios::binary) << "#PES0001 not a design";
    // Opening a FIFO for reading waits until something opens it for writing, so a browser that
    // opened every matching name would hang here.
    ASSERT_EQ(::mkfifo((folder + "/fifo.pes").c_str(), 0600), 0);
    S().Step("begin a new design", [&] { S().Command(filesteps::kNewCommand); });

    int shown = -1;
    std::string selectedAtStart, previewed;
    S().Step("Open, the folder, Browse: preview two.pes, then OK on it", [&] {
        S().OnNextDialog([&](CWnd& dialog) {
            CWnd* name = dialog.GetDlgItem(filesteps::kNameBox);
            if (!S().Check(name != nullptr, "the Open dialog has no name box"))
                return;
            // The folder first, then its first design as the file the dialog has chosen.
            for (const std::string& typed : {folder, std::string("one.pes")}) {
                // The folder is typed and confirmed with OK, which makes the dialog go there. The
                // file name is typed without OK, as that would open the file and end the dialog
                // before Browse is used.
                S().TypeIntoControl(dialog, filesteps::kNameBox, typed.c_str());
                if (typed == folder)
                    S().ClickControl(dialog, IDOK);
            }
            // Our panel inside the file dialog holds the browse button.
            CWnd* panel = UiTest::ProgramSession::FindWindowBelow(
                &dialog, [](CWnd& window) { return window.GetDlgItem(kOpenBrowse) != nullptr; });
            if (!S().Check(panel != nullptr, "the Open dialog has no panel of ours"))
                return;
            // Registered before the browse button is clicked at the end of this handler, as the
            // click opens the browser.
            S().OnNextDialog([&](CWnd& browser) {
                auto* list = static_cast<CListCtrl*>(browser.GetDlgItem(kBrowseList));
                if (!S().Check(list != nullptr, "the browser has no list"))
                    return;
                shown = list->GetItemCount();
                // Read before anything is clicked, so it tells which design the browser selected
                // by itself. With no selection the string stays empty and the expectation fails.
                if (POSITION pos = list->GetFirstSelectedItemPosition())
                    selectedAtStart = list->GetItemText(list->GetNextSelectedItem(pos), 0).GetString();
                KeepScreen(S(), "browse-designs");
                int two = -1;
                // The line is found by its text, so the test does not rely on the order in which
                // the browser lists the files.
                for (int i = 0; i < list->GetItemCount(); ++i)
                    if (list->GetItemText(i, 0) == "two.pes")
                        two = i;
                if (!S().Check(two >= 0, "two.pes is not shown"))
                    return;
                // two.pes clicked: it alone is selected.
                CRect item;
                // The rectangle is in the list's own coordinates, so the click goes straight to
                // the list and not to the browser.
                list->GetItemRect(two, &item, LVIR_BOUNDS);
                S().Click(list, item.CenterPoint());
                S().Check(list->GetSelectedCount() == 1 && list->GetItemState(two, LVIS_SELECTED) != 0,
                          "the click did not select two.pes alone");
                // The preview is only recorded and closed again. It has to be gone before OK is
                // clicked in the browser, which still has two.pes selected.
                S().OnNextDialog([&](CWnd& preview) {
                    previewed = "shown";
                    KeepScreen(S(), "browse-preview");
                    S().ClickControl(preview, IDCANCEL);
                });
                S().ClickControl(browser, kBrowsePreview);
                S().ClickControl(browser, IDOK);
            });
            S().ClickControl(*panel, kOpenBrowse);
        });
        S().Command(filesteps::kOpenCommand);
    });
    EXPECT_EQ(shown, 3) << "the damaged file and the FIFO are left out";
    EXPECT_EQ(selectedAtStart, "one.pes");
    EXPECT_EQ(previewed, "shown");
    CHoopdeskDoc* doc = S().Document();
    ASSERT_NE(doc, nullptr);
    // one.pes was the name in the Open dialog, so ending on two.pes shows that the browser's
    // choice replaced it.
    EXPECT_EQ(std::string(doc->GetPathName().GetString()), folder + "/two.pes");
    // All three designs are copies of one file, so the path tells which was opened and this count
    // tells that its content was read.
    EXPECT_GT(doc->m_ObjList.GetCount(), 0) << "the opened design holds the rectangle";
    EXPECT_EQ(S().FailureCount(), 0);
}
