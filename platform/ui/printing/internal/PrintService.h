// The print service's side of the printers (Printers.h): its printers, their papers and defaults,
// printing on one and its page settings dialog, through Qt's printing. Qt's printing lives in the
// plug-in libPlatformPrintService.so beside the window layer's library, loaded the first time the
// print service is asked for: linked, it cost every program's start some 900 symbol look-ups.
// Internal.
#pragma once

#include <QList>
#include <QPageLayout>
#include <QPageSize>
#include <QString>
#include <QStringList>

#include <memory>
#include <optional>

class PagedDevice;
class QWidget;

namespace Printers {

// What a device mode asks of a printer, in Qt's terms.
struct PrintSetup {
    QPageSize pageSize;
    QPageLayout::Orientation orientation = QPageLayout::Portrait;
    int copies = 1;
    bool collate = true;
    int resolution = 0; // dots per inch; 0 keeps the printer's own
    bool grayscale = false;
};

// A printer of the service as it describes itself.
struct ServicePrinterInfo {
    bool found = false;
    QList<QPageSize> pageSizes;
    QPageSize defaultPageSize; // invalid when it names none
    bool grayscale = false;    // prints in grey by default
};

class IPrintService {
public:
    virtual ~IPrintService() = default;
    virtual QStringList PrinterNames() = 0;
    // Empty when the service has no default printer.
    virtual QString DefaultPrinterName() = 0;
    virtual ServicePrinterInfo Printer(const QString& name) = 0;
    // The printer set up to print, as the drawing layer's paged device.
    virtual std::unique_ptr<PagedDevice> Open(const QString& name, const PrintSetup& setup) = 0;
    // The service's page settings dialog for the printer (an empty name: for a PDF file); the page
    // layout the user confirmed, nothing when cancelled.
    virtual std::optional<QPageLayout> EditPageLayout(QWidget* owner, const QString& name, const PrintSetup& setup) = 0;
};

// The plug-in's service, loaded on first use; throws std::runtime_error naming the plug-in when it
// is missing or does not load.
IPrintService& PrintService();

} // namespace Printers
