// The stamp dialog's window.
#include "editor/ui/dialogs/stamp/StpAttrDlg.h"

#include "editor/ui/attributes/panels/DegreeControl.h"
#include "editor/ui/attributes/panels/PatternDrawing.h"

#include "stitch/patterns/PatternFolders.h"

#include "platform/core/strings/Numbers.h"
#include "platform/gdi/dc/DC.h"
#include "platform/gdi/dc/ClientDC.h"
#include "platform/gdi/objects/Brush.h"
#include "platform/gdi/objects/Font.h"
#include "platform/gdi/objects/GdiTypes.h"
#include "platform/gdi/objects/Pen.h"
#include "platform/gdi/objects/SysColors.h"
#include "platform/ui/app/WinApp.h"
#include "platform/ui/commondialogs/FolderBrowser.h"
#include "platform/ui/controls/Button.h"
#include "platform/ui/controls/ScrollBar.h"
#include "platform/ui/controls/SpinButtonCtrl.h"
#include "platform/ui/dialogs/MessageBox.h"
#include "platform/ui/messages/Keys.h"
#include "platform/ui/messages/MessageMap.h"
#include "platform/ui/messages/Messages.h"
#include "platform/ui/resources/Resources.h"
#include "platform/ui/windows/Styles.h"
#include "platform/ui/windows/Wnd.h"

#include <cstdlib>

using namespace StampDlgRules;

namespace {

// The controls both programs' layouts share; the others come with the settings.
constexpr UINT StpWidthEdit = 7015, StpWidthSpin = 7016, StpHeightEdit = 7012, StpHeightSpin = 7013;
// The dial is not in the dialog's layout; OnInitDialog creates it under this id.
constexpr UINT StpDial = 7039;
constexpr UINT StpWidthUnit = 7014, StpHeightUnit = 7017, StpBrowse = 7010;
constexpr UINT StpFolderLabel = 7003, StpPreview = 7011;
// UpdateControls greys these together with the value fields, without a tip.
constexpr UINT StpOtherControls[] = {7004, 260, 267};
constexpr LPCTSTR StpSection = "Hoopdesk";

// Opens the folder browser on the folder passed as its data. TRUE tells the browser that the data
// is a path string and not an item list; without data it keeps its own start.
int StpBrowseCallback(HWND window, UINT message, LPARAM, LPARAM data) {
    if (message == BFFM_INITIALIZED && data)
        ::SendMessage(window, BFFM_SETSELECTION, TRUE, data);
    return 0;
}

} // namespace

// The map holds just the controls whose ids are fixed above. The angle field, its spin, the apply
// button and the dial's message get their numbers from the settings at run time, so OnCommand,
// OnNotify and OnWndMsg pick them out before the map is searched.
BEGIN_MESSAGE_MAP(CStpAttrDlg, CDialog)
ON_WM_PAINT()
ON_WM_DESTROY()
ON_WM_LBUTTONDOWN()
ON_WM_VSCROLL()
ON_WM_MOUSEWHEEL()
ON_EN_CHANGE(StpWidthEdit, &CStpAttrDlg::OnWidthChange)
ON_EN_CHANGE(StpHeightEdit, &CStpAttrDlg::OnHeightChange)
ON_NOTIFY(UDN_DELTAPOS, StpWidthSpin, &CStpAttrDlg::OnWidthSpin)
ON_NOTIFY(UDN_DELTAPOS, StpHeightSpin, &CStpAttrDlg::OnHeightSpin)
ON_BN_CLICKED(StpBrowse, &CStpAttrDlg::OnBrowseFolder)
END_MESSAGE_MAP()

CStpAttrDlg::CStpAttrDlg(int mode, std::unique_ptr<IStampDialogHost> host, CWnd* parent, Settings settings)
    : CDialog(settings.dialogId, parent), m_pHost(std::move(host)), m_Core(mode, *m_pHost), m_pParent(parent),
      m_Settings(std::move(settings)) {
    m_Core.m_nMaxUnits = m_Settings.maxSize;
    // OnBrowseFolder picks a folder through this function. FALSE means the user cancelled and
    // leaves the argument as it was; on TRUE the folder is empty if the chosen item has no path in
    // the file system.
    m_PickFolder = [this](CString& folder) {
        char path[MAX_PATH] = {};
        BROWSEINFO info;
        info.hwndOwner = m_pParent ? m_pParent->GetSafeHwnd() : GetSafeHwnd();
        info.lpszTitle = "";
        info.ulFlags = BIF_RETURNONLYFSDIRS;
        info.lpfn = StpBrowseCallback;
        // The pointer into the core's string stays good because SHBrowseForFolder returns only
        // once the browser is closed.
        info.lParam = LPARAM(m_Core.m_strFolder.GetString());
        PIDLIST_ABSOLUTE item = SHBrowseForFolder(&info);
        if (!item)
            return FALSE;
        folder = SHGetPathFromIDList(item, path) ? CString(path) : CString();
        // The item list belongs to the caller and has to be freed after the path is read from it.
        CoTaskMemFree(item);
        return TRUE;
    };
}

CStpAttrDlg::~CStpAttrDlg() = default;

// OnInitDialog runs inside Create, so the host hears of the dialog once its values are loaded. If
// Create fails, the host is not told at all. OnDestroy takes the attachment back.
BOOL CStpAttrDlg::CreateDialogWindow() {
    if (!CDialog::Create(m_Settings.dialogId, m_pParent))
        return FALSE;
    // The tools read the open dialog's values and reload it.
    m_pHost->AttachDialog(&m_Core);
    return TRUE;
}

BOOL CStpAttrDlg::OnInitDialog() {
    // Setting the text of an edit field sends EN_CHANGE, which EditChanged would take for typing
    // while this flag is down. LoadControls lowers the flag when it ends rather than restoring it,
    // so text set after that call counts as typed.
    m_bLoading = TRUE;
    CDialog::OnInitDialog();
    // The pairs are seconds held and step: 1 at first, 5 once the button has been down for two
    // seconds.
    UDACCEL accel[2] = {{0, 1}, {2, 5}};
    const int unit = m_Core.m_nUnit;
    if (auto* spin = static_cast<CSpinButtonCtrl*>(GetDlgItem(m_Settings.angleSpin))) {
        spin->SetAccel(2, accel);
        // The range runs ten past both ends of a turn from 0 to 359.
        spin->SetRange32(-10, 369);
        spin->SetPos32(m_Core.m_nAngle);
    }
    for (UINT id : {StpWidthSpin, StpHeightSpin})
        if (auto* spin = static_cast<CSpinButtonCtrl*>(GetDlgItem(id))) {
            spin->SetAccel(2, accel);
            // The limits are in the unit shown, so SetUnit has to set them again.
            spin->SetRange32(SpinMin(unit), SpinMax(unit, m_Settings.maxSize));
        }
    if (CWnd* apply = GetDlgItem(m_Settings.applyButton)) {
        apply->ShowWindow(m_Core.m_nMode == CStpAttrDlgCore::kEditing ? SW_SHOW : SW_HIDE);
        // Starts greyed with its tip; from LoadControls on the core's m_bApplyEnabled decides.
        m_Greyed.Enable(apply, FALSE, m_Settings.unchangedTip);
    }
    // The layout holds a placeholder for the dial. The dial becomes the largest square at its top
    // left corner: a place of 70 by 50 gives a dial of 50 by 50.
    if (CWnd* place = GetDlgItem(m_Settings.dialPlace)) {
        CRect rect;
        place->GetWindowRect(&rect);
        ScreenToClient(&rect);
        const int side = std::min(rect.Width(), rect.Height());
        rect.right = rect.left + side;
        rect.bottom = rect.top + side;
        m_pDial = std::make_unique<CDegreeControl>();
        // OnWndMsg waits for this same number to learn that the dial was turned.
        m_pDial->m_nChangeMessage = m_Settings.dialMessage;
        m_pDial->Create(nullptr, "DegreeControl", WS_CHILD | WS_VISIBLE, rect, this, StpDial);
        m_pDial->SetAngle(m_Core.m_nAngle);
    }
    if (auto* browse = static_cast<CButton*>(GetDlgItem(StpBrowse)))
        browse->SetIcon(::LoadIcon(AfxGetResourceHandle(), MAKEINTRESOURCE(m_Settings.browseIcon)));
    CString unitText;
    unitText.LoadString(unit == kUnitInches ? m_Settings.inchesText : m_Settings.millimetresText);
    SetDlgItemText(StpWidthUnit, unitText);
    SetDlgItemText(StpHeightUnit, unitText);

    // The remembered folder comes first. The get and set functions may both be missing; the start
    // folder is then worked out at every opening and not stored.
    CString folder = m_Settings.get ? m_Settings.get("StampDirectory") : CString();
    if (folder.IsEmpty()) {
        // The pattern maker's own patterns once there are any, else those of the installation.
        folder = patternfolders::StartFolder(m_Settings.installFolder, m_Settings.userDataFolder);
        if (m_Settings.set)
            m_Settings.set("StampDirectory", folder);
    }
    // The folder is read before the controls are filled, because UpdateControls asks the core
    // whether there is anything to size.
    ReadFolder(folder);
    ShowFolderPath();
    LoadControls();
    UpdateControls();
    PlaceFromSettings();
    m_bLoading = FALSE;
    return TRUE;
}

// Puts the window back where OnDestroy noted it. Only the position is restored, not the size, and
// a missing or unreadable entry leaves the window where it was created.
void CStpAttrDlg::PlaceFromSettings() {
    const CString stored = m_Settings.get ? m_Settings.get("StampDlgPos") : CString();
    int left = 0, top = 0;
    if (!ParseDialogPosition(stored.GetString(), &left, &top))
        return;
    CRect rect;
    GetWindowRect(&rect);
    // Moves by the difference: a window at 100, 80 with the stored text "0250 0040" shifts by 150
    // and -40.
    rect.OffsetRect(left - rect.left, top - rect.top);
    // The area starts empty, so if the system reports no work area the stored position is used as
    // it is.
    CRect area(0, 0, 0, 0);
    ::SystemParametersInfo(SPI_GETWORKAREA, 0, &area, 0);
    if (!area.IsRectEmpty())
        rect = MoveIntoArea(rect, area);
    MoveWindow(&rect, TRUE);
}

// The core gets the size of the list area before it reads the folder; the rows and the need for a
// scroll bar, which LayoutList uses, are taken from it afterwards.
void CStpAttrDlg::ReadFolder(const CString& folder) {
    if (CWnd* area = GetDlgItem(m_Settings.patternList)) {
        CRect client;
        area->GetClientRect(&client);
        m_Core.m_nAreaWidth = client.Width();
        m_Core.m_nAreaHeight = client.Height();
    }
    m_Core.ReadFolder(folder);
    LayoutList();
}

// The scroll bar counts in pixels while the core counts in rows, so values are multiplied by
// kRowHeight on the way to the bar. With m_nFirstRow at 2 the position is two row heights.
void CStpAttrDlg::LayoutList() {
    if (auto* bar = static_cast<CScrollBar*>(GetDlgItem(m_Settings.patternScroll))) {
        bar->ShowScrollBar(m_Core.m_bScrollBar);
        if (m_Core.m_bScrollBar) {
            SCROLLINFO info{};
            info.cbSize = sizeof(info);
            info.fMask = SIF_RANGE | SIF_PAGE | SIF_POS;
            info.nMin = 0;
            info.nMax = int(m_Core.m_Rows.size()) * kRowHeight;
            info.nPage = UINT(m_Core.m_nAreaHeight);
            info.nPos = m_Core.m_nFirstRow * kRowHeight;
            bar->SetScrollInfo(&info, TRUE);
        }
    }
    // The cells are painted by OnPaint on the dialog itself, so a new layout shows after a
    // repaint.
    Invalidate();
}

void CStpAttrDlg::ShowFolderPath() {
    CString folder = m_Core.m_strFolder;
    // The label drops the closing slash, so "/home/u/" shows as "/home/u". The length test keeps
    // the root "/" from becoming empty; the core's own folder is not changed.
    if (folder.GetLength() > 1 && folder.Right(1) == "/")
        folder = folder.Left(folder.GetLength() - 1);
    SetDlgItemText(StpFolderLabel, folder);
}

// Carries the core's strings, angle and apply state to the controls. Whatever was typed is
// overwritten, so text that still matters must be in the core first.
void CStpAttrDlg::LoadControls() {
    m_bLoading = TRUE;
    SetDlgItemText(StpWidthEdit, m_Core.m_strWidth);
    SetDlgItemText(StpHeightEdit, m_Core.m_strHeight);
    SetDlgItemText(m_Settings.angleEdit, m_Core.m_strAngle);
    if (m_pDial)
        m_pDial->SetAngle(m_Core.m_nAngle);
    EnableApply();
    m_bLoading = FALSE;
}

void CStpAttrDlg::EnableApply() {
    m_Greyed.Enable(GetDlgItem(m_Settings.applyButton), m_Core.m_bApplyEnabled, m_Settings.unchangedTip);
}

// Call this after whatever may change the mode, the selection or the folder: both the state and
// the tip are worked out afresh from the core.
void CStpAttrDlg::UpdateControls() {
    const BOOL on = m_Core.ValuesEnabled();
    // Without a pattern there is nothing to size: editing, no stamp is selected; placing, the
    // folder has none. The labels beside the fields need no tip of their own.
    const UINT why =
        m_Core.m_nMode == CStpAttrDlgCore::kEditing ? m_Settings.noStampTip : m_Settings.noPatternsTip;
    for (UINT id : {StpHeightEdit, StpHeightSpin, StpWidthEdit, StpWidthSpin, m_Settings.angleEdit,
                    m_Settings.angleSpin})
        m_Greyed.Enable(GetDlgItem(id), on, why);
    for (UINT id : {StpWidthUnit, StpHeightUnit})
        if (CWnd* item = GetDlgItem(id))
            item->EnableWindow(on);
    for (UINT id : StpOtherControls)
        if (CWnd* item = GetDlgItem(id))
            item->EnableWindow(on);
    m_Greyed.Enable(m_pDial.get(), on, why);
}

void CStpAttrDlg::SetMode(int mode) {
    // The core changes first, since the list, the fields and the greying below are all taken from
    // it.
    m_Core.SetMode(mode);
    if (CWnd* apply = GetDlgItem(m_Settings.applyButton))
        apply->ShowWindow(mode == CStpAttrDlgCore::kEditing ? SW_SHOW : SW_HIDE);
    LayoutList();
    LoadControls();
    UpdateControls();
}

BOOL CStpAttrDlg::ValidateData(BOOL force, BOOL save) {
    // With save the fields are copied to the core before the check; without it the core judges the
    // strings it already holds.
    if (save) {
        CString text;
        GetDlgItemText(StpWidthEdit, text);
        m_Core.m_strWidth = text;
        GetDlgItemText(StpHeightEdit, text);
        m_Core.m_strHeight = text;
        GetDlgItemText(m_Settings.angleEdit, text);
        m_Core.m_strAngle = text;
    }
    // On a refusal the controls are not reloaded, so the rejected text stays in its field, which
    // gets the focus. On success the reload shows the values as the core now holds them.
    if (!m_Core.ValidateData(force, save)) {
        AfxMessageBox(m_Core.m_strRefusal, MB_ICONEXCLAMATION);
        if (CWnd* field = GetDlgItem(FieldControl(m_Core.m_nRefusedField)))
            field->SetFocus();
        return FALSE;
    }
    LoadControls();
    return TRUE;
}

void CStpAttrDlg::SetUnit(int unit) {
    // A unit other than 0 counts as inches.
    const int wanted = unit == 0 ? kUnitMillimetres : kUnitInches;
    if (wanted == m_Core.m_nUnit)
        return;
    m_Core.SetUnit(wanted);
    CString unitText;
    unitText.LoadString(wanted == kUnitInches ? m_Settings.inchesText : m_Settings.millimetresText);
    SetDlgItemText(StpWidthUnit, unitText);
    SetDlgItemText(StpHeightUnit, unitText);
    for (UINT id : {StpWidthSpin, StpHeightSpin})
        if (auto* spin = static_cast<CSpinButtonCtrl*>(GetDlgItem(id)))
            spin->SetRange32(SpinMin(wanted), SpinMax(wanted, m_Settings.maxSize));
    LoadControls();
    UpdateControls();
}

void CStpAttrDlg::UpdateFromView() {
    m_Core.UpdateFromView();
    LoadControls();
    UpdateControls();
    Invalidate();
}

void CStpAttrDlg::Destroy() {
    // OnDestroy runs inside this call and still uses the core and the host, so the object can go
    // only afterwards. The dialog must therefore come from new, and the caller may not touch it
    // after Destroy.
    DestroyWindow();
    delete this;
}

// The dialog does not close itself: it asks the parent, and only if the fields are accepted. The
// message is posted, not sent, so this handler has returned before the parent can destroy the
// dialog.
void CStpAttrDlg::OnCancel() {
    if (ValidateData(FALSE, TRUE) && m_pParent)
        m_pParent->PostMessage(m_Settings.closeMessage);
}

// Enter checks the values while placing, applies them while editing if there is a change, and
// otherwise just checks them. Returning TRUE swallows the key, so it does not reach the default
// button.
BOOL CStpAttrDlg::PreTranslateMessage(MSG* msg) {
    if (msg->message == WM_KEYDOWN && msg->wParam == VK_RETURN) {
        if (m_Core.m_nMode == CStpAttrDlgCore::kPlacing)
            ValidateData(FALSE, TRUE);
        else if (m_Core.m_bApplyEnabled)
            OnApply();
        else
            ValidateData(TRUE, TRUE);
        return TRUE;
    }
    return CDialog::PreTranslateMessage(msg);
}

void CStpAttrDlg::EditChanged(int id) {
    if (m_bLoading)
        return;
    CString text;
    GetDlgItemText(FieldControl(id), text);
    // The busy flag is put back to its earlier state, whatever EditField does to it.
    const BOOL busy = m_Core.m_bBusy;
    m_Core.EditField(id, text);
    m_Core.m_bBusy = busy;
    // The dial follows the typed angle, but the fields are not reloaded here: writing the text
    // back during typing would move the caret.
    if (id == CStpAttrDlgCore::kAngleEdit && m_pDial)
        m_pDial->SetAngle(LeadingInt(text.Std()));
    EnableApply();
}

void CStpAttrDlg::OnWidthChange() { EditChanged(CStpAttrDlgCore::kWidthEdit); }
void CStpAttrDlg::OnHeightChange() { EditChanged(CStpAttrDlgCore::kHeightEdit); }

// For width and height the core's field number is also the control id. The angle's id differs with
// the settings and has to be looked up.
UINT CStpAttrDlg::FieldControl(int field) const {
    return field == CStpAttrDlgCore::kAngleEdit ? m_Settings.angleEdit : UINT(field);
}

BOOL CStpAttrDlg::OnCommand(WPARAM wParam, LPARAM lParam) {
    // The low word is the control's id and the high word its notification code. Whatever is not
    // matched here goes on to the message map through the base class.
    const UINT id = LOWORD(wParam), code = HIWORD(wParam);
    if (id == m_Settings.angleEdit && code == EN_CHANGE) {
        EditChanged(CStpAttrDlgCore::kAngleEdit);
        return TRUE;
    }
    if (id == m_Settings.applyButton && code == BN_CLICKED) {
        OnApply();
        return TRUE;
    }
    return CDialog::OnCommand(wParam, lParam);
}

BOOL CStpAttrDlg::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result) {
    const auto* header = reinterpret_cast<NMHDR*>(lParam);
    if (header && header->idFrom == m_Settings.angleSpin && header->code == UINT(UDN_DELTAPOS)) {
        // The caller may pass no result, but Spin writes one, so a local takes its place.
        LRESULT ignored = 0;
        Spin(CStpAttrDlgCore::kAngleEdit, reinterpret_cast<NMHDR*>(lParam), result ? result : &ignored);
        return TRUE;
    }
    return CDialog::OnNotify(wParam, lParam, result);
}

BOOL CStpAttrDlg::OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) {
    if (message == m_Settings.dialMessage) {
        OnDialTurned();
        if (result)
            *result = 0;
        return TRUE;
    }
    return CDialog::OnWndMsg(message, wParam, lParam, result);
}

// Takes the field's present text into the core before stepping, so the step starts from what the
// user sees. The signed iDelta carries direction and size, 1 or 5 by the table set in
// OnInitDialog.
void CStpAttrDlg::Spin(int id, NMHDR* header, LRESULT* result) {
    const auto* change = reinterpret_cast<const NMUPDOWN*>(header);
    CString text;
    GetDlgItemText(FieldControl(id), text);
    (id == CStpAttrDlgCore::kWidthEdit ? m_Core.m_strWidth : id == CStpAttrDlgCore::kHeightEdit ? m_Core.m_strHeight
                                                                                                : m_Core.m_strAngle) = text;
    m_Core.SpinField(id, change->iDelta);
    LoadControls();
    // The step is ours: the spin keeps no position of its own.
    *result = 1;
}

void CStpAttrDlg::OnWidthSpin(NMHDR* header, LRESULT* result) { Spin(CStpAttrDlgCore::kWidthEdit, header, result); }
void CStpAttrDlg::OnHeightSpin(NMHDR* header, LRESULT* result) { Spin(CStpAttrDlgCore::kHeightEdit, header, result); }

void CStpAttrDlg::OnDialTurned() {
    if (m_pDial) {
        // The core takes the angle first; LoadControls then writes it to the field without setting
        // off EditChanged.
        m_Core.DialTurned(m_pDial->GetAngle());
        LoadControls();
        if (CWnd* edit = GetDlgItem(m_Settings.angleEdit))
            edit->SetFocus();
    }
}

void CStpAttrDlg::OnApply() {
    // ValidateData has already shown its message when it fails, so nothing more is said and the
    // stamp stays as it was.
    if (!ValidateData(TRUE, TRUE))
        return;
    m_Core.Apply();
    // Applying can change the core's apply state, so the button is brought up to date along with
    // the fields.
    LoadControls();
}

void CStpAttrDlg::OnBrowseFolder() {
    CString folder;
    if (m_PickFolder(folder)) {
        if (m_Settings.set)
            m_Settings.set("StampDirectory", folder);
        ReadFolder(folder);
        ShowFolderPath();
    }
    // While placing, the new folder may change the pattern and whether there is anything to size.
    // While editing, the fields describe the stamp and are left alone.
    if (m_Core.m_nMode == CStpAttrDlgCore::kPlacing) {
        LoadControls();
        UpdateControls();
    }
}

void CStpAttrDlg::OnLButtonDown(UINT flags, CPoint point) {
    CWnd* area = GetDlgItem(m_Settings.patternList);
    if (area) {
        // The click arrives in the dialog's coordinates; it goes by way of the screen to those of
        // the list area, which the core uses to find the cell.
        ClientToScreen(&point);
        area->ScreenToClient(&point);
        if (m_Core.SelectPatternAt(point.x, point.y)) {
            LoadControls();
            UpdateControls();
            Invalidate();
            area->SetFocus();
            return;
        }
    }
    CDialog::OnLButtonDown(flags, point);
}

void CStpAttrDlg::OnVScroll(UINT code, UINT pos, CScrollBar* scrollBar) {
    // Other scroll bars, and scrolling without a bar control, are left to the base class.
    if (!scrollBar || scrollBar->GetDlgCtrlID() != int(m_Settings.patternScroll)) {
        CDialog::OnVScroll(code, pos, scrollBar);
        return;
    }
    // The place in this table is the number that Scroll gets, from 0 for a line up to 4 for a
    // dropped thumb, so the order must not change. Codes not listed, such as SB_THUMBTRACK, do
    // nothing: the list moves when the thumb is released.
    static constexpr int kCodes[] = {SB_LINEUP, SB_LINEDOWN, SB_PAGEUP, SB_PAGEDOWN, SB_THUMBPOSITION};
    for (int i = 0; i < 5; ++i)
        if (int(code) == kCodes[i]) {
            const int before = m_Core.m_nFirstRow;
            m_Core.Scroll(i, int(pos));
            // At either end of the list the row stays the same, and the repaint is saved.
            if (m_Core.m_nFirstRow != before) {
                scrollBar->SetScrollPos(m_Core.m_nFirstRow * kRowHeight);
                Invalidate();
            }
        }
}

// Works wherever the pointer is over the dialog, and like OnVScroll moves the bar and repaints
// only if the first row changed.
BOOL CStpAttrDlg::OnMouseWheel(UINT, short delta, CPoint) {
    const int before = m_Core.m_nFirstRow;
    m_Core.Wheel(delta);
    if (m_Core.m_nFirstRow != before) {
        if (auto* bar = static_cast<CScrollBar*>(GetDlgItem(m_Settings.patternScroll)))
            bar->SetScrollPos(m_Core.m_nFirstRow * kRowHeight);
        Invalidate();
    }
    return TRUE;
}

// The window still exists at this point, so its place can be read and the host can be given the
// last values before it is told that the dialog is gone.
void CStpAttrDlg::OnDestroy() {
    CRect rect;
    GetWindowRect(&rect);
    CString position;
    // PlaceFromSettings reads this form back: 250 and 40 become "0250 0040".
    position.Format("%04d %04d", rect.left, rect.top);
    if (m_Settings.set)
        m_Settings.set("StampDlgPos", position);
    if (m_Core.m_nMode == CStpAttrDlgCore::kPlacing && m_Core.ValuesEnabled())
        m_Core.PassValuesToSetTool();
    m_pHost->AttachDialog(nullptr);
    CDialog::OnDestroy();
}

// ---- painting ----

void CStpAttrDlg::DrawCell(CDC* dc, int index, int x, int y) {
    const BOOL selected = index == m_Core.m_nSelected;
    const CTilePat& pattern = m_Core.m_Patterns[size_t(index)];
    const int l = x + 8, t = y + 8, r = l + 64, b = t + 64;
    if (selected)
        dc->FillSolidRect(l, t, 64, 64, RGB(123, 125, 189));
    CPen frame(PS_SOLID, 1, RGB(192, 192, 192));
    CPen* old = dc->SelectObject(&frame);
    dc->MoveTo(l, t);
    dc->LineTo(l, b);
    dc->LineTo(r, b);
    dc->LineTo(r, t);
    dc->LineTo(l, t);
    PatternPanels::DrawPatternAreas(dc, pattern, CRect(l + 1, t + 1, l + 64, t + 64));
    CPen black(PS_SOLID, 1, RGB(0, 0, 0));
    // The first pen is not kept here because old already holds the one the device context came
    // with.
    dc->SelectObject(&black);
    for (INT_PTR p = 0; p < pattern.GetSize(); ++p) {
        const CPatData& piece = pattern.GetAt(p);
        // Pieces of other types are left to DrawPatternAreas above, and a line piece without
        // points lists has nothing at index 0.
        if (piece.GetType() != PolyTypeLine || piece.GetPolyNum() == 0)
            continue;
        const CPoints line = piece.GetPolyAt(0);
        // Pattern coordinates are divided by 16: 512 lands at 32, the middle of the square, and
        // 1024 at 64, its far side. The first point sets the pen down and the others draw.
        for (int i = 0; i < line.GetSize(); ++i) {
            CPoint pt;
            line.GetAt(i, &pt);
            if (i == 0)
                dc->MoveTo(pt.x / 16 + l, pt.y / 16 + t);
            else
                dc->LineTo(pt.x / 16 + l, pt.y / 16 + t);
        }
    }
    // The original pen must be back before frame and black are destroyed at the end of the
    // function, since a selected pen must not be deleted.
    dc->SelectObject(old);
    CString name = m_Core.m_Names[size_t(index)];
    // Cuts the last four characters, a dot and three letters: "rose.abc" shows as "rose". A name
    // shorter than four gives an empty caption instead of a negative length.
    name = name.Left(std::max(0, name.GetLength() - 4));
    CRect caption(x + 3, y + 75, x + 77, y + 97);
    dc->SetTextColor(selected ? RGB(255, 255, 255) : RGB(0, 0, 0));
    dc->SetBkColor(selected ? RGB(0, 0, 132) : RGB(255, 255, 255));
    dc->SetBkMode(OPAQUE);
    dc->DrawText(name, &caption, DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_END_ELLIPSIS);
}

void CStpAttrDlg::DrawPreview(CDC* dc) {
    CWnd* preview = GetDlgItem(StpPreview);
    if (!preview)
        return;
    CRect rect;
    preview->GetWindowRect(&rect);
    ScreenToClient(&rect);
    // The background is filled before the test for an empty pattern, so an earlier preview does
    // not stay on the screen.
    dc->FillSolidRect(&rect, ::GetSysColor(COLOR_BTNHIGHLIGHT));
    const CTilePat& pattern = m_Core.m_CurrentPattern;
    if (pattern.GetSize() == 0)
        return;
    CRect area(rect.left, rect.top, rect.right - 1, rect.bottom - 1);
    PatternPanels::DrawPatternAreas(dc, pattern, CRect(area.left + 1, area.top + 1, area.right - 1, area.bottom - 1));
    CPen black(PS_SOLID, 1, RGB(0, 0, 0));
    CPen* old = dc->SelectObject(&black);
    for (INT_PTR p = 0; p < pattern.GetSize(); ++p) {
        const CPatData& piece = pattern.GetAt(p);
        if (piece.GetType() != PolyTypeLine || piece.GetPolyNum() == 0)
            continue;
        const CPoints line = piece.GetPolyAt(0);
        for (int i = 0; i < line.GetSize(); ++i) {
            CPoint pt;
            line.GetAt(i, &pt);
            // PreviewPoint works from the size of the area alone, so its result is moved to where
            // the preview lies in the dialog.
            const CPoint at = PatternPanels::PreviewPoint(pt, area.Width(), area.Height()) + area.TopLeft();
            if (i == 0)
                dc->MoveTo(at);
            else
                dc->LineTo(at);
        }
    }
    dc->SelectObject(old);
}

void CStpAttrDlg::OnPaint() {
    CPaintDC dc(this);
    CWnd* area = GetDlgItem(m_Settings.patternList);
    if (area) {
        CRect rect;
        area->GetWindowRect(&rect);
        ScreenToClient(&rect);
        dc.FillSolidRect(&rect, RGB(255, 255, 255));
        CFont font;
        font.CreatePointFont(80, "Sans", &dc);
        CFont* oldFont = dc.SelectObject(&font);
        // The clip keeps a partly visible last row from spilling out of the list. RestoreDC lifts
        // it again, with the colours and modes the cells set, before the preview is drawn outside
        // the list.
        const int saved = dc.SaveDC();
        dc.IntersectClipRect(&rect);
        if (m_Core.m_Patterns.empty()) {
            CString text;
            text.LoadString(m_Settings.noPatternsText);
            dc.SetBkMode(TRANSPARENT);
            dc.DrawText(text, &rect, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
        } else {
            // The index of the first visible cell is the sum of the rows scrolled away: with rows
            // of 3, 3 and 2 cells and the first row at 2, drawing starts at pattern 6.
            int index = 0;
            for (int row = 0; row < m_Core.m_nFirstRow && row < int(m_Core.m_Rows.size()); ++row)
                index += m_Core.m_Rows[size_t(row)];
            int y = rect.top;
            for (int row = m_Core.m_nFirstRow; row < int(m_Core.m_Rows.size()) && y < rect.bottom; ++row) {
                for (int c = 0; c < m_Core.m_Rows[size_t(row)]; ++c, ++index)
                    DrawCell(&dc, index, rect.left + c * kCellWidth, y);
                y += kRowHeight;
            }
        }
        dc.RestoreDC(saved);
        // The font is a local, so the old one goes back before it is destroyed.
        dc.SelectObject(oldFont);
    }
    DrawPreview(&dc);
}
