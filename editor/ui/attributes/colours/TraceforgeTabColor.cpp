/*
 * Lets the user pick a thread colour from a chart or one of four special colours, and reports the
 * pick to the owner by its id. A choice in the combo box fills the list, and a row selected there
 * goes through OnItemChanged to OnRowChosen. ShowCurrentColor works the other way: it takes the
 * owner's current id and sets buttons, combo box, list and texts to match. A special button and a
 * list row exclude each other, with m_nPressed holding the pressed button's id or 0.
 */
#include "editor/ui/attributes/colours/TraceforgeTabColor.h"

#include "editor/model/attrrules/colours/ChartComboOrder.h"
#include "editor/model/attrrules/colours/ChartNames.h"
#include "editor/model/attrrules/colours/ColorTabModel.h"
#include "editor/model/attrrules/colours/ColourListDlgRules.h"

#include "charts/ColData.h"

#include "platform/ui/app/Cursors.h"
#include "platform/ui/app/WinApp.h"
#include "platform/ui/dialogs/DataExchange.h"
#include "platform/ui/messages/MessageMap.h"
#include "platform/ui/resources/Resources.h"
#include "platform/ui/windows/Styles.h"

#include <algorithm>

namespace Traceforge {

BEGIN_MESSAGE_MAP(CTabColor, CDialog)
ON_CBN_SELCHANGE(CTabColor::IDC_CHART_COMBO, &CTabColor::OnChartChanged)
ON_NOTIFY(LVN_ITEMCHANGED, CTabColor::IDC_THREAD_LIST, &CTabColor::OnItemChanged)
ON_COMMAND_RANGE(239, 241, &CTabColor::OnSpecialButton)
ON_COMMAND_RANGE(1807, 1807, &CTabColor::OnSpecialButton)
ON_BN_CLICKED(CTabColor::IDC_DETAIL, &CTabColor::OnToggleDetail)
END_MESSAGE_MAP()

namespace {

constexpr LPCTSTR kTraceSection = "Sysenv";

// The special entry of a tracing button (239, 240, 241, 1807 stand for 371-374).
const ColorSpecialEntry* TraceSpecialOfButton(UINT id) {
    // The position links the two tables, so kSpecialButtons must keep the order of the first
    // entries of ColorSpecialEntries.
    for (size_t i = 0; i < CTabColor::kSpecialButtons.size(); ++i)
        if (CTabColor::kSpecialButtons[i] == id)
            return &ColorSpecialEntries()[i];
    return nullptr;
}

} // namespace

CTabColor::CTabColor(ITraceColorOwner& owner, CWnd* parent)
    : CDialog(IDD, parent), m_Owner(owner), m_List(ThreadListVariant::Tracing()) {}

void CTabColor::DoDataExchange(CDataExchange* dx) {
    CDialog::DoDataExchange(dx);
    for (size_t i = 0; i < m_SpecialButtons.size(); ++i)
        DDX_Control(dx, int(kSpecialButtons[i]), m_SpecialButtons[i]);
}

int CTabColor::ChartOfCombo() const {
    const CColData* db = Db();
    return db ? ComboIndexToChart(m_ChartCombo.GetCurSel(), db->GetSysChartNum(), db->GetUserChartNum()) : -1;
}

BOOL CTabColor::OnInitDialog() {
    CDialog::OnInitDialog();
    m_List.SubclassDlgItem(IDC_THREAD_LIST, this);
    m_List.SetupColumns(FALSE);
    m_ChartCombo.SubclassDlgItem(IDC_CHART_COMBO, this);
    if (const CColData* db = Db()) {
        int widest = 0;
        // The combo box has its own chart order. Names are added by combo index, and ChartOfCombo
        // later turns the selected index back into a chart number, so the entries must stay in the
        // order they were added.
        for (int i = 0; i < db->GetChartNum(); ++i) {
            const int chart = ComboIndexToChart(i, db->GetSysChartNum(), db->GetUserChartNum());
            CString name = db->GetChartName(chart);
            if (IsJapanese() && chart < db->GetSysChartNum())
                LocalizeMakerChartName(name, 1816, 1818, 1820);
            m_ChartCombo.AddString(name);
            widest = std::max(widest, name.GetLength());
        }
        // An estimate of 7 pixels per character: a longest name of 30 characters gives 210, plus
        // the scroll bar and a margin of 8.
        m_ChartCombo.SetDroppedWidth(UINT(widest * 7 + ::GetSystemMetrics(SM_CXVSCROLL) + 8));
    }
    // With nothing selected, ShowCurrentColor at the end finds a different combo index for a chart
    // colour and so fills the list for the first time.
    m_ChartCombo.SetCurSel(-1);
    const UINT bitmaps[] = {1850, 1851, 1852, 1853};
    for (size_t i = 0; i < m_SpecialButtons.size(); ++i)
        if (m_SpecialButtons[i].GetSafeHwnd())
            m_SpecialButtons[i].SetImage(bitmaps[i]);
    CWinApp* app = AfxGetApp();
    m_bDetail = app ? BOOL(app->GetProfileInt(kTraceSection, "ColDlgViewDetail", 0) != 0) : FALSE;
    m_List.SetDetailView(m_bDetail);
    SetDlgItemText(IDC_DETAIL, AfxLoadString(m_bDetail ? IDS_TO_SWATCHES : IDS_TO_DETAIL));
    ShowCurrentColor();
    return TRUE;
}

void CTabColor::ShowCurrentColor() {
    m_nPressed = 0;
    for (CMFCButton& button : m_SpecialButtons)
        if (button.GetSafeHwnd())
            button.SetCheck(0);
    const UINT id = m_Owner.GetCurrentColorId();
    if (const ColorSpecialEntry* entry = FindColorSpecialById(int(id))) {
        // Buttons 371 to 374 become indexes 0 to 3: 373 gives 2, the third tracing button.
        const size_t i = size_t(entry->button - 371);
        m_nPressed = int(kSpecialButtons[i]);
        m_SpecialButtons[i].SetCheck(1);
        SetTexts("", "", AfxLoadString(entry->caption));
        return;
    }
    CColData* db = Db();
    if (!db)
        return;
    int index = -1;
    const int chart = FindColorIdInCharts(id, db, &index);
    CString chartName, code, name;
    if (chart >= 0) {
        chartName = db->GetChartName(chart, index);
        code = db->GetCode(chart, index);
        name = db->GetDesString(chart, index);
        if (IsJapanese())
            LocalizeChartNames(db->GetStatus(chart, index), chartName, name);
        const int combo = ChartToComboIndex(chart, db->GetSysChartNum(), db->GetUserChartNum());
        // The list is refilled only when the chart changes. No row is selected for the current
        // colour, only the texts show it: selecting one would come back through OnItemChanged and
        // be reported to the owner as a new pick.
        if (m_ChartCombo.GetCurSel() != combo) {
            m_ChartCombo.SetCurSel(combo);
            FillList();
        } else {
            m_List.DeselectAll();
        }
    } else {
        // An id found in no chart is looked up among the extra colours; if it is not there either,
        // the texts are cleared.
        for (int e = 0; e < db->GetExColNum(); ++e)
            if (db->GetExID(e) == id) {
                chartName = db->GetExChartName(e);
                code = db->GetExCode(e);
                name = db->GetExDescription(e);
            }
        m_ChartCombo.SetCurSel(-1);
        m_List.DeleteAllThreadItems();
    }
    SetTexts(chartName, code, name);
}

// Empties the list first, so that it stays empty when no chart is chosen. A new image list is set
// before the rows go in, which makes image k the swatch of thread k. The status is passed as the
// numbered flag: threads with status 0 get a star before their number.
void CTabColor::FillList() {
    m_List.DeleteAllThreadItems();
    CColData* db = Db();
    const int chart = ChartOfCombo();
    if (!db || chart < 0)
        return;
    m_List.SetImageListSource(nullptr);
    for (int k = 0; k < db->GetThreadNum(chart); ++k) {
        CString code, chartName, name, basic;
        int status = 0;
        const COLORREF color = db->GetData(db->GetID(chart, k), &code, &chartName, &name, &basic, &status);
        if (IsJapanese())
            LocalizeChartNames(status, chartName, name);
        m_List.SetThreadItem(k, color, code, chartName, name, basic, status, TRUE, FALSE, TRUE, FALSE, 103);
    }
    m_List.RefreshIcons();
    m_List.Resort();
}

void CTabColor::OnChartChanged() {
    FillList();
}

// The list also sends this when a row loses its selection or only the focus moves; just a row that
// becomes selected counts as a pick.
void CTabColor::OnItemChanged(NMHDR* header, LRESULT* result) {
    const auto* change = reinterpret_cast<const NMLISTVIEW*>(header);
    *result = 0;
    int row = -1;
    if ((change->uChanged & LVIF_STATE) && (change->uNewState & LVIS_SELECTED) && m_List.GetSelectedItems(0, &row))
        OnRowChosen(row);
}

void CTabColor::OnRowChosen(int row) {
    const ThreadItemData* item = m_List.GetThreadItem(row);
    CColData* db = Db();
    const int chart = ChartOfCombo();
    if (!item || !db || chart < 0 || item->row >= db->GetThreadNum(chart))
        return;
    m_nPressed = 0;
    for (CMFCButton& button : m_SpecialButtons)
        if (button.GetSafeHwnd())
            button.SetCheck(0);
    SetTexts(item->chartName, item->code, item->threadName);
    db->SetCurrentChart(chart);
    // The record's row is the thread index, unlike the list row: if thread 7 is sorted to the top,
    // row 0 must still report thread 7. The chart is made current before the owner is told.
    m_Owner.OnColorPicked(db->GetID(chart, item->row));
}

// A second press on the active button is ignored, so the owner is not told twice. Deselecting the
// rows does not count as a pick, because OnItemChanged reacts only to new selections.
void CTabColor::OnSpecialButton(UINT id) {
    const ColorSpecialEntry* entry = TraceSpecialOfButton(id);
    if (!entry || m_nPressed == int(id))
        return;
    m_List.DeselectAll();
    m_nPressed = int(id);
    for (size_t i = 0; i < m_SpecialButtons.size(); ++i)
        if (m_SpecialButtons[i].GetSafeHwnd())
            m_SpecialButtons[i].SetCheck(kSpecialButtons[i] == id ? 1 : 0);
    SetTexts("", "", AfxLoadString(entry->caption));
    m_Owner.OnColorPicked(UINT(entry->id));
}

void CTabColor::OnToggleDetail() {
    CWaitCursor wait;
    m_bDetail = !m_bDetail;
    m_List.SetDetailView(m_bDetail);
    // The button's text names the view it leads to, not the one now showing.
    SetDlgItemText(IDC_DETAIL, AfxLoadString(m_bDetail ? IDS_TO_SWATCHES : IDS_TO_DETAIL));
    if (CWinApp* app = AfxGetApp())
        app->WriteProfileInt(kTraceSection, "ColDlgViewDetail", m_bDetail);
}

void CTabColor::SetTexts(const CString& chartName, const CString& code, const CString& name) {
    SetDlgItemText(IDC_CHART_NAME, chartName);
    SetDlgItemText(IDC_CODE, code);
    SetDlgItemText(IDC_THREAD_NAME, name);
}

} // namespace Traceforge
