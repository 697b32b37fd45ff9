// The design browser's printing and catalogues in sessions of the program: the print layout
// dialog, printing to the PDF file printer (the pages looked at as the PDF renderer draws them),
// the preview and its way back to the dialog, the design sheets, the CSV list and the HTML
// catalogue written and read back, and the realistic preview of one design.
#include "browser/sessions/VaultSession.h"

#include "browser/app/DesignvaultApp.h"
#include "browser/ids/VaultIds.h"
#include "browser/dialogs/RealisticPreviewDlg.h"
#include "browser/formats/tests/FormatsSupport.h"
#include "browser/frame/MainFrame.h"
#include "browser/print/ui/MyPreviewView.h"
#include "browser/writepanel/WritePanel.h"
#include "browser/print/ui/VaultPrintDialog.h"

#include "editor/model/io/stitchfiles/ExpFilter.h"

#include "platform/gdi/objects/Bitmap.h"
#include "platform/gdi/qt/QtBridge.h"
#include "platform/ui/messages/Ids.h"
#include "platform/ui/messages/Keys.h"
#include "platform/ui/printing/PreviewView.h"
#include "platform/ui/testing/UiTest.h"
#include "testsupport/FileSizeLimit.h"

#include <gtest/gtest.h>

#include <QImage>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>


namespace printsession {

namespace fs = std::filesystem;
using namespace FormatsTest;

// The control that TypeNameAndOk types a path into in every dialog that asks for a file name. The
// four constants below it are the commands that the tests send to the frame by number.
constexpr int kNameBox = 1148;
constexpr UINT kPrintSetup = 57606;
constexpr UINT kRealisticPreview = 32773;
constexpr UINT kCsvList = 32787;
constexpr UINT kHtmlCatalogue = 32786;

// The stream is a temporary, so the file is flushed and closed when the statement ends, before the
// session lists the folder. Binary mode keeps the design's bytes as they are.
void WriteDesign(const fs::path& path, const Bytes& bytes) {
    std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
}

// Binary mode keeps the CR LF pairs that ParseCsv takes as row ends. A file that cannot be opened
// gives an empty text, so the caller's checks on the content fail instead of the reading.
std::string ReadText(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// A square of stitches with a diagonal, in two colours.
CMorvSew TwoColourSquare(int side) {
    // The square is closed by repeating its first corner, and the diagonal starts at that same
    // corner, so the second colour begins where the first one ends.
    CMorvSew design;
    CPoints square, diagonal;
    for (const CPoint& p : {CPoint(0, 0), CPoint(side, 0), CPoint(side, side), CPoint(0, side), CPoint(0, 0)})
        square.Add(p);
    // Eleven points from corner to corner. Multiplying before dividing makes the last one land
    // exactly on the side: with a side of 250 the points are 0, 25, 50 and so on up to 250.
    for (int i = 0; i <= 10; ++i)
        diagonal.Add(CPoint(side * i / 10, side * i / 10));
    CSew sew;
    sew.InsertAt(0, CSewSeg(SewSegStitch, 5, square, 1));
    sew.InsertAt(1, CSewSeg(SewSegStitch, 7, diagonal, 1));
    CMask mask;
    mask.SetMask(0, 0, side, side, 0, 0, 0, 0);
    design.SetSewAndMask(sew, mask);
    return design;
}

// Runs a stitch filter's export into memory and returns the bytes, so that a design can be written
// to disk under whatever name a test needs.
Bytes ExportedDesign(CStitchFilter& filter, const CMorvSew& design) {
    CMemFile memory;
    {
        // The archive buffers what is stored through it. It is closed and destroyed before the
        // length is taken, or the tail of the design could be missing from the file.
        CArchive ar(&memory, CArchive::store);
        filter.Export(ar, &design);
        ar.Close();
    }
    Bytes bytes(std::size_t(memory.GetLength()));
    // Exporting leaves the file position at the end, so without this the read would find nothing.
    memory.SeekToBegin();
    memory.Read(bytes.data(), UINT(bytes.size()));
    return bytes;
}

// Runs a program of the PDF renderer; its standard output.
std::string RunTool(const std::string& command) {
    // A command that cannot be started, or that prints nothing, gives an empty string, and its
    // exit status is not looked at. Callers therefore judge by the text or by the file the tool
    // should have made. The loop reads to the end of the output and pclose waits for the exit, so
    // such a file is complete on return.
    std::string out;
    if (FILE* pipe = ::popen(command.c_str(), "r")) {
        char buffer[4096];
        for (size_t n; (n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;)
            out.append(buffer, n);
        ::pclose(pipe);
    }
    return out;
}

// Takes the count from the "Pages:" line of pdfinfo, or -1 when there is no such line, as for a
// PDF that was never written; no expected count can match that. The path stands in single quotes
// for the shell, so it may hold spaces but no single quote.
int PdfPages(const std::string& pdf) {
    const std::string info = RunTool("pdfinfo '" + pdf + "' 2>/dev/null");
    std::smatch match;
    return std::regex_search(info, match, std::regex(R"(Pages:\s+(\d+))")) ? std::stoi(match[1]) : -1;
}

// The page drawn by the PDF renderer at a low resolution.
QImage PdfPage(const std::string& pdf, int page, const std::string& folder) {
    // With -singlefile the renderer adds no page number of its own, so the picture is exactly the
    // prefix plus ".png". The page number is in the prefix to keep two pages of one PDF apart. If
    // nothing was drawn, the returned image is null, which callers check before they count pixels.
    const std::string prefix = folder + "/page" + std::to_string(page);
    RunTool("pdftoppm -r 40 -png -f " + std::to_string(page) + " -l " + std::to_string(page) + " -singlefile '" + pdf +
        "' '" + prefix + "'");
    return QImage(QString::fromStdString(prefix + ".png"));
}

// The pixels of the part of the page that are not near white.
int InkIn(const QImage& page, const QRectF& part) {
    // The part is given in fractions of the page, so the checks do not depend on the paper or the
    // resolution. On a page 330 pixels wide, a left of 0.05 and a width of 0.45 become column 16
    // and 148 columns, 16 to 163.
    const QRect r(int(part.left() * page.width()), int(part.top() * page.height()), int(part.width() * page.width()),
                  int(part.height() * page.height()));
    int ink = 0;
    // QRect's right and bottom are the last pixels inside it, hence the inclusive comparisons; the
    // second condition keeps a part that reaches the edge within the image.
    for (int y = r.top(); y <= r.bottom() && y < page.height(); ++y)
        for (int x = r.left(); x <= r.right() && x < page.width(); ++x)
            ink += qGray(page.pixel(x, y)) < 200;
    return ink;
}

// RFC 4180 rows of a CSV file.
std::vector<std::vector<std::string>> ParseCsv(const std::string& text) {
    // Starts with one open row. A cell is added only at a comma or at a CR LF, so every line, the
    // last one too, has to end in CR LF for its final cell to count.
    std::vector<std::vector<std::string>> rows(1);
    std::string cell;
    bool quoted = false, inCell = false;
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (quoted) {
            // Inside quotes a doubled quote stands for one and a comma is plain text: "c
            // ""quoted"", name.EXP" in the file becomes the single cell c "quoted", name.EXP.
            if (c == '"' && i + 1 < text.size() && text[i + 1] == '"')
                cell += '"', ++i;
            else if (c == '"')
                quoted = false;
            else
                cell += c;
        } else if (c == '"') {
            quoted = inCell = true;
        } else if (c == ',') {
            rows.back().push_back(cell), cell.clear();
        } else if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') {
            // Skips the LF as well. A CR or LF on its own is no row end and falls through to the
            // cell's text.
            rows.back().push_back(cell), cell.clear(), ++i;
            rows.emplace_back();
        } else {
            cell += c;
        }
    }
    // The CR LF after the last line has opened one more row, which is dropped here so that the
    // size counts real lines. An empty text gives no rows at all.
    if (rows.back().empty())
        rows.pop_back();
    return rows;
}

// Starts a browser on a folder of five known designs for each test. The tests send commands and
// clicks, and a dialog's handler is handed to OnNextDialog before the action that opens that
// dialog, so nested dialogs are written as nested handlers.
class PrintingSession : public ::testing::Test {
protected:
    void SetUp() override {
        const ::testing::TestInfo* test = ::testing::UnitTest::GetInstance()->current_test_info();
        m_pSession = std::make_unique<CVaultSession>(std::string(test->test_suite_name()) + "." + test->name());
        // A failed session check becomes a non-fatal failure and the code runs on. That is why the
        // tests return by themselves where later lines need what was checked.
        m_pSession->SetReporter([](const std::string& message) { ADD_FAILURE() << message; });
        // The designs are written before the session starts on their folder. Their names begin
        // with a to e, and later checks count on that order when they pick rows and cells by
        // index.
        m_designs = fs::path(S().DocumentsFolder()) / "Designs";
        fs::create_directories(m_designs);
        // Five designs made by our writers, one with quotes and a comma in its name.
        CExpFilter exp;
        WriteDesign(m_designs / "a square.EXP", ExportedDesign(exp, TwoColourSquare(400)));
        WriteDesign(m_designs / "b wide.EXP", ExportedDesign(exp, TwoColourSquare(250)));
        WriteDesign(m_designs / "c \"quoted\", name.EXP", ExportedDesign(exp, TwoColourSquare(300)));
        WriteDesign(m_designs / "d stitches.dst", DstFile(300, 1));
        Header90 texts;
        texts.texts = {"Rose", "Ann", "garden", "", ""};
        WriteDesign(m_designs / "e rose.PES", PesFile("0093", texts, {Block({5, 6, 7})}));
        // The output folder lies beside the designs, not among them, so the PDFs and lists that a
        // test writes do not join the listed designs. It also serves as the empty folder of the
        // layout dialog's test.
        m_output = fs::path(S().DocumentsFolder()) / "Out";
        fs::create_directories(m_output);
        ASSERT_TRUE(S().Start(m_designs.string() + "/"));
        S().Step("the designs are listed", [&] { S().Check(S().Rows().size() == 5, "five designs"); });
    }
    void TearDown() override { m_pSession.reset(); }
    CVaultSession& S() { return *m_pSession; }

    // Clicks the item that is already selected, so the focus moves to the tree while the listed
    // folder stays the same.
    void FocusTree() {
        S().ClickTreeItem(S().Tree()->Tree().GetSelectedItem());
        S().Step("the tree has the focus", [&] {
            S().Check(::GetFocus() == S().Tree()->Tree().GetSafeHwnd(), "the click gave the tree the focus");
        });
    }
    void TypeNameAndOk(CWnd& dialog, const std::string& path) {
        S().TypeIntoControl(dialog, kNameBox, path.c_str());
        S().ClickControl(dialog, IDOK);
    }
    // The print layout dialog: a layout chosen, then Print; the print dialog's OK on the PDF
    // file printer, and the file named.
    void PrintFromSetup(int layoutRadio, const std::string& pdf) {
        // Three dialogs follow one another: the layout dialog, the print dialog and the file's
        // name. Each handler registers the next one before the click that opens it. Control 5079
        // is the layout dialog's Print button, 5080 its Preview.
        S().Step("print setup, a layout, Print, OK, the file's name", [&] {
            S().OnNextDialog([&, layoutRadio](CWnd& setup) {
                S().ClickControl(setup, layoutRadio);
                S().OnNextDialog([&](CWnd& print) {
                    S().OnNextDialog([&](CWnd& names) { TypeNameAndOk(names, pdf); });
                    S().ClickControl(print, IDOK);
                });
                S().ClickControl(setup, 5079);
            });
            S().Command(kPrintSetup);
        });
    }
    // Kept with the pictures of the session, for a reviewer.
    void KeepForReview(const std::string& pdf, const std::string& name) {
        // Errors go into a variable that nobody reads, so a copy that fails does not fail the
        // test. The copy of an earlier run is overwritten.
        std::error_code error;
        fs::create_directories(S().OutputFolder(), error);
        fs::copy_file(pdf, fs::path(S().OutputFolder()) / name, fs::copy_options::overwrite_existing, error);
    }
    // Null when no preview is open, so the tests use it both to reach the preview and to check
    // that it has gone.
    CWnd* Preview() {
        return UiTest::ProgramSession::FindWindowBelow(
            S().Frame(), [](CWnd& window) { return dynamic_cast<CMyPreviewView*>(&window) != nullptr; });
    }

    fs::path m_designs, m_output;
    std::unique_ptr<CVaultSession> m_pSession;
};

} // namespace printsession

using namespace printsession;

TEST_F(PrintingSession, FourDesignsToAPageOnThePdfFilePrinter) {
    const std::string pdf = (m_output / "list.pdf").string();
    // The radio buttons 5071 to 5074 stand for the stored layouts 0 to 3, so this one is stored as
    // 1.
    PrintFromSetup(5072, pdf);
    KeepForReview(pdf, "PrintingSession-list.pdf");
    S().Step("two pages of four cells", [&] {
        S().Check(S().App()->PrintSettings().layout == 1, "layout 1 is stored");
        S().Check(PdfPages(pdf) == 2, "five designs on pages of four: two pages");
        const QImage first = PdfPage(pdf, 1, m_output.string());
        const QImage second = PdfPage(pdf, 2, m_output.string());
        if (!S().Check(!first.isNull() && !second.isNull(), "the renderer draws the pages"))
            return;
        // Each rectangle covers roughly a quarter of the page. Five designs fill all four quarters
        // of page one and only the first of page two, so the last quarter there must be blank.
        for (const QRectF& cell : {QRectF(0.05, 0.05, 0.45, 0.45), QRectF(0.5, 0.05, 0.45, 0.45),
                                   QRectF(0.05, 0.5, 0.45, 0.45), QRectF(0.5, 0.5, 0.45, 0.45)})
            S().Check(InkIn(first, cell) > 100, "the first page holds four cells");
        S().Check(InkIn(second, QRectF(0.05, 0.05, 0.45, 0.45)) > 100, "the second page holds the fifth design");
        S().Check(InkIn(second, QRectF(0.55, 0.55, 0.4, 0.4)) == 0, "and nothing where the fourth cell would be");
        // The final "-" sends the extracted text to standard output, which is what RunTool
        // returns.
        const std::string text = RunTool("pdftotext -layout '" + pdf + "' -");
        S().Check(text.find("Page 2 of 2") != std::string::npos, "the page number");
        S().Check(text.find("Stitches") != std::string::npos, "the cells' lines");
    });
    S().Stop();
}

TEST_F(PrintingSession, DesignSheetsOnePerDesign) {
    const std::string pdf = (m_output / "sheets.pdf").string();
    PrintFromSetup(5074, pdf);
    KeepForReview(pdf, "PrintingSession-sheets.pdf");
    S().Step("one sheet per design", [&] {
        S().Check(PdfPages(pdf) == 5, "five sheets");
        const std::string text = RunTool("pdftotext '" + pdf + "' -");
        S().Check(text.find("Page 5 of 5") != std::string::npos, "numbered");
        S().Check(text.find("Thread colours") != std::string::npos, "the thread table");
        S().Check(text.find("Rose") != std::string::npos, "the design texts of the PES design");
        int labels = 0;
        // Counts the label once per sheet. Only the PES design was given texts, so five labels
        // show that the sheets of the others print theirs as well.
        for (size_t at = text.find("Comments:"); at != std::string::npos; at = text.find("Comments:", at + 1))
            ++labels;
        S().Check(labels == 5, "every sheet has the five text labels, with texts or without");
    });
    S().Stop();
}

TEST_F(PrintingSession, PreviewFromTheDialogReturnsToIt) {
    S().Step("print setup, Preview", [&] {
        S().OnNextDialog([&](CWnd& setup) {
            S().ClickControl(setup, 5073);
            S().ClickControl(setup, 5080);
        });
        S().Command(kPrintSetup);
    });
    CWnd* preview = Preview();
    ASSERT_NE(preview, nullptr) << "no preview is shown";
    // The picture is taken of the preview, then the frame is set again before the preview closes,
    // because this function keeps a pointer to a window that goes away with it.
    S().SetPictureWindow([preview] { return preview; });
    const QImage picture = S().Picture();
    S().SetPictureWindow([this]() -> CWnd* { return S().Frame(); });
    int ink = 0;
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x)
            ink += qGray(picture.pixel(x, y)) < 100;
    EXPECT_GT(ink, 200) << "the preview shows the cells";
    bool back = false;
    S().Step("close the preview: the dialog is back", [&] {
        // The flag stays false both when no dialog opens and when the one that opens lacks the
        // first layout's radio button.
        S().OnNextDialog([&](CWnd& setup) {
            back = setup.GetDlgItem(5071) != nullptr;
            S().ClickControl(setup, IDCANCEL);
        });
        S().Command(AFX_ID_PREVIEW_CLOSE);
    });
    EXPECT_TRUE(back) << "the print layout dialog opens again";
    EXPECT_EQ(Preview(), nullptr);
    // The frame's own preview reopens nothing when closed.
    FocusTree();
    S().Command(ID_FILE_PRINT_PREVIEW);
    ASSERT_NE(Preview(), nullptr);
    // The preview fills the frame: the write panel below the panes waits hidden.
    ASSERT_NE(S().Frame()->WritePanel(), nullptr);
    EXPECT_FALSE(S().Frame()->WritePanel()->IsWindowVisible()) << "the write panel stays over the preview";
    S().Command(AFX_ID_PREVIEW_CLOSE);
    S().Step("nothing opens", [&] { S().Check(UiTest::ProgramSession::ModalWindow() == nullptr, "no dialog"); });
    EXPECT_EQ(Preview(), nullptr);
    EXPECT_TRUE(S().Frame()->WritePanel()->IsWindowVisible()) << "the write panel is back";
    // From the dialog again, then the preview's Print: the print dialog follows, not the layout
    // dialog.
    S().Step("print setup, Preview", [&] {
        // No layout is clicked this time. The single page expected below relies on the
        // twelve-design layout chosen before the first preview still being the stored one.
        S().OnNextDialog([&](CWnd& setup) { S().ClickControl(setup, 5080); });
        S().Command(kPrintSetup);
    });
    ASSERT_NE(Preview(), nullptr);
    const std::string pdf = (m_output / "from-preview.pdf").string();
    bool printDialog = false;
    S().Step("the preview's Print", [&] {
        S().OnNextDialog([&](CWnd& print) {
            // Only the layout dialog has control 5079, so its absence tells the two dialogs apart.
            printDialog = print.GetDlgItem(5079) == nullptr;
            S().OnNextDialog([&](CWnd& names) { TypeNameAndOk(names, pdf); });
            S().ClickControl(print, IDOK);
        });
        S().Command(AFX_ID_PREVIEW_PRINT);
    });
    EXPECT_TRUE(printDialog) << "the print dialog, not the layout dialog";
    EXPECT_EQ(Preview(), nullptr);
    EXPECT_EQ(PdfPages(pdf), 1) << "five designs of layout 2 on one page";
    EXPECT_TRUE(S().Frame()->IsWindowEnabled()) << "the frame takes input again";
    EXPECT_TRUE(S().Tree()->Tree().IsWindowVisible()) << "the tree is shown again";
    EXPECT_EQ(S().FailureCount(), 0);
    S().Stop();
}

TEST_F(PrintingSession, CsvListAndHtmlCatalogue) {
    const std::string csv = (m_output / "list").string();
    FocusTree();
    S().Step("CSV list, typed without its extension", [&] {
        S().OnNextDialog([&](CWnd& names) { TypeNameAndOk(names, csv); });
        S().Command(kCsvList);
    });
    S().Step("the list reads back", [&] {
        // The extension was left out when the name was typed, so the list is found here only if
        // the program added it.
        const std::string text = ReadText(csv + ".csv");
        const auto rows = ParseCsv(text);
        // The checks below index rows up to 5, so the count has to hold first. The return leaves
        // only this step; the test goes on with the catalogue.
        if (!S().Check(rows.size() == 6, "a header and five designs"))
            return;
        for (const auto& row : rows)
            S().Check(row.size() == rows[0].size(), "every line has the same cells");
        S().Check(rows[3][0] == "c \"quoted\", name.EXP", "a name with quotes and a comma");
        // Row 0 is the header, so the designs are rows 1 to 5 in name order. Either a width left
        // open or the measured one passes: 30.0 is the 300 given to DstFile in tenths of a
        // millimetre.
        S().Check(rows[4][1] == "---" || rows[4][1] == "30.0", "the DST design's width");
        S().Check(rows[5][6] == "Rose", "the PES design's first text");
        S().Check(rows[1][5] == m_designs.string(), "the folder without its final separator");
    });
    const std::string html = (m_output / "catalog.html").string();
    FocusTree();
    // Stored before the dialog opens and one past the highest layout, 2. The dialog has to show
    // the third choice, and 2 is what must be stored after OK.
    S().App()->WriteProfileInt("Sysenv", "HtmlLayout", 3);
    S().Step("HTML catalogue: a title, three to a row", [&] {
        S().OnNextDialog([&](CWnd& names) {
            // The title and the layout buttons sit in a window of their own inside the file
            // dialog, which is found by the title's control.
            CWnd* part = UiTest::ProgramSession::FindWindowBelow(
                &names, [](CWnd& window) { return window.GetDlgItem(1079) != nullptr; });
            if (!S().Check(part != nullptr, "the title and layout part"))
                return;
            S().Check(part->IsDlgButtonChecked(5073) == BST_CHECKED, "a stored layout past 2 checks the third");
            // The pictures carry no words: their tips say what each layout is.
            for (const auto& [radio, tip] : std::vector<std::pair<int, std::string>>{
                     {5071, "One design to a row"}, {5072, "Two designs to a row"}, {5073, "Three designs to a row"}})
                S().Check(S().TipOver(*part, radio) == tip, "layout " + std::to_string(radio) + " has no tip of its own");
            // Resized, the title stays as wide as the file-type box.
            CRect window;
            names.GetWindowRect(&window);
            names.MoveWindow(window.left, window.top, window.Width() + 120, window.Height() + 40);
            // Lets the resize be handled before the two rectangles are read and compared.
            UiTest::ProcessEvents();
            CRect title, types;
            part->GetDlgItem(1079)->GetWindowRect(&title);
            names.GetDlgItem(1136)->GetWindowRect(&types);
            S().Check(title.left == types.left && title.right == types.right, "the title spans the type box");
            // The title holds each kind of character that the page must escape, and the check of
            // the TITLE line expects all of them replaced.
            S().TypeIntoControl(*part, 1079, "Spring <new> & \"best\"");
            S().ClickControl(*part, 5073);
            TypeNameAndOk(names, html);
        });
        S().Command(kHtmlCatalogue);
    });
    S().Step("the page and its pictures", [&] {
        const std::string page = ReadText(html);
        S().Check(page.find("<TITLE>Spring &lt;new&gt; &amp; &quot;best&quot;</TITLE>") != std::string::npos,
                  "the escaped title");
        S().Check(page.find("c &quot;quoted&quot;, name.EXP") == std::string::npos, "three to a row cut the name");
        S().Check(page.find("Src=\"catalog/2.jpg\"") != std::string::npos, "the pictures' references");
        // The pictures lie in a folder named after the page, catalog for catalog.html, and are
        // numbered from 0 in list order.
        for (int i = 0; i < 5; ++i) {
            const QImage picture(QString::fromStdString((m_output / "catalog" / (std::to_string(i) + ".jpg")).string()));
            S().Check(picture.width() == 100 && picture.height() == 100, "a 100 pixel picture per design");
        }
        S().Check(S().App()->GetProfileInt("Sysenv", "HtmlLayout", -1) == 2, "the layout is stored");
    });
    // With designs selected only those are listed, in list order.
    S().Click(S().Thumbs(), S().CellCentre(3));
    // The later cell is clicked first and the earlier one added with Ctrl, so a list written in
    // the order of selection would fail the check below.
    S().Click(S().Thumbs(), S().CellCentre(1), UiTest::Button::Left, MK_CONTROL);
    const std::string selected = (m_output / "selected.csv").string();
    S().Step("CSV list of the selection", [&] {
        S().OnNextDialog([&](CWnd& names) { TypeNameAndOk(names, selected); });
        S().Command(kCsvList);
    });
    S().Step("two designs in list order", [&] {
        const auto rows = ParseCsv(ReadText(selected));
        if (!S().Check(rows.size() == 3, "a header and the two selected designs"))
            return;
        S().Check(rows[1][0] == "b wide.EXP" && rows[2][0] == "d stitches.dst", "in list order");
    });
    // A list the disk cannot take whole is said with its file and the system's cause.
    const std::string full = (m_output / "full.csv").string();
    FocusTree();
    S().Step("CSV list onto a full disk", [&] {
        // A write past the size limit fails with EFBIG, so the cause in the expected message is
        // built from that code. The answer is registered before the command because the message
        // appears while the command runs.
        S().AnswerMessage("An error occurred while " + full + " was written: " + std::strerror(EFBIG) +
                              ". The file was not saved.",
                          IDOK);
        S().OnNextDialog([&](CWnd& names) { TypeNameAndOk(names, full); });
        // Writes stop at 16 bytes while the list is written.
        CFileSizeLimit fullDisk(16);
        S().Command(kCsvList);
    });
    S().Check(!std::filesystem::exists(full), "the failed list was left in the folder");
    S().Stop();
}

TEST_F(PrintingSession, RealisticPreviewOfOneDesign) {
    S().Command(VaultIds::Details);
    CRect row;
    // The rectangle of the label alone, so that the click lands on the row's text.
    S().List()->List().GetItemRect(0, &row, LVIR_LABEL);
    S().Click(&S().List()->List(), row.CenterPoint());
    S().Step("one design selected", [&] {
        S().Check(S().List()->List().GetSelectedCount() == 1, "the first row");
        S().Check(S().Frame()->IsListFocused(), "the list has the focus");
    });
    // Both start at values that the checks after the step reject, so the test also fails if the
    // dialog never opens or holds no picture.
    int coloured = -1;
    PreviewRendering::Kind kind = PreviewRendering::Kind::Plain;
    S().Step("realistic preview", [&] {
        S().OnNextDialog([&](CWnd& dialog) {
            auto* preview = dynamic_cast<CRealisticPreviewDlg*>(&dialog);
            if (S().Check(preview != nullptr && preview->m_hRendered, "the preview's picture")) {
                kind = preview->m_RenderedKind;
                CBitmap bitmap;
                // The bitmap belongs to the dialog and is only borrowed here, while the dialog is
                // still open. Without the Detach below, the destructor of the local object would
                // delete it.
                bitmap.Attach(preview->m_hRendered);
                if (const QImage* pixels = BitmapImage(bitmap)) {
                    coloured = 0;
                    for (int y = 0; y < pixels->height(); ++y)
                        for (int x = 0; x < pixels->width(); ++x)
                            coloured += QColor(pixels->pixel(x, y)).saturation() > 60;
                }
                bitmap.Detach();
            }
            S().ClickControl(dialog, IDOK);
        });
        S().Command(kRealisticPreview);
    });
    EXPECT_EQ(kind, PreviewRendering::Kind::Realistic);
    EXPECT_GT(coloured, 500) << "the thread is drawn";
    S().Stop();
}

TEST_F(PrintingSession, TheLayoutDialogFollowsItsSettings) {
    // Set before the dialog opens, which has to show them: layout 3 checks radio 5074 and a
    // printName of 0 checks 5082.
    S().App()->PrintSettings().layout = 3;
    S().App()->PrintSettings().printName = 0;
    std::vector<UINT> portrait, landscape;
    S().Step("print setup with the sheet stored", [&] {
        S().OnNextDialog([&](CWnd& setup) {
            S().Check(setup.IsDlgButtonChecked(5074) == BST_CHECKED, "the fourth layout is checked");
            S().Check(!setup.GetDlgItem(5081)->IsWindowEnabled() && !setup.GetDlgItem(5082)->IsWindowEnabled(),
                      "the thread text is disabled");
            S().Check(setup.IsDlgButtonChecked(5082) == BST_CHECKED, "thread numbers are checked");
            S().Check(S().TipOver(setup, 5082) ==
                          "The design sheet prints each colour's code, chart and name, whichever is chosen here.",
                      "the greyed thread text does not say why");
            S().Check(S().TipOver(setup, 5073) == "Twelve designs to a page", "the twelve-design layout has no tip");
            auto* dialog = dynamic_cast<CVaultPrintDialog*>(&setup);
            if (!S().Check(dialog != nullptr, "the print layout dialog"))
                return;
            S().ClickControl(setup, 5072);
            S().Check(setup.GetDlgItem(5081)->IsWindowEnabled(), "layout 1 enables the thread text");
            S().ClickControl(setup, 1056);
            // Gathers the picture shown by each of the four layouts, first upright and then
            // across. Portrait uses the even numbers from 152 and landscape the number after each,
            // so the third layout goes from 156 to 157.
            for (CLayoutRadio& radio : dialog->m_Radios)
                portrait.push_back(radio.ShownPicture());
            S().ClickControl(setup, 1057);
            for (CLayoutRadio& radio : dialog->m_Radios)
                landscape.push_back(radio.ShownPicture());
            S().ClickControl(setup, IDCANCEL);
        });
        S().Command(kPrintSetup);
    });
    EXPECT_EQ(portrait, (std::vector<UINT>{152, 154, 156, 158}));
    EXPECT_EQ(landscape, (std::vector<UINT>{153, 155, 157, 159}));
    EXPECT_EQ(S().App()->PrintSettings().layout, 3) << "cancel keeps the stored layout";

    int setups = 0;
    S().Step("Print, then the print dialog cancelled: back to the layout dialog", [&] {
        S().OnNextDialog([&](CWnd& setup) {
            ++setups;
            S().OnNextDialog([&](CWnd& print) {
                S().OnNextDialog([&](CWnd& again) {
                    // The second dialog is counted only if it has the layout dialog's Print
                    // button, so a total of 2 means that the same dialog came back.
                    setups += again.GetDlgItem(5079) != nullptr;
                    S().ClickControl(again, IDCANCEL);
                });
                S().ClickControl(print, IDCANCEL);
            });
            S().ClickControl(setup, 5079);
        });
        S().Command(kPrintSetup);
    });
    EXPECT_EQ(setups, 2);
    EXPECT_EQ(S().App()->PrintSettings().printFromSetup, 0);

    // An empty folder: print and preview are not offered, OK still stores the settings.
    const HTREEITEM designs = S().Tree()->Tree().GetSelectedItem();
    // The output folder is a sibling of the selected one; the sibling before is tried when none
    // follows. This test writes nothing there, which the next step confirms by its empty list.
    HTREEITEM out = S().Tree()->Tree().GetNextSiblingItem(designs);
    if (!out)
        out = S().Tree()->Tree().GetPrevSiblingItem(designs);
    ASSERT_NE(out, nullptr);
    S().ClickTreeItem(out);
    S().Step("an empty folder", [&] {
        S().Check(S().Rows().empty(), "no designs");
        S().OnNextDialog([&](CWnd& setup) {
            S().Check(!setup.GetDlgItem(5079)->IsWindowEnabled() && !setup.GetDlgItem(5080)->IsWindowEnabled(),
                      "print and preview are disabled");
            S().Check(S().TipOver(setup, 5080).starts_with("Nothing to print"), "the greyed Preview does not say why");
            S().ClickControl(setup, 5071);
            S().ClickControl(setup, IDOK);
        });
        S().Command(kPrintSetup);
        S().Check(!S().IsCommandEnabled(ID_FILE_PRINT), "the print command is disabled");
        S().Check(S().Frame()->GetMenuItemTip(ID_FILE_PRINT) == "The folder shows no designs.",
                  "the greyed Print does not say why");
    });
    // The default of -1 would show that nothing was stored. 0 is the layout of radio 5071, so OK
    // has replaced the 3 set at the start.
    EXPECT_EQ(S().App()->GetProfileInt("Sysenv", "PrintLayout", -1), 0);
    S().Stop();
}

// A design clicked, the print dialog opened with its key and closed with Escape: the design's
// window has the focus again, so the print commands stay offered.
TEST_F(PrintingSession, ThePrintDialogClosedLeavesTheDesignsWindowWithTheFocus) {
    S().Step("a design clicked", [&] { S().Click(S().Thumbs(), S().CellCentre(0)); });
    S().Check(S().IsCommandEnabled(ID_FILE_PRINT), "Print is offered with a design chosen");
    S().Step("Ctrl+P, then Escape in the print dialog", [&] {
        // Escape goes to whichever window has the focus, so this closes the dialog only if opening
        // it took the focus from the designs' window. The checks after it then show that the focus
        // went back.
        S().OnNextDialog([&](CWnd&) { S().KeyToFocus(VK_ESCAPE); });
        S().KeyToFocus('P', MK_CONTROL);
    });
    S().Step("the print commands after the dialog", [&] {
        S().Check(::GetFocus() == S().Thumbs()->GetSafeHwnd(), "the designs' window has the focus back");
        S().Check(S().IsCommandEnabled(ID_FILE_PRINT), "Print is still offered");
        S().Check(S().IsCommandEnabled(ID_FILE_PRINT_PREVIEW), "Print preview is still offered");
    });
    S().Stop();
}
