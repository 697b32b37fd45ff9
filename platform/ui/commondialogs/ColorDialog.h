// CColorDialog and ChooseColor: the colour dialog, with 48 basic colours, the program's 16
// custom colours (m_cc.lpCustColors, read when it opens and written back when it closes) and,
// opened fully (CC_FULLOPEN, or by its "Define Custom Colors" button unless CC_PREVENTFULLOPEN),
// a hue and saturation field, a luminance bar and the colour's numbers (controls 703 to 708)
// with "Add to Custom Colors" (712). CC_RGBINIT starts on m_cc.rgbResult; CC_ENABLETEMPLATE
// replaces the layout by the program's (m_cc.hInstance, m_cc.lpTemplateName), which uses the
// same control ids.
#pragma once

#include "platform/ui/commondialogs/CommonDialog.h"

#include <memory>

struct CHOOSECOLOR {
    DWORD lStructSize = sizeof(CHOOSECOLOR);
    HWND hwndOwner = nullptr;
    HINSTANCE hInstance = nullptr;
    COLORREF rgbResult = 0;
    COLORREF* lpCustColors = nullptr; // 16 colours, in and out
    DWORD Flags = 0;
    LPARAM lCustData = 0;
    LPCTSTR lpTemplateName = nullptr;
};
using LPCHOOSECOLOR = CHOOSECOLOR*;

constexpr DWORD CC_RGBINIT = 0x00000001;
constexpr DWORD CC_FULLOPEN = 0x00000002;
constexpr DWORD CC_PREVENTFULLOPEN = 0x00000004;
constexpr DWORD CC_SHOWHELP = 0x00000008;
constexpr DWORD CC_ENABLEHOOK = 0x00000010;
constexpr DWORD CC_ENABLETEMPLATE = 0x00000020;
constexpr DWORD CC_SOLIDCOLOR = 0x00000080;
constexpr DWORD CC_ANYCOLOR = 0x00000100;

// The controls of the colour dialog.
constexpr int COLOR_HUESCROLL = 700;
constexpr int COLOR_SATSCROLL = 701;
constexpr int COLOR_LUMSCROLL = 702;
constexpr int COLOR_HUE = 703;
constexpr int COLOR_SAT = 704;
constexpr int COLOR_LUM = 705;
constexpr int COLOR_RED = 706;
constexpr int COLOR_GREEN = 707;
constexpr int COLOR_BLUE = 708;
constexpr int COLOR_CURRENT = 709;
constexpr int COLOR_RAINBOW = 710;
constexpr int COLOR_ADD = 712;
constexpr int COLOR_MIX = 719;
constexpr int COLOR_BOX1 = 720;
constexpr int COLOR_CUSTOM1 = 721;

namespace ColorDialogInternal {
struct State;
}

class CColorDialog : public CCommonDialog {
    DECLARE_DYNAMIC(CColorDialog)
public:
    // A colour other than 0 starts the dialog on it (CC_RGBINIT).
    explicit CColorDialog(COLORREF initial = 0, DWORD flags = 0, CWnd* parent = nullptr);
    ~CColorDialog() override;

    // IDOK with the colour in m_cc.rgbResult, else IDCANCEL (also when a template is missing).
    INT_PTR DoModal() override;
    COLORREF GetColor() const { return m_cc.rgbResult; }
    // While the dialog runs: makes the colour the current one.
    void SetCurrentColor(COLORREF color);

    BOOL OnInitDialog() override;
    void OnOK() override;
    void OnCancel() override;

    CHOOSECOLOR m_cc;

protected:
    // Before the dialog closes with OK (m_cc.rgbResult holds the colour): TRUE keeps it open.
    virtual BOOL OnColorOK();

    LRESULT DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

    DECLARE_MESSAGE_MAP()

private:
    COLORREF m_customColors[16]; // the custom colours unless the program gives its own
    std::unique_ptr<ColorDialogInternal::State> m_state;
};

// The dialog on a record of its own: TRUE with the colour in it.
BOOL ChooseColor(LPCHOOSECOLOR cc);
