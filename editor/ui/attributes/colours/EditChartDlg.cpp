/*
 * Edits the user's charts in m_ColData: one list shows the target chart, the other a source chart
 * whose threads can be copied into it. m_pCombos holds which chart each side shows and turns combo
 * entries into chart numbers, so adding or deleting a chart updates the database, then m_pCombos,
 * then the combos, lists and buttons. Edits go into m_ColData at once, and Changed then enables
 * OK. In both lists row j is filled from thread j, and the handlers lean on that match.
 */
#include "editor/ui/attributes/colours/EditChartDlg.h"

#include "editor/ui/attributes/colours/NewChartDlg.h"
#include "editor/ui/attributes/colours/ThreadEditDlg.h"
#include "editor/model/attrrules/colours/ChartNames.h"

#include "platform/ui/dialogs/DataExchange.h"
#include "platform/ui/dialogs/MessageBox.h"
#include "platform/ui/messages/Ids.h"
#include "platform/ui/messages/MessageMap.h"
#include "platform/ui/resources/Resources.h"
#include "platform/ui/windows/Styles.h"
#include "platform/ui/windows/Wnd.h"

#include <algorithm>

namespace {

// The copy button shows only its arrow; its tip says what it does.
constexpr UINT kCopyTip = 1465;

} // namespace

BEGIN_MESSAGE_MAP(CEditChartDlg, CDialog)
ON_CBN_SELCHANGE(CEditChartDlg::IDC_TARGET_COMBO, &CEditChartDlg::OnTargetChanged)
ON_CBN_SELCHANGE(CEditChartDlg::IDC_SOURCE_COMBO, &CEditChartDlg::OnSourceChanged)
ON_NOTIFY(LVN_ITEMCHANGED, CEditChartDlg::IDC_TARGET_LIST, &CEditChartDlg::OnTargetItemChanged)
ON_NOTIFY(LVN_ITEMCHANGED, CEditChartDlg::IDC_SOURCE_LIST, &CEditChartDlg::OnSourceItemChanged)
ON_BN_CLICKED(CEditChartDlg::IDC_NEW_CHART, &CEditChartDlg::OnNewChart)
ON_BN_CLICKED(CEditChartDlg::IDC_DELETE_CHART, &CEditChartDlg::OnDeleteChart)
ON_BN_CLICKED(CEditChartDlg::IDC_MOVE_UP, &CEditChartDlg::OnMoveUp)
ON_BN_CLICKED(CEditChartDlg::IDC_MOVE_DOWN, &CEditChartDlg::OnMoveDown)
ON_BN_CLICKED(CEditChartDlg::IDC_ADD_THREAD, &CEditChartDlg::OnAddThread)
ON_BN_CLICKED(CEditChartDlg::IDC_DELETE_THREADS, &CEditChartDlg::OnDeleteThreads)
ON_BN_CLICKED(CEditChartDlg::IDC_EDIT_THREAD, &CEditChartDlg::OnEditThread)
ON_BN_CLICKED(CEditChartDlg::IDC_COPY, &CEditChartDlg::OnCopy)
END_MESSAGE_MAP()

CEditChartDlg::CEditChartDlg(CWnd* parent, int languageId, COLORREF* customColors)
    : CDialog(IDD, parent), m_nLanguage(languageId), m_pCustomColors(customColors),
      m_TargetList([languageId] {
          ThreadListVariant v;
          v.japanese = languageId == 1041;
          return v;
      }()),
      m_SourceList([languageId] {
          ThreadListVariant v;
          v.japanese = languageId == 1041;
          return v;
      }()) {
    // The handlers open dialogs and messages through these members, so they can be replaced.
    // RunThreadEdit and RunNewChart are called without a test and must stay set; an empty
    // ShowMessage shows nothing, and an empty Ask counts as a no.
    RunThreadEdit = [](CThreadEditDlg& dialog) { return dialog.DoModal(); };
    RunNewChart = [](CNewChartDlg& dialog) { return dialog.DoModal(); };
    ShowMessage = [](UINT id) { AfxMessageBox(AfxLoadString(id), MB_OK); };
    Ask = [](const CString& question) { return AfxMessageBox(question, MB_YESNO | MB_ICONQUESTION); };
}

CEditChartDlg::~CEditChartDlg() = default;

void CEditChartDlg::DoDataExchange(CDataExchange* dx) {
    CDialog::DoDataExchange(dx);
    DDX_Control(dx, IDC_COPY, m_CopyButton);
}

BOOL CEditChartDlg::OnInitDialog() {
    CDialog::OnInitDialog();
    m_SourceList.SubclassDlgItem(IDC_SOURCE_LIST, this);
    m_TargetList.SubclassDlgItem(IDC_TARGET_LIST, this);
    m_SourceList.SetupColumns(FALSE);
    m_TargetList.SetupColumns(FALSE);
    m_TargetCombo.SubclassDlgItem(IDC_TARGET_COMBO, this);
    m_SourceCombo.SubclassDlgItem(IDC_SOURCE_COMBO, this);
    // Needed before anything below: FillCombos and the chart lookups read it. The counts it starts
    // from must match m_ColData, which is why OnNewChart and OnDeleteChart keep it informed.
    m_pCombos = std::make_unique<CEditChartCombos>(m_ColData.GetSysChartNum(), m_ColData.GetUserChartNum());
    FillCombos();
    if (m_CopyButton.GetSafeHwnd()) {
        if (HICON arrow = ::LoadIcon(AfxGetResourceHandle(), MAKEINTRESOURCE(1399)))
            m_CopyButton.SetImage(arrow);
        m_CopyButton.SetTooltip(AfxLoadString(kCopyTip));
    }
    FillList(m_TargetList, m_pCombos->TargetChart());
    FillList(m_SourceList, m_pCombos->SourceChart());
    UpdateCopyButton();
    // Nothing has changed yet; Changed enables OK after the first edit.
    m_Greyed.Enable(GetDlgItem(IDOK), FALSE, 9783);
    return TRUE;
}

// Rebuilds both combos from m_pCombos and restores their selections, which ResetContent drops. A
// target entry f is user chart f, stored at s + f behind the system charts.
void CEditChartDlg::FillCombos() {
    const int s = m_pCombos->systemCharts, u = m_pCombos->userCharts;
    int widest = 0;
    m_TargetCombo.ResetContent();
    for (int f : m_pCombos->TargetEntries()) {
        const CString name = m_ColData.GetChartName(s + f);
        m_TargetCombo.AddString(name);
        widest = std::max(widest, name.GetLength());
    }
    m_TargetCombo.SetCurSel(m_pCombos->targetIndex);
    m_SourceCombo.ResetContent();
    for (int f : m_pCombos->SourceEntries()) {
        // Source entries number the user charts first and the system charts after them. With s =
        // 50 and u = 3, entry 1 is chart 51 and entry 5 is chart 2.
        CString name = m_ColData.GetChartName(f < u ? s + f : f - u);
        if (f >= u && IsJapanese())
            LocalizeMakerChartName(name);
        m_SourceCombo.AddString(name);
        widest = std::max(widest, name.GetLength());
    }
    m_SourceCombo.SetCurSel(m_pCombos->sourceIndex);
    const UINT width = UINT(widest * 7 + ::GetSystemMetrics(SM_CXVSCROLL) + 8);
    m_TargetCombo.SetDroppedWidth(width);
    m_SourceCombo.SetDroppedWidth(width);
}

// Shows one thread in the row of the same number, adding the row when insert is TRUE and rewriting
// it otherwise. Translation touches the local strings alone; m_ColData keeps the stored names.
void CEditChartDlg::SetRow(CThreadListCtrl& list, int chart, int thread, BOOL insert) {
    CString code, chartName, description, basic;
    int status = 0;
    const COLORREF color = m_ColData.GetData(m_ColData.GetID(chart, thread), &code, &chartName, &description, &basic,
                                             &status);
    if (IsJapanese())
        LocalizeChartNames(status, chartName, description);
    list.SetThreadItem(thread, color, code, chartName, description, basic, status, insert, FALSE, FALSE, FALSE, 103);
}

// Refills a list; a negative chart leaves it empty. The old selection is gone with the rows, so
// the buttons depending on this list are brought up to date as well.
void CEditChartDlg::FillList(CThreadListCtrl& list, int chart) {
    list.DeleteAllThreadItems();
    if (chart >= 0)
        for (int j = 0; j < m_ColData.GetThreadNum(chart); ++j)
            SetRow(list, chart, j, TRUE);
    if (&list == &m_TargetList)
        UpdateTargetButtons();
    else
        UpdateCopyButton();
}

std::vector<int> CEditChartDlg::SelectedRows(const CThreadListCtrl& list) const {
    std::vector<int> rows;
    for (int i = 0; i < list.GetItemCount(); ++i)
        if (list.IsItemSelected(i))
            rows.push_back(i);
    return rows;
}

// Each entry pairs a button's condition with the tip shown while it is greyed. With 5 rows,
// selecting all 5 greys the delete button with 9777, so this command can't empty a chart; row 0
// can't move up and row 4 can't move down.
void CEditChartDlg::UpdateTargetButtons() {
    const int rows = m_TargetList.GetItemCount();
    const std::vector<int> selected = SelectedRows(m_TargetList);
    const BOOL charts = m_ColData.GetUserChartNum() > 0;
    const bool one = selected.size() == 1;
    const struct {
        UINT id;
        BOOL enable;
        UINT why;
    } states[] = {
        {IDC_DELETE_CHART, charts, 9774},
        {IDC_ADD_THREAD, charts, 9775},
        {IDC_DELETE_THREADS, !selected.empty() && int(selected.size()) < rows,
         selected.empty() ? 9776u : 9777u},
        {IDC_EDIT_THREAD, one, 9778},
        {IDC_MOVE_UP, one && selected[0] > 0, 9779},
        {IDC_MOVE_DOWN, one && selected[0] < rows - 1, 9780},
    };
    for (const auto& state : states)
        m_Greyed.Enable(GetDlgItem(int(state.id)), state.enable, state.why);
}

void CEditChartDlg::UpdateCopyButton() {
    if (!m_CopyButton.GetSafeHwnd())
        return;
    const bool threads = !SelectedRows(m_SourceList).empty();
    const bool chart = m_TargetCombo.GetCurSel() >= 0;
    // The button's own tip says what it does while it is live; greyed, the dialog's says why.
    m_Greyed.Enable(&m_CopyButton, threads && chart, !chart ? 9782 : 9781);
}

void CEditChartDlg::Changed() {
    m_Greyed.Enable(GetDlgItem(IDOK), TRUE, 0);
}

void CEditChartDlg::OnTargetItemChanged(NMHDR*, LRESULT* result) {
    UpdateTargetButtons();
    *result = 0;
}

void CEditChartDlg::OnSourceItemChanged(NMHDR*, LRESULT* result) {
    UpdateCopyButton();
    *result = 0;
}

// ChooseTarget has to come first, since FillCombos and TargetChart read the new state. Filling the
// target list refreshes its own buttons but not the copy button, which also depends on the target.
void CEditChartDlg::OnTargetChanged() {
    m_pCombos->ChooseTarget(m_TargetCombo.GetCurSel());
    FillCombos();
    FillList(m_TargetList, m_pCombos->TargetChart());
    UpdateCopyButton();
}

void CEditChartDlg::OnSourceChanged() {
    m_pCombos->ChooseSource(m_SourceCombo.GetCurSel());
    FillCombos();
    FillList(m_SourceList, m_pCombos->SourceChart());
}

// Copies in two passes, checking all the selected threads before adding the first, so a refusal
// leaves the target untouched.
void CEditChartDlg::OnCopy() {
    const int target = m_pCombos->TargetChart(), source = m_pCombos->SourceChart();
    if (target < 0 || source < 0)
        return;
    const std::vector<int> rows = SelectedRows(m_SourceList);
    // The whole copy is refused at the first thread the target holds already.
    for (int row : rows) {
        const ThreadItemData* item = m_SourceList.GetThreadItem(row);
        if (!item)
            continue;
        const int i = item->row;
        const CString code = m_ColData.GetCode(source, i), chart = m_ColData.GetChartName(source, i);
        const int status = m_ColData.GetStatus(source, i);
        for (int t = 0; t < m_ColData.GetThreadNum(target); ++t) {
            // What counts as the same thread depends on the source's status. With status 0, code,
            // chart name, description and colour must all agree, so one code in two colours makes
            // two threads. Otherwise code and chart name decide, or, where the code is empty, the
            // description string and chart name.
            bool duplicate;
            if (status == 0)
                duplicate = m_ColData.GetCode(target, t) == code && m_ColData.GetChartName(target, t) == chart &&
                            m_ColData.GetDescription(target, t) == m_ColData.GetDescription(source, i) &&
                            m_ColData.GetColor(target, t) == m_ColData.GetColor(source, i);
            else if (!code.IsEmpty())
                duplicate = m_ColData.GetCode(target, t) == code && m_ColData.GetChartName(target, t) == chart;
            else
                duplicate = m_ColData.GetDesString(target, t) == m_ColData.GetDesString(source, i) &&
                            m_ColData.GetChartName(target, t) == chart;
            if (duplicate) {
                if (ShowMessage)
                    ShowMessage(1433);
                return;
            }
        }
    }
    m_TargetList.DeselectAll();
    for (int row : rows) {
        const ThreadItemData* item = m_SourceList.GetThreadItem(row);
        if (!item)
            continue;
        // The source thread as it is, id included (the database reports the same for its id).
        const int i = item->row;
        m_ColData.AddData(target, CThreadCol(m_ColData.GetCode(source, i), m_ColData.GetColor(source, i),
                                             m_ColData.GetDescription(source, i), m_ColData.GetStatus(source, i),
                                             m_ColData.GetChartName(source, i), m_ColData.GetID(source, i)));
        // The added thread is taken to be at the end: a chart of 12 threads now has 13, and the
        // new one is number 12, which is also its row.
        const int last = m_ColData.GetThreadNum(target) - 1;
        SetRow(m_TargetList, target, last, TRUE);
        m_TargetList.SetItemSelected(last, TRUE);
    }
    UpdateTargetButtons();
    Changed();
}

void CEditChartDlg::OnDeleteThreads() {
    const int target = m_pCombos->TargetChart();
    if (target < 0)
        return;
    std::vector<int> threads;
    for (int row : SelectedRows(m_TargetList))
        if (const ThreadItemData* item = m_TargetList.GetThreadItem(row))
            threads.push_back(item->row);
    // Highest number first, because a deletion moves the later threads down: with 1 and 3
    // selected, deleting 1 first would turn 3 into 2 and the wrong thread would go.
    std::sort(threads.rbegin(), threads.rend());
    for (int thread : threads)
        m_ColData.DelData(target, thread);
    FillList(m_TargetList, target);
    Changed();
}

// Swaps the one selected thread with the one step rows away; from row 0 a step of -1 gives -1 and
// is refused.
void CEditChartDlg::MoveThread(int step) {
    const int target = m_pCombos->TargetChart();
    const std::vector<int> selected = SelectedRows(m_TargetList);
    if (target < 0 || selected.size() != 1)
        return;
    const int i = selected[0], j = i + step;
    if (j < 0 || j >= m_ColData.GetThreadNum(target))
        return;
    m_ColData.ExchangeData(target, i, j);
    // Both rows are read again from the database after the swap, and the selection follows the
    // thread, so the same command can be repeated.
    SetRow(m_TargetList, target, i, FALSE);
    SetRow(m_TargetList, target, j, FALSE);
    m_TargetList.SetItemSelected(i, FALSE);
    m_TargetList.SetItemSelected(j, TRUE);
    m_TargetList.RedrawItems(std::min(i, j), std::max(i, j));
    UpdateTargetButtons();
    Changed();
}

void CEditChartDlg::OnEditThread() {
    const int target = m_pCombos->TargetChart();
    const std::vector<int> selected = SelectedRows(m_TargetList);
    if (target < 0 || selected.size() != 1)
        return;
    const int i = selected[0];
    const CString storedChart = m_ColData.GetChartName(target, i);
    const CString storedName = m_ColData.GetDesString(target, i);
    // The dialog edits the shown, possibly translated names; the stored ones are kept beside them
    // for the comparison after OK.
    CString shownChart = storedChart, shownName = storedName;
    if (IsJapanese())
        LocalizeChartNames(m_ColData.GetStatus(target, i), shownChart, shownName);
    CThreadEditDlg dialog(this, &m_ColData, target, m_nLanguage, m_pCustomColors);
    dialog.m_nEditedRow = i;
    dialog.m_crColor = m_ColData.GetColor(target, i);
    dialog.m_strCode = m_ColData.GetCode(target, i);
    dialog.m_strChartName = shownChart;
    dialog.m_strThreadName = shownName;
    if (RunThreadEdit(dialog) != IDOK)
        return;
    // OK without a change ends here, so Changed isn't called.
    if (dialog.m_crColor == m_ColData.GetColor(target, i) && dialog.m_strCode == m_ColData.GetCode(target, i) &&
        dialog.m_strChartName == shownChart && dialog.m_strThreadName == shownName)
        return;
    // A name left as it was shown keeps its stored (English) form, which the translations and the
    // thread pictures look up; only what the user changed is stored as typed.
    const CString chartName = dialog.m_strChartName == shownChart ? storedChart : dialog.m_strChartName;
    const CString threadName = dialog.m_strThreadName == shownName ? storedName : dialog.m_strThreadName;
    // The edited thread is handed over with status 0 and id 0, whatever it had before.
    m_ColData.ModifyData(target, i, CThreadCol(dialog.m_strCode, dialog.m_crColor, threadName, 0, chartName, 0));
    FillList(m_TargetList, target);
    m_TargetList.SetItemSelected(i, TRUE);
    UpdateTargetButtons();
    Changed();
}

void CEditChartDlg::OnAddThread() {
    const int target = m_pCombos->TargetChart();
    if (target < 0)
        return;
    CThreadEditDlg dialog(this, &m_ColData, target, m_nLanguage, m_pCustomColors);
    dialog.m_crColor = RGB(255, 255, 255);
    if (RunThreadEdit(dialog) != IDOK)
        return;
    // Unlike OnCopy's AddData, which passes the source's id and status, this passes 0 for both.
    m_ColData.AddNewData(target, CThreadCol(dialog.m_strCode, dialog.m_crColor, dialog.m_strThreadName, 0,
                                            dialog.m_strChartName, 0));
    // The new thread is taken to be the last one, and its row is filled from the dialog's fields
    // without reading the database back.
    const int last = m_ColData.GetThreadNum(target) - 1;
    m_TargetList.DeselectAll();
    m_TargetList.SetThreadItem(last, dialog.m_crColor, dialog.m_strCode, dialog.m_strChartName, dialog.m_strThreadName,
                               "", 0, TRUE, FALSE, FALSE, FALSE, 103);
    m_TargetList.SetItemSelected(last, TRUE);
    UpdateTargetButtons();
    Changed();
}

void CEditChartDlg::OnNewChart() {
    CNewChartDlg dialog(this, &m_ColData, m_nLanguage);
    if (RunNewChart(dialog) != IDOK)
        return;
    m_ColData.AddNewChart(dialog.m_strName);
    // m_pCombos learns of the chart after the database has it, because FillCombos looks up names
    // in m_ColData by the numbers m_pCombos gives.
    m_pCombos->ChartAdded();
    FillCombos();
    FillList(m_TargetList, m_pCombos->TargetChart());
    UpdateCopyButton();
    Changed();
}

void CEditChartDlg::OnDeleteChart() {
    const int target = m_pCombos->TargetChart();
    if (target < 0 || m_TargetCombo.GetCurSel() < 0)
        return;
    CString question;
    // String 1464 is used as a format with the chart's name as its one argument, so it needs a
    // string placeholder.
    question.Format(AfxLoadString(1464).GetString(), m_ColData.GetChartName(target).GetString());
    if (!Ask || Ask(question) != IDYES)
        return;
    m_ColData.DelChart(target);
    m_pCombos->TargetDeleted();
    FillCombos();
    FillList(m_TargetList, m_pCombos->TargetChart());
    // The source list is refilled too, since the source can itself be a user chart.
    FillList(m_SourceList, m_pCombos->SourceChart());
    UpdateCopyButton();
    Changed();
}
