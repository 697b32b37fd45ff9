/*
 * Keeps a picture in an imaging control that is made on first need, together with its resolution
 * and an affine placement in the design. Files, DIBs and scans all pass through one normalising
 * step, which settles pixel size, resolution and a depth of 24 bits before the placement is reset.
 * Moving, turning and scaling change just the transform; drawing and the exports apply it to a
 * copy, so the stored pixels are not worn down by repeated edits. Conversions between design and
 * picture points go through the rounded placed rectangle. Two free functions paint a DIB after
 * checking its header and fit a preview to a limit.
 */
#include "shared/image/EmbImage.h"

#include "geometry/Units.h"

#include "geometry/EMath.h"
#include "makerlibs/snapline/SnaplinePicture.h"
#include "platform/gdi/dc/DC.h"
#include "platform/gdi/objects/GdiTypes.h"
#include "platform/imaging/ImagingControl.h"

#include <QImage>

#include <algorithm>
#include <cmath>
#include <cstring>

namespace {

// Fade amounts of display modes 0 to 3.
constexpr short kEmbImageFade[4] = {0, 250, 500, 750};
// Serves two comparisons in ApplyPlacementToControl: whether the top edge is still level, and
// whether a placed side already equals the pixel side.
constexpr float kEmbImageTolerance = 0.01f;

// Smooth resizing is asked for above 256 colours; a picture of exactly 256 still gets 0.
short EmbImageResizeFlags(const CImagingControl& control) {
    return control.GetColorCount() > 256 ? CImagingControl::kResizeSmooth : 0;
}

} // namespace

CEmbImage::CEmbImage() = default;

CEmbImage::~CEmbImage() = default;

// The stored scanner source is handed to the new control, so a source set before any control
// existed, or before Clear, is not lost.
void CEmbImage::EnsureControl() {
    if (!m_pControl) {
        m_pControl = std::make_unique<CImagingControl>();
        m_pControl->SetScannerSource(m_pScanner);
    }
}

void CEmbImage::SetScannerSource(CScannerSource* source) {
    m_pScanner = source;
    if (m_pControl)
        m_pControl->SetScannerSource(source);
}

int CEmbImage::IsScannerAvailable() {
    EnsureControl();
    return m_pControl->IsScannerAvailable() ? 1 : 0;
}

// Back to the state without a picture. The scanner source is kept on purpose of the next control,
// which EnsureControl connects to it again.
void CEmbImage::Clear() {
    m_pControl.reset();
    m_nXRes = 100;
    m_nYRes = 100;
    m_nDisplayMode = kHidden;
    m_bSelected = 0;
    m_Trans = CAffineTrans();
    m_strPath.Empty();
}

// A control alone does not mean a picture: asking for the scanner already creates one, so the
// bitmap is checked too.
int CEmbImage::IsEmpty() const {
    return !m_pControl || m_pControl->GetBitmap() == 0;
}

int CEmbImage::IsSelected() const {
    return m_bSelected && !IsEmpty();
}

// Transforms all four corners and takes the extremes, so left <= right and top <= bottom hold also
// for a turned or mirrored picture. Without a control all four values are 0.
void CEmbImage::GetPlacedBounds(float& left, float& top, float& right, float& bottom) const {
    if (!m_pControl) {
        left = top = right = bottom = 0.0f;
        return;
    }
    const float w = Units::DotsToTenthsSingle(m_pControl->GetBitmapWidth(), float(m_nXRes));
    const float h = Units::DotsToTenthsSingle(m_pControl->GetBitmapHeight(), float(m_nYRes));
    const float corners[4][2] = {{0.0f, 0.0f}, {w, 0.0f}, {0.0f, h}, {w, h}};
    for (int i = 0; i < 4; ++i) {
        float x = 0.0f, y = 0.0f;
        m_Trans.Transform(corners[i][0], corners[i][1], &x, &y);
        if (i == 0) {
            left = right = x;
            top = bottom = y;
        } else {
            left = std::min(left, x);
            right = std::max(right, x);
            top = std::min(top, y);
            bottom = std::max(bottom, y);
        }
    }
}

CRect CEmbImage::GetPlacedRect() const {
    float left = 0.0f, top = 0.0f, right = 0.0f, bottom = 0.0f;
    GetPlacedBounds(left, top, right, bottom);
    const int l = CEMath::round(left);
    const int t = CEMath::round(top);
    return CRect(l, t, l + CEMath::round(right - left), t + CEMath::round(bottom - top));
}

int CEmbImage::Draw(CDC* dc) {
    if (m_nDisplayMode == kHidden || !dc)
        return 0;
    CRect source;
    HGLOBAL dib = MakeDisplayDIB(source);
    if (!dib)
        return 0;
    const int result = PaintDIB(dc, GetPlacedRect(), dib, source);
    // MakeDisplayDIB hands over the block, so it is freed here whether or not the painting
    // succeeded.
    GlobalFree(dib);
    return result;
}

// Gives a faded copy with the placement applied, or null; the caller frees it. The mode is checked
// first because it indexes the fade table.
HGLOBAL CEmbImage::MakeDisplayDIB(CRect& source) {
    if (m_nDisplayMode < 0 || m_nDisplayMode >= kHidden)
        return nullptr;
    CImagingControl display;
    if (TransferTo(&display, 1) != 1)
        return nullptr;
    if (display.Fade(kEmbImageFade[m_nDisplayMode]) != CImagingControl::kOk)
        return nullptr;
    HGLOBAL dib = display.GetDIB();
    // Read after the placement: a quarter turn has swapped the sides by now.
    source = CRect(0, 0, int(display.GetBitmapWidth()), int(display.GetBitmapHeight()));
    return dib;
}

// Returns 0 for success and 2 for failure, while TransferTo reports success as 1. With
// applyPlacement 0 the DIB holds the stored pixels, neither turned nor scaled.
int CEmbImage::CopyToDIB(HGLOBAL* dib, int applyPlacement) {
    CImagingControl copy;
    if (TransferTo(&copy, applyPlacement) != 1)
        return 2;
    *dib = copy.GetDIB();
    return *dib ? 0 : 2;
}

int CEmbImage::CopyToControl(CImagingControl* target, int applyPlacement) {
    return TransferTo(target, applyPlacement) == 1 ? 0 : 2;
}

// Replaces the target's bitmap with the stored one, then turns, mirrors and resizes it there if
// flag is set. The stored picture stays as it is. Returns 1 on success.
int CEmbImage::TransferTo(CImagingControl* target, int flag) {
    EnsureControl();
    target->SetBitmapFrom(*m_pControl);
    if (flag)
        return ApplyPlacementToControl(target, flag);
    return 1;
}

// Gives the placed picture as 32-bit rows, top row first and packed without gaps. Returns 0 on
// success; on 2 neither bits nor size has been touched.
int CEmbImage::CopyToSnapperPicture(std::vector<unsigned char>& bits, CSize& size) {
    CImagingControl copy;
    if (TransferTo(&copy, 1) != 1 || copy.GetBitmap() == 0)
        return 2;
    const QImage picture = copy.Picture().convertToFormat(QImage::Format_RGB32);
    const std::size_t bytes = snapline::PictureByteCount(picture.width(), picture.height());
    if (picture.isNull() || bytes == 0)
        return 2;
    const std::size_t rowBytes = std::size_t(picture.width()) * snapline::kPictureBytesPerPixel;
    bits.resize(bytes);
    for (int y = 0; y < picture.height(); ++y)
        std::memcpy(bits.data() + rowBytes * std::size_t(y), picture.constScanLine(y), rowBytes);
    size = CSize(picture.width(), picture.height());
    return 0;
}

// The shared last step of the loaders: a new picture starts without the old one's placement. The
// path is empty for a picture that came from no file. The 0 returned is the loaders' success
// value.
int CEmbImage::TakeNewPicture(const CString& path) {
    m_Trans = CAffineTrans();
    m_strPath = path;
    return 0;
}

// Returns 0 on success, else 1. The control's own code stays in m_nLastLoadFault; if that is kOk
// after a failure, the file was read but could not be normalised.
int CEmbImage::LoadFile(const CString& path, int normaliseMode) {
    EnsureControl();
    m_nLastLoadFault = m_pControl->Load(path);
    if (m_nLastLoadFault == CImagingControl::kOk && NormalizeLoadedPicture(normaliseMode))
        return TakeNewPicture(path);
    return 1;
}

int CEmbImage::LoadFromDIB(HGLOBAL dib) {
    EnsureControl();
    if (m_pControl->SetDIB(dib) == CImagingControl::kOk && NormalizeLoadedPicture(0))
        return TakeNewPicture(CString());
    return 1;
}

// Here 1 means success, unlike in the loaders, where it means failure.
int CEmbImage::SelectScanSource() {
    EnsureControl();
    return m_pControl->SelectSource() == CImagingControl::kOk ? 1 : 0;
}

// Returns 4 when the scanner gave no picture, 1 when the picture could not be normalised and 0 on
// success.
int CEmbImage::AcquireFromScanner() {
    EnsureControl();
    if (m_pControl->Acquire() != CImagingControl::kOk)
        return 4;
    if (NormalizeLoadedPicture(0))
        return TakeNewPicture(CString());
    return 1;
}

// Writes the stored picture at its present depth, without the placement. The path is taken over
// only once the file has been saved.
int CEmbImage::SaveFile(const CString& path, int format) {
    EnsureControl();
    if (m_pControl->Save(path, format, m_pControl->GetBitmapBits(), 128) != CImagingControl::kOk)
        return 2;
    m_strPath = path;
    return 0;
}

void CEmbImage::Translate(float dx, float dy) {
    m_Trans.Translate(dx, dy);
}

// Moves the centre to the origin, turns, and moves back, so (cx, cy) stays where it is. Direction
// 0 turns by 90 degrees, 1 by 270, and another value not at all. ApplyPlacementToControl relies on
// the turns being quarter turns.
void CEmbImage::RotateAbout(float cx, float cy, int direction) {
    m_Trans.Translate(-cx, -cy);
    m_Trans.Rotate(direction == 0 ? 90.0f : direction == 1 ? 270.0f : 0.0f);
    m_Trans.Translate(cx, cy);
}

// Scales about a fixed point, with the factors limited so that the placed sides keep to kMinSide
// and kMaxSide. A negative factor mirrors; the limits work on its magnitude, and the sign is put
// back afterwards. A factor of 0 counts as negative and is raised to the minimum.
void CEmbImage::ScaleAbout(float cx, float cy, float sx, float sy) {
    float w = 0.0f, h = 0.0f;
    if (m_pControl) {
        w = Units::DotsToTenthsSingle(m_pControl->GetBitmapWidth(), float(m_nXRes));
        h = Units::DotsToTenthsSingle(m_pControl->GetBitmapHeight(), float(m_nYRes));
    }
    // Opposite corners are enough for the placed sides, since the picture stands at quarter turns;
    // fabs removes the effect of mirroring.
    float x0 = 0.0f, y0 = 0.0f, x1 = 0.0f, y1 = 0.0f;
    m_Trans.Transform(0.0f, 0.0f, &x0, &y0);
    m_Trans.Transform(w, h, &x1, &y1);
    const float pw = std::fabs(x1 - x0);
    const float ph = std::fabs(y1 - y0);
    // Without a placed size there is nothing to limit (and nothing to divide by).
    if (pw > 0.0f && ph > 0.0f) {
        const float signX = sx <= 0.0f ? -1.0f : 1.0f;
        const float signY = sy <= 0.0f ? -1.0f : 1.0f;
        float ax = std::fabs(sx), ay = std::fabs(sy);
        // Equal factors stay equal, which keeps the proportions. Were kMaxSide 1000, doubling a
        // picture placed at 800 x 400 would give 1600, so both factors become 1.25 and the result
        // is 1000 x 500. The minimum is tested last and has the final word for a very slender
        // picture.
        if (ax == ay) {
            if (pw >= ph && pw * ax > kMaxSide)
                ax = ay = kMaxSide / pw;
            else if (ph >= pw && ph * ay > kMaxSide)
                ax = ay = kMaxSide / ph;
            // The shorter side decides the minimum.
            if (ph >= pw && pw * ax < kMinSide)
                ax = ay = kMinSide / pw;
            else if (pw >= ph && ph * ay < kMinSide)
                ax = ay = kMinSide / ph;
        } else {
            // With different factors the proportions change anyway, so each side is limited by
            // itself.
            if (pw * ax > kMaxSide)
                ax = kMaxSide / pw;
            if (ph * ay > kMaxSide)
                ay = kMaxSide / ph;
            if (pw * ax < kMinSide)
                ax = kMinSide / pw;
            if (ph * ay < kMinSide)
                ay = kMinSide / ph;
        }
        sx = signX * ax;
        sy = signY * ay;
    }
    m_Trans.Translate(-cx, -cy);
    m_Trans.Scale(sx, sy);
    m_Trans.Translate(cx, cy);
}

// Reads turn and mirroring off three transformed corners: p0 top left, p1 top right, p2 bottom
// right. Just differences are used, so the position drops out. The corners are in pixels, so an
// unscaled picture needs no resizing whatever its resolution. Example: 300 x 200 turned so that p1
// = (0, 300) and p2 = (-200, 300) gets Rotate(9000) and a placed size of 200 x 300.
int CEmbImage::ApplyPlacementToControl(CImagingControl* target, int resize) {
    const float w = target->GetBitmapWidth();
    const float h = target->GetBitmapHeight();
    float p0x = 0.0f, p0y = 0.0f, p1x = 0.0f, p1y = 0.0f, p2x = 0.0f, p2y = 0.0f;
    m_Trans.Transform(0.0f, 0.0f, &p0x, &p0y);
    m_Trans.Transform(w, 0.0f, &p1x, &p1y);
    m_Trans.Transform(w, h, &p2x, &p2y);
    float placedW = 0.0f, placedH = 0.0f, compareW = w, compareH = h;
    // A level top edge means no turn or a half turn; otherwise it is a quarter turn one way or the
    // other.
    if (CEMath::equal(p0y, p1y, kEmbImageTolerance)) {
        if (p1x > p0x && p2y > p0y) {
            placedW = p1x - p0x, placedH = p2y - p0y;
        } else if (p1x > p0x) {
            target->Flip();
            placedW = p1x - p0x, placedH = p0y - p2y;
        } else if (p2y <= p0y) {
            target->Rotate(18000, 1, 0xFFFFFF);
            placedW = p0x - p1x, placedH = p0y - p2y;
        } else {
            // Left and right are exchanged here: the flip reverses top and bottom, and the half
            // turn then reverses both axes.
            target->Flip();
            target->Rotate(18000, 1, 0xFFFFFF);
            placedW = p0x - p1x, placedH = p2y - p0y;
        }
    } else {
        // A quarter turn swaps the sides, so the placed size is compared with the swapped pixel
        // size.
        compareW = h, compareH = w;
        if (p1y > p0y && p2x <= p0x) {
            target->Rotate(9000, 1, 0xFFFFFF);
            placedW = p0x - p2x, placedH = p1y - p0y;
        } else if (p1y > p0y) {
            // The flip must come before the turn: the other order mirrors about the other
            // diagonal, which is the next case.
            target->Flip();
            target->Rotate(9000, 1, 0xFFFFFF);
            placedW = p2x - p0x, placedH = p1y - p0y;
        } else if (p2x <= p0x) {
            target->Flip();
            target->Rotate(27000, 1, 0xFFFFFF);
            placedW = p0x - p2x, placedH = p0y - p1y;
        } else {
            target->Rotate(27000, 1, 0xFFFFFF);
            placedW = p2x - p0x, placedH = p0y - p1y;
        }
    }
    if (!resize)
        return 1;
    // A size that already matches is not resampled, so the pixels stay exact.
    if (CEMath::equal(placedW, compareW, kEmbImageTolerance) && CEMath::equal(placedH, compareH, kEmbImageTolerance))
        return 1;
    return target->Size(placedW, placedH, EmbImageResizeFlags(*target)) == CImagingControl::kOk ? 1 : 0;
}

// Settles resolution, pixel size and depth of the picture just loaded; returns 1 on success, 0 on
// failure. The rules work on the size in inches, pixels divided by resolution, and try to keep
// that size where the limits let them.
int CEmbImage::NormalizeLoadedPicture(int /*mode*/) {
    // Mode 0, the only one in use: the resolution fit.
    EnsureControl();
    CImagingControl& control = *m_pControl;
    const double maxp = double(kMaxPixels);
    int rx = control.GetBitmapXRes();
    int ry = control.GetBitmapYRes();
    // One implausible value replaces both. This also keeps a resolution of 0 out of the divisions
    // below.
    if (rx < 50 || ry < 50) {
        rx = ry = 100;
        control.SetBitmapXRes(100);
        control.SetBitmapYRes(100);
    }
    m_nXRes = rx;
    m_nYRes = ry;
    const double width = control.GetBitmapWidth();
    const double height = control.GetBitmapHeight();
    const double iw = width / rx;
    const double ih = height / ry;
    double dx = rx, dy = ry, nw = width, nh = height;
    // The long side and the short side, so that one rule serves landscape and portrait.
    const bool portrait = ih > iw;
    const double longInches = portrait ? ih : iw;
    const double shortInches = portrait ? iw : ih;
    double newLong = portrait ? nh : nw;
    double newShort = portrait ? nw : nh;
    // Too large even at 50 dots per inch, so the picture shrinks in inches too. Were kMaxPixels
    // 1000, 30 x 15 inches would become 1000 x 500 pixels, or 20 x 10 inches.
    if (longInches > maxp / 50) {
        dx = dy = 50;
        newLong = maxp;
        newShort = shortInches / longInches * maxp;
    } else if (shortInches < 0.64) {
        // The short side is raised to 64 pixels and the long side follows. 100 x 50 pixels at 100
        // dots per inch become 128 x 64.
        dx = dy = 100;
        newShort = 64;
        newLong = longInches / shortInches * 64;
    } else if (width > maxp || height > maxp) {
        // Takes the highest of 150, 100 and 50 at which the long side fits, keeping the inches.
        // Were kMaxPixels 1500, 12 inches would miss the 10 allowed at 150 but fit the 15 allowed
        // at 100, giving 1200 pixels.
        const double d = longInches <= maxp / 150 ? 150 : longInches <= maxp / 100 ? 100 : 50;
        dx = dy = d;
        newLong = longInches * d;
        newShort = shortInches * d;
    } else if (width < 64 && height < 64) {
        // Few pixels but not small in inches, so the resolution is low: 50 pixels at 60 dots per
        // inch become 83 at 100.
        dx = dy = 100;
        newLong = longInches * 100;
        newShort = shortInches * 100;
    }
    nw = portrait ? newShort : newLong;
    nh = portrait ? newLong : newShort;
    // Each axis is capped at 150 by itself, its pixels following from the inches: 600 pixels at
    // 300 dots per inch become 300 at 150.
    if (dx > 150) {
        dx = 150;
        nw = iw * 150;
    }
    if (dy > 150) {
        dy = 150;
        nh = ih * 150;
    }
    if (!(int(nw) == int(width) && int(nh) == int(height))) {
        const long colours = control.GetColorCount();
        if (colours == 0)
            return 0;
        if (control.Size(float(CEMath::round(nw)), float(CEMath::round(nh)),
                         colours > 256 ? CImagingControl::kResizeSmooth : short(0)) != CImagingControl::kOk)
            return 0;
        // The resolution has to change together with the pixels, because the placed size is
        // computed from both.
        m_nXRes = int(dx);
        m_nYRes = int(dy);
        if (control.GetBitmapXRes() != m_nXRes)
            control.SetBitmapXRes(short(m_nXRes));
        if (control.GetBitmapYRes() != m_nYRes)
            control.SetBitmapYRes(short(m_nYRes));
    }
    // The depth is changed after the resizing, so a picture with a palette was still resized by
    // the rule for few colours.
    if (control.GetBitmapBits() != 24 && control.ColorRes(24, 2, 0, 0) != CImagingControl::kOk)
        return 0;
    return 1;
}

// Paints a packed DIB, checking the header against the block's size before any row is used.
// Returns what StretchDIBits gives, or 0 when nothing was drawn.
int PaintDIB(CDC* dc, const CRect& dest, HGLOBAL dib, const CRect& source) {
    if (!dc || !dib)
        return 0;
    const SIZE_T size = GlobalSize(dib);
    const auto* bytes = static_cast<const BYTE*>(GlobalLock(dib));
    if (!bytes)
        return 0;
    int result = 0;
    const auto* info = reinterpret_cast<const BITMAPINFO*>(bytes);
    if (size >= sizeof(BITMAPINFOHEADER) && info->bmiHeader.biSize >= sizeof(BITMAPINFOHEADER) &&
        info->bmiHeader.biSize <= size) {
        const BITMAPINFOHEADER& header = info->bmiHeader;
        // Bytes of the colour table between header and rows: 8 bits without a stated count give
        // 256 * 4 = 1024, and 24 bits give 0.
        SIZE_T table = header.biClrUsed ? SIZE_T(header.biClrUsed) * 4
                                        : (header.biBitCount <= 8 ? (SIZE_T(1) << header.biBitCount) * 4 : 0);
        // A plain header is followed by three colour masks of 4 bytes; the larger headers contain
        // them.
        if (header.biSize == sizeof(BITMAPINFOHEADER) && header.biCompression == BI_BITFIELDS)
            table += 12;
        const SIZE_T rowsAt = header.biSize + table;
        const LONG rows = header.biHeight < 0 ? -header.biHeight : header.biHeight;
        // Rows are padded to 4 bytes: 10 pixels of 24 bits need 30 bytes and take 32. The
        // run-length compressions 1 and 2 have no such fixed rows and are refused below, where
        // dividing instead of multiplying keeps huge heights from overflowing.
        const SIZE_T stride = ((SIZE_T(std::max<LONG>(header.biWidth, 0)) * header.biBitCount + 31) / 32) * 4;
        // Rows that the block does not hold are never read.
        if (rowsAt <= size && header.biCompression != 1 && header.biCompression != 2 &&
            (size - rowsAt) / std::max<SIZE_T>(stride, 1) >= SIZE_T(rows)) {
            const int oldMode = dc->SetStretchBltMode(COLORONCOLOR);
            result = StretchDIBits(dc->GetSafeHdc(), dest.left, dest.top, dest.Width(), dest.Height(), source.left,
                                   source.top, source.Width(), source.Height(), bytes + rowsAt, info, DIB_RGB_COLORS,
                                   SRCCOPY);
            dc->SetStretchBltMode(oldMode);
        }
    }
    GlobalUnlock(dib);
    return result;
}

// Brings the longer side down to limit, or else raises a shorter side under 64 to 64, in
// proportion. With limit 512, 1024 x 512 becomes 512 x 256, and 100 x 32 becomes 200 x 64. Just
// one rule applies, so a long thin picture that was reduced may end below 64. Returns 0 without
// colours or when the resizing fails.
int FitPreviewPicture(CImagingControl& control, int limit) {
    const long colours = control.GetColorCount();
    if (colours == 0)
        return 0;
    const long long w = (long long)control.GetBitmapWidth(), h = (long long)control.GetBitmapHeight();
    long long nw = w, nh = h;
    if (h * limit <= w * limit && w > limit) {
        nw = limit;
        nh = h * limit / w;
    } else if (w * limit < h * limit && h > limit) {
        nw = w * limit / h;
        nh = limit;
    } else if (w >= h && h < 64) {
        nw = w * 64 / std::max(h, 1LL);
        nh = 64;
    } else if (w < h && w < 64) {
        nw = 64;
        nh = h * 64 / std::max(w, 1LL);
    }
    if (nw == w && nh == h)
        return 1;
    // The division can round a thin side down to 0, so at least 1 pixel is kept.
    return control.Size(float(std::max(nw, 1LL)), float(std::max(nh, 1LL)),
                        colours > 256 ? CImagingControl::kResizeSmooth : short(0)) == CImagingControl::kOk
               ? 1
               : 0;
}

// pixels is the size of the picture in its placed orientation. With the placed left at 100, a
// placed width of 200 and 400 pixels, x = 150 becomes (150 - 100) * 2 = 100. An empty placement
// leaves the point unchanged.
void CEmbImage::DesignToPixels(CSize pixels, CPoint& point) const {
    const CRect placed = GetPlacedRect();
    if (placed.Width() == 0 || placed.Height() == 0)
        return;
    const float fx = float(pixels.cx) / float(placed.Width());
    const float fy = float(pixels.cy) / float(placed.Height());
    point.x = CEMath::round(float(point.x - placed.left) * fx);
    point.y = CEMath::round(float(point.y - placed.top) * fy);
}

// The way back: 100 / 2 + 100 = 150 in the same example. A pixel size of 0 is refused as well,
// since the factor would be 0 and is divided by.
void CEmbImage::PixelsToDesign(CSize pixels, CPoint& point) const {
    const CRect placed = GetPlacedRect();
    if (pixels.cx == 0 || pixels.cy == 0 || placed.Width() == 0 || placed.Height() == 0)
        return;
    const float fx = float(pixels.cx) / float(placed.Width());
    const float fy = float(pixels.cy) / float(placed.Height());
    point.x = CEMath::round(float(point.x) / fx) + placed.left;
    point.y = CEMath::round(float(point.y) / fy) + placed.top;
}

// The same conversion for a whole outline, but without rounding the results, so points between
// whole units keep their fractions.
void CEmbImage::PixelsToDesign(CSize pixels, CArray<CFPoint, CFPoint>& points) const {
    const CRect placed = GetPlacedRect();
    if (pixels.cx == 0 || pixels.cy == 0 || placed.Width() == 0 || placed.Height() == 0)
        return;
    const float fx = float(pixels.cx) / float(placed.Width());
    const float fy = float(pixels.cy) / float(placed.Height());
    for (INT_PTR i = 0; i < points.GetSize(); ++i) {
        points[i].x = points[i].x / fx + float(placed.left);
        points[i].y = points[i].y / fy + float(placed.top);
    }
}
