// CColourListDlg: the modal dialog (layout 1426) in which the user picks one thread colour: a
// thread of any chart of the colour database, or one of the four special colours. Other dialogs
// open it from a colour button of their own, set the colour id they show and take the chosen id
// back after OK. It remembers its rectangle and whether its list shows details.
#pragma once

#include "editor/ui/attributes/colours/ThreadListCtrl.h"
#include "shared/controls/GreyedTips.h"
#include "editor/ui/controls/PaintedStatic.h"

#include "platform/ui/controls/ComboBox.h"
#include "platform/ui/controls/MFCButton.h"
#include "platform/ui/dialogs/Dialog.h"

#include <array>

class CColData;
struct MINMAXINFO;

class CColourListDlg : public CDialog {
public:
    enum { IDD = 1426 };
    static constexpr UINT IDC_CHART_COMBO = 1400, IDC_THREAD_LIST = 1425, IDC_CHART_NAME = 1403, IDC_CODE = 1402,
                          IDC_DESCRIPTION = 436, IDC_PICTURE = 196, IDC_DETAIL = 4165;
    static constexpr UINT kNoColor = 0xFFFFFFFFu;

    CColourListDlg(CWnd* parent, CColData* db, int languageId = 0);

    UINT m_nColorId = kNoColor; // in: the id shown first; out: the id chosen
    BOOL m_bSelection = FALSE;  // the title says "select"
    COLORREF m_crColor = 0;

    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* dx) override;
    void OnOK() override;

    // The handlers, reachable for the tests as the controls would call them.
    void OnChartChanged();
    void OnRowChosen(BOOL close);
    void OnSpecialButton(UINT id);
    void OnToggleDetail();
    CThreadListCtrl& ThreadList() { return m_List; }
    CComboBox& ChartCombo() { return m_ChartCombo; }
    // The greyed OK's tip says what to choose first.
    CGreyedTips m_Greyed;

protected:
    afx_msg void OnSize(UINT type, int cx, int cy);
    afx_msg void OnGetMinMaxInfo(MINMAXINFO* info);
    afx_msg void OnDestroy();
    afx_msg void OnItemChanged(NMHDR* header, LRESULT* result);
    afx_msg void OnDoubleClick(NMHDR* header, LRESULT* result);
    DECLARE_MESSAGE_MAP()

private:
    void ShowColorId();
    void FillList();
    void SetTexts(const CString& chartName, const CString& code, const CString& description);
    void DrawPicture();
    int ChartOfCombo() const;

    CColData* m_pDb;
    int m_nLanguage;
    CThreadListCtrl m_List;
    CComboBox m_ChartCombo;
    // Control 196: the spool, drawn in the control's own paint.
    CPaintedStatic m_Picture;
    std::array<CMFCButton, 4> m_SpecialButtons;
    BOOL m_bDetail = FALSE;
    int m_nMinWidth = 0;
    int m_nMinHeight = 0;
};
