/*
 * Reads the three current tools on construction and selects them back on destruction, skipping one
 * that was null when it was read.
 */
#include "editor/model/print/worksheet/SavedDrawTools.h"

#include "platform/gdi/dc/DC.h"

CSavedDrawTools::CSavedDrawTools(CDC* dc)
    : m_pDC(dc), m_pPen(dc->GetCurrentPen()), m_pBrush(dc->GetCurrentBrush()), m_pFont(dc->GetCurrentFont()) {}

CSavedDrawTools::~CSavedDrawTools() {
    if (m_pPen)
        m_pDC->SelectObject(m_pPen);
    if (m_pBrush)
        m_pDC->SelectObject(m_pBrush);
    if (m_pFont)
        m_pDC->SelectObject(m_pFont);
}
