// The work sheet printed to the PDF file printer, and shown in the print preview.
#include "editor/sessions/tests/FileSteps.h"
#include "editor/sessions/tests/SessionSupport.h"

#include "editor/ui/frame/app/HoopdeskApp.h"
#include "editor/ui/frame/mainframe/MainFrame.h"
#include "editor/model/services/FrameIds.h"
#include "editor/ui/view/HoopdeskView.h"

#include "charts/ColData.h"

#include "platform/ui/messages/Ids.h"
#include "platform/ui/printing/PreviewView.h"

#include <QFile>
#include <QImage>

#include <zlib.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <map>
#include <regex>
#include <string>
#include <vector>

namespace printsession {

// Drives the editor's print command and print preview and checks what comes out. The PDF is read
// without a PDF library: PdfStreams cuts out and inflates the streams, then StrokesIn and
// PdfTextLines search them with regular expressions. The fixture draws one rectangle before each
// test and keeps its thread colour, which both tests look for, in the PDF's stroke operators or in
// the pixels on the screen.
const CRect kPrintedRectangle(700, 800, 1300, 1200);
// The print dialog's printer box.
constexpr int kPrinterBox = 1139;

// The pixels of the picture within the tolerance of the colour.
int PixelsOf(const QImage& picture, COLORREF color, int tolerance = 40) {
    int count = 0;
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x) {
            const QRgb pixel = picture.pixel(x, y);
            // The tolerance holds for each channel by itself and includes its ends: with 40, a red
            // of 100 accepts 60 to 140.
            if (std::abs(qRed(pixel) - int(GetRValue(color))) <= tolerance &&
                std::abs(qGreen(pixel) - int(GetGValue(color))) <= tolerance &&
                std::abs(qBlue(pixel) - int(GetBValue(color))) <= tolerance)
                ++count;
        }
    return count;
}

// The streams of a PDF file, each inflated (those that are not compressed as they are).
std::vector<std::string> PdfStreams(const std::string& pdf) {
    std::vector<std::string> streams;
    for (size_t at = pdf.find("stream"); at != std::string::npos; at = pdf.find("stream", at)) {
        size_t begin = at + 6;
        if (pdf.compare(begin, 2, "\r\n") == 0)
            begin += 2;
        else if (pdf.compare(begin, 1, "\n") == 0)
            begin += 1;
        else {
            // The word without a line end after it opens no stream, so the search goes on behind
            // it.
            at = begin;
            continue;
        }
        // The data is taken up to the closing keyword, not by the length in the stream's
        // dictionary. A line end before the keyword stays in raw, which does no harm to compressed
        // data, as inflate stops at its own end mark.
        const size_t end = pdf.find("endstream", begin);
        if (end == std::string::npos)
            break;
        const std::string raw = pdf.substr(begin, end - begin);
        std::string inflated;
        z_stream z{};
        if (inflateInit(&z) == Z_OK) {
            z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(raw.data()));
            z.avail_in = uInt(raw.size());
            char buffer[65536];
            int result = Z_OK;
            // Z_OK means there is more to do; the end mark, an error or a lack of input ends the
            // loop.
            while (result == Z_OK) {
                z.next_out = reinterpret_cast<Bytef*>(buffer);
                z.avail_out = sizeof buffer;
                result = inflate(&z, Z_NO_FLUSH);
                // Only the filled part of the buffer is added: a stream of 100000 bytes comes out
                // as 65536 and then 34464.
                inflated.append(buffer, sizeof buffer - z.avail_out);
            }
            inflateEnd(&z);
            // Without a proper end mark the data was not compressed, or not whole, and the bytes
            // are kept as they stand.
            if (result != Z_STREAM_END)
                inflated = raw;
        }
        streams.push_back(inflated);
        // Steps over the nine letters of "endstream"; otherwise the next search would find the
        // "stream" inside it.
        at = end + 9;
    }
    return streams;
}

// The text the pages show, one line per text object: the shown glyphs mapped to characters by
// the fonts' character maps.
std::vector<std::string> PdfTextLines(const std::vector<std::string>& streams) {
    // One map serves the whole file, and emplace keeps the first character given for a glyph code.
    std::map<unsigned, char32_t> characters;
    const std::regex range(R"(<([0-9A-Fa-f]+)>\s*<([0-9A-Fa-f]+)>\s*\[([^\]]*)\])");
    const std::regex code(R"(<([0-9A-Fa-f]+)>)");
    for (const std::string& stream : streams) {
        if (stream.find("begincmap") == std::string::npos)
            continue;
        for (std::sregex_iterator it(stream.begin(), stream.end(), range), end; it != end; ++it) {
            // The codes count up from the first number while the list gives the characters: <0001>
            // <0003> [<0048> <0065> <0079>] maps 1 to H, 2 to e and 3 to y. The range's last code
            // is not used.
            unsigned next = unsigned(std::stoul((*it)[1].str(), nullptr, 16));
            const std::string list = (*it)[3].str();
            for (std::sregex_iterator c(list.begin(), list.end(), code); c != end; ++c)
                characters.emplace(next++, char32_t(std::stoul((*c)[1].str(), nullptr, 16)));
        }
    }
    std::vector<std::string> lines;
    // The whole hex string is read as one glyph code, so this counts on one glyph for each Tj.
    const std::regex shown(R"(<([0-9A-Fa-f]+)>\s*Tj)");
    for (const std::string& stream : streams) {
        for (size_t at = stream.find("BT\n"); at != std::string::npos; at = stream.find("BT\n", at + 3)) {
            const size_t end = stream.find("ET", at);
            const std::string object = stream.substr(at, end - at);
            std::string line;
            for (std::sregex_iterator c(object.begin(), object.end(), shown), last; c != last; ++c) {
                const auto found = characters.find(unsigned(std::stoul((*c)[1].str(), nullptr, 16)));
                // A glyph without a mapping and a character outside ASCII both become a question
                // mark, so only plain ASCII text can be compared exactly.
                const char32_t character = found == characters.end() ? U'?' : found->second;
                line.push_back(character == U'\t' ? ' ' : character < 128 ? char(character) : '?');
            }
            lines.push_back(line);
        }
    }
    return lines;
}

// Whether a page strokes in the colour ("r g b SCN", each part a fraction of one).
bool StrokesIn(const std::vector<std::string>& streams, COLORREF color) {
    // The fractions are rounded in the file, so each channel may differ by just under 1.5 of 255:
    // 0.502 gives 128.01 and matches 128.
    const std::regex stroke(R"(([0-9.]+) ([0-9.]+) ([0-9.]+) SCN)");
    for (const std::string& stream : streams)
        for (std::sregex_iterator it(stream.begin(), stream.end(), stroke), end; it != end; ++it)
            if (std::abs(std::stod((*it)[1].str()) * 255 - GetRValue(color)) < 1.5 &&
                std::abs(std::stod((*it)[2].str()) * 255 - GetGValue(color)) < 1.5 &&
                std::abs(std::stod((*it)[3].str()) * 255 - GetBValue(color)) < 1.5)
                return true;
    return false;
}

// The whole line must be equal, so a stitch count of 120 is not found in a line that reads 1200.
bool HasLine(const std::vector<std::string>& lines, const std::string& line) {
    return std::find(lines.begin(), lines.end(), line) != lines.end();
}

class Session8 : public EditorSessionTest {
protected:
    void SetUp() override {
        EditorSessionTest::SetUp();
        S().Step("choose the rectangle", [&] { S().ChooseGalleryItem(FrameIds::ShapeGallery, 0); });
        S().Step("drag the rectangle",
                 [&] { S().DragOnView(kPrintedRectangle.TopLeft(), kPrintedRectangle.BottomRight()); });
        // A fatal failure here ends the set-up, and GoogleTest then skips the test's body.
        ASSERT_EQ(S().ObjectCount(), 1);
        // The colour comes from the first colour block of the stitches the design really has, not
        // from a fixed value.
        m_Thread = S().ThreadColor(filesteps::ColorBlocks(filesteps::DesignStitches(S())).front());
    }
    COLORREF m_Thread = 0;
};

// Printed on the PDF file printer, which asks for the file's name: the design drawn in its thread's
// colour, its stitch count and its thread table.
TEST_F(Session8, TheWorkSheetPrintedToAPdfFile) {
    const std::string pdf = S().DocumentsFolder() + "/sheet.pdf";
    std::string printer;
    S().Step("print to the PDF file printer", [&] {
        // Each handler is set before the step that opens its dialog: this one before the print
        // command, the one for the file name before OK is clicked.
        S().OnNextDialog([&](CWnd& dialog) {
            CString shown;
            if (CWnd* box = dialog.GetDlgItem(kPrinterBox))
                box->GetWindowText(shown);
            printer = shown.GetString();
            S().OnNextDialog([&](CWnd& names) { filesteps::TypeNameAndOk(S(), names, pdf); });
            S().ClickControl(dialog, IDOK);
        });
        S().Command(ID_FILE_PRINT);
    });
    // The name stays empty if the dialog or its printer box never showed, so this fails then too.
    EXPECT_EQ(printer, "PDF file");
    const std::vector<unsigned char> bytes = filesteps::ReadFile(pdf);
    ASSERT_GT(bytes.size(), 1000u) << "no PDF file was written";
    const std::string text(bytes.begin(), bytes.end());
    // Kept with the pictures of the session, for a reviewer.
    QFile::remove(QString::fromStdString(S().OutputFolder() + "/Session8-sheet.pdf"));
    // QFile::copy does not overwrite, which is why a copy from an earlier run is removed first.
    QFile::copy(QString::fromStdString(pdf), QString::fromStdString(S().OutputFolder() + "/Session8-sheet.pdf"));
    EXPECT_EQ(text.substr(0, 5), "%PDF-");
    const std::vector<std::string> streams = PdfStreams(text);
    EXPECT_TRUE(StrokesIn(streams, m_Thread)) << "the design's stitches are not drawn in its thread's colour";
    const std::vector<std::string> lines = PdfTextLines(streams);
    EXPECT_TRUE(HasLine(lines, "Thread colours")) << "no thread table";
    EXPECT_TRUE(HasLine(lines, std::to_string(filesteps::DesignStitches(S()).GetStitchCount())))
        << "the sheet does not give the stitch count";
    const std::vector<UINT> threads = filesteps::ColorBlocks(filesteps::DesignStitches(S()));
    // With no threads the loop below would check nothing and pass.
    ASSERT_FALSE(threads.empty());
    for (UINT id : threads) {
        CString code, name;
        S().App()->GetColData().GetData(id, &code, nullptr, nullptr, &name, nullptr);
        // Code and name must each be a text object of their own in the table.
        EXPECT_TRUE(HasLine(lines, code.GetString())) << "the thread table does not list " << code.GetString();
        EXPECT_TRUE(HasLine(lines, name.GetString())) << "the thread table does not list " << name.GetString();
    }
    EXPECT_EQ(S().FailureCount(), 0);
}

// The preview shows the page with the design in its thread's colour; closed, the view is back.
TEST_F(Session8, ThePrintPreviewShowsTheWorkSheet) {
    S().Step("print preview", [&] { S().Command(ID_FILE_PRINT_PREVIEW); });
    CWnd* preview = UiTest::ProgramSession::FindWindowBelow(S().Frame(), [](CWnd& window) {
        return dynamic_cast<CPreviewView*>(&window) != nullptr;
    });
    ASSERT_NE(preview, nullptr) << "no preview is shown";
    S().SetPictureWindow([preview] { return preview; });
    const QImage picture = S().Picture();
    // Set back before the preview closes, as the first lambda holds a bare pointer to the preview
    // window; this one asks for the view at each call.
    S().SetPictureWindow([this]() -> CWnd* { return S().View(); });
    EXPECT_GT(PixelsOf(picture, m_Thread), 200) << "the preview does not show the design";
    // Nearly pure white must fill more than a tenth of the picture: over 80000 pixels of 1000 by
    // 800.
    EXPECT_GT(PixelsOf(picture, RGB(255, 255, 255), 4), picture.width() * picture.height() / 10)
        << "the preview shows no page";
    S().Step("close the preview", [&] { S().Command(AFX_ID_PREVIEW_CLOSE); });
    EXPECT_EQ(UiTest::ProgramSession::FindWindowBelow(
                  S().Frame(), [](CWnd& window) { return dynamic_cast<CPreviewView*>(&window) != nullptr; }),
              nullptr);
    EXPECT_GT(S().CountPixels(kPrintedRectangle, m_Thread), 200) << "the view is not back";
    EXPECT_EQ(S().FailureCount(), 0);
}

} // namespace printsession
