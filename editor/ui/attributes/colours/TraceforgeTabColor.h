// The tracing program's thread colour picker (its CTabColor): a plain dialog inside its attribute
// setting window that picks the one colour of the part being edited: a chart and its threads, the
// four special entries and the detail switch, with the tracing program's own resource ids. It has
// no targets, no design colours and no selection logic; it reaches its owner, the tracing
// program's main window, through ITraceColorOwner.
#pragma once

#include "editor/ui/attributes/colours/ThreadListCtrl.h"

#include "platform/ui/controls/ComboBox.h"
#include "platform/ui/controls/MFCButton.h"
#include "platform/ui/dialogs/Dialog.h"

#include <array>

class CColData;

namespace Traceforge {

class ITraceColorOwner {
public:
    virtual ~ITraceColorOwner() = default;
    // The colour id of the part being edited.
    virtual UINT GetCurrentColorId() = 0;
    // A thread or special entry was picked.
    virtual void OnColorPicked(UINT id) = 0;
    virtual CColData* GetColData() = 0;
    virtual int GetLanguageId() = 0;

protected:
    ITraceColorOwner() = default;
    ITraceColorOwner(const ITraceColorOwner&) = default;
    ITraceColorOwner& operator=(const ITraceColorOwner&) = default;
};

class CTabColor : public CDialog {
public:
    enum { IDD = 1799 };
    static constexpr UINT IDC_THREAD_LIST = 1800, IDC_CHART_COMBO = 1801, IDC_CHART_NAME = 1802, IDC_CODE = 1803,
                          IDC_THREAD_NAME = 1804, IDC_DETAIL = 7208;
    static constexpr UINT IDS_TO_DETAIL = 7209, IDS_TO_SWATCHES = 7210;
    // The special entries' buttons, in the order of the colour tab's 371-374.
    static constexpr std::array<UINT, 4> kSpecialButtons = {239, 240, 241, 1807};

    CTabColor(ITraceColorOwner& owner, CWnd* parent);

    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* dx) override;
    // Shows the owner's current colour.
    void ShowCurrentColor();

    // The handlers, reachable for the tests as the controls would call them.
    void OnChartChanged();
    void OnRowChosen(int row);
    void OnSpecialButton(UINT id);
    void OnToggleDetail();
    CThreadListCtrl& ThreadList() { return m_List; }
    CComboBox& ChartCombo() { return m_ChartCombo; }
    int GetPressedSpecial() const { return m_nPressed; }

protected:
    afx_msg void OnItemChanged(NMHDR* header, LRESULT* result);
    DECLARE_MESSAGE_MAP()

private:
    void FillList();
    void SetTexts(const CString& chartName, const CString& code, const CString& name);
    int ChartOfCombo() const;
    CColData* Db() const { return m_Owner.GetColData(); }
    bool IsJapanese() const { return m_Owner.GetLanguageId() == 1041; }

    ITraceColorOwner& m_Owner;
    CThreadListCtrl m_List;
    CComboBox m_ChartCombo;
    std::array<CMFCButton, 4> m_SpecialButtons;
    BOOL m_bDetail = FALSE;
    int m_nPressed = 0;
};

} // namespace Traceforge
