/*
 * Keeps the colour pane's controls in step with the model and turns a click on a list row or
 * special button into an ApplyColor call on it. A changed selection enters at UpdateFromSelection,
 * which refreshes the model and then the target buttons, the enabled state, the shown colour and
 * the design list. ShowTargetColor only displays, while the row and button handlers apply. The two
 * directions share m_crSwatch and m_nPressedSpecial, which decide what the swatch paints, and
 * m_nFilling, which keeps a refill from passing for a pick. Initialize has to come first, since it
 * binds the controls and sets up the list columns.
 */
#include "editor/ui/attributes/colours/TabColor.h"

#include "editor/ui/attributes/colours/DlgItemMoves.h"
#include "editor/ui/attributes/colours/PaneBackground.h"
#include "editor/ui/attributes/colours/SpoolPicture.h"
#include "editor/ui/attributes/colours/TabbedAttrPane.h"
#include "editor/model/attrrules/colours/ChartComboOrder.h"
#include "editor/model/attrrules/colours/ChartNames.h"
#include "editor/model/attrrules/colours/ColourListDlgRules.h"

#include "charts/ColData.h"

#include "platform/gdi/dc/ClientDC.h"
#include "platform/gdi/objects/Brush.h"
#include "platform/gdi/objects/GdiObject.h"
#include "platform/gdi/objects/SysColors.h"
#include "platform/ui/app/Cursors.h"
#include "platform/ui/app/WinApp.h"
#include "platform/ui/dialogs/DataExchange.h"
#include "platform/ui/messages/CmdUI.h"
#include "platform/ui/messages/Keys.h"
#include "platform/ui/messages/MessageMap.h"
#include "platform/ui/resources/Resources.h"
#include "platform/ui/windows/Styles.h"

#include <algorithm>
#include <cstring>

IMPLEMENT_DYNAMIC(CTabColor, CPaneDialog)

BEGIN_MESSAGE_MAP(CTabColor, CPaneDialog)
ON_WM_CREATE()
ON_WM_SIZE()
ON_WM_PAINT()
ON_WM_ERASEBKGND()
ON_WM_CTLCOLOR()
ON_CBN_SELCHANGE(CTabColor::IDC_CHART_COMBO, &CTabColor::OnChartChanged)
ON_BN_CLICKED(CTabColor::IDC_DETAIL, &CTabColor::OnToggleDetail)
ON_COMMAND_RANGE(371, 374, &CTabColor::OnSpecialButton)
ON_COMMAND_RANGE(CTabColor::IDC_LINE, CTabColor::IDC_SECOND, &CTabColor::OnTargetButton)
ON_UPDATE_COMMAND_UI_RANGE(371, 374, &CTabColor::OnUpdateButtons)
ON_UPDATE_COMMAND_UI(CTabColor::IDC_DETAIL, &CTabColor::OnUpdateButtons)
ON_NOTIFY(LVN_ITEMCHANGED, CTabColor::IDC_THREAD_LIST, &CTabColor::OnThreadListChanged)
ON_NOTIFY(LVN_ITEMCHANGED, CTabColor::IDC_DESIGN_COLORS, &CTabColor::OnDesignListChanged)
END_MESSAGE_MAP()

namespace {

// Pixels kept between neighbouring controls and along the pane's edges in OnSize.
constexpr int kColorTabMargin = 5;
constexpr int kColorTabSpecialWidth = 46, kColorTabSpecialHeight = 30;
constexpr LPCTSTR kColorTabSection = "Hoopdesk";

} // namespace

// Members are initialised in the order the class declares them, so m_pHost and m_Env are ready
// when m_Model and m_ThreadList read them. Moving either below those two would break this, and the
// parameters are already moved from at that point.
CTabColor::CTabColor(std::unique_ptr<IColorTabHost> host, ColorTabEnvironment environment)
    : m_pHost(std::move(host)), m_Env(std::move(environment)),
      m_Model(*m_pHost, m_Env.colData ? m_Env.colData() : nullptr),
      m_ThreadList([&] {
          // The list's variant is settled here from the language at construction, whereas
          // IsJapanese asks again at each call.
          ThreadListVariant v;
          v.japanese = m_Env.languageId && m_Env.languageId() == kJapanese;
          return v;
      }()) {
    const BOOL japanese = IsJapanese();
    // Sizes for 96 dpi; Initialize scales them to the screen.
    SetMinSize(CSize(japanese ? 322 : 297, 330));
    CPane::m_bHandleMinSize = TRUE;
    m_Swatch.m_Paint = [this](CDC* dc) { PaintSwatchControl(dc); };
}

CTabColor::~CTabColor() = default;

// Asks the environment at each call instead of keeping the pointer. The result is null when no
// callback is set or the callback gives null, so callers test it before use.
CColData* CTabColor::Db() const {
    return m_Env.colData ? m_Env.colData() : nullptr;
}

BOOL CTabColor::IsJapanese() const {
    return m_Env.languageId && m_Env.languageId() == kJapanese;
}

CString CTabColor::LoadText(UINT id) const {
    return AfxLoadString(id);
}

// The leading :: reaches the free function of the same name, which this member hides. Without
// chart data the answer is -1, the value the combo also uses for no selection.
int CTabColor::ComboIndexToChart(int index) const {
    const CColData* db = Db();
    return db ? ::ComboIndexToChart(index, db->GetSysChartNum(), db->GetUserChartNum()) : -1;
}

int CTabColor::ChartToComboIndex(int chart) const {
    const CColData* db = Db();
    return db ? ::ChartToComboIndex(chart, db->GetSysChartNum(), db->GetUserChartNum()) : -1;
}

// ---- creation ----

int CTabColor::OnCreate(LPCREATESTRUCT create) {
    if (CPaneDialog::OnCreate(create) == -1)
        return -1;
    // Grouped with the other attribute tabs, this tab asks for their tab group.
    SetTabbedPaneRTC(RUNTIME_CLASS(CTabbedAttrPane));
    return 0;
}

void CTabColor::DoDataExchange(CDataExchange* dx) {
    CPaneDialog::DoDataExchange(dx);
    DDX_Control(dx, IDC_CHART_COMBO, m_ChartCombo);
    DDX_Control(dx, IDC_THREAD_LIST, m_ThreadList);
    DDX_Control(dx, IDC_SWATCH, m_Swatch);
    DDX_Control(dx, IDC_DESIGN_COLORS, m_DesignList);
    // Both loops need consecutive control ids: the special buttons are 371 to 374 and the targets
    // 4162 to 4164, so an array index is the id less the first of its group.
    for (size_t i = 0; i < m_SpecialButtons.size(); ++i)
        DDX_Control(dx, int(371 + i), m_SpecialButtons[i]);
    for (size_t i = 0; i < m_TargetButtons.size(); ++i)
        DDX_Control(dx, int(IDC_LINE + i), m_TargetButtons[i]);
    // Tells Initialize that the controls are attached, so that it does not run the exchange again.
    m_bBound = TRUE;
}

// Rebuilds the rows and leaves the selection to the caller: Initialize clears it, ReloadChartList
// looks the former name up again.
void CTabColor::FillChartCombo() {
    m_ChartCombo.ResetContent();
    const CColData* db = Db();
    if (!db)
        return;
    // Counted in characters: a longest name of 20 gives 20 * 7 = 140 pixels, plus the scroll bar
    // and 8.
    int widest = 0;
    const int charts = db->GetChartNum();
    for (int i = 0; i < charts; ++i) {
        // Row i must hold the chart that ComboIndexToChart gives for i, because later lookups go
        // from the row number alone and never from the text.
        const int chart = ComboIndexToChart(i);
        CString name = db->GetChartName(chart);
        if (IsJapanese() && chart < db->GetSysChartNum())
            LocalizeMakerChartName(name);
        m_ChartCombo.AddString(name);
        widest = std::max(widest, name.GetLength());
    }
    // Room for the widest name and a scroll bar.
    m_ChartCombo.SetDroppedWidth(UINT(widest * 7 + ::GetSystemMetrics(SM_CXVSCROLL) + 8));
}

// Leaves the pane in its idle state, with no chart chosen, no special button pressed and an empty,
// disabled design list; UpdateFromSelection then brings in the real state. The order matters:
// controls are bound before they are touched, and the columns exist before a list is filled.
void CTabColor::Initialize() {
    GetWindowRect(&m_rectInitial);
    if (!m_bBound)
        UpdateData(FALSE);
    m_ThreadList.SetupColumns(FALSE);
    m_DesignList.SetupColumns(FALSE);
    m_DesignIds.clear();
    FillChartCombo();
    m_ChartCombo.SetCurSel(-1);

    // In step with m_SpecialButtons: the first bitmap goes to button 371, the last to 374.
    const UINT bitmaps[] = {1460, 1461, 1462, 1463};
    for (size_t i = 0; i < m_SpecialButtons.size(); ++i) {
        CMFCButton& button = m_SpecialButtons[i];
        if (!button.GetSafeHwnd())
            continue;
        button.SetImage(bitmaps[i]);
        // The size handler places them.
        button.SetWindowPos(nullptr, 0, 0, kColorTabSpecialWidth, kColorTabSpecialHeight,
                            SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    }

    CWinApp* app = AfxGetApp();
    // OnToggleDetail writes the same entry. Without a stored value the pane starts in the swatch
    // view.
    m_bDetail = app ? BOOL(app->GetProfileInt(kColorTabSection, "ColDlgViewDetail", 0) != 0) : FALSE;
    m_ThreadList.SetDetailView(m_bDetail);
    // The caption names the view that a click leads to, not the one on show.
    SetText(IDC_DETAIL, LoadText(m_bDetail ? IDS_TO_SWATCHES : IDS_TO_DETAIL));
    m_DesignList.SetDetailView(FALSE);

    ClearSpecialSelection();
    UpdateTargetButtons();
    EnableControls(TRUE);
    // FALSE only empties the list and its ids.
    FillDesignColors(FALSE);
    m_DesignList.EnableWindow(FALSE);

    CRect client;
    GetClientRect(&client);
    // OnSize places controls by their present size, and the special buttons were given theirs just
    // above.
    OnSize(SIZE_RESTORED, client.Width(), client.Height());
    CClientDC dc(this);
    // At 144 dpi a minimum of 297 by 330 becomes 445 by 495, the half pixel being cut off. The
    // scaled size replaces the old one, so a second run would scale it once more.
    if (const int dpi = dc.GetDeviceCaps(LOGPIXELSX); dpi > 0) {
        const CSize smallest = GetMinSize();
        SetMinSize(CSize(smallest.cx * dpi / 96, smallest.cy * dpi / 96));
    }
}

// ---- the selection ----

BOOL CTabColor::UpdateFromSelection() {
    // The model goes first because the steps below read their state from it. EnableControls comes
    // before FillDesignColors, which takes its result, and the design list is enabled only if it
    // received rows.
    m_Model.UpdateFromSelection();
    UpdateTargetButtons();
    const BOOL enabled = EnableControls(m_Model.NothingApplies());
    ShowTargetColor();
    m_DesignList.EnableWindow(FillDesignColors(enabled));
    Invalidate(TRUE);
    return TRUE;
}

void CTabColor::UpdateTargetButtons() {
    for (size_t t = 0; t < m_TargetButtons.size(); ++t) {
        CButton& button = m_TargetButtons[t];
        if (!button.GetSafeHwnd())
            continue;
        // 0 is a live target and 2 hides the button; with another value the button stays visible
        // but greyed, with the model's reason as its tip.
        const int availability = m_Model.Targets()[t].availability;
        button.SetCheck(m_Model.GetCheckedTarget() == int(t) ? 1 : 0);
        button.ShowWindow(availability == 2 ? SW_HIDE : SW_SHOW);
        m_Greyed.Enable(&button, availability == 0, m_Model.GreyedTargetWhy(int(t)));
    }
}

// Sets the enabled state of the chart combo, thread list, special buttons and detail toggle
// together and returns it, so that the caller can treat the design list alike.
BOOL CTabColor::EnableControls(BOOL forceDisable) {
    const BOOL enabled = m_Model.IsEnabled(forceDisable);
    if (m_ChartCombo.GetSafeHwnd())
        m_Greyed.Enable(&m_ChartCombo, enabled, IDS_NOTHING_TAKES_A_THREAD);
    if (CWnd* label = GetDlgItem(0xFFFF))
        label->EnableWindow(enabled);
    if (m_ThreadList.GetSafeHwnd())
        m_ThreadList.EnableWindow(enabled);
    // OnUpdateButtons reads this at idle; if it were out of step, the next idle update would undo
    // the state set below.
    m_bDisabled = !enabled;
    // The command updates run at idle; the buttons follow at once as well.
    for (size_t i = 0; i < m_SpecialButtons.size(); ++i) {
        CMFCButton& button = m_SpecialButtons[i];
        m_Greyed.Enable(&button, enabled, IDS_NOTHING_TAKES_A_THREAD);
        // The picture alone does not say which special colour a live button gives; a greyed one
        // tells only why it is greyed.
        if (button.GetSafeHwnd())
            button.SetTooltip(enabled ? LoadText(ColorSpecialEntries()[i].caption) : CString());
    }
    m_Greyed.Enable(GetDlgItem(IDC_DETAIL), enabled, IDS_NOTHING_TAKES_A_THREAD);
    Invalidate(TRUE);
    return enabled;
}

void CTabColor::OnUpdateButtons(CCmdUI* cmdUI) {
    cmdUI->Enable(!m_bDisabled);
}

// When the model returns FALSE the controls are left as they are.
void CTabColor::SetColorTarget(BOOL line) {
    if (!m_Model.SetColorTarget(line))
        return;
    UpdateTargetButtons();
    ShowTargetColor();
}

void CTabColor::OnTargetButton(UINT id) {
    // Turns the control id into a target index: IDC_REGION, 4163, less IDC_LINE, 4162, is target
    // 1.
    m_Model.CheckTarget(int(id - IDC_LINE));
    UpdateTargetButtons();
    ShowTargetColor();
}

// An id found neither in a chart nor among the extra colours leaves the output arguments as they
// came in. Both callers therefore preload color with m_crSwatch, so the swatch keeps its colour in
// that case.
int CTabColor::FindThreadInCharts(int id, CString& chartName, CString& code, CString& name, COLORREF& color) {
    CColData* db = Db();
    if (!db)
        return -1;
    int index = -1;
    const int chart = FindColorIdInCharts(UINT(id), db, &index);
    if (chart >= 0) {
        chartName = db->GetChartName(chart, index);
        code = db->GetCode(chart, index);
        name = db->GetDesString(chart, index);
        color = db->GetColor(chart, index);
        if (IsJapanese())
            LocalizeChartNames(db->GetStatus(chart, index), chartName, name);
        return chart;
    }
    for (int e = 0; e < db->GetExColNum(); ++e)
        if (db->GetExID(e) == UINT(id)) {
            chartName = db->GetExChartName(e);
            code = db->GetExCode(e);
            name = db->GetExDescription(e);
            color = db->GetExColor(e);
            break;
        }
    return -1;
}

// A chart that is already listed is only deselected, which spares the refill; forceFill is for a
// chart whose threads may have changed. A chart without a row gives index -1, which clears the
// combo and empties the list.
void CTabColor::SelectChart(int chart, BOOL forceFill) {
    const int index = ChartToComboIndex(chart);
    if (!forceFill && index >= 0 && m_ChartCombo.GetCurSel() == index) {
        m_ThreadList.DeselectAll();
        return;
    }
    // SetCurSel sends no CBN_SELCHANGE, so the list has to be filled here.
    m_ChartCombo.SetCurSel(index);
    FillChartThreads();
}

void CTabColor::ShowTargetColor() {
    // Cleared ahead of the switch, so that only the Special case ends with a button pressed.
    ClearSpecialSelection();
    const int id = m_Model.GetTargetColor();
    CString chartName, code, name;
    switch (ClassifyTargetColor(id)) {
    case ColorTabShow::Special: {
        m_ChartCombo.SetCurSel(-1);
        m_ThreadList.DeleteAllThreadItems();
        const ColorSpecialEntry* entry = FindColorSpecialById(id);
        m_SpecialButtons[size_t(entry->button - 371)].SetCheck(1);
        // FALSE because the target already has this colour. The call also sets texts and swatch,
        // hence the return: ShowTexts at the end would blank the caption with the empty strings.
        SelectSpecialColor(*entry, FALSE);
        return;
    }
    case ColorTabShow::Cutwork:
        // The swatch keeps what it last drew.
        m_ChartCombo.SetCurSel(-1);
        m_ThreadList.DeleteAllThreadItems();
        break;
    case ColorTabShow::None: {
        // A target without a colour can still name a chart, and the list then opens at it.
        const int chart = m_Model.GetTargetChart();
        if (chart < 0) {
            m_ChartCombo.SetCurSel(-1);
            m_ThreadList.DeleteAllThreadItems();
        } else {
            SelectChart(chart, FALSE);
        }
        break;
    }
    case ColorTabShow::Thread: {
        COLORREF color = m_crSwatch;
        const int chart = FindThreadInCharts(id, chartName, code, name, color);
        m_crSwatch = color;
        if (chart < 0) {
            m_ChartCombo.SetCurSel(-1);
            m_ThreadList.DeleteAllThreadItems();
        } else {
            const CColData* db = Db();
            // System charts are numbered first: with 30 of them, 0 to 29 are system charts and 30
            // is the first user chart.
            const bool userChart = db && chart >= db->GetSysChartNum();
            // While the charts are listed again a user chart may have changed: list it afresh.
            SelectChart(chart, m_bReloading && userChart);
        }
        break;
    }
    }
    // The strings are still empty unless the Thread case filled them, so the other cases that get
    // here blank the texts.
    ShowTexts(chartName, code, name);
    PaintSwatch();
    Invalidate(TRUE);
}

void CTabColor::FillChartThreads() {
    // Counts up now and down again at whichever return is taken, so that the notifications sent
    // meanwhile are ignored.
    const FillingScope filling(m_nFilling);
    // Emptied before the checks, so that having no chart leaves an empty list and not the former
    // chart's threads.
    m_ThreadList.DeleteAllThreadItems();
    CColData* db = Db();
    const int chart = ComboIndexToChart(m_ChartCombo.GetCurSel());
    if (!db || chart < 0)
        return;
    const bool system = chart < db->GetSysChartNum();
    // Only system charts have ready-made images; a user chart gets null.
    m_ThreadList.SetImageListSource(system && m_Env.systemChartImages ? m_Env.systemChartImages(chart) : nullptr);
    for (int k = 0; k < db->GetThreadNum(chart); ++k) {
        CString code, chartName, name, basic;
        int status = 0;
        const COLORREF color = db->GetData(db->GetID(chart, k), &code, &chartName, &name, &basic, &status);
        if (IsJapanese())
            LocalizeChartNames(status, chartName, name);
        m_ThreadList.SetThreadItem(k, color, code, chartName, name, basic, status, TRUE, FALSE, TRUE, FALSE, 103);
    }
    m_ThreadList.RefreshIcons();
    m_ThreadList.Resort();
}

// Returns TRUE only when at least one row was listed. UpdateFromSelection and RefreshDesignColors
// pass that straight to EnableWindow, so an empty list is also a disabled one.
BOOL CTabColor::FillDesignColors(BOOL enable) {
    const FillingScope filling(m_nFilling);
    m_DesignList.DeleteAllThreadItems();
    m_DesignIds.clear();
    CColData* db = Db();
    if (!enable || !db || !m_DesignList.GetSafeHwnd())
        return FALSE;
    const std::vector<DesignColorRow> rows = m_Model.BuildDesignColors();
    if (rows.empty())
        return FALSE;
    m_DesignList.SetImageListSource(nullptr);
    int firstMarked = -1;
    for (size_t i = 0; i < rows.size(); ++i) {
        CString code, chartName, name, basic;
        int status = 0;
        const COLORREF color = db->GetData(UINT(rows[i].id), &code, &chartName, &name, &basic, &status);
        m_DesignList.SetThreadItem(int(i), color, code, chartName, name, basic, status, TRUE, FALSE, TRUE,
                                   rows[i].marked, 103);
        // List row and m_DesignIds index must stay equal, as OnDesignColorSelected finds the id by
        // row. That is why this list is not sorted after filling, unlike the thread list.
        m_DesignIds.push_back(WORD(rows[i].id));
        // Remembers the topmost marked row, which is scrolled into view once the list is complete.
        if (rows[i].marked && firstMarked < 0)
            firstMarked = int(i);
    }
    m_DesignList.RefreshIcons();
    if (firstMarked >= 0)
        m_DesignList.EnsureVisible(firstMarked, FALSE);
    return TRUE;
}

void CTabColor::RefreshDesignColors() {
    // Takes over the state that EnableControls last gave the thread list, without asking the model
    // anew.
    m_DesignList.EnableWindow(FillDesignColors(m_ThreadList.IsWindowEnabled()));
}

// ---- picks ----

// A list's selection that changes while the pane fills it is no pick of the user's: the list
// control may select a row as its items come anew (a refill after a pick applied a colour, which
// put the first row's colour back).
void CTabColor::OnThreadListChanged(NMHDR* header, LRESULT* result) {
    const auto* change = reinterpret_cast<const NMLISTVIEW*>(header);
    *result = 0;
    // Moving the selection from row 2 to row 5 reports a change for both rows. Only the one whose
    // new state has LVIS_SELECTED passes, so the colour is applied once.
    if (m_nFilling == 0 && (change->uChanged & LVIF_STATE) && (change->uNewState & LVIS_SELECTED)) {
        int row = -1;
        if (m_ThreadList.GetSelectedItems(0, &row) > 0)
            OnThreadRowSelected(row);
    }
}

void CTabColor::OnDesignListChanged(NMHDR* header, LRESULT* result) {
    const auto* change = reinterpret_cast<const NMLISTVIEW*>(header);
    *result = 0;
    // The same filter as for the thread list. It also holds back the changes that FillDesignColors
    // causes while it rebuilds the rows.
    if (m_nFilling == 0 && (change->uChanged & LVIF_STATE) && (change->uNewState & LVIS_SELECTED)) {
        int row = -1;
        if (m_DesignList.GetSelectedItems(0, &row) > 0)
            OnDesignColorSelected(row);
    }
}

void CTabColor::OnThreadRowSelected(int row) {
    const ThreadItemData* item = m_ThreadList.GetThreadItem(row);
    CColData* db = Db();
    const int chart = ComboIndexToChart(m_ChartCombo.GetCurSel());
    // item->row is the thread's index in the chart and can differ from the list row, because
    // FillChartThreads sorts the list after filling it. It is checked against the chart's present
    // length before it is used.
    if (!item || !db || chart < 0 || item->row >= db->GetThreadNum(chart))
        return;
    // Otherwise a special button would stay pressed, and OnSpecialButton would ignore the next
    // click on it.
    ClearSpecialSelection();
    m_Model.ApplyColor(int(db->GetID(chart, item->row)));
    m_crSwatch = item->color;
    ShowTexts(item->chartName, item->code, item->threadName);
    PaintSwatch();
    // Lookups try the current chart first, so an id that occurs in several charts is next found in
    // the one the user picked from.
    db->SetCurrentChart(chart);
    Invalidate(TRUE);
}

// Applies a colour the design already uses. A thread from a chart also brings up that chart, while
// an extra colour, for which the lookup gives -1, leaves combo and thread list empty.
void CTabColor::OnDesignColorSelected(int row) {
    if (row < 0 || size_t(row) >= m_DesignIds.size())
        return;
    ClearSpecialSelection();
    const int id = m_DesignIds[size_t(row)];
    CString chartName, code, name;
    COLORREF color = m_crSwatch;
    const int chart = FindThreadInCharts(id, chartName, code, name, color);
    if (chart >= 0) {
        SelectChart(chart, FALSE);
        // The pick belongs to the design list, so no row of the thread list may look chosen.
        m_ThreadList.DeselectAll();
    }
    m_Model.ApplyColor(id);
    m_crSwatch = color;
    ShowTexts(chartName, code, name);
    PaintSwatch();
    if (chart >= 0) {
        if (CColData* db = Db())
            db->SetCurrentChart(chart);
    } else {
        m_ChartCombo.SetCurSel(-1);
        m_ThreadList.DeleteAllThreadItems();
    }
    Invalidate(TRUE);
}

// Only browses: no colour is applied and the current chart stays until a row is picked.
void CTabColor::OnChartChanged() {
    FillChartThreads();
}

void CTabColor::OnSpecialButton(UINT id) {
    const ColorSpecialEntry* entry = FindColorSpecialByButton(int(id));
    // The pressed entry is not applied twice.
    if (!entry || m_nPressedSpecial == int(id))
        return;
    SelectSpecialColor(*entry, TRUE);
}

// Serves both directions: OnSpecialButton passes TRUE to apply the entry, ShowTargetColor passes
// FALSE to display it.
void CTabColor::SelectSpecialColor(const ColorSpecialEntry& entry, BOOL apply) {
    if (apply) {
        m_ThreadList.DeselectAll();
        m_Model.ApplyColor(entry.id);
    }
    // A value other than 0 also makes PaintSwatchControl draw the spool when the target colour is
    // -1.
    m_nPressedSpecial = entry.button;
    // Makes the buttons exclusive: for entry.button 372 only index 1 is checked and the others are
    // released.
    for (size_t i = 0; i < m_SpecialButtons.size(); ++i)
        if (m_SpecialButtons[i].GetSafeHwnd())
            m_SpecialButtons[i].SetCheck(int(371 + i) == entry.button ? 1 : 0);
    m_crSwatch = entry.color;
    ShowTexts("", "", LoadText(entry.caption));
    PaintSwatch();
}

// Blanks the three texts as well, so a caller has to call it before it shows its own.
void CTabColor::ClearSpecialSelection() {
    m_nPressedSpecial = 0;
    for (CMFCButton& button : m_SpecialButtons)
        if (button.GetSafeHwnd())
            button.SetCheck(0);
    ShowTexts("", "", "");
}

void CTabColor::ShowTexts(const CString& chartName, const CString& code, const CString& name) {
    SetText(IDC_CHART_NAME, chartName);
    SetText(IDC_CODE, code);
    SetText(IDC_THREAD_NAME, name);
}

void CTabColor::SetText(UINT id, const CString& text) {
    if (CWnd* item = GetDlgItem(int(id)))
        item->SetWindowText(text);
}

// Lists the charts again and finds the shown one by name, since its row may have moved: a chart
// added above it turns row 4 into row 5. A name that is gone leaves the combo without a selection.
void CTabColor::ReloadChartList() {
    m_bReloading = TRUE;
    CString shown;
    if (const int index = m_ChartCombo.GetCurSel(); index >= 0)
        m_ChartCombo.GetLBText(index, shown);
    FillChartCombo();
    int found = -1;
    for (int i = 0; i < m_ChartCombo.GetCount() && found < 0 && !shown.IsEmpty(); ++i) {
        CString text;
        m_ChartCombo.GetLBText(i, text);
        if (text == shown)
            found = i;
    }
    m_ChartCombo.SetCurSel(found);
    // Runs while m_bReloading is still set, because ShowTargetColor then refills a user chart even
    // if its row is already selected.
    UpdateFromSelection();
    m_bReloading = FALSE;
}

void CTabColor::OnToggleDetail() {
    CWaitCursor wait;
    m_bDetail = !m_bDetail;
    m_ThreadList.SetDetailView(m_bDetail);
    SetText(IDC_DETAIL, LoadText(m_bDetail ? IDS_TO_SWATCHES : IDS_TO_DETAIL));
    if (CWinApp* app = AfxGetApp())
        app->WriteProfileInt(kColorTabSection, "ColDlgViewDetail", m_bDetail);
}

// ---- window ----

BOOL CTabColor::PreTranslateMessage(MSG* msg) {
    // Enter and Escape neither close nor activate anything here.
    if (msg->message == WM_KEYDOWN && (msg->wParam == VK_RETURN || msg->wParam == VK_ESCAPE))
        return TRUE;
    return CPaneDialog::PreTranslateMessage(msg);
}

BOOL CTabColor::CanAcceptPane(const CBasePane* pane) const {
    return AcceptsAttrPane(pane);
}

BOOL CTabColor::CanBeDocked(CBasePane* target) const {
    if (!target)
        return FALSE;
    // Walks up the base classes, so a pane derived from one of the two tabs is accepted too.
    for (const CRuntimeClass* cls = target->GetRuntimeClass(); cls; cls = cls->m_pBaseClass)
        if (std::strcmp(cls->m_lpszClassName, "CTabTextAttr") == 0 ||
            std::strcmp(cls->m_lpszClassName, "CTabSewAttr") == 0)
            return TRUE;
    return FALSE;
}

// Stacks the controls upwards from the bottom edge and gives the thread list what is left. It
// returns early while the dialog's controls do not exist yet.
void CTabColor::OnSize(UINT type, int cx, int cy) {
    CPaneDialog::OnSize(type, cx, cy);
    if (!GetDlgItem(IDC_DETAIL))
        return;
    const int m = kColorTabMargin;
    CRect design = DlgItemRect(this, IDC_DESIGN_COLORS);
    // The first layout sets the height to 41; later ones keep the height the list has.
    const int designHeight = m_bFirstLayout ? 41 : design.Height();
    m_bFirstLayout = FALSE;
    // With cy 400 and a height of 41 the list spans 354 to 395. A separator 2 high then spans 347
    // to 349, and a toggle 20 high starts at 322.
    design = CRect(m, cy - m - designHeight, cx - m, cy - m);
    MoveDlgItemRect(this, IDC_DESIGN_COLORS, design);

    CRect separator = DlgItemRect(this, IDC_SEPARATOR);
    separator = CRect(m, design.top - m - separator.Height(), cx - m, design.top - m);
    MoveDlgItemRect(this, IDC_SEPARATOR, separator);

    const CRect toggle = DlgItemRect(this, IDC_DETAIL);
    const int toggleTop = separator.top - m - toggle.Height();
    MoveDlgItem(this, IDC_DETAIL, m, toggleTop);

    const CRect special = DlgItemRect(this, 373);
    const int specialTop = toggleTop - m - special.Height();
    MoveDlgItem(this, 374, m, specialTop);
    int right = cx - m;
    // Placed from right to left: with cx 300 and buttons 46 wide, 373 starts at 249, 372 at 198
    // and 371 at 147. Button 374 stands alone at the left margin.
    for (int id : {373, 372, 371}) {
        const CRect r = DlgItemRect(this, id);
        MoveDlgItem(this, id, right - r.Width(), specialTop);
        right -= r.Width() + m;
    }

    // The top edge stays and only the bottom follows the pane. In a pane too short for it,
    // std::max gives the list no height instead of a negative one.
    const CRect list = DlgItemRect(this, IDC_THREAD_LIST);
    MoveDlgItemRect(this, IDC_THREAD_LIST, CRect(m, list.top, cx - m, std::max(list.top, specialTop - m)));
}

// The pane's own face is its background; the swatch paints itself.
void CTabColor::OnPaint() {
    CPaintDC dc(this);
}

BOOL CTabColor::OnEraseBkgnd(CDC* dc) {
    return FillPaneBackground(this, dc, m_Env.paneBackColor ? m_Env.paneBackColor() : ::GetSysColor(COLOR_BTNFACE));
}

HBRUSH CTabColor::OnCtlColor(CDC* dc, CWnd* window, UINT kind) {
    if ((kind == CTLCOLOR_BTN || kind == CTLCOLOR_STATIC) && window) {
        char className[16] = {};
        ::GetClassName(window->GetSafeHwnd(), className, sizeof className);
        const bool isStatic = std::strcmp(className, "Static") == 0;
        if (isStatic || std::strcmp(className, "Button") == 0) {
            // Text is drawn transparent and the brush may be hollow, so without this fill an old
            // thread name would show through the new one. The swatch is left out because it paints
            // its own background.
            if (isStatic && window->GetDlgCtrlID() != int(IDC_SWATCH)) {
                CRect r;
                window->GetClientRect(&r);
                dc->FillSolidRect(&r, m_Env.paneBackColor ? m_Env.paneBackColor() : ::GetSysColor(COLOR_BTNFACE));
            }
            dc->SetBkMode(TRANSPARENT);
            // A missing callback or a null brush ends at the hollow brush, which paints nothing.
            if (m_Env.paneBrush)
                if (CBrush* brush = m_Env.paneBrush())
                    return HBRUSH(brush->GetSafeHandle());
            return HBRUSH(::GetStockObject(HOLLOW_BRUSH));
        }
    }
    return CPaneDialog::OnCtlColor(dc, window, kind);
}

// The swatch draws itself (m_Swatch's paint): a spool in the swatch colour while a target's
// colour or a special entry is shown, else the pane's background.
void CTabColor::PaintSwatch() {
    if (m_Swatch.GetSafeHwnd())
        m_Swatch.Invalidate(TRUE);
}

void CTabColor::PaintSwatchControl(CDC* dc) {
    CRect rect;
    m_Swatch.GetClientRect(&rect);
    // Decided afresh at each paint from the model and the pressed button, so a change to either
    // shows only after PaintSwatch or another repaint.
    if (m_Model.GetTargetColor() == -1 && m_nPressedSpecial == 0) {
        dc->FillSolidRect(&rect, m_Env.paneBackColor ? m_Env.paneBackColor() : ::GetSysColor(COLOR_BTNFACE));
        return;
    }
    DrawSwatch(dc, rect);
}

void CTabColor::DrawSwatch(CDC* dc, const CRect& rect) {
    DrawSpoolPicture(dc, rect, m_crSwatch);
}
