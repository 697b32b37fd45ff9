// The TrueType font dialog: the common font dialog on the editor's own layout, where the face is
// shown, not chosen, and the user picks its style and script for the selected text or for new
// TrueType text. OK stays off until one of them is changed.
#pragma once

#include "shared/controls/GreyedTips.h"

#include "platform/ui/commondialogs/FontDialog.h"

class CTTFontDialog : public CFontDialog {
    DECLARE_DYNAMIC(CTTFontDialog)
public:
    // The layout comes from the resource library the program has made current; TrueType faces
    // only, at a height of 20. On OK the chosen font is written back into `initial` as well.
    CTTFontDialog(LPLOGFONT initial, DWORD flags, CDC* printer = nullptr, CWnd* parent = nullptr);

    BOOL OnInitDialog() override;
    void OnOK() override;
    CString GetInitialFaceName() const;

    enum { IDD = 1720, IDC_FACE_NAME = 3020, IDC_STYLES = 1137, IDC_SCRIPTS = 1140 };

    // A greyed OK says why in its tip.
    CGreyedTips m_Greyed;

protected:
    afx_msg void OnSelChange();
    DECLARE_MESSAGE_MAP()

private:
    LPLOGFONT m_pGiven = nullptr;
};
