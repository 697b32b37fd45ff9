/*
 * Turns a device mode into a page size and resolution, and runs one document at a time from Start
 * through NewPage to Finish or Abort. With an output name, Start opens an atomic file and stacks a
 * QFile and a QPdfWriter on it; otherwise it takes the printer's paint device. Both end up in
 * paper, so NewPage treats them alike, while a null writer tells Finish and Abort that a printer
 * is the target.
 */
#include "platform/gdi/dc/internal/PrinterJob.h"

#include "platform/gdi/qt/QtBridge.h"

#include <QFile>
#include <QPageSize>
#include <QPdfWriter>

#include <algorithm>

namespace {

constexpr int kDefaultDpi = 600;

} // namespace

PrinterJob::PrinterJob() = default;

PrinterJob::~PrinterJob() {
    if (inDocument)
        Abort();
}

// Later sources override earlier ones: A4, then the paper number, then explicit sizes in tenths of
// a millimetre, and orientation last. Width 1000 and length 1500 in landscape give 150 x 100 mm.
void PrinterJob::PageOf(const DEVMODE& mode, double& widthMm, double& heightMm, int& dpiX, int& dpiY) {
    // The paper numbers are the platform's; Qt knows them all. An unknown one is A4.
    widthMm = 210;
    heightMm = 297;
    if (const QPageSize::PageSizeId id = QPageSize::id(mode.dmPaperSize); id != QPageSize::Custom) {
        const QSizeF size = QPageSize(id).size(QPageSize::Millimeter);
        widthMm = size.width();
        heightMm = size.height();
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

QPageLayout PrinterJob::LayoutOf(const DEVMODE& mode) {
    double widthMm, heightMm;
    int dpiX, dpiY;
    PageOf(mode, widthMm, heightMm, dpiX, dpiY);
    // The size is passed upright, shorter side first, because the orientation turns it: 300 x 200
    // mm becomes a 200 x 300 page in Landscape.
    const QPageSize size(QSizeF(std::min(widthMm, heightMm), std::max(widthMm, heightMm)), QPageSize::Millimeter,
                         QString(), QPageSize::ExactMatch);
    const auto orientation = widthMm > heightMm ? QPageLayout::Landscape : QPageLayout::Portrait;
    return QPageLayout(size, orientation, QMarginsF(0, 0, 0, 0), QPageLayout::Millimeter);
}

bool PrinterJob::Start(const QString& output, const QString& title) {
    if (inDocument || (output.isEmpty() && !device))
        return false;
    pages = 0;
    if (output.isEmpty()) {
        device->SetTitle(title);
        paper = device->Device();
        inDocument = paper != nullptr;
        return inDocument;
    }
    double widthMm, heightMm;
    int dpiX, dpiY;
    PageOf(mode, widthMm, heightMm, dpiX, dpiY);
    QPageLayout layout = LayoutOf(mode);
    if (device && device->Device()) {
        layout = device->Device()->pageLayout();
        dpiX = std::max(device->Device()->logicalDpiX(), 1);
    }
    if (this->output.Open(QFile::encodeName(output).toStdString()) != 0)
        return false;
    outputDevice = std::make_unique<QFile>();
    // The descriptor stays with the atomic file, so closing the QFile must not close it before
    // Commit.
    if (!outputDevice->open(this->output.Descriptor(), QIODevice::WriteOnly, QFileDevice::DontCloseHandle)) {
        outputDevice.reset();
        this->output.Discard();
        return false;
    }
    writer = std::make_unique<QPdfWriter>(outputDevice.get());
    writer->setResolution(dpiX);
    writer->setPageLayout(layout);
    writer->setTitle(title);
    paper = writer.get();
    inDocument = true;
    return true;
}

bool PrinterJob::NewPage() {
    if (!inDocument || inPage)
        return false;
    // Beginning the painter already opens the first page; newPage is called only from the second
    // on, or a blank page would lead the document.
    if (pages == 0) {
        if (!painter.begin(paper))
            return false;
    } else if (!paper->newPage()) {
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
    inDocument = false;
    if (!writer) {
        // A printer gets nothing when no page was begun.
        const bool sent = !painter.isActive() || painter.end();
        paper = nullptr;
        return sent;
    }
    // A PDF without pages still gets one blank page, so the file is valid.
    if (!painter.isActive() && painter.begin(writer.get()))
        ++pages;
    // The order matters: the painter ends before its device goes, and destroying the writer puts
    // out its last bytes before the flush and error check decide between Commit and Discard.
    painter.end();
    writer.reset();
    paper = nullptr;
    const bool written = outputDevice->flush() && outputDevice->error() == QFileDevice::NoError;
    outputDevice.reset();
    if (!written) {
        output.Discard();
        return false;
    }
    return output.Commit() == 0;
}

void PrinterJob::Abort() {
    if (painter.isActive()) {
        // The printer is told first: ending the painter alone would send what it has.
        if (!writer && device)
            device->Abort();
        painter.end();
    }
    writer.reset();
    outputDevice.reset();
    output.Discard();
    paper = nullptr;
    inDocument = false;
    inPage = false;
}
