// CThreadEditDlg: the modal dialog (layout 1424) that edits one thread of a user chart: its code,
// chart name, thread name and colour. The user chart editor opens it to add or change a thread and
// reads the fields back after OK; OK checks them against the editor's target chart first.
#pragma once

#include "platform/ui/dialogs/Dialog.h"

#include <functional>

class CColData;

class CThreadEditDlg : public CDialog {
public:
    enum { IDD = 1424 };
    static constexpr UINT IDC_CODE = 1419, IDC_CHART_NAME = 1420, IDC_THREAD_NAME = 1421, IDC_COLOR_BUTTON = 1422,
                          IDC_COLOR = 1423;

    // db and chart: the editor's working database and target chart, for the duplicate check;
    // customColors: the application's 16 custom colours of the colour dialog (may be null).
    CThreadEditDlg(CWnd* parent, const CColData* db, int chart, int languageId, COLORREF* customColors);

    int m_nEditedRow = -1; // the thread's index in the chart, -1 for a new one
    CString m_strCode;
    CString m_strChartName;
    CString m_strThreadName;
    COLORREF m_crColor = RGB(255, 255, 255);

    // How a refusal is told (a message box by default); the tests record it.
    std::function<void(UINT stringId)> ShowMessage;
    // The colour dialog's run (the standard colour dialog by default): TRUE with the colour.
    std::function<BOOL(COLORREF& color)> ChooseColor;

    BOOL OnInitDialog() override;
    void OnOK() override;
    void OnColorButton();

protected:
    afx_msg void OnPaint();
    DECLARE_MESSAGE_MAP()

private:
    const CColData* m_pDb;
    int m_nChart;
    int m_nLanguage;
    COLORREF* m_pCustomColors;
};
