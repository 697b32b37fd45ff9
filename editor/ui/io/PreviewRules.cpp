/*
 * Computes the scale and origin of a design preview, the size a picture is kept at and the
 * rectangle it is drawn in. The functions work on plain numbers and share no state.
 */
#include "editor/ui/io/PreviewRules.h"

#include "geometry/EMath.h"

StitchPreviewMapping MapStitchPreview(int rw, int rh, int left, int top, int width, int height, int margin) {
    StitchPreviewMapping m;
    // Compares height/width with rh/rw by cross-multiplying, in 64 bits so the products cannot
    // overflow; the tighter side sets the scale of e units to v pixels.
    if (static_cast<long long>(height) * rw >= static_cast<long long>(width) * rh) {
        m.e = height;
        m.v = rh - margin;
    } else {
        m.e = width;
        m.v = rw - margin;
    }
    if (m.e <= 0 || m.v <= 0) {
        m.e = m.e > 0 ? m.e : 0;
        return m;
    }
    // The unused pixels, turned into design units and halved, centre the design. A 300 x 300
    // extent in a 200 x 100 area without margin gives e = 300, v = 100 and x0 = left - 150, which
    // is 50 pixels of space on the left.
    const long long dx = static_cast<long long>(m.v - rw) * m.e;
    const long long dy = static_cast<long long>(m.v - rh) * m.e;
    m.x0 = CEMath::round(left - (m.e - width) / 2.0 + double(dx) / (m.v * 2.0));
    m.y0 = CEMath::round(top - (m.e - height) / 2.0 + double(dy) / (m.v * 2.0));
    return m;
}

std::optional<CSize> FitPictureSize(int w, int h, int minimum, int maximum) {
    if (w <= 0 || h <= 0)
        return std::nullopt;
    const double dw = w;
    const double dh = h;
    CSize size(w, h);
    const auto fitToMaximum = [&] {
        if (w >= h)
            size = CSize(maximum, int(dh * maximum / dw));
        else
            size = CSize(int(dw * maximum / dh), maximum);
    };
    // The maximum wins over the minimum: 8192 x 100 becomes 4096 x 50 with the default limits. 200
    // x 50 grows to 256 x 64, but 1000 x 10 would need a width of 6400, so it becomes 4096 x 40.
    if (w >= h && w > maximum) {
        size = CSize(maximum, int(dh * maximum / dw));
    } else if (w < h && h > maximum) {
        size = CSize(int(dw * maximum / dh), maximum);
    } else if (w >= h && h < minimum) {
        // A thin strip raised to the minimum could grow past the maximum the other way.
        if (dw * minimum / dh > maximum)
            fitToMaximum();
        else
            size = CSize(int(dw * minimum / dh), minimum);
    } else if (w < h && w < minimum) {
        if (dh * minimum / dw > maximum)
            fitToMaximum();
        else
            size = CSize(minimum, int(dh * minimum / dw));
    }
    // A side truncated to nothing keeps one pixel.
    if (size.cx < 1)
        size.cx = 1;
    if (size.cy < 1)
        size.cy = 1;
    return size;
}

CRect PictureDrawRect(const CRect& client, int pw, int ph) {
    CRect r(client.left + 1, client.top + 1, client.right - 1, client.bottom - 1);
    if (pw <= 0 || ph <= 0)
        return r;
    const int rw = r.right - r.left;
    const int rh = r.bottom - r.top;
    // Height the picture would have at full width; when that is too tall, the full height is used
    // and the width follows from it.
    const int hh = int(static_cast<long long>(rw) * ph / pw);
    if (hh > rh) {
        const int ww = int(static_cast<long long>(rh) * pw / ph);
        r.left = (rw - ww) / 2 + 1;
        r.right = r.left + ww;
    } else {
        r.top = (rh - hh) / 2 + 1;
        r.bottom = r.top + hh;
    }
    return r;
}
