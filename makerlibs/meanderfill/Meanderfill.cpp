#include "makerlibs/meanderfill/Meanderfill.h"

CMeanderfill::CMeanderfill() = default;
CMeanderfill::~CMeanderfill() = default;

int CMeanderfill::MakeMeanderfill() {
    m_Lines.RemoveAll();
    m_Paths.RemoveAll();
    return 0;
}

void CMeanderfill::Report(DWORD message, DWORD wParam, DWORD lParam) {
    if (!m_nSwitch2 || !m_pProgress)
        return;
    DWORD words[3] = {message, wParam, lParam};
    m_pProgress(m_pWnd, words);
}
