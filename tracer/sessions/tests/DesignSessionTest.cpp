// The road of a traced design in the real Traceforge, headless: a picture to a line image, the
// trace into figures, the sewing attributes, the stitch preview and back, and the design handed to
// a window of the editor's class as the editor asks for it.
#include "tracer/sessions/ForgeSession.h"

#include "tracer/app/TraceforgeApp.h"
#include "tracer/common/ForgeIds.h"
#include "tracer/dialogs/ConvertObjectDlg.h"
#include "tracer/dialogs/ImageAdjustDlg.h"
#include "tracer/dialogs/SettingDlg.h"
#include "editor/ui/attributes/colours/ThreadListCtrl.h"
#include "editor/ui/dialogs/options/RealSimuOptDialog.h"
#include "tracer/dialogs/SewOrderDlg.h"
#include "tracer/dialogs/SewOrderStrip.h"
#include "tracer/dialogs/SheetSizeDlg.h"
#include "tracer/dialogs/SimulatorDlg.h"
#include "tracer/document/ForgeContext.h"
#include "tracer/document/TraceforgeDoc.h"
#include "tracer/frame/HandOffMessages.h"
#include "tracer/frame/MainFrame.h"
#include "tracer/stitches/DesignStitches.h"
#include "tracer/view/TraceforgeView.h"

#include "charts/EmbThreadColArray.h"
#include "stitch/model/SewSeg.h"

#include "platform/core/archive/Archive.h"
#include "platform/core/files/MemFile.h"
#include "platform/imaging/PictureFiles.h"
#include "platform/ui/controls/ComboBox.h"
#include "platform/ui/commondialogs/CommonDialog.h"
#include "platform/ui/controls/ListBox.h"
#include "platform/ui/messages/Ids.h"
#include "platform/ui/messages/Keys.h"
#include "platform/ui/messages/MessageMap.h"
#include "platform/ui/ribbon/RibbonBar.h"
#include "platform/ui/ribbon/RibbonCategory.h"
#include "platform/ui/ribbon/RibbonCommandsListBox.h"
#include "platform/ui/sheets/PropertySheet.h"
#include "platform/ui/system/Programs.h"
#include "platform/ui/windows/WndClass.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>

#include <cmath>
#include <fstream>
#include <string>

namespace {

// A window of the editor's class that keeps what the tracing program answers.
class CEditorWindow : public CWnd {
public:
    // The lParam of the last size answer: the width in the low word and the height in the high
    // word, as the test unpacks it. -1 is no design's size.
    LPARAM m_size = 0;
    std::vector<BYTE> m_block;
    int m_nHandles = 0;
    int m_nTakeRequests = 0;

protected:
    LRESULT OnSetSize(WPARAM, LPARAM lParam) {
        m_size = lParam;
        return 1;
    }
    // TakeMessageBlock turns the message's wParam into bytes. They are copied into m_block so that
    // the test can read the design after the message has returned; a second answer replaces the
    // first, and m_nHandles tells how many came.
    LRESULT OnSetHandle(WPARAM wParam, LPARAM) {
        ++m_nHandles;
        const std::vector<std::uint8_t> bytes = TakeMessageBlock(wParam);
        m_block.assign(bytes.begin(), bytes.end());
        return 1;
    }
    LRESULT OnTake(WPARAM, LPARAM) {
        ++m_nTakeRequests;
        return 1;
    }
    DECLARE_MESSAGE_MAP()
};

// The three messages are registered by name, so their numbers are known only at run time and the
// map needs ON_REGISTERED_MESSAGE, which reads the number from a variable, in place of ON_MESSAGE.
BEGIN_MESSAGE_MAP(CEditorWindow, CWnd)
    ON_REGISTERED_MESSAGE(WM_USER_VELDORA_SETSIZE, &CEditorWindow::OnSetSize)
    ON_REGISTERED_MESSAGE(WM_USER_VELDORA_SETHANDLE, &CEditorWindow::OnSetHandle)
    ON_REGISTERED_MESSAGE(WM_USER_TF_TO_HD, &CEditorWindow::OnTake)
END_MESSAGE_MAP()

class DesignSession : public ::testing::Test {
protected:
    // The session is named after the suite and the test, so each test has a name of its own. The
    // reporter turns a session's message into a non-fatal failure: the script goes on after it,
    // while an ASSERT leaves the test at once.
    void SetUp() override {
        const ::testing::TestInfo* test = ::testing::UnitTest::GetInstance()->current_test_info();
        m_pSession = std::make_unique<CForgeSession>(std::string(test->test_suite_name()) + "." + test->name());
        m_pSession->SetReporter([](const std::string& message) { ADD_FAILURE() << message; });
    }
    void TearDown() override { m_pSession.reset(); }
    CForgeSession& S() { return *m_pSession; }

    // Our picture: a red disc and a blue square on white.
    std::string WritePicture(int w, int h) {
        // For 400 x 300 the disc has its centre at (100, 150) and a radius of 66, and the square
        // starts at (233, 84) with a side of 133, so the two do not touch. Antialiasing is off to
        // keep the picture to exactly three colours, without mixed pixels at the edges.
        QImage picture(w, h, QImage::Format_RGB32);
        picture.fill(QColor(255, 255, 255));
        QPainter painter(&picture);
        painter.setRenderHint(QPainter::Antialiasing, false);
        painter.setPen(Qt::NoPen);
        painter.setBrush(QColor(220, 20, 20));
        painter.drawEllipse(QPoint(w / 4, h / 2), w / 6, w / 6);
        painter.fillRect(w / 2 + w / 12, h / 2 - w / 6, w / 3, w / 3, QColor(30, 60, 200));
        painter.end();
        const std::string path = S().Folder() + "/disc-and-square.png";
        EXPECT_EQ(PictureFiles::WriteFile(picture, PictureFiles::Kind::Png, QString::fromStdString(path)), 0);
        return path;
    }
    // Dark pixels of the view's picture.
    static int Dark(const QImage& picture) {
        // A pixel's value is its strongest channel, so it counts only when red, green and blue are
        // all below 96: (90, 90, 90) counts, (220, 20, 20) does not.
        int n = 0;
        for (int y = 0; y < picture.height(); ++y)
            for (int x = 0; x < picture.width(); ++x)
                n += QColor(picture.pixel(x, y)).value() < 96;
        return n;
    }

    std::unique_ptr<CForgeSession> m_pSession;
};

// One long script: each part works on the state the one before it left, through the stages 1, 3,
// 5, 6 and 7. ASSERT stands where the rest could not run without the result, Check where it can
// still go on.
TEST_F(DesignSession, APictureBecomesStitchesThatTheEditorTakes) {
    ASSERT_TRUE(S().Start());
    const std::string png = WritePicture(400, 300);
    S().Step("File Open our picture", [&] { S().AnswerFileDialog(ID_FILE_OPEN, png); });
    ASSERT_EQ(S().Stage(), 1);
    // The handler is queued before the command that opens the dialog, because the dialog runs
    // modally inside that command. All later dialogs in this test are answered in the same order.
    S().OnNextDialog([&](CWnd& dialog) {
        auto* adjust = dynamic_cast<CCtImgDlg*>(&dialog);
        if (!S().Check(adjust != nullptr, "To Line Image opened another dialog"))
            return;
        // The zoom is in thousandths. (100, 150) is the disc's centre in picture pixels; at a zoom
        // of 500 the click goes to (50, 75) in the frame control.
        const int zoom = adjust->m_nZoom;
        S().ClickControlAt(dialog, CCtImgDlg::kFrame, CPoint(100 * zoom / 1000, 150 * zoom / 1000));
        S().ClickControl(dialog, IDOK);
    });
    S().Step("To Line Image, click into the red, OK", [&] { S().Command(ForgeIds::CmdToLineImage); });
    ASSERT_EQ(S().Stage(), 3);

    // The trace's region button picks a rectangle of the line image; one 9 pixels wide is too
    // small (665) and the whole image is traced, with the choices made before the pick.
    S().OnNextDialog([&](CWnd& dialog) {
        S().Check(dynamic_cast<CCvObjDlg*>(&dialog) != nullptr, "the trace opened another dialog");
        // A radio button takes the click on its mark.
        S().ClickControlAt(dialog, CCvObjDlg::Fine, CPoint(6, 5));
        S().ClickControl(dialog, CCvObjDlg::RegionButton);
    });
    S().Step("Trace, Fine, Region", [&] { S().Command(ForgeIds::CmdToSewAttr); });
    S().Check(S().App()->ForgeContext()->Values().toolCode == 14, "the region button did not start the region tool");
    // Image pixels to view pixels: scaled by the zoom in thousandths, then moved by the scroll
    // position. At a zoom of 2000 and a scroll of (10, 0) the pixel (20, 40) lies at (30, 80).
    auto imageToView = [&](int px, int py) {
        const int z = S().View()->Zoom();
        const CPoint scroll = S().View()->GetDeviceScrollPosition();
        return CPoint(px * z / 1000 - scroll.x, py * z / 1000 - scroll.y);
    };
    // Both answers are queued before the drag, since the drag itself brings the message and, after
    // it, the trace dialog again.
    S().AnswerMessage("too small", IDOK);
    S().OnNextDialog([&](CWnd& dialog) {
        auto* convert = dynamic_cast<CCvObjDlg*>(&dialog);
        if (!S().Check(convert != nullptr, "the region did not come back to the trace dialog"))
            return;
        S().Check(convert->GetCheckedRadioButton(CCvObjDlg::Fine, CCvObjDlg::Rough) == CCvObjDlg::Fine,
                  "the region pick lost the dialog's choices: precision " + std::to_string(convert->precision) +
                      ", fresh " + std::to_string(convert->fresh) + ", checked " +
                      std::to_string(convert->GetCheckedRadioButton(CCvObjDlg::Fine, CCvObjDlg::Rough)));
        // GetLineImageBits fills the point with the line image's size, so equal numbers mean that
        // the whole image will be traced and not the 9 pixel strip.
        CPoint image;
        S().Doc()->Holder().GetLineImageBits(image);
        S().Check(convert->regionWidth == image.x && convert->regionHeight == image.y,
                  "the narrow region was traced instead of the whole image: " + std::to_string(convert->regionWidth) +
                      " x " + std::to_string(convert->regionHeight));
        // The precision is changed only after the check that Fine survived the pick, so the trace
        // itself runs with Normal.
        S().ClickControlAt(dialog, CCvObjDlg::Normal, CPoint(6, 5));
        S().ClickControl(dialog, IDOK);
    });
    S().Step("drag a region of 9 x 200 pixels, OK", [&] {
        // From x 20 to 29 the region is 9 image pixels wide, and from y 40 to 240 it is 200 high.
        // Only the width is too small, which is enough for the refusal.
        S().Drag(S().View(), imageToView(20, 40), imageToView(29, 240));
    });
    ASSERT_EQ(S().Stage(), 5);
    // This reference is used only until the outline file is reopened; after that the script asks
    // the document for its engine anew.
    COthc& engine = S().Doc()->Engine();
    S().Check(engine.HasLineItems() != 0, "the trace made no line figures");

    // The select tool: a click on the disc's outline selects it, a drag of the frame's lower
    // right handle scales it, Ctrl+Z takes the scale back.
    RECT traced{};
    ASSERT_TRUE(engine.GetLineBoundRect(&traced));
    // Figure coordinates to view pixels, by the same rule as imageToView. The product is formed in
    // 64 bits because it can pass the range of an int: 3,000,000 at a zoom of 1000 is already
    // 3,000,000,000, above 2,147,483,647.
    auto toView = [&](int mx, int my) {
        const int z = S().View()->Zoom();
        const CPoint scroll = S().View()->GetDeviceScrollPosition();
        return CPoint(int(std::int64_t(mx) * z / 1000) - scroll.x, int(std::int64_t(my) * z / 1000) - scroll.y);
    };
    // The middle of the left side of the bounds is where a round outline touches them, so the
    // click meets the line itself. The middle of the bounds would be far from any line.
    S().Step("click the disc's outline", [&] { S().Click(S().View(), toView(traced.left, (traced.top + traced.bottom) / 2)); });
    S().Check(engine.GetHitState() == HIT_SELECTION, "the click did not select the outline");
    // The handle lies just outside the frame's corner, 8 pixels square.
    CFRect frame = MakeFrame(0, 0, 0, 0);
    S().Check(engine.ComputeSelectionBounds(frame), "nothing is selected");
    // The frame's corner is in fractions and is rounded first. The 3 pixels added to the right and
    // down put the press inside the handle and not on the corner itself.
    const CPoint corner = toView(int(std::lround(frame.right)), int(std::lround(frame.bottom))) + CPoint(3, 3);
    S().Step("drag the lower right handle", [&] { S().Drag(S().View(), corner, corner + CPoint(40, 40)); });
    RECT scaled{};
    engine.GetLineBoundRect(&scaled);
    // The outline must have grown by more than 20 units in width, well above what rounding could
    // do. The undo below is held to one unit, which leaves room for rounding alone.
    S().Check(scaled.right - scaled.left > traced.right - traced.left + 20, "the drag did not scale the outline");
    S().Step("Ctrl+Z", [&] { S().Key(S().View(), 'Z', MK_CONTROL); });
    RECT restored{};
    engine.GetLineBoundRect(&restored);
    S().Check(std::abs((restored.right - restored.left) - (traced.right - traced.left)) <= 1,
              "Ctrl+Z did not restore the outline's size");

    // The page's colours are set in the sewing attributes, whose ribbon carries no Design Page:
    // the figures' Design Page goes onto the quick access toolbar first, through the options'
    // customisation page.
    S().OnNextDialog([&](CWnd& dialog) {
        // Each cast may give null and the next one is tried only when the one before succeeded, so
        // a single check of commands covers a wrong dialog, a missing page and a missing list.
        auto* sheet = dynamic_cast<CPropertySheet*>(&dialog);
        CWnd* page = sheet ? sheet->GetActivePage() : nullptr;
        auto* commands = page ? dynamic_cast<CListBox*>(page->GetDlgItem(1002)) : nullptr;
        // Each failed check cancels the dialog before it returns. The dialog is modal, so leaving
        // it open would keep the script inside the Options command.
        if (!S().Check(commands != nullptr, "the options do not open on the quick access commands"))
            return S().ClickControl(dialog, IDCANCEL);
        const CMFCRibbonBaseElement* element = S().Frame()->Ribbon().FindByID(ForgeIds::CmdDesignPage, FALSE);
        const CMFCRibbonCategory* category = element ? element->GetParentCategory() : nullptr;
        if (!S().Check(category != nullptr, "no category of the ribbon holds Design Page"))
            return S().ClickControl(dialog, IDCANCEL);
        // The category is chosen before the row is looked up, because the list shows the commands
        // of the chosen category. The name is taken from the category that holds the button, so
        // the script does not depend on its text.
        S().ChooseControlItem(*page, 1001, category->GetName());
        auto* list = dynamic_cast<CMFCRibbonCommandsListBox*>(commands);
        const int row = list ? list->GetCommandIndex(ForgeIds::CmdDesignPage) : -1;
        if (!S().Check(row >= 0, "the figures' commands do not list Design Page"))
            return S().ClickControl(dialog, IDCANCEL);
        // The list turned with the wheel until the row shows.
        CRect client, shown;
        commands->GetClientRect(&client);
        // One notch of the wheel is 120, positive for up: a row above the client area needs an
        // upward turn, one below it a downward turn. The bound of 100 turns keeps a list that does
        // not move from holding the script forever.
        for (int turn = 0; turn < 100; ++turn) {
            commands->GetItemRect(row, &shown);
            if (shown.top >= client.top && shown.bottom <= client.bottom)
                break;
            S().Wheel(commands, client.CenterPoint(), shown.top < client.top ? 120 : -120);
        }
        // Read once more, because the loop may have ended on its count, after a last turn that
        // moved the rows.
        commands->GetItemRect(row, &shown);
        S().Click(commands, shown.CenterPoint());
        S().ClickControl(*page, 1004);
        S().ClickControl(dialog, IDOK);
    });
    S().Step("Options: Design Page onto the quick access toolbar, OK", [&] { S().Command(ForgeIds::CmdOptions); });

    S().Step("To sewing attributes", [&] { S().Command(ForgeIds::CmdToFigure); });
    ASSERT_EQ(S().Stage(), 6);
    // The region tool is the stage's first; a click into the disc gives it the region attributes.
    RECT lines{};
    ASSERT_TRUE(engine.GetLineBoundRect(&lines));
    // The middle of the outline's bounds in view pixels, which is the disc's centre. It is worked
    // out now but clicked only after the attribute window's steps, so it stays right only while
    // these neither zoom nor scroll the view.
    const int zoom = S().View()->Zoom();
    const CPoint scroll = S().View()->GetDeviceScrollPosition();
    const CPoint disc(int((lines.left + lines.right) / 2 * std::int64_t(zoom) / 1000) - scroll.x,
                      int((lines.top + lines.bottom) / 2 * std::int64_t(zoom) / 1000) - scroll.y);
    // The attribute setting window: its thread colour tab gives the region tool a red thread.
    S().Step("Attribute Settings", [&] { S().Command(ForgeIds::CmdAttrSetting); });
    CSettingDlg* setting = S().View()->SettingWindow();
    ASSERT_NE(setting, nullptr);
    // Page 1 holds the sewing attributes and page 0 the thread colours, the same numbers as the
    // tabs clicked below.
    S().Check(setting->IsWindowVisible() && setting->CurrentPage() == 1,
              "the attribute setting window did not open on its sewing attributes");
    S().Check(setting->AttrPage() && setting->AttrPage()->IsWindowVisible(), "the sewing attribute page is not shown");
    // The picture window is changed for this one shot and then set back to the view. Later
    // pictures are compared as pictures of the view, and the captured pointer must not be used
    // once the attribute window has closed.
    S().SetPictureWindow([setting] { return setting; });
    S().SavePicture("attribute-page");
    S().SetPictureWindow([this]() -> CWnd* { return S().View(); });
    CRect colourTab;
    setting->Tabs().GetItemRect(0, &colourTab);
    S().Step("the Thread Colour tab", [&] { S().Click(&setting->Tabs(), colourTab.CenterPoint()); });
    S().Check(setting->CurrentPage() == 0 && setting->ColourPage().IsWindowVisible(), "the colour tab did not come");
    CThreadListCtrl& threadList = setting->ColourPage().ThreadList();
    CComboBox& charts = setting->ColourPage().ChartCombo();
    // Gives the first row whose thread has red above 150 and green and blue below 80, or -1 when
    // the chosen chart has none. Rows without thread data are passed over.
    auto redRow = [&] {
        for (int row = 0; row < threadList.GetItemCount(); ++row)
            if (const ThreadItemData* item = threadList.GetThreadItem(row))
                if (GetRValue(item->color) > 150 && GetGValue(item->color) < 80 && GetBValue(item->color) < 80)
                    return row;
        return -1;
    };
    // The first chart that holds a red thread.
    int red = -1;
    // The thread list is read again after each choice, since it shows the chosen chart's threads.
    // The loop stops at the first hit, so the chart left chosen is the one the row number in red
    // belongs to.
    for (int chart = 0; chart < charts.GetCount() && red < 0; ++chart) {
        CString name;
        charts.GetLBText(chart, name);
        S().Step("choose chart " + std::to_string(chart), [&] {
            S().ChooseControlItem(setting->ColourPage(), Traceforge::CTabColor::IDC_CHART_COMBO, name.GetString());
        });
        red = redRow();
    }
    ASSERT_GE(red, 0) << "no chart has a red thread";
    // Kept as an exact colour: the pixel counts in the stitch preview and in the simulator look
    // for this very value.
    const COLORREF thread = threadList.GetThreadItem(red)->color;
    // The list turned with the wheel until the thread's row shows.
    CRect row, listClient;
    threadList.GetClientRect(&listClient);
    // The same search as in the options' list, with one wheel notch a turn. The bound is higher,
    // 400 turns, and the row's rectangle is read again after it for the same reason.
    for (int turn = 0; turn < 400; ++turn) {
        threadList.GetItemRect(red, &row, LVIR_BOUNDS);
        if (row.top >= listClient.top && row.bottom <= listClient.bottom)
            break;
        S().Wheel(&threadList, listClient.CenterPoint(), row.top < listClient.top ? 120 : -120);
    }
    threadList.GetItemRect(red, &row, LVIR_BOUNDS);
    S().Step("click the red thread", [&] { S().Click(&threadList, row.CenterPoint()); });
    CForgeContext& values = *S().App()->ForgeContext();
    // The values keep the tool's thread as an index, so it is turned into its colour before it is
    // compared with the colour of the clicked row.
    S().Check(values.GetThreadColorRGB(values.Values().regionColorIndex) == thread,
              "the picked thread is not the region tool's colour");
    S().SetPictureWindow([setting] { return setting; });
    S().SavePicture("attribute-settings");
    S().SetPictureWindow([this]() -> CWnd* { return S().View(); });

    // The sewing attributes tab: the density slider one step to the right, Enter applies it; the
    // region tool then gives the disc that density.
    CRect attrTab;
    setting->Tabs().GetItemRect(1, &attrTab);
    S().Step("the Sewing Attributes tab", [&] { S().Click(&setting->Tabs(), attrTab.CenterPoint()); });
    // The first visible slider of the page is the density panel's.
    std::function<CWnd*(CWnd*)> visibleSlider = [&](CWnd* parent) -> CWnd* {
        for (CWnd* child = parent->GetWindow(GW_CHILD); child; child = child->GetNextWindow(GW_HWNDNEXT)) {
            if (!child->IsWindowVisible())
                continue;
            if (child->GetDlgCtrlID() == 7005)
                return child;
            if (CWnd* inner = visibleSlider(child))
                return inner;
        }
        return nullptr;
    };
    CWnd* densitySlider = visibleSlider(setting->AttrPage());
    ASSERT_NE(densitySlider, nullptr);
    CTraceDefaultAttrs& regionDefaults = values.Values().Defaults();
    // The defaults are held by reference, so the density has to be copied before the keys change
    // it.
    const int densityBefore = regionDefaults.RegionRecord().density;
    S().Step("the density one step up, Enter", [&] {
        S().Click(densitySlider, CPoint(3, 3));
        S().Key(densitySlider, VK_RIGHT);
        S().Key(densitySlider, VK_RETURN);
    });
    S().Settle();
    const int densityAfter = regionDefaults.RegionRecord().density;
    // The test asks only that the density changed, not by how much, and then that the record of
    // the view's region tool holds the same new number. The second part shows that the change
    // reached the tool and did not stay in the defaults.
    S().Check(densityAfter != densityBefore && S().View()->m_pRegionAttr &&
                  S().View()->m_pRegionAttr->density == densityAfter,
              "the page's density did not become the region tool's: " + std::to_string(densityBefore) + " -> " +
                  std::to_string(densityAfter));
    S().SetPictureWindow([setting] { return setting; });
    S().SavePicture("attribute-page-changed");
    S().SetPictureWindow([this]() -> CWnd* { return S().View(); });

    S().Step("the region tool into the disc", [&] { S().Click(S().View(), disc); });
    S().Check(S().Doc()->Engine().CountSewnItems() > 0, "the region tool sewed nothing");
    bool discHasDensity = false;
    // The step holds lines as well as areas, and AsArea gives null for what is not an area. One
    // area that has a region kind other than 0 and the page's density is enough.
    for (int i = 0; i < engine.CurrentStep().GetCount(); ++i)
        if (const AreaItem* area = AsArea(engine.CurrentStep().Entry(i).item))
            discHasDensity |= area->regionSew.regionKind != 0 && area->regionSew.density == densityAfter;
    S().Check(discHasDensity, "the disc was not given the page's density");
    // The window closes on Escape, so setting must not be used after this step. The null check
    // below shows that the view has let go of it too.
    S().Step("Escape in the attribute setting window", [&] {
        S().Click(&setting->Tabs(), attrTab.CenterPoint());
        S().Key(setting, VK_ESCAPE);
    });
    S().Settle();
    S().Check(S().View()->SettingWindow() == nullptr, "the view keeps the closed attribute setting window");

    S().Check(engine.HasSewnItems(true) != 0, "no figure has sewing attributes");
    S().Check(S().Doc()->IsModified(), "the attributes did not mark the design modified");
    // The disc is the current area: its outline marches.
    S().Check(!engine.GetAnts().GetOutlines().empty(), "the disc's outline does not march");
    // The marching outline moves with time and not with a command, so the script notes the phase
    // and waits up to 3000 ms for a different one.
    const int phase = engine.GetAnts().GetPhase();
    S().WaitUntil("the ants step", [&] { return engine.GetAnts().GetPhase() != phase; }, 3000);
    S().Check(S().IsCommandEnabled(ForgeIds::CmdStitchPreview), "the stitch preview is not offered");

    // The sewing order: the disc's area before its outline; a line cannot go before the areas,
    // and Cancel leaves the design's order as it was.
    auto stepItems = [&] {
        std::vector<TraceItem*> items;
        for (int i = 0; i < engine.CurrentStep().GetCount(); ++i)
            items.push_back(engine.CurrentStep().Entry(i).item);
        return items;
    };
    const std::vector<TraceItem*> before = stepItems();
    S().OnNextDialog([&](CWnd& dialog) {
        auto* film = dynamic_cast<CFilmDialogTF*>(&dialog);
        if (!S().Check(film != nullptr, "the sewing order opened another dialog"))
            return;
        CSewOrderModel& order = film->Model();
        // The size is tested first, so the two entries are read only when both frames exist. A
        // separator position above -100 is taken as a separator being there.
        if (!S().Check(order.Frames().size() == 2 && order.Frames()[0].entries.front().area &&
                           !order.Frames()[1].entries.front().area && order.SeparatorX() > -100,
                       "the frames are not the disc's area, a separator and its outline"))
            return S().ClickControl(dialog, IDCANCEL);
        // The click goes 30 pixels to the right of the second frame's left edge, so it follows the
        // layout the model worked out and lands within that frame.
        S().Click(film->Strip(), CPoint(order.FrameLeft(1) + 30, 40));
        S().Check(order.Frames()[1].selected, "the click did not pick the outline's frame");
        // The picked frame's lines are the engine's selection, and their outline marches in the view.
        std::vector<TraceItem*> picked;
        // The entries point to the design's own items, so the list can be compared directly with
        // the engine's selection, including its order. The number of marching outlines has to
        // match it as well.
        for (const auto& entry : order.Frames()[1].entries)
            picked.push_back(entry.object);
        S().Check(engine.GetSelectionMode() == 2 && engine.GetSelectionList() == picked,
                  "the picked frame is not the engine's selection");
        S().Check(engine.GetAnts().GetOutlines().size() == picked.size(), "the picked outline does not march");
        const int picking = engine.GetAnts().GetPhase();
        S().WaitUntil("the picked outline's ants step", [&] { return engine.GetAnts().GetPhase() != picking; }, 3000);
        S().SavePicture("sewing-order-picked");
        // The outline comes second and may not pass the area, so the button that moves it to the
        // front is off. Nothing has moved, so OK is off as well and Cancel is the way out.
        S().Check(!dialog.GetDlgItem(CFilmDialogTF::kFront)->IsWindowEnabled(),
                  "the outline may be moved before the area");
        S().Check(!dialog.GetDlgItem(IDOK)->IsWindowEnabled(), "OK is offered without a move");
        // The captured address is good only while this handler runs, so the view has to be the
        // picture window again before Cancel ends the dialog.
        S().SetPictureWindow([&dialog] { return &dialog; });
        S().SavePicture("sewing-order");
        S().SetPictureWindow([this]() -> CWnd* { return S().View(); });
        S().ClickControl(dialog, IDCANCEL);
    });
    S().Step("Sewing order, pick the outline, Cancel", [&] { S().Command(ForgeIds::CmdSewingOrder); });
    S().Check(stepItems() == before && engine.GetDisplayMode() == DISPLAY_ATTRIBUTES,
              "Cancel changed the design's order");
    // While the window was open the selection mode was 2 with the outline's items in the list;
    // closing it has to bring back mode 0 and an empty list.
    S().Check(engine.GetSelectionMode() == 0 && engine.GetSelectionList().empty(),
              "the window's choice outlived the window");

    // The design page dialog gives the page another colour: the page is drawn in it.
    S().OnNextDialog([&](CWnd& dialog) {
        S().ChooseControlItem(dialog, CSsizdlg::PageColour, 3);
        S().ClickControl(dialog, IDOK);
    });
    S().Step("Design Page from the quick access toolbar, another page colour, OK",
             [&] { S().Command(ForgeIds::CmdDesignPage); });
    S().Check(S().App()->ForgeContext()->Values().pageColorIndex == 3, "the page colour was not stored");
    // The page fills the middle of the view, right of the disc; it was white.
    {
        // The pixel lies three quarters across and halfway down, clear of the disc. It may be
        // neither white, the page's former colour, nor black; the test does not fix the new colour
        // itself.
        const QImage page = S().Picture();
        const QColor middle = page.pixelColor(page.width() * 3 / 4, page.height() / 2);
        S().Check(middle != QColor(255, 255, 255) && middle != QColor(0, 0, 0), "the page was not redrawn in its new colour");
    }

    // The outline file keeps the figures with their attributes: reopened, it is stage 6 again.
    const int sewnBefore = engine.CountSewnItems();
    const std::string outline = S().Folder() + "/traced.VTM";
    S().Step("Save As the outline file", [&] { S().SaveAsThroughDialog(outline); });
    // The figures come anew from the file here. The item pointers gathered earlier are not used
    // from now on, and only the number of sewn items is compared, since the pointers would tell
    // nothing about the reopened design.
    S().Step("File Open the outline file", [&] { S().AnswerFileDialog(ID_FILE_OPEN, outline); });
    S().Check(S().Stage() == 6, "the outline file did not open in the sewing-attribute stage");
    S().Check(S().Doc()->Engine().CountSewnItems() == sewnBefore, "the reopened design has other sewn figures");
    // The start-up wizard's "Open a File" lists the saved outline file, which opens with a
    // double click on it.
    S().Step("the start-up wizard's Open a File, the outline file double-clicked", [&] {
        // The handlers are nested because the dialogs are: the one for the file list is queued
        // inside the wizard's, just before the click that opens the list. Without the row the list
        // is cancelled, so that neither dialog keeps the script waiting.
        S().OnNextDialog([&](CWnd& wizard) {
            S().OnNextDialog([&](CWnd& open) {
                if (!S().ClickListRow(open, lst1, "traced.VTM", true))
                    S().ClickControl(open, IDCANCEL);
            });
            S().ClickControl(wizard, 9256); // the wizard's open button
        });
        S().Command(ForgeIds::CmdWizard);
    });
    S().Check(S().Stage() == 6 && S().Doc()->Engine().CountSewnItems() == sewnBefore,
              "the outline file opened from the start-up wizard is not the design saved");
    const QImage figures = S().Picture();

    S().Step("Stitch preview", [&] { S().Command(ForgeIds::CmdStitchPreview); });
    S().Check(S().Stage() == 7, "the preview did not come");
    // The pointer is used beyond this preview: after Escape to see that the cache is gone, and at
    // the end to count the stitches once more.
    CDesignStitches* stitches = S().View()->Stitches();
    ASSERT_NE(stitches, nullptr);
    S().Check(stitches->HasCache() && stitches->BuildDesignSew(500, nullptr)->GetStitchCount() > 100,
              "the preview has no stitches");
    S().SavePicture("stitch-preview");
    const QImage preview = S().Picture();
    S().Check(Dark(preview) > 1000 && preview != figures, "the preview draws no stitches over the disc");
    // Counts the pixels that have exactly the picked thread's colour, since the plain preview
    // draws the thread unshaded. More than 500 of them show that the colour chosen in the
    // attribute window reached the stitches.
    int inThread = 0;
    for (int y = 0; y < preview.height(); ++y)
        for (int x = 0; x < preview.width(); ++x)
            inThread += QColor(preview.pixel(x, y)) == QColor(GetRValue(thread), GetGValue(thread), GetBValue(thread));
    S().Check(inThread > 500, "the disc is not sewn in the picked thread");
    S().Step("Realistic preview", [&] { S().Command(ForgeIds::CmdRealistic); });
    // The plain and the realistic preview are both stage 7; m_bRealistic tells them apart.
    S().Check(S().Stage() == 7 && S().View()->m_bRealistic == 1, "the realistic preview did not come");
    const QImage realistic = S().Picture();
    S().SavePicture("realistic-preview");
    S().Check(realistic != preview, "the realistic preview looks like the plain one");
    // The disc is one tone: its halves above and below its middle, where the fill starts, are as
    // light as each other. (Along a stitch the thread is lightest before its middle, so the
    // halves left and right of it may differ by the way the rows run.)
    {
        // Tells coloured pixels from grey ones, whatever their brightness. The sum is twice the
        // gap between the strongest and the weakest channel, so a gap above 45 passes: (220, 20,
        // 20) gives 400, and any grey gives 0.
        auto threadLike = [&](int x, int y) {
            const QColor c = realistic.pixelColor(x, y);
            return std::abs(c.red() - c.green()) + std::abs(c.green() - c.blue()) + std::abs(c.red() - c.blue()) > 90;
        };
        // Grows to the bounds of all the coloured pixels. It starts as a null rectangle, which
        // adds nothing to a union, so the first pixel found sets it.
        QRect disc;
        for (int y = 0; y < realistic.height(); ++y)
            for (int x = 0; x < realistic.width(); ++x)
                if (threadLike(x, y))
                    disc |= QRect(x, y, 1, 1);
        // The mean grey level of the coloured pixels in a part, leaving out the page that shows
        // between the threads. A part without such a pixel gives 0 and no division by zero.
        auto mean = [&](const QRect& part) {
            double sum = 0;
            int n = 0;
            for (int y = part.top(); y <= part.bottom(); ++y)
                for (int x = part.left(); x <= part.right(); ++x)
                    if (threadLike(x, y)) {
                        sum += qGray(realistic.pixel(x, y));
                        ++n;
                    }
            return n ? sum / n : 0.0;
        };
        // A sixth is cut off each side to keep the disc's rim out of the means: a disc 120 pixels
        // wide loses 20 on the left and 20 on the right.
        const QRect inner = disc.adjusted(disc.width() / 6, disc.height() / 6, -disc.width() / 6, -disc.height() / 6);
        const QPoint middle = inner.center();
        // Both corners of a QRect belong to it, so the middle row counts in the upper half and the
        // lower half starts one row below. No row is in both.
        const double top = mean(QRect(inner.topLeft(), QPoint(inner.right(), middle.y())));
        const double bottom = mean(QRect(QPoint(inner.left(), middle.y() + 1), inner.bottomRight()));
        // The halves may differ by less than 3 percent: 100 against 98 gives 1.020 and passes, 100
        // against 97 gives 1.031 and fails. An empty upper half fails on top > 0, and an empty
        // lower half makes the quotient infinite, which fails as well.
        S().Check(disc.width() > 40 && top > 0 && std::abs(top / bottom - 1) < 0.03,
                  "the realistic disc is not one tone: top " + std::to_string(top) + ", bottom " + std::to_string(bottom));
    }
    // Its options beside it: a wider thread line applied repaints it and is kept; Close closes.
    S().Step("Realistic Preview Options", [&] { S().Command(ForgeIds::CmdRealisticOptions); });
    CRealSimuOptDialog* options = S().View()->RealisticOptionsWindow();
    ASSERT_TRUE(options && options->IsWindowVisible());
    // Here the options window stays open beside the view while the script goes on, so its command
    // has to be off until the window closes.
    S().Check(!S().IsCommandEnabled(ForgeIds::CmdRealisticOptions), "the options are offered twice");
    auto* app = dynamic_cast<CTraceforgeApp*>(S().App());
    ASSERT_TRUE(app != nullptr);
    const int lineWidth = app->RealisticLineWidth();
    S().Step("the line width one step wider", [&] {
        // From 9 the slider goes down instead of up, so the value changes wherever it starts: 3
        // becomes 4, 9 becomes 8. The check after Apply therefore asks for a different width, not
        // a larger one.
        S().MoveSlider(*options, CRealSimuOptDialog::LineWidthId, lineWidth < 9 ? lineWidth + 1 : lineWidth - 1);
    });
    S().SetPictureWindow([options]() -> CWnd* { return options; });
    S().SavePicture("realistic-options");
    S().SetPictureWindow([this]() -> CWnd* { return S().View(); });
    S().Step("Apply", [&] { S().ClickControl(*options, IDOK); });
    const int wider = app->RealisticLineWidth();
    // The width is read both from the program and from the profile. The profile is asked with 0 as
    // its default, so a width that was used but not stored is noticed.
    S().Check(wider != lineWidth && int(S().App()->GetProfileInt(ForgeIds::Section, "RSLineWidth", 0)) == wider,
              "Apply did not take and keep the line width");
    S().Check(S().Picture() != realistic, "the realistic preview was not drawn with the new width");
    S().Step("Close", [&] { S().ClickControl(*options, IDCANCEL); });
    S().Check(S().View()->RealisticOptionsWindow() == nullptr, "Close left the options window");
    S().Step("Realistic Preview Options again", [&] { S().Command(ForgeIds::CmdRealisticOptions); });
    // The options window is left open on purpose: ending the realistic preview has to close it
    // too. It also has to lead back to stage 6 and not to the plain stitch preview.
    S().Step("Realistic preview off", [&] { S().Command(ForgeIds::CmdRealistic); });
    S().Check(S().Stage() == 6 && S().View()->m_bRealistic == 0, "the realistic preview did not end");
    for (UINT id : {ForgeIds::CmdRealistic, ForgeIds::CmdStitchPreview}) {
        // FALSE makes the search take in hidden categories as well, so the button is found
        // whichever categories stage 6 shows.
        const CMFCRibbonBaseElement* button = S().Frame()->Ribbon().FindByID(id, FALSE);
        S().Check(button && !button->IsChecked(), "a preview's button stays lit after the preview: " + std::to_string(id));
    }
    S().Check(S().View()->RealisticOptionsWindow() == nullptr, "the options window outlived the realistic preview");
    // From the sewing attributes the options run modally.
    S().OnNextDialog([&](CWnd& dialog) {
        S().Check(dynamic_cast<CRealSimuOptDialog*>(&dialog) != nullptr, "the options did not run as a dialog");
        S().ClickControl(dialog, IDCANCEL);
    });
    S().Step("Realistic Preview Options, Cancel", [&] { S().Command(ForgeIds::CmdRealisticOptions); });
    S().Check(app->RealisticLineWidth() == wider, "Cancel changed the line width");
    S().Step("Stitch preview again", [&] { S().Command(ForgeIds::CmdStitchPreview); });
    // The preview keeps the files and the options closed, and says so; Exit stays.
    for (UINT id : {UINT(ID_FILE_NEW), UINT(ID_FILE_OPEN), UINT(ID_FILE_SAVE), UINT(ID_FILE_SAVE_AS), ForgeIds::CmdOptions}) {
        S().Check(!S().IsCommandEnabled(id), "the stitch preview offers command " + std::to_string(id));
        CString prompt;
        // The prompt is asked for each disabled command in turn, so a command that is off but
        // still shows its usual text fails as well.
        S().Frame()->GetMessageString(id, prompt);
        S().Check(prompt == AfxLoadString(ForgeIds::PromptLeavePreview),
                  "the status text of command " + std::to_string(id) + " in the preview reads \"" +
                      std::string(prompt.GetString()) + "\"");
    }
    S().Check(S().IsCommandEnabled(ID_APP_EXIT), "Exit is not offered in the stitch preview");
    S().Step("Escape", [&] { S().Key(S().View(), VK_ESCAPE); });
    // stitches is still valid after the preview, but its cache has to be empty: the figures can
    // change again in stage 6, and kept stitches would no longer match them.
    S().Check(S().Stage() == 6 && !stitches->HasCache(), "Escape did not return to the attributes");

    // The stitch simulator over the stitch preview: its window plays the design into the view; a
    // changed speed is kept, a step of 0 is not.
    CForgeContext& forge = *S().App()->ForgeContext();
    // The same exact colour count as for the stitch preview, here to compare the start of the play
    // with its end.
    auto threadPixels = [&](const QImage& picture) {
        int n = 0;
        for (int y = 0; y < picture.height(); ++y)
            for (int x = 0; x < picture.width(); ++x)
                n += QColor(picture.pixel(x, y)) == QColor(GetRValue(thread), GetGValue(thread), GetBValue(thread));
        return n;
    };
    S().Check(S().IsCommandEnabled(ForgeIds::CmdSimulator), "the simulator is not offered");
    S().OnNextDialog([&](CWnd& dialog) {
        auto* window = dynamic_cast<CTraceSimulatorDlg*>(&dialog);
        if (!S().Check(window != nullptr, "the simulator opened another dialog"))
            return;
        // The player is a window inside the dialog, so its buttons and slider are reached through
        // sim, while the picture and the close box belong to the dialog around it.
        CStitchSimulatorDlg& sim = window->Simulator();
        S().Check(S().Stage() == 7 && forge.Values().busyState == BUSY_PREVIEW, "the simulator runs outside the preview");
        S().Check(sim.GetTotalStitches() > 100 && sim.GetEntryCount() >= 1, "the simulator has no stitches to play");
        S().ClickControl(sim, CStitchSimulatorDlg::IDC_TO_START);
        S().Settle();
        const QImage empty = S().Picture();
        S().ClickControl(sim, CStitchSimulatorDlg::IDC_TO_END);
        S().Settle();
        S().Check(sim.GetStitch() == sim.GetTotalStitches(), "To End did not sew the whole design");
        const QImage sewn = S().Picture();
        S().SavePicture("simulator-at-the-end");
        // Both pictures come from the same view, one before the first stitch and one after the
        // last. The first may hold less than a quarter of the last one's thread pixels: with 8000
        // at the end, fewer than 2000 at the start.
        S().Check(threadPixels(sewn) > 500 && threadPixels(empty) < threadPixels(sewn) / 4,
                  "the simulator does not draw what it has sewn");
        // Back to the start first, so that one step forward must give exactly stitch 1.
        S().ClickControl(sim, CStitchSimulatorDlg::IDC_TO_START);
        S().ClickControl(sim, CStitchSimulatorDlg::IDC_FORWARD_FIRST);
        S().Check(sim.GetStitch() == 1, "+1 did not sew one stitch");
        S().SetPictureWindow([&dialog] { return &dialog; });
        S().SavePicture("simulator");
        S().SetPictureWindow([this]() -> CWnd* { return S().View(); });
        // Picks a speed that differs from the present one in every case: 5 becomes 4, and anything
        // else becomes 5. The check after the dialog works out the same value from the speed
        // stored before.
        S().MoveSlider(sim, CStitchSimulatorDlg::IDC_SPEED, sim.GetSpeed() == 5 ? 4 : 5);
        // The window has no field for the +1 step's stitches: a step of 0 that went wrong inside
        // stands in, which the program may not keep.
        sim.SetStepStitch(0);
        S().CloseBox(&dialog);
    });
    // Read before the command runs, since the simulator stores its changed speed; 3 stands for a
    // speed that was never stored.
    const int speedBefore = forge.ProfileInt("SimuSpeed", 3);
    S().Step("Simulator, To End, +1, another speed, close", [&] { S().Command(ForgeIds::CmdSimulator); });
    S().Check(S().Stage() == 6 && forge.Values().busyState == BUSY_IDLE && S().View()->SimulatorWindow() == nullptr,
              "the simulator did not return to the attributes");
    S().Check(forge.ProfileInt("SimuSpeed", 0) == (speedBefore == 5 ? 4 : 5), "the changed speed was not kept");
    // -7 is only the default handed in: getting it back means that the profile holds no such
    // entry, while a stored 0 would come back as 0.
    S().Check(forge.ProfileInt("SSStepStitch", -7) == -7, "a step of 0 was written");

    // The editor: a window of its class that asks as the editor asks.
    WNDCLASS wc{};
    // The class has to be registered before CreateEx can use its name, and the window has to exist
    // before the send command, which otherwise would start the editor instead of finding it.
    // Messages reach CEditorWindow through its message map, so the class itself needs only the
    // default procedure.
    wc.lpfnWndProc = ::DefWindowProc;
    wc.hInstance = AfxGetInstanceHandle();
    wc.lpszClassName = ForgeIds::EditorClassName;
    AfxRegisterClass(&wc);
    CEditorWindow editor;
    ASSERT_TRUE(editor.CreateEx(0, ForgeIds::EditorClassName, "Hoopdesk", WS_POPUP, CRect(0, 0, 10, 10), nullptr, 0));
    // The send command only asks the editor to take the design. The size and the block follow when
    // the editor asks for them, which the next steps do in its place.
    S().Step("Send to the editor", [&] { S().Command(ForgeIds::CmdSend); });
    S().Settle();
    S().Check(editor.m_nTakeRequests == 1, "the editor was not asked to take the design");
    S().Step("the editor asks for the size", [&] {
        // no user path: the editor's message, sent as the peer sends it
        S().Frame()->SendMessage(WM_USER_VELDORA_GETSIZE, reinterpret_cast<WPARAM>(editor.GetSafeHwnd()), 0);
    });
    // The width is the low word and the height the high one: 0x01F40320 is 800 x 500. A size of -1
    // would unpack to 65535 x 65535 and pass both lower limits, so it is tested separately.
    const int width = int(LOWORD(DWORD(editor.m_size))), height = int(HIWORD(DWORD(editor.m_size)));
    S().Check(width > 100 && height > 100 && editor.m_size != -1, "the size announced is no design's");
    S().Step("the editor asks for the design at its size", [&] {
        // no user path: the editor's message, sent as the peer sends it
        S().Frame()->SendMessage(WM_USER_VELDORA_GETHANDLE, reinterpret_cast<WPARAM>(editor.GetSafeHwnd()),
                                 LPARAM(DWORD(width) | DWORD(height) << 16));
    });
    ASSERT_EQ(editor.m_nHandles, 1);
    // The block opens with a two-byte count, so a block of two bytes or fewer could hold nothing
    // beyond it.
    ASSERT_GT(editor.m_block.size(), 2u);

    // The block reads back as the editor reads it: its stitches are the preview's.
    CForgeContext& c = *S().App()->ForgeContext();
    // The file reads straight from m_block, so the vector must neither change nor go away while
    // the archive is in use.
    CMemFile file(editor.m_block.data(), UINT(editor.m_block.size()));
    CArchive ar(&file, CArchive::load, 4096);
    WORD count = 0;
    // The thread list comes before the stitches: a count, then that many threads. All of them have
    // to be read, or the archive would stand at the wrong place for the design. Each is registered
    // before it is added, so the array takes it in its registered state.
    ar >> count;
    CEmbThreadColArray threads;
    for (WORD i = 0; i < count; ++i) {
        CEmbThreadCol thread;
        thread.Serialize(ar);
        c.ColData().FindAndRegisterID(thread, FALSE);
        threads.Add(thread);
    }
    // The version, the colour data and the thread list are tied to this archive and set before
    // Serialize, because the segments are read with their help.
    CSewSeg::SerialForm& form = CSewSeg::Serial(ar);
    form.m_Version = SewSegVersionThreadList;
    form.m_pColData = &c.ColData();
    form.m_pEmbThreadColArray = &threads;
    CSew read;
    read.Serialize(ar);
    const long sent = read.GetStitchCount();
    S().Check(count >= 1 && sent > 100, "the block holds no design");
    // Built with the same arguments as the count taken in the stitch preview, so the number stands
    // for what the preview shows. The two must be equal, as a single stitch lost on the way would
    // already be a different design.
    const long previewed = stitches->BuildDesignSew(500, nullptr)->GetStitchCount();
    S().Check(sent == previewed, "the editor gets " + std::to_string(sent) + " stitches, the preview shows " +
                                     std::to_string(previewed));
    editor.DestroyWindow();
    // The real editor takes the design in DesignToEditorSession (DesignToEditorSessionTest.cpp).
}

} // namespace
