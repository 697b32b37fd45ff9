// The tracing program where a trace runs long or meets a limit, and its first steps, as a new user
// meets them: a long trace cancelled from its progress window leaves the line image as it was and
// the program ends through its own exit; a line image past the trace's junction limit gets a
// message that names the limit and the way round it; a failed open leaves the window titled for
// an untitled document and a file given at the start is titled by its name; the picture source
// page shows which buttons cannot be used now and what each one does; the line image dialog says
// what its clicks and switches do.
#include "tracer/sessions/ForgeSession.h"
#include "tracer/app/TraceforgeApp.h"
#include "tracer/common/ForgeIds.h"
#include "tracer/dialogs/ImageAdjustDlg.h"
#include "tracer/dialogs/PictureSourceDlg.h"
#include "tracer/document/ForgeContext.h"
#include "tracer/document/TraceforgeDoc.h"
#include "tracer/frame/MainFrame.h"
#include "tracer/view/TraceforgeView.h"

#include "platform/imaging/PictureFiles.h"
#include "testsupport/PngRows.h"
#include "platform/ui/clipboard/Clipboard.h"
#include "platform/ui/messages/Ids.h"
#include "platform/ui/resources/Resources.h"
#include "platform/ui/testing/UiTest.h"
#include "platform/ui/tooltips/PromptAndTip.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <QPainter>
#include <QTimer>
#include <QToolTip>

#include <fstream>
#include <functional>

namespace {

std::vector<BYTE> LineImageInk(CTraceforgeDoc& doc) {
    int stride = 0, height = 0;
    const BYTE* bytes = GetLineImageBytes(stride, height, doc.Holder().CurrentSlot());
    if (!bytes)
        return {};
    return std::vector<BYTE>(bytes, bytes + size_t(stride) * size_t(height));
}

class TraceLimitsSession : public ::testing::Test {
protected:
    void SetUp() override {
        const ::testing::TestInfo* test = ::testing::UnitTest::GetInstance()->current_test_info();
        m_pSession = std::make_unique<CForgeSession>(std::string(test->test_suite_name()) + "." + test->name());
        m_pSession->SetReporter([](const std::string& message) { ADD_FAILURE() << message; });
    }
    void TearDown() override { m_pSession.reset(); }
    CForgeSession& S() { return *m_pSession; }
    std::string Path(const std::string& name) const { return m_pSession->Folder() + "/" + name; }

    // A line image of the program's blank size with the ink that draw puts in, written as the
    // program writes one.
    void WriteLineImage(const std::string& path, const std::function<void(CI2bin& slot)>& draw) {
        CForgeContext& c = *S().App()->ForgeContext();
        CXprp engine(c, c.Page(), c.Progress());
        ASSERT_EQ(engine.NewBlankLineImage(), 1);
        draw(engine.CurrentSlot());
        ASSERT_EQ(engine.SaveImage(CXprpImage::Stage::LineImage, path.c_str()), 1);
    }
    static void Ink(CI2bin& slot, int left, int top, int right, int bottom) {
        RECT r{left, top, right, bottom};
        FillRectInLineImage(slot, r, 1);
    }
    CString Title() {
        CString title;
        S().Frame()->GetWindowText(title);
        return title;
    }
    std::unique_ptr<CForgeSession> m_pSession;
};

// A dense line image made from a picture of the largest size the program takes without asking:
// a bar to pick its colour from, then crosses and rings in every cell of a grid of 8 pixels, each a
// figure of its own, traced at the finest precision: a trace long enough on a fast machine for its
// progress window to come.
TEST_F(TraceLimitsSession, ACancelInTheProgressWindowKeepsTheLineImageAndExitWorks) {
    ASSERT_TRUE(S().Start());
    QImage picture(1024, 1024, QImage::Format_RGB32);
    picture.fill(Qt::white);
    {
        QPainter painter(&picture);
        const QColor ink(0, 0, 0);
        painter.fillRect(0, 0, 1024, 40, ink);
        for (int y = 60; y + 7 < 1024; y += 8)
            for (int x = 4; x + 7 < 1024; x += 8) {
                if ((x / 8 + y / 8) % 2 == 0) {
                    painter.fillRect(x, y + 2, 6, 2, ink);
                    painter.fillRect(x + 2, y, 2, 6, ink);
                } else {
                    // A ring: an outline and its hole.
                    painter.fillRect(x, y, 6, 6, ink);
                    painter.fillRect(x + 2, y + 2, 2, 2, Qt::white);
                }
            }
    }
    const std::string png = Path("dense.png");
    ASSERT_EQ(PictureFiles::WriteFile(picture, PictureFiles::Kind::Png, QString::fromStdString(png)), 0);
    S().Step("File Open the dense picture", [&] { S().AnswerFileDialog(ID_FILE_OPEN, png); });
    ASSERT_EQ(S().Stage(), 1);
    S().OnNextDialog([&](CWnd& dialog) {
        auto* adjust = dynamic_cast<CCtImgDlg*>(&dialog);
        if (!S().Check(adjust != nullptr, "To Line Image opened another dialog"))
            return;
        const int zoom = adjust->m_nZoom;
        S().ClickControlAt(dialog, CCtImgDlg::kFrame, CPoint(300 * zoom / 1000, 20 * zoom / 1000));
        S().ClickControl(dialog, IDOK);
    });
    S().Step("To Line Image, pick the black, OK", [&] { S().Command(ForgeIds::CmdToLineImage); });
    ASSERT_EQ(S().Stage(), 3);
    const std::vector<BYTE> before = LineImageInk(*S().Doc());
    auto& values = S().App()->ForgeContext()->Values();
    const CString title = AfxLoadString(ForgeIds::ProgressTitle);
    bool running = false, shown = false, done = false;
    std::function<void()> watch = [&] {
        if (done)
            return;
        if (values.busyState == BUSY_RUNNING)
            running = true;
        else if (running) {
            done = true; // the trace ended before its progress window came
            return;
        }
        CWnd* progress = CWnd::FindWindow(nullptr, title);
        if (!progress || !progress->IsWindowVisible()) {
            QTimer::singleShot(5, qApp, watch);
            return;
        }
        done = shown = true;
        S().Check(!S().Frame()->IsWindowEnabled(), "the main window takes input while the engine runs");
        S().ClickControl(*progress, IDCANCEL);
    };
    S().OnNextDialog([&](CWnd& dialog) {
        // The finest outlines, the longest trace.
        S().ClickControl(dialog, CCvObjDlg::Fine);
        QTimer::singleShot(0, qApp, watch);
        S().ClickControl(dialog, IDOK);
    });
    S().Step("Trace, OK, Cancel in its progress window", [&] { S().Command(ForgeIds::CmdToSewAttr); });
    done = true;
    S().Check(shown, "the trace showed no progress window");
    S().Check(S().Stage() == 3, "the cancelled trace left the line image stage");
    S().Check(LineImageInk(*S().Doc()) == before, "the cancelled trace changed the line image");
    S().Check(values.busyState == BUSY_IDLE && S().Frame()->IsWindowEnabled(), "the program stayed busy");
    S().Check(S().TakeMessages().empty(), "the cancelled trace was answered with a message box");
    S().Check(S().Frame()->StatusPaneText() == AfxLoadString(ForgeIds::MsgTraceCancelled),
              "the status bar reads \"" + std::string(S().Frame()->StatusPaneText().GetString()) + "\"");
    S().Check(CWnd::FindWindow(nullptr, title) == nullptr, "the progress window outlived the trace");
    // The line image made from the picture is unsaved work.
    S().AnswerMessage("dense.VTL", IDNO);
    S().Step("File Exit, No to saving the line image", [&] { S().Command(ID_APP_EXIT); });
    S().Check(S().HasEnded(), "File Exit after the cancelled trace left the program running");
}

// A grid of thin strokes: one network of thousands of junctions.
TEST_F(TraceLimitsSession, ATraceOfTooManyJunctionsSaysWhichAndWhatToDo) {
    ASSERT_TRUE(S().Start());
    const std::string vtl = Path("grid.VTL");
    WriteLineImage(vtl, [](CI2bin& slot) {
        for (int i = 10; i < 710; i += 10) {
            Ink(slot, 10, i, 710, i + 1);
            Ink(slot, i, 10, i + 1, 710);
        }
    });
    S().Step("File Open the grid", [&] { S().AnswerFileDialog(ID_FILE_OPEN, vtl); });
    ASSERT_EQ(S().Stage(), 3);
    const std::vector<BYTE> before = LineImageInk(*S().Doc());
    S().AnswerMessage("1000 junctions", IDOK);
    S().OnNextDialog([&](CWnd& dialog) { S().ClickControl(dialog, IDOK); });
    S().Step("Trace, OK", [&] { S().Command(ForgeIds::CmdToSewAttr); });
    const std::vector<std::string> messages = S().TakeMessages();
    if (S().Check(messages.size() == 1, "the failed trace gave " + std::to_string(messages.size()) + " messages")) {
        const std::string& text = messages.front();
        S().Check(text.find(AfxLoadString(643).GetString()) != std::string::npos &&
                      text.find("choose Region in the Trace dialog") != std::string::npos,
                  "the message does not say what happened and what to do: " + text);
    }
    S().Check(S().Stage() == 3 && LineImageInk(*S().Doc()) == before, "the failed trace left the line image stage");
    S().Check(S().App()->ForgeContext()->Values().busyState == BUSY_IDLE, "the failed trace left the program busy");
}

TEST_F(TraceLimitsSession, AFailedOpenIsTitledUntitledAndAFileGivenAtTheStartByItsName) {
    const std::string broken = Path("broken.png");
    {
        std::ofstream out(broken, std::ios::binary);
        out << "\x89PNG\r\n\x1a\n this is no picture";
    }
    QImage picture(200, 100, QImage::Format_RGB32);
    picture.fill(QColor(30, 60, 200));
    const std::string png = Path("rose.png");
    ASSERT_EQ(PictureFiles::WriteFile(picture, PictureFiles::Kind::Png, QString::fromStdString(png)), 0);

    ASSERT_TRUE(S().Start());
    S().AnswerMessage("This file cannot be read", IDOK);
    S().Step("File Open a damaged picture", [&] { S().AnswerFileDialog(ID_FILE_OPEN, broken); });
    S().Check(S().TakeMessages().size() == 1, "the damaged picture was not answered with one message");
    S().WaitUntil("the title is updated", [&] { return Title() == "Untitled - Traceforge"; }, 2000);
    S().Check(Title() == "Untitled - Traceforge", "after a failed open the window is titled " + std::string(Title()));
    const std::string folder = S().Folder();
    S().Step("File Exit", [&] { S().Command(ID_APP_EXIT); });
    S().Check(S().HasEnded(), "File Exit left the program running");

    CForgeSession again(std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()) + ".again",
                        folder);
    again.SetReporter([](const std::string& message) { ADD_FAILURE() << message; });
    ASSERT_TRUE(again.Start({png}));
    CString title;
    again.WaitUntil("the title is updated", [&] {
        again.Frame()->GetWindowText(title);
        return title == "rose.png - Traceforge";
    }, 2000);
    again.Check(again.Stage() == 1 && title == "rose.png - Traceforge",
                "a picture given at the start is titled " + std::string(title));
    again.Stop();
}

// A picture of 20000 x 20000 pixels, dark on its left and light on its right: read reduced, then
// offered at the size the program works with, and shown in the picture stage.
TEST_F(TraceLimitsSession, ATwentyThousandPixelPictureIsOfferedSmallerAndShown) {
    const int side = 20000;
    PngRows png(side, side, 0);
    std::vector<unsigned char> row(side), same(side, 0);
    for (int x = 0; x < side; ++x)
        row[size_t(x)] = x < side / 2 ? 40 : 220;
    png.Row(0, row.data(), row.size());
    for (int y = 1; y < side; ++y)
        png.Row(2, same.data(), same.size()); // each row as the one above
    const std::string path = Path("huge.png");
    {
        std::ofstream out(path, std::ios::binary);
        const std::string& bytes = png.Finish();
        out.write(bytes.data(), std::streamsize(bytes.size()));
    }
    ASSERT_TRUE(S().Start());
    S().AnswerMessage("1024 x 1024", IDOK);
    S().Step("File Open the 20000-pixel picture, OK to its new size", [&] { S().AnswerFileDialog(ID_FILE_OPEN, path); });
    S().Check(S().TakeMessages().size() == 1, "the picture's size was not asked once");
    CPoint size;
    S().Check(S().Stage() == 1 && S().Doc()->Holder().GetImageSize(size) && size == CPoint(1024, 1024),
              "the large picture is not the document's at 1024 x 1024");
    const QImage shown = S().Picture();
    const CRect image = S().View()->ImageRect();
    const int y = image.CenterPoint().y;
    S().Check(qGray(shown.pixel(image.left + image.Width() / 4, y)) < 80 &&
                  qGray(shown.pixel(image.left + image.Width() * 3 / 4, y)) > 180,
              "the reduced picture does not show its dark and its light half");
}

// The picture source page with nothing on the clipboard and no picture loaded.
TEST_F(TraceLimitsSession, ThePictureSourcePageShowsWhatCannotBeUsedAndWhatEachButtonDoes) {
    if (::OpenClipboard(nullptr)) {
        ::EmptyClipboard(); // no user path: the desktop's clipboard is emptied before the program starts
        ::CloseClipboard();
    }
    S().AnswerWizard(false);
    bool sourceShown = false;
    S().OnNextDialog([&](CWnd& wizard) {
        S().OnNextDialog([&](CWnd& source) {
            sourceShown = dynamic_cast<CFromImageWizardDlg*>(&source) != nullptr;
            if (!sourceShown)
                return;
            S().Check(!source.GetDlgItem(CFromImageWizardDlg::kClipboard)->IsWindowEnabled(),
                      "the clipboard's button is enabled with nothing on the clipboard");
            S().Check(!source.GetDlgItem(CFromImageWizardDlg::kLoaded)->IsWindowEnabled(),
                      "the loaded picture's button is enabled with no picture loaded");
            // The buttons in their grid of cells.
            CRect file, scanner;
            source.GetDlgItem(CFromImageWizardDlg::kFile)->GetWindowRect(&file);
            source.GetDlgItem(CFromImageWizardDlg::kScanner)->GetWindowRect(&scanner);
            S().Check(file.Width() == CFromImageWizardDlg::kCell && scanner.left - file.left == CFromImageWizardDlg::kPitch,
                      "the picture buttons are not in their grid");
            // The pointer resting on a button: its tooltip, its status text in the main window's
            // status bar; the disabled one shows them too.
            for (int id : {CFromImageWizardDlg::kFile, CFromImageWizardDlg::kClipboard}) {
                CWnd* button = source.GetDlgItem(id);
                CRect r;
                button->GetClientRect(&r);
                const PromptAndTip expected = SplitPromptAndTip(AfxLoadString(UINT(id)));
                S().Step("rest the pointer on button " + std::to_string(id), [&] {
                    CPoint screen = r.CenterPoint();
                    button->ClientToScreen(&screen);
                    ::SetCursorPos(int(screen.x), int(screen.y));
                    S().Move(button, r.CenterPoint());
                    S().WaitUntil("the status bar shows the button's text",
                                  [&] { return S().Frame()->StatusPaneText() == expected.prompt; }, 3000);
                });
                S().WaitUntil("the tooltip shows", [] { return QToolTip::isVisible(); }, 3000);
                S().Check(!expected.tip.IsEmpty() && QToolTip::isVisible() && QToolTip::text() == expected.tip.GetString(),
                          "the tooltip over button " + std::to_string(id) + " reads \"" +
                              QToolTip::text().toStdString() + "\"");
            }
            S().ClickControl(source, IDCANCEL);
        });
        S().ClickControl(wizard, 9255); // the wizard's picture button
    });
    ASSERT_TRUE(S().Start());
    S().Check(sourceShown, "the wizard's picture button did not open the picture source page");
}

// The line image dialog says what a click in the picture, Borders and Preview do, and names its
// zoom slider.
TEST_F(TraceLimitsSession, TheLineImageDialogSaysWhatItsClicksDo) {
    ASSERT_TRUE(S().Start());
    QImage picture(300, 200, QImage::Format_RGB32);
    picture.fill(Qt::white);
    QPainter painter(&picture);
    painter.fillRect(50, 50, 100, 100, QColor(200, 30, 30));
    painter.end();
    const std::string png = Path("square.png");
    ASSERT_EQ(PictureFiles::WriteFile(picture, PictureFiles::Kind::Png, QString::fromStdString(png)), 0);
    S().Step("File Open the picture", [&] { S().AnswerFileDialog(ID_FILE_OPEN, png); });
    std::string said;
    bool zoomNamed = false;
    S().OnNextDialog([&](CWnd& dialog) {
        CWnd* text = S().FindWindowBelow(&dialog, [](CWnd& w) {
            CString t;
            w.GetWindowText(t);
            return t.Find("Borders between colours draws") >= 0;
        });
        if (text) {
            CString t;
            text->GetWindowText(t);
            said = t.GetString();
        }
        // A name just above the zoom slider, within its width and the one beside it.
        CRect slider;
        if (CWnd* zoom = dialog.GetDlgItem(CCtImgDlg::kZoomSlider))
            zoom->GetWindowRect(&slider);
        zoomNamed = S().FindWindowBelow(&dialog, [&](CWnd& w) {
            CString t;
            w.GetWindowText(t);
            CRect r;
            w.GetWindowRect(&r);
            return t == "Zoom" && r.bottom <= slider.top + 2 && r.bottom >= slider.top - 12 && r.left < slider.right &&
                   r.right > slider.left;
        }) != nullptr;
        S().ClickControl(dialog, IDCANCEL);
    });
    S().Step("To Line Image, read, Cancel", [&] { S().Command(ForgeIds::CmdToLineImage); });
    for (const char* part : {"Click a colour in the picture", "touch become one area", "Preview shows"})
        S().Check(said.find(part) != std::string::npos, std::string("the dialog does not say \"") + part + "\"");
    S().Check(zoomNamed, "the zoom slider has no name above it");
}

} // namespace
