// The design's clipboard over the window layer's clipboard.
#pragma once

#include "editor/model/services/ClipboardAccess.h"

class CWindowClipboard : public IClipboardAccess {
public:
    UINT RegisterFormat(const char* name) override;
    BOOL IsFormatAvailable(UINT format) override;
    BOOL PutBlock(UINT format, HGLOBAL block, IDesignView* owner) override;
    BOOL CopyBlock(UINT format, IDesignView* owner, HGLOBAL* copy) override;
};
