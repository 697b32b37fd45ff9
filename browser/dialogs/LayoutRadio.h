// The layout radios with their pictures: CLayoutRadio of the print layout dialog (a portrait and
// a landscape picture per layout, following the paper's orientation) and CLayoutRadio2 of the
// HTML catalogue's save dialog (one picture per layout). The pictures come from the resource
// library with their grey shades mapped to the system colours; each radio owns its bitmaps.
#pragma once

#include "platform/ui/controls/Button.h"

class CLayoutRadio : public CButton {
public:
    CLayoutRadio() = default;
    ~CLayoutRadio() override;
    CLayoutRadio(const CLayoutRadio&) = delete;
    CLayoutRadio& operator=(const CLayoutRadio&) = delete;

    // Layout 0 to 2, anything else the sheet: pictures 152/153, 154/155, 156/157, 158/159.
    static UINT PortraitPictureOf(int layout);
    static UINT LandscapePictureOf(int layout) { return PortraitPictureOf(layout) + 1; }

    void SetLayout(int layout, int portrait);
    // Shows the picture of the orientation at once.
    void SetPortrait(int portrait);
    // The picture shown (for the tests), or 0.
    UINT ShownPicture() const { return m_nShown; }

    int portrait = 1;
    HBITMAP portraitPicture = nullptr;
    HBITMAP landscapePicture = nullptr;

private:
    void Show();
    int m_nLayout = 0;
    UINT m_nShown = 0;
};

class CLayoutRadio2 : public CButton {
public:
    CLayoutRadio2() = default;
    ~CLayoutRadio2() override;
    CLayoutRadio2(const CLayoutRadio2&) = delete;
    CLayoutRadio2& operator=(const CLayoutRadio2&) = delete;

    // Layout 0, 1, 2: pictures 165, 164, 163.
    static UINT PictureOf(int layout);
    void SetLayout(int layout);

    HBITMAP picture = nullptr;
};
