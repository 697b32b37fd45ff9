// The maker programs' style option page: the colour style of the ribbon interface from a combo of
// four entries and whether the ribbon bar shows. Each program gives its table: template, combo
// and check box ids, the four entry strings, and per entry the look id and style number.
#pragma once

#include "platform/ui/sheets/MFCPropertyPage.h"

#include <array>
#include <functional>
#include <initializer_list>

class CFrameWnd;
class CMFCRibbonBar;

namespace makerframe {

struct StyleEntry {
    UINT text;  // the combo entry's string
    int look;   // the program's look command
    int style;  // the visual manager's style number
};

struct StyleTable {
    UINT templateId;
    UINT comboId;
    UINT ribbonCheckId;
    std::array<StyleEntry, 4> entries;
    // The entry no selection (or any other position) gives.
    int fallbackEntry = 3;
};

// What the page asks of its program.
struct StyleHost {
    std::function<int()> currentLook;
    std::function<bool()> ribbonShown;
    // The look id and its style number applied and stored.
    std::function<void(int look, int style)> applyLook;
    std::function<void(bool shown)> showRibbon;
};

class COptionPageStyle : public CMFCPropertyPage {
public:
    COptionPageStyle(const StyleTable& table, StyleHost host);
    BOOL OnInitDialog() override;
    void OnOK() override;
    // The entry of a combo position (the fallback for none or another position).
    const StyleEntry& EntryOf(int position) const;
    int PositionOf(int look) const;
    int m_bRibbonShown = 1;

protected:
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

private:
    StyleTable m_Table;
    StyleHost m_Host;
};

// The maker programs' options sheet: the ribbon's customise page (a category of the program's
// popular commands, one of its hidden ones) and the style page, listed as wide as the widest
// entry's text needs. The ids are the program's strings.
struct OptionsSheetTexts {
    UINT popularCategory;
    UINT hiddenCategory;
    UINT title;
    UINT widestEntry;
};
void RunOptionsSheet(CFrameWnd& frame, CMFCRibbonBar& ribbon, std::initializer_list<UINT> popular,
                     const OptionsSheetTexts& texts, const StyleTable& table, StyleHost host);

} // namespace makerframe
