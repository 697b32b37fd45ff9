// CFontDialog and ChooseFont: the font dialog, with the installed faces (cmb1), their styles
// (cmb2), sizes in points (cmb3), the scripts the face can write (cmb5), and with CF_EFFECTS
// strike-out, underline and a colour (chx1, chx2, cmb4); a sample (stc5) shows the font. It
// starts from m_cf.lpLogFont (CF_INITTOLOGFONTSTRUCT) and answers the chosen font there, the
// height in pixels of the screen, with the size in tenths of a point in m_cf.iPointSize. What
// the user does not change comes back as it went in. CF_TTONLY lists the faces drawn from
// smoothly scalable outlines, CF_SCALABLEONLY the scalable ones, CF_FIXEDPITCHONLY those of one
// width. CF_ENABLETEMPLATE replaces the layout by the program's (m_cf.hInstance,
// m_cf.lpTemplateName) with the same ids; a template without a face box keeps the given face.
// A face whose name does not fit the program's LOGFONT or its code page is refused with a
// message.
#pragma once

#include "platform/ui/commondialogs/CommonDialog.h"

#include <memory>

class CDC;

struct CHOOSEFONT {
    DWORD lStructSize = sizeof(CHOOSEFONT);
    HWND hwndOwner = nullptr;
    HDC hDC = nullptr;
    LPLOGFONT lpLogFont = nullptr;
    INT iPointSize = 0; // tenths of a point
    DWORD Flags = 0;
    COLORREF rgbColors = 0;
    LPARAM lCustData = 0;
    LPCTSTR lpTemplateName = nullptr;
    HINSTANCE hInstance = nullptr;
    LPTSTR lpszStyle = nullptr; // with CF_USESTYLE the style's name, in and out (LF_FACESIZE bytes)
    WORD nFontType = 0;
    INT nSizeMin = 0; // with CF_LIMITSIZE, in points
    INT nSizeMax = 0;
};
using LPCHOOSEFONT = CHOOSEFONT*;

constexpr DWORD CF_SCREENFONTS = 0x00000001;
constexpr DWORD CF_PRINTERFONTS = 0x00000002;
constexpr DWORD CF_BOTH = CF_SCREENFONTS | CF_PRINTERFONTS;
constexpr DWORD CF_SHOWHELP = 0x00000004;
constexpr DWORD CF_ENABLEHOOK = 0x00000008;
constexpr DWORD CF_ENABLETEMPLATE = 0x00000010;
constexpr DWORD CF_INITTOLOGFONTSTRUCT = 0x00000040;
constexpr DWORD CF_USESTYLE = 0x00000080;
constexpr DWORD CF_EFFECTS = 0x00000100;
constexpr DWORD CF_APPLY = 0x00000200;
constexpr DWORD CF_ANSIONLY = 0x00000400;
constexpr DWORD CF_SCRIPTSONLY = CF_ANSIONLY;
constexpr DWORD CF_NOVECTORFONTS = 0x00000800;
constexpr DWORD CF_NOSIMULATIONS = 0x00001000;
constexpr DWORD CF_LIMITSIZE = 0x00002000;
constexpr DWORD CF_FIXEDPITCHONLY = 0x00004000;
constexpr DWORD CF_FORCEFONTEXIST = 0x00010000;
constexpr DWORD CF_SCALABLEONLY = 0x00020000;
constexpr DWORD CF_TTONLY = 0x00040000;
constexpr DWORD CF_NOFACESEL = 0x00080000;
constexpr DWORD CF_NOSTYLESEL = 0x00100000;
constexpr DWORD CF_NOSIZESEL = 0x00200000;
constexpr DWORD CF_SELECTSCRIPT = 0x00400000;
constexpr DWORD CF_NOSCRIPTSEL = 0x00800000;
constexpr DWORD CF_NOVERTFONTS = 0x01000000;

constexpr WORD BOLD_FONTTYPE = 0x0100;
constexpr WORD ITALIC_FONTTYPE = 0x0200;
constexpr WORD REGULAR_FONTTYPE = 0x0400;
constexpr WORD SCREEN_FONTTYPE = 0x2000;
constexpr WORD PRINTER_FONTTYPE = 0x4000;
constexpr WORD SIMULATED_FONTTYPE = 0x8000;

// Sent to the dialog while it runs: the font as chosen so far into the LOGFONT of lParam.
constexpr UINT WM_CHOOSEFONT_GETLOGFONT = 0x0400 + 1;

namespace FontDialogInternal {
struct FontState;
}

class CFontDialog : public CCommonDialog {
    DECLARE_DYNAMIC(CFontDialog)
public:
    explicit CFontDialog(LPLOGFONT initial = nullptr, DWORD flags = CF_EFFECTS | CF_SCREENFONTS,
                         CDC* printer = nullptr, CWnd* parent = nullptr);
    ~CFontDialog() override;

    // IDOK with the font in *m_cf.lpLogFont, else IDCANCEL (also when a template is missing).
    INT_PTR DoModal() override;
    // While the dialog runs, the font as chosen so far; afterwards the font chosen.
    void GetCurrentFont(LPLOGFONT logFont);
    CString GetFaceName() const;
    CString GetStyleName() const;
    int GetSize() const; // tenths of a point
    COLORREF GetColor() const;
    int GetWeight() const;
    BOOL IsStrikeOut() const;
    BOOL IsUnderline() const;
    BOOL IsBold() const;
    BOOL IsItalic() const;

    void OnOK() override;

    CHOOSEFONT m_cf;
    LOGFONT m_lf;

protected:
    // The dialog's own answers to its controls, which a program's handler reaches by Default().
    LRESULT DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    afx_msg LRESULT OnFontInit(WPARAM wParam, LPARAM lParam);

    DECLARE_MESSAGE_MAP()

private:
    char m_styleName[64];
    std::unique_ptr<FontDialogInternal::FontState> m_state;
};

// The dialog on a record of its own: TRUE with the font in it.
BOOL ChooseFont(LPCHOOSEFONT cf);
