/*
 * Edits the feathering of a block's upper and lower edge: whether it is used, its pattern and its
 * maximum length. One panel class serves both edges, and a table row gives it the fields, texts
 * and stored keys of its edge; a foldable group creates the two and stacks them. The pane's values
 * arrive with a pointer to a flag that is 0 for a mixed selection, and the handlers for user
 * changes set it to 1 before they notify the pane. Use and length travel through PushValue and
 * PullValue, the pattern through SetPattern. The preview is drawn from the pattern and from its
 * own enabled state, so changes to either must redraw it.
 */
#include "editor/ui/attributes/panels/RegionFeatherPanels.h"

#include "editor/ui/attributes/panels/FeatherBrowse.h"

#include "editor/ui/attributes/pane/TabSewAttr.h"
#include "editor/model/attrrules/sewing/SewAttrSet.h"
#include "editor/model/attrsets/AttrSetKeys.h"

#include "platform/gdi/dc/ClientDC.h"
#include "platform/gdi/dc/DC.h"
#include "platform/gdi/objects/Brush.h"
#include "platform/gdi/objects/Pen.h"
#include "platform/gdi/objects/SysColors.h"
#include "platform/ui/dialogs/DataExchange.h"
#include "platform/ui/messages/Ids.h"
#include "platform/ui/messages/ControlMessages.h"
#include "platform/ui/messages/MessageMap.h"
#include "platform/ui/messages/Messages.h"
#include "platform/ui/windows/Styles.h"

#include <algorithm>

namespace RegionFeatherPanels {

namespace {

using F = SewAttrField;

// RowOf takes the upper edge from index 0 and the lower from index 1, so the order is fixed. The
// two keys hold the default length in tenths of a millimetre and in hundredths of an inch.
const EdgeRow kFeatherEdges[] = {
    {TRUE, 65, 66, 7186, F::BlockFeatherTop, F::BlockFeatherTopPat, F::BlockFeatherTopMaxLen,
     "PunchBlockFeatherTopMaxLen10_mm", "PunchBlockFeatherTopMaxLen100_inch"},
    {FALSE, 67, 68, 7187, F::BlockFeatherBot, F::BlockFeatherBotPat, F::BlockFeatherBotMaxLen,
     "PunchBlockFeatherBotMaxLen10_mm", "PunchBlockFeatherBotMaxLen100_inch"},
};

const LengthRange kFeatherLengthRanges[2] = {
    {2, 1000, 1, 841}, // 0.2 to 100.0 mm
    {1, 394, 2, 842},  // 0.01 to 3.94 in
};

} // namespace

std::span<const EdgeRow> Rows() {
    return kFeatherEdges;
}

const EdgeRow& RowOf(BOOL top) {
    return kFeatherEdges[top ? 0 : 1];
}

const LengthRange& MaxLengthRange(bool inch) {
    return kFeatherLengthRanges[inch ? 1 : 0];
}

// The value is a percentage of the height, cut to whole pixels. With topY 0 and bottom 40, a value
// of 25 reaches 10 pixels: from 40 up to 30 for the upper edge, from 0 down to 10 for the lower. A
// disabled preview gets full height lines whatever the values. Index 23 lies at x 94, still inside
// the 96 pixels.
PreviewLine PreviewLineOf(int index, int value, BOOL top, BOOL enabled, int topY, int bottom) {
    const int x = 2 + 4 * index;
    const int reach = value * (bottom - topY) / 100;
    if (top)
        return {x, bottom, enabled ? bottom - reach : topY};
    return {x, topY, enabled ? topY + reach : bottom};
}

} // namespace RegionFeatherPanels

// ---- one edge ----

IMPLEMENT_DYNAMIC(CRegionFeatherTB, CAttrBaseDialog)

BEGIN_MESSAGE_MAP(CRegionFeatherTB, CAttrBaseDialog)
ON_BN_CLICKED(CRegionFeatherTB::IDC_USE, &CRegionFeatherTB::OnUseClicked)
ON_BN_CLICKED(CAttrBaseDialog::IDC_BROWSE, &CRegionFeatherTB::OnBrowseClicked)
ON_STN_CLICKED(CRegionFeatherTB::IDC_PREVIEW, &CRegionFeatherTB::OnBrowseClicked)
ON_BN_CLICKED(CAttrBaseDialog::IDC_DEFAULT, &CRegionFeatherTB::OnDefaultButton)
ON_EN_CHANGE(CAttrBaseDialog::IDC_EDIT, &CRegionFeatherTB::OnMaxLengthChange)
ON_EN_SETFOCUS(CAttrBaseDialog::IDC_EDIT, &CRegionFeatherTB::OnMaxLengthSetFocus)
ON_WM_PAINT()
END_MESSAGE_MAP()

CRegionFeatherTB::CRegionFeatherTB(BOOL top, CWnd* parent)
    : CAttrBaseDialog(TRUE, IDD, parent), m_bTop(top ? 1 : 0), m_Row(RegionFeatherPanels::RowOf(top)) {
    // The feather pattern browser, drawn from this panel's edge (the upper edge's bars rise from
    // the bottom); tests give their own runner.
    m_RunBrowser = [](CWnd* owner, CFeatherPat& pattern, BOOL fromTop) -> INT_PTR {
        CFeatherBrowse browse(owner);
        // The browser works on its own copy, and the caller's pattern is written only on IDOK, so
        // a cancelled dialog changes nothing.
        browse.m_featherPat = pattern;
        browse.m_bFromBottom = fromTop ? 1 : 0;
        const INT_PTR result = browse.DoModal();
        if (result == IDOK)
            pattern = browse.m_featherPat;
        return result;
    };
    CreatePanel();
}

BOOL CRegionFeatherTB::OnInitDialog() {
    CAttrBaseDialog::OnInitDialog();
    SetDefaultButtonIcon(IDC_DEFAULT);
    SetBrowseButtonIcon(IDC_BROWSE);
    SetItemText(IDC_USE, m_Row.useText);
    // The preview's client area is exactly 96 pixels wide: a pattern of 24 values, 4 apart.
    CRect window, client;
    m_preview.GetWindowRect(&window);
    ScreenToClient(&window);
    m_preview.GetClientRect(&client);
    // The difference is added to the window's width, which keeps the border: a client width of 90
    // gives 6. The controls listed below move by the same amount to keep their distance; a
    // negative difference moves them left.
    const int grow = kPreviewWidth - client.Width();
    // The callback holds a pointer to this panel, so it may be called only while the panel lives.
    m_preview.m_Paint = [this](CDC* dc) { PaintPatternPreview(dc); };
    m_preview.SetWindowPos(nullptr, 0, 0, window.Width() + grow, window.Height(),
                           SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    for (int id : {IDC_EDIT, IDC_SPIN, IDC_UNIT, IDC_DEFAULT})
        if (CWnd* item = GetDlgItem(id)) {
            CRect r;
            item->GetWindowRect(&r);
            ScreenToClient(&r);
            item->SetWindowPos(nullptr, r.left + grow, r.top, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
        }
    m_editMaxLen.m_pNotifyWnd = m_pPane;
    m_editMaxLen.m_pIgnoreWnd = nullptr;
    ApplyUnit();
    return TRUE;
}

void CRegionFeatherTB::DoDataExchange(CDataExchange* dx) {
    CAttrBaseDialog::DoDataExchange(dx);
    DDX_Control(dx, IDC_USE, m_checkUse);
    DDX_Control(dx, IDC_EDIT, m_editMaxLen);
    DDX_Control(dx, IDC_SPIN, m_spinMaxLen);
    DDX_Control(dx, IDC_PREVIEW, m_preview);
    // A mixed length is not validated, since the edit then holds no value meant for the selection.
    if (dx->m_bSaveAndValidate && m_pMaxLenDefined && *m_pMaxLenDefined)
        if (!m_editMaxLen.UpdateData(TRUE))
            dx->Fail();
}

// The range is in units of the last shown decimal, so edit and spin take the same numbers. Both
// ranges fit the short values that the spin's SetRange takes, the largest being 1000.
void CRegionFeatherTB::ApplyUnit() {
    const RegionFeatherPanels::LengthRange& range = RegionFeatherPanels::MaxLengthRange(InchUnit() != 0);
    m_editMaxLen.SetFormat(range.min, range.max, range.decimals);
    if (m_spinMaxLen.GetSafeHwnd())
        m_spinMaxLen.SetRange(short(range.min), short(range.max));
    SetItemText(IDC_UNIT, range.unitString);
}

void CRegionFeatherTB::EnableFeatherControls(BOOL enable) {
    for (int id : {IDC_BROWSE, IDC_PREVIEW, IDC_EDIT, IDC_SPIN, IDC_UNIT, IDC_DEFAULT})
        if (CWnd* item = GetDlgItem(id))
            item->EnableWindow(enable);
    // The preview's looks follow its enabling.
    DrawPatternPreview();
}

void CRegionFeatherTB::SetUseFeather(BOOL use, int* defined) {
    if (defined)
        m_pUseDefined = defined;
    // The stored flag decides, also when no new pointer came. A mixed use shows an unchecked box
    // but leaves the other controls enabled, so pattern and length can still be edited over such a
    // selection.
    if (m_pUseDefined && *m_pUseDefined == 0) {
        m_checkUse.SetCheck(BST_UNCHECKED);
        EnableFeatherControls(TRUE);
    } else {
        m_checkUse.SetCheck(use ? BST_CHECKED : BST_UNCHECKED);
        EnableFeatherControls(use != 0);
    }
    if (GetSafeHwnd())
        RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE);
}

BOOL CRegionFeatherTB::GetUseFeather() const {
    return m_checkUse.GetSafeHwnd() && m_checkUse.GetCheck() == BST_CHECKED;
}

// The pattern is copied into the panel. A null flag pointer keeps the earlier one.
void CRegionFeatherTB::SetPattern(const CFeatherPat& pattern, int* defined) {
    m_pattern = pattern;
    if (defined)
        m_pPatternDefined = defined;
    if (GetSafeHwnd())
        RedrawWindow(nullptr, nullptr, RDW_INVALIDATE);
    DrawPatternPreview();
}

void CRegionFeatherTB::SetMaxLength(float length, int* defined) {
    if (defined && *defined == 0) {
        // With the pointer taken away, a change message from the edit cannot mark the mixed length
        // as defined in OnMaxLengthChange.
        m_pMaxLenDefined = nullptr;
        m_editMaxLen.SetValue(length, FALSE);
        m_pMaxLenDefined = defined;
        return;
    }
    if (defined)
        m_pMaxLenDefined = defined;
    m_editMaxLen.SetValue(length, TRUE);
}

void CRegionFeatherTB::DrawPatternPreview() {
    if (m_preview.GetSafeHwnd())
        m_preview.RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
}

// Enabled, the preview is white with black lines; disabled, it has the panel's background with
// dark shadow lines.
void CRegionFeatherTB::PaintPatternPreview(CDC* dc) {
    CRect r;
    m_preview.GetClientRect(&r);
    r.right -= 1;
    r.bottom -= 1;
    r.top = 0;
    const BOOL enabled = m_preview.IsWindowEnabled();
    CBrush fill(enabled ? RGB(255, 255, 255) : m_BackColour);
    dc->FillRect(&r, &fill);
    CPen shadow(PS_SOLID, 1, GetSysColor(COLOR_3DDKSHADOW));
    CGdiObject* old = enabled ? dc->SelectStockObject(BLACK_PEN) : static_cast<CGdiObject*>(dc->SelectObject(&shadow));
    // LineTo leaves out its end point, so a value of 0 draws nothing in an enabled preview.
    for (INT_PTR i = 0; i < m_pattern.GetSize(); ++i) {
        const RegionFeatherPanels::PreviewLine line =
            RegionFeatherPanels::PreviewLineOf(int(i), int(m_pattern[i]), m_bTop, enabled, r.top, r.bottom);
        dc->MoveTo(line.x, line.y0);
        dc->LineTo(line.x, line.y1);
    }
    // The former pen goes back before the shadow pen is destroyed, because GDI cannot delete a pen
    // that is still selected.
    dc->SelectObject(old);
}

void CRegionFeatherTB::OnPaint() {
    // The paint DC is made before the early return, since it validates the window; without it
    // Windows would keep sending paint messages.
    CPaintDC dc(this);
    if (!m_preview.GetSafeHwnd())
        return;
    CRect r;
    m_preview.GetWindowRect(&r);
    ScreenToClient(&r);
    // The arrow stands 5 pixels right of the preview and runs from its bottom to its top for both
    // edges.
    DrawVertArrow(&dc, r.right + 5, r.bottom - 1, r.right + 5, r.top, !m_preview.IsWindowEnabled());
}

void CRegionFeatherTB::OnUseClicked() {
    RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE);
    EnableFeatherControls(GetUseFeather());
    // A mixed use is defined by the click, so that the pane applies it to the selection.
    if (m_pUseDefined)
        *m_pUseDefined = 1;
    NotifyChange(FALSE);
}

void CRegionFeatherTB::OnBrowse() {
    if (!m_RunBrowser)
        return;
    CFeatherPat chosen = m_pattern;
    // A cancelled dialog or an unchanged pattern ends here, leaving the flag as it was and the
    // pane without a notice.
    if (m_RunBrowser(this, chosen, m_bTop) != IDOK || !(chosen != m_pattern))
        return;
    m_pattern = chosen;
    // The chosen pattern is defined also over a mixed selection.
    if (m_pPatternDefined)
        *m_pPatternDefined = 1;
    RedrawWindow(nullptr, nullptr, RDW_INVALIDATE);
    DrawPatternPreview();
    NotifyChange(FALSE);
    if (m_pPane && m_pPane->GetSafeHwnd())
        m_pPane->RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE);
}

void CRegionFeatherTB::RestoreDefault() {
    if (CTabSewAttr* pane = m_pPane) {
        const CSewAttrSet& set = pane->Core().SewAttrSet;
        // The stored whole numbers are scaled to the shown unit: 50 gives 5.0 mm, 25 gives 0.25
        // in. Each unit has its own key, so neither default is converted from the other.
        const float length = InchUnit() ? float(set.GetNumber(m_Row.inchKey)) / 100.0f
                                         : float(set.GetNumber(m_Row.mmKey)) / 10.0f;
        m_editMaxLen.SetValue(length, TRUE);
    }
    SelectHint();
    NotifyChange(TRUE);
}

void CRegionFeatherTB::OnMaxLengthChange() {
    if (m_pMaxLenDefined)
        *m_pMaxLenDefined = 1;
    if (m_pPane)
        m_pPane->Core().HintId = m_Row.lengthHint;
    NotifyChange(TRUE);
}

void CRegionFeatherTB::OnMaxLengthSetFocus() {
    if (m_pPane)
        m_pPane->Core().HintId = m_Row.lengthHint;
    RepaintPane();
}

// Any field other than this edge's use and length is refused with FALSE, the other edge's fields
// included.
BOOL CRegionFeatherTB::PushValue(SewAttrField field, const SewAttrPanelValue& value, int* defined) {
    if (field == m_Row.use)
        SetUseFeather(value.number != 0, defined);
    else if (field == m_Row.maxLength)
        SetMaxLength(value.AsFloat(), defined);
    else
        return FALSE;
    return TRUE;
}

BOOL CRegionFeatherTB::PullValue(SewAttrField field, SewAttrPanelValue& value) {
    if (field == m_Row.use) {
        value.number = GetUseFeather();
        value.measure = float(value.number);
        value.isNumber = true;
    } else if (field == m_Row.maxLength) {
        value.measure = GetMaxLength();
        // The whole number is cut, so 5.7 gives 5; the exact length is in measure.
        value.number = int(value.measure);
    } else {
        return FALSE;
    }
    return TRUE;
}

// ---- the group ----

IMPLEMENT_DYNAMIC(CRegionFeather, CAttrSewFoldBase)

CRegionFeather::CRegionFeather(CWnd* parent) : CAttrSewFoldBase(TRUE, IDD, parent) {
    CreatePanel();
}

BOOL CRegionFeather::OnInitDialog() {
    CAttrSewFoldBase::OnInitDialog();
    SetItemFont(IDC_CAPTION, TRUE, 1);
    CRect own;
    GetWindowRect(&own);
    // The children start below the group's own template height. The same y and extent go through
    // both calls, so the upper edge has to be added first.
    int y = own.Height();
    SIZE extent{own.Width(), y};
    m_pTop = new CRegionFeatherTB(TRUE, this);
    AddChildPanel(m_pTop, &y, &extent);
    m_pBottom = new CRegionFeatherTB(FALSE, this);
    AddChildPanel(m_pBottom, &y, &extent);
    for (CAttrBaseDialog* child : m_Children)
        child->ShowWindow(SW_SHOW);
    CRect last;
    m_pBottom->GetWindowRect(&last);
    ScreenToClient(&last);
    // The full height is measured from the lower edge's panel, which must be the last one, plus a
    // margin of 8. RecalcLayout returns to this height when the group is unfolded.
    m_nFullHeight = last.bottom + 8;
    SetWindowPos(nullptr, 0, 0, extent.cx, m_nFullHeight, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    return TRUE;
}

// Folding only shortens the window to 5 pixels below the caption. The edge panels are not hidden;
// they are clipped by the smaller parent.
void CRegionFeather::RecalcLayout() {
    if (!GetSafeHwnd())
        return;
    CRect own;
    GetWindowRect(&own);
    int height = m_nFullHeight;
    if (IsFolded()) {
        CRect caption;
        if (CWnd* item = GetDlgItem(IDC_CAPTION)) {
            item->GetWindowRect(&caption);
            ScreenToClient(&caption);
        }
        height = caption.bottom + 5;
    }
    SetWindowPos(nullptr, 0, 0, own.Width(), height, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
    // The parent is laid out last, when this group already has its new height. A parent that is no
    // attribute panel is left alone.
    if (auto* parent = dynamic_cast<CAttrBaseDialog*>(GetParent()))
        parent->RecalcLayout();
}

// A null pattern leaves the edge's pattern and its flag pointer as they were. The edge panels
// exist only once OnInitDialog has run.
void CRegionFeather::SetTopPattern(const CFeatherPat* pattern, int* defined) {
    if (pattern)
        m_pTop->SetPattern(*pattern, defined);
}

void CRegionFeather::SetBottomPattern(const CFeatherPat* pattern, int* defined) {
    if (pattern)
        m_pBottom->SetPattern(*pattern, defined);
}

// Both edges get the same runner; its last argument tells it which edge is asking.
void CRegionFeather::SetBrowseRunner(const CRegionFeatherTB::BrowseRunner& runner) {
    m_pTop->m_RunBrowser = runner;
    m_pBottom->m_RunBrowser = runner;
}
