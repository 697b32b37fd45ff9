// A printer context's document: pages painted into a PDF file, which appears under its name only
// when the document ends, or onto a printer of the window layer (PagedDevice, QtBridge.h).
// Internal to the drawing layer.
#pragma once

#include "platform/core/files/AtomicFile.h"
#include "platform/gdi/objects/GdiTypes.h"

#include <QPageLayout>
#include <QPainter>
#include <QString>

#include <memory>

class PagedDevice;
class QFile;
class QPagedPaintDevice;
class QPdfWriter;

struct PrinterJob {
    PrinterJob();
    ~PrinterJob();

    DEVMODE mode{};
    QString defaultOutput; // from CreateDC
    // The printer the pages go to when no file is named; null for the PDF printer.
    std::unique_ptr<PagedDevice> device;
    // The PDF file being written, through the one atomic writer, and its device; declared before
    // the writer, which flushes into them until it goes.
    CAtomicFile output;
    std::unique_ptr<QFile> outputDevice;
    std::unique_ptr<QPdfWriter> writer;
    QPagedPaintDevice* paper = nullptr; // what this document paints on: the writer or the device
    QPainter painter;
    bool inDocument = false;
    bool inPage = false;
    int pages = 0;

    // The page in millimetres and the resolution, from the device mode.
    static void PageOf(const DEVMODE& mode, double& widthMm, double& heightMm, int& dpiX, int& dpiY);
    // The page of the device mode as a layout without margins.
    static QPageLayout LayoutOf(const DEVMODE& mode);
    QPainter* PagePainter() { return inPage ? &painter : nullptr; }
    // A named output is written as PDF with the job's page (the printer's layout, with its
    // margins, when there is a printer); without one the pages go to the printer.
    bool Start(const QString& output, const QString& title);
    bool NewPage();
    bool Finish();
    void Abort();
};
