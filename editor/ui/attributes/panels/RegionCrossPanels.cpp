/*
 * Two attribute panels edit cross stitching in regions: one its size, the other its times value,
 * picked from a short fixed list. The size panel keeps two views of one quantity, a length and a
 * count per inch, and turns each into the other as the user types, drags the slider or restores
 * the default. Values come in through PushValue with a pointer to a defined flag, where 0 means a
 * mixed selection, and are read back through PullValue. An edit by the user sets that flag to 1
 * before NotifyChange tells the pane. Handlers that write into a sibling control rely on guards,
 * such as the checked mode or the writing flag, so that the two views do not answer each other
 * endlessly.
 */
#include "editor/ui/attributes/panels/RegionCrossPanels.h"

#include "geometry/Units.h"

#include "editor/ui/attributes/pane/TabSewAttr.h"
#include "editor/model/attrrules/sewing/SewAttrSet.h"
#include "geometry/EMath.h"

#include "platform/core/strings/Numbers.h"
#include "platform/gdi/dc/DC.h"
#include "platform/gdi/dc/ClientDC.h"
#include "platform/ui/controls/ScrollBar.h"
#include "platform/ui/dialogs/DataExchange.h"
#include "platform/ui/messages/ControlMessages.h"
#include "platform/ui/messages/MessageMap.h"
#include "platform/ui/messages/Messages.h"
#include "platform/ui/resources/Resources.h"
#include "platform/ui/windows/Styles.h"

#include <cstdlib>

namespace RegionCrossPanels {

namespace {

// Limits are whole numbers in steps of the last decimal shown, the same scale the slider uses: 15
// with one decimal is 1.5. The last number of a row is the string id of the unit. SizeRangeOf
// relies on millimetres coming first and inches second.
const SizeRange kCrossSizeRanges[2] = {
    {15, 50, 1, 841}, // 1.5 to 5.0 mm
    {6, 20, 2, 842},  // 0.06 to 0.20 in
};

// The order here is the order of the combo box entries, since TimesIndex and TimesOfIndex
// translate by position.
const TimesItem kCrossTimesItems[] = {{2, 390}, {4, 391}, {6, 392}};

// Turns a stored limit into a real size by dividing by ten for each decimal: 6 with two decimals
// gives 0.06.
float CrossRangeEnd(const SizeRange& range, int end) {
    float scale = 1.0f;
    for (int i = 0; i < range.decimals; ++i)
        scale *= 10.0f;
    return float(end) / scale;
}

} // namespace

const SizeRange& SizeRangeOf(bool inch) {
    return kCrossSizeRanges[inch ? 1 : 0];
}

// Crosses per inch at the largest size: 25.4 / 5.0 = 5.08, so 5. Both count limits are worked out
// in millimetres yet hold for inches too, as 1 / 0.20 is 5 and 1 / 0.06 = 16.67 rounds to 17.
int CountMin() {
    return CEMath::round(Units::kMmPerInch / 5.0);
}

// The constant is 25.4 / 1.5, the count at the smallest size, and rounds to 17.
int CountMax() {
    return CEMath::round(float(16.933332));
}

int CountFromSize(float size, bool inch) {
    // Written as a negated comparison so that zero, negative and NaN sizes all give 0, a count
    // below CountMin, without reaching the division.
    if (!(size > 0.0f))
        return 0;
    return inch ? CEMath::round(1.0 / double(size)) : CEMath::round(Units::kMmPerInch / double(size));
}

// The inverse of CountFromSize, held to the size range because the limits of the count are
// rounded. In millimetres, 10 gives 2.54, while 17 gives 1.494 and is raised to 1.5, and 5 gives
// 5.08 and is lowered to 5.0.
float SizeFromCount(int count, bool inch) {
    const SizeRange& range = SizeRangeOf(inch);
    const float low = CrossRangeEnd(range, range.min), high = CrossRangeEnd(range, range.max);
    float size = inch ? float(1.0 / double(count)) : float(Units::kMmPerInch / double(count));
    if (size < low)
        size = low;
    if (size > high)
        size = high;
    return size;
}

std::span<const TimesItem> TimesItems() {
    return kCrossTimesItems;
}

// Answers -1 for a value that is not in the table, which SetTimes passes on to the combo box as
// "no selection".
int TimesIndex(int times) {
    for (size_t i = 0; i < std::size(kCrossTimesItems); ++i)
        if (kCrossTimesItems[i].times == times)
            return int(i);
    return -1;
}

int TimesOfIndex(int index) {
    return index >= 0 && index < int(std::size(kCrossTimesItems)) ? kCrossTimesItems[size_t(index)].times
                                                                   : -1;
}

} // namespace RegionCrossPanels

namespace {

CRect CrossItemRect(CWnd& dialog, int id) {
    CRect r;
    if (CWnd* item = dialog.GetDlgItem(id)) {
        item->GetWindowRect(&r);
        dialog.ScreenToClient(&r);
    }
    return r;
}

} // namespace

// ---- the size ----

IMPLEMENT_DYNAMIC(CRegionCrossSize, CAttrBaseDialog)

BEGIN_MESSAGE_MAP(CRegionCrossSize, CAttrBaseDialog)
ON_BN_CLICKED(CAttrBaseDialog::IDC_DEFAULT, &CRegionCrossSize::OnDefaultButton)
ON_BN_CLICKED(CRegionCrossSize::IDC_SIZE_MODE, &CRegionCrossSize::OnSizeModeClicked)
ON_BN_CLICKED(CRegionCrossSize::IDC_COUNT_MODE, &CRegionCrossSize::OnCountModeClicked)
ON_EN_CHANGE(CAttrBaseDialog::IDC_EDIT, &CRegionCrossSize::OnSizeChange)
ON_EN_CHANGE(CRegionCrossSize::IDC_COUNT, &CRegionCrossSize::OnCountChange)
ON_EN_SETFOCUS(CAttrBaseDialog::IDC_EDIT, &CRegionCrossSize::OnEditSetFocus)
ON_EN_SETFOCUS(CRegionCrossSize::IDC_COUNT, &CRegionCrossSize::OnEditSetFocus)
ON_WM_HSCROLL()
ON_WM_PAINT()
END_MESSAGE_MAP()

CRegionCrossSize::CRegionCrossSize(CWnd* parent) : CAttrBaseDialog(TRUE, IDD, parent) {
    CreatePanel();
}

BOOL CRegionCrossSize::OnInitDialog() {
    CAttrBaseDialog::OnInitDialog();
    SetItemFont(IDC_CAPTION, TRUE, 0);
    SetDefaultButtonIcon(IDC_DEFAULT);
    // Taken before ApplyDisplayMode first moves the button, because expert mode puts it back at
    // this place and beginner mode keeps its left edge.
    m_DefaultButtonRect = CrossItemRect(*this, IDC_DEFAULT);
    // The limits must be known before a size arrives: UpdateCountFromSize and OnCountChange both
    // test against them.
    m_nCountMin = RegionCrossPanels::CountMin();
    m_nCountMax = RegionCrossPanels::CountMax();
    m_spinCount.SetRange32(m_nCountMin, m_nCountMax);
    CheckDlgButton(IDC_SIZE_MODE, BST_CHECKED);
    CheckDlgButton(IDC_COUNT_MODE, BST_UNCHECKED);
    EnableCountControls(FALSE);
    m_editSize.m_pNotifyWnd = m_pPane;
    m_editSize.m_pIgnoreWnd = nullptr;
    m_editCount.m_pNotifyWnd = m_pPane;
    m_editCount.m_pIgnoreWnd = nullptr;
    ApplyUnit();
    return TRUE;
}

void CRegionCrossSize::DoDataExchange(CDataExchange* dx) {
    CAttrBaseDialog::DoDataExchange(dx);
    DDX_Control(dx, IDC_SIZE_MODE, m_radioSize);
    DDX_Control(dx, IDC_COUNT_MODE, m_radioCount);
    DDX_Control(dx, IDC_EDIT, m_editSize);
    DDX_Control(dx, IDC_SPIN, m_spinSize);
    DDX_Control(dx, IDC_COUNT, m_editCount);
    DDX_Control(dx, IDC_COUNT_SPIN, m_spinCount);
    DDX_Control(dx, IDC_SLIDER, m_slider);
    DDX_Control(dx, IDC_END_LEFT, m_EndIcons[0]);
    DDX_Control(dx, IDC_END_RIGHT, m_EndIcons[1]);
    // Checking applies only when saving, and only to a panel that is visible, enabled and holds
    // one common size. A mixed selection is let through, as there is no single value to check.
    if (!dx->m_bSaveAndValidate || !m_pDefined || !*m_pDefined || !IsWindowEnabled() || !IsWindowVisible())
        return;
    // The count is pulled into its range and never fails the exchange; only a size the edit
    // rejects does.
    if (!m_bSizeMode) {
        m_nCount = m_nCount < m_nCountMin ? m_nCountMin : m_nCount > m_nCountMax ? m_nCountMax : m_nCount;
        return;
    }
    if (!m_editSize.UpdateData(TRUE))
        dx->Fail();
}

void CRegionCrossSize::EnableSizeControls(BOOL enable) {
    for (int id : {IDC_EDIT, IDC_SPIN, IDC_UNIT})
        if (CWnd* item = GetDlgItem(id))
            item->EnableWindow(enable);
}

void CRegionCrossSize::EnableCountControls(BOOL enable) {
    for (int id : {IDC_COUNT, IDC_COUNT_SPIN, IDC_COUNT_LABEL})
        if (CWnd* item = GetDlgItem(id))
            item->EnableWindow(enable);
}

// Edit, spin button and slider share the same whole-number limits, so all three have to be set
// again together when the unit changes.
void CRegionCrossSize::ApplyUnit() {
    const RegionCrossPanels::SizeRange& range = RegionCrossPanels::SizeRangeOf(InchUnit() != 0);
    m_editSize.SetFormat(range.min, range.max, range.decimals);
    if (m_spinSize.GetSafeHwnd())
        m_spinSize.SetRange(short(range.min), short(range.max));
    if (m_slider.GetSafeHwnd())
        m_slider.SetRange(range.min, range.max, FALSE);
    SetItemText(IDC_UNIT, range.unitString);
}

void CRegionCrossSize::WriteCount(const CString& text) {
    if (!m_editCount.GetSafeHwnd())
        return;
    // Setting an edit's text sends EN_CHANGE before the call returns. The flag makes OnCountChange
    // ignore it, so a count derived from the size is not converted back and does not alter that
    // size by rounding.
    m_bWritingCount = true;
    m_editCount.SetWindowText(text);
    m_bWritingCount = false;
}

// Works from the text of the size edit, not its stored value, so it follows half-typed input. An
// empty text clears the count; a size whose count falls outside the limits leaves the shown count
// alone, though m_nCount still takes the new number. For example, 2.5 mm gives 10.16 and shows 10.
void CRegionCrossSize::UpdateCountFromSize() {
    CString text;
    if (m_editSize.GetSafeHwnd())
        m_editSize.GetWindowText(text);
    if (text.IsEmpty())
        WriteCount("");
    const float size = float(std::atof(text.GetString()));
    m_nCount = RegionCrossPanels::CountFromSize(size, InchUnit() != 0);
    if (size > 0.0f && m_nCount >= m_nCountMin && m_nCount <= m_nCountMax) {
        CString count;
        count.Format("%d", m_nCount);
        WriteCount(count);
    }
}

void CRegionCrossSize::SetSize(float size, int* defined) {
    if (defined && *defined == 0) {
        // The flag is detached while the controls are filled, so a change handler that runs
        // meanwhile cannot mark the mixed value as defined. It is attached again afterwards, and
        // the label then reads "---".
        m_pDefined = nullptr;
        m_editSize.SetValue(size, FALSE);
        WriteCount("");
        SyncSlider(size);
        m_pDefined = defined;
        UpdateValueLabel();
        return;
    }
    // A null pointer means "keep the flag already attached", which RestoreDefault relies on.
    if (defined)
        m_pDefined = defined;
    m_editSize.SetValue(size, TRUE);
    UpdateCountFromSize();
    SyncSlider(size);
}

void CRegionCrossSize::SyncSlider(float size) {
    double scale = 1.0;
    for (int i = 0; i < m_editSize.m_nDecimals; ++i)
        scale *= 10.0;
    // Adding 0.5 before the cut to int rounds to the nearest step: 0.12 in may be held as slightly
    // less than 12 hundredths and still lands on 12.
    if (m_slider.GetSafeHwnd())
        m_slider.SetPos(int(double(size) * scale + 0.5));
    UpdateValueLabel();
}

void CRegionCrossSize::UpdateValueLabel() {
    CString unit;
    GetDlgItemText(IDC_UNIT, unit);
    CString label;
    if (!m_pDefined || *m_pDefined == 0) {
        label.Format("--- %s", unit.GetString());
    } else {
        CString format;
        // Builds the format in two passes: with one decimal the first yields "%.1f %s", the
        // literal "%s" being handed through as an argument for the unit.
        format.Format("%%.%df %s", m_editSize.m_nDecimals, "%s");
        label.Format(format.GetString(), double(m_editSize.m_fValue), unit.GetString());
    }
    if (GetDlgItem(IDC_VALUE))
        SetDlgItemText(IDC_VALUE, label);
}

void CRegionCrossSize::OnSizeChange() {
    // In count mode the size edit is written by OnCountChange or the slider. Going on here would
    // overwrite the count while the user is typing it.
    if (!IsDlgButtonChecked(IDC_SIZE_MODE))
        return;
    UpdateCountFromSize();
    if (m_pDefined)
        *m_pDefined = 1;
    SelectHint();
    NotifyChange(TRUE);
}

void CRegionCrossSize::OnCountChange() {
    if (m_bWritingCount || !m_editCount.GetSafeHwnd() || !IsDlgButtonChecked(IDC_COUNT_MODE))
        return;
    CString text;
    m_editCount.GetWindowText(text);
    // The fallback lies just below the range, so a number too large for an int is turned away by
    // the test below.
    m_nCount = LeadingInt(text.Std(), m_nCountMin - 1); // beyond an int is beyond the range
    SelectHint();
    // An empty count, or one no cross size answers, leaves the size, its text and its flag as
    // they were: applying it would hold a mixed size to the range's end on every selected region.
    if (text.IsEmpty() || m_nCount < m_nCountMin || m_nCount > m_nCountMax)
        return;
    // A count of 10 sets 2.54 mm. While typing 12, the first digit alone is below the minimum and
    // changes nothing.
    m_editSize.SetValue(RegionCrossPanels::SizeFromCount(m_nCount, InchUnit() != 0), TRUE);
    if (m_pDefined)
        *m_pDefined = 1;
    SyncSlider(m_editSize.m_fValue);
    NotifyChange(TRUE);
}

void CRegionCrossSize::OnSizeModeClicked() {
    // m_bSizeMode still names the mode being left, so the exchange checks that mode's input. It
    // may change only after success; on failure the radio buttons, which have already switched,
    // are set back.
    if (UpdateData(TRUE)) {
        m_bSizeMode = TRUE;
        EnableSizeControls(TRUE);
        EnableCountControls(FALSE);
        return;
    }
    CheckDlgButton(IDC_SIZE_MODE, BST_UNCHECKED);
    CheckDlgButton(IDC_COUNT_MODE, BST_CHECKED);
}

void CRegionCrossSize::OnCountModeClicked() {
    if (UpdateData(TRUE)) {
        m_bSizeMode = FALSE;
        EnableSizeControls(FALSE);
        EnableCountControls(TRUE);
        return;
    }
    CheckDlgButton(IDC_SIZE_MODE, BST_CHECKED);
    CheckDlgButton(IDC_COUNT_MODE, BST_UNCHECKED);
}

void CRegionCrossSize::OnEditSetFocus() {
    SelectHint();
    RepaintPane();
}

void CRegionCrossSize::OnHScroll(UINT code, UINT pos, CScrollBar* bar) {
    CWnd* from = bar;
    if (from && from->GetSafeHwnd() == m_slider.GetSafeHwnd()) {
        // Dragging gives a mixed selection one common size, and the flag has to say so before the
        // label is rewritten, or it would still show "---".
        if (m_pDefined)
            *m_pDefined = 1;
        double scale = 1.0;
        for (int i = 0; i < m_editSize.m_nDecimals; ++i)
            scale *= 10.0;
        // In size mode the edit's change takes it further; in count mode the count follows here.
        m_editSize.SetValue(float(double(m_slider.GetPos()) / scale), TRUE);
        UpdateValueLabel();
        if (!IsDlgButtonChecked(IDC_SIZE_MODE)) {
            UpdateCountFromSize();
            SelectHint();
            NotifyChange(TRUE);
        }
    }
    CAttrBaseDialog::OnHScroll(code, pos, bar);
}

void CRegionCrossSize::RestoreDefault() {
    if (CTabSewAttr* pane = m_pPane) {
        const CSewAttrPaneCore& core = pane->Core();
        // The defaults are kept as whole numbers, hundredths of an inch or tenths of a millimetre:
        // 25 in the latter is 2.5 mm.
        const float size = InchUnit() ? float(core.SewAttrSet.GetNumber("PathRegionCrossSize100_inch")) / 100.0f
                                       : float(core.SewAttrSet.GetNumber("PathRegionCrossSize10_mm")) / 10.0f;
        SetSize(size, nullptr);
    }
    UpdateCountFromSize();
    SelectHint();
    NotifyChange(TRUE);
}

void CRegionCrossSize::ShowEdit(int nCmdShow) {
    for (int id : {IDC_SIZE_MODE, IDC_COUNT_MODE, IDC_EDIT, IDC_SPIN, IDC_UNIT, IDC_COUNT, IDC_COUNT_SPIN,
                   IDC_COUNT_LABEL})
        if (CWnd* item = GetDlgItem(id))
            item->ShowWindow(nCmdShow);
}

void CRegionCrossSize::ShowSlider(int nCmdShow) {
    for (int id : {IDC_SLIDER, IDC_VALUE, IDC_END_LEFT, IDC_END_RIGHT})
        if (CWnd* item = GetDlgItem(id))
            item->ShowWindow(nCmdShow);
}

void CRegionCrossSize::ApplyDisplayMode() {
    CWnd* button = GetDlgItem(IDC_DEFAULT);
    if (ExpertMode()) {
        ShowSlider(SW_HIDE);
        ShowEdit(SW_SHOW);
        if (button)
            button->SetWindowPos(nullptr, m_DefaultButtonRect.left, m_DefaultButtonRect.top, 0, 0,
                                 SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    } else {
        // The slider is brought in line with the edit before it is shown, but only once a flag has
        // been attached by a pushed value.
        if (m_pDefined)
            SyncSlider(m_editSize.m_fValue);
        ShowEdit(SW_HIDE);
        ShowSlider(SW_SHOW);
        // The button moves level with the slider, since the row it normally sits in is hidden in
        // this mode.
        if (button)
            button->SetWindowPos(nullptr, m_DefaultButtonRect.left, CrossItemRect(*this, IDC_SLIDER).top, 0, 0,
                                 SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    }
    RecalcLayout();
}

// The panel is made just tall enough for the lowest control of the current mode, then the
// enclosing panel lays itself out again to suit the new height. Call it after the mode has
// changed, as it reads ExpertMode afresh.
void CRegionCrossSize::RecalcLayout() {
    if (!GetSafeHwnd())
        return;
    CRect own;
    GetWindowRect(&own);
    const int height = ExpertMode() ? CrossItemRect(*this, IDC_COUNT).bottom + 4
                                        : CrossItemRect(*this, IDC_SLIDER).bottom + 3;
    SetWindowPos(nullptr, 0, 0, own.Width(), height, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
    if (auto* parent = dynamic_cast<CAttrBaseDialog*>(GetParent()))
        parent->RecalcLayout();
}

void CRegionCrossSize::OnPaint() {
    // Must be constructed even when expert mode draws nothing: it validates the update region,
    // without which Windows would keep sending WM_PAINT.
    CPaintDC dc(this);
    if (ExpertMode())
        return;
    // Loaded once: a new icon repaints its static, which must not paint the panel again.
    const UINT ids[2] = {kSmallIcon, kLargeIcon};
    for (int i = 0; i < 2; ++i)
        if (m_EndIcons[i].GetSafeHwnd() && !m_EndIcons[i].GetOwnedIcon())
            m_EndIcons[i].SetIcon(AfxGetResourceHandle(), WORD(ids[i]));
}

BOOL CRegionCrossSize::PushValue(SewAttrField field, const SewAttrPanelValue& value, int* defined) {
    if (field != SewAttrField::RegionCrossSize)
        return FALSE;
    SetSize(value.AsFloat(), defined);
    return TRUE;
}

BOOL CRegionCrossSize::PullValue(SewAttrField field, SewAttrPanelValue& value) {
    if (field != SewAttrField::RegionCrossSize)
        return FALSE;
    value.measure = GetSize();
    // The whole number drops the fraction, so 2.5 becomes 2; the exact size is in measure.
    value.number = int(value.measure);
    return TRUE;
}

// ---- the times ----

IMPLEMENT_DYNAMIC(CRegionCrossTimes, CAttrBaseDialog)

BEGIN_MESSAGE_MAP(CRegionCrossTimes, CAttrBaseDialog)
ON_CBN_SELCHANGE(CRegionCrossTimes::IDC_LIST, &CRegionCrossTimes::OnSelChange)
ON_CBN_DROPDOWN(CRegionCrossTimes::IDC_LIST, &CRegionCrossTimes::OnListHint)
ON_CBN_CLOSEUP(CRegionCrossTimes::IDC_LIST, &CRegionCrossTimes::OnListHint)
END_MESSAGE_MAP()

CRegionCrossTimes::CRegionCrossTimes(CWnd* parent) : CAttrBaseDialog(TRUE, IDD, parent) {
    CreatePanel();
}

BOOL CRegionCrossTimes::OnInitDialog() {
    CAttrBaseDialog::OnInitDialog();
    SetItemFont(IDC_CAPTION, TRUE, 0);
    // Entries go in by table order, and the index arithmetic holds only if the list keeps that
    // order, so the combo box must not have the sort style.
    for (const RegionCrossPanels::TimesItem& item : RegionCrossPanels::TimesItems()) {
        CString text;
        text.LoadString(item.stringId);
        m_combo.AddString(text);
    }
    return TRUE;
}

void CRegionCrossTimes::DoDataExchange(CDataExchange* dx) {
    CAttrBaseDialog::DoDataExchange(dx);
    DDX_Control(dx, IDC_LIST, m_combo);
}

// A mixed selection or a value outside the table clears the choice. Recording the index, -1
// included, lets OnSelChange recognise the next pick as a change. A null pointer keeps the flag
// attached earlier.
void CRegionCrossTimes::SetTimes(int times, int* defined) {
    int index = RegionCrossPanels::TimesIndex(times);
    if (defined) {
        m_pDefined = defined;
        if (*defined == 0)
            index = -1;
    }
    m_combo.SetCurSel(index);
    m_nLastIndex = index;
}

// Gives -1 when nothing is selected or the control has no window yet, and PullValue hands that on
// as it is.
int CRegionCrossTimes::GetTimes() const {
    return RegionCrossPanels::TimesOfIndex(m_combo.GetSafeHwnd() ? m_combo.GetCurSel() : -1);
}

void CRegionCrossTimes::OnSelChange() {
    SelectHint();
    const int index = m_combo.GetCurSel();
    // Picking the entry already chosen only repaints the pane and sends no change. After a mixed
    // selection the last index is -1, so whichever entry is picked counts as new.
    if (index == m_nLastIndex) {
        RepaintPane();
        return;
    }
    if (m_pDefined)
        *m_pDefined = 1;
    NotifyChange(FALSE);
    m_nLastIndex = index;
}

void CRegionCrossTimes::OnListHint() {
    SelectHint();
    RepaintPane();
}

BOOL CRegionCrossTimes::PushValue(SewAttrField field, const SewAttrPanelValue& value, int* defined) {
    if (field != SewAttrField::RegionCrossTime)
        return FALSE;
    SetTimes(value.number, defined);
    return TRUE;
}

BOOL CRegionCrossTimes::PullValue(SewAttrField field, SewAttrPanelValue& value) {
    if (field != SewAttrField::RegionCrossTime)
        return FALSE;
    value.number = GetTimes();
    value.measure = float(value.number);
    value.isNumber = true;
    return TRUE;
}
