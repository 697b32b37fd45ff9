/*
 * Puts seven colour buttons in the place of the layout's controls and keeps m_Colors in step with
 * them. The buttons are created first, then the data exchange loads them; later a button's
 * notification runs the exchange the other way and refreshes the owner's preview. The custom
 * colours are one shared array, so an edit of them is passed on to all the buttons.
 */
#include "editor/ui/attributes/colours/ColorDlgMon.h"

#include "platform/ui/commondialogs/ColorDialog.h"
#include "platform/ui/dialogs/DataExchange.h"
#include "platform/ui/messages/Ids.h"
#include "platform/ui/messages/MessageMap.h"

IMPLEMENT_DYNCREATE(CColorDlgMon, CPropertyPage)

BEGIN_MESSAGE_MAP(CColorDlgMon, CPropertyPage)
ON_CONTROL_RANGE(1, 1377, 1390, &CColorDlgMon::OnColorChanged)
ON_BN_CLICKED(CColorDlgMon::IDC_CUSTOM_COLORS, &CColorDlgMon::OnCustomColors)
END_MESSAGE_MAP()

CColorDlgMon::CColorDlgMon() : CPropertyPage(IDD) {
    EditCustomColors = [this](std::array<COLORREF, 16>& custom) {
        CColorDialog dialog(custom[0], CC_FULLOPEN | CC_RGBINIT, this);
        dialog.m_cc.lpCustColors = custom.data();
        return dialog.DoModal() == IDOK ? TRUE : FALSE;
    };
}

BOOL CColorDlgMon::OnInitDialog() {
    // Must come before the base class's exchange: DDX_ColorSelect skips a control that is not yet
    // a CColorSelectButton, and its colour would not be loaded.
    for (size_t c = 0; c < kColorControls.size(); ++c)
        m_Buttons[c].CreateFromControl(this, kColorControls[c]);
    // Loads the colours into the buttons: a colour a palette lacks is appended and made current.
    CPropertyPage::OnInitDialog();
    for (size_t c = 0; c < kColorControls.size(); ++c)
        m_Buttons[c].AddColor(m_Colors[c]);
    return TRUE;
}

void CColorDlgMon::DoDataExchange(CDataExchange* dx) {
    CPropertyPage::DoDataExchange(dx);
    for (size_t c = 0; c < kColorControls.size(); ++c)
        DDX_ColorSelect(dx, int(kColorControls[c]), m_Colors[c]);
}

void CColorDlgMon::OnColorChanged(UINT id) {
    // The mapped range 1377 to 1390 also takes in 1383, the custom colours button, which changes
    // no colour of the part.
    if (id == IDC_CUSTOM_COLORS)
        return;
    m_bModified = TRUE;
    UpdateData(TRUE);
    if (RefreshPreview)
        RefreshPreview();
}

void CColorDlgMon::OnCustomColors() {
    std::array<COLORREF, 16>& custom = PaletteCustomColors();
    if (!EditCustomColors || !EditCustomColors(custom))
        return;
    // The chosen colour is not used; the custom colours join every button's palette.
    for (COLORREF color : custom)
        for (CColorSelectButton& button : m_Buttons)
            if (button.GetSafeHwnd())
                button.AddColor(color);
}
