// A printer context's document: pages painted into a PDF file, which appears under its name only
// when the document ends. Internal to the drawing layer.
#pragma once

#include "platform/gdi/objects/GdiTypes.h"

#include <QPainter>
#include <QString>

#include <memory>

class QPdfWriter;

struct PrinterJob {
    PrinterJob();
    ~PrinterJob();

    DEVMODE mode{};
    QString defaultOutput; // from CreateDC
    std::unique_ptr<QPdfWriter> writer;
    QPainter painter;
    QString target;
    QString partial;
    bool inDocument = false;
    bool inPage = false;
    int pages = 0;

    // The page in millimetres and the resolution, from the device mode.
    static void PageOf(const DEVMODE& mode, double& widthMm, double& heightMm, int& dpiX, int& dpiY);
    QPainter* PagePainter() { return inPage ? &painter : nullptr; }
    bool Start(const QString& output, const QString& title);
    bool NewPage();
    bool Finish();
    void Abort();
};
