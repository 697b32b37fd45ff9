#include "platform/gdi/dc/internal/PrinterJob.h"

#include <QFile>
#include <QPageLayout>
#include <QPageSize>
#include <QPdfWriter>

#include <algorithm>
#include <filesystem>
#include <system_error>

namespace {

struct Paper {
    short id;
    double widthMm;
    double heightMm;
};
constexpr Paper kPapers[] = {
    {DMPAPER_LETTER, 215.9, 279.4}, {DMPAPER_LEGAL, 215.9, 355.6}, {DMPAPER_A3, 297, 420},
    {DMPAPER_A4, 210, 297},         {DMPAPER_A5, 148, 210},        {DMPAPER_B4, 257, 364},
    {DMPAPER_B5, 182, 257},
};
constexpr int kDefaultDpi = 600;

} // namespace

PrinterJob::PrinterJob() = default;

PrinterJob::~PrinterJob() {
    if (inDocument)
        Abort();
}

void PrinterJob::PageOf(const DEVMODE& mode, double& widthMm, double& heightMm, int& dpiX, int& dpiY) {
    widthMm = 210;
    heightMm = 297;
    for (const Paper& p : kPapers)
        if (p.id == mode.dmPaperSize) {
            widthMm = p.widthMm;
            heightMm = p.heightMm;
        }
    if ((mode.dmFields & DM_PAPERWIDTH) && mode.dmPaperWidth > 0)
        widthMm = mode.dmPaperWidth / 10.0;
    if ((mode.dmFields & DM_PAPERLENGTH) && mode.dmPaperLength > 0)
        heightMm = mode.dmPaperLength / 10.0;
    if (mode.dmOrientation == DMORIENT_LANDSCAPE)
        std::swap(widthMm, heightMm);
    // A PDF page has one resolution for both directions.
    dpiX = mode.dmPrintQuality > 0 ? std::clamp<int>(mode.dmPrintQuality, 72, 2400) : kDefaultDpi;
    dpiY = dpiX;
}

bool PrinterJob::Start(const QString& output, const QString& title) {
    if (inDocument || output.isEmpty())
        return false;
    double widthMm, heightMm;
    int dpiX, dpiY;
    PageOf(mode, widthMm, heightMm, dpiX, dpiY);
    target = output;
    partial = output + QStringLiteral(".partial");
    writer = std::make_unique<QPdfWriter>(partial);
    writer->setResolution(dpiX);
    const QPageSize size(QSizeF(std::min(widthMm, heightMm), std::max(widthMm, heightMm)),
                         QPageSize::Millimeter, QString(), QPageSize::ExactMatch);
    const auto orientation = widthMm > heightMm ? QPageLayout::Landscape : QPageLayout::Portrait;
    writer->setPageLayout(QPageLayout(size, orientation, QMarginsF(0, 0, 0, 0), QPageLayout::Millimeter));
    writer->setTitle(title);
    inDocument = true;
    pages = 0;
    return true;
}

bool PrinterJob::NewPage() {
    if (!inDocument || inPage)
        return false;
    if (pages == 0) {
        if (!painter.begin(writer.get()))
            return false;
    } else if (!writer->newPage()) {
        return false;
    }
    ++pages;
    inPage = true;
    return true;
}

bool PrinterJob::Finish() {
    if (!inDocument)
        return false;
    inPage = false;
    if (!painter.isActive() && painter.begin(writer.get()))
        ++pages;
    painter.end();
    writer.reset();
    inDocument = false;
    std::error_code error;
    std::filesystem::rename(partial.toStdString(), target.toStdString(), error);
    if (error) {
        QFile::remove(partial);
        return false;
    }
    return true;
}

void PrinterJob::Abort() {
    if (painter.isActive())
        painter.end();
    writer.reset();
    if (inDocument)
        QFile::remove(partial);
    inDocument = false;
    inPage = false;
}
