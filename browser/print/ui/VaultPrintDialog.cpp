/*
 * Extends the system's print setup dialog with layout pictures, a thread text choice and buttons
 * that start a job. OnInitDialog turns the caller's values into checked controls, and the click
 * handlers write each choice straight back into m_nLayout, m_nPrintName and m_nAction for the
 * caller to read after closing. The orientation handlers and OnPaint both go through
 * SetAllPortrait to keep the pictures in step with the paper.
 */
#include "browser/print/ui/VaultPrintDialog.h"

#include "browser/ids/VaultIds.h"

#include "platform/ui/controls/Static.h"
#include "platform/ui/messages/ControlMessages.h"
#include "platform/ui/messages/MessageMap.h"
#include "platform/ui/messages/Messages.h"
#include "platform/ui/resources/Resources.h"
#include "platform/ui/windows/Styles.h"

BEGIN_MESSAGE_MAP(CVaultPrintDialog, CPrintDialog)
    ON_COMMAND_RANGE(IDC_LAYOUT0, IDC_LAYOUT3, &CVaultPrintDialog::OnLayout)
    ON_BN_CLICKED(IDC_NAMES, &CVaultPrintDialog::OnNames)
    ON_BN_CLICKED(IDC_NUMBERS, &CVaultPrintDialog::OnNumbers)
    ON_BN_CLICKED(IDC_PORTRAIT, &CVaultPrintDialog::OnPortrait)
    ON_BN_CLICKED(IDC_LANDSCAPE, &CVaultPrintDialog::OnLandscape)
    ON_BN_CLICKED(IDC_PRINT, &CVaultPrintDialog::OnPrintButton)
    ON_BN_CLICKED(IDC_PREVIEW, &CVaultPrintDialog::OnPreviewButton)
    ON_WM_PAINT()
    ON_WM_DESTROY()
END_MESSAGE_MAP()

CVaultPrintDialog::CVaultPrintDialog()
    : CPrintDialog(TRUE, PD_NOSELECTION | PD_NOPAGENUMS | PD_HIDEPRINTTOFILE | PD_USEDEVMODECOPIESANDCOLLATE, nullptr) {
    // The flag makes the common dialog load its setup template from hInstance by this name, so the
    // three settings belong together.
    m_pd.hInstance = AfxGetResourceHandle();
    m_pd.lpSetupTemplateName = MAKEINTRESOURCE(IDD);
    m_pd.Flags |= PD_ENABLESETUPTEMPLATE;
}

CVaultPrintDialog::~CVaultPrintDialog() = default;

BOOL CVaultPrintDialog::OnInitDialog() {
    CPrintDialog::OnInitDialog();
    m_hNamesIcon = static_cast<HICON>(
        LoadImage(AfxGetResourceHandle(), MAKEINTRESOURCE(kNamesIcon), IMAGE_ICON, 0, 0, LR_DEFAULTSIZE));
    m_hNumbersIcon = static_cast<HICON>(
        LoadImage(AfxGetResourceHandle(), MAKEINTRESOURCE(kNumbersIcon), IMAGE_ICON, 0, 0, LR_DEFAULTSIZE));
    // The pictures start from the dialog's own orientation button; a portrait button that is not
    // checked means landscape.
    const int portrait = IsDlgButtonChecked(IDC_PORTRAIT) == BST_CHECKED ? 1 : 0;
    for (int i = 0; i < 4; ++i) {
        m_Radios[size_t(i)].SubclassDlgItem(IDC_LAYOUT0 + i, this);
        m_Radios[size_t(i)].SetLayout(i, portrait);
    }
    if (m_Tips.Create(this)) {
        for (int i = 0; i < 4; ++i)
            m_Tips.AddTool(&m_Radios[size_t(i)], UINT(VaultIds::FirstPrintLayoutTip + i));
        m_Tips.Activate(TRUE);
    }
    // Whatever lies outside 0 to 2 selects the fourth radio: -1 or 7 gives 3. m_nLayout itself
    // keeps the caller's value until a radio is clicked.
    const int layout = m_nLayout >= 0 && m_nLayout <= 2 ? m_nLayout : 3;
    CheckRadioButton(IDC_LAYOUT0, IDC_LAYOUT3, IDC_LAYOUT0 + layout);
    SetThreadTextEnabled(layout != 3);
    CheckRadioButton(IDC_NAMES, IDC_NUMBERS, m_nPrintName > 0 ? IDC_NAMES : IDC_NUMBERS);
    ShowNameIcon();
    for (int id : {int(IDC_PRINT), int(IDC_PREVIEW)})
        m_Greyed.Enable(GetDlgItem(id), m_bCanPrint, UINT(VaultIds::NothingToPrint));
    return TRUE;
}

void CVaultPrintDialog::ShowNameIcon() {
    if (auto* icon = static_cast<CStatic*>(GetDlgItem(IDC_NAME_ICON)))
        icon->SendMessage(STM_SETICON, reinterpret_cast<WPARAM>(m_nPrintName > 0 ? m_hNamesIcon : m_hNumbersIcon), 0);
}

void CVaultPrintDialog::SetThreadTextEnabled(BOOL enabled) {
    for (int id : {int(IDC_NAMES), int(IDC_NUMBERS)})
        // Greyed, the choice says why it does not matter; offered, its words say enough.
        m_Greyed.Enable(GetDlgItem(id), enabled, UINT(VaultIds::SheetPrintsAllThreadTexts));
    if (CWnd* icon = GetDlgItem(IDC_NAME_ICON))
        icon->ShowWindow(enabled ? SW_SHOW : SW_HIDE);
}

void CVaultPrintDialog::OnLayout(UINT id) {
    // The radios' ids are consecutive, so 5073 less 5071 gives layout 2.
    m_nLayout = int(id) - IDC_LAYOUT0;
    SetThreadTextEnabled(m_nLayout != 3);
}

void CVaultPrintDialog::OnNames() {
    m_nPrintName = 1;
    ShowNameIcon();
}

void CVaultPrintDialog::OnNumbers() {
    m_nPrintName = 0;
    ShowNameIcon();
}

// Passes over radios without a window and those already right, so the repeated calls from OnPaint
// change nothing once the pictures match.
void CVaultPrintDialog::SetAllPortrait(int portrait) {
    for (CLayoutRadio& radio : m_Radios)
        if (radio.GetSafeHwnd() && radio.portrait != portrait)
            radio.SetPortrait(portrait);
}

void CVaultPrintDialog::OnPortrait() {
    SetAllPortrait(1);
    // Passes the click on to the common dialog, which keeps the orientation itself; without this
    // the printer's setting would not follow the button.
    Default();
}

void CVaultPrintDialog::OnLandscape() {
    SetAllPortrait(0);
    Default();
}

void CVaultPrintDialog::OnPrintButton() {
    // Set before OnOK ends the dialog. Closed in another way, the dialog leaves m_nAction at its
    // earlier value, 0 at the start.
    m_nAction = 1;
    OnOK();
}

void CVaultPrintDialog::OnPreviewButton() {
    m_nAction = 2;
    OnOK();
}

void CVaultPrintDialog::OnPaint() {
    // The dialog's own painting comes first and validates the window; unhandled, WM_PAINT would
    // keep coming back.
    Default();
    // The pictures follow an orientation changed elsewhere (the printer's page settings).
    if (GetDlgItem(IDC_PORTRAIT)) {
        if (IsDlgButtonChecked(IDC_PORTRAIT) == BST_CHECKED)
            SetAllPortrait(1);
        else if (IsDlgButtonChecked(IDC_LANDSCAPE) == BST_CHECKED)
            SetAllPortrait(0);
    }
}

void CVaultPrintDialog::OnDestroy() {
    CPrintDialog::OnDestroy();
    // Loaded without LR_SHARED, the icons are the dialog's to destroy.
    if (m_hNamesIcon)
        DestroyIcon(m_hNamesIcon);
    if (m_hNumbersIcon)
        DestroyIcon(m_hNumbersIcon);
    m_hNamesIcon = m_hNumbersIcon = nullptr;
}
