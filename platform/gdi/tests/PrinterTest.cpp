// Printer contexts: pages drawn with the same calls end up in a PDF file.
#include "platform/gdi/objects/Brush.h"
#include "platform/gdi/dc/DC.h"
#include "platform/gdi/objects/Font.h"
#include "platform/gdi/qt/QtBridge.h"

#include <QDir>
#include <QFile>
#include <QPdfWriter>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

int PageCount(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return -1;
    const QByteArray pdf = file.readAll();
    if (!pdf.startsWith("%PDF"))
        return -1;
    return int(QString::fromLatin1(pdf).count(QRegularExpression("/Type\\s*/Page(?!s)")));
}

CString Path(const QTemporaryDir& dir, const char* name) {
    return CString(QDir(dir.path()).filePath(name).toUtf8().constData());
}

TEST(Printer, TwoPagesMakeATwoPagePdf) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    CDC printer;
    ASSERT_TRUE(printer.CreateDC("PDF", "PDF", Path(dir, "sheet.pdf"), nullptr));
    EXPECT_TRUE(printer.IsPrinting());
    EXPECT_EQ(printer.GetDeviceCaps(LOGPIXELSX), 600);
    EXPECT_EQ(printer.GetDeviceCaps(HORZRES), 4961); // A4 at 600 dots per inch
    EXPECT_EQ(printer.GetDeviceCaps(VERTRES), 7016);
    EXPECT_EQ(printer.GetDeviceCaps(TECHNOLOGY), DT_RASPRINTER);
    EXPECT_LE(printer.StartPage(), 0); // no document yet

    DOCINFO doc{sizeof(DOCINFO), "Work sheet", nullptr, nullptr, 0};
    ASSERT_GT(printer.StartDoc(&doc), 0);
    CFont font;
    ASSERT_TRUE(font.CreatePointFont(120, "Arial", &printer));
    CFont* old = printer.SelectObject(&font);
    for (int page = 0; page < 2; ++page) {
        ASSERT_GT(printer.StartPage(), 0);
        printer.SetMapMode(MM_LOMETRIC);
        printer.Rectangle(100, -100, 1000, -800);
        printer.TextOut(120, -120, "Page");
        ASSERT_GT(printer.EndPage(), 0);
    }
    printer.SelectObject(old);
    // Nothing under the name until the document ends.
    EXPECT_FALSE(QFile::exists(QDir(dir.path()).filePath("sheet.pdf")));
    ASSERT_GT(printer.EndDoc(), 0);
    EXPECT_EQ(PageCount(QDir(dir.path()).filePath("sheet.pdf")), 2);
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{"sheet.pdf"});
}

TEST(Printer, AbortKeepsThePreviousFile) {
    QTemporaryDir dir;
    const QString target = QDir(dir.path()).filePath("sheet.pdf");
    {
        QFile old(target);
        ASSERT_TRUE(old.open(QIODevice::WriteOnly));
        old.write("previous");
    }
    DEVMODE mode{};
    mode.dmFields = DM_ORIENTATION | DM_PAPERSIZE | DM_PRINTQUALITY;
    mode.dmOrientation = DMORIENT_LANDSCAPE;
    mode.dmPaperSize = DMPAPER_A4;
    mode.dmPrintQuality = 300;
    CDC printer;
    ASSERT_TRUE(printer.CreateDC(nullptr, nullptr, nullptr, &mode));
    EXPECT_EQ(printer.GetDeviceCaps(HORZRES), 3508); // landscape
    EXPECT_EQ(printer.GetDeviceCaps(HORZSIZE), 297);
    EXPECT_LE(printer.StartDoc("no output named"), 0);
    const CString output = Path(dir, "sheet.pdf");
    DOCINFO doc{sizeof(DOCINFO), "Sheet", output, nullptr, 0};
    ASSERT_GT(printer.StartDoc(&doc), 0);
    printer.StartPage();
    printer.Ellipse(0, 0, 300, 300);
    printer.AbortDoc();
    QFile kept(target);
    ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
    EXPECT_EQ(kept.readAll(), QByteArray("previous"));
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{"sheet.pdf"});

    // Off-screen pictures for the page measure like the printer.
    CDC memory;
    memory.CreateCompatibleDC(&printer);
    EXPECT_EQ(memory.GetDeviceCaps(LOGPIXELSX), 300);
}

// A printer of the window layer as the drawing layer sees it: here a PDF writer with margins,
// which counts what it is told.
class FakePrinter : public PagedDevice {
public:
    FakePrinter(const QString& path, int* aborts, QString* title) : m_writer(path), m_aborts(aborts), m_title(title) {
        m_writer.setResolution(300);
        m_writer.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Landscape, QMarginsF(10, 5, 10, 5),
                                           QPageLayout::Millimeter));
    }
    QPagedPaintDevice* Device() override { return &m_writer; }
    void SetTitle(const QString& title) override { *m_title = title; }
    void Abort() override { ++*m_aborts; }

private:
    QPdfWriter m_writer;
    int* m_aborts;
    QString* m_title;
};

TEST(Printer, APagedDeviceGivesItsLayoutAndTakesThePages) {
    QTemporaryDir dir;
    const QString device = QDir(dir.path()).filePath("device.pdf");
    int aborts = 0;
    QString title;
    CDC printer;
    ASSERT_TRUE(printer.Attach(CreatePagedDeviceDC(std::make_unique<FakePrinter>(device, &aborts, &title), nullptr)));
    // A4 landscape at 300 dots per inch, 10 mm margins left and right, 5 mm top and bottom, as
    // the device counts them (in whole points, as Qt keeps a page).
    EXPECT_EQ(printer.GetDeviceCaps(PHYSICALWIDTH), 3508);
    EXPECT_EQ(printer.GetDeviceCaps(PHYSICALHEIGHT), 2479);
    EXPECT_EQ(printer.GetDeviceCaps(PHYSICALOFFSETX), 117);
    EXPECT_EQ(printer.GetDeviceCaps(PHYSICALOFFSETY), 58);
    EXPECT_EQ(printer.GetDeviceCaps(HORZRES), 3274);
    EXPECT_EQ(printer.GetDeviceCaps(VERTRES), 2363);
    EXPECT_EQ(printer.GetDeviceCaps(HORZSIZE), 277);
    EXPECT_EQ(printer.GetDeviceCaps(LOGPIXELSY), 300);

    ASSERT_GT(printer.StartDoc("Sheet"), 0);
    EXPECT_EQ(title, QString("Sheet"));
    for (int page = 0; page < 3; ++page) {
        ASSERT_GT(printer.StartPage(), 0);
        printer.Rectangle(0, 0, 500, 500);
        ASSERT_GT(printer.EndPage(), 0);
    }
    ASSERT_GT(printer.EndDoc(), 0);
    EXPECT_EQ(aborts, 0);

    // Abandoned: the printer is told before the painter lets go.
    ASSERT_GT(printer.StartDoc("Dropped"), 0);
    printer.StartPage();
    printer.AbortDoc();
    EXPECT_EQ(aborts, 1);

    // A named file gets the device's page, margins and all, as PDF.
    const CString file = Path(dir, "file.pdf");
    DOCINFO doc{sizeof(DOCINFO), "To file", file, nullptr, 0};
    ASSERT_GT(printer.StartDoc(&doc), 0);
    printer.StartPage();
    printer.EndPage();
    ASSERT_GT(printer.EndDoc(), 0);
    EXPECT_EQ(PageCount(QDir(dir.path()).filePath("file.pdf")), 1);
    EXPECT_EQ(title, QString("Dropped"));
}

} // namespace
