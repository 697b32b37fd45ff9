// CPalette: a logical colour table. Colours given as PALETTEINDEX(i) draw with entry i of the
// palette selected into the device context, or of the default palette of twenty colours.
#pragma once

#include "platform/gdi/objects/GdiObject.h"

class CPalette : public CGdiObject {
    DECLARE_DYNAMIC(CPalette)
public:
    static CPalette* FromHandle(HPALETTE handle);
    operator HPALETTE() const { return static_cast<HPALETTE>(m_hObject); }

    BOOL CreatePalette(const LOGPALETTE* logPalette);
    int GetEntryCount() const;
    UINT GetPaletteEntries(UINT start, UINT count, PALETTEENTRY* entries) const;
    UINT SetPaletteEntries(UINT start, UINT count, const PALETTEENTRY* entries);
    BOOL ResizePalette(UINT count);
    // The entry closest to the colour (squared distance in RGB); CLR_INVALID without entries.
    UINT GetNearestPaletteIndex(COLORREF color) const;
};
