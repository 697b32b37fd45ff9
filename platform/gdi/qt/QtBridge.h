// Between the drawing layer and Qt, for the window and imaging layers: contexts over images and
// painters, and the Qt forms of bitmaps, regions and colours. Including this header brings in Qt's
// headers; drawing code elsewhere includes DC.h and the object headers only.
#pragma once

#include "platform/gdi/objects/GdiTypes.h"

#include <QColor>
#include <QImage>
#include <QPageLayout>
#include <QPainter>
#include <QRegion>
#include <QString>

#include <functional>
#include <memory>

class CBitmap;
class CRgn;
class CWnd;
class QPagedPaintDevice;

// A context that draws on image, which stays owned by the caller and must outlive the context
// and not be copied while it is drawn on. 32-bit images get exact pixel drawing; others are drawn
// through a painter. End it with DeleteDC (or by the CDC that attaches it).
HDC CreateImageDC(QImage* image, int dpi = 96);
// A context that draws through a painter already begun on a device of the given size (a widget
// in its paint event). The painter's state is saved and restored when the context ends.
HDC CreatePainterDC(QPainter* painter, QSize size, int dpi = 96);
// A printer of the window layer (one of the print service's, through Qt's printing) that a
// printer context draws its pages on.
class PagedDevice {
public:
    virtual ~PagedDevice() = default;
    // What the pages are painted on; its page layout and resolution are the context's page.
    virtual QPagedPaintDevice* Device() = 0;
    // Before the first page: the document's name for the print service.
    virtual void SetTitle(const QString& title) = 0;
    // Drops the document begun, so that nothing of it is printed.
    virtual void Abort() = 0;
};
// A printer context over the device, which it takes over: HORZRES and VERTRES are the printable
// area of the device's page layout, PHYSICALWIDTH, PHYSICALHEIGHT and the PHYSICALOFFSETs the
// paper and where that area lies on it. A document named with an output file is written as
// PDF with the same page instead. mode is kept as the context's device mode. Null when the
// device has nothing to paint on.
HDC CreatePagedDeviceDC(std::unique_ptr<PagedDevice> device, const DEVMODE* mode);
// The paper of a device mode (its paper number, or its own width and length, turned by its
// orientation) as a page layout without margins: what the PDF printer writes.
QPageLayout DevModePageLayout(const DEVMODE& mode);
// Limits drawing to region (device pixels), as a window's visible or invalid area; null lifts it.
void SetSystemClip(HDC dc, const QRegion* region);
// What CDC::GetWindow answers for the context.
void SetContextWindow(HDC dc, CWnd* window);
// The image a context draws on, or null.
QImage* ContextImage(HDC dc);

// The pixels of a bitmap (0xffRRGGBB; upside down for a bottom-up section), or null.
QImage* BitmapImage(const CBitmap& bitmap);
// A bitmap of a copy of the image.
HBITMAP CreateBitmapFromImage(const QImage& image);
QRegion RegionOf(const CRgn& region);

QColor ToQColor(COLORREF color);
COLORREF FromQColor(const QColor& color);

// Bitmap resources: the resource layer installs the loader (id, or name when not null).
void SetBitmapResourceLoader(std::function<QImage(UINT id, const char* name)> loader);
