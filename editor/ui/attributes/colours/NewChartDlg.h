// CNewChartDlg: asks for the name of a new user chart (layout 1417, the name in control 1418).
// OK keeps it open while the name is empty, holds a refused character or names a chart of the
// owner's working database.
#pragma once

#include "platform/ui/dialogs/Dialog.h"

#include <functional>

class CColData;

class CNewChartDlg : public CDialog {
public:
    enum { IDD = 1417 };
    static constexpr UINT IDC_NAME = 1418;

    CNewChartDlg(CWnd* parent, const CColData* db, int languageId);

    CString m_strName;
    std::function<void(UINT stringId)> ShowMessage;

    void OnOK() override;

private:
    const CColData* m_pDb;
    int m_nLanguage;
};
