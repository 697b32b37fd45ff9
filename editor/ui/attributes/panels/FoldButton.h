// CFoldButton: the triangle in the header of a fold group panel: pointing down while the group's
// panels are shown, to the right while they are folded away. The group flips it and then shows or
// hides its children by its state.
#pragma once

#include "platform/ui/controls/Button.h"

class CFoldButton : public CButton {
    DECLARE_DYNAMIC(CFoldButton)
public:
    CFoldButton() = default;
    ~CFoldButton() override = default;

    void Toggle();
    void DrawItem(LPDRAWITEMSTRUCT item) override;

    // The triangle in the square at the top left of the client rectangle.
    static void Triangle(const RECT& client, BOOL folded, POINT corners[3]);

    BOOL m_bFolded = FALSE;
};
