/*
 * Builds device contexts over Qt images, painters and paged devices, and converts between Qt
 * values and the drawing layer's objects. The context functions fill a DCData first and register
 * it last, so a handle stands for a finished context. The functions that take an HDC find that
 * data again through DCHandles and do nothing, or give null, when the handle no longer resolves.
 */
#include "platform/gdi/qt/QtBridge.h"

#include "platform/gdi/objects/Bitmap.h"
#include "platform/gdi/objects/Rgn.h"
#include "platform/gdi/dc/internal/DCData.h"
#include "platform/gdi/dc/internal/PrinterJob.h"
#include "platform/gdi/objects/internal/Hooks.h"

#include <QPagedPaintDevice>

HDC CreateImageDC(QImage* image, int dpi) {
    if (!image)
        return nullptr;
    auto data = std::make_shared<DCData>(DCData::Kind::Image);
    data->caps.dpiX = data->caps.dpiY = dpi;
    data->caps.width = image->width();
    data->caps.height = image->height();
    data->BindImage(image);
    return DCHandles::Register(data);
}

HDC CreatePainterDC(QPainter* painter, QSize size, int dpi) {
    // The save() below needs an active painter, so one that has not begun is refused.
    if (!painter || !painter->isActive())
        return nullptr;
    auto data = std::make_shared<DCData>(DCData::Kind::Painter);
    data->caps.dpiX = data->caps.dpiY = dpi;
    data->caps.width = size.width();
    data->caps.height = size.height();
    data->surfaceRect = QRect(QPoint(0, 0), size);
    painter->save();
    data->externalPainter = painter;
    return DCHandles::Register(data);
}

HDC CreatePagedDeviceDC(std::unique_ptr<PagedDevice> device, const DEVMODE* mode) {
    QPagedPaintDevice* paper = device ? device->Device() : nullptr;
    if (!paper)
        return nullptr;
    auto data = std::make_shared<DCData>(DCData::Kind::Printer);
    data->job = std::make_unique<PrinterJob>();
    if (mode)
        data->job->mode = *mode;
    const int dpi = paper->logicalDpiX() > 0 ? paper->logicalDpiX() : 600;
    const QPageLayout layout = paper->pageLayout();
    const QRect full = layout.fullRectPixels(dpi);
    // Both rectangles are measured on the whole sheet, so the printable one's left and top are the
    // offsets: a left margin of 0.25 inch at 600 dpi gives offsetX 150. The surface itself starts
    // at (0, 0).
    const QRect printable = layout.paintRectPixels(dpi);
    DeviceCaps& caps = data->caps;
    caps.dpiX = caps.dpiY = dpi;
    caps.width = printable.width();
    caps.height = printable.height();
    caps.physicalWidth = full.width();
    caps.physicalHeight = full.height();
    caps.offsetX = printable.left();
    caps.offsetY = printable.top();
    caps.technology = DT_RASPRINTER;
    caps.bitsPixel = 24;
    data->surfaceRect = QRect(0, 0, caps.width, caps.height);
    data->job->device = std::move(device);
    return DCHandles::Register(data);
}

QPageLayout DevModePageLayout(const DEVMODE& mode) {
    return PrinterJob::LayoutOf(mode);
}

void SetSystemClip(HDC dc, const QRegion* region) {
    if (std::shared_ptr<DCData> data = DCHandles::Find(dc)) {
        // Null clears the limit, while an empty region is stored as a limit. ClipChanged comes
        // after the assignment so that it sees the new value.
        data->systemClip = region ? std::optional<QRegion>(*region) : std::nullopt;
        data->ClipChanged();
    }
}

void SetContextWindow(HDC dc, CWnd* window) {
    if (std::shared_ptr<DCData> data = DCHandles::Find(dc))
        data->window = window;
}

QImage* ContextImage(HDC dc) {
    std::shared_ptr<DCData> data = DCHandles::Find(dc);
    if (!data)
        return nullptr;
    data->DrawHeld(); // the caller reads the pixels
    return data->image;
}

QImage* BitmapImage(const CBitmap& bitmap) {
    std::shared_ptr<GdiData> data = bitmap.Data();
    // The type check makes the cast valid. The pointer returned does not keep the data alive, so
    // something else must hold the bitmap's data while it is used.
    return data && data->type == OBJ_BITMAP ? &static_cast<BitmapData&>(*data).image : nullptr;
}

HBITMAP CreateBitmapFromImage(const QImage& image) {
    if (image.isNull())
        return nullptr;
    auto bitmap = std::make_shared<BitmapData>();
    // convertToFormat may return the same shared pixels when the format already matches; copy()
    // gives the bitmap its own.
    bitmap->image = image.convertToFormat(QImage::Format_RGB32).copy();
    bitmap->bitsPixel = 32;
    return static_cast<HBITMAP>(GdiHandles::Register(bitmap));
}

QRegion RegionOf(const CRgn& region) {
    std::shared_ptr<GdiData> data = region.Data();
    return data && data->type == OBJ_REGION ? static_cast<RgnData&>(*data).region : QRegion();
}

QColor ToQColor(COLORREF color) {
    return QColor(GetRValue(color), GetGValue(color), GetBValue(color));
}

COLORREF FromQColor(const QColor& color) {
    // Alpha is dropped: a half transparent red comes back from ToQColor opaque.
    return RGB(BYTE(color.red()), BYTE(color.green()), BYTE(color.blue()));
}

void SetBitmapResourceLoader(std::function<QImage(UINT id, const char* name)> loader) {
    GdiHooks::TheBitmapLoader() = std::move(loader);
}
