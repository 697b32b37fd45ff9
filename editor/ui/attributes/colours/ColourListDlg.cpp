/*
 * Lets the user pick one thread colour and leaves its id in m_nColorId and its colour in
 * m_crColor. The combo's position names a chart through ChartOfCombo, FillList turns that chart
 * into list rows, and OnRowChosen turns a row back into an id. Chart rows and special buttons are
 * rival choices: each takes over the id, the texts and the spool picture, settles the buttons'
 * checks and enables OK. The id changes as soon as something is chosen, so it counts as the user's
 * answer after IDOK alone.
 */
#include "editor/ui/attributes/colours/ColourListDlg.h"

#include "editor/ui/attributes/colours/DlgItemMoves.h"
#include "editor/ui/attributes/colours/SpoolPicture.h"
#include "editor/model/attrrules/colours/ChartComboOrder.h"
#include "editor/model/attrrules/colours/ChartNames.h"
#include "editor/model/attrrules/colours/ColorTabModel.h"
#include "editor/model/attrrules/colours/ColourListDlgRules.h"

#include "charts/ColData.h"

#include "platform/core/base/RectText.h"
#include "platform/gdi/dc/ClientDC.h"
#include "platform/ui/app/Cursors.h"
#include "platform/ui/app/WinApp.h"
#include "platform/ui/dialogs/DataExchange.h"
#include "platform/ui/messages/Ids.h"
#include "platform/ui/messages/MessageMap.h"
#include "platform/ui/resources/Resources.h"
#include "platform/ui/windows/Styles.h"
#include "platform/ui/windows/UiTypes.h"

#include <algorithm>

// The range relies on the four special buttons having consecutive ids, 371 to 374; button i of
// m_SpecialButtons is control 371 + i throughout.
BEGIN_MESSAGE_MAP(CColourListDlg, CDialog)
ON_WM_SIZE()
ON_WM_GETMINMAXINFO()
ON_WM_DESTROY()
ON_CBN_SELCHANGE(CColourListDlg::IDC_CHART_COMBO, &CColourListDlg::OnChartChanged)
ON_NOTIFY(LVN_ITEMCHANGED, CColourListDlg::IDC_THREAD_LIST, &CColourListDlg::OnItemChanged)
ON_NOTIFY(NM_DBLCLK, CColourListDlg::IDC_THREAD_LIST, &CColourListDlg::OnDoubleClick)
ON_COMMAND_RANGE(371, 374, &CColourListDlg::OnSpecialButton)
ON_BN_CLICKED(CColourListDlg::IDC_DETAIL, &CColourListDlg::OnToggleDetail)
END_MESSAGE_MAP()

namespace {

constexpr LPCTSTR kColourListSection = "Hoopdesk";
// The Windows language identifier for Japanese, 0x0411.
constexpr int kColourListJapanese = 1041;

} // namespace

CColourListDlg::CColourListDlg(CWnd* parent, CColData* db, int languageId)
    : CDialog(IDD, parent), m_pDb(db), m_nLanguage(languageId),
      m_List([languageId] {
          ThreadListVariant v;
          v.japanese = languageId == kColourListJapanese;
          return v;
      }()) {}

void CColourListDlg::DoDataExchange(CDataExchange* dx) {
    CDialog::DoDataExchange(dx);
    for (size_t i = 0; i < m_SpecialButtons.size(); ++i)
        DDX_Control(dx, int(371 + i), m_SpecialButtons[i]);
}

int CColourListDlg::ChartOfCombo() const {
    if (!m_pDb)
        return -1;
    return ComboIndexToChart(m_ChartCombo.GetCurSel(), m_pDb->GetSysChartNum(), m_pDb->GetUserChartNum());
}

BOOL CColourListDlg::OnInitDialog() {
    CDialog::OnInitDialog();
    SetWindowText(AfxLoadString(m_bSelection ? 107 : 109));
    // The template's size, measured before the frame changes or a stored size is applied, becomes
    // the smallest size that OnGetMinMaxInfo allows.
    CRect window;
    GetWindowRect(&window);
    m_nMinWidth = window.Width();
    m_nMinHeight = window.Height();
    ModifyStyle(0, WS_THICKFRAME);

    m_List.SubclassDlgItem(IDC_THREAD_LIST, this);
    m_List.SetupColumns(FALSE);
    m_ChartCombo.SubclassDlgItem(IDC_CHART_COMBO, this);
    m_Picture.m_Paint = [this](CDC* dc) {
        if (m_nColorId == kNoColor)
            return;
        CRect rect;
        m_Picture.GetClientRect(&rect);
        DrawSpoolPicture(dc, rect, m_crColor);
    };
    m_Picture.SubclassDlgItem(IDC_PICTURE, this);
    if (m_pDb) {
        int widest = 0;
        // Entries go in by combo position, not chart number, since ChartOfCombo later translates
        // the position with the same function. Chart numbers below GetSysChartNum are system
        // charts, and those alone have their names localized.
        for (int i = 0; i < m_pDb->GetChartNum(); ++i) {
            const int chart = ComboIndexToChart(i, m_pDb->GetSysChartNum(), m_pDb->GetUserChartNum());
            CString name = m_pDb->GetChartName(chart);
            if (m_nLanguage == kColourListJapanese && chart < m_pDb->GetSysChartNum())
                LocalizeMakerChartName(name);
            m_ChartCombo.AddString(name);
            widest = std::max(widest, name.GetLength());
        }
        // Allows 7 pixels a character plus the scroll bar and 8 spare: with a 20-character name
        // and a 17-pixel bar, 20 * 7 + 17 + 8 = 165.
        m_ChartCombo.SetDroppedWidth(UINT(widest * 7 + ::GetSystemMetrics(SM_CXVSCROLL) + 8));
    }

    // The special buttons in one row at the top that 373 has: 373 ends at the list's right edge.
    const UINT bitmaps[] = {1460, 1461, 1462, 1463};
    const CRect list = DlgItemRect(this, IDC_THREAD_LIST);
    const int top = DlgItemRect(this, 373).top;
    // In the order 371, 372, 373, 374. With the list's right edge at 400 the left edges are 254,
    // 304, 354 and 189, so 374 stands apart from the other three. OnSize places them anew but
    // keeps the 46 by 30 size given here.
    const int lefts[] = {list.right - 46 - 100, list.right - 46 - 50, list.right - 46, list.right - 46 - 100 - 65};
    for (size_t i = 0; i < m_SpecialButtons.size(); ++i) {
        if (!m_SpecialButtons[i].GetSafeHwnd())
            continue;
        m_SpecialButtons[i].SetImage(bitmaps[i]);
        m_SpecialButtons[i].MoveWindow(lefts[i], top, 46, 30);
        m_SpecialButtons[i].SetCheck(0);
    }
    m_ChartCombo.SetCurSel(-1);
    // OK waits for a choice, its tip saying so; a special colour given is one.
    m_Greyed.Enable(GetDlgItem(IDOK), FALSE, 9804);
    // Has to come after OK is disabled: a special colour enables it again through OnSpecialButton,
    // while a chart colour leaves it greyed until a row is chosen.
    ShowColorId();

    CWinApp* app = AfxGetApp();
    m_bDetail = app ? BOOL(app->GetProfileInt(kColourListSection, "ColDlgViewDetail", 0) != 0) : FALSE;
    m_List.SetDetailView(m_bDetail);
    if (CWnd* toggle = GetDlgItem(IDC_DETAIL))
        toggle->SetWindowText(AfxLoadString(m_bDetail ? 4192 : 4191));

    const CString stored = app ? app->GetProfileString(kColourListSection, "ColDlgRect", "") : CString();
    CRect rect;
    if (ParseColDlgRect(stored, rect)) {
        CRect work;
        if (!SystemParametersInfo(SPI_GETWORKAREA, 0, &work, 0))
            work = rect;
        // As a stored placement, so that the window comes back as large as it went.
        WINDOWPLACEMENT placement{};
        // Windows checks length before it accepts the structure. SW_HIDE keeps the dialog out of
        // sight until the modal loop shows it.
        placement.length = sizeof placement;
        placement.showCmd = SW_HIDE;
        placement.rcNormalPosition = FitRectToWorkArea(rect, work);
        SetWindowPlacement(&placement);
    } else {
        // The smallest size wins over this.
        SetWindowPos(nullptr, 0, 0, std::max(200, m_nMinWidth), std::max(200, m_nMinHeight),
                     SWP_NOMOVE | SWP_NOZORDER);
        CenterWindow();
    }
    return TRUE;
}

// Looks the id up in order: special colours, which need no database, then the charts, then the
// database's extra colours. An id found in none of them blanks the texts and leaves m_crColor as
// it was.
void CColourListDlg::ShowColorId() {
    if (const ColorSpecialEntry* entry = FindColorSpecialById(int(m_nColorId))) {
        m_SpecialButtons[size_t(entry->button - 371)].SetCheck(1);
        OnSpecialButton(UINT(entry->button));
        return;
    }
    if (m_nColorId == kNoColor || !m_pDb)
        return;
    int index = -1;
    const int chart = FindColorIdInCharts(m_nColorId, m_pDb, &index);
    CString chartName, code, description;
    if (chart >= 0) {
        // The combo must be set before FillList, which takes its chart from the selection.
        m_ChartCombo.SetCurSel(ChartToComboIndex(chart, m_pDb->GetSysChartNum(), m_pDb->GetUserChartNum()));
        chartName = m_pDb->GetChartName(chart, index);
        code = m_pDb->GetCode(chart, index);
        description = m_pDb->GetDesString(chart, index);
        m_crColor = m_pDb->GetColor(chart, index);
        if (m_nLanguage == kColourListJapanese)
            LocalizeChartNames(m_pDb->GetStatus(chart, index), chartName, description);
        FillList();
    } else {
        // In no chart: an extra colour of the database, or nothing to show (the id stays).
        for (int e = 0; e < m_pDb->GetExColNum(); ++e)
            if (m_pDb->GetExID(e) == m_nColorId) {
                chartName = m_pDb->GetExChartName(e);
                code = m_pDb->GetExCode(e);
                description = m_pDb->GetExDescription(e);
                m_crColor = m_pDb->GetExColor(e);
                break;
            }
    }
    SetTexts(chartName, code, description);
    DrawPicture();
}

void CColourListDlg::FillList() {
    m_List.DeleteAllThreadItems();
    const int chart = ChartOfCombo();
    if (chart < 0 || !m_pDb)
        return;
    m_List.SetImageListSource(nullptr);
    for (int j = 0; j < m_pDb->GetThreadNum(chart); ++j) {
        CString code, chartName, description, basic;
        int status = 0;
        const COLORREF color = m_pDb->GetData(m_pDb->GetID(chart, j), &code, &chartName, &description, &basic, &status);
        if (m_nLanguage == kColourListJapanese)
            LocalizeChartNames(status, chartName, description);
        // The list may sort its rows afterwards, so OnRowChosen goes back to the thread by the
        // item's row member and not by its place in the list.
        m_List.SetThreadItem(j, color, code, chartName, description, basic, status, TRUE, FALSE, TRUE, FALSE, 103);
    }
    m_List.RefreshIcons();
    m_List.Resort();
}

void CColourListDlg::OnChartChanged() {
    FillList();
}

void CColourListDlg::OnItemChanged(NMHDR* header, LRESULT* result) {
    const auto* change = reinterpret_cast<const NMLISTVIEW*>(header);
    *result = 0;
    // Moving the selection from row 3 to row 5 sends a notification for each; the one for row 3
    // lacks LVIS_SELECTED in its new state and is ignored.
    if ((change->uChanged & LVIF_STATE) && (change->uNewState & LVIS_SELECTED))
        OnRowChosen(FALSE);
}

void CColourListDlg::OnDoubleClick(NMHDR* header, LRESULT* result) {
    const auto* click = reinterpret_cast<const NMITEMACTIVATE*>(header);
    *result = 0;
    // A double click on an empty part of the list chooses nothing.
    if (click->iItem >= 0)
        OnRowChosen(TRUE);
}

// Makes the selected row the choice. Without a selection, a chart or a valid thread number it
// returns early and the earlier choice stands.
void CColourListDlg::OnRowChosen(BOOL close) {
    int row = -1;
    if (m_List.GetSelectedItems(0, &row) == 0)
        return;
    const ThreadItemData* item = m_List.GetThreadItem(row);
    const int chart = ChartOfCombo();
    if (!item || chart < 0 || !m_pDb || item->row >= m_pDb->GetThreadNum(chart))
        return;
    m_nColorId = m_pDb->GetID(chart, item->row);
    m_crColor = item->color;
    SetTexts(item->chartName, item->code, item->threadName);
    DrawPicture();
    for (CMFCButton& button : m_SpecialButtons)
        if (button.GetSafeHwnd())
            button.SetCheck(0);
    m_Greyed.Enable(GetDlgItem(IDOK), TRUE, 0);
    if (close)
        OnOK();
}

// Makes a special colour the choice. Combo and list keep their state, so OnOK still records the
// chart that is selected. An id without an entry changes nothing.
void CColourListDlg::OnSpecialButton(UINT id) {
    const ColorSpecialEntry* entry = FindColorSpecialByButton(int(id));
    if (!entry)
        return;
    m_nColorId = UINT(entry->id);
    m_crColor = entry->color;
    for (size_t i = 0; i < m_SpecialButtons.size(); ++i)
        if (m_SpecialButtons[i].GetSafeHwnd())
            m_SpecialButtons[i].SetCheck(int(371 + i) == entry->button ? 1 : 0);
    SetTexts("", "", AfxLoadString(entry->caption));
    DrawPicture();
    m_Greyed.Enable(GetDlgItem(IDOK), TRUE, 0);
}

void CColourListDlg::OnToggleDetail() {
    CWaitCursor wait;
    m_bDetail = !m_bDetail;
    m_List.SetDetailView(m_bDetail);
    if (CWnd* toggle = GetDlgItem(IDC_DETAIL))
        toggle->SetWindowText(AfxLoadString(m_bDetail ? 4192 : 4191));
    // Written at once rather than on OK, so the view is remembered after Cancel too.
    if (CWinApp* app = AfxGetApp())
        app->WriteProfileInt(kColourListSection, "ColDlgViewDetail", m_bDetail);
}

void CColourListDlg::SetTexts(const CString& chartName, const CString& code, const CString& description) {
    const std::pair<UINT, CString> texts[] = {
        {IDC_CHART_NAME, chartName}, {IDC_CODE, code}, {IDC_DESCRIPTION, description}};
    for (const auto& [id, text] : texts)
        if (CWnd* item = GetDlgItem(int(id)))
            item->SetWindowText(text);
}

// The spool draws itself (m_Picture's paint) in the colour shown.
void CColourListDlg::DrawPicture() {
    if (m_Picture.GetSafeHwnd())
        m_Picture.Invalidate(TRUE);
}

// Lays the dialog out from the bottom upwards, each row placed above the one before. With cx 400,
// cy 300, OK 80 by 24, a toggle 20 high and special buttons 46 by 30, OK goes to (60, 266), the
// toggle's top to 234, the special row's to 199 and the list's bottom to 194.
void CColourListDlg::OnSize(UINT type, int cx, int cy) {
    CDialog::OnSize(type, cx, cy);
    // Size messages can arrive before the controls exist.
    CWnd* ok = GetDlgItem(IDOK);
    if (!ok)
        return;
    const CRect okRect = DlgItemRect(this, IDOK);
    const CRect cancelRect = DlgItemRect(this, IDCANCEL);
    const int buttonTop = cy - 10 - okRect.Height();
    MoveDlgItem(this, IDOK, cx / 4 - okRect.Width() / 2, buttonTop);
    MoveDlgItem(this, IDCANCEL, 3 * cx / 4 - cancelRect.Width() / 2, cy - 10 - cancelRect.Height());
    const CRect toggle = DlgItemRect(this, IDC_DETAIL);
    const int toggleTop = buttonTop - 12 - toggle.Height();
    MoveDlgItem(this, IDC_DETAIL, toggle.left, toggleTop);
    const CRect special = DlgItemRect(this, 373);
    const int specialTop = toggleTop - 5 - special.Height();
    MoveDlgItem(this, 374, 5, specialTop);
    int right = cx - 5;
    for (int id : {373, 372, 371}) {
        const CRect r = DlgItemRect(this, id);
        MoveDlgItem(this, id, right - r.Width(), specialTop);
        right -= r.Width() + 5;
    }
    const CRect list = DlgItemRect(this, IDC_THREAD_LIST);
    MoveDlgItemRect(this, IDC_THREAD_LIST, CRect(5, list.top, cx - 5, std::max(list.top, specialTop - 5)));
}

void CColourListDlg::OnGetMinMaxInfo(MINMAXINFO* info) {
    // Zero until OnInitDialog has measured the window; until then the system's limits stay.
    if (m_nMinWidth > 0) {
        info->ptMinTrackSize.x = m_nMinWidth;
        info->ptMinTrackSize.y = m_nMinHeight;
    }
}

void CColourListDlg::OnDestroy() {
    // Read while the window still exists, and for OK and Cancel alike.
    CRect window;
    GetWindowRect(&window);
    if (CWinApp* app = AfxGetApp())
        app->WriteProfileString(kColourListSection, "ColDlgRect", RectText::Format(window));
    CDialog::OnDestroy();
}

// The id and colour are already in the members, so this records the chart in the database and ends
// the dialog. Cancel leaves the database's current chart alone.
void CColourListDlg::OnOK() {
    if (const int chart = ChartOfCombo(); chart >= 0 && m_pDb)
        m_pDb->SetCurrentChart(chart);
    EndDialog(IDOK);
}
