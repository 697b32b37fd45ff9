/*
 * Drawing lands in a bitmap shifted so that the rectangle's corner is pixel 0,0, and the
 * destructor copies it back. If any creation step fails, m_bMemDC stays FALSE and callers draw on
 * the target directly.
 */
#include "platform/gdi/dc/MemDC.h"

CMemDC::CMemDC(CDC& dc, const CRect& rect) : m_dc(dc), m_rect(rect) {
    m_rect.NormalizeRect();
    if (m_rect.IsRectEmpty() || !m_dcMem.CreateCompatibleDC(&dc) ||
        !m_bmp.CreateCompatibleBitmap(&dc, m_rect.Width(), m_rect.Height()))
        return;
    m_pOldBmp = m_dcMem.SelectObject(&m_bmp);
    m_dcMem.SetViewportOrg(-m_rect.left, -m_rect.top);
    m_bMemDC = TRUE;
}

CMemDC::~CMemDC() {
    if (!m_bMemDC)
        return;
    // One to one in device pixels, whatever mappings the two contexts hold now.
    const int savedTarget = m_dc.SaveDC();
    m_dc.SetMapMode(MM_TEXT);
    m_dc.SetWindowOrg(0, 0);
    m_dc.SetViewportOrg(0, 0);
    m_dcMem.SetMapMode(MM_TEXT);
    m_dcMem.SetWindowOrg(0, 0);
    m_dcMem.SetViewportOrg(0, 0);
    m_dc.BitBlt(m_rect.left, m_rect.top, m_rect.Width(), m_rect.Height(), &m_dcMem, 0, 0, SRCCOPY);
    m_dc.RestoreDC(savedTarget);
    // m_bmp is destroyed before m_dcMem, so it must be selected out first.
    if (m_pOldBmp)
        m_dcMem.SelectObject(m_pOldBmp);
}
