// What the stitch drawing shares: thread colours as drawn, and pens and brushes selected for the
// length of one call and put back after it, whatever way the call ends.
#pragma once

#include "platform/gdi/objects/Brush.h"
#include "platform/gdi/dc/DC.h"
#include "platform/gdi/objects/Pen.h"

class CColData;

namespace DrawTools {

// The colour to draw a thread id in (the "not defined" grey when bGrey), matched in the
// context's colour table.
COLORREF ThreadColor(const CColData* colData, UINT id, int bGrey);

// The four cutwork needles (ids 96 to 99), drawn as cuts rather than stitches.
bool IsCutworkNeedle(UINT id);

// The blade mark of a cutwork needle at a needle point, from a to b; bTurned turns it by 90
// degrees.
void BladeMark(UINT needle, CPoint point, int bTurned, CPoint* a, CPoint* b);

// Selections of one drawing call; the destructor selects the previous pen and brush back. Pens
// and brushes selected must outlive it (declare them first).
class CSelection {
public:
    explicit CSelection(CDC* dc) : m_dc(dc) {}
    ~CSelection();
    CSelection(const CSelection&) = delete;
    CSelection& operator=(const CSelection&) = delete;

    void Select(CPen* pen);
    void Select(CBrush* brush);
    // Stock objects by index (BLACK_PEN, NULL_BRUSH, ...).
    void SelectStockPen(int index);
    void SelectStockBrush(int index);

private:
    void Took(CPen* old);
    void Took(CBrush* old);

    CDC* m_dc;
    CPen* m_oldPen = nullptr;
    CBrush* m_oldBrush = nullptr;
    bool m_penSelected = false;
    bool m_brushSelected = false;
};

// The context's clip box (with GetClipBox's answer) and mapping extents, which every segment of a
// list asks for and none changes: read once for the whole list.
struct CClipSight {
    explicit CClipSight(CDC* dc)
        : type(dc->GetClipBox(&clip)), window(dc->GetWindowExt()), viewport(dc->GetViewportExt()) {}
    CRect clip;
    int type;
    CSize window, viewport;
};

// Makes a solid pen of width 0 and a solid brush of the colour and selects both; false (nothing
// selected) when either can't be made.
bool SelectSolid(CSelection* selection, CPen* pen, CBrush* brush, COLORREF color);

} // namespace DrawTools
