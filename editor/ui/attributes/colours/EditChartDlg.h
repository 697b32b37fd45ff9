// CEditChartDlg: the user thread chart editor (layout 1416). On the left the target, a user chart
// and its threads with the editing buttons; on the right the source, any chart, whose selected
// threads the copy button appends to the target. It works on a private copy of the colour
// database that the caller fills before and takes back after OK; Cancel discards every change.
#pragma once

#include "editor/model/attrrules/colours/EditChartCombos.h"
#include "editor/ui/attributes/colours/ThreadListCtrl.h"
#include "shared/controls/GreyedTips.h"

#include "charts/ColData.h"

#include "platform/ui/controls/ComboBox.h"
#include "platform/ui/controls/MFCButton.h"
#include "platform/ui/dialogs/Dialog.h"

#include <functional>
#include <memory>

class CNewChartDlg;
class CThreadEditDlg;

class CEditChartDlg : public CDialog {
public:
    enum { IDD = 1416 };
    static constexpr UINT IDC_TARGET_COMBO = 1404, IDC_TARGET_LIST = 1405, IDC_SOURCE_LIST = 1406,
                          IDC_SOURCE_COMBO = 1407, IDC_NEW_CHART = 1408, IDC_DELETE_CHART = 1409, IDC_MOVE_UP = 1410,
                          IDC_MOVE_DOWN = 1411, IDC_ADD_THREAD = 1412, IDC_DELETE_THREADS = 1413,
                          IDC_EDIT_THREAD = 1414, IDC_COPY = 1415;

    CEditChartDlg(CWnd* parent, int languageId, COLORREF* customColors);
    ~CEditChartDlg() override;

    // The working database: the caller copies the application's into it before DoModal.
    CColData m_ColData;

    // The runs of the dialogs it opens and of its questions; the tests replace them.
    std::function<INT_PTR(CThreadEditDlg& dialog)> RunThreadEdit;
    std::function<INT_PTR(CNewChartDlg& dialog)> RunNewChart;
    std::function<void(UINT stringId)> ShowMessage;
    // The question before a chart is deleted: IDYES to delete.
    std::function<int(const CString& question)> Ask;

    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* dx) override;

    // The handlers, reachable for the tests as the controls would call them.
    void OnTargetChanged();
    void OnSourceChanged();
    void OnNewChart();
    void OnDeleteChart();
    void OnMoveUp() { MoveThread(-1); }
    void OnMoveDown() { MoveThread(1); }
    void OnAddThread();
    void OnDeleteThreads();
    void OnEditThread();
    void OnCopy();
    void UpdateTargetButtons();
    void UpdateCopyButton();

    CThreadListCtrl& TargetList() { return m_TargetList; }
    CThreadListCtrl& SourceList() { return m_SourceList; }
    const CEditChartCombos& Combos() const { return *m_pCombos; }
    CComboBox& TargetCombo() { return m_TargetCombo; }
    CComboBox& SourceCombo() { return m_SourceCombo; }
    CMFCButton& CopyButton() { return m_CopyButton; }
    // Each greyed button's tip says why.
    CGreyedTips m_Greyed;

protected:
    afx_msg void OnTargetItemChanged(NMHDR* header, LRESULT* result);
    afx_msg void OnSourceItemChanged(NMHDR* header, LRESULT* result);
    DECLARE_MESSAGE_MAP()

private:
    void FillCombos();
    void FillList(CThreadListCtrl& list, int chart);
    void SetRow(CThreadListCtrl& list, int chart, int thread, BOOL insert);
    void MoveThread(int step);
    void Changed();
    std::vector<int> SelectedRows(const CThreadListCtrl& list) const;
    BOOL IsJapanese() const { return m_nLanguage == 1041; }

    int m_nLanguage;
    COLORREF* m_pCustomColors;
    std::unique_ptr<CEditChartCombos> m_pCombos;
    CThreadListCtrl m_TargetList;
    CThreadListCtrl m_SourceList;
    CComboBox m_TargetCombo;
    CComboBox m_SourceCombo;
    CMFCButton m_CopyButton;
};
