/*
 * Converts page sizes in millimetres to sheet units (4 per millimetre) and model units (20 per
 * millimetre), centres pages in a model area kModelSize on a side, and holds the transform that
 * places an image there. The setters store sheet state, and the getters work from it on each call,
 * so a new size or turn flag shows at once. The standard sheet follows the turn flag; the custom
 * sheet ignores it. The rotation and rounding helpers at the end use only their arguments.
 */
#include "tracer/engine/PageGeometry.h"

#include "geometry/EMath.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace {

// Pages that keep their orientation whatever the turn flag says.
constexpr std::array<std::array<int, 2>, 4> kUnturnedPages{{{130, 50}, {130, 60}, {360, 60}, {90, 80}}};

// The match is on stored order: 130 by 50 never turns, but 50 by 130 can. A square page counts as
// unturnable because swapping its sides changes nothing.
bool NeverTurns(int width, int height) {
    if (width == height)
        return true;
    for (const auto& page : kUnturnedPages)
        if (page[0] == width && page[1] == height)
            return true;
    return false;
}

} // namespace

bool CPageGeometry::IsTurned() const {
    return m_nSheetRotate90 && !NeverTurns(m_nSheetWidth, m_nSheetHeight);
}

int CPageGeometry::GetEffectiveSheetWidth() const { return IsTurned() ? m_nSheetHeight : m_nSheetWidth; }
int CPageGeometry::GetEffectiveSheetHeight() const { return IsTurned() ? m_nSheetWidth : m_nSheetHeight; }

// Returns the units per millimetre, so a caller wanting just the scale may pass null.
int CPageGeometry::GetSheetExtent(CPoint* out) const {
    if (out)
        out->SetPoint(GetEffectiveSheetWidth() * 4, GetEffectiveSheetHeight() * 4);
    return 4;
}

int CPageGeometry::GetCustomSheetExtent(CPoint* out) const {
    if (out)
        out->SetPoint(int(m_fCustomWidth * 4.0f), int(m_fCustomHeight * 4.0f));
    return 4;
}

// The argument order differs from GetSheetRectInModel, and since each is an int pointer the
// compiler won't catch a mix-up. Null skips a value.
int CPageGeometry::GetStandardSheetRectInModel(int* width, int* left, int* top, int* height) const {
    const int w = GetEffectiveSheetWidth() * 20;
    const int h = GetEffectiveSheetHeight() * 20;
    if (width)
        *width = w;
    if (height)
        *height = h;
    if (left)
        *left = (kModelSize - w) / 2;
    if (top)
        *top = (kModelSize - h) / 2;
    return kRegionMapScale;
}

int CPageGeometry::GetSheetRectInModel(int* height, int* width, int* left, int* top) const {
    // Truncating to quarter millimetres first keeps this in step with GetCustomSheetExtent: a
    // width of 100.3 gives 401, then 2005 model units, not 2006.
    const int c = int(m_fCustomWidth * 4.0f);
    const int d = int(m_fCustomHeight * 4.0f);
    if (width)
        *width = 5 * c;
    if (height)
        *height = 5 * d;
    if (left)
        *left = (kModelSize - 5 * c) / 2;
    if (top)
        *top = (kModelSize - 5 * d) / 2;
    return kRegionMapScale;
}

// Zero, negative or null arguments leave the stored value alone, so a caller can change one
// setting by itself.
void CPageGeometry::SetSheetSettings(int width, int height, const CPoint* origin, CGeocore* model, float precision) {
    if (width > 0)
        m_nSheetWidth = width;
    if (height > 0)
        m_nSheetHeight = height;
    if (origin)
        m_ptScrollOrigin = *origin;
    if (model)
        m_pModel = model;
    if (precision > 0.0f)
        m_fPrecision = precision;
}

// The flag is dropped, not remembered, while an unturnable page is set, so set the size first.
void CPageGeometry::SetSheetRotate90(int flag) {
    if (NeverTurns(m_nSheetWidth, m_nSheetHeight))
        return;
    m_nSheetRotate90 = flag;
}

void CPageGeometry::SetViewTransform(const CPoint* origin, CGeocore* model, float customWidth, float customHeight,
                                     float precision) {
    if (origin)
        m_ptScrollOrigin = *origin;
    if (model)
        m_pModel = model;
    if (customWidth > 0.0f)
        m_fCustomWidth = customWidth;
    if (customHeight > 0.0f)
        m_fCustomHeight = customHeight;
    if (precision > 0.0f)
        m_fPrecision = precision;
}

void CPageGeometry::SetImageTransform(const int size[2], float percent, float factor, int offsetX, int offsetY) {
    const float l = percent * 0.01f;
    // The page size cancels out of every term; a page not set yet counts as one millimetre, so
    // the transform is the same and nothing divides by zero.
    const int w = std::max(GetEffectiveSheetWidth(), 1);
    const int h = std::max(GetEffectiveSheetHeight(), 1);
    m_fImageScaleX = float(double(l) * (w * 20) / double(w * 32));
    m_fImageScaleY = float(double(l) * (h * 20) / double(h * 32));
    auto offset = [l](int page, int traced, int extent) {
        // One traced unit is five model units: at 100 percent, offset 10 and extent 800 give
        // kModelSize / 2 + 50 - 2000.
        const int shift = int(double(l) * page * 20 * traced / double(page * 4));
        const int half = int(double(l) * page * 20 * extent / double(page * 4)) / 2;
        return kModelSize / 2 + shift - half;
    };
    m_nImageOffsetX = offset(w, offsetX, size[0]);
    m_nImageOffsetY = offset(h, offsetY, size[1]);
    m_fReductionFactor = factor * 5.0f;
}

// Resets just the scales, to 0.625 * 0.995 = 0.621875; offsets and reduction factor stay.
void CPageGeometry::ResetImageTransform() {
    const int w = std::max(GetEffectiveSheetWidth(), 1);
    const float scale = float(double(w * 20) / double(w * 32) * 0.995);
    m_fImageScaleX = scale;
    m_fImageScaleY = scale;
}

// The angle is in radians, turning x towards y: (10, 0) about (0, 0) by pi / 2 gives (0, 10).
void CPageGeometry::RotatePointAboutInt(int x, int y, int cx, int cy, double angle, int out[2]) {
    const double dx = double(cx) - x;
    const double dy = double(cy) - y;
    const double r = std::sqrt(dx * dx + dy * dy);
    const double phi = std::atan2(dy, dx);
    out[0] = int(cx - r * std::cos(phi + angle) + 0.5);
    out[1] = int(cy - r * std::sin(phi + angle) + 0.5);
}

void CPageGeometry::RotateAbout(float x, float y, float cx, float cy, double angle, float& outX, float& outY) {
    const double dx = double(cx) - x;
    const double dy = double(cy) - y;
    const double r = std::sqrt(dx * dx + dy * dy);
    const double phi = std::atan2(dy, dx);
    outX = float(cx - r * std::cos(phi + angle));
    outY = float(cy - r * std::sin(phi + angle));
}

RECT* CPageGeometry::RoundFloatRect(RECT* out, float left, float top, float right, float bottom) {
    out->left = CEMath::round(left);
    out->top = CEMath::round(top);
    out->right = CEMath::round(right);
    out->bottom = CEMath::round(bottom);
    // Edges that round to the same value are pushed one apart, so the rectangle is never empty
    // through rounding: 10 and 10 become 10 and 11.
    if (out->left == out->right)
        out->right = out->left + 1;
    if (out->top == out->bottom)
        out->bottom = out->top + 1;
    return out;
}
