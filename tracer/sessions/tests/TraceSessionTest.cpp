// The tracing program's scripted session: the real Traceforge started headless, a picture, a line
// image and an outline design opened through the File Open dialog, strokes of the pen and the
// eraser on the line image, the line image saved and read back, a second start, a picture from a
// window of the editor's class, and the window's place kept across a restart.
#include "tracer/sessions/ForgeSession.h"

#include "tracer/app/AboutDlg.h"
#include "tracer/app/TraceforgeApp.h"
#include "tracer/common/ForgeIds.h"
#include "tracer/dialogs/GridDlg.h"
#include "tracer/dialogs/ImageAdjustDlg.h"
#include "tracer/dialogs/PictureSourceDlg.h"
#include "tracer/dialogs/SettingDlg.h"
#include "tracer/dialogs/SewOrderDlg.h"
#include "tracer/dialogs/SewOrderStrip.h"
#include "tracer/dialogs/SheetSizeDlg.h"
#include "tracer/document/TraceforgeDoc.h"
#include "tracer/frame/HandOffMessages.h"
#include "tracer/frame/MainFrame.h"

#include "shared/reference/ReferencePicturePane.h"
#include "shared/reference/ReferenceView.h"
#include "shared/reference/ReferenceWindow.h"
#include "shared/shell/SplashDlg.h"
#include "shared/shell/TopWizardDlg.h"
#include "tracer/view/TraceforgeView.h"

#include "platform/core/memory/GlobalMemory.h"
#include "platform/imaging/ImagingControl.h"
#include "platform/imaging/PictureFiles.h"
#include "platform/os/SettingsStore.h"
#include "platform/ui/clipboard/Clipboard.h"
#include "platform/ui/controls/Button.h"
#include "platform/ui/controls/ComboBox.h"
#include "platform/ui/controls/ImageList.h"
#include "platform/ui/controls/ListCtrl.h"
#include "platform/ui/controls/SliderCtrl.h"
#include "platform/ui/testing/RibbonPictures.h"
#include "editor/ui/controls/ButtonImages.h"
#include "editor/ui/attributes/colours/ThreadListCtrl.h"
#include "editor/ui/attributes/colours/ThreadRibbonButton.h"
#include "editor/ui/attributes/ribbon/SewAtterRibbonComboBox.h"
#include "editor/ui/attributes/ribbon/SewKindLists.h"
#include "platform/ui/messages/Ids.h"
#include "platform/ui/messages/Keys.h"
#include "platform/ui/messages/MessageMap.h"
#include "platform/ui/resources/Resources.h"
#include "platform/ui/ribbon/RibbonBar.h"
#include "platform/ui/ribbon/RibbonCategory.h"
#include "platform/ui/ribbon/RibbonPanelMenuBar.h"
#include "platform/ui/sheets/PropertySheet.h"
#include "platform/ui/system/Programs.h"
#include "platform/ui/testing/ShownWhile.h"
#include "platform/ui/testing/UiTest.h"
#include "platform/ui/windows/WndClass.h"
#include "testsupport/FileSizeLimit.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QImage>
#include <QPainter>
#include <QTimer>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <functional>
#include <fstream>
#include <iterator>
#include <set>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>

// Drives a running Traceforge the way a person would, through commands, clicks, drags and dialogs,
// and then checks what its document, view, frame, settings and files hold. The fixture makes one
// session for each test; the test starts it itself, because arguments and prepared answers differ.
// Answers to a dialog or message are set up before the step that raises it, since the handler runs
// while that step is still under way. A failed check goes to the session's reporter, which turns
// it into a test failure, and Check returns its condition so that a handler can stop early. Design
// files are made by an engine on the started program's context, so Start comes before the helpers
// that write them.
extern char** environ;

namespace {

// What the tip of a greyed ribbon command says below its name, the mouse resting on it.
std::string GreyedTip(CForgeSession& s, UINT command) {
    return s.GreyedRibbonTip(s.Frame()->Ribbon(), command);
}

// The ink of the current line image, one byte a pixel (1 for ink).
std::vector<BYTE> InkBytes(CTraceforgeDoc& doc) {
    // Both are filled in by the call below; the bytes of one row then follow those of the row
    // before at a distance of stride.
    int stride = 0, height = 0;
    const BYTE* bytes = GetLineImageBytes(stride, height, doc.Holder().CurrentSlot());
    // No line image gives an empty vector, so InkCount answers 0 for it and a comparison with
    // drawn ink fails instead of reading through null.
    if (!bytes)
        return {};
    // The bytes are copied, so a result kept from before a save or a further stroke stays as it
    // was and can be compared with the later image. Whatever the stride holds beyond the picture's
    // width is copied along.
    return std::vector<BYTE>(bytes, bytes + size_t(stride) * size_t(height));
}

// Adds up the bytes that are not zero. The engine's bar of 320 x 120 pixels gives 38400, and a
// line image that is not there gives 0.
int InkCount(CTraceforgeDoc& doc) {
    int n = 0;
    for (BYTE b : InkBytes(doc))
        n += b != 0;
    return n;
}

// A window of the editor's class that notes the sizes the tracing program announces to it.
class CEditorPeer : public CWnd {
public:
    // Starts at a value the test does not expect, so that the answer 0 for "no design" cannot be
    // mistaken for no answer at all.
    LPARAM m_lastSize = -1;
    // Counted next to the value, so that a missing answer and a doubled one both show.
    int m_nSizes = 0;
    // Starts at 1 for the same reason: the expected answer without a design is 0.
    WPARAM m_lastHandle = 1;
    int m_nHandles = 0;

protected:
    // The size arrives in lParam; the window that asked travels the other way, in the wParam of
    // the question.
    LRESULT OnSetSize(WPARAM, LPARAM lParam) {
        m_lastSize = lParam;
        ++m_nSizes;
        return 1;
    }
    // Here the value to keep is in wParam, not in lParam as with the size.
    LRESULT OnSetHandle(WPARAM wParam, LPARAM) {
        m_lastHandle = wParam;
        ++m_nHandles;
        return 1;
    }
    DECLARE_MESSAGE_MAP()
};

// The identifiers of registered messages are given out at run time, so they need the registered
// form of the map entry, which reads the number from a variable; a plain ON_MESSAGE entry wants a
// constant.
BEGIN_MESSAGE_MAP(CEditorPeer, CWnd)
    ON_REGISTERED_MESSAGE(WM_USER_VELDORA_SETSIZE, &CEditorPeer::OnSetSize)
    ON_REGISTERED_MESSAGE(WM_USER_VELDORA_SETHANDLE, &CEditorPeer::OnSetHandle)
END_MESSAGE_MAP()

class TraceSession : public ::testing::Test {
protected:
    // Makes the session but does not start the program. The tests call Start themselves, some with
    // arguments and some after preparing the wizard, the splash or the clipboard.
    void SetUp() override {
        const ::testing::TestInfo* test = ::testing::UnitTest::GetInstance()->current_test_info();
        // Suite and test name together tell the sessions apart, for example
        // "TraceSession.CloseIsRefusedWhileBusy".
        m_pSession = std::make_unique<CForgeSession>(std::string(test->test_suite_name()) + "." + test->name());
        // ADD_FAILURE marks the test as failed but lets it run on, so one session can report
        // several faults. Where going on makes no sense the tests use ASSERT instead.
        m_pSession->SetReporter([](const std::string& message) { ADD_FAILURE() << message; });
    }
    // Runs after a fatal assertion too, so a test that leaves early still gives up its session
    // here and not at some later point.
    void TearDown() override { m_pSession.reset(); }
    CForgeSession& S() { return *m_pSession; }

    std::string Path(const std::string& name) const { return m_pSession->Folder() + "/" + name; }

    // A picture of ours: a blue field with a red square in it.
    std::string WritePicture(const std::string& name, int w, int h) {
        // The field is filled first and the square covers the middle half each way. At 400 x 300
        // the square starts at (100, 75) and measures 200 x 150, which is the 30000 pixels a later
        // test counts as ink.
        QImage picture(w, h, QImage::Format_RGB32);
        picture.fill(QColor(30, 60, 200));
        QPainter painter(&picture);
        painter.fillRect(w / 4, h / 4, w / 2, h / 2, QColor(220, 20, 20));
        // Ends the painting before the picture is handed to the writer, so that the image is no
        // longer the target of an active painter.
        painter.end();
        const std::string path = Path(name);
        // EXPECT, because the function returns a value and the fatal assertions of the test
        // library work in void functions only. The path comes back even after a failed write.
        EXPECT_EQ(PictureFiles::WriteFile(picture, PictureFiles::Kind::Png, QString::fromStdString(path)), 0);
        return path;
    }

    // A line image of 720 x 720 with a black bar, written by the engine; and, traced from it by
    // the engine, an outline design.
    void WriteEngineFiles(const std::string& lineImage, const std::string& outline, int stage = 5) {
        // Taken from the running program, so the session must have been started before this helper
        // is called.
        CForgeContext& c = *S().App()->ForgeContext();
        // An engine of its own, apart from the document's, but on the program's context, page and
        // progress. That is why its trace reports in the frame's status pane while the open
        // document is not what gets traced.
        CXprp engine(c, c.Page(), c.Progress());
        // A fatal failure here leaves this helper and not the test that called it; the test goes
        // on with whatever files exist by then.
        ASSERT_EQ(engine.NewBlankLineImage(), 1);
        // Right and bottom are exclusive: 520 - 200 = 320 columns and 420 - 300 = 120 rows, the
        // 38400 ink pixels that the first test expects after opening the file.
        RECT bar{200, 300, 520, 420};
        FillRectInLineImage(engine.CurrentSlot(), bar, 1);
        ASSERT_EQ(engine.SaveImage(CXprpImage::Stage::LineImage, lineImage.c_str()), 1);
        // The whole square of a blank line image, so the trace leaves no part of the bar out.
        const RECT whole{0, 0, CXprpImage::kBlankSide, CXprpImage::kBlankSide};
        ASSERT_EQ(engine.TraceLineImage(1, whole, 4, 100.0f), 1);
        // Opens the outline file for the model in format 18, the format a plain Save is later
        // expected to use. The objects and the settings follow with WriteDesignObjects, which
        // needs the file open.
        ASSERT_EQ(OpenDesignFileForWrite(engine.Model(), outline.c_str(), 18), 1);
        SysenvRecord settings;
        // The sheet width written here is what the page is compared with after Design Page was
        // cancelled: it must still be 100.
        settings.sheetWidth = 100;
        settings.sheetHeight = 100;
        // The stage stored in the file is the one the program comes up in when it opens it: 5 for
        // the figures, 6 for the sewing attributes.
        settings.stage = stage;
        ASSERT_EQ(WriteDesignObjects(engine.Model(), settings, c.ColData()), 1);
    }

    // An outline design in its sewing-attribute stage: the outlines of three bars side by side.
    void WriteBars(const std::string& outline) {
        // The same steps as in WriteEngineFiles, without a line image file, and so again with a
        // started session.
        CForgeContext& c = *S().App()->ForgeContext();
        CXprp engine(c, c.Page(), c.Progress());
        ASSERT_EQ(engine.NewBlankLineImage(), 1);
        // Three bars 80 pixels wide with 40 pixels between them (280 to 320 and 400 to 440). The
        // gaps keep them apart, so that the trace gives three outlines and each can be clicked by
        // itself.
        for (RECT bar : {RECT{200, 300, 280, 420}, RECT{320, 300, 400, 420}, RECT{440, 300, 520, 420}})
            FillRectInLineImage(engine.CurrentSlot(), bar, 1);
        const RECT whole{0, 0, CXprpImage::kBlankSide, CXprpImage::kBlankSide};
        ASSERT_EQ(engine.TraceLineImage(1, whole, 4, 100.0f), 1);
        ASSERT_EQ(OpenDesignFileForWrite(engine.Model(), outline.c_str(), 18), 1);
        SysenvRecord settings;
        settings.sheetWidth = 100;
        settings.sheetHeight = 100;
        // Opens in the sewing stage, where the region tool and Sewing Order used on these bars are
        // available.
        settings.stage = 6;
        ASSERT_EQ(WriteDesignObjects(engine.Model(), settings, c.ColData()), 1);
    }
    // The middles of the design's outlines from the left, in the view's client pixels.
    std::vector<CPoint> OutlineMiddles() {
        // Works on the design as it is shown now: the points hold for the zoom and scroll position
        // of this moment and go stale when the view zooms or scrolls.
        std::vector<CPoint> out;
        CObjlst& step = S().Doc()->Engine().CurrentStep();
        const int zoom = S().View()->Zoom();
        const CPoint scroll = S().View()->GetDeviceScrollPosition();
        // Deleted entries stay in the step's list with a mark, and other kinds of item can stand
        // among the lines, so both are passed over.
        for (int i = 0; i < step.GetCount(); ++i)
            if (const LineItem* line = AsLine(step.Entry(i).item); line && !step.Entry(i).IsDeleted()) {
                const float x = (line->frame.left + line->frame.right) / 2, y = (line->frame.top + line->frame.bottom) / 2;
                // Zoom is in thousandths: at zoom 500 and a scroll of 40, a middle at x = 2000
                // lands on 2000 * 500 / 1000 - 40 = 960. The product is formed in 64 bits so that
                // a large coordinate times a large zoom does not overflow an int.
                out.emplace_back(int(std::int64_t(x) * zoom / 1000) - scroll.x, int(std::int64_t(y) * zoom / 1000) - scroll.y);
            }
        // The step's own order need not run from left to right, and the callers use the first,
        // second and third point as the left, middle and right bar.
        std::sort(out.begin(), out.end(), [](CPoint a, CPoint b) { return a.x < b.x; });
        return out;
    }
    // The thread of the colour id chosen as a person does: the sewing controls' thread button
    // opens the colour page of the attribute setting window, the thread list is turned with the
    // wheel to the thread's row, and the row is clicked.
    void ChooseThread(UINT id) {
        // Needs a stage in which the sewing controls are enabled. Which attribute receives the
        // thread, the lines' or the areas', depends on the tool chosen before the call.
        CString code;
        // The id counts from one, while the program's values keep an index from zero; a caller
        // that holds an index therefore passes index + 1.
        const COLORREF colour = S().App()->ColorData().GetData(id, &code, nullptr, nullptr, nullptr, nullptr);
        S().Step("the thread button", [&] { S().Command(ForgeIds::CmdSewColour); });
        CSettingDlg* setting = S().View()->SettingWindow();
        // The window and its page are checked before the list is touched, as a missing window
        // would leave nothing to click.
        if (!S().Check(setting && setting->IsWindowVisible() && setting->CurrentPage() == 0,
                       "the thread button did not open the colour page"))
            return;
        CThreadListCtrl& list = setting->ColourPage().ThreadList();
        // Stays -1 when no row matches. Colour and code are both compared, because two threads can
        // look the same and differ in code only.
        int row = -1;
        for (int i = 0; i < list.GetItemCount() && row < 0; ++i)
            if (const ThreadItemData* item = list.GetThreadItem(i); item && item->color == colour && item->code == code)
                row = i;
        if (!S().Check(row >= 0, "the colour page does not list thread " + std::to_string(id)))
            return;
        CRect client, shown;
        list.GetClientRect(&client);
        // The limit ends the search for a row that cannot be turned into sight, where an open loop
        // would hang the session.
        for (int turn = 0; turn < 400; ++turn) {
            // Read again on each turn, since scrolling moves the row's rectangle.
            list.GetItemRect(row, &shown, LVIR_BOUNDS);
            // The row counts as reached when it lies wholly inside the list; a half covered row
            // could have its middle outside the client area.
            if (shown.top >= client.top && shown.bottom <= client.bottom)
                break;
            // 120 is one notch of the wheel. A row above the top needs the wheel turned forward
            // (+120), a row below the bottom needs it turned back (-120).
            S().Wheel(&list, client.CenterPoint(), shown.top < client.top ? 120 : -120);
        }
        // If the loop ran through all its turns, the rectangle is one turn old; it is read once
        // more so that the click goes to where the row is now.
        list.GetItemRect(row, &shown, LVIR_BOUNDS);
        S().Step("click thread " + std::to_string(id), [&] { S().Click(&list, shown.CenterPoint()); });
    }
    // The colour of the first sewn area of the design, in the order it is sewn.
    int FirstSewnAreaColour() {
        // Builds the order from the document's engine as it stands, so a call after Cancel or OK
        // in the sewing order window shows what the design really holds.
        COthc& engine = S().Doc()->Engine();
        CSewOrderModel order;
        // -2 stands for an order that could not be built or is empty. It equals no thread index
        // the tests compare with, so such a comparison fails.
        const int colour = order.Build(engine) && !order.Order().empty() ? order.Order().front().colour : -2;
        // The colour has been copied out by now, so nothing of the order is needed any more. The
        // call is made after a failed build as well.
        engine.EndSewOrder(2);
        return colour;
    }
    std::unique_ptr<CForgeSession> m_pSession;
};

// One long session on purpose: each part works on the document the part before left behind, from
// the picture through the line image to the figures.
TEST_F(TraceSession, TheUserTracesThroughTheStages) {
    // 1. The first start shows the start-up wizard; a picture too large is offered at 1024 x 512.
    bool wizardShown = false;
    // With the session's own answer to the wizard switched off, the wizard reaches the handler set
    // just below.
    S().AnswerWizard(false);
    UINT openTip = 0;
    // Set before Start, because the wizard appears while Start is still running.
    S().OnNextDialog([&](CWnd& dialog) {
        auto* wizard = dynamic_cast<CTopWizardDlg*>(&dialog);
        wizardShown = wizard != nullptr;
        // No recent file yet: the greyed Open says so.
        openTip = wizard ? wizard->GetOpenTip() : 0;
        // The wizard has to be closed here, as the start goes on only after it.
        S().ClickControl(dialog, IDCANCEL);
    });
    ASSERT_TRUE(S().Start());
    S().Check(wizardShown, "the first start did not show the start-up wizard");
    // Two things at once: the tip is the one for an empty list of recent files, and its text
    // really exists in the resources.
    S().Check(openTip == ForgeIds::WizardOpenNoFilesTip && !AfxLoadString(openTip).IsEmpty(),
              "the wizard's greyed Open gives the tip " + std::to_string(openTip));
    const std::string png = WritePicture("rose.png", 2000, 1000);
    const std::string vtl = Path("bar.VTL");
    const std::string vtm = Path("bar.VTM");
    // The engine's own trace of a line image shows its progress in the frame's status pane.
    WriteEngineFiles(vtl, vtm);
    S().Check(S().Frame()->StatusPaneText().IsEmpty(), "the trace's progress stayed in the status pane");
    // The answer is picked by a piece of the message's text. The longer side is brought to 1024
    // and the other follows: 1000 * 1024 / 2000 = 512.
    S().AnswerMessage("1024 x 512", IDOK);
    S().Step("File Open the 2000 x 1000 picture, OK to its new size",
             [&] { S().AnswerFileDialog(ID_FILE_OPEN, png); });
    S().Check(S().Stage() == 1, "the picture did not bring stage 1");
    // One flag for each ribbon category in ribbon order. The picture stage shows the first alone,
    // the figures show the third and fourth.
    S().Check(S().Frame()->VisibleCategories() == std::vector<bool>{true, false, false, false, false, false},
              "stage 1 shows other categories than the picture's");
    CPoint size;
    S().Check(S().Doc()->Holder().GetImageSize(size) && size == CPoint(1024, 512), "the picture is not 1024 x 512");
    {
        const QImage shown = S().Picture();
        const CRect image = S().View()->ImageRect();
        // The red square fills the middle half of the picture, so the centre is red at whatever
        // zoom it is shown. Limits are used instead of exact colours because the picture has been
        // scaled twice, to its new size and to the view.
        const QColor middle = shown.pixelColor(image.CenterPoint().x, image.CenterPoint().y);
        // Three pixels inside the corner, to stay clear of the picture's edge and still be well
        // within the blue field.
        const QColor edge = shown.pixelColor(image.left + 3, image.top + 3);
        S().Check(middle.red() > 180 && middle.blue() < 80, "the picture's red square is not drawn");
        S().Check(edge.blue() > 150 && edge.red() < 80, "the picture's blue field is not drawn");
    }

    // 2. A line image: stage 3, the pen and the eraser, the wheel.
    S().Step("File Open the line image", [&] { S().AnswerFileDialog(ID_FILE_OPEN, vtl); });
    S().Check(S().Stage() == 3, "the line image did not bring stage 3");
    // Taken before the first stroke; the erasing further down must come back to exactly this
    // number.
    const int before = InkCount(*S().Doc());
    S().Check(before == 320 * 120, "the line image does not hold its bar");
    // Items of the pen gallery count from zero: item 2 is the 4-pixel pen, item 0 the 1-pixel pen.
    S().Step("the 4-pixel pen from its gallery", [&] { S().ChooseGalleryItem(ForgeIds::GalleryPens, 2); });
    const int zoom = S().View()->Zoom();
    // Turns line image pixels into view pixels, at zoom 500 for instance (650, 600) into (325,
    // 300). It adds no scroll offset, so it holds while the image starts at the view's corner.
    auto screen = [&](int x, int y) { return CPoint(x * zoom / 1000, y * zoom / 1000); };
    // The stroke runs at height 600, well below the bar that ends at 420, so its pixels are all
    // new ink and can be counted by subtraction.
    S().Step("a stroke with the pen", [&] { S().Drag(S().View(), screen(50, 600), screen(650, 600), 12); });
    const int stroked = InkCount(*S().Doc());
    // 600 pixels in length by 4 in width are about 2400. The check asks for more than 2000, which
    // leaves room for the rounding of both ends to screen pixels.
    S().Check(stroked > before + 4 * 500, "the pen did not blacken the stroke's pixels");
    S().Check(S().Doc()->m_nLineImageModified == 1, "the stroke did not mark the line image changed");
    // The same path with the same pen: the right button must take away all that the left button
    // drew, and nothing of the bar.
    S().Step("the same stroke with the right button", [&] {
        S().Drag(S().View(), screen(50, 600), screen(650, 600), 12, UiTest::Button::Right);
    });
    S().Check(InkCount(*S().Doc()) == before, "the right button did not erase the stroke");
    // This stroke makes the image differ from the file that was opened, so reading it back later
    // proves that the changed bits were saved.
    S().Step("one more stroke to keep", [&] { S().Drag(S().View(), screen(100, 100), screen(100, 500), 8); });
    const std::vector<BYTE> drawn = InkBytes(*S().Doc());
    S().Step("Ctrl and the wheel zoom in", [&] { S().Wheel(S().View(), CPoint(200, 200), 120, MK_CONTROL); });
    S().Check(S().View()->Zoom() > zoom, "Ctrl+wheel did not zoom in");

    // 3. Save As, and the line image read again.
    const std::string saved = Path("kept.VTL");
    S().Step("Save As the line image", [&] { S().SaveAsThroughDialog(saved); });
    S().Check(std::filesystem::exists(saved), "Save As wrote no line image");
    // A save has to clear the mark that the stroke set, otherwise opening the next file would ask
    // about work that is already kept.
    S().Check(S().Doc()->m_nLineImageModified == 0, "the saved line image still counts as changed");
    // File Open's first type lists the line image just saved, as the user looks for it there.
    bool savedListed = false;
    S().OnNextDialog([&](CWnd& dialog) {
        constexpr int kFileList = 1120;
        constexpr int kNameBox = 1148;
        // If the dialog has no such list, the cast gives null, the flag stays false and the check
        // after the step fails.
        if (auto* list = dynamic_cast<CListCtrl*>(dialog.GetDlgItem(kFileList)))
            for (int i = 0; i < list->GetItemCount(); ++i)
                savedListed = savedListed || list->GetItemText(i, 0) == "kept.VTL";
        // The file is then opened by typing its full path, so the opening does not depend on the
        // list that was just looked at.
        S().TypeIntoControl(dialog, kNameBox, saved.c_str());
        S().ClickControl(dialog, IDOK);
    });
    S().Step("File Open the saved line image", [&] { S().Command(ID_FILE_OPEN); });
    S().Check(savedListed, "File Open does not list the saved line image");
    // Compares the bytes themselves and not their number, so that shifted or mirrored ink would
    // show as well.
    S().Check(S().Stage() == 3 && InkBytes(*S().Doc()) == drawn, "the saved line image came back with other bits");

    // 4. The outline design that the engine traced: stage 5 draws it on the page.
    S().Step("File Open the outline design", [&] { S().AnswerFileDialog(ID_FILE_OPEN, vtm); });
    S().Check(S().Stage() == 5, "the outline design did not bring stage 5");
    S().Check(S().Frame()->VisibleCategories() == std::vector<bool>{false, false, true, true, false, false},
              "stage 5 shows other categories than the figures'");
    {
        const QImage shown = S().Picture();
        // Counts pixels that are dark in all three channels. More than a hundred of them can only
        // be drawn lines or the page's dark parts, not an empty view.
        int dark = 0;
        for (int y = 0; y < shown.height(); ++y)
            for (int x = 0; x < shown.width(); ++x) {
                const QColor c = shown.pixelColor(x, y);
                dark += c.red() < 90 && c.green() < 90 && c.blue() < 90;
            }
        S().Check(dark > 100, "the figures are not drawn on the page");
    }
    S().SavePicture("figures");
    // With nothing selected the figures' commands are greyed, and each says what it needs.
    for (const auto& [command, need] : std::vector<std::pair<UINT, std::string>>{
             {UINT(ID_EDIT_CUT), "Select figures with the Select tool first"},
             {ForgeIds::CmdSplitAtNode, "Select exactly one node with Edit Nodes first"},
             {ForgeIds::CmdMirrorTopBottom, "Select figures with the Select tool first"}}) {
        // The needed sentence is looked for inside the tip, as the tip also holds other text such
        // as the command's name.
        const std::string said = GreyedTip(S(), command);
        S().Check(said.find(need) != std::string::npos,
                  "greyed command " + std::to_string(command) + " does not say \"" + need + "\": \"" + said + "\"");
    }
    // The grid on the page, kept for the next start.
    const QImage plain = S().Picture();
    S().Step("Show Grid", [&] { S().Command(ForgeIds::CmdShowGrid); });
    // The default 0 differs from the expected 1, so a setting that was never written fails the
    // check too.
    S().Check(S().App()->GetProfileInt(ForgeIds::Section, "showgrid", 0) == 1, "the grid's setting was not kept");
    S().Check(S().Picture() != plain, "the grid is not drawn");
    // The axes belong to the grid and become available as soon as it is shown.
    S().Check(S().IsCommandEnabled(ForgeIds::CmdWithAxes), "the axes are not offered with the grid");
    // The grid panel's dialog: a spacing of 2.5 mm kept in hundredths.
    S().OnNextDialog([&](CWnd& dialog) {
        if (!S().Check(dynamic_cast<CSGrsetDlg*>(&dialog) != nullptr, "the grid panel opened another dialog"))
            return;
        // Typed as millimetres: 2.5 * 100 gives the 250 that the setting must hold after OK.
        S().TypeIntoControl(dialog, CSGrsetDlg::kEdit, "2.5");
        S().ClickControl(dialog, IDOK);
    });
    S().Step("the grid panel's dialog, 2.5 mm, OK", [&] { S().Command(ForgeIds::CmdGridDialog); });
    S().Check(S().App()->GetProfileInt(ForgeIds::Section, "gridsize", 0) == 250, "the grid spacing was not kept");
    // The design page dialog from the figures' ribbon; Cancel keeps the page as it was.
    S().OnNextDialog([&](CWnd& dialog) {
        S().Check(dynamic_cast<CSsizdlg*>(&dialog) != nullptr, "Design Page opened another dialog");
        S().ClickControl(dialog, IDCANCEL);
    });
    S().Step("Design Page..., Cancel", [&] { S().RibbonCommand("Design Page..."); });
    // 100 is the sheet width that WriteEngineFiles stored in the opened design.
    S().Check(S().App()->ForgeContext()->Page().GetSheetWidth() == 100, "Cancel changed the page");
}

// The second start is a process of its own; the first runs inside the test, so its frame can be
// looked at directly afterwards.
TEST_F(TraceSession, ASecondStartEndsAndTheFirstStays) {
    ASSERT_TRUE(S().Start());
    S().Step("start Traceforge again", [&] {
        std::string program = CForgeSession::ProgramBeside("Traceforge");
        // The argument list must end with a null pointer and wants writable characters, hence
        // data() on a string that is not const and lives until the spawn is done.
        char* argv[] = {program.data(), nullptr};
        pid_t second = 0;
        // posix_spawn reports a fault through its return value, so 0 is the one good answer. With
        // environ the new process gets the same environment as the test.
        if (!S().Check(::posix_spawn(&second, program.c_str(), nullptr, nullptr, argv, environ) == 0,
                       "Traceforge could not be started"))
            return;
        int status = 0;
        // WNOHANG asks without blocking, so the session's wait can repeat the question and give up
        // after 30000 ms where a plain waitpid could stand still for good.
        S().WaitUntil("the second start ends", [&] { return ::waitpid(second, &status, WNOHANG) == second; }, 30000);
        // True for a process that returned by itself, false for one that a signal brought down.
        S().Check(WIFEXITED(status), "the second start did not end by itself");
        // The handle is tested first, so that the visibility is asked of an existing window.
        S().Check(S().Frame()->GetSafeHwnd() && ::IsWindowVisible(S().Frame()->GetSafeHwnd()), "the first window is gone");
    });
}

TEST_F(TraceSession, TheEditorHandsAPictureOverAndAsksForTheSize) {
    // Started with the argument the editor uses. No document may come from it, as the picture
    // arrives later in a message.
    ASSERT_TRUE(S().Start({ForgeIds::ShareImageArgument}));

    S().Check(S().Doc()->GetPathName().IsEmpty() || S().Stage() == 1, "the editor's start opened a document");
    WNDCLASS wc{};
    // The default procedure is enough, since CreateEx ties the window to its CEditorPeer object
    // and its message map answers the two registered messages.
    wc.lpfnWndProc = ::DefWindowProc;
    wc.hInstance = AfxGetInstanceHandle();
    wc.lpszClassName = ForgeIds::EditorClassName;
    // The class has to exist before a window can be made from it. Its name is what makes the peer
    // pass for a running editor.
    AfxRegisterClass(&wc);
    CEditorPeer peer;
    // A bare popup of 10 x 10 without the visible style; what matters is its class and that it can
    // receive messages.
    ASSERT_TRUE(peer.CreateEx(0, ForgeIds::EditorClassName, "Hoopdesk", WS_POPUP, CRect(0, 0, 10, 10), nullptr, 0));
    S().Step("the editor hands a picture over with its message", [&] {
        QImage picture(300, 200, QImage::Format_RGB32);
        picture.fill(QColor(10, 200, 10));
        CImagingControl control;
        control.SetPicture(picture, 96, 96);
        // The packed picture belongs to the test: it is locked for the send, then unlocked and
        // freed here, unlike the one given to the clipboard in other tests.
        HGLOBAL dib = control.GetDIB();
        if (!S().Check(dib != nullptr, "no packed picture"))
            return;
        // no user path: the editor's message with the picture, sent as the peer sends it
        SendMessageWithData(S().Frame()->GetSafeHwnd(), WM_USER_VELDORA_SHAREIMAGE, GlobalLock(dib), GlobalSize(dib));
        // The block is given up only after the send has returned, because the message carries a
        // pointer into the locked memory.
        GlobalUnlock(dib);
        GlobalFree(dib);
    });
    CPoint size;
    // 300 x 200 is a size that no other picture of this test has, so it can only have come through
    // the message.
    S().Check(S().Stage() == 1 && S().Doc()->Holder().GetImageSize(size) && size == CPoint(300, 200),
              "the handed picture is not the document's picture");
    S().Step("the editor asks for the design's size", [&] {
        // no user path: the editor's message, sent as the peer sends it
        S().Frame()->SendMessage(WM_USER_VELDORA_GETSIZE, reinterpret_cast<WPARAM>(peer.GetSafeHwnd()), 0);
    });
    // Exactly one answer, and a size of 0 because the document holds a picture and no design.
    S().Check(peer.m_nSizes == 1 && peer.m_lastSize == 0, "the answer is not SETSIZE with no design");
    S().Step("the editor asks for the design twice", [&] {
        // Asked twice to see that each question gets its own answer and the second is not
        // swallowed; the count must then be 2.
        for (int i = 0; i < 2; ++i)
            // no user path: the editor's message, sent as the peer sends it
            S().Frame()->SendMessage(WM_USER_VELDORA_GETHANDLE, reinterpret_cast<WPARAM>(peer.GetSafeHwnd()),
                                     MAKELPARAM(800, 600));
    });
    S().Check(peer.m_nHandles == 2 && peer.m_lastHandle == 0, "the answers are not SETHANDLE without a design");
    // The editor runs: the command brings it forward, starts nothing and does not wait.
    S().Frame()->m_nEditorWaitMs = 3000;
    QElapsedTimer timer;
    timer.start();
    S().Step("Hoopdesk from the ribbon while it runs", [&] { S().Command(ForgeIds::CmdEditor); });
    // The limit for waiting was set to 3000 ms above. Staying below 2500 shows that the wait was
    // not used, with enough room for a slow machine.
    S().Check(timer.elapsed() < 2500, "the program waited for an editor that runs");
    // The window is destroyed while its C++ object still exists; the object itself goes at the end
    // of the test.
    peer.DestroyWindow();
}

// Two sessions one after the other on the same folder. The second can find the window's place only
// in what the first kept there.
TEST_F(TraceSession, ThePlacementComesBackAfterARestart) {
    ASSERT_TRUE(S().Start());
    // Width 940 and height 720, away from the corner, so a window that came up at some default
    // place would not match.
    const CRect moved(60, 40, 1000, 760);
    // The window system moves the window as its caption is dragged.
    S().Step("move the window", [&] {
        S().Frame()->SetWindowPos(nullptr, moved.left, moved.top, moved.Width(), moved.Height(), SWP_NOZORDER);
    });
    // Copied before the stop, as the second session needs it to find the first one's settings.
    const std::string folder = S().Folder();
    // The first program must have ended before the next begins: its end is the point by which the
    // place has been kept, and a second start next to a running one ends by itself.
    S().Stop();
    CForgeSession again("ThePlacementComesBackAfterARestart.again", folder);
    // The fixture's reporter belongs to its own session only, so the second session needs one too
    // or its failures would not reach the test.
    again.SetReporter([](const std::string& message) { ADD_FAILURE() << message; });
    ASSERT_TRUE(again.Start({ForgeIds::ShareImageArgument}));
    WINDOWPLACEMENT placement{};
    // The call expects the structure's size in this field and may refuse one that does not state
    // it.
    placement.length = sizeof(placement);
    again.Frame()->GetWindowPlacement(&placement);
    again.Check(CRect(placement.rcNormalPosition) == moved, "the window did not come back where it was");
    again.Stop();
}

// The whole way from a picked colour to ink: open the picture, pick in the adjustment dialog,
// press OK, then count the line image's pixels against the square's size.
TEST_F(TraceSession, ThePicturesColourBecomesTheLineImage) {
    ASSERT_TRUE(S().Start());
    const std::string png = WritePicture("square.png", 400, 300);
    S().Step("File Open the picture", [&] { S().AnswerFileDialog(ID_FILE_OPEN, png); });
    ASSERT_EQ(S().Stage(), 1);
    S().OnNextDialog([&](CWnd& dialog) {
        auto* adjust = dynamic_cast<CCtImgDlg*>(&dialog);
        if (!S().Check(adjust != nullptr, "To Line Image opened another dialog"))
            return;
        // Nothing has been chosen yet, and without a colour or the borders there is nothing to
        // make a line image from.
        S().Check(!dialog.GetDlgItem(IDOK)->IsWindowEnabled(), "OK is enabled before a colour was picked");
        // 0 means that no reduction took place; two colours are few enough to be kept as they are.
        S().Check(adjust->m_nReducedTo == 0, "a picture of two colours was reduced to a fixed count");
        // The middle of the picture is its red square.
        const int zoom = adjust->m_nZoom;
        // (200, 150) is the centre of the 400 x 300 picture. The dialog shows it at its own zoom
        // in thousandths, so the point is scaled before it is clicked in the frame.
        S().ClickControlAt(dialog, CCtImgDlg::kFrame, CPoint(200 * zoom / 1000, 150 * zoom / 1000));
        S().Check(adjust->m_candidates.count == 1 && adjust->m_nSelected == 1, "the pick did not offer one colour");
        S().ClickControl(dialog, IDOK);
    });
    S().Step("To Line Image, pick the red square, OK", [&] { S().Command(ForgeIds::CmdToLineImage); });
    S().Check(S().Stage() == 3, "OK did not bring the line image stage");
    // The square is half of 400 by half of 300, so exactly 30000 pixels must be ink: one pixel of
    // the blue field taken along or one red pixel lost fails.
    S().Check(InkCount(*S().Doc()) == 200 * 150, "the line image is not the red square");
    S().Check(S().Frame()->VisibleCategories() == std::vector<bool>{false, true, false, false, false, false},
              "stage 3 shows other categories than the line image's");
    // The picture's copy lies in the user's private runtime folder, for this user to read only.
    const std::string backup = S().Doc()->m_strBackupPath.GetString();
    struct stat info {};
    // The mask 0777 leaves the permission bits, and 0400 means that the owner may read while
    // nobody may write and no one else has access. The flag is tested first, so that stat is not
    // asked about a path that was never set.
    S().Check(S().Doc()->m_bHasBackup && ::stat(backup.c_str(), &info) == 0 && (info.st_mode & 0777) == 0400,
              "the picture's copy is not a file only its user reads: " + backup);
}

// Unsaved work through two stages: the pasted picture is replaced by a line image, and closing
// must still be able to save the picture, from the copy made for that purpose.
TEST_F(TraceSession, ThePictureIsSavedFromItsCopyAfterTheLineImageWasMade) {
    ASSERT_TRUE(S().Start({ForgeIds::ShareImageArgument}));
    // A picture from the clipboard is unsaved work.
    QImage picture(300, 200, QImage::Format_RGB32);
    picture.fill(QColor(250, 250, 250));
    QPainter painter(&picture);
    painter.fillRect(100, 50, 100, 100, QColor(0, 0, 0));
    painter.end();
    CImagingControl control;
    control.SetPicture(picture, 96, 96);
    S().Step("paste a picture", [&] {
        // Once SetClipboardData has taken the memory it belongs to the clipboard, so it is not
        // freed here.
        HGLOBAL dib = control.GetDIB();
        ::OpenClipboard(S().Frame()->GetSafeHwnd());
        ::EmptyClipboard();
        ::SetClipboardData(CF_DIB, dib);
        ::CloseClipboard();
        S().Command(ForgeIds::CmdPastePicture);
    });
    // A pasted picture has no file yet, so it must count as changed at once; this mark is what
    // makes File New ask about it later.
    S().Check(S().Stage() == 1 && S().Doc()->m_nPictureModified == 1, "the pasted picture is not unsaved work");
    S().OnNextDialog([&](CWnd& dialog) {
        auto* adjust = dynamic_cast<CCtImgDlg*>(&dialog);
        if (!S().Check(adjust != nullptr, "no image adjustment dialog"))
            return;
        const int zoom = adjust->m_nZoom;
        // The black square starts at (100, 50) and is 100 pixels each way, so (150, 100) is its
        // centre.
        S().ClickControlAt(dialog, CCtImgDlg::kFrame, CPoint(150 * zoom / 1000, 100 * zoom / 1000));
        S().ClickControl(dialog, IDOK);
    });
    S().Step("To Line Image with the black square", [&] { S().Command(ForgeIds::CmdToLineImage); });
    ASSERT_EQ(S().Stage(), 3);
    // File New asks for the picture first (from its copy), then for the line image.
    const std::string saved = Path("pasted.BMP");
    // All answers are set before the command, each tied to a piece of its message's text, since
    // the questions come one after another within a single File New.
    S().AnswerMessage("pasted", IDYES);
    S().AnswerMessage("Untitled.BMP", IDYES);
    S().AnswerMessage("Untitled.VTL", IDNO);
    // Yes for a picture without a file leads to a file dialog, and this handler gives it the name.
    S().OnNextDialog([&](CWnd& dialog) {
        S().TypeIntoControl(dialog, 1148, saved.c_str());
        S().ClickControl(dialog, IDOK);
    });
    S().Step("File New, Yes for the picture, No for the line image", [&] { S().Command(ID_FILE_NEW); });
    CImagingControl read;
    // After OK the picture is no longer held in memory, so a readable file of 300 x 200 shows that
    // the bits came from the copy.
    S().Check(read.Load(saved.c_str()) == CImagingControl::kOk && read.GetBitmapWidth() == 300 && read.GetBitmapHeight() == 200,
              "the picture was not saved from its copy");
}

// The borders are a second way to a line image, without a picked colour. The preview already
// changes the document, so Cancel has to undo more than the dialog's own state.
TEST_F(TraceSession, TheBordersAloneMakeALineImageAndCancelKeepsThePicture) {
    ASSERT_TRUE(S().Start());
    const std::string png = WritePicture("square.png", 400, 300);
    S().Step("File Open the picture", [&] { S().AnswerFileDialog(ID_FILE_OPEN, png); });
    S().OnNextDialog([&](CWnd& dialog) {
        S().ClickControl(dialog, CCtImgDlg::kBorders);
        // The counterpart of the earlier check that OK is disabled at first: either a colour or
        // the borders is enough to enable it.
        S().Check(dialog.GetDlgItem(IDOK)->IsWindowEnabled() && dialog.GetDlgItem(CCtImgDlg::kPreview)->IsWindowEnabled(),
                  "the borders alone do not enable OK and the preview");
        S().ClickControl(dialog, CCtImgDlg::kPreview);
        // Stage 2 exists while the dialog is open: the line image can be seen but is not yet
        // accepted.
        S().Check(S().Stage() == 2, "the preview did not show the line image being made");
        S().ClickControl(dialog, IDCANCEL);
    });
    S().Step("To Line Image, borders, preview, Cancel", [&] { S().Command(ForgeIds::CmdToLineImage); });
    CPoint size;
    S().Check(S().Stage() == 1 && S().Doc()->Holder().GetImageSize(size) && size == CPoint(400, 300),
              "Cancel did not give the picture back");
}

TEST_F(TraceSession, AFileArgumentOpensItWithoutTheWizardAndChartZero) {
    // A first run of the program makes the picture; the start with its path opens it.
    const std::string folder = S().Folder();
    // Writing a picture needs the session's folder and no running program, so this can come before
    // Start, unlike the files made by the engine.
    const std::string png = WritePicture("start.png", 300, 200);
    // Asked for before the start, because the splash belongs to the start itself.
    S().ShowSplash(true);
    // The frame stays off the screen while the splash pauses, and is on it after the pause (a start
    // slower than the pause leaves nothing to look at).
    UiTest::ShownWhile frameDuringPause([&]() -> CWnd* { return S().Frame(); }, [&] {
        // During the start there may be no frame yet, or a frame without a splash, so each step is
        // tested before the next is used.
        CSplashDlg* splash = S().Frame() ? S().Frame()->Splash() : nullptr;
        // Counts only while the splash is really on the screen and still pausing; a frame shown
        // later is as it should be.
        return splash && splash->GetSafeHwnd() && splash->IsWindowVisible() && splash->Pausing();
    });
    ASSERT_TRUE(S().Start({png}));
    S().Check(frameDuringPause.Seen() == 0, "the frame showed over the splash during its pause");
    S().Check(S().Frame()->IsWindowVisible() != FALSE, "the frame is not shown after the pause");
    CPoint size;
    S().Check(S().Stage() == 1 && S().Doc()->Holder().GetImageSize(size) && size == CPoint(300, 200),
              "the file of the command line was not opened");

    S().Check(S().App()->m_nCurrentChart == 0, "without a stored chart the first chart is not current");
    S().Check(S().Frame()->Splash() && S().Frame()->Splash()->GetSafeHwnd(), "the start showed no splash");
    S().OnNextDialog([&](CWnd& dialog) {
        S().Check(dynamic_cast<CForgeAboutDlg*>(&dialog) != nullptr, "About showed another box");
        S().ClickControl(dialog, IDOK);
    });
    S().Step("About", [&] { S().Command(ID_APP_ABOUT); });
    S().OnNextDialog([&](CWnd& dialog) {
        auto* sheet = dynamic_cast<CPropertySheet*>(&dialog);
        S().Check(sheet && sheet->GetPageCount() == 3, "the options are not the customisation, unit and look pages");
        S().ClickControl(dialog, IDCANCEL);
    });
    S().Step("Options, Cancel", [&] { S().Command(ForgeIds::CmdOptions); });
    // The quick access toolbar's "More Commands..." opens the same sheet.
    bool customised = false;
    // The handler records what it saw, and the check comes after the step; a flag that is still
    // false then also covers a sheet that never opened.
    S().OnNextDialog([&](CWnd& dialog) {
        auto* sheet = dynamic_cast<CPropertySheet*>(&dialog);
        customised = sheet && sheet->GetPageCount() == 3;
        S().ClickControl(dialog, IDCANCEL);
    });
    S().Step("More Commands... of the quick access toolbar, Cancel", [&] {
        CMFCRibbonBar& ribbon = S().Frame()->Ribbon();
        S().Click(&ribbon, ribbon.GetQuickAccessToolbar().GetCustomizeButton().GetRect().CenterPoint());
        // The popup exists only after the click on the toolbar's button. If none came up, the loop
        // below does not run and the search ends with null.
        CMFCRibbonPanelMenuBar* menu = ribbon.GetActivePopup();
        CMFCRibbonBaseElement* more = nullptr;
        // Stops at the first element with the wanted words. A part of the text is compared, so the
        // dots after it do not matter.
        for (int i = 0; menu && i < menu->GetElementCount() && !more; ++i)
            if (CMFCRibbonBaseElement* e = menu->GetElement(i); e && CString(e->GetText()).Find("More Commands") >= 0)
                more = e;
        if (S().Check(more != nullptr, "the quick access toolbar's menu has no \"More Commands...\""))
            S().Click(menu, more->GetRect().CenterPoint());
    });
    S().Check(customised, "the quick access toolbar's customisation did not open the options");
}

TEST_F(TraceSession, SavesByStageAndAnOlderFormatCancelled) {
    ASSERT_TRUE(S().Start());
    const std::string vtl = Path("bar.VTL");
    const std::string vtm = Path("bar.VTM");
    WriteEngineFiles(vtl, vtm);
    S().Step("File Open the outline design", [&] { S().AnswerFileDialog(ID_FILE_OPEN, vtm); });
    ASSERT_EQ(S().Stage(), 5);
    // Stages without a part of their own write nothing and say so. A person cannot ask for a
    // save there (stage 2 lasts while the image adjustment dialog is up, stage 4 between two
    // stages): the document is asked directly.
    auto& values = S().App()->ForgeContext()->Values();
    for (int stage : {2, 4}) {
        // Puts the document into a stage that has no save of its own, without going through the
        // dialogs that normally lead there.
        values.designStage = stage;
        // A file name for each stage, so that a file wrongly written in stage 2 cannot be taken
        // for one of stage 4.
        const std::string nothing = Path("nothing" + std::to_string(stage) + ".VTM");
        // no user path: Save is not offered in stages 2 and 4
        S().Check(!S().Doc()->OnSaveDocument(nothing.c_str()), "a save in stage " + std::to_string(stage) + " reported success");
        S().Check(!std::filesystem::exists(nothing), "a save in stage " + std::to_string(stage) + " wrote a file");
    }
    // Back to the figures, or the saves below would meet stage 4 and refuse for that reason.
    values.designStage = 5;
    // Save As with the version 15 format, and Cancel to its warning: nothing is written.
    const std::string older = Path("older.VTM");
    // The warning comes after the save dialog was accepted, still within the same command, so its
    // answer is set beforehand.
    S().AnswerMessage("older format", IDCANCEL);
    S().OnNextDialog([&](CWnd& dialog) {
        auto* types = dynamic_cast<CComboBox*>(dialog.GetDlgItem(1136));
        if (!S().Check(types && types->GetCount() > 1, "the save dialog offers no older type"))
            return;
        CString second;
        // The second entry is the older format. Its text is read from the box, so the test does
        // not depend on the wording of the type.
        types->GetLBText(1, second);
        S().ChooseControlItem(dialog, 1136, second.GetString());
        S().TypeIntoControl(dialog, 1148, older.c_str());
        S().ClickControl(dialog, IDOK);
    });
    S().Step("Save As in an older format, Cancel to the warning", [&] { S().Command(ID_FILE_SAVE_AS); });
    S().Check(!std::filesystem::exists(older), "the cancelled save wrote the older format");
    // Read after the cancelled Save As and before the plain Save, to have a time to compare the
    // file with.
    const auto before = std::filesystem::last_write_time(vtm);
    S().Step("Save", [&] { S().Command(ID_FILE_SAVE); });
    // The older format was chosen and then given up, so it must not stick: the next plain save
    // still uses 18.
    S().Check(S().Doc()->m_nOutlineFormat == 18, "the plain save after the cancel does not write format 18");
    S().Check(std::filesystem::last_write_time(vtm) >= before, "the plain save did not write the design");
    // A damaged outline design: its message by the version, and an empty document.
    const std::string damaged = Path("damaged.VTM");
    // The stream is a temporary that closes at the end of the statement, so the file is complete
    // before the program opens it.
    std::ofstream(damaged, std::ios::binary) << "not an outline design at all";
    // From here messages may appear without a prepared answer. They are collected and read with
    // TakeMessages, and the strict handling returns right after the step.
    S().AllowMessages(true);
    S().Step("File Open a damaged outline design", [&] { S().AnswerFileDialog(ID_FILE_OPEN, damaged); });
    S().AllowMessages(false);
    const std::vector<std::string> shown = S().TakeMessages();
    // Either text will do, because which one appears depends on what the reader takes the damaged
    // bytes for.
    const bool told = std::any_of(shown.begin(), shown.end(), [](const std::string& m) {
        return m.find(AfxLoadString(ForgeIds::MsgUnreadable).GetString()) != std::string::npos ||
               m.find(AfxLoadString(ForgeIds::MsgNewerVersion).GetString()) != std::string::npos;
    });
    S().Check(told, "the damaged design was not reported");
    // The engine is asked through a lambda because the call needs a RECT to write into; false
    // means that it holds no lines. Path and engine together show that nothing of the damaged file
    // stayed.
    S().Check(S().Doc()->GetPathName() != CString(damaged.c_str()) && [&] { RECT r; return !S().Doc()->Engine().GetLineBoundRect(&r); }(),
              "the failed open left a document behind: " + std::string(S().Doc()->GetPathName().GetString()));
}

TEST_F(TraceSession, TheViewsZoomAndThePenAlongTheShiftAxis) {
    ASSERT_TRUE(S().Start());
    // A line image begun without a picture has no picture to go back to, and To Picture's tip says so.
    S().Step("New Line Image without a picture", [&] { S().Command(ForgeIds::CmdNewLineImage); });
    S().Check(GreyedTip(S(), ForgeIds::CmdToPicture).find("begun without a picture have none to go back to") !=
                  std::string::npos,
              "the greyed To Picture does not say why");
    // A small picture is shown at most five times its size.
    const std::string png = WritePicture("small.png", 100, 64);
    S().Step("File Open the small picture", [&] { S().AnswerFileDialog(ID_FILE_OPEN, png); });
    S().Picture();
    // Five times 100 x 64 is 500 x 320; without the limit so small a picture would be blown up to
    // fill the view.
    S().Check(S().View()->ImageRect() == CRect(0, 0, 500, 320), "the small picture is not shown five times its size");
    S().Step("New Line Image", [&] { S().Command(ForgeIds::CmdNewLineImage); });
    S().Check(S().Stage() == 3, "New Line Image did not bring stage 3");
    // With a pen of one pixel a level stroke leaves ink in exactly one row, which the count below
    // relies on.
    S().Step("the 1-pixel pen from its gallery", [&] { S().ChooseGalleryItem(ForgeIds::GalleryPens, 0); });
    const int zoom = S().View()->Zoom();
    auto screen = [&](int x, int y) { return CPoint(x * zoom / 1000, y * zoom / 1000); };
    S().Step("a stroke 10 right and 3 down with Shift", [&] {
        // From (100, 100) to (300, 160) in 20 moves makes 10 to the right and 3 down each time.
        // The way is more level than steep, so Shift must hold the stroke to its row.
        S().Drag(S().View(), screen(100, 100), screen(300, 160), 20, UiTest::Button::Left, MK_SHIFT);
    });
    {
        const std::vector<BYTE> ink = InkBytes(*S().Doc());
        int stride = 0, height = 0;
        GetLineImageBytes(stride, height, S().Doc()->Holder().CurrentSlot());
        // Collects the rows that hold ink, each once. A stroke that followed the mouse would
        // spread over the rows from 100 to 160; one held level leaves a single entry.
        std::set<int> rows;
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < stride; ++x)
                if (ink[size_t(y) * size_t(stride) + size_t(x)])
                    rows.insert(y);
        S().Check(rows.size() == 1, "the Shift stroke left the horizontal line: " + std::to_string(rows.size()) + " rows");
    }
    // The zoom-in tool: 7 pixels of dragging are a click, 8 zoom to the dragged rectangle.
    S().Step("the zoom-in tool from its gallery", [&] { S().ChooseGalleryItem(ForgeIds::GalleryZoom, 0); });
    S().Step("a drag of 7 pixels", [&] { S().Drag(S().View(), CPoint(200, 200), CPoint(207, 207), 7); });
    const int clicked = S().View()->Zoom();
    // A click goes one step in from the fitted zoom and stays below the largest one, which tells
    // it from the zoom to a rectangle that follows.
    S().Check(clicked > zoom && clicked < CTraceforgeView::kMaxImageZoom, "a drag of 7 pixels did not zoom as a click");
    S().Step("a drag of 8 pixels", [&] { S().Drag(S().View(), CPoint(100, 100), CPoint(108, 108), 8); });
    // Filling the view with 8 x 8 pixels would ask for more than the largest zoom, so the result
    // is held at that limit.
    S().Check(S().View()->Zoom() == CTraceforgeView::kMaxImageZoom, "a drag of 8 pixels did not zoom to its rectangle");
    S().Step("Fit in Window", [&] { S().Command(ForgeIds::CmdFitLineImage); });
    // The view kept its size, so fitting must lead to the very zoom that was read before the tools
    // were used.
    S().Check(S().View()->Zoom() == zoom, "Fit in Window did not fit the line image again");
}

// Meets the program in the middle of a trace. A timer that sets itself again looks for the busy
// state, because the command itself returns only when the trace is over.
TEST_F(TraceSession, CloseIsRefusedWhileBusy) {
    ASSERT_TRUE(S().Start());
    const std::string vtl = Path("busy.VTL");
    WriteEngineFiles(vtl, Path("busy.VTM"));
    S().Step("File Open the line image", [&] { S().AnswerFileDialog(ID_FILE_OPEN, vtl); });
    ASSERT_EQ(S().Stage(), 3);
    // The trace lets events through as it goes: while it runs, the window's close box is
    // pressed and File Open looked at.
    auto& values = S().App()->ForgeContext()->Values();
    // The starting values lean towards failure: should the watch never meet the running trace,
    // busySeen stays false and openOffered stays true.
    bool busySeen = false, closed = false, openOffered = true;
    // A std::function, as the lambda has to name itself to be set again. It and the flags it
    // refers to live until the end of the test, longer than the trace.
    std::function<void()> watch = [&] {
        // Ends the polling once the trace was seen, or when the stage has moved on without it, so
        // that no timer keeps going for ever.
        if (busySeen || S().Stage() != 3)
            return;
        if (values.busyState != BUSY_RUNNING) {
            // A timer of 0 ms runs at the next pass through the event loop, which the trace gives
            // it when it lets events through.
            QTimer::singleShot(0, qApp, watch);
            return;
        }
        busySeen = true;
        // Presses the box from inside the running trace, the moment at which a close would take
        // the document away from under it.
        S().CloseBox(S().Frame());
        closed = !S().Frame() || !::IsWindowVisible(S().Frame()->GetSafeHwnd());
        openOffered = S().IsCommandEnabled(ID_FILE_OPEN);
    };
    S().OnNextDialog([&](CWnd& dialog) {
        // Set inside the dialog, just before OK, so the first look falls due as the trace begins.
        QTimer::singleShot(0, qApp, watch);
        S().ClickControl(dialog, IDOK);
    });
    S().Step("Trace, OK, the close box while it runs", [&] { S().Command(ForgeIds::CmdToSewAttr); });
    S().Check(busySeen, "the trace was never seen running");
    S().Check(!closed && S().Frame() && ::IsWindowVisible(S().Frame()->GetSafeHwnd()), "the window closed while busy");
    S().Check(!openOffered, "File Open is offered while busy");
    // The refused close must not have stopped the work either: the trace runs to its end and
    // brings the figures.
    S().Check(S().Stage() == 5, "the trace did not end in the figures");
}

TEST_F(TraceSession, TheWizardsPictureSourceOpensTheClipboardsPicture) {
    S().AnswerWizard(false);
    // The wizard's first button is the picture's; its source page takes the clipboard's.
    QImage picture(320, 240, QImage::Format_RGB32);
    picture.fill(QColor(255, 255, 255));
    QPainter painter(&picture);
    painter.fillRect(80, 60, 160, 120, QColor(0, 0, 200));
    painter.end();
    CImagingControl control;
    control.SetPicture(picture, 96, 96);
    // The clipboard is filled before the program starts, because the wizard and its source page
    // appear during Start and offer what is there by then.
    HGLOBAL dib = control.GetDIB();
    ::OpenClipboard(nullptr);
    ::EmptyClipboard();
    ::SetClipboardData(CF_DIB, dib);
    ::CloseClipboard();
    bool sourceShown = false, adjustShown = false;
    // Three dialogs follow one another, each opened by a click in the one before. Each handler
    // therefore sets the next one before it makes the click that needs it.
    S().OnNextDialog([&](CWnd& wizard) {
        S().OnNextDialog([&](CWnd& source) {
            sourceShown = dynamic_cast<CFromImageWizardDlg*>(&source) != nullptr;
            // At this point the program has just started and no picture is loaded, so that choice
            // has nothing to offer.
            S().Check(!source.GetDlgItem(CFromImageWizardDlg::kLoaded)->IsWindowEnabled(),
                      "the loaded picture is offered without one");
            S().OnNextDialog([&](CWnd& adjust) {
                adjustShown = dynamic_cast<CCtImgDlg*>(&adjust) != nullptr;
                // Cancel gives up the line image and not the picture, which is why stage 1 with
                // 320 x 240 is expected at the end.
                S().ClickControl(adjust, IDCANCEL);
            });
            S().ClickControl(source, CFromImageWizardDlg::kClipboard);
        });
        S().ClickControl(wizard, 9255);
    });
    ASSERT_TRUE(S().Start());
    // Lets the work left over from the nested dialogs run out before the flags and the document
    // are looked at.
    S().Settle();
    S().Check(sourceShown, "the wizard's picture button did not open the picture source page");
    S().Check(adjustShown, "the clipboard's picture did not go on to the image adjustment");
    CPoint size;
    S().Check(S().Stage() == 1 && S().Doc()->Holder().GetImageSize(size) && size == CPoint(320, 240),
              "the clipboard's picture is not the document's");
}

// Checks zoom numbers exactly, so the client area is first brought to a known size on which all of
// them rest.
TEST_F(TraceSession, ALargeLineImageFitsAndAModelRectangleGetsItsMargin) {
    ASSERT_TRUE(S().Start({ForgeIds::ShareImageArgument}));
    // The view's client made 1000 x 800 through the frame around it, as the window system sizes
    // it when its border is dragged. The picture stage has no scroll bars.
    S().Step("size the window", [&] {
        S().View()->SetStage(1);
        // Repeated because the ribbon and other bars can take a different height at a new width.
        // Each turn corrects what is left: a client 900 wide in a frame of 940 asks for a frame of
        // 1040.
        for (int i = 0; i < 3; ++i) {
            CRect client;
            S().View()->GetClientRect(&client);
            CRect frame;
            S().Frame()->GetWindowRect(&frame);
            S().Frame()->SetWindowPos(nullptr, 0, 0, frame.Width() + 1000 - client.Width(),
                                      frame.Height() + 800 - client.Height(), SWP_NOZORDER | SWP_NOMOVE);
            // The new layout arrives through events; without handling them the next turn would
            // measure the old client area.
            UiTest::ProcessEvents();
        }
    });
    CRect client;
    S().View()->GetClientRect(&client);
    // Fatal, as the expected zooms below are worked out for exactly 1000 x 800.
    ASSERT_EQ(client.Size(), CSize(1000, 800));
    // A line image of 2000 x 1000 written as the program writes them.
    const std::string vtl = Path("wide.VTL");
    {
        CBitmapEx wide;
        // Index 0 is white and index 1 black, so ink is the index 1, as it is in the line images
        // elsewhere in these tests.
        RGBQUAD table[2] = {RGBQUAD{255, 255, 255, 0}, RGBQUAD{0, 0, 0, 0}};
        wide.AllocBMP8(2000, 1000, table, 2, 0);
        ASSERT_TRUE(wide.WriteBMP(vtl.c_str()));
    }
    S().Step("File Open the wide line image", [&] { S().AnswerFileDialog(ID_FILE_OPEN, vtl); });
    S().Step("Fit in Window", [&] { S().Command(ForgeIds::CmdFitLineImage); });
    // The width decides: 1000 / 2000 gives zoom 500, and the height then needs 1000 * 500 / 1000 =
    // 500 of the 800 pixels available.
    S().Check(S().View()->Zoom() == 500 && S().View()->ImageRect() == CRect(0, 0, 1000, 500),
              "the wide line image is not fitted at zoom 500: " + std::to_string(S().View()->Zoom()));
    // A 1000 x 400 model rectangle with a margin of a tenth is 1100 x 500 wide: 800 000 / 501.
    // No figures of an exact size can be opened: the view's zoom is asked directly.
    auto& values = S().App()->ForgeContext()->Values();
    values.designStage = 5;
    S().View()->ZoomToModelRect(0.1, FALSE, TRUE, CRect(11000, 11000, 12000, 11400));
    // The added margin is a tenth of the longer side, 100, on both width and height. The width
    // gives 1000000 / 1101 = 908 and the height 800000 / 501 = 1596; the smaller one wins, or the
    // rectangle would not fit.
    S().Check(S().View()->Zoom() == std::min(1000 * 1000 / 1101, 800 * 1000 / 501),
              "the margin of a tenth is not half the longer side on each side: " + std::to_string(S().View()->Zoom()));
}

TEST_F(TraceSession, ASixteenBitPictureIsLimitedTo512) {
    ASSERT_TRUE(S().Start({ForgeIds::ShareImageArgument}));
    // A BMP of 16 bits a pixel (5-5-5), 700 x 300, written byte by byte.
    const int w = 700, h = 300, stride = (w * 2 + 3) / 4 * 4;
    // 54 is the file header of 14 bytes plus the info header of 40. A row of 700 pixels takes 1400
    // bytes, so the whole file has 54 + 1400 * 300 = 420054 bytes.
    std::vector<unsigned char> file(54 + size_t(stride) * h, 0);
    // Writes n bytes with the lowest first, as a BMP stores its numbers on any machine: 0x7C00
    // becomes 00 and then 7C.
    auto put = [&](size_t at, uint32_t v, int n) {
        for (int i = 0; i < n; ++i)
            file[at + size_t(i)] = (unsigned char)(v >> (8 * i));
    };
    file[0] = 'B';
    file[1] = 'M';
    put(2, uint32_t(file.size()), 4);
    // Where the pixels begin, directly after the two headers, as a picture of this depth has no
    // palette here.
    put(10, 54, 4);
    put(14, 40, 4);
    put(18, w, 4);
    put(22, h, 4);
    put(26, 1, 2);
    put(28, 16, 2);
    put(34, uint32_t(stride) * h, 4);
    // The left half gets the five red bits (0x7C00) and the right half the five blue ones
    // (0x001F). BMP rows run from the bottom up, which makes no difference to a picture split left
    // and right.
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            put(54 + size_t(y) * stride + size_t(x) * 2, x < w / 2 ? 0x7C00u : 0x001Fu, 2);
    const std::string path = Path("sixteen.bmp");
    std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(file.data()), std::streamsize(file.size()));
    // Pictures of 16 bits have the lower limit: 700 becomes 512 and the height 300 * 512 / 700 =
    // 219, with the fraction dropped.
    S().AnswerMessage("512 x 219", IDOK);
    S().Step("File Open the 16-bit picture, OK to its new size", [&] { S().AnswerFileDialog(ID_FILE_OPEN, path); });
    CPoint size;
    S().Check(S().Stage() == 1 && S().Doc()->Holder().GetImageSize(size) && size == CPoint(512, 219),
              "the 16-bit picture is not limited to 512");
}

} // namespace

namespace {

// Reads the whole file without changing line ends. A file that cannot be opened gives an empty
// string, so callers that compare two files also make sure that the content is not empty.
std::string FileBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

} // namespace

// Saves each kind of file again under a size limit that stops the writing part way, then checks
// path, message, content, modified mark and leftovers.
TEST_F(TraceSession, AFailedSaveLeavesThePreviousFileAsItWas) {
    ASSERT_TRUE(S().Start());
    const std::string png = WritePicture("disk.png", 400, 300);
    const std::string vtl = Path("full.VTL");
    const std::string vtm = Path("full.VTM");
    WriteEngineFiles(vtl, vtm);
    const std::string bmp = Path("full.BMP");
    S().Step("File Open the picture", [&] { S().AnswerFileDialog(ID_FILE_OPEN, png); });
    ASSERT_EQ(S().Stage(), 1);
    S().Step("Save As the picture", [&] { S().SaveAsThroughDialog(bmp); });
    S().Check(std::filesystem::exists(bmp) && S().Doc()->GetPathName() == CString(bmp.c_str()), "the picture was not saved");
    struct Case {
        const char* what;
        std::string path;
        std::string message; // with the file and the system's cause
    };
    // The system's own text for "file too large", taken at run time so that it matches the message
    // whatever wording the C library uses.
    const std::string cause = std::strerror(EFBIG);
    // The picture comes first because it is already open under this path from the Save As above;
    // the other two are opened in the loop.
    const Case cases[] = {
        {"the picture", bmp, "The picture " + bmp + " could not be written: " + cause + ". The previous file is unchanged."},
        {"the line image", vtl, "The picture " + vtl + " could not be written: " + cause + ". The previous file is unchanged."},
        {"the outline design", vtm,
         "The outline design " + vtm + " could not be written: " + cause + ". The previous file is unchanged."},
    };
    for (const Case& c : cases) {
        if (c.path != bmp)
            S().Step(std::string("File Open ") + c.what, [&] { S().AnswerFileDialog(ID_FILE_OPEN, c.path); });
        const std::string before = FileBytes(c.path);
        // The old file must be larger than the limit of 100 bytes below, so that writing it anew
        // is sure to run into the limit.
        ASSERT_GT(before.size(), 200u) << c.what;
        // Unsaved work to lose, whatever the stage offers to change.
        S().Doc()->SetModifiedFlag(TRUE);
        S().AllowMessages(true);
        {
            // The new file cannot grow past its first hundred bytes.
            CFileSizeLimit full(100);
            // The picture stage offers Save As only: the same name again, and Yes to replace it.
            if (c.path == bmp)
                S().AnswerMessage("already exists", IDYES);
            S().Step(std::string("Save ") + c.what + " onto a full disk", [&] {
                if (c.path == bmp)
                    S().SaveAsThroughDialog(bmp);
                else
                    S().Command(ID_FILE_SAVE);
            });
        }
        // The block of the size limit has ended before this, so reports and files written from
        // here on are not cut short.
        S().AllowMessages(false);
        const std::vector<std::string> shown = S().TakeMessages();
        S().Check(S().Doc()->GetPathName() == CString(c.path.c_str()), std::string("the save of ") + c.what + " went elsewhere");
        // The full text is compared: file, cause and the promise that the previous file is
        // unchanged. If it is missing, the first message shown goes into the report.
        S().Check(std::find(shown.begin(), shown.end(), c.message) != shown.end(),
                  std::string("the failed save of ") + c.what + " was not reported" +
                      (shown.empty() ? std::string() : ": \"" + shown.front() + "\" shown instead"));
        S().Check(FileBytes(c.path) == before, std::string("the failed save changed the old file of ") + c.what);
        // The work is still unsaved, and clearing the mark would let it be closed without a
        // question.
        S().Check(S().Doc()->IsModified(), std::string("the failed save of ") + c.what + " counts as saved");
        const auto folder = std::filesystem::path(c.path).parent_path();
        // The same folder holds the saved files, and a name with ".new" in it would be the
        // unfinished file of the failed save.
        for (const auto& entry : std::filesystem::directory_iterator(folder))
            S().Check(entry.path().filename().string().find(".new") == std::string::npos,
                      "the failed save left its temporary " + entry.path().string());
    }
}

namespace {

// A picture of four palette colours in quarters, written as an indexed PNG.
QImage FourColourPicture(int w, int h) {
    QImage picture(w, h, QImage::Format_Indexed8);
    // The table is set before any pixel, since an index is accepted only if the table has an entry
    // for it.
    picture.setColorTable({qRgb(200, 30, 30), qRgb(30, 160, 40), qRgb(20, 40, 210), qRgb(240, 220, 10)});
    // The index is the column half plus twice the row half: 0 top left, 1 top right, 2 bottom
    // left, 3 bottom right. At 300 x 200, pixel (299, 0) gives 299 * 2 / 300 = 1.
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            picture.setPixel(x, y, uint((x * 2 / w) + 2 * (y * 2 / h)));
    return picture;
}

// The colours of the holder's picture at the four quarters' centres, through its palette.
std::vector<QRgb> QuarterColours(CTraceforgeDoc& doc, int w, int h) {
    // Reads the packed bitmap by hand, so what is compared is the stored index and its palette
    // entry, not a converted copy. It expects a picture of at most 8 bits and the width and height
    // it really has.
    CBitmapEx& image = doc.Holder().m_image;
    std::vector<QRgb> colours;
    const BYTE* dib = image.GetDIB();
    // No bitmap gives an empty list, which never equals the four expected colours.
    if (!dib)
        return colours;
    const int bits = image.GetBitCount();
    // Rows are filled up to a multiple of four bytes: 300 pixels of 4 bits are 1200 bits, so 38
    // groups of 32 bits and 152 bytes.
    const int stride = ((w * bits + 31) / 32) * 4;
    // The header begins with its own size, lowest byte first. Using it finds the palette behind
    // longer headers too.
    const int headerSize = dib[0] | dib[1] << 8;
    // The number of palette entries in use. 0 means a full palette, 16 entries at 4 bits or 256 at
    // 8, and the pixels start after 4 bytes for each entry.
    const int used = dib[32] | dib[33] << 8;
    const BYTE* rows = dib + headerSize + 4 * (used ? used : 1 << bits);
    // The points go in the order in which FourColourPicture numbers its quarters, so the result
    // can be compared with the colour table as it is.
    for (const CPoint p : {CPoint(w / 4, h / 4), CPoint(3 * w / 4, h / 4), CPoint(w / 4, 3 * h / 4), CPoint(3 * w / 4, 3 * h / 4)}) {
        // The rows are stored from the bottom up, so row y of the picture lies at h - 1 - y.
        const BYTE* row = rows + size_t(stride) * size_t(h - 1 - p.y);
        const int bit = p.x * bits;
        // The left pixel of a byte sits in its high bits. At 4 bits and x = 75 the pixel begins at
        // bit 300, in byte 37 with 4 bits before it, so the shift is 8 - 4 - 4 = 0 and the low
        // half is taken.
        const int index = (row[bit / 8] >> (8 - bits - bit % 8)) & ((1 << bits) - 1);
        const RGBQUAD entry = image.GetPaletteEntry(index);
        colours.push_back(qRgb(entry.rgbRed, entry.rgbGreen, entry.rgbBlue));
    }
    return colours;
}

// Makes the colours readable in a failure report, each as a blank and three numbers such as
// 200,30,30.
std::string Describe(const std::vector<QRgb>& colours) {
    std::string text;
    for (QRgb c : colours)
        text += " " + std::to_string(qRed(c)) + "," + std::to_string(qGreen(c)) + "," + std::to_string(qBlue(c));
    return text;
}

} // namespace

TEST_F(TraceSession, PalettePicturesKeepTheirColourTable) {
    ASSERT_TRUE(S().Start());
    // The tiny picture is made for its colour table alone, so that the expected colours stand in
    // one place.
    const QList<QRgb> table = FourColourPicture(4, 4).colorTable();
    const std::vector<QRgb> expected(table.begin(), table.end());
    // An indexed PNG: the picture keeps its indexes and palette.
    const std::string small = Path("four.png");
    ASSERT_TRUE(FourColourPicture(300, 200).save(QString::fromStdString(small), "PNG"));
    S().Step("File Open an indexed PNG", [&] { S().AnswerFileDialog(ID_FILE_OPEN, small); });
    ASSERT_EQ(S().Stage(), 1);
    const int bits = S().Doc()->Holder().m_image.GetBitCount();
    // Four colours need no more than 4 bits, but the 8 of the file are just as good here; both
    // keep indexes and a palette.
    S().Check(bits == 4 || bits == 8, "the indexed PNG became a picture of " + std::to_string(bits) + " bits");
    S().Check(QuarterColours(*S().Doc(), 300, 200) == expected, "the indexed PNG's colours changed:" + Describe(QuarterColours(*S().Doc(), 300, 200)));
    // Too large: resized by the nearest pixel, still the four colours of its palette.
    const std::string large = Path("four-large.png");
    ASSERT_TRUE(FourColourPicture(2000, 1000).save(QString::fromStdString(large), "PNG"));
    // Cancel to the new size opens nothing: the picture that was open stays, as it was.
    S().AnswerMessage("1024 x 512", IDCANCEL);
    S().Step("File Open a large indexed PNG, Cancel to its new size", [&] { S().AnswerFileDialog(ID_FILE_OPEN, large); });
    CPoint kept;
    // Stage, size, colours and path are all those of the first picture. The ending "four.png"
    // tells the two files apart, since "four-large.png" does not have it.
    S().Check(S().Stage() == 1 && S().Doc()->Holder().GetImageSize(kept) && kept == CPoint(300, 200) &&
                  QuarterColours(*S().Doc(), 300, 200) == expected &&
                  std::string(S().Doc()->GetPathName().GetString()).ends_with("four.png"),
              "Cancel to the new size put the open picture away");
    S().AnswerMessage("1024 x 512", IDOK);
    S().Step("File Open a large indexed PNG, OK to its new size", [&] { S().AnswerFileDialog(ID_FILE_OPEN, large); });
    CPoint size;
    S().Check(S().Doc()->Holder().GetImageSize(size) && size == CPoint(1024, 512), "the large picture is not 1024 x 512");
    S().Check(S().Doc()->Holder().m_image.GetBitCount() <= 8, "the resized picture lost its palette");
    // Exact equality, because a smooth resize would mix neighbouring colours at the borders and
    // lose the palette.
    S().Check(QuarterColours(*S().Doc(), 1024, 512) == expected, "the resized picture got other colours:" + Describe(QuarterColours(*S().Doc(), 1024, 512)));
    S().SavePicture("indexed");
    // A picture of 8 bits with its palette pasted from the clipboard.
    CImagingControl control;
    // Has to be set before the picture is given, or the control would have no reason to hold on to
    // indexes and table.
    control.SetKeepPalette(true);
    ASSERT_EQ(control.SetPicture(FourColourPicture(256, 128), 96, 96), CImagingControl::kOk);
    control.MakeDepthUniform();
    ::OpenClipboard(nullptr);
    ::EmptyClipboard();
    ::SetClipboardData(CF_DIB, control.GetDIB());
    ::CloseClipboard();
    S().Step("Paste Picture", [&] { S().Command(ForgeIds::CmdPastePicture); });
    S().Check(S().Doc()->Holder().GetImageSize(size) && size == CPoint(256, 128), "the pasted picture is not the document's");
    // The four colours leave room in the 16 entries of a 4-bit palette, so the picture travels and
    // is held at that depth although it was drawn with 8 bits.
    S().Check(S().Doc()->Holder().m_image.GetBitCount() == 4, "the pasted picture of 4 bits is not held at 4 bits");
    S().Check(QuarterColours(*S().Doc(), 256, 128) == expected, "the pasted picture's colours changed:" + Describe(QuarterColours(*S().Doc(), 256, 128)));
}

namespace {

// The colours of the document's picture, read through the imaging control.
long HeldColourCount(CTraceforgeDoc& doc) {
    // Works on a copy of the bitmap, so counting cannot change or free what the document holds.
    // Without a bitmap there is nothing to copy and the count is 0.
    HGLOBAL dib = doc.Holder().m_image.GetDIB() ? doc.Holder().m_image.CopyDIB() : nullptr;
    if (!dib)
        return 0;
    CImagingControl control;
    control.SetKeepPalette(true);
    const long count = control.SetDIB(dib) == CImagingControl::kOk ? control.GetColorCount() : 0;
    // The copy is still this function's to free after the control has read it, whether or not
    // SetDIB succeeded.
    GlobalFree(dib);
    return count;
}

} // namespace

// Follows the picture's ownership: while the dialog is open the document holds each adjusted
// version, and OK leaves the line image and the backup file only.
TEST_F(TraceSession, TheAdjustedPictureIsTheDocumentsUntilOkFreesIt) {
    ASSERT_TRUE(S().Start());
    // Eight stripes of their own colours.
    QImage stripes(400, 300, QImage::Format_RGB32);
    // Eight stripes of 50 pixels fill the width of 400. Hue goes up by 45 and brightness by 15
    // from one to the next, so no two are the same. The painter is a temporary and ends with each
    // stripe.
    for (int i = 0; i < 8; ++i)
        QPainter(&stripes).fillRect(i * 50, 0, 50, 300, QColor::fromHsv(i * 45, 200, 120 + i * 15));
    const std::string png = Path("stripes.png");
    ASSERT_EQ(PictureFiles::WriteFile(stripes, PictureFiles::Kind::Png, QString::fromStdString(png)), 0);
    S().Step("File Open the stripes", [&] { S().AnswerFileDialog(ID_FILE_OPEN, png); });
    ASSERT_EQ(S().Stage(), 1);
    S().OnNextDialog([&](CWnd& dialog) {
        auto* adjust = dynamic_cast<CCtImgDlg*>(&dialog);
        if (!S().Check(adjust != nullptr, "To Line Image opened another dialog"))
            return;
        // Lets the dialog finish what it does after opening, as the next check reads the picture
        // it has prepared.
        UiTest::ProcessEvents();
        S().Check(S().Doc()->Holder().m_image.GetBitCount() == 8 && HeldColourCount(*S().Doc()) == 8,
                  "the adjusted picture of 8 colours did not become the document's");
        // Two colours: the document's picture is the reduced one, and the next preview converts.
        S().MoveSlider(dialog, CCtImgDlg::kColourSlider, 0);
        S().Check(HeldColourCount(*S().Doc()) == 2, "the picture reduced to two colours is not the document's: " +
                                                        std::to_string(HeldColourCount(*S().Doc())));
        const int zoom = adjust->m_nZoom;
        // (25, 150) is the middle of the first stripe, which covers columns 0 to 49.
        S().ClickControlAt(dialog, CCtImgDlg::kFrame, CPoint(25 * zoom / 1000, 150 * zoom / 1000));
        S().ClickControl(dialog, CCtImgDlg::kPreview);
        S().Check(S().Stage() == 2 && InkCount(*S().Doc()) > 0, "the preview made no line image");
        // A conversion that is remembered can be used again as long as the picture stays the same.
        S().Check(S().View()->m_lastConversion.made, "the preview's conversion is not remembered");
        // A filter forgets it: the next preview converts anew.
        S().MoveSlider(dialog, CCtImgDlg::kFilterSlider, 2);
        // The filter changed the picture, so using the remembered line image would give the ink of
        // a picture that is gone.
        S().Check(!S().View()->m_lastConversion.made, "the filter did not forget the last conversion");
        S().ClickControl(dialog, IDOK);
    });
    S().Step("To Line Image: 2 colours, pick, preview, filter, OK", [&] { S().Command(ForgeIds::CmdToLineImage); });
    S().Check(S().Stage() == 3 && InkCount(*S().Doc()) > 0, "OK did not make the line image");
    // Both the flag and the bitmap are looked at, since code that trusts the flag alone must not
    // find it set without a picture.
    S().Check(!(S().Doc()->Holder().m_nImageFlags & CXprpImage::kHasPicture) && !S().Doc()->Holder().m_image.GetDIB(),
              "the picture stayed in memory after OK");
    // With the bitmap freed, this file is what a later save of the picture reads.
    S().Check(S().Doc()->m_bHasBackup && std::filesystem::exists(S().Doc()->m_strBackupPath.GetString()),
              "the picture's backup is gone");
    S().SavePicture("line-image");
}

TEST_F(TraceSession, TheAboutBoxShowsItsPictureVersionsAndAddress) {
    ASSERT_TRUE(S().Start());
    // Checked after the step, so that an About command which opens nothing does not pass with none
    // of the checks made.
    bool shown = false;
    S().OnNextDialog([&](CWnd& dialog) {
        auto* about = dynamic_cast<CForgeAboutDlg*>(&dialog);
        if (!S().Check(about != nullptr, "About opened another dialog"))
            return;
        shown = true;
        const CSize picture = about->PictureSize();
        CRect client;
        dialog.GetClientRect(&client);
        // A client of 360 x 350: the 200 rows of the picture and 150 below it for the texts, the
        // link and OK.
        S().Check(picture == CSize(360, 200) && client.Size() == CSize(picture.cx, picture.cy + 150),
                  "the box is not its picture and 150 pixels below it");
        CRect ok;
        dialog.GetDlgItem(IDOK)->GetWindowRect(&ok);
        // The window rectangle is in screen pixels and the expected one in the box's own, so it is
        // converted before the comparison.
        dialog.ScreenToClient(&ok);
        // 93 - 13 = 80 wide and 28 - 7 = 21 high; in a client of 360 x 350 that is (267, 322) to
        // (347, 343).
        S().Check(ok == CRect(client.right - 93, client.bottom - 28, client.right - 13, client.bottom - 7),
                  "OK is not 80 x 21 at 13 from the right and 7 from the bottom");
        CWnd* link = dialog.GetDlgItem(CForgeAboutDlg::kLink);
        CString address;
        // Without the link the text stays empty and the rectangle below stays zero, so the checks
        // report it instead of going through null.
        if (link)
            link->GetWindowText(address);
        S().Check(address == AfxLoadString(671), "the link does not show the address");
        CRect at;
        if (link) {
            link->GetWindowRect(&at);
            dialog.ScreenToClient(&at);
        }
        S().Check(at.left == 12 && at.top == client.bottom - 28, "the link is not 12 from the left and 28 above the bottom");
        // Drawn anew before it is grabbed, so that the grab shows finished contents.
        dialog.RedrawWindow();
        const QImage shot = UiTest::Grab(&dialog);
        shot.save(QString::fromStdString(Path("about.png")));
        // The picture at the origin, and ink in the rectangles of the texts below it.
        const QImage art(QString::fromStdString(std::string(SUITE_SOURCE_DIR) + "/resources/forgeres/about2250.png"));
        // One pixel away from the edges is compared with the file: had the picture been moved or
        // scaled, it would most likely differ.
        S().Check(!art.isNull() && shot.pixel(20, 20) == art.pixel(20, 20), "the picture is not drawn at the origin");
        // Counts dark pixels within a text's rectangle and stops at the grab's edges, since
        // reading a pixel outside a QImage is not valid.
        auto inked = [&](const CRect& r) {
            int dark = 0;
            for (int y = r.top; y < r.bottom && y < shot.height(); ++y)
                for (int x = r.left; x < r.right && x < shot.width(); ++x)
                    dark += qGray(shot.pixel(x, y)) < 100;
            return dark;
        };
        S().Check(inked(CForgeAboutDlg::DescriptionRect(360, 200)) > 20, "the description is not drawn below the picture");
        S().Check(inked(CForgeAboutDlg::ProductVersionRect(360, 200, false)) > 20, "the product version is not drawn");
        S().ClickControl(dialog, IDOK);
    });
    S().Step("About", [&] { S().Command(57664); });
    S().Check(shown, "About showed no box");
}

TEST_F(TraceSession, ThePanelsButtonsGetTheApplicationsIconsAndEachChartAList) {
    ASSERT_TRUE(S().Start());
    CTraceforgeApp& app = *S().App();
    for (UINT id : CTraceforgeApp::kButtonIconIds)
        S().Check(app.GetButtonIcon(id) != nullptr, "the icon " + std::to_string(id) + " is not loaded");
    // A button of one of the ids gets its icon (also through the panels' own call); another id none.
    struct Case {
        UINT id;
        bool icon;
    };
    for (const Case c : {Case{7128, true}, Case{321, true}, Case{7132, false}}) {
        CButton button;
        button.Create("", WS_CHILD | BS_ICON, CRect(0, 0, 24, 24), S().Frame(), c.id);
        // Finds the icon by the button's own control id.
        app.SetButtonIconById(&button);
        // For an id that has an icon, it must also be the very handle the application keeps and
        // not just some icon.
        S().Check((button.GetIcon() != nullptr) == c.icon && (!c.icon || button.GetIcon() == app.GetButtonIcon(c.id)),
                  "the button " + std::to_string(c.id) + " has the wrong icon");
        CButton shared;
        // This button has the id 1 on purpose: the icon must follow from the id passed to
        // SetButtonIcon and not from the button.
        shared.Create("", WS_CHILD | BS_ICON, CRect(0, 0, 24, 24), S().Frame(), 1);
        SetButtonIcon(&shared, c.id);
        S().Check((shared.GetIcon() != nullptr) == c.icon, "the panels' call gives the button " + std::to_string(c.id) + " the wrong icon");
    }
    CColData& colours = app.ColorData();
    S().Check(colours.GetSysChartNum() > 0, "no system chart");
    for (int chart = 0; chart < colours.GetSysChartNum(); ++chart) {
        CImageList* list = app.ChartImageList(chart);
        int w = 0, h = 0;
        S().Check(list && list->GetIconSize(w, h) && w == 23 && h == 23,
                  "chart " + std::to_string(chart) + " has no list of 23 x 23 swatches");
    }
    // System charts count from zero, so their number is the first index past them. A user chart
    // has no prepared list and gives null.
    S().Check(app.ChartImageList(colours.GetSysChartNum()) == nullptr, "a user chart has a system chart's list");
}

namespace {

// An item's label as the list shows it, without the blanks it is padded with.
std::string Trimmed(const CString& label) {
    CString text = label;
    text.Trim();
    return text.GetString();
}

// Null when the command is missing or is another kind of element. FALSE lets the search take in
// elements that are not visible at the moment.
CSewAtterRibbonComboBox* KindCombo(CMainFrame& frame) {
    return dynamic_cast<CSewAtterRibbonComboBox*>(frame.Ribbon().FindByID(ForgeIds::CmdSewKind, FALSE));
}

} // namespace

// Takes the window through opening, following the zoom, zooming by a drawn rectangle, closing, and
// going and coming with the stages, all in one session because each part depends on the state
// before it.
TEST_F(TraceSession, TheReferenceWindowShowsTheFiguresAndFollowsTheStages) {
    ASSERT_TRUE(S().Start());
    const std::string vtl = Path("ref.VTL");
    const std::string vtm = Path("ref.VTM");
    WriteEngineFiles(vtl, vtm, 5);
    S().Step("File Open an outline design", [&] { S().AnswerFileDialog(ID_FILE_OPEN, vtm); });
    ASSERT_EQ(S().Stage(), 5);
    CMainFrame& frame = *S().Frame();
    S().Check(S().IsCommandEnabled(ForgeIds::CmdReference), "Reference Window is not offered with the figures");
    S().Step("Reference Window", [&] { S().Command(ForgeIds::CmdReference); });
    CReferenceWindow* window = frame.ReferenceWindow();
    ASSERT_NE(window, nullptr);
    S().Check(window->IsWindowVisible(), "the reference window does not show");
    // The picture of the figures may be made in work that is still waiting, so that is let through
    // before it is asked for.
    S().Settle();
    CReferenceView* view = window->GetView();
    ASSERT_NE(view, nullptr);
    S().Check(view->HasPicture(), "the reference window made no picture of the figures");
    view->RedrawWindow();
    const QImage shot = UiTest::Grab(view);
    shot.save(QString::fromStdString(Path("reference.png")));
    // The red frame of the visible area, the page and the figure's outline all show.
    int red = 0, black = 0;
    for (int y = 0; y < shot.height(); ++y)
        for (int x = 0; x < shot.width(); ++x) {
            const QRgb p = shot.pixel(x, y);
            red += qRed(p) > 200 && qGreen(p) < 60 && qBlue(p) < 60;
            black += qGray(p) < 60;
        }
    S().Check(red > 20, "the frame of the visible area is not drawn");
    S().Check(black > 20, "neither the page nor the figures are drawn");
    // The frame follows the view's zoom: a zoom in makes the visible area smaller.
    const CRect before = view->GetVisibleArea();
    S().Step("Ctrl and the wheel zoom in", [&] { S().Wheel(S().View(), CPoint(200, 200), 120, MK_CONTROL); });
    S().Settle();
    view->RedrawWindow();
    const CRect after = view->GetVisibleArea();
    // Smaller but not empty: an empty area would also be smaller and would mean that the frame was
    // lost.
    S().Check(after.Width() > 0 && after.Width() < before.Width(), "the frame did not follow the zoom");
    // A rectangle drawn in the window zooms the view to it.
    const int zoomBefore = S().View()->Zoom();
    CRect client;
    view->GetClientRect(&client);
    // Away from the frame's border, which a press would take to move the frame instead.
    CRect frameArea = view->DesignToDeviceRect(view->GetVisibleArea());
    // Brings the edges into order after the conversion, as the intersection below needs a
    // rectangle whose left and top come first.
    frameArea.NormalizeRect();
    // Eight pixels more on each side, so that the press stays clear of the border by some
    // distance.
    frameArea.InflateRect(8, 8);
    // The centre is used if all four candidates touch the frame.
    CPoint start = client.CenterPoint();
    // Tries the quarter points and takes the first whose 16 x 16 square lies clear of the frame.
    // In a client of 400 x 300 the first candidate is (100, 75).
    for (const CPoint candidate : {CPoint(client.Width() / 4, client.Height() / 4),
                                   CPoint(client.Width() * 3 / 4, client.Height() * 3 / 4),
                                   CPoint(client.Width() * 3 / 4, client.Height() / 4),
                                   CPoint(client.Width() / 4, client.Height() * 3 / 4)}) {
        CRect square(candidate, candidate + CPoint(16, 16));
        CRect common;
        if (!common.IntersectRect(square, frameArea)) {
            start = candidate;
            break;
        }
    }
    S().Step("Draw a small rectangle in the reference window",
             [&] { S().Drag(view, start, start + CPoint(16, 16)); });
    S().Check(S().View()->Zoom() != zoomBefore, "the drawn rectangle did not zoom the view");
    S().Check(S().IsCommandEnabled(ForgeIds::CmdReference), "Reference Window is not offered while open");
    S().Step("Reference Window again", [&] { S().Command(ForgeIds::CmdReference); });
    S().Settle();
    S().Check(frame.ReferenceWindow() == nullptr, "the second command did not close the window");
    // The default is 1, so an entry that was never written fails as well; 0 has to be stored.
    S().Check(S().App()->GetProfileInt(ForgeIds::Section, "RefWndShow", 1) == 0, "closing it did not forget to show it");

    // Open, the window goes with the figure stages and comes back with them.
    S().Step("Reference Window", [&] { S().Command(ForgeIds::CmdReference); });
    ASSERT_NE(frame.ReferenceWindow(), nullptr);
    S().Step("File Open a line image", [&] { S().AnswerFileDialog(ID_FILE_OPEN, vtl); });
    S().Settle();
    ASSERT_EQ(S().Stage(), 3);
    S().Check(frame.ReferenceWindow() == nullptr, "the window stayed over the line image");
    S().Check(!S().IsCommandEnabled(ForgeIds::CmdReference), "Reference Window is offered over the line image");
    // Closed by the change of stage and not by the command, the window keeps its setting. That is
    // how the program knows to bring it back with the figures.
    S().Check(S().App()->GetProfileInt(ForgeIds::Section, "RefWndShow", 0) == 1, "leaving the figures forgot the window");

    // Traced, the line image brings the figures back and the window with them: its second tab
    // shows the picture the figures come from.
    S().OnNextDialog([&](CWnd& dialog) { S().ClickControl(dialog, IDOK); });
    S().Step("Trace the line image, OK", [&] { S().Command(ForgeIds::CmdToSewAttr); });
    S().Settle();
    ASSERT_EQ(S().Stage(), 5);
    // The window from before is gone, so the pointer is fetched again; the old one must not be
    // used any more.
    window = frame.ReferenceWindow();
    ASSERT_NE(window, nullptr);
    CTabCtrl& tabs = window->GetTabs();
    ASSERT_TRUE(tabs.GetSafeHwnd() != nullptr) << "the tracing program's window has no tabs";
    ASSERT_EQ(tabs.GetItemCount(), 2);
    ASSERT_NE(window->GetPicturePane(), nullptr);
    S().Check(window->GetShownPane() == 0 && window->GetView()->IsWindowVisible() &&
                  !window->GetPicturePane()->IsWindowVisible(),
              "the window does not open on its figures");
    CRect pictureTab;
    tabs.GetItemRect(1, &pictureTab);
    S().Step("the Picture tab", [&] { S().Click(&tabs, pictureTab.CenterPoint()); });
    S().Settle();
    CReferencePicturePane* pane = window->GetPicturePane();
    S().Check(window->GetShownPane() == 1 && pane->IsWindowVisible() && !window->GetView()->IsWindowVisible(),
              "the Picture tab did not show the picture pane");
    pane->RedrawWindow();
    S().Check(pane->HasPicture() && !pane->GetPictureRect().IsRectEmpty(), "the picture pane has no picture");
    const QImage picture = UiTest::Grab(pane);
    // Points the session's saved pictures at the reference window for this one shot and then back
    // at the view.
    S().SetPictureWindow([window] { return window; });
    S().SavePicture("reference-picture-tab");
    S().SetPictureWindow([this]() -> CWnd* { return S().View(); });
    // The line image's black bar lies in the fitted picture.
    int ink = 0;
    // Dark pixels in the grabbed pane come from the bar, as the rest of the line image is white.
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x)
            ink += qGray(picture.pixel(x, y)) < 60;
    S().Check(ink > 20, "the picture pane does not show the line image's bar");
    CRect figuresTab;
    tabs.GetItemRect(0, &figuresTab);
    S().Step("the Figures tab", [&] { S().Click(&tabs, figuresTab.CenterPoint()); });
    S().Settle();
    S().Check(window->GetShownPane() == 0 && window->GetView()->IsWindowVisible() && window->GetView()->HasPicture(),
              "the Figures tab did not bring the figures back");
    // The second tab is chosen once more, so that the return to the first one with a new design
    // can be seen.
    S().Step("the Picture tab again", [&] { S().Click(&tabs, pictureTab.CenterPoint()); });

    // Another design: both pictures go and the first tab shows. The traced figures are not kept.
    const std::string other = Path("other.VTM");
    WriteEngineFiles(Path("other.VTL"), other, 5);
    // The traced figures have no file yet, so opening another design asks about them; No lets it
    // go on.
    S().AnswerMessage(".VTM", IDNO);
    S().Step("File Open another outline design", [&] { S().AnswerFileDialog(ID_FILE_OPEN, other); });
    // Going from one figure design to another must keep the same window, not close it and make a
    // new one.
    S().Check(frame.ReferenceWindow() == window, "the window did not stay over the figures");
    S().Check(window->GetShownPane() == 0 && tabs.GetCurSel() == 0 && !pane->IsWindowVisible(),
              "the new design did not show the first tab");
    // Looked at before the events settle: the old picture has to go at once, while the new
    // figures' picture may come afterwards.
    S().Check(!pane->HasPicture(), "the new design did not clear the picture pane");
    S().Settle();
    S().Check(window->GetView()->HasPicture(), "the figures' picture was not made anew");
}

// Follows what the controls act on, first the regions and then the lines, and after that what two
// further starts make of the stored threads.
TEST_F(TraceSession, TheSewingControlsOfStageSixFollowTheTargetAndKeepTheColours) {
    ASSERT_TRUE(S().Start());
    const std::string vtm = Path("sewn.VTM");
    WriteEngineFiles(Path("sewn.VTL"), vtm, 6);
    S().Step("File Open an outline design saved with its attributes", [&] { S().AnswerFileDialog(ID_FILE_OPEN, vtm); });
    ASSERT_EQ(S().Stage(), 6);
    CMainFrame& frame = *S().Frame();
    CTraceProgramValues& values = S().App()->ForgeContext()->Values();
    CSewAtterRibbonComboBox* combo = KindCombo(frame);
    ASSERT_NE(combo, nullptr);
    // Every command shows its picture here too: the sew switch shows the regions' own.
    S().Settle();
    for (const std::string& fault : UiTest::CheckRibbonPictures(frame.Ribbon(), "", {{3402, 3803}, {274, 275}}).faults)
        S().Check(false, fault);
    // The regions: the combo lists the region kinds and shows the default's (fill).
    S().Check(combo->GetListType() == SewKindLists::kTraceRegionList && combo->GetCurSel() == 1,
              "stage 6 does not offer the region kinds with fill chosen");
    auto* thread = dynamic_cast<CThreadRibbonButton*>(frame.Ribbon().FindByID(ForgeIds::CmdSewColour, FALSE));
    ASSERT_NE(thread, nullptr);
    const CColData& colours = S().App()->ColorData();
    // The values keep an index from zero and the chart's ids begin at one, hence the + 1.
    S().Check(thread->GetColor1() == colours.GetColor(UINT(values.regionColorIndex + 1)) && values.regionColorIndex > 0,
              "the colour button does not show the areas' thread");
    // Regions off: no kind, the kind and colour controls disabled; on again: fill.
    S().Step("Sew off", [&] { S().Command(ForgeIds::CmdSewToggle); });
    // The stored kind is one more than the row in the combo: satin is row 0 and kind 1, fill row 1
    // and kind 2, triple row 2 and kind 3. Kind 0 is left for sewing switched off.
    S().Check(values.Defaults().GetDefaultSewAttr().regionKind == 0 && values.offeredRegionKind == 0,
              "sewing off left the regions a kind");
    S().Check(!S().IsCommandEnabled(ForgeIds::CmdSewKind) && !S().IsCommandEnabled(ForgeIds::CmdSewColour),
              "the kind and the colour are offered with the sewing off");
    S().Step("Sew on", [&] { S().Command(ForgeIds::CmdSewToggle); });
    S().Check(values.Defaults().GetDefaultSewAttr().regionKind == 2 && combo->GetCurSel() == 1,
              "sewing on did not bring fill back");
    // Satin from the combo.
    S().Step("Satin in the stitch combo", [&] { S().ChooseComboItem(ForgeIds::CmdSewKind, Trimmed(combo->GetItem(0))); });
    S().Check(values.Defaults().GetDefaultSewAttr().regionKind == 1 && values.offeredRegionKind == 1,
              "the combo did not make satin the regions' kind");
    // A line tool: the controls act on lines; off and on keeps triple, not the default kind.
    S().Step("a line tool from its gallery", [&] { S().ChooseGalleryItem(ForgeIds::GalleryLineTools, 0); });
    S().Check(combo->GetListType() == SewKindLists::kTraceLineList && combo->GetCurSel() == 1,
              "the line tool does not offer the line kinds with running chosen");
    S().Check(thread->GetColor1() == colours.GetColor(UINT(values.lineColorIndex + 1)), "the colour button does not show the lines' thread");
    S().Step("Triple in the stitch combo", [&] { S().ChooseComboItem(ForgeIds::CmdSewKind, Trimmed(combo->GetItem(2))); });
    // Two commands in one step: the first must remember the line's kind and the second must bring
    // it back.
    S().Step("Sew off and on", [&] {
        S().Command(ForgeIds::CmdSewToggle);
        S().Command(ForgeIds::CmdSewToggle);
    });
    S().Check(values.Defaults().GetDefaultLineAttr().kind == 3 && combo->GetCurSel() == 2,
              "off and on did not keep the triple line");
    // The threads come back after a restart; a damaged setting takes the chart's nearest to red.
    const int green = int(colours.GetNearestColorID(colours.GetCurrentChart(), RGB(0, 128, 0)));
    ChooseThread(UINT(green));
    // The line tool is still chosen, so the thread goes to the lines. The same choice after the
    // Region tool goes to the areas, which shows that the target follows the tool.
    S().Check(values.lineColorIndex == green - 1, "the colour page's choice did not go to the lines");
    S().Step("the Region tool", [&] { S().Command(10016); });
    ChooseThread(UINT(green));
    S().Check(values.regionColorIndex == green - 1, "the colour page's choice did not go to the areas");
    const std::string folder = S().Folder();
    // The program has to end first, both to have its threads stored and because a second one
    // beside it would not stay.
    S().Stop();
    {
        CForgeSession again("SewingControls.again", folder);
        again.SetReporter([](const std::string& message) { ADD_FAILURE() << message; });
        ASSERT_TRUE(again.Start({ForgeIds::ShareImageArgument}));
        EXPECT_EQ(again.App()->ForgeContext()->Values().regionColorIndex, green - 1);
        EXPECT_EQ(again.App()->ForgeContext()->Values().lineColorIndex, green - 1);
        // Copied into strings before the stop, as the pointers belong to the application object
        // that goes with the session.
        const std::string key = again.App()->m_pszRegistryKey, profile = again.App()->m_pszProfileName;
        again.Stop();
        // The setting damaged while the program is not running.
        SettingsStore(key, profile).WriteString(ForgeIds::Section, "AreaColor", "1,not a colour,0,,,");
    }
    CForgeSession third("SewingControls.third", folder);
    third.SetReporter([](const std::string& message) { ADD_FAILURE() << message; });
    ASSERT_TRUE(third.Start({ForgeIds::ShareImageArgument}));
    CColData& data = third.App()->ColorData();
    // The damaged text cannot be read as a thread, so the areas fall back to the thread nearest to
    // pure red, again one less than its id.
    EXPECT_EQ(third.App()->ForgeContext()->Values().regionColorIndex,
              int(data.GetNearestColorID(data.GetCurrentChart(), RGB(255, 0, 0))) - 1);
}

// Tries the window both ways: a drag confirmed with OK must reach the design, while moves ended
// with Cancel must leave no trace in it, down to the bytes of the saved file.
TEST_F(TraceSession, TheSewingOrderWindowTakesAFrameDraggedByMouseAndCancelKeepsTheOrder) {
    ASSERT_TRUE(S().Start());
    const CColData& colours = S().App()->ColorData();
    const int red = int(colours.GetNearestColorID(colours.GetCurrentChart(), RGB(255, 0, 0))) - 1;
    const int blue = int(colours.GetNearestColorID(colours.GetCurrentChart(), RGB(0, 0, 255))) - 1;
    // If a chart offered the same thread for both colours, the checks on the order below would say
    // nothing.
    ASSERT_NE(red, blue);
    const std::string vtm = Path("bars.VTM");
    WriteBars(vtm);
    S().Step("File Open the outlines of three bars", [&] { S().AnswerFileDialog(ID_FILE_OPEN, vtm); });
    ASSERT_EQ(S().Stage(), 6);
    // The region tool: the left two bars red, the right one blue.
    const std::vector<CPoint> bars = OutlineMiddles();
    ASSERT_EQ(bars.size(), 3u);
    ChooseThread(UINT(red + 1));
    S().Step("the region tool into the left bar", [&] { S().Click(S().View(), bars[0]); });
    S().Step("the region tool into the middle bar", [&] { S().Click(S().View(), bars[1]); });
    ChooseThread(UINT(blue + 1));
    S().Step("the region tool into the right bar", [&] { S().Click(S().View(), bars[2]); });
    // The starting order has to be known: without red in front, blue in front after the drag would
    // prove nothing.
    S().Check(FirstSewnAreaColour() == red, "the red bars are not sewn first");
    S().Check(S().IsCommandEnabled(ForgeIds::CmdSewingOrder), "Sewing Order is not offered");

    // Red areas, the blue area, a separator, the red lines: the blue frame dragged to the front.
    S().OnNextDialog([&](CWnd& dialog) {
        auto* film = dynamic_cast<CFilmDialogTF*>(&dialog);
        if (!S().Check(film != nullptr && film->Strip() != nullptr, "Sewing Order opened no strip"))
            return;
        CFilmWindowTF& strip = *film->Strip();
        CSewOrderModel& order = film->Model();
        // If the count is wrong the frames below cannot be addressed, so the dialog is cancelled
        // and left.
        if (!S().Check(strip.FrameCount() == 3, "the strip does not hold three frames"))
            return S().ClickControl(dialog, IDCANCEL);
        // Two neighbouring areas in the same thread share a frame, so the red bars make one frame
        // with two entries. The lines follow the last area frame, whose index is 1.
        S().Check(order.Frames()[0].entries.size() == 2 && order.Frames()[0].entries[0].colour == red &&
                      order.Frames()[1].entries[0].colour == blue && !order.Frames()[2].entries[0].area &&
                      order.LastAreaFrame() == 1,
                  "the frames are not the red areas, the blue area and the lines");
        // The strip can be scrolled, so its own coordinates are turned into client pixels before
        // the mouse uses them.
        const CPoint blueFrame = strip.StripToClient(strip.Frame(1)->m_rcFrame).CenterPoint();
        const int separator = strip.SeparatorClientX();
        S().Check(separator > blueFrame.x + 30 && separator < strip.StripToClient(strip.Frame(2)->m_rcFrame).left,
                  "the separator does not stand before the lines");
        S().SetPictureWindow([&dialog] { return &dialog; });
        S().SavePicture("sewing-order-window");
        // Along the numbers under the frames to the strip's left margin.
        const int band = CSewOrderModel::kMargin + CSewOrderModel::kFrame + 4;
        // The drop lies two pixels left of the margin, before the first frame, so the moved frame
        // becomes number 0.
        S().Drag(&strip, blueFrame, CPoint(CSewOrderModel::kMargin - 2, band));
        S().Check(order.Frames()[0].entries[0].colour == blue, "the drag did not put the blue frame first");
        S().Check(strip.Frame(0)->GetBorderState() == CFilmSubWndTF::BorderSelected, "the moved frame is not chosen");
        S().SavePicture("sewing-order-moved");
        // Set back before the dialog closes, because the picture window set above refers to the
        // dialog itself.
        S().SetPictureWindow([this]() -> CWnd* { return S().View(); });
        S().Check(dialog.GetDlgItem(IDOK)->IsWindowEnabled(), "OK is not offered after the move");
        S().ClickControl(dialog, IDOK);
    });
    S().Step("Sewing Order, drag the blue frame first, OK", [&] { S().Command(ForgeIds::CmdSewingOrder); });
    S().Check(FirstSewnAreaColour() == blue, "OK did not give the design the new order");
    S().Check(S().Doc()->IsModified(), "the new order did not mark the design modified");

    // Moves and Cancel: the design saved before and after is the same file.
    const std::string before = Path("before.VTM"), after = Path("after.VTM");
    // Saved after the new order was taken over, this file is the state that Cancel has to
    // preserve.
    S().Step("Save As", [&] { S().SaveAsThroughDialog(before); });
    S().OnNextDialog([&](CWnd& dialog) {
        auto* film = dynamic_cast<CFilmDialogTF*>(&dialog);
        if (!S().Check(film != nullptr && film->Strip() != nullptr, "Sewing Order opened no strip"))
            return;
        CFilmWindowTF& strip = *film->Strip();
        // The red frame to the front, then the lines dragged over the areas, where they may not go.
        S().Click(strip.Frame(1), CPoint(30, 30));
        S().ClickControl(dialog, CFilmDialogTF::kFront);
        // After the earlier OK blue stands at index 0 and red at 1, so the button must bring red
        // to 0.
        S().Check(film->Model().Frames()[0].entries[0].colour == red, "To the Front did not reorder the frames");
        const CPoint lines = strip.StripToClient(strip.Frame(2)->m_rcFrame).CenterPoint();
        S().Drag(&strip, lines, CPoint(CSewOrderModel::kMargin - 2, CSewOrderModel::kMargin + CSewOrderModel::kFrame + 4));
        // Lines are sewn after the areas, so the model refuses the drop and the last frame is
        // still the lines'.
        S().Check(!film->Model().Frames()[2].entries[0].area, "the lines went before the areas");
        S().ClickControl(dialog, IDCANCEL);
    });
    S().Step("Sewing Order, two moves, Cancel", [&] { S().Command(ForgeIds::CmdSewingOrder); });
    S().Check(FirstSewnAreaColour() == blue, "Cancel changed the design's order");
    S().Step("Save As again", [&] { S().SaveAsThroughDialog(after); });
    // Two files that could not be read would be equal as well, so the first is also checked for
    // content.
    S().Check(!FileBytes(before).empty() && FileBytes(before) == FileBytes(after),
              "the design saved after Cancel differs from the one before");
}

namespace {

// The screen rectangle of a window.
CRect ScreenRect(CWnd& window) {
    CRect rect;
    window.GetWindowRect(&rect);
    return rect;
}

// The quick access toolbar's button of the command, or null.
CMFCRibbonBaseElement* QuickAccessButton(CMFCRibbonBar& ribbon, UINT id) {
    CMFCRibbonQuickAccessToolBar& bar = ribbon.GetQuickAccessToolbar();
    for (int i = 0; i < bar.GetCommandCount(); ++i)
        if (CMFCRibbonBaseElement* e = bar.GetCommand(i); e && e->GetID() == id)
            return e;
    return nullptr;
}

// Returns the first category in ribbon order that holds the command, including elements not
// visible now, or null if none does.
CMFCRibbonCategory* CategoryOf(CMFCRibbonBar& ribbon, UINT id) {
    for (int i = 0; i < ribbon.GetCategoryCount(); ++i)
        if (CMFCRibbonCategory* category = ribbon.GetCategory(i); category && category->FindByID(id, FALSE))
            return category;
    return nullptr;
}

} // namespace

// What the harness sees is what a person sees: where the reference window stands over the view,
// a click there is the reference window's, and the session's report names it; closed, the same
// click is the view's.
TEST_F(TraceSession, AClickWhereTheReferenceWindowStandsIsNotTheViewsAndTheReportNamesIt) {
    ASSERT_TRUE(S().Start());
    const std::string vtm = Path("covered.VTM");
    WriteEngineFiles(Path("covered.VTL"), vtm, 5);
    S().Step("File Open an outline design", [&] { S().AnswerFileDialog(ID_FILE_OPEN, vtm); });
    ASSERT_EQ(S().Stage(), 5);
    COthc& engine = S().Doc()->Engine();
    RECT lines{};
    ASSERT_TRUE(engine.GetLineBoundRect(&lines));
    const int zoom = S().View()->Zoom();
    const CPoint scroll = S().View()->GetDeviceScrollPosition();
    // The middle of the left edge of the lines' bounds. For the upright left side of the bar this
    // point lies on the outline itself, where a click selects; the conversion is the same as for
    // the bars' middles.
    const CPoint outline(int(std::int64_t(lines.left) * zoom / 1000) - scroll.x,
                         int(std::int64_t(lines.top + lines.bottom) / 2 * zoom / 1000) - scroll.y);
    S().Step("click the bar's outline", [&] { S().Click(S().View(), outline); });
    // The selection serves as a probe from here on: a click on an empty part of the view would end
    // it, so as long as it stays the view got no click.
    ASSERT_EQ(engine.GetHitState(), HIT_SELECTION);

    // The reference window stands over the frame's top right, above a part of the view.
    S().Step("Reference Window", [&] { S().Command(ForgeIds::CmdReference); });
    CReferenceWindow* reference = S().Frame()->ReferenceWindow();
    ASSERT_TRUE(reference && reference->IsWindowVisible());
    CRect covered;
    ASSERT_TRUE(covered.IntersectRect(ScreenRect(*reference), ScreenRect(*S().View())))
        << "the reference window stands over no part of the view";
    // Worked out in screen pixels, where both windows can be compared, and then turned into the
    // view's own for the click.
    CPoint point = covered.CenterPoint();
    S().View()->ScreenToClient(&point);
    std::vector<std::string> reported;
    // For this one step the session's failure is the wanted result, so it is collected instead of
    // failing the test. The usual reporter returns right after it.
    S().SetReporter([&](const std::string& message) { reported.push_back(message); });
    S().Step("click the view where the reference window stands", [&] { S().Click(S().View(), point); });
    S().SetReporter([](const std::string& message) { ADD_FAILURE() << message; });
    ASSERT_EQ(reported.size(), 1u) << "the covered click was not reported as one failure";
    // The report has to name both sides, the window found at that point and the view the click was
    // meant for.
    EXPECT_NE(reported[0].find("shows CReference"), std::string::npos) << reported[0];
    EXPECT_NE(reported[0].find("CTraceforgeView"), std::string::npos) << reported[0];
    S().Check(engine.GetHitState() == HIT_SELECTION, "the view took the click that the reference window covers");

    S().Step("Reference Window off", [&] { S().Command(ForgeIds::CmdReference); });
    S().Check(S().Frame()->ReferenceWindow() == nullptr, "the reference window stayed open");
    S().Step("click the view there again", [&] { S().Click(S().View(), point); });
    // The same point, now free: the selection ends. That shows the earlier click would have had an
    // effect if it had reached the view.
    S().Check(engine.GetHitState() != HIT_SELECTION, "the click on the free view did not end the selection");
}

// A modal dialog of the program blocks the rest of it: with Design Page open, clicks on the
// application button, a quick access button, a ribbon tab and the view change nothing; Escape
// closes the dialog, and afterwards each of them does what it does.
TEST_F(TraceSession, WhileAModalDialogRunsNoOtherWindowTakesTheMouse) {
    ASSERT_TRUE(S().Start());
    const std::string vtm = Path("modal.VTM");
    WriteEngineFiles(Path("modal.VTL"), vtm, 5);
    S().Step("File Open an outline design", [&] { S().AnswerFileDialog(ID_FILE_OPEN, vtm); });
    ASSERT_EQ(S().Stage(), 5);
    COthc& engine = S().Doc()->Engine();
    RECT lines{};
    ASSERT_TRUE(engine.GetLineBoundRect(&lines));
    const int zoom = S().View()->Zoom();
    const CPoint scroll = S().View()->GetDeviceScrollPosition();
    const CPoint outline(int(std::int64_t(lines.left) * zoom / 1000) - scroll.x,
                         int(std::int64_t(lines.top + lines.bottom) / 2 * zoom / 1000) - scroll.y);
    S().Step("click the bar's outline", [&] { S().Click(S().View(), outline); });
    ASSERT_EQ(engine.GetHitState(), HIT_SELECTION);

    CMainFrame& frame = *S().Frame();
    CMFCRibbonBar& ribbon = frame.Ribbon();
    // The ribbon's elements are looked up before the dialog opens, so that the clicks under it
    // need nothing more than their rectangles.
    CMFCRibbonBaseElement* open = QuickAccessButton(ribbon, ID_FILE_OPEN);
    CMFCRibbonCategory* figures = ribbon.GetActiveCategory();
    CMFCRibbonCategory* figureView = CategoryOf(ribbon, ForgeIds::CmdUnderlayPlace);
    // The two categories must differ, otherwise a click on the tab would change nothing even if
    // the ribbon took it.
    ASSERT_TRUE(open && figures && figureView && figures != figureView);
    // A free corner of the view, beside the page.
    const CPoint corner(8, 8);
    CString title;
    frame.GetWindowText(title);
    const CString path = S().Doc()->GetPathName();
    const QImage before = S().Picture();

    bool blocked = false;
    S().OnNextDialog([&](CWnd& dialog) {
        S().Check(dynamic_cast<CSsizdlg*>(&dialog) != nullptr, "Design Page opened another dialog");
        S().Click(&ribbon, ribbon.GetApplicationButton()->GetRect().CenterPoint());
        S().Check(ribbon.GetActivePopup() == nullptr, "the application button opened its menu under the dialog");
        S().Click(&ribbon, open->GetRect().CenterPoint());
        // Had Open run, its file dialog would now be the topmost modal window instead of Design
        // Page.
        S().Check(UiTest::ProgramSession::ModalWindow() == &dialog, "the quick access Open ran under the dialog");
        S().Click(&ribbon, figureView->GetTabRect().CenterPoint());
        S().Check(ribbon.GetActiveCategory() == figures, "the ribbon tab was chosen under the dialog");
        S().Click(S().View(), corner);
        S().Check(engine.GetHitState() == HIT_SELECTION, "the view took a click under the dialog");
        CString now;
        frame.GetWindowText(now);
        S().Check(now == title && S().Doc()->GetPathName() == path, "the document or the title changed under the dialog");
        // Set after the last check, so it also shows that the handler ran through to the end.
        blocked = true;
        S().KeyToFocus(VK_ESCAPE);
    });
    S().Step("Design Page, clicks beside it, Escape", [&] { S().Command(ForgeIds::CmdDesignPage); });
    S().Check(blocked, "the dialog's clicks were not given");
    S().Check(UiTest::ProgramSession::ModalWindow() == nullptr, "Escape did not close the dialog");
    S().Check(S().App()->ForgeContext()->Page().GetSheetWidth() == 100, "the page changed");
    // Compared pixel by pixel, which covers the selection marks, the page and the scroll position
    // together.
    S().Check(S().Picture() == before, "the view looks other than before the dialog");

    // Afterwards every one of them works.
    S().Step("the application button", [&] {
        S().Click(&ribbon, ribbon.GetApplicationButton()->GetRect().CenterPoint());
    });
    CMFCRibbonPanelMenuBar* menu = ribbon.GetActivePopup();
    S().Check(menu && menu->GetKind() == CMFCRibbonPanelMenuBar::Kind::MainPanel, "the application button opened no menu");
    S().Step("Escape", [&] { S().KeyToFocus(VK_ESCAPE); });
    S().Check(ribbon.GetActivePopup() == nullptr, "Escape did not close the application menu");
    // This time Open does run, so its file dialog needs someone to cancel it.
    S().OnNextDialog([&](CWnd& dialog) { S().ClickControl(dialog, IDCANCEL); });
    S().Step("the quick access Open, Cancel", [&] { S().Click(&ribbon, open->GetRect().CenterPoint()); });
    S().Step("the Figure View tab", [&] { S().Click(&ribbon, figureView->GetTabRect().CenterPoint()); });
    S().Check(ribbon.GetActiveCategory() == figureView, "the tab did not choose its category");
    S().Step("click the view's free corner", [&] { S().Click(S().View(), corner); });
    S().Check(engine.GetHitState() != HIT_SELECTION, "the view did not take the click");
}

// The program ends through its own File > Exit: the save question comes, No, and its end writes
// what it keeps (the current thread chart).
TEST_F(TraceSession, FileExitEndsTheProgramThroughItsOwnEnd) {
    // The program is left through its own command and not through the session's Stop, since what
    // is checked is the work done at that end.
    ASSERT_TRUE(S().Start());
    const std::string vtl = Path("exit.VTL");
    WriteEngineFiles(vtl, Path("exit.VTM"));
    S().Step("File Open the line image", [&] { S().AnswerFileDialog(ID_FILE_OPEN, vtl); });
    ASSERT_EQ(S().Stage(), 3);
    const int zoom = S().View()->Zoom();
    S().Step("a stroke with the pen", [&] {
        S().Drag(S().View(), CPoint(50 * zoom / 1000, 600 * zoom / 1000), CPoint(650 * zoom / 1000, 600 * zoom / 1000), 12);
    });
    // Fatal, because without a changed line image there is no question to answer on the way out.
    ASSERT_EQ(S().Doc()->m_nLineImageModified, 1);
    CTraceforgeApp& app = *S().App();
    // Key, profile and chart name are copied now, as the application object may not be used after
    // the exit.
    const std::string key = app.m_pszRegistryKey, profile = app.m_pszProfileName;
    const CString chart = app.ColorData().GetChartName(app.m_nCurrentChart);
    // Removed first, so that a value found afterwards can only have been written by the program's
    // end.
    SettingsStore(key, profile).DeleteEntry(ForgeIds::Section, "CurChart");
    S().AnswerMessage("exit.VTL", IDNO);
    S().Step("File Exit, No to saving the line image", [&] { S().Command(ID_APP_EXIT); });
    // Exactly one message: the question about the line image, and no second one for the same
    // document.
    S().Check(S().TakeMessages().size() == 1, "File Exit did not ask about the changed line image");
    S().Check(S().HasEnded(), "File Exit left the program running");
    // A missing entry reads as empty text and differs from the chart's name, so it fails as well.
    S().Check(SettingsStore(key, profile).GetString(ForgeIds::Section, "CurChart").value_or("") == chart.GetString(),
              "the program's end did not keep the current chart");
}
