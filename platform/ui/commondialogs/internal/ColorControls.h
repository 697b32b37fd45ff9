// The colour dialog's own controls: a grid of colour cells, the hue and saturation field (or a
// plain swatch), and the luminance bar; and the colour model they share, hue, luminance and
// saturation each 0 to 240 as the colour dialog shows them. Internal.
#pragma once

#include "platform/ui/windows/Wnd.h"

#include <QImage>

#include <vector>

namespace ColorDialogInternal {

constexpr int kHlsMax = 240;
// Notification codes (WM_COMMAND) of the controls to the dialog.
constexpr UINT kCellChosen = 0x0C01;
constexpr UINT kFieldMoved = 0x0C02;
// The window classes the layouts name.
constexpr const char* kCellsClass = "AfxColorCells";
constexpr const char* kFieldClass = "AfxColorField";
constexpr const char* kLuminanceClass = "AfxColorLuminance";

struct Hls {
    int h = 160;
    int l = 0;
    int s = 0;
};
Hls ToHls(COLORREF color);
COLORREF ToRgb(const Hls& hls);
// Registers the classes of the controls (once).
void RegisterClasses();

// Cells of colours in rows of a given number of columns; a click or the arrow keys choose one.
class ColorCells : public CWnd {
public:
    void SetColors(std::vector<COLORREF> colors, int columns);
    int GetCurrent() const { return m_current; }
    // -1 chooses none; nothing is sent to the parent.
    void SetCurrent(int index);
    COLORREF ColorAt(int index) const;
    void SetColorAt(int index, COLORREF color);
    int Count() const { return int(m_colors.size()); }
    int Find(COLORREF color) const;

protected:
    afx_msg void OnPaint();
    afx_msg void OnLButtonDown(UINT flags, CPoint point);
    afx_msg void OnKeyDown(UINT key, UINT repeat, UINT flags);
    afx_msg UINT OnGetDlgCode();
    afx_msg void OnSetFocus(CWnd* old);
    afx_msg void OnKillFocus(CWnd* next);
    DECLARE_MESSAGE_MAP()

private:
    CRect CellRect(int index) const;
    void Choose(int index);

    std::vector<COLORREF> m_colors;
    int m_columns = 8;
    int m_current = -1;
};

// The hue (across) and saturation (down) of a colour, or with swatch a plain fill of it.
class ColorField : public CWnd {
public:
    void SetSwatch(bool swatch) { m_swatch = swatch; }
    void SetColor(COLORREF color, const Hls& hls);
    Hls GetHls() const { return m_hls; }

protected:
    afx_msg void OnPaint();
    afx_msg void OnLButtonDown(UINT flags, CPoint point);
    afx_msg void OnMouseMove(UINT flags, CPoint point);
    afx_msg void OnLButtonUp(UINT flags, CPoint point);
    DECLARE_MESSAGE_MAP()

private:
    void Track(CPoint point);

    bool m_swatch = false;
    COLORREF m_color = 0;
    Hls m_hls;
    QImage m_rainbow;
};

// The luminance of the hue and saturation, bright at the top.
class LuminanceBar : public CWnd {
public:
    void SetHls(const Hls& hls);
    Hls GetHls() const { return m_hls; }

protected:
    afx_msg void OnPaint();
    afx_msg void OnLButtonDown(UINT flags, CPoint point);
    afx_msg void OnMouseMove(UINT flags, CPoint point);
    afx_msg void OnLButtonUp(UINT flags, CPoint point);
    DECLARE_MESSAGE_MAP()

private:
    void Track(CPoint point);

    Hls m_hls;
};

} // namespace ColorDialogInternal
