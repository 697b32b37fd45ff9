/*
 * Adds a title edit and three picture buttons for the layout to the common file dialog, by way of
 * a dialog template. OnInitDone puts layout and title into the controls and lines them up with the
 * file dialog's own controls; after that OnSize keeps the title edit aligned. The user's choices
 * come back into the two members through the command handlers and OnFileNameOK.
 */
#include "browser/dialogs/HtmlFileDlg.h"

#include "browser/ids/VaultIds.h"

#include "platform/ui/messages/ControlMessages.h"
#include "platform/ui/messages/MessageMap.h"
#include "platform/ui/messages/Messages.h"
#include "platform/ui/resources/Resources.h"

BEGIN_MESSAGE_MAP(CHtmlFileDlg, CFileDialog)
    ON_WM_SIZE()
    ON_EN_KILLFOCUS(IDC_TITLE, &CHtmlFileDlg::OnTitleKillFocus)
    ON_COMMAND_RANGE(IDC_LAYOUT0, IDC_LAYOUT2, &CHtmlFileDlg::OnLayout)
END_MESSAGE_MAP()

CHtmlFileDlg::CHtmlFileDlg(BOOL openFileDialog, LPCTSTR defaultExt, LPCTSTR fileName, DWORD flags, LPCTSTR filter,
                           CWnd* parent)
    : CFileDialog(openFileDialog, defaultExt, fileName, flags | OFN_ENABLETEMPLATE, filter, parent) {
    // The template is looked up in this module, so the handle and the name must both be set before
    // the dialog is shown.
    m_ofn.hInstance = AfxGetResourceHandle();
    m_ofn.lpTemplateName = MAKEINTRESOURCE(IDD);
}

// The file dialog's own controls belong to the parent of this template window. The result is in
// this window's client coordinates; on FALSE rect is left untouched.
BOOL CHtmlFileDlg::OwnerControlRect(int id, CRect& rect) const {
    CWnd* owner = GetParent();
    CWnd* control = owner ? owner->GetDlgItem(id) : nullptr;
    if (!control)
        return FALSE;
    control->GetWindowRect(&rect);
    ScreenToClient(&rect);
    return TRUE;
}

void CHtmlFileDlg::OnInitDone() {
    CFileDialog::OnInitDone();
    for (int i = 0; i < 3; ++i) {
        // The three layout ids must be consecutive, as they are formed by adding the index.
        layoutRadios[size_t(i)].SubclassDlgItem(IDC_LAYOUT0 + i, this);
        layoutRadios[size_t(i)].SetLayout(i);
    }
    // The pictures carry no words: their tips say what each layout is.
    if (layoutTips.Create(this)) {
        for (int i = 0; i < 3; ++i)
            layoutTips.AddTool(&layoutRadios[size_t(i)], UINT(VaultIds::FirstHtmlLayoutTip + i));
        layoutTips.Activate(TRUE);
    }
    // Any other stored value shows as the third layout, and is the third one written.
    if (layout != 0 && layout != 1)
        layout = 2;
    CheckRadioButton(IDC_LAYOUT0, IDC_LAYOUT2, IDC_LAYOUT0 + layout);
    SetDlgItemText(IDC_TITLE, title);
    CRect types, nameLabel;
    if (OwnerControlRect(IDC_TYPES, types)) {
        CRect first;
        if (CWnd* radio = GetDlgItem(IDC_LAYOUT0)) {
            radio->GetWindowRect(&first);
            ScreenToClient(&first);
            // One shift, measured at the first button, moves all three and keeps their spacing:
            // from 100 to 120 is 20, so a button at 160 goes to 180.
            const int shift = types.left - first.left;
            for (int id = IDC_LAYOUT0; id <= IDC_LAYOUT2; ++id)
                if (CWnd* item = GetDlgItem(id)) {
                    CRect rect;
                    item->GetWindowRect(&rect);
                    ScreenToClient(&rect);
                    rect.OffsetRect(shift, 0);
                    item->MoveWindow(&rect);
                }
        }
    }
    if (OwnerControlRect(IDC_NAME_LABEL, nameLabel))
        for (int id : {int(IDC_TITLE_LABEL), int(IDC_LAYOUT_LABEL)})
            if (CWnd* item = GetDlgItem(id)) {
                CRect rect;
                item->GetWindowRect(&rect);
                ScreenToClient(&rect);
                rect.OffsetRect(nameLabel.left - rect.left, 0);
                item->MoveWindow(&rect);
            }
    // Set only now, so that size messages arriving during the setup do not move the title edit.
    m_bAligned = TRUE;
    AlignTitle();
}

void CHtmlFileDlg::AlignTitle() {
    CRect types;
    CWnd* edit = GetDlgItem(IDC_TITLE);
    if (!edit || !OwnerControlRect(IDC_TYPES, types))
        return;
    CRect rect;
    edit->GetWindowRect(&rect);
    ScreenToClient(&rect);
    // Only the left and right edges follow the other control; top and height stay.
    rect.left = types.left;
    rect.right = types.right;
    edit->MoveWindow(&rect);
}

void CHtmlFileDlg::OnSize(UINT, int, int) {
    Default();
    if (m_bAligned)
        AlignTitle();
}

BOOL CHtmlFileDlg::OnFileNameOK() {
    // The title as typed, also when the focus never left the edit.
    GetDlgItemText(IDC_TITLE, title);
    return CFileDialog::OnFileNameOK();
}

void CHtmlFileDlg::OnTitleKillFocus() {
    GetDlgItemText(IDC_TITLE, title);
}

void CHtmlFileDlg::OnLayout(UINT id) {
    // The inverse of the id built in OnInitDone: IDC_LAYOUT2 gives 2.
    layout = int(id) - IDC_LAYOUT0;
}
