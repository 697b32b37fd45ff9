// COleDataObject: the data of a drag over a window, or of the clipboard, as the program reads it:
// which formats it offers and copies of their data. What it hands over comes from any program:
// data above kMaxForeignBlock is refused before any of it is copied.
#pragma once

#include "platform/ui/clipboard/Clipboard.h"
#include "platform/ui/dragdrop/DropEffect.h"

#include <memory>

class CFile;

class COleDataObject {
public:
    COleDataObject();
    ~COleDataObject();
    COleDataObject(const COleDataObject&) = delete;
    COleDataObject& operator=(const COleDataObject&) = delete;

    // Reads the clipboard as it is now, until Release.
    BOOL AttachClipboard();
    void Release();

    BOOL IsDataAvailable(CLIPFORMAT format, LPFORMATETC formatEtc = nullptr);
    // A new global block (the caller frees it) with exactly the format's data; null when it is
    // not offered, is above the bound, or there is not enough memory.
    HGLOBAL GetGlobalData(CLIPFORMAT format, LPFORMATETC formatEtc = nullptr);
    // A memory file (the caller deletes it) over a copy of the format's data; null as above.
    CFile* GetFileData(CLIPFORMAT format, LPFORMATETC formatEtc = nullptr);

private:
    friend struct DataObjectAccess;
    struct Source;
    std::unique_ptr<Source> m_source;
};
