/*
 * Keeps the screen output's mapping in step with the printer's while a page is previewed. An
 * overridden mapping setter first changes the mapping through the base class; MirrorMappingMode
 * then reads it back and writes it to the output, scaled by m_num / m_den and moved by m_offset.
 * Changing a context, the ratio or the offset mirrors it again too. Clip regions are scaled
 * separately, rectangle by rectangle.
 */
#include "platform/ui/printing/PreviewDC.h"

#include "platform/gdi/objects/Rgn.h"
#include "platform/gdi/qt/QtBridge.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <numeric>

IMPLEMENT_DYNAMIC(CPreviewDC, CDC)

namespace {

// The output's extents are the printer's times the ratio's parts; keeping the parts small keeps
// them within a LONG for any extent a program sets.
constexpr int kLargestRatioPart = 4096;

// The product is formed in 64 bits, and den must be positive. At 1/2, 7 gives (7 + 1) / 2 = 4 and
// -7 gives (-7 - 1) / 2 = -4.
LONG ScaledByRatio(std::int64_t value, int num, int den) {
    const std::int64_t product = value * num;
    // Rounded to the nearest, halves away from zero, as the mapping rounds.
    const std::int64_t rounded = (product >= 0 ? product + den / 2 : product - den / 2) / den;
    return LONG(rounded);
}

} // namespace

CPreviewDC::CPreviewDC() {
    m_bPrinting = TRUE;
}

CPreviewDC::~CPreviewDC() = default;

void CPreviewDC::SetScaleRatio(int num, int den) {
    // A ratio that is not positive is ignored and the former one stays.
    if (num <= 0 || den <= 0)
        return;
    const int common = std::gcd(num, den);
    num /= common;
    den /= common;
    // Parts still too large after reduction are approximated: 601/6600 has no common factor and
    // becomes 373/4096. A ratio above one may then exceed the limit in num, so num is pinned and
    // den follows: 5000/3 ends as 4096/2. Neither part falls below 1.
    if (den > kLargestRatioPart || num > kLargestRatioPart) {
        const double ratio = double(num) / double(den);
        den = kLargestRatioPart;
        num = std::max(1, int(std::lround(ratio * den)));
        if (num > kLargestRatioPart) {
            num = kLargestRatioPart;
            den = std::max(1, int(std::lround(num / ratio)));
        }
    }
    m_num = num;
    m_den = den;
    MirrorMappingMode();
}

void CPreviewDC::SetTopLeftOffset(CPoint offset) {
    m_offset = offset;
    MirrorMappingMode();
}

void CPreviewDC::MirrorMappingMode() {
    // Nothing to mirror until both contexts are there, nor when they are one and the same.
    if (!m_hDC || !m_hAttribDC || m_hDC == m_hAttribDC)
        return;
    // A wrapper over the output alone: what it sets leaves the printer's mapping as it is.
    CDC* out = CDC::FromHandle(m_hDC);
    if (!out || out == this)
        return;
    const CPoint windowOrg = GetWindowOrg();
    const CSize windowExt = GetWindowExt();
    const CPoint viewportOrg = GetViewportOrg();
    const CSize viewportExt = GetViewportExt();
    // Must come before the extents, which the fixed mapping modes ignore.
    out->SetMapMode(MM_ANISOTROPIC);
    out->SetWindowOrg(windowOrg);
    // Multiplying the window by den and the viewport by num scales without rounding. With window
    // 100, viewport 600 and ratio 1/10, the output gets 1000 and 600: 0.6 pixels a unit instead of
    // 6.
    out->SetWindowExt(int(std::int64_t(windowExt.cx) * m_den), int(std::int64_t(windowExt.cy) * m_den));
    out->SetViewportExt(int(std::int64_t(viewportExt.cx) * m_num), int(std::int64_t(viewportExt.cy) * m_num));
    out->SetViewportOrg(m_offset.x + ScaledByRatio(viewportOrg.x, m_num, m_den),
                        m_offset.y + ScaledByRatio(viewportOrg.y, m_num, m_den));
}

void CPreviewDC::SetAttribDC(HDC handle) {
    CDC::SetAttribDC(handle);
    MirrorMappingMode();
}

// A new output knows nothing of the printer's mapping, so it is given it at once.
void CPreviewDC::SetOutputDC(HDC handle) {
    CDC::SetOutputDC(handle);
    MirrorMappingMode();
}

// As in the setters below, the base class goes first, because the mirror reads the mapping back;
// the caller gets the former value from the base class.
int CPreviewDC::SetMapMode(int mode) {
    const int old = CDC::SetMapMode(mode);
    MirrorMappingMode();
    return old;
}

CPoint CPreviewDC::SetViewportOrg(int x, int y) {
    const CPoint old = CDC::SetViewportOrg(x, y);
    MirrorMappingMode();
    return old;
}

CPoint CPreviewDC::OffsetViewportOrg(int dx, int dy) {
    const CPoint old = CDC::OffsetViewportOrg(dx, dy);
    MirrorMappingMode();
    return old;
}

CSize CPreviewDC::SetViewportExt(int cx, int cy) {
    const CSize old = CDC::SetViewportExt(cx, cy);
    MirrorMappingMode();
    return old;
}

CSize CPreviewDC::ScaleViewportExt(int xNum, int xDenom, int yNum, int yDenom) {
    const CSize old = CDC::ScaleViewportExt(xNum, xDenom, yNum, yDenom);
    MirrorMappingMode();
    return old;
}

CSize CPreviewDC::SetWindowExt(int cx, int cy) {
    const CSize old = CDC::SetWindowExt(cx, cy);
    MirrorMappingMode();
    return old;
}

CSize CPreviewDC::ScaleWindowExt(int xNum, int xDenom, int yNum, int yDenom) {
    const CSize old = CDC::ScaleWindowExt(xNum, xDenom, yNum, yDenom);
    MirrorMappingMode();
    return old;
}

int CPreviewDC::SelectClipRgn(CRgn* region) {
    const int result = CDC::SelectClipRgn(region);
    if (!region || !m_hDC || m_hDC == m_hAttribDC)
        return result;
    // The region is in the printer's pixels: the output gets it at the preview's scale.
    CRgn scaled;
    // CombineRgn needs a region that exists as its target, so the union starts from an empty one.
    scaled.CreateRectRgn(0, 0, 0, 0);
    for (const QRect& r : RegionOf(*region)) {
        CRgn part;
        // Right and bottom are scaled as positions, not as sizes, so that neighbours still meet:
        // at 1/2, the spans 0 to 3 and 3 to 6 become 0 to 2 and 2 to 3.
        part.CreateRectRgn(m_offset.x + ScaledByRatio(r.left(), m_num, m_den),
                           m_offset.y + ScaledByRatio(r.top(), m_num, m_den),
                           m_offset.x + ScaledByRatio(std::int64_t(r.left()) + r.width(), m_num, m_den),
                           m_offset.y + ScaledByRatio(std::int64_t(r.top()) + r.height(), m_num, m_den));
        scaled.CombineRgn(&scaled, &part, RGN_OR);
    }
    // Replaces whatever clip the output had with the scaled one.
    return ::ExtSelectClipRgn(m_hDC, scaled, RGN_COPY);
}
