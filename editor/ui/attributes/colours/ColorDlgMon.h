// CColorDlgMon: the colour page (layout 1376) of a face-montage part's property sheet: seven
// colour buttons for the part's seven colours and a button that edits the custom colours. Every
// change is shown at once in the sheet's preview (through the owner's refresh).
#pragma once

#include "editor/ui/attributes/colours/ColorSelectButton.h"

#include "platform/ui/sheets/PropertyPage.h"

#include <array>
#include <functional>

class CColorDlgMon : public CPropertyPage {
    DECLARE_DYNCREATE(CColorDlgMon)
public:
    enum { IDD = 1376 };
    static constexpr UINT IDC_CUSTOM_COLORS = 1383;
    // Colour 1 to 7 with their controls.
    static constexpr std::array<UINT, 7> kColorControls = {1379, 1377, 1381, 1387, 1388, 1389, 1390};

    CColorDlgMon();

    std::array<COLORREF, 7> m_Colors{};
    BOOL m_bModified = FALSE;
    // The owner sheet's preview refresh (it copies the page's colours into the part).
    std::function<void()> RefreshPreview;
    // The colour dialog for the custom colours: TRUE when it was left with OK.
    std::function<BOOL(std::array<COLORREF, 16>& custom)> EditCustomColors;

    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* dx) override;
    CColorSelectButton& Button(size_t colour) { return m_Buttons[colour]; }

    // The handlers, reachable for the tests as the controls would call them.
    void OnColorChanged(UINT id);
    void OnCustomColors();

protected:
    DECLARE_MESSAGE_MAP()

private:
    // By colour: button c is control kColorControls[c].
    std::array<CColorSelectButton, 7> m_Buttons;
};
