/*
 * Runs the print and print setup dialogs around a PRINTDLG and its two global memory blocks, the
 * device names and the device mode. DoModal loads the blocks into a State that exists only until
 * it returns, and OnInitDialog fills the controls from it. Changes of printer, paper, orientation
 * and page settings go into the State and are stored in the blocks at once, while page range and
 * copies wait for OnOK. On cancel DoModal writes the earlier contents back and frees the blocks it
 * made itself. The getters read m_pd and its blocks, so they still work once the State is gone.
 */
#include "platform/ui/printing/PrintDialog.h"

#include "platform/gdi/dc/DC.h"
#include "platform/ui/commondialogs/internal/CommonDialogs.h"
#include "platform/ui/controls/ComboBox.h"
#include "platform/ui/dialogs/MessageBox.h"
#include "platform/ui/dialogs/internal/DialogBuilder.h"
#include "platform/ui/messages/ControlMessages.h"
#include "platform/ui/messages/Ids.h"
#include "platform/ui/messages/MessageMap.h"
#include "platform/ui/printing/internal/PrintResources.h"
#include "platform/ui/printing/internal/Printers.h"
#include "platform/ui/resources/Resources.h"
#include "platform/ui/windows/Styles.h"

#include <algorithm>
#include <vector>

namespace PrintDialogInternal {

// Exists only while DoModal runs; outside it m_state is null, which DefWindowProc and OnOK check
// before they use it.
struct State {
    std::vector<CString> printers;
    // A row of the paper box is used as an index into this list, so the two are always refilled
    // together. The same holds for printers and the printer box.
    std::vector<Printers::Paper> papers;
    // The choice as it stands; the blocks follow it at once.
    Printers::DeviceNames names;
    DEVMODE mode{};
    // What the blocks held when the dialog opened, given back when it is cancelled.
    Printers::DeviceNames namesBefore;
    DEVMODE modeBefore{};
    // Set when DoModal allocated the block because the program gave none; only such blocks are
    // freed on cancel.
    bool madeNames = false;
    bool madeMode = false;
    bool ready = false; // the controls are filled: what changes now is the user's doing
};

bool SetupMode(const PRINTDLG& pd) {
    return (pd.Flags & PD_PRINTSETUP) != 0;
}

// The two layouts give their printer box different ids, so the id follows from the mode.
int PrinterCombo(const PRINTDLG& pd) {
    return SetupMode(pd) ? cmb1 : cmb4;
}

// Null when the layout lacks the control or has another kind of window under that id; a program's
// own template may do either, so callers test the result.
CComboBox* PrintCombo(CWnd& dialog, int id) {
    CWnd* box = dialog.GetDlgItem(id);
    return box && box->IsKindOf(RUNTIME_CLASS(CComboBox)) ? static_cast<CComboBox*>(box) : nullptr;
}

// The row chosen in a combo box of the dialog, -1 for none.
int ChosenRow(CWnd& dialog, int id) {
    CComboBox* box = PrintCombo(dialog, id);
    return box ? box->GetCurSel() : -1;
}

void EnableItem(CWnd& dialog, int id, bool on) {
    if (CWnd* item = dialog.GetDlgItem(id))
        item->EnableWindow(on);
}

void ShowItem(CWnd& dialog, int id, bool on) {
    if (CWnd* item = dialog.GetDlgItem(id))
        item->ShowWindow(on ? SW_SHOW : SW_HIDE);
}

// The blocks of m_pd with what the state holds.
void Store(PRINTDLG& pd, const State& s) {
    // Has to follow every change of s.names or s.mode, since the getters and CreatePrinterDC see
    // only the blocks.
    Printers::WriteNames(pd.hDevNames, s.names);
    Printers::WriteMode(pd.hDevMode, s.mode);
}

// The paper and orientation controls from the device mode.
void ShowPaper(CWnd& dialog, const PRINTDLG& pd, State& s) {
    if (!SetupMode(pd))
        return;
    if (CComboBox* box = PrintCombo(dialog, cmb2)) {
        box->ResetContent();
        // Stays -1 when the printer has no paper with the mode's id, which leaves the box without
        // a selection.
        int chosen = -1;
        for (size_t i = 0; i < s.papers.size(); ++i) {
            box->AddString(s.papers[i].name);
            if (s.papers[i].id == s.mode.dmPaperSize)
                chosen = int(i);
        }
        box->SetCurSel(chosen);
    }
    if (dialog.GetDlgItem(rad1) && dialog.GetDlgItem(rad2))
        dialog.CheckRadioButton(rad1, rad2, s.mode.dmOrientation == DMORIENT_LANDSCAPE ? rad2 : rad1);
}

// What depends on the printer: its papers, whether it makes copies, whether printing to a file
// means anything (the PDF file printer always writes one).
void ShowPrinter(CWnd& dialog, const PRINTDLG& pd, State& s) {
    // The list must be renewed before ShowPaper, which fills the box from it.
    s.papers = Printers::Papers(s.names.device);
    ShowPaper(dialog, pd, s);
    if (SetupMode(pd))
        return;
    // Without PD_USEDEVMODECOPIES the count goes back in nCopies for the program to act on, so any
    // printer will do. With the flag the printer itself must be able to make copies.
    const bool copies = !(pd.Flags & PD_USEDEVMODECOPIES) || Printers::MakesCopies(s.names.device);
    EnableItem(dialog, edt3, copies);
    EnableItem(dialog, chx2, copies);
    if (!copies)
        dialog.SetDlgItemInt(edt3, 1, FALSE);
    EnableItem(dialog, chx1, !(pd.Flags & PD_DISABLEPRINTTOFILE) && !Printers::IsPdf(s.names.device));
}

// Another printer: its own settings, with the orientation, the copies and, when it has it, the
// paper of the one before.
void ChoosePrinter(CWnd& dialog, PRINTDLG& pd, State& s, const CString& printer) {
    // Choosing the same printer again must not replace the settings already made with its
    // defaults.
    if (printer == s.names.device)
        return;
    DEVMODE mode = Printers::DefaultMode(printer);
    mode.dmOrientation = s.mode.dmOrientation;
    // A count of 5 carried to a printer that makes no copies becomes 1.
    mode.dmCopies = Printers::MakesCopies(printer) ? s.mode.dmCopies : 1;
    mode.dmCollate = s.mode.dmCollate;
    const std::vector<Printers::Paper> papers = Printers::Papers(printer);
    if (std::any_of(papers.begin(), papers.end(),
                    [&](const Printers::Paper& p) { return p.id == s.mode.dmPaperSize; })) {
        mode.dmPaperSize = s.mode.dmPaperSize;
        // An explicit width or length in a DEVMODE overrides dmPaperSize, so those bits of the new
        // printer's defaults are dropped for the kept paper to count.
        mode.dmFields &= ~(DM_PAPERWIDTH | DM_PAPERLENGTH);
    }
    s.names = Printers::NamesOf(printer);
    s.mode = mode;
    Store(pd, s);
    ShowPrinter(dialog, pd, s);
}

} // namespace PrintDialogInternal

IMPLEMENT_DYNAMIC(CPrintDialog, CCommonDialog)

BEGIN_MESSAGE_MAP(CPrintDialog, CCommonDialog)
END_MESSAGE_MAP()

CPrintDialog::CPrintDialog(BOOL printSetupOnly, DWORD flags, CWnd* parent) : CCommonDialog(parent) {
    m_pd.hwndOwner = parent ? parent->m_hWnd : nullptr;
    // The dialog hands out a full device context, not an information context, so PD_RETURNIC is
    // removed whatever the caller passed.
    m_pd.Flags = flags & ~PD_RETURNIC;
    m_pd.Flags |= printSetupOnly ? PD_PRINTSETUP : PD_RETURNDC;
    m_pd.nCopies = 1;
}

// Defined here because State is complete only in this file, and destroying m_state needs the
// complete type.
CPrintDialog::~CPrintDialog() = default;

INT_PTR CPrintDialog::DoModal() {
    m_state = std::make_unique<PrintDialogInternal::State>();
    PrintDialogInternal::State& s = *m_state;
    // The blocks the program gave, or those of the default printer; a printer that has gone
    // since gives way to the default one.
    bool otherPrinter = false;
    // ReadNames comes first because it fills the device name that Exists then looks up.
    if (!Printers::ReadNames(m_pd.hDevNames, s.names) || !Printers::Exists(s.names.device) ||
        (m_pd.Flags & PD_RETURNDEFAULT)) {
        s.names = Printers::NamesOf(Printers::DefaultName());
        otherPrinter = true;
        // A block the program gave is kept and overwritten by Store further down; only a missing
        // one is allocated.
        if (!m_pd.hDevNames) {
            m_pd.hDevNames = Printers::MakeNamesBlock(s.names);
            s.madeNames = m_pd.hDevNames != nullptr;
        }
    }
    // A mode read from the block belongs to the printer named there, so it is replaced as well
    // once the default printer has taken over.
    if (!Printers::ReadMode(m_pd.hDevMode, s.mode) || otherPrinter) {
        s.mode = Printers::DefaultMode(s.names.device);
        if (!m_pd.hDevMode) {
            m_pd.hDevMode = Printers::MakeModeBlock(s.mode);
            s.madeMode = m_pd.hDevMode != nullptr;
        }
    }
    const auto giveBack = [this](PrintDialogInternal::State& state) {
        if (state.madeNames) {
            GlobalFree(m_pd.hDevNames);
            m_pd.hDevNames = nullptr;
        }
        if (state.madeMode) {
            GlobalFree(m_pd.hDevMode);
            m_pd.hDevMode = nullptr;
        }
    };
    // Without both blocks there is nowhere to store the choice, so the call ends as if cancelled,
    // and a block that was made is freed again.
    if (!m_pd.hDevNames || !m_pd.hDevMode) {
        giveBack(s);
        m_state.reset();
        return IDCANCEL;
    }
    // The blocks as they were when the program handed them over (or as they were just made).
    Printers::ReadNames(m_pd.hDevNames, s.namesBefore);
    Printers::ReadMode(m_pd.hDevMode, s.modeBefore);
    // Comes after the two reads above; the other way round, a cancel would restore the substituted
    // default printer instead of the program's own contents.
    PrintDialogInternal::Store(m_pd, s);

    // GetDefaults ends here: the blocks are filled and no dialog is shown. Blocks made on the way
    // stay in m_pd.
    if (m_pd.Flags & PD_RETURNDEFAULT) {
        if (m_pd.Flags & PD_RETURNDC)
            CreatePrinterDC();
        m_state.reset();
        return IDOK;
    }
    const bool setup = PrintDialogInternal::SetupMode(m_pd);
    const Res::Dialog* layout = nullptr;
    if (setup)
        layout = (m_pd.Flags & PD_ENABLESETUPTEMPLATE)
                     ? CommonDialogs::ProgramLayout(m_pd.hInstance, m_pd.lpSetupTemplateName)
                     : CommonDialogs::OwnLayout(PrintResources::kSetupLayout);
    else
        layout = (m_pd.Flags & PD_ENABLEPRINTTEMPLATE)
                     ? CommonDialogs::ProgramLayout(m_pd.hInstance, m_pd.lpPrintTemplateName)
                     : CommonDialogs::OwnLayout(PrintResources::kPrintLayout);
    // With no layout the result stays IDCANCEL and the blocks are restored as after a cancel.
    INT_PTR result = IDCANCEL;
    if (layout) {
        CWnd* parent = m_pParentWnd ? m_pParentWnd : CWnd::FromHandle(m_pd.hwndOwner);
        result = DialogBuilder::RunModal(this, *layout, parent);
    }
    if (result == IDOK) {
        if (!setup && (m_pd.Flags & PD_RETURNDC))
            CreatePrinterDC();
        m_state.reset();
        return IDOK;
    }
    // Cancelled: the blocks are as they came.
    Printers::WriteNames(m_pd.hDevNames, s.namesBefore);
    // Both writes come before giveBack, which may free the blocks and clear their handles.
    Printers::WriteMode(m_pd.hDevMode, s.modeBefore);
    giveBack(s);
    m_state.reset();
    return IDCANCEL;
}

// Borrows DoModal with PD_RETURNDEFAULT set. The flag is taken off again so that a later DoModal
// shows the dialog.
BOOL CPrintDialog::GetDefaults() {
    m_pd.Flags |= PD_RETURNDEFAULT;
    const INT_PTR result = DoModal();
    m_pd.Flags &= ~PD_RETURNDEFAULT;
    return result == IDOK;
}

BOOL CPrintDialog::OnInitDialog() {
    PrintDialogInternal::State& s = *m_state;
    s.printers = Printers::Names();
    if (CComboBox* box = PrintDialogInternal::PrintCombo(*this, PrintDialogInternal::PrinterCombo(m_pd))) {
        box->ResetContent();
        for (const CString& name : s.printers)
            box->AddString(name);
        // The position in the list serves as the row, so the box must keep the names in the order
        // they were added.
        const auto it = std::find(s.printers.begin(), s.printers.end(), s.names.device);
        box->SetCurSel(it == s.printers.end() ? -1 : int(it - s.printers.begin()));
    }
    if (!(m_pd.Flags & PD_SHOWHELP))
        PrintDialogInternal::ShowItem(*this, pshHelp, false);
    if (!PrintDialogInternal::SetupMode(m_pd)) {
        PrintDialogInternal::EnableItem(*this, rad2, !(m_pd.Flags & PD_NOSELECTION));
        const bool pages = !(m_pd.Flags & PD_NOPAGENUMS);
        PrintDialogInternal::EnableItem(*this, rad3, pages);
        PrintDialogInternal::EnableItem(*this, edt1, pages);
        PrintDialogInternal::EnableItem(*this, edt2, pages);
        if (pages) {
            SetDlgItemInt(edt1, m_pd.nFromPage, FALSE);
            SetDlgItemInt(edt2, m_pd.nToPage, FALSE);
        }
        if (GetDlgItem(rad1) && GetDlgItem(rad3)) {
            // A range the program asked for counts only if it is also allowed: PD_PAGENUMS
            // together with PD_NOPAGENUMS falls through to the selection test, and then to rad1.
            const int range = (m_pd.Flags & PD_PAGENUMS) && pages                             ? rad3
                              : (m_pd.Flags & PD_SELECTION) && !(m_pd.Flags & PD_NOSELECTION) ? rad2
                                                                                              : rad1;
            CheckRadioButton(rad1, rad3, range);
        }
        const bool devModeCopies = (m_pd.Flags & PD_USEDEVMODECOPIES) != 0;
        // A dmCopies of 0 or less shows as 1.
        SetDlgItemInt(edt3, devModeCopies ? UINT(std::max<short>(s.mode.dmCopies, 1)) : m_pd.nCopies, FALSE);
        const bool collate =
            devModeCopies ? s.mode.dmCollate != DMCOLLATE_FALSE : (m_pd.Flags & PD_COLLATE) != 0;
        if (GetDlgItem(chx2))
            CheckDlgButton(chx2, collate ? BST_CHECKED : BST_UNCHECKED);
        PrintDialogInternal::ShowItem(*this, chx1, !(m_pd.Flags & PD_HIDEPRINTTOFILE));
        if (GetDlgItem(chx1))
            CheckDlgButton(chx1, (m_pd.Flags & PD_PRINTTOFILE) ? BST_CHECKED : BST_UNCHECKED);
    }
    // Runs after the copies are filled in, because it puts edt3 back to 1 for a printer that can't
    // make them.
    PrintDialogInternal::ShowPrinter(*this, m_pd, s);
    const BOOL result = CCommonDialog::OnInitDialog();
    // Set last, so that the EN_CHANGE messages caused by filling the page boxes don't pass for
    // typing.
    s.ready = true;
    return result;
}

// Handles the commands of the dialog's own controls and returns 0 for them; everything else goes
// on to the base class. Each branch that changes the mode stores it before returning.
LRESULT CPrintDialog::DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    if (message != WM_COMMAND || !m_state || !m_hWnd)
        return CCommonDialog::DefWindowProc(message, wParam, lParam);
    PrintDialogInternal::State& s = *m_state;
    const int id = LOWORD(wParam);
    const UINT code = HIWORD(wParam);
    const bool setup = PrintDialogInternal::SetupMode(m_pd);
    if (id == PrintDialogInternal::PrinterCombo(m_pd) && code == CBN_SELCHANGE) {
        const int row = PrintDialogInternal::ChosenRow(*this, id);
        // The row is -1 when nothing is chosen, so the sign is tested before the cast to size_t.
        if (row >= 0 && size_t(row) < s.printers.size())
            PrintDialogInternal::ChoosePrinter(*this, m_pd, s, s.printers[size_t(row)]);
        return 0;
    }
    if (setup && id == cmb2 && code == CBN_SELCHANGE) {
        const int row = PrintDialogInternal::ChosenRow(*this, id);
        if (row >= 0 && size_t(row) < s.papers.size()) {
            s.mode.dmPaperSize = s.papers[size_t(row)].id;
            // Marks the paper id as valid and drops explicit dimensions, which would otherwise win
            // over it.
            s.mode.dmFields = (s.mode.dmFields | DM_PAPERSIZE) & ~(DM_PAPERWIDTH | DM_PAPERLENGTH);
            PrintDialogInternal::Store(m_pd, s);
        }
        return 0;
    }
    if (setup && (id == rad1 || id == rad2) && code == BN_CLICKED) {
        s.mode.dmOrientation = id == rad2 ? DMORIENT_LANDSCAPE : DMORIENT_PORTRAIT;
        s.mode.dmFields |= DM_ORIENTATION;
        CheckRadioButton(rad1, rad2, id);
        PrintDialogInternal::Store(m_pd, s);
        return 0;
    }
    if (id == psh2 && code == BN_CLICKED) {
        if (Printers::EditPageSettings(this, s.names.device, s.mode)) {
            PrintDialogInternal::Store(m_pd, s);
            // The page settings may have changed paper or orientation, so the setup controls are
            // brought into line; in the print dialog this does nothing.
            PrintDialogInternal::ShowPaper(*this, m_pd, s);
        }
        return 0;
    }
    if (!setup && (id == edt1 || id == edt2) && code == EN_CHANGE && s.ready && GetDlgItem(rad3)) {
        // Typing a page number chooses the range.
        CheckRadioButton(rad1, rad3, rad3);
        return 0;
    }
    return CCommonDialog::DefWindowProc(message, wParam, lParam);
}

// Gathers what the print dialog has not stored yet. In setup mode nothing is left to gather, as
// each change went into the blocks when it was made.
void CPrintDialog::OnOK() {
    if (!m_state)
        return;
    PrintDialogInternal::State& s = *m_state;
    if (!PrintDialogInternal::SetupMode(m_pd)) {
        // Cleared first, so that the flags end up holding only what the controls say now and not
        // what the program passed in.
        m_pd.Flags &= ~(PD_PAGENUMS | PD_SELECTION | PD_PRINTTOFILE | PD_COLLATE);
        if (GetDlgItem(rad3) && IsDlgButtonChecked(rad3)) {
            BOOL fromRead = FALSE, toRead = FALSE;
            const UINT from = GetDlgItemInt(edt1, &fromRead, FALSE);
            UINT to = GetDlgItemInt(edt2, &toRead, FALSE);
            // An empty or unreadable end means a single page: from 3 with no end gives 3 to 3.
            if (!toRead)
                to = from;
            // With pages 1 to 10 allowed, 0 to 4, 5 to 2 and 8 to 12 are all refused. The dialog
            // then stays open, because the base OnOK is not reached, and the focus goes to the
            // first page box.
            if (!fromRead || from < m_pd.nMinPage || from > m_pd.nMaxPage || to < from ||
                to > m_pd.nMaxPage) {
                CString low, high, text;
                low.Format("%u", unsigned(m_pd.nMinPage));
                high.Format("%u", unsigned(m_pd.nMaxPage));
                AfxFormatString2(text, PrintResources::kPageRange, low, high);
                AfxMessageBox(text, MB_OK | MB_ICONEXCLAMATION);
                if (CWnd* edit = GetDlgItem(edt1))
                    GotoDlgCtrl(edit);
                return;
            }
            m_pd.Flags |= PD_PAGENUMS;
            // Both numbers are at most nMaxPage, itself a WORD, so the casts lose nothing.
            m_pd.nFromPage = WORD(from);
            m_pd.nToPage = WORD(to);
        } else if (GetDlgItem(rad2) && IsDlgButtonChecked(rad2)) {
            m_pd.Flags |= PD_SELECTION;
        }
        if (GetDlgItem(chx1) && IsDlgButtonChecked(chx1) && !Printers::IsPdf(s.names.device))
            m_pd.Flags |= PD_PRINTTOFILE;
        BOOL read = FALSE;
        // 0 becomes 1 and 20000 becomes 9999, which fits both the short of dmCopies and the WORD
        // of nCopies.
        const int copies = std::clamp(int(GetDlgItemInt(edt3, &read, FALSE)), 1, 9999);
        const bool collate = GetDlgItem(chx2) && IsDlgButtonChecked(chx2);
        if (m_pd.Flags & PD_USEDEVMODECOPIES) {
            s.mode.dmCopies = short(Printers::MakesCopies(s.names.device) && read ? copies : 1);
            s.mode.dmCollate = collate ? DMCOLLATE_TRUE : DMCOLLATE_FALSE;
            s.mode.dmFields |= DM_COPIES | DM_COLLATE;
            // The driver makes the copies in this case, so the program is told 1. With 3 in both
            // places, a program that loops over nCopies would print 9.
            m_pd.nCopies = 1;
        } else {
            m_pd.nCopies = WORD(read ? copies : 1);
            if (collate)
                m_pd.Flags |= PD_COLLATE;
        }
        PrintDialogInternal::Store(m_pd, s);
    }
    CCommonDialog::OnOK();
}

// Only closes the dialog; DoModal restores the blocks when it sees the result.
void CPrintDialog::OnCancel() {
    CCommonDialog::OnCancel();
}

// The count is where OnOK left it: in the device mode under PD_USEDEVMODECOPIES, where nCopies is
// just 1, and otherwise in nCopies. Without a usable mode block it falls back to nCopies.
int CPrintDialog::GetCopies() const {
    if (m_pd.Flags & PD_USEDEVMODECOPIES)
        if (const DEVMODE* mode = GetDevMode())
            return std::max<int>(mode->dmCopies, 1);
    return m_pd.nCopies;
}

BOOL CPrintDialog::PrintCollate() const {
    if (m_pd.Flags & PD_USEDEVMODECOPIES)
        if (const DEVMODE* mode = GetDevMode())
            return mode->dmCollate != DMCOLLATE_FALSE;
    return (m_pd.Flags & PD_COLLATE) != 0;
}

// Null when there is no block or it is too small for a DEVMODE. The pointer leads into the block
// itself, so the caller must not free it or use it after the block is freed.
LPDEVMODE CPrintDialog::GetDevMode() const {
    if (GlobalSize(m_pd.hDevMode) < sizeof(DEVMODE))
        return nullptr;
    // The block is never resized, so its bytes stay where they are while it lives.
    auto* mode = static_cast<LPDEVMODE>(GlobalLock(m_pd.hDevMode));
    GlobalUnlock(m_pd.hDevMode);
    return mode;
}

// This and the next two getters read the block on each call, so they follow the choice even while
// the dialog is open; an unreadable block gives an empty string.
CString CPrintDialog::GetDriverName() const {
    Printers::DeviceNames names;
    return Printers::ReadNames(m_pd.hDevNames, names) ? names.driver : CString();
}

CString CPrintDialog::GetDeviceName() const {
    Printers::DeviceNames names;
    return Printers::ReadNames(m_pd.hDevNames, names) ? names.device : CString();
}

CString CPrintDialog::GetPortName() const {
    Printers::DeviceNames names;
    return Printers::ReadNames(m_pd.hDevNames, names) ? names.output : CString();
}

// Builds the context from the two blocks, not from the State, so the choice must have been stored
// before. The handle stays in m_pd.hDC as well as being returned.
HDC CPrintDialog::CreatePrinterDC() {
    m_pd.hDC = Printers::CreateDC(m_pd.hDevNames, m_pd.hDevMode);
    return m_pd.hDC;
}
