// The clipboard as the design and its pictures reach it: blocks put on it and copied off it by
// format. The window side implements it over the system's clipboard; without one the design has
// no clipboard (copy keeps nothing, paste finds nothing).
#pragma once

#include "platform/core/base/Types.h"
#include "platform/core/memory/GlobalMemory.h"

class IDesignView;

class IClipboardAccess {
public:
    // The system's format of a device-independent picture.
    static constexpr UINT DibFormat = 8;

    virtual ~IClipboardAccess() = default;
    // The format of the registered name (the same number for the same name).
    virtual UINT RegisterFormat(const char* name) = 0;
    virtual BOOL IsFormatAvailable(UINT format) = 0;
    // Empties the clipboard and puts the block on it, which the clipboard then owns; FALSE when
    // the clipboard is busy or refused it (the block stays the caller's). The view, when given,
    // owns the clipboard meanwhile.
    virtual BOOL PutBlock(UINT format, HGLOBAL block, IDesignView* owner) = 0;
    // A copy of the block of the format, the caller's to free; null when there is none. FALSE,
    // with no copy, when the clipboard is busy.
    virtual BOOL CopyBlock(UINT format, IDesignView* owner, HGLOBAL* copy) = 0;
};
