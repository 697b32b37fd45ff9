// CPrintInfo: one print job or print preview as the view's printing hooks see it: the print
// dialog with the chosen printer and page range, the page being printed, the printable area of
// the page in logical units, and whether to go on.
#pragma once

#include "platform/core/base/Rect.h"
#include "platform/core/strings/String.h"

class CPrintDialog;

// The messages of printing, in the window layer's string table.
constexpr UINT AFX_IDP_FAILED_TO_START_PRINT = 0xF108;

struct CPrintInfo {
    // A print dialog of its own (all pages, the printer's copies, no selection), the pages 1 to
    // 0xFFFF (not known: the view's OnPrepareDC ends the job).
    CPrintInfo();
    // Deletes the dialog and the printer context it holds.
    ~CPrintInfo();
    CPrintInfo(const CPrintInfo&) = delete;
    CPrintInfo& operator=(const CPrintInfo&) = delete;

    void SetMinPage(UINT page);
    void SetMaxPage(UINT page);
    UINT GetMinPage() const;
    UINT GetMaxPage() const;
    // The range the user chose (the whole document unless the dialog's page range was used).
    UINT GetFromPage() const;
    UINT GetToPage() const;
    UINT GetOffsetPage() const { return m_nOffsetPage; }

    CPrintDialog* m_pPD = nullptr;
    BOOL m_bDocObject = FALSE;
    DWORD m_dwFlags = 0;
    UINT m_nOffsetPage = 0;
    BOOL m_bDirect = FALSE;  // printed without the print dialog (ID_FILE_PRINT_DIRECT)
    BOOL m_bPreview = FALSE; // the pages go to the print preview
    BOOL m_bContinuePrinting = TRUE;
    UINT m_nCurPage = 1;
    UINT m_nNumPreviewPages = 0; // 1 or 2 pages side by side in the preview (0: 1)
    CString m_strPageDesc; // the preview's texts for one page and for two, each ended by a newline
    LPVOID m_lpUserData = nullptr;
    CRect m_rectDraw; // the printable area of the page, in logical units
    int m_nJobNumber = 0;
};
