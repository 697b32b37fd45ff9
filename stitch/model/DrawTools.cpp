/*
 * Helpers for drawing stitches: thread colours, the two ends of a cutwork needle's blade mark, and
 * pens and brushes selected into a device context for a limited time. CSelection remembers what
 * the context held before and puts it back when destroyed.
 */
#include "stitch/model/internal/DrawTools.h"

#include "charts/BasicColors.h"
#include "charts/ColData.h"

#include <array>

namespace DrawTools {

namespace {

constexpr UINT firstNeedle = 96;
constexpr UINT lastNeedle = 99;

// Offsets of a blade mark's two ends from the needle point, per needle, plain and turned.
struct Mark {
    int ax, ay, bx, by;
};
constexpr std::array<std::array<Mark, 2>, 4> bladeMarks = {{
    {{{4, -4, -4, 4}, {4, 4, -4, -4}}},  // 96
    {{{6, 0, -6, 0}, {0, 6, 0, -6}}},    // 97
    {{{4, 4, -4, -4}, {4, -4, -4, 4}}},  // 98
    {{{0, 6, 0, -6}, {6, 0, -6, 0}}},    // 99
}};

// Palette-relative: the colour is matched in the context's selected colour table.
constexpr COLORREF paletteFlag = 0x02000000;

} // namespace

COLORREF ThreadColor(const CColData* colData, UINT id, int bGrey) {
    // Grey looks up the NotDefinedID entry instead of the thread's own; without a table the fixed
    // colour serves both cases.
    const UINT shown = bGrey ? BasicColors::NotDefinedID : id;
    return (colData ? colData->GetRGBValue(shown) : BasicColors::NotDefinedColor) | paletteFlag;
}

bool IsCutworkNeedle(UINT id) {
    return id >= firstNeedle && id <= lastNeedle;
}

void BladeMark(UINT needle, CPoint point, int bTurned, CPoint* a, CPoint* b) {
    // The needle must satisfy IsCutworkNeedle, since it indexes the table directly. Needle 97
    // unturned at (100, 50) gives (106, 50) and (94, 50).
    const Mark& m = bladeMarks[needle - firstNeedle][bTurned ? 1 : 0];
    *a = CPoint(point.x + m.ax, point.y + m.ay);
    *b = CPoint(point.x + m.bx, point.y + m.by);
}

CSelection::~CSelection() {
    if (m_brushSelected && m_oldBrush)
        m_dc->SelectObject(m_oldBrush);
    if (m_penSelected && m_oldPen)
        m_dc->SelectObject(m_oldPen);
}

void CSelection::Took(CPen* old) {
    // Only the first replaced pen is kept: later calls get back a pen selected here, which must
    // not be restored at the end.
    if (!m_penSelected) {
        m_oldPen = old;
        m_penSelected = true;
    }
}

void CSelection::Took(CBrush* old) {
    if (!m_brushSelected) {
        m_oldBrush = old;
        m_brushSelected = true;
    }
}

void CSelection::Select(CPen* pen) { Took(m_dc->SelectObject(pen)); }

void CSelection::Select(CBrush* brush) { Took(m_dc->SelectObject(brush)); }

void CSelection::SelectStockPen(int index) { Took(static_cast<CPen*>(m_dc->SelectStockObject(index))); }

void CSelection::SelectStockBrush(int index) { Took(static_cast<CBrush*>(m_dc->SelectStockObject(index))); }

bool SelectSolid(CSelection* selection, CPen* pen, CBrush* brush, COLORREF color) {
    // Both objects are created before either is selected, so a failure leaves the context
    // untouched. They must outlive the selection, which still has them in the context until its
    // destructor runs.
    if (!pen->CreatePen(PS_SOLID, 0, color) || !brush->CreateSolidBrush(color))
        return false;
    selection->Select(pen);
    selection->Select(brush);
    return true;
}

} // namespace DrawTools
