// The printers of the window layer: the "PDF file" printer, which writes a PDF file and always
// exists, and the printers of the print service as Qt finds them. Their settings in the device
// mode and device names blocks, read strictly (the blocks pass through the programs' hands), and
// the printer contexts made from them. Internal.
#pragma once

#include "platform/core/memory/GlobalMemory.h"
#include "platform/core/strings/String.h"
#include "platform/gdi/objects/GdiTypes.h"
#include "platform/ui/windows/UiTypes.h"

#include <vector>

class CWnd;

namespace Printers {

// The name of the printer that writes PDF files.
extern const char kPdfPrinter[];

// The printers to choose from: the PDF file printer first, then the print service's.
std::vector<CString> Names();
// The print service's default printer, else the PDF file printer.
CString DefaultName();
bool Exists(const CString& printer);
bool IsPdf(const CString& printer);
// Whether the printer makes copies itself (the PDF file printer writes one).
bool MakesCopies(const CString& printer);

struct Paper {
    short id; // DMPAPER_...
    CString name;
};
// The papers the printer takes, in the order to show them.
std::vector<Paper> Papers(const CString& printer);
// The printer's own settings: its default paper, portrait, one copy.
DEVMODE DefaultMode(const CString& printer);

struct DeviceNames {
    CString driver;
    CString device;
    CString output;
    WORD flags = 0; // DN_DEFAULTPRN
};
// The names of the printer as the blocks hold them (the output empty).
DeviceNames NamesOf(const CString& printer);

// New blocks; null when there is not enough memory.
HGLOBAL MakeNamesBlock(const DeviceNames& names);
HGLOBAL MakeModeBlock(const DEVMODE& mode);
// The block's contents; false for a block that is missing, too short or whose strings leave it.
bool ReadNames(HGLOBAL block, DeviceNames& names);
bool ReadMode(HGLOBAL block, DEVMODE& mode);
// Into an existing block (resized for the names, so its handle stays the same).
bool WriteNames(HGLOBAL block, const DeviceNames& names);
bool WriteMode(HGLOBAL block, const DEVMODE& mode);

// A printer context for the printer with the settings (its defaults when mode is null); the PDF
// file printer writes to the names' output. Null when the printer is gone.
HDC CreateDC(const DeviceNames& names, const DEVMODE* mode);
HDC CreateDC(HGLOBAL namesBlock, HGLOBAL modeBlock);

// The paper and orientation of the printer in the print service's page settings dialog; true
// when the user confirmed them (mode changed).
bool EditPageSettings(CWnd* owner, const CString& printer, DEVMODE& mode);

} // namespace Printers
