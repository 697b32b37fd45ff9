/*
 * Does the geometry, message drawing and path building for previews in free functions that work on
 * their arguments alone. The rectangle functions accept corners in either order where they take
 * absolute sizes, and integer division or MulDiv settles the rounding. The path functions build on
 * each other: MakeFilePath joins the parts and leaves the extension to ReplaceFileExtension, which
 * finds the name part with FindFileNamePart.
 */
#include "editor/model/io/previews/PreviewHelpers.h"

#include "platform/core/strings/CodePage.h"
#include "platform/gdi/dc/DC.h"
#include "platform/gdi/objects/GdiTypes.h"

#include <cstdlib>
#include <cstring>

void DrawCenteredMessage(CDC* dc, const CString& text, CRect rect, COLORREF background) {
    if (!dc)
        return;
    const COLORREF previous = dc->SetBkColor(background);
    CRect measured = rect;
    // This pass draws nothing: DT_CALCRECT puts the height of the wrapped text into measured. In a
    // rectangle from 0 to 100, text 20 high then gets top 40 and bottom 60.
    dc->DrawText(text, &measured, DT_CENTER | DT_WORDBREAK | DT_CALCRECT);
    const int h = measured.bottom - measured.top;
    rect.top = (rect.bottom - rect.top - h) / 2;
    rect.bottom = rect.top + h;
    dc->DrawText(text, &rect, DT_CENTER | DT_WORDBREAK);
    dc->SetBkColor(previous);
}

// Scales each edge's distance from the frame's first edge, then adds the target's. From 0..200 to
// 10..110, an edge at 50 lands on 50 * 100 / 200 + 10 = 35. r must be a different object from both
// frames, because r.left is written before r.right is worked out from them.
void MapRectBetween(const CRect& to, const CRect& from, CRect& r) {
    if (from.right == from.left) {
        r.left = r.right = (to.left + to.right) / 2;
    } else {
        r.left = MulDiv(r.left - from.left, to.right - to.left, from.right - from.left) + to.left;
        r.right = MulDiv(r.right - from.left, to.right - to.left, from.right - from.left) + to.left;
    }
    if (from.bottom == from.top) {
        r.top = r.bottom = (to.top + to.bottom) / 2;
    } else {
        r.top = MulDiv(r.top - from.top, to.bottom - to.top, from.bottom - from.top) + to.top;
        r.bottom = MulDiv(r.bottom - from.top, to.bottom - to.top, from.bottom - from.top) + to.top;
    }
}

void FitRectToAspect(const CRect& a, const CRect& b, CRect& result, BOOL grow) {
    const int bw = std::abs(b.right - b.left);
    const int bh = std::abs(b.bottom - b.top);
    const int aw = std::abs(a.right - a.left);
    const int ah = std::abs(a.bottom - a.top);
    // h is the height that goes with a's full width, w the width that goes with a's full height.
    // For a of 100 x 50 and a square b, h = 100 and w = 50: without grow h is cut to 50, giving 50
    // x 50; with grow w is raised to 100, giving 100 x 100.
    int h = bw == 0 ? ah : MulDiv(bh, aw, bw);
    int w = bh == 0 ? aw : MulDiv(bw, ah, bh);
    if (grow) {
        if (h < ah)
            h = ah;
        else if (w < aw)
            w = aw;
    } else {
        if (h > ah)
            h = ah;
        else if (w > aw)
            w = aw;
    }
    result.left = a.left;
    result.right = a.left > a.right ? a.left - w : a.left + w;
    result.top = a.top;
    result.bottom = a.top > a.bottom ? a.top - h : a.top + h;
}

void MakeRectSquare(CRect& r) {
    const int nw = std::abs(r.right - r.left);
    const int nh = std::abs(r.bottom - r.top);
    const int cx = (r.left + r.right) / 2;
    const int cy = (r.top + r.bottom) / 2;
    // The longer side is replaced and the shorter stays as it is: 0..100 by 0..40 becomes 30..70
    // by 0..40. A negative side keeps a flipped rectangle flipped.
    if (nw <= nh) {
        const int side = r.top > r.bottom ? -nw : nw;
        r.top = cy - side / 2;
        r.bottom = r.top + side;
    } else {
        const int side = r.left > r.right ? -nh : nh;
        r.left = cx - side / 2;
        r.right = r.left + side;
    }
}

// Moves without resizing: within 0..100, a rectangle at 90..130 gets dx = -30 and lands on
// 60..100. The left and top tests come first, so one that sticks out on both sides is aligned left
// or top.
void KeepRectInside(const CRect& bounds, CRect& r) {
    int dx = 0;
    if (r.left < bounds.left)
        dx = bounds.left - r.left;
    else if (r.right > bounds.right)
        dx = bounds.right - r.right;
    int dy = 0;
    if (r.top < bounds.top)
        dy = bounds.top - r.top;
    else if (r.bottom > bounds.bottom)
        dy = bounds.bottom - r.bottom;
    r.left += dx;
    r.right += dx;
    r.top += dy;
    r.bottom += dy;
}

void RotatePointsQuarter(const CRect& rect, POINT* points, int count, int angle) {
    const double cx = (rect.left + rect.right) / 2.0;
    const double cy = (rect.top + rect.bottom) / 2.0;
    for (int i = 0; i < count; ++i) {
        const double x = points[i].x;
        const double y = points[i].y;
        double nx = x;
        double ny = y;
        // With y growing downwards 90 turns clockwise: about the centre (50, 50), the point (100,
        // 50) goes to (50, 100).
        if (angle == 90 || angle == -270) {
            nx = cx - (y - cy);
            ny = x - cx + cy;
        } else if (angle == 180 || angle == -180) {
            nx = cx - (x - cx);
            ny = cy - (y - cy);
        } else if (angle == 270 || angle == -90) {
            nx = y - cy + cx;
            ny = cy - (x - cx);
        } else {
            return;
        }
        // The centre may lie on a half, and the cast then cuts towards zero: 2.5 becomes 2 and
        // -0.5 becomes 0.
        points[i].x = LONG(nx);
        points[i].y = LONG(ny);
    }
}

// The result points into path and lives no longer than it; a path that ends in a separator gives
// the empty string at its end.
const char* FindFileNamePart(const char* path) {
    if (!path)
        return path;
    // Forward, so that the lead-byte rule tells trail bytes (0x5C among them) from separators.
    const char* name = path;
    for (const char* p = path; *p; ++p) {
        const BYTE b = BYTE(*p);
        if (b == '\\' || b == ':' || b == '/')
            name = p + 1;
        else if (CodePage::IsLeadByte(b) && p[1] != '\0')
            ++p;
    }
    return name;
}

BOOL ReplaceFileExtension(CString& path, const char* ext) {
    const std::string& text = path.Std();
    // Searching from the name part keeps a period in a folder name out of it: "v.2/rose" with
    // "pes" becomes "v.2/rose.pes".
    const std::size_t start = std::size_t(FindFileNamePart(text.c_str()) - text.c_str());
    std::size_t stop = start;
    std::size_t lastDot = std::string::npos;
    while (stop < text.size() && text[stop] != '\n' && text[stop] != '\t') {
        const BYTE b = BYTE(text[stop]);
        if (b == '.')
            lastDot = stop;
        if (CodePage::IsLeadByte(b) && stop + 1 < text.size())
            ++stop;
        ++stop;
    }
    std::string result = lastDot == std::string::npos ? text.substr(0, stop) + "." : text.substr(0, lastDot + 1);
    result += ext ? ext : "";
    // text refers to path's own string, so path is replaced only after result is complete.
    path = CString(std::move(result));
    return TRUE;
}

CString MakeFilePath(const CString& folder, const char* name, const char* ext) {
    CString path = folder;
    if (!path.IsEmpty()) {
        const char last = path[path.GetLength() - 1];
        if (last != '\\' && last != '/')
            path += "/";
    }
    if (name && *name)
        path += name;
    // ext replaces an extension that name already has: "a", "rose.dst" and "pes" give
    // "a/rose.pes". An empty ext still leaves the period, a null one leaves the name alone.
    if (ext)
        ReplaceFileExtension(path, ext);
    return path;
}
