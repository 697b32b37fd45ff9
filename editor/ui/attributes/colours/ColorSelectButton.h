// CColorSelectButton: a colour button of the editor's dialogs: a swatch of the current colour
// with a drop-down arrow that opens CColorPalette, a borderless pop-up of colour cells
// (CPaletteCell: the 32 standard colours, the application's 16 custom colours, then the button's
// own colour) with a more-colours button (CPaletteBtn) that opens the colour dialog. Every change
// of colour is posted to the parent as a command notification with code 1, and DDX_ColorSelect
// moves the colour in and out of a dialog member.
#pragma once

#include "editor/model/attrrules/colours/PaletteColors.h"

#include "platform/ui/controls/Button.h"
#include "platform/ui/windows/Wnd.h"

#include <array>
#include <functional>

class CColorSelectButton;
class CDataExchange;

// The application's 16 custom colours, shared by every colour button; the program sets where
// they are (null: 16 white colours of the buttons' own).
void SetPaletteCustomColors(std::array<COLORREF, 16>* colors);
std::array<COLORREF, 16>& PaletteCustomColors();

// The cell grid of the palette: 8 columns of 16-pixel cells, the current cell framed.
class CPaletteCell : public CWnd {
public:
    CPaletteColorList& Colors() { return m_Colors; }
    const CPaletteColorList& Colors() const { return m_Colors; }
    int GetColorCount() const { return m_Colors.GetColorCount(); }
    int AddColor(COLORREF color) { return m_Colors.AddColor(color); }
    void TruncateColors(int first, int count) { m_Colors.TruncateColors(first, count); }
    // The current cell follows the pointer (a point on the screen).
    void TrackPointer(UINT flags, POINT screenPoint);
    virtual void SelectCell(int index);
    int m_nRows = 1;

protected:
    afx_msg void OnPaint();
    DECLARE_MESSAGE_MAP()

private:
    CPaletteColorList m_Colors;
};

class CPaletteBtn : public CButton {};

class CColorPalette : public CWnd {
public:
    CColorPalette();
    ~CColorPalette() override;

    virtual BOOL Create(DWORD exStyle, LPCTSTR className, LPCTSTR windowName, DWORD style, const RECT& rect,
                        CWnd* parent, UINT id, LPVOID param);
    // Lays the pop-up out under (or above) the owner; the caller shows it.
    void DropDown(CColorSelectButton* owner);
    void RebuildColors();
    void DrawColorBox(CDC* dc, const RECT& rect, COLORREF color);
    CPaletteCell& Cells() { return *m_pCells; }
    BOOL IsShown() const { return m_bShown; }
    // A release on a cell picks it; anywhere else restores the colour at opening. Either closes.
    void ReleaseAt(CPoint screenPoint);
    // Closes without a pick, restoring the colour at opening.
    void Cancel();
    void OnMoreColors();

protected:
    afx_msg int OnCreate(LPCREATESTRUCT create);
    afx_msg void OnPaint();
    afx_msg void OnMouseMove(UINT flags, CPoint point);
    afx_msg void OnLButtonUp(UINT flags, CPoint point);
    afx_msg void OnLButtonDown(UINT flags, CPoint point);
    DECLARE_MESSAGE_MAP()

private:
    void Close(BOOL picked);
    // Whether the client point lies on the more-colours button.
    BOOL OnMoreButton(CPoint point) const;

    std::unique_ptr<CPaletteCell> m_pCells;
    BOOL m_bShown = FALSE;
    CColorSelectButton* m_pOwner = nullptr;
    BOOL m_bPicked = FALSE;
    std::unique_ptr<CPaletteBtn> m_pMoreButton;
    COLORREF m_crOpening = 0;
    int m_nOpening = 0;
    // The more-colours button is held down by a press of the mouse that the palette holds.
    BOOL m_bMorePressed = FALSE;
};

class CColorSelectButton : public CWnd {
public:
    CColorSelectButton();
    ~CColorSelectButton() override;

    // Replaces the dialog control id of parent by the button, in its place.
    BOOL CreateFromControl(CWnd* parent, UINT id);
    int GetColorCount() const;
    int AddColor(COLORREF color);
    int GetCurSel() const;
    void SetCurSel(int index);
    COLORREF GetColor(int index) const;
    // Button type 3: apply mode (the colour part reports the colour); 1: no more-colours button.
    int GetButtonType() const;
    CColorPalette& Palette() { return m_Palette; }
    // Posts the change notification to the parent.
    void NotifyParent();
    // The colour dialog's run (the standard one by default): TRUE with the colour.
    std::function<BOOL(COLORREF& color)> ChooseColor;
    // The keys of the button (also without the palette open).
    void OnKey(UINT key);

protected:
    afx_msg int OnCreate(LPCREATESTRUCT create);
    afx_msg void OnPaint();
    afx_msg void OnLButtonDown(UINT flags, CPoint point);
    afx_msg void OnLButtonUp(UINT flags, CPoint point);
    afx_msg void OnMouseMove(UINT flags, CPoint point);
    afx_msg void OnKeyDown(UINT key, UINT repeat, UINT flags);
    afx_msg UINT OnGetDlgCode();
    afx_msg void OnSetFocus(CWnd* old);
    afx_msg void OnKillFocus(CWnd* next);
    DECLARE_MESSAGE_MAP()

private:
    CRect ArrowRect() const;

    CColorPalette m_Palette;
    BOOL m_bArrowPressed = FALSE;
    BOOL m_bColorPressed = FALSE;
    BOOL m_bColorTracking = FALSE;
    DWORD m_dwType = 0;
};

void DDX_ColorSelect(CDataExchange* dx, int id, COLORREF& value);
