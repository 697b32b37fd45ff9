/*
 * Brings the PDF file printer and the printers of the print service under one set of functions,
 * which branch on IsPdf, answer for the PDF file from constants here and ask PrintService() about
 * the others. Callers pass a printer by its shown name, and ServiceName turns it back into the
 * service's own name. Names and settings travel in global memory blocks: MakeNamesBlock and
 * MakeModeBlock write them, ReadNames and ReadMode check and unpack them. CreateDC and
 * EditPageSettings use SetupOf to put a device mode into the service's terms.
 */
#include "platform/ui/printing/internal/Printers.h"

#include "platform/gdi/dc/DC.h"
#include "platform/gdi/qt/QtBridge.h"
#include "platform/ui/app/QtBridge.h"
#include "platform/ui/commondialogs/internal/CommonDialogs.h"
#include "platform/ui/printing/PrintDialog.h"
#include "platform/ui/printing/internal/PrintService.h"

#include "platform/os/plugins/Plugin.h"

#include <QLocale>
#include <QPageSize>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <memory>

namespace Printers {

// Also the mark by which IsPdf knows the printer, so Names leaves out a service printer that shows
// the same name.
const char kPdfPrinter[] = "PDF file";

IPrintService& PrintService() {
    using Entry = IPrintService* (*)();
    // Loaded once, by the first use; a load that threw is tried again on the next.
    static IPrintService* const service = reinterpret_cast<Entry>(Plugins::Entry(
        reinterpret_cast<void (*)()>(&PrintService), "libPlatformPrintService.so", "PlatformPrintService",
        "The printing library"))();
    return *service;
}

namespace {

constexpr char kPdfDriver[] = "PDF";
constexpr char kServiceDriver[] = "Qt";
// What the PDF file printer writes by default: dots per inch of its pages.
constexpr short kPdfResolution = 600;
// The PDF file printer's papers, in the order shown.
constexpr short kPdfPapers[] = {DMPAPER_A4, DMPAPER_LETTER, DMPAPER_A3,   DMPAPER_A5,
                                DMPAPER_B4, DMPAPER_B5,     DMPAPER_LEGAL};

// The print service's name of a printer as the program names it (in its code page), or empty.
QString ServiceName(const CString& printer) {
    // Empty stands both for the PDF file printer and for an unknown one, so callers test IsPdf
    // where the difference matters.
    if (printer.IsEmpty() || IsPdf(printer))
        return QString();
    // Shown names are compared, because that is the form the program holds. If two service names
    // show alike, the first one is taken, and Names lists them once.
    for (const QString& name : PrintService().PrinterNames())
        if (CommonDialogs::ShownName(name) == printer)
            return name;
    return QString();
}

CString PaperName(const QPageSize& size) {
    return CommonDialogs::ShownName(size.name());
}

void SetDeviceName(DEVMODE& mode, const CString& printer) {
    // The field has a fixed size: a longer name is cut, and the zero left in the last byte ends
    // it. The full name is kept in the device names.
    std::memset(mode.dmDeviceName, 0, sizeof mode.dmDeviceName);
    std::strncpy(mode.dmDeviceName, printer.GetString(), sizeof mode.dmDeviceName - 1);
}

// The paper of the page size: its platform number, or its own size.
void SetPaper(DEVMODE& mode, const QPageSize& size) {
    mode.dmFields |= DM_PAPERSIZE;
    // Sizes left from an earlier paper would win over the new number, because PageSizeOf takes the
    // standard size only when neither flag is set.
    mode.dmFields &= ~(DM_PAPERWIDTH | DM_PAPERLENGTH);
    mode.dmPaperWidth = mode.dmPaperLength = 0;
    if (const int id = size.windowsId(); id > 0 && id < DMPAPER_USER) {
        mode.dmPaperSize = short(id);
        return;
    }
    const QSizeF mm = size.size(QPageSize::Millimeter);
    mode.dmPaperSize = DMPAPER_USER;
    // Tenths of a millimetre, with the shorter side as the width, so that only dmOrientation tells
    // how the page lies: a size of 150 by 100 mm is stored as 1000 by 1500. The clamp keeps the
    // values positive and within a short.
    mode.dmPaperWidth = short(std::clamp(std::lround(std::min(mm.width(), mm.height()) * 10), 1L, 32767L));
    mode.dmPaperLength = short(std::clamp(std::lround(std::max(mm.width(), mm.height()) * 10), 1L, 32767L));
    mode.dmFields |= DM_PAPERWIDTH | DM_PAPERLENGTH;
}

// The device mode's paper as Qt names it: the standard size of its number when it has one.
QPageSize PageSizeOf(const DEVMODE& mode) {
    const QPageSize::PageSizeId id = QPageSize::id(int(mode.dmPaperSize));
    // A number with a width or length beside it is not taken as the standard size; the layout is
    // then worked out from the whole mode.
    if (id != QPageSize::Custom && !(mode.dmFields & (DM_PAPERWIDTH | DM_PAPERLENGTH)))
        return QPageSize(id);
    return DevModePageLayout(mode).pageSize();
}

// What the device mode asks of a printer of the print service.
PrintSetup SetupOf(const DEVMODE& mode) {
    PrintSetup setup;
    setup.pageSize = PageSizeOf(mode);
    setup.orientation = mode.dmOrientation == DMORIENT_LANDSCAPE ? QPageLayout::Landscape : QPageLayout::Portrait;
    // A mode that leaves the copies at 0 still prints one.
    setup.copies = std::max<int>(mode.dmCopies, 1);
    setup.collate = mode.dmCollate != DMCOLLATE_FALSE;
    // Negative qualities are grades such as DMRES_HIGH, not dots per inch; they become 0, which
    // keeps the printer's own resolution.
    setup.resolution = std::max<int>(mode.dmPrintQuality, 0);
    setup.grayscale = mode.dmColor == DMCOLOR_MONOCHROME;
    return setup;
}

} // namespace

std::vector<CString> Names() {
    // The PDF file printer comes first, so the list has an entry even when the service knows no
    // printer.
    std::vector<CString> names{CString(kPdfPrinter)};
    for (const QString& name : PrintService().PrinterNames()) {
        const CString shown = CommonDialogs::ShownName(name);
        if (!IsPdf(shown) && std::find(names.begin(), names.end(), shown) == names.end())
            names.push_back(shown);
    }
    return names;
}

// The answer is not empty: without a default in the service, the PDF file printer takes its place.
CString DefaultName() {
    const QString service = PrintService().DefaultPrinterName();
    if (!service.isEmpty()) {
        const CString shown = CommonDialogs::ShownName(service);
        if (!IsPdf(shown))
            return shown;
    }
    return CString(kPdfPrinter);
}

bool Exists(const CString& printer) {
    return IsPdf(printer) || !ServiceName(printer).isEmpty();
}

bool IsPdf(const CString& printer) {
    return printer == kPdfPrinter;
}

bool MakesCopies(const CString& printer) {
    return !IsPdf(printer);
}

std::vector<Paper> Papers(const CString& printer) {
    std::vector<Paper> papers;
    if (IsPdf(printer)) {
        // These numbers need no check against the service, so the PDF file's papers are listed
        // without loading the plug-in.
        for (short id : kPdfPapers)
            papers.push_back({id, PaperName(QPageSize(QPageSize::id(int(id))))});
        return papers;
    }
    const QString service = ServiceName(printer);
    if (service.isEmpty())
        return papers;
    for (const QPageSize& size : PrintService().Printer(service).pageSizes) {
        const int id = size.windowsId();
        // Papers without a platform number are left out, since a list entry is known by its number
        // alone.
        if (id <= 0 || id >= DMPAPER_USER)
            continue;
        // Several of Qt's sizes can share one platform number; the first keeps it, so no number
        // appears twice.
        if (std::none_of(papers.begin(), papers.end(), [&](const Paper& p) { return p.id == id; }))
            papers.push_back({short(id), PaperName(size)});
    }
    return papers;
}

// Gives a usable mode even for a printer that is not found: A4, portrait, colour, one collated
// copy.
DEVMODE DefaultMode(const CString& printer) {
    DEVMODE mode{};
    SetDeviceName(mode, printer);
    mode.dmSpecVersion = 0x0401;
    mode.dmSize = WORD(sizeof(DEVMODE));
    mode.dmFields = DM_ORIENTATION | DM_PAPERSIZE | DM_COPIES | DM_COLOR | DM_COLLATE;
    mode.dmOrientation = DMORIENT_PORTRAIT;
    mode.dmCopies = 1;
    mode.dmScale = 100;
    mode.dmCollate = DMCOLLATE_TRUE;
    mode.dmColor = DMCOLOR_COLOR;
    if (IsPdf(printer)) {
        // Letter where the user measures in inches, else A4.
        const bool inches = QLocale::system().measurementSystem() == QLocale::ImperialUSSystem;
        mode.dmPaperSize = inches ? DMPAPER_LETTER : DMPAPER_A4;
        // Only the PDF file printer gets a resolution here. For the others dmPrintQuality stays 0,
        // which SetupOf passes on as the printer's own.
        mode.dmPrintQuality = mode.dmYResolution = kPdfResolution;
        mode.dmFields |= DM_PRINTQUALITY | DM_YRESOLUTION;
        return mode;
    }
    const ServicePrinterInfo info = PrintService().Printer(ServiceName(printer));
    // Stands only when the service does not describe the printer; otherwise SetPaper puts the
    // paper in, with A4 again if the printer names no default.
    mode.dmPaperSize = DMPAPER_A4;
    if (info.found) {
        SetPaper(mode, info.defaultPageSize.isValid() ? info.defaultPageSize : QPageSize(QPageSize::A4));
        if (info.grayscale)
            mode.dmColor = DMCOLOR_MONOCHROME;
    }
    return mode;
}

DeviceNames NamesOf(const CString& printer) {
    DeviceNames names;
    names.driver = IsPdf(printer) ? kPdfDriver : kServiceDriver;
    names.device = printer;
    // The flag is worked out against the default of this moment. The output is left empty, so a
    // PDF job will ask for its file.
    names.flags = printer == DefaultName() ? DN_DEFAULTPRN : 0;
    return names;
}

namespace {

SIZE_T NamesSize(const DeviceNames& names) {
    // The 3 is for the terminating zeros. For the PDF file printer without an output this is 8 + 3
    // + 8 + 0 + 3 = 22 bytes.
    return sizeof(DEVNAMES) + SIZE_T(names.driver.GetLength()) + SIZE_T(names.device.GetLength()) +
           SIZE_T(names.output.GetLength()) + 3;
}

// Fills a block of NamesSize bytes; the offsets fit a WORD because the names are short.
bool FillNames(void* bytes, SIZE_T size, const DeviceNames& names) {
    // The size is checked before anything is written, so the copies below cannot run past the
    // block.
    if (!bytes || size < NamesSize(names) || NamesSize(names) > 0xFFFF)
        return false;
    auto* header = static_cast<DEVNAMES*>(bytes);
    char* text = static_cast<char*>(bytes);
    SIZE_T at = sizeof(DEVNAMES);
    // Notes where each string begins and moves on past its zero. With "PDF", "PDF file" and no
    // output the offsets are 8, 12 and 21.
    const auto put = [&](const CString& s, WORD& offset) {
        offset = WORD(at);
        std::memcpy(text + at, s.GetString(), SIZE_T(s.GetLength()) + 1);
        at += SIZE_T(s.GetLength()) + 1;
    };
    put(names.driver, header->wDriverOffset);
    put(names.device, header->wDeviceOffset);
    put(names.output, header->wOutputOffset);
    header->wDefault = names.flags;
    return true;
}

} // namespace

// The caller owns the block; null means that the names are too long for WORD offsets or that there
// was no memory.
HGLOBAL MakeNamesBlock(const DeviceNames& names) {
    const SIZE_T size = NamesSize(names);
    if (size > 0xFFFF)
        return nullptr;
    HGLOBAL block = GlobalAlloc(GHND, size);
    if (!block)
        return nullptr;
    if (!WriteNames(block, names)) {
        GlobalFree(block);
        return nullptr;
    }
    return block;
}

bool WriteNames(HGLOBAL block, const DeviceNames& names) {
    const SIZE_T size = NamesSize(names);
    // A block of another size is fitted to the new names. Its holders go on using the same handle,
    // but an address from an earlier GlobalLock may no longer be good.
    if (!block || size > 0xFFFF || (GlobalSize(block) != size && !GlobalReAlloc(block, size, GMEM_MOVEABLE)))
        return false;
    // A lock that fails gives FillNames a null address, which it answers with false.
    const bool written = FillNames(GlobalLock(block), GlobalSize(block), names);
    GlobalUnlock(block);
    return written;
}

bool ReadNames(HGLOBAL block, DeviceNames& names) {
    const SIZE_T size = GlobalSize(block);
    if (size < sizeof(DEVNAMES))
        return false;
    const char* bytes = static_cast<const char*>(GlobalLock(block));
    if (!bytes)
        return false;
    DEVNAMES header;
    std::memcpy(&header, bytes, sizeof header);
    // Each string begins after the header, inside the block, and ends there.
    const auto take = [&](WORD offset, CString& out) {
        // In a block of 22 bytes the offset 21 is still good, as an empty string if the last byte
        // is zero, while 22 is refused.
        if (offset < sizeof(DEVNAMES) || offset >= size)
            return false;
        // The search stops at the end of the block, so a string without its zero is refused
        // instead of read beyond it.
        const void* end = std::memchr(bytes + offset, '\0', size - offset);
        if (!end)
            return false;
        out = CString(std::string(bytes + offset, static_cast<const char*>(end)));
        return true;
    };
    DeviceNames read;
    const bool ok = take(header.wDriverOffset, read.driver) && take(header.wDeviceOffset, read.device) &&
                    take(header.wOutputOffset, read.output);
    read.flags = header.wDefault;
    GlobalUnlock(block);
    // The caller's names change only when all three strings were good; on failure they keep what
    // they held.
    if (ok)
        names = read;
    return ok;
}

HGLOBAL MakeModeBlock(const DEVMODE& mode) {
    HGLOBAL block = GlobalAlloc(GHND, sizeof(DEVMODE));
    // A block that could not be filled is freed here, so the caller gets either a complete mode or
    // null.
    if (block && !WriteMode(block, mode)) {
        GlobalFree(block);
        return nullptr;
    }
    return block;
}

bool WriteMode(HGLOBAL block, const DEVMODE& mode) {
    // A larger block is accepted, since a device mode may be followed by data of its driver; only
    // the DEVMODE at its start is written.
    if (GlobalSize(block) < sizeof(DEVMODE))
        return false;
    void* bytes = GlobalLock(block);
    if (!bytes)
        return false;
    std::memcpy(bytes, &mode, sizeof mode);
    GlobalUnlock(block);
    return true;
}

bool ReadMode(HGLOBAL block, DEVMODE& mode) {
    if (GlobalSize(block) < sizeof(DEVMODE))
        return false;
    const void* bytes = GlobalLock(block);
    if (!bytes)
        return false;
    std::memcpy(&mode, bytes, sizeof mode);
    GlobalUnlock(block);
    // The block may have been filled by someone else, so both names are ended here before they are
    // read as strings.
    mode.dmDeviceName[sizeof mode.dmDeviceName - 1] = '\0';
    mode.dmFormName[sizeof mode.dmFormName - 1] = '\0';
    return true;
}

HDC CreateDC(const DeviceNames& names, const DEVMODE* mode) {
    // Without a mode the printer's defaults are used, so a context can be made from the names
    // alone.
    const DEVMODE settings = mode ? *mode : DefaultMode(names.device);
    if (IsPdf(names.device)) {
        CDC dc;
        if (!dc.CreateDC(names.driver, names.device,
                         names.output.IsEmpty() ? nullptr : names.output.GetString(), &settings))
            return nullptr;
        // Takes the context out of the local CDC, whose destructor would otherwise delete it
        // before the caller gets it.
        return dc.Detach();
    }
    const QString service = ServiceName(names.device);
    if (service.isEmpty())
        return nullptr;
    // The opened printer is handed over with the call, so nothing is left here to release.
    return CreatePagedDeviceDC(PrintService().Open(service, SetupOf(settings)), &settings);
}

HDC CreateDC(HGLOBAL namesBlock, HGLOBAL modeBlock) {
    DeviceNames names;
    if (!ReadNames(namesBlock, names))
        return nullptr;
    DEVMODE mode;
    // The names are required, but a mode block that cannot be read only means the printer's
    // default settings.
    return CreateDC(names, ReadMode(modeBlock, mode) ? &mode : nullptr);
}

bool EditPageSettings(CWnd* owner, const CString& printer, DEVMODE& mode) {
    QString service;
    if (!IsPdf(printer)) {
        service = ServiceName(printer);
        // Has to stop here: EditPageLayout takes an empty name for the PDF file and would show the
        // settings of the wrong printer.
        if (service.isEmpty())
            return false;
    }
    const std::optional<QPageLayout> layout =
        PrintService().EditPageLayout(owner ? WidgetOfWindow(owner) : nullptr, service, SetupOf(mode));
    if (!layout)
        return false;
    // The mode is changed only after the user has confirmed, and only in paper and orientation;
    // copies, colour and quality stay as they were.
    SetPaper(mode, layout->pageSize());
    mode.dmOrientation =
        layout->orientation() == QPageLayout::Landscape ? DMORIENT_LANDSCAPE : DMORIENT_PORTRAIT;
    mode.dmFields |= DM_ORIENTATION;
    return true;
}

} // namespace Printers
