/*
 * Converts a tile pattern's size into display values and stored defaults, and runs the panel that
 * edits the tile offset and its direction. Values come in through PushValue with pointers to
 * "defined" flags, which the panel keeps: 0 marks a mixed value, shown as empty text or cleared
 * buttons. A user's edit sets the flags to 1 before the change is notified, and PullValue hands
 * the values back. Rows and columns share the one number m_nOffset, so the value shown last stands
 * for both.
 */
#include "editor/attributes/panels/RegionProgFillPanels.h"

#include "editor/attributes/pane/SewAttrSet.h"
#include "editor/attributes/pane/TabSewAttr.h"
#include "editor/attrsets/AttrSetKeys.h"

#include "platform/ui/dialogs/DataExchange.h"
#include "platform/ui/messages/ControlMessages.h"
#include "platform/ui/messages/MessageMap.h"
#include "platform/ui/messages/Messages.h"
#include "platform/ui/windows/Styles.h"

#include <cstdlib>

namespace RegionProgFillPanels {

int TileSizeValue(const CTilePat& pattern) {
    return pattern.GetSize() > 0 ? int(pattern.m_wSize) : int(CTilePat::DefaultSize);
}

// The size counts hundredths of a millimetre: 750 gives 7.5 mm or about 0.295 inch. A pattern
// without a size gets the fixed defaults instead.
float DefaultTileSize(const CTilePat& pattern, bool inch) {
    if (pattern.GetSize() <= 0)
        return inch ? 0.3f : 7.5f;
    const double mm = double(pattern.m_wSize) / 100.0;
    return float(inch ? mm / 25.4 : mm);
}

// Stores tenths of a millimetre and hundredths of an inch, rounded by adding 0.5 before the cut:
// 750 gives 75 and 30. Width and height get the same number, and a key that is not found is
// skipped.
void StoreTileSizeDefaults(CSewAttrSet& set, int sizeValue) {
    const int metric = int(double(sizeValue) / 10.0 + 0.5);
    const int inch = int(double(sizeValue) / 25.4 + 0.5);
    static const char* const kMetricKeys[] = {"PathRegionTileWidth10_mm",  "PathRegionTileHeight10_mm",
                                              "PunchBlockTileWidth10_mm",  "PunchBlockTileHeight10_mm",
                                              "TextRegionTileWidth10_mm",  "TextRegionTileHeight10_mm"};
    static const char* const kInchKeys[] = {"PathRegionTileWidth100_inch", "PathRegionTileHeight100_inch",
                                            "PunchBlockTileWidth100_inch", "PunchBlockTileHeight100_inch",
                                            "TextRegionTileWidth100_inch", "TextRegionTileHeight100_inch"};
    for (const char* key : kMetricKeys)
        if (const AttrSetKey* k = FindAttrSetKey(key))
            set.SetNumber(*k, metric);
    for (const char* key : kInchKeys)
        if (const AttrSetKey* k = FindAttrSetKey(key))
            set.SetNumber(*k, inch);
}

// Null for a target without offset keys; RestoreDefault then changes nothing. The monogram flag
// counts only for the text target.
const char* OffsetKey(int target, int monogram, bool column) {
    switch (target) {
    case SewAttrTargetShape:
        return column ? "PathRegionTileColumnOffset" : "PathRegionTileRowOffset";
    case SewAttrTargetText:
        if (monogram)
            return column ? "MonogramRegionTileColumnOffset" : "MonogramRegionTileRowOffset";
        return column ? "TextRegionTileColumnOffset" : "TextRegionTileRowOffset";
    case SewAttrTargetPunch:
        return column ? "PunchBlockTileColumnOffset" : "PunchBlockTileRowOffset";
    default:
        return nullptr;
    }
}

} // namespace RegionProgFillPanels

IMPLEMENT_DYNAMIC(CRegionProgFillOffset, CAttrBaseDialog)

BEGIN_MESSAGE_MAP(CRegionProgFillOffset, CAttrBaseDialog)
ON_BN_CLICKED(CRegionProgFillOffset::IDC_ROWS, &CRegionProgFillOffset::OnRowsClicked)
ON_BN_CLICKED(CRegionProgFillOffset::IDC_COLUMNS, &CRegionProgFillOffset::OnColumnsClicked)
ON_BN_CLICKED(CAttrBaseDialog::IDC_DEFAULT, &CRegionProgFillOffset::OnDefaultButton)
ON_EN_CHANGE(CAttrBaseDialog::IDC_EDIT, &CRegionProgFillOffset::OnOffsetChange)
ON_EN_SETFOCUS(CAttrBaseDialog::IDC_EDIT, &CRegionProgFillOffset::OnOffsetSetFocus)
END_MESSAGE_MAP()

CRegionProgFillOffset::CRegionProgFillOffset(CWnd* parent) : CAttrBaseDialog(TRUE, IDD, parent) {
    CreatePanel();
}

BOOL CRegionProgFillOffset::OnInitDialog() {
    CAttrBaseDialog::OnInitDialog();
    SetItemFont(IDC_CAPTION, TRUE, 0);
    SetDefaultButtonIcon(IDC_DEFAULT);
    m_spinOffset.SetRange32(0, 99);
    m_editOffset.m_pNotifyWnd = m_pPane;
    m_editOffset.m_pIgnoreWnd = nullptr;
    return TRUE;
}

void CRegionProgFillOffset::DoDataExchange(CDataExchange* dx) {
    CAttrBaseDialog::DoDataExchange(dx);
    DDX_Control(dx, IDC_EDIT, m_editOffset);
    DDX_Control(dx, IDC_SPIN, m_spinOffset);
    // The typed number is limited only here, on saving: 150 becomes 99. A mixed, disabled or
    // hidden panel keeps its number as it is.
    if (dx->m_bSaveAndValidate && BothOffsetsDefined() && IsWindowEnabled() && IsWindowVisible())
        m_nOffset = m_nOffset < 0 ? 0 : m_nOffset > 99 ? 99 : m_nOffset;
}

// Either pointer may still be null, which counts as not defined.
bool CRegionProgFillOffset::BothOffsetsDefined() const {
    return m_pRowDefined && m_pColumnDefined && *m_pRowDefined && *m_pColumnDefined;
}

// A null defined keeps the flag pointer from before and goes straight to setting the buttons.
void CRegionProgFillOffset::SetOffsetDirection(int direction, int* defined) {
    if (defined) {
        m_pDirDefined = defined;
        if (*defined == 0) {
            CheckDlgButton(IDC_ROWS, BST_UNCHECKED);
            CheckDlgButton(IDC_COLUMNS, BST_UNCHECKED);
            // With -1 remembered, the next real direction differs from it and is notified as a
            // change.
            m_nLastDir = -1;
            return;
        }
    }
    CheckDlgButton(IDC_ROWS, direction == 0 ? BST_CHECKED : BST_UNCHECKED);
    CheckDlgButton(IDC_COLUMNS, direction == 1 ? BST_CHECKED : BST_UNCHECKED);
    if (direction != m_nLastDir) {
        NotifyChange(FALSE);
        m_nLastDir = direction;
    } else {
        RepaintPane();
    }
}

int CRegionProgFillOffset::GetOffsetDirection() const {
    if (!GetSafeHwnd())
        return -1;
    const bool rows = IsDlgButtonChecked(IDC_ROWS) != 0, columns = IsDlgButtonChecked(IDC_COLUMNS) != 0;
    // Neither or both buttons checked gives -1, as does a panel without a window.
    return rows && !columns ? 0 : columns && !rows ? 1 : -1;
}

void CRegionProgFillOffset::ShowOffset(int offset) {
    m_nOffset = offset;
    CString text;
    if (BothOffsetsDefined())
        text.Format("%d", offset);
    // The edit's own change would define both offsets, also when the text empties for a mixed one.
    m_bShowing = true;
    m_editOffset.SetWindowText(text);
    m_bShowing = false;
}

// The flag pointer is set before ShowOffset, which reads both flags to choose between number and
// empty text. While the column's pointer is null, a pushed row offset leaves the edit empty; the
// column's push then fills it.
void CRegionProgFillOffset::SetRowOffset(int offset, int* defined) {
    if (defined && *defined == 0) {
        // Detached while the text empties, so that the edit's change does not define it.
        m_pRowDefined = nullptr;
        ShowOffset(offset);
        m_pRowDefined = defined;
        return;
    }
    if (defined)
        m_pRowDefined = defined;
    ShowOffset(offset);
}

void CRegionProgFillOffset::SetColumnOffset(int offset, int* defined) {
    if (defined && *defined == 0) {
        m_pColumnDefined = nullptr;
        ShowOffset(offset);
        m_pColumnDefined = defined;
        return;
    }
    if (defined)
        m_pColumnDefined = defined;
    ShowOffset(offset);
}

// The flag is set first because the null passed on skips the test for a mixed direction. Clicking
// the direction already in force only repaints the pane.
void CRegionProgFillOffset::OnDirectionClicked(int direction) {
    if (m_pDirDefined)
        *m_pDirDefined = 1;
    SelectHint();
    SetOffsetDirection(direction, nullptr);
}

void CRegionProgFillOffset::OnOffsetChange() {
    if (m_bShowing)
        return;
    // The one number replaces both offsets, so both flags are set together. An emptied edit reads
    // as 0.
    if (m_pRowDefined && m_pColumnDefined) {
        *m_pRowDefined = 1;
        *m_pColumnDefined = 1;
    }
    CString text;
    m_editOffset.GetWindowText(text);
    m_nOffset = std::atoi(text.GetString());
    SelectHint();
    NotifyChange(TRUE);
}

void CRegionProgFillOffset::OnOffsetSetFocus() {
    SelectHint();
    RepaintPane();
}

void CRegionProgFillOffset::RestoreDefault() {
    CTabSewAttr* pane = m_pPane;
    if (!pane)
        return;
    // Only a clear choice of columns reads the column key; a mixed direction falls back to the row
    // key.
    const bool column = IsDlgButtonChecked(IDC_COLUMNS) && !IsDlgButtonChecked(IDC_ROWS);
    const CSewAttrPaneCore& core = pane->Core();
    const char* key = RegionProgFillPanels::OffsetKey(core.Target, core.MonogramTarget, column);
    if (!key)
        return;
    // The flags must be set before ShowOffset, or the edit would stay empty for a mixed offset.
    // ShowOffset also mutes the edit's own change message, so the notification is sent explicitly
    // below.
    if (m_pRowDefined && m_pColumnDefined) {
        *m_pRowDefined = 1;
        *m_pColumnDefined = 1;
    }
    ShowOffset(core.SewAttrSet.GetNumber(key));
    SelectHint();
    NotifyChange(TRUE);
}

// FALSE tells the caller that the field is not one of this panel's three.
BOOL CRegionProgFillOffset::PushValue(SewAttrField field, const SewAttrPanelValue& value, int* defined) {
    switch (field) {
    case SewAttrField::RegionTileOffsetDir:
        SetOffsetDirection(value.number, defined);
        return TRUE;
    case SewAttrField::RegionTileRowOffset:
        SetRowOffset(value.number, defined);
        return TRUE;
    case SewAttrField::RegionTileColumnOffset:
        SetColumnOffset(value.number, defined);
        return TRUE;
    default:
        return FALSE;
    }
}

BOOL CRegionProgFillOffset::PullValue(SewAttrField field, SewAttrPanelValue& value) {
    switch (field) {
    case SewAttrField::RegionTileOffsetDir:
        value.number = GetOffsetDirection();
        break;
    case SewAttrField::RegionTileRowOffset:
    case SewAttrField::RegionTileColumnOffset:
        // One offset for both.
        value.number = m_nOffset;
        break;
    default:
        return FALSE;
    }
    // The number is also given as a measure, so both members of the value agree.
    value.measure = float(value.number);
    value.isNumber = true;
    return TRUE;
}
