// The plug-in behind PrintService.h: the print service through Qt's printing.
#include "platform/ui/printing/internal/PrintService.h"

#include "platform/gdi/qt/QtBridge.h"

#include <QDialog>
#include <QPageSetupDialog>
#include <QPrinter>
#include <QPrinterInfo>

#include <algorithm>

namespace {

// Both callers choose the printer or the PDF format first, so that the paper and the resolution
// are applied to the printer that is meant.
void Configure(QPrinter& printer, const Printers::PrintSetup& setup) {
    // Puts the origin at the corner of the printable area, not at that of the sheet.
    printer.setFullPage(false);
    printer.setPageSize(setup.pageSize);
    printer.setPageOrientation(setup.orientation);
    printer.setCopyCount(std::max(setup.copies, 1));
    printer.setCollateCopies(setup.collate);
    // Zero leaves the resolution that QPrinter::HighResolution chose.
    if (setup.resolution > 0)
        printer.setResolution(setup.resolution);
    printer.setColorMode(setup.grayscale ? QPrinter::GrayScale : QPrinter::Color);
}

class ServicePrinter final : public PagedDevice {
public:
    ServicePrinter(const QString& name, const Printers::PrintSetup& setup) : m_printer(QPrinter::HighResolution) {
        m_printer.setPrinterName(name);
        Configure(m_printer, setup);
    }
    // Null when Qt finds the printer unusable. The address points into this object and is good
    // only while it lives.
    QPagedPaintDevice* Device() override { return m_printer.isValid() ? &m_printer : nullptr; }
    void SetTitle(const QString& title) override { m_printer.setDocName(title); }
    void Abort() override { m_printer.abort(); }

private:
    QPrinter m_printer;
};

class QtPrintService final : public Printers::IPrintService {
public:
    QStringList PrinterNames() override { return QPrinterInfo::availablePrinterNames(); }

    QString DefaultPrinterName() override { return QPrinterInfo::defaultPrinterName(); }

    Printers::ServicePrinterInfo Printer(const QString& name) override {
        Printers::ServicePrinterInfo described;
        const QPrinterInfo info = QPrinterInfo::printerInfo(name);
        // An unknown name gives a description with found still false and no papers.
        if (info.isNull())
            return described;
        described.found = true;
        described.pageSizes = info.supportedPageSizes();
        described.defaultPageSize = info.defaultPageSize();
        described.grayscale = info.defaultColorMode() == QPrinter::GrayScale;
        return described;
    }

    std::unique_ptr<PagedDevice> Open(const QString& name, const Printers::PrintSetup& setup) override {
        return std::make_unique<ServicePrinter>(name, setup);
    }

    std::optional<QPageLayout> EditPageLayout(QWidget* owner, const QString& name,
                                              const Printers::PrintSetup& setup) override {
        QPrinter printer(QPrinter::HighResolution);
        if (name.isEmpty())
            printer.setOutputFormat(QPrinter::PdfFormat);
        else
            printer.setPrinterName(name);
        // Makes the dialog open with the settings of the device mode instead of the printer's
        // defaults.
        Configure(printer, setup);
        QPageSetupDialog dialog(&printer, owner);
        if (dialog.exec() != QDialog::Accepted)
            return std::nullopt;
        // The dialog writes the confirmed layout into the printer object, so the answer is read
        // from there.
        return printer.pageLayout();
    }
};

} // namespace

// C linkage keeps the name plain, so that PrintService can look it up as "PlatformPrintService",
// and the attribute exports it even when symbols are hidden by default. The service is made by the
// first call and stays the plug-in's: callers do not delete it.
extern "C" __attribute__((visibility("default"))) Printers::IPrintService* PlatformPrintService() {
    static QtPrintService service;
    return &service;
}
