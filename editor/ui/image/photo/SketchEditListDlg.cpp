/*
 * Keeps one flag per colour index and rebuilds the lists from those flags whenever rows move. Each
 * rebuild asks the wizard for the colour at every position of the generator's order, so a row
 * number says nothing about the colour; the map beside each list turns a row back into an index.
 * The caller sets the public fields before the dialog opens and takes m_Flags back after OK.
 */
#include "editor/ui/image/photo/SketchEditListDlg.h"

#include "charts/ColData.h"
#include "editor/model/attrrules/colours/ChartNames.h"
#include "editor/ui/image/photo/PhotoThreads.h"
#include "editor/ui/image/photo/PhotoWizard.h"

#include "platform/ui/messages/ControlMessages.h"
#include "platform/ui/messages/Ids.h"
#include "platform/ui/messages/MessageMap.h"
#include "platform/ui/messages/Messages.h"

#include <algorithm>

using namespace PhotoStitch;

BEGIN_MESSAGE_MAP(CSketchEditListDlg, CDialog)
    ON_BN_CLICKED(CSketchEditListDlg::kAdd, &CSketchEditListDlg::OnAdd)
    ON_BN_CLICKED(CSketchEditListDlg::kRemove, &CSketchEditListDlg::OnRemove)
    ON_CBN_SELCHANGE(CSketchEditListDlg::kChart, &CSketchEditListDlg::OnChart)
    ON_NOTIFY(LVN_ITEMCHANGED, CSketchEditListDlg::kAvailable, &CSketchEditListDlg::OnListChanged)
    ON_NOTIFY(LVN_ITEMCHANGED, CSketchEditListDlg::kUsable, &CSketchEditListDlg::OnListChanged)
END_MESSAGE_MAP()

CSketchEditListDlg::CSketchEditListDlg(CWnd* parent) : CDialog(IDD, parent) {}

BOOL CSketchEditListDlg::OnInitDialog() {
    CDialog::OnInitDialog();
    m_ChartCombo.SubclassDlgItem(kChart, this);
    if (m_pColData)
        FillChartCombo(m_ChartCombo, *m_pColData, m_nChart, m_nLanguage);
    m_Available.SubclassDlgItem(kAvailable, this);
    m_Usable.SubclassDlgItem(kUsable, this);
    m_Available.SetupColumns(TRUE);
    m_Usable.SetupColumns(TRUE);
    FillLists(true);
    // Nothing is selected and no flag has changed yet, so all three buttons start greyed, each
    // with its own tip.
    m_Greyed.Enable(GetDlgItem(kAdd), FALSE, kAddNeedsSelection);
    m_Greyed.Enable(GetDlgItem(kRemove), FALSE, kRemoveNeedsSelection);
    m_Greyed.Enable(GetDlgItem(IDOK), FALSE, kOkUnchanged);
    return TRUE;
}

// The new row's number is the map's current size, so a list and its map must be emptied together
// or rows and indexes drift apart.
void CSketchEditListDlg::AddRow(CThreadListCtrl& list, std::vector<int>& map, int index) {
    const UINT id = IdOfIndex(*m_pColData, index);
    CString code, chartName, description, colourName;
    int status = 0;
    const COLORREF colour = m_pColData->GetData(id, &code, &chartName, &description, &colourName, &status);
    if (m_nLanguage == 1041)
        LocalizeChartNames(status, chartName, description);
    const int row = int(map.size());
    list.SetThreadItem(row, colour, code, chartName, description, ThreadListName(code, description), row + 1, TRUE, TRUE, TRUE, FALSE, 103);
    map.push_back(index);
}

// With usableToo false only the left list is rebuilt, which is enough for a change of chart and
// leaves the right list's rows and selection alone.
void CSketchEditListDlg::FillLists(bool usableToo) {
    if (!m_pColData || !m_pWizard)
        return;
    m_Available.DeleteAllThreadItems();
    m_AvailableMap.clear();
    if (usableToo) {
        m_Usable.DeleteAllThreadItems();
        m_UsableMap.clear();
    }
    const int chart = m_ChartCombo.GetSafeHwnd() ? ChartOfComboIndex(*m_pColData, m_ChartCombo.GetCurSel()) : m_nChart;
    const int base = ChartBase(*m_pColData, chart);
    const int count = chart >= 0 && chart < m_pColData->GetChartNum() ? m_pColData->GetThreadNum(chart) : 0;
    for (int i = 0; i <= m_nThreadTotal; ++i) {
        const int c = m_pWizard->AskColorIndex(i);
        if (c < 0 || c >= m_nThreadTotal || c >= int(m_Flags.size()))
            continue;
        // A flagged thread goes to the right whatever its chart; an unflagged one is listed only
        // inside the current chart. With base 100 and 50 threads that means indexes 100 to 149.
        if (m_Flags[size_t(c)]) {
            if (usableToo)
                AddRow(m_Usable, m_UsableMap, c);
        } else if (c >= base && c < base + count) {
            AddRow(m_Available, m_AvailableMap, c);
        }
    }
    m_Available.RefreshIcons();
    if (usableToo)
        m_Usable.RefreshIcons();
}

int CSketchEditListDlg::SelectedCount(const CThreadListCtrl& list) const {
    int count = 0;
    for (int i = 0; i < list.GetItemCount(); ++i)
        count += list.IsItemSelected(i) ? 1 : 0;
    return count;
}

// Sets the flags first, refills both lists, then selects the moved threads again in their new
// list. They are found by colour index, because the refill gives them other row numbers.
void CSketchEditListDlg::MoveSelected(CThreadListCtrl& from, std::vector<int>& fromMap, CThreadListCtrl& to,
                                      std::vector<int>& toMap, int flag) {
    if (SelectedCount(from) == 0)
        return;
    std::vector<int> moved;
    for (int row = from.GetItemCount() - 1; row >= 0; --row) {
        if (!from.IsItemSelected(row) || row >= int(fromMap.size()))
            continue;
        const int c = fromMap[size_t(row)];
        if (c < m_nThreadTotal && m_Flags[size_t(c)] != flag) {
            m_Flags[size_t(c)] = flag;
            moved.push_back(c);
        }
    }
    FillLists(true);
    // toMap refers to the member map that FillLists has just rebuilt, so this loop sees the new
    // rows.
    for (size_t row = 0; row < toMap.size(); ++row)
        if (std::find(moved.begin(), moved.end(), toMap[row]) != moved.end())
            to.SetItemSelected(int(row), TRUE);
    m_Greyed.Enable(GetDlgItem(IDOK), !m_UsableMap.empty(), kOkNoneUsable);
}

void CSketchEditListDlg::AddSelected() {
    MoveSelected(m_Available, m_AvailableMap, m_Usable, m_UsableMap, 1);
    m_Greyed.Enable(GetDlgItem(kAdd), FALSE, kAddNeedsSelection);
    m_Greyed.Enable(GetDlgItem(kRemove), TRUE, 0);
}

void CSketchEditListDlg::RemoveSelected() {
    MoveSelected(m_Usable, m_UsableMap, m_Available, m_AvailableMap, 0);
    m_Greyed.Enable(GetDlgItem(kAdd), TRUE, 0);
    m_Greyed.Enable(GetDlgItem(kRemove), FALSE, kRemoveNeedsSelection);
}

// The limit counts the selection together with what is already usable: 48 usable and 2 selected
// make 50 and may be added, while 3 selected make 51 and grey the button with the too-many tip.
void CSketchEditListDlg::UpdateButtons() {
    const int available = SelectedCount(m_Available);
    m_Greyed.Enable(GetDlgItem(kAdd), available > 0 && available + int(m_UsableMap.size()) <= kMostUsable,
                    available > 0 ? kAddTooMany : kAddNeedsSelection);
    m_Greyed.Enable(GetDlgItem(kRemove), SelectedCount(m_Usable) > 0, kRemoveNeedsSelection);
}

void CSketchEditListDlg::OnListChanged(NMHDR*, LRESULT* result) {
    UpdateButtons();
    *result = 0;
}

// The refill drops the left rows and their selection with them, so Add is greyed until a row is
// picked again.
void CSketchEditListDlg::OnChartChanged() {
    m_Greyed.Enable(GetDlgItem(kAdd), FALSE, kAddNeedsSelection);
    FillLists(false);
}
