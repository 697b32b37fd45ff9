/*
 * Keeps the page limits and the range of one job in the PRINTDLG of a print dialog that the job
 * owns, so the dialog and the printing loop work on the same numbers.
 */
#include "platform/ui/printing/PrintInfo.h"

#include "platform/gdi/dc/DC.h"
#include "platform/ui/printing/PrintDialog.h"

#include <algorithm>

CPrintInfo::CPrintInfo()
    : m_pPD(new CPrintDialog(FALSE, PD_ALLPAGES | PD_USEDEVMODECOPIES | PD_NOSELECTION)) {
    SetMinPage(1);
    SetMaxPage(0xFFFF);
    m_pPD->m_pd.nFromPage = 1;
    m_pPD->m_pd.nToPage = 0xFFFF;
}

CPrintInfo::~CPrintInfo() {
    if (m_pPD && m_pPD->m_pd.hDC) {
        ::DeleteDC(m_pPD->m_pd.hDC);
        m_pPD->m_pd.hDC = nullptr;
    }
    delete m_pPD;
}

void CPrintInfo::SetMinPage(UINT page) {
    // The fields are WORDs, so a larger page is cut to 0xFFFF instead of wrapping: 70000 becomes
    // 65535, not 4464.
    m_pPD->m_pd.nMinPage = WORD(std::min<UINT>(page, 0xFFFF));
}

void CPrintInfo::SetMaxPage(UINT page) {
    m_pPD->m_pd.nMaxPage = WORD(std::min<UINT>(page, 0xFFFF));
}

UINT CPrintInfo::GetMinPage() const {
    return m_pPD->m_pd.nMinPage;
}

UINT CPrintInfo::GetMaxPage() const {
    return m_pPD->m_pd.nMaxPage;
}

UINT CPrintInfo::GetFromPage() const {
    return m_pPD->m_pd.nFromPage;
}

UINT CPrintInfo::GetToPage() const {
    return m_pPD->m_pd.nToPage;
}
