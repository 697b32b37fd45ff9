// Printer contexts: pages drawn with the same calls end up in a PDF file.
#include "platform/gdi/objects/Brush.h"
#include "platform/gdi/dc/DC.h"
#include "platform/gdi/objects/Font.h"

#include <QDir>
#include <QFile>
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

} // namespace
