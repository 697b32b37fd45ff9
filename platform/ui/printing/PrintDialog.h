// CPrintDialog: the print dialog and the print setup dialog over the printers of the window layer:
// the "PDF file" printer, which always exists, and every printer of the print service that Qt
// finds. The chosen printer and its settings travel in two global memory blocks, the device
// names (DEVNAMES: driver, printer, output) and the device mode (DEVMODE: paper, orientation,
// copies), which the application keeps for the next job (CWinApp::DoPrintDialog).
//
// The setup dialog (print setup only) holds the printer (combo box 1136), the paper (1137), the
// orientation (radios 1056 portrait and 1057 landscape) and the printer's page settings (button
// 1025); what the user changes there goes into the blocks at once, so that a program's part of
// the dialog can show the paper as it stands, and is undone when the dialog is cancelled. The
// print dialog holds the printer (1139), the page range (radios 1056 all, 1057 selection, 1058
// pages, with 1152 from and 1153 to), the copies (1154, collated with 1041), print to file (1040)
// and the page settings (1025). PD_ENABLESETUPTEMPLATE (PD_ENABLEPRINTTEMPLATE) replaces the
// layout by the program's (m_pd.hInstance, m_pd.lpSetupTemplateName or lpPrintTemplateName),
// which uses the same control ids; the dialog's own handling of them stays in DefWindowProc, so a
// program's handler of one of them reaches it through Default().
#pragma once

#include "platform/core/memory/GlobalMemory.h"
#include "platform/gdi/objects/GdiTypes.h"
#include "platform/ui/commondialogs/CommonDialog.h"

#include <memory>

// The device names: offsets (in characters from the start of the block) of three strings that
// follow it, the driver, the printer and the output (a file for the PDF file printer; empty
// asks for one when a job starts).
struct DEVNAMES {
    WORD wDriverOffset;
    WORD wDeviceOffset;
    WORD wOutputOffset;
    WORD wDefault;
};
using LPDEVNAMES = DEVNAMES*;
constexpr WORD DN_DEFAULTPRN = 0x0001;

struct PRINTDLG {
    DWORD lStructSize = sizeof(PRINTDLG);
    HWND hwndOwner = nullptr;
    HGLOBAL hDevMode = nullptr;
    HGLOBAL hDevNames = nullptr;
    HDC hDC = nullptr; // with PD_RETURNDC, the chosen printer's context (the caller deletes it)
    DWORD Flags = 0;
    WORD nFromPage = 0;
    WORD nToPage = 0;
    WORD nMinPage = 0;
    WORD nMaxPage = 0;
    WORD nCopies = 1;
    HINSTANCE hInstance = nullptr; // the module of the templates; null: the usual search
    LPARAM lCustData = 0;
    LPCTSTR lpPrintTemplateName = nullptr;
    LPCTSTR lpSetupTemplateName = nullptr;
};
using LPPRINTDLG = PRINTDLG*;

constexpr DWORD PD_ALLPAGES = 0x00000000;
constexpr DWORD PD_SELECTION = 0x00000001;
constexpr DWORD PD_PAGENUMS = 0x00000002;
constexpr DWORD PD_NOSELECTION = 0x00000004;
constexpr DWORD PD_NOPAGENUMS = 0x00000008;
constexpr DWORD PD_COLLATE = 0x00000010;
constexpr DWORD PD_PRINTTOFILE = 0x00000020;
constexpr DWORD PD_PRINTSETUP = 0x00000040;
constexpr DWORD PD_NOWARNING = 0x00000080;
constexpr DWORD PD_RETURNDC = 0x00000100;
constexpr DWORD PD_RETURNIC = 0x00000200;
constexpr DWORD PD_RETURNDEFAULT = 0x00000400;
constexpr DWORD PD_SHOWHELP = 0x00000800;
constexpr DWORD PD_ENABLEPRINTHOOK = 0x00001000;
constexpr DWORD PD_ENABLESETUPHOOK = 0x00002000;
constexpr DWORD PD_ENABLEPRINTTEMPLATE = 0x00004000;
constexpr DWORD PD_ENABLESETUPTEMPLATE = 0x00008000;
constexpr DWORD PD_USEDEVMODECOPIES = 0x00040000;
constexpr DWORD PD_USEDEVMODECOPIESANDCOLLATE = 0x00040000;
constexpr DWORD PD_DISABLEPRINTTOFILE = 0x00080000;
constexpr DWORD PD_HIDEPRINTTOFILE = 0x00100000;
constexpr DWORD PD_NONETWORKBUTTON = 0x00200000;

// The controls of the print dialogs, by the ids the programs use.
constexpr int psh1 = 0x0400;
constexpr int psh2 = 0x0401; // the printer's page settings ("Properties")
constexpr int rad1 = 0x0420; // setup: portrait; print: all pages
constexpr int rad2 = 0x0421; // setup: landscape; print: the selection
constexpr int rad3 = 0x0422; // print: the pages from edt1 to edt2
constexpr int edt2 = 0x0481;
constexpr int edt3 = 0x0482; // print: the copies

namespace PrintDialogInternal {
struct State;
}

class CPrintDialog : public CCommonDialog {
    DECLARE_DYNAMIC(CPrintDialog)
public:
    // The print dialog returns the printer's context (PD_RETURNDC); the setup dialog does not.
    explicit CPrintDialog(BOOL printSetupOnly,
                          DWORD flags = PD_ALLPAGES | PD_USEDEVMODECOPIES | PD_NOPAGENUMS |
                                        PD_HIDEPRINTTOFILE | PD_NOSELECTION,
                          CWnd* parent = nullptr);
    // The blocks and the context stay with whoever holds m_pd (the application keeps the blocks
    // after DoPrintDialog; CPrintInfo deletes the context).
    ~CPrintDialog() override;

    // IDOK with the choice in m_pd and its blocks, else IDCANCEL (also when a template is
    // missing). Blocks left null are made for the default printer first. With PD_RETURNDEFAULT
    // nothing is shown: the default printer's blocks are made and IDOK answered.
    INT_PTR DoModal() override;
    // The default printer into m_pd without showing anything; FALSE when there is none.
    BOOL GetDefaults();

    int GetCopies() const;
    BOOL PrintCollate() const;
    BOOL PrintSelection() const { return (m_pd.Flags & PD_SELECTION) != 0; }
    BOOL PrintAll() const { return !PrintRange() && !PrintSelection(); }
    BOOL PrintRange() const { return (m_pd.Flags & PD_PAGENUMS) != 0; }
    BOOL PrintToFile() const { return (m_pd.Flags & PD_PRINTTOFILE) != 0; }
    int GetFromPage() const { return PrintRange() ? m_pd.nFromPage : -1; }
    int GetToPage() const { return PrintRange() ? m_pd.nToPage : -1; }
    // The settings in m_pd.hDevMode; null when there is none. The address stays good while the
    // block lives.
    LPDEVMODE GetDevMode() const;
    CString GetDriverName() const;
    CString GetDeviceName() const;
    CString GetPortName() const;
    HDC GetPrinterDC() const { return m_pd.hDC; }
    // A context of the chosen printer with its settings, kept in m_pd.hDC (a context there before
    // is not deleted); null when the printer cannot be used.
    HDC CreatePrinterDC();

    BOOL OnInitDialog() override;
    void OnOK() override;
    void OnCancel() override;

    PRINTDLG m_pd;

protected:
    LRESULT DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

    DECLARE_MESSAGE_MAP()

private:
    std::unique_ptr<PrintDialogInternal::State> m_state;
};
