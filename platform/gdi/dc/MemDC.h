// CMemDC: double buffering. Drawing goes to a memory context of the rectangle's size with the
// target's mapping offset, and the picture is copied to the target when the object ends.
#pragma once

#include "platform/core/base/Rect.h"
#include "platform/gdi/objects/Bitmap.h"
#include "platform/gdi/dc/DC.h"

class CMemDC {
public:
    // rect in the target's device pixels.
    CMemDC(CDC& dc, const CRect& rect);
    ~CMemDC();
    CMemDC(const CMemDC&) = delete;
    CMemDC& operator=(const CMemDC&) = delete;

    CDC& GetDC() { return m_bMemDC ? m_dcMem : m_dc; }
    BOOL IsMemDC() const { return m_bMemDC; }

private:
    CDC& m_dc;
    BOOL m_bMemDC = FALSE;
    CDC m_dcMem;
    CBitmap m_bmp;
    CBitmap* m_pOldBmp = nullptr;
    CRect m_rect;
};
