/*
 * Draws a design's stitches as small 1-bit images by counting stitching per cell and showing the
 * dense cells. Render picks a scale that fits the design's mask into the drawing area, then walks
 * the stitch segments; CountSegment adds each run of one colour to m_counts, and Threshold turns
 * the counts into an image. The grid and its touched box are shared by all runs, so a run has to
 * be closed before Clear prepares the next. The public calls differ in the scale they ask for and
 * in whether runs get images of their own.
 */
#include "editor/model/io/previews/StitchPreview.h"

#include "editor/model/io/previews/internal/CellCounts.h"
#include "editor/model/io/previews/internal/PreviewGlyphs.h"
#include "editor/model/io/stitchfiles/MorvSew.h"

#include "charts/ColData.h"
#include "geometry/EMath.h"
#include "platform/core/base/Exceptions.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <new>
#include <optional>
#include <type_traits>
#include <utility>

// Maps design units to cells. fractional tells which set is in use: s, x0 and y0, or f, fx0 and
// fy0. The origins are the design coordinates at the drawing area's first corner.
struct CStitchPreview::Scale {
    bool fractional = false;
    long long s = 1;          // whole-number scale: design units per pixel
    float f = 1.0f;           // fractional scale
    long long x0 = 0, y0 = 0; // in 64 bits: the extents come from the file
    float fx0 = 0, fy0 = 0;
};

CStitchPreview::CStitchPreview(int width, int height, BOOL frame, const CColData* colData)
    : m_width(std::max(width, 0)), m_height(std::max(height, 0)), m_bFrame(frame), m_pColData(colData) {
    // Multiplied in 64 bits, so the product cannot wrap before the test: 32768 x 32768 cells of 4
    // bytes are 2^32 bytes, one more than allowed.
    const uint64_t bytes = uint64_t(m_width) * uint64_t(m_height) * sizeof(int);
    if (bytes > UINT32_MAX)
        AfxThrowMemoryException();
    try {
        m_counts.assign(size_t(m_width) * size_t(m_height), 0);
    } catch (const std::bad_alloc&) {
        AfxThrowMemoryException();
    }
}

// The drawing margins move the counted cells into the image; the frame margins place the frame and
// the marks.
void CStitchPreview::SetMargins(int frameLeft, int frameRight, int frameTop, int frameBottom, int drawLeft,
                                int drawRight, int drawTop, int drawBottom) {
    m_frameLeft = frameLeft;
    m_frameRight = frameRight;
    m_frameTop = frameTop;
    m_frameBottom = frameBottom;
    m_drawLeft = drawLeft;
    m_drawRight = drawRight;
    m_drawTop = drawTop;
    m_drawBottom = drawBottom;
}

// Resets only the touched box, which is enough as long as each cell outside it is 0. The box's
// right and bottom are inclusive, and it may be emptied only after its cells are.
void CStitchPreview::Clear() {
    if (m_Touched.Empty())
        return;
    for (int y = m_Touched.top; y <= m_Touched.bottom; ++y)
        std::fill_n(m_counts.begin() + std::ptrdiff_t(size_t(y) * size_t(m_width) + size_t(m_Touched.left)),
                    m_Touched.right - m_Touched.left + 1, 0);
    m_Touched = {};
}

void CStitchPreview::CountSegment(const CPoints& points, const Scale& scale) {
    // The grid carries the address of m_Touched because Threshold and Clear look no further than
    // that box; counting must keep it up to date.
    const previews::CellGrid grid{m_counts.data(), m_width, m_height, &m_Touched};
    if (!scale.fractional)
        previews::CountLines(points, previews::WholeScale{scale.s, scale.x0, scale.y0}, grid);
    else
        previews::CountLines(points, previews::FractionalScale{scale.f, scale.fx0, scale.fy0}, grid);
}

// The densest cells that together hold 90 % of the counted stitching.
CMonoBitmap CStitchPreview::Threshold(double scale) const {
    int levels[10];
    // Ten falling levels, the last 0, that grow with the square of the scale, as a cell's area
    // does. At scale 20 the step is 0.025 * 400 = 10 and the levels are 90, 80, ... 10, 0.
    for (int i = 0; i < 10; ++i)
        levels[i] = CEMath::round((9 - i) * 0.025 * scale * scale);
    long long buckets[10] = {};
    // Cells outside the touched box hold 0, which adds nothing to any level and is never shown.
    const int dw = DrawWidth(), dh = DrawHeight();
    const previews::TouchedBox& box = m_Touched;
    const int yEnd = std::min({dh, m_height, box.bottom + 1}), xEnd = std::min({dw, m_width, box.right + 1});
    for (int cy = box.top; cy < yEnd; ++cy) {
        for (int cx = box.left; cx < xEnd; ++cx) {
            const int c = m_counts[size_t(cy) * size_t(m_width) + size_t(cx)];
            // Bucket 0 takes counts above levels[0], bucket k + 1 those above levels[k + 1] up to
            // levels[k]. The count itself is added, not 1, so the buckets measure stitching and
            // not cells. Where rounding makes neighbouring levels equal at a small scale, the
            // bucket between them stays empty.
            if (c > levels[0]) {
                buckets[0] += c;
                continue;
            }
            for (int k = 0; k < 9; ++k) {
                if (c > levels[k + 1] && c <= levels[k]) {
                    buckets[k + 1] += c;
                    break;
                }
            }
        }
    }
    long long total = 0;
    for (long long b : buckets)
        total += b;
    // At scale 20, cells of 95, 85 and 10 total 190 and give the limit 171. Bucket 0 holds 95,
    // bucket 1 brings the sum to 180, so the threshold is levels[1] = 80 and the cell of 10 is not
    // shown.
    const long long limit = (long long)(0.9 * double(total));
    int threshold = levels[9];
    long long running = 0;
    for (int i = 0; i < 10; ++i) {
        running += buckets[i];
        if (running >= limit) {
            threshold = levels[i];
            break;
        }
    }

    CMonoBitmap image(m_width, m_height);
    for (int cy = box.top; cy < yEnd; ++cy)
        for (int cx = box.left; cx < xEnd; ++cx)
            if (m_counts[size_t(cy) * size_t(m_width) + size_t(cx)] > threshold)
                image.SetPixel(TRUE, cx + m_drawLeft, cy + m_drawTop);
    return image;
}

void CStitchPreview::DrawFrameAndMarks(CMonoBitmap& image, const Marks& marks) const {
    const int w = m_width, h = m_height;
    const int fl = m_frameLeft, fr = m_frameRight, ft = m_frameTop, fb = m_frameBottom;
    // The frame's lines lie one pixel outside the margins, so each margin must be at least 1. The
    // 5 extra pixels leave its straight lines at least one pixel between the rounded corners.
    // Without a frame the marks are left out too.
    if (!m_bFrame || w < fl + fr + 5 || h < ft + fb + 5 || fl <= 0 || fr <= 0 || ft <= 0 || fb <= 0)
        return;

    if (marks.position >= 0) {
        // A bar with a dot at the top, middle or bottom: the first, second or third hooping.
        const int px = fl, py = h - fb - 15;
        // The 5 x 15 box is blanked first, so stitches beneath do not blur the mark.
        for (int y = py; y < py + 15; ++y)
            for (int x = px; x < px + 5; ++x)
                image.SetPixel(FALSE, x, y);
        for (int y = py + 1; y <= py + 12; ++y) {
            image.SetPixel(TRUE, px + 1, y);
            image.SetPixel(TRUE, px + 3, y);
        }
        image.SetPixel(TRUE, px + 2, py + 1);
        image.SetPixel(TRUE, px + 2, py + 12);
        const std::pair<int, int> dot = marks.position == 0   ? std::pair{2, 4}
                                        : marks.position == 1 ? std::pair{5, 8}
                                                              : std::pair{9, 11};
        for (int y = py + dot.first; y <= py + dot.second; ++y)
            image.SetPixel(TRUE, px + 2, y);
    }

    if (marks.labelFlag == 255) {
        const int y = h - fb - 13;
        const std::pair<UINT, int> glyphs[2] = {{2301u + UINT(marks.labelA), m_drawLeft + 1},
                                                {2401u + UINT(marks.labelB), m_drawLeft + 9}};
        for (const auto& [id, x] : glyphs) {
            // Without the resource library (headless tools) the label is left out.
            const std::optional<PreviewGlyph> glyph = FindPreviewGlyph(id);
            if (!glyph)
                continue;
            // Glyph rows have the leftmost pixel in the highest bit, the reverse of CMonoBitmap,
            // and a 0 bit is the one drawn. Blank glyph pixels also erase stitches under the
            // label.
            for (int r = 0; r < 12; ++r)
                for (int c = 0; c < 8; ++c)
                    image.SetPixel(((*glyph)[size_t(r)] & (0x80 >> c)) == 0, x + c, y + r);
        }
    }

    // A rectangle one pixel outside the frame margins, its corners rounded off.
    for (int x = fl + 2; x <= w - fr - 3; ++x) {
        image.SetPixel(TRUE, x, ft - 1);
        image.SetPixel(TRUE, x, h - fb);
    }
    for (int y = ft + 2; y <= h - fb - 3; ++y) {
        image.SetPixel(TRUE, fl - 1, y);
        image.SetPixel(TRUE, w - fr, y);
    }
    // Two pixels step diagonally round each corner. With margins of 5 the top line starts at (7,
    // 4), the corner has (6, 5) and (5, 6), and the left line starts at (4, 7).
    const std::pair<int, int> corners[] = {
        {fl + 1, ft},         {w - fr - 2, ft},         {fl, ft + 1},     {w - fr - 1, ft + 1},
        {fl + 1, h - fb - 1}, {w - fr - 2, h - fb - 1}, {fl, h - fb - 2}, {w - fr - 1, h - fb - 2},
    };
    for (const auto& [x, y] : corners)
        image.SetPixel(TRUE, x, y);
}

// With images, each run gets an image and a colour, and whole collects the outlines; marks and
// colors must then be given. Without images, the runs are merged into whole and marks and colors
// are not read, so they may be null.
void CStitchPreview::Render(const CMorvSew& design, bool fractional, const Marks* marks,
                            std::vector<std::unique_ptr<CMonoBitmap>>* images, CDWordArray* colors,
                            CMonoBitmap& whole) {
    const CMask& mask = design.m_Mask;
    const int left = mask.Left(), top = mask.Top(), w = mask.Width(), h = mask.Height();
    const int dw = DrawWidth(), dh = DrawHeight();
    const bool canDraw = dw > 0 && dh > 0;

    Scale scale;
    scale.fractional = fractional;
    if (canDraw && !fractional) {
        const long long W = w, H = h;
        // Rounded up, and the larger of both axes, so that the whole mask fits: 1000 units on 64
        // pixels give 1063 / 64 = 16. The 1024 - 1000 = 24 units to spare are halved, which puts
        // x0 at left - 12.
        scale.s = std::max((W + dw - 1) / dw, (H + dh - 1) / dh);
        // A design without extent would have no scale at all.
        scale.s = std::max(scale.s, 1LL);
        scale.x0 = left - (scale.s * dw - W) / 2;
        scale.y0 = top - (scale.s * dh - H) / 2;
    } else if (canDraw) {
        scale.f = float(std::max(double(w) / dw, double(h) / dh));
        if (scale.f <= 0)
            scale.f = 1.0f;
        scale.fx0 = float(left - (dw * scale.f - w) / 2);
        scale.fy0 = float(top - (dh * scale.f - h) / 2);
    }
    const double levelScale = fractional ? double(scale.f) : double(scale.s);

    size_t colorImages = 0;
    // Finishes a run. It reads m_counts and m_Touched, so it must be called before Clear.
    auto close = [&](UINT color) {
        CMonoBitmap run = Threshold(levelScale);
        // The run's pixels lie in its touched cells' box, moved by the drawing margins.
        const int x0 = m_Touched.Empty() ? 0 : std::max(0, m_Touched.left + m_drawLeft);
        const int y0 = m_Touched.Empty() ? 0 : std::max(0, m_Touched.top + m_drawTop);
        const int x1 = m_Touched.Empty() ? 0 : std::min(m_width, m_Touched.right + m_drawLeft + 1);
        const int y1 = m_Touched.Empty() ? 0 : std::min(m_height, m_Touched.bottom + m_drawTop + 1);
        if (!images) {
            for (int y = y0; y < y1; ++y)
                for (int x = x0; x < x1; ++x)
                    if (run.GetPixel(x, y))
                        whole.SetPixel(TRUE, x, y);
            return;
        }
        colors->Add(m_pColData ? m_pColData->GetRGBValue(color) : 0);
        // The run's border goes into the whole-design image.
        for (int y = y0; y < y1; ++y) {
            for (int x = x0; x < x1; ++x) {
                if (!run.GetPixel(x, y))
                    continue;
                // A pixel belongs to the outline when one of its four direct neighbours is blank
                // or it lies on the image's edge; diagonal neighbours do not count.
                const bool border = x == 0 || y == 0 || x == m_width - 1 || y == m_height - 1;
                if (border || !run.GetPixel(x - 1, y) || !run.GetPixel(x + 1, y) || !run.GetPixel(x, y - 1) ||
                    !run.GetPixel(x, y + 1))
                    whole.SetPixel(TRUE, x, y);
            }
        }
        // Drawn after the outline scan, so that frame and marks are not taken for stitches there.
        DrawFrameAndMarks(run, *marks);
        images->push_back(std::make_unique<CMonoBitmap>(std::move(run)));
        ++colorImages;
    };

    bool started = false;
    UINT current = 0;
    for (int i = 0; i < design.m_Sew.GetSize(); ++i) {
        const CSewSeg seg = design.m_Sew.GetAt(i);
        if (seg.GetType() != SewSegStitch)
            continue;
        // A run ends where the colour changes, not once per colour: red, blue, red gives three
        // images. Segments of other types are skipped and do not end it. Clear is needed for the
        // first run as well, since an earlier call leaves its last counts behind.
        if (!started || seg.GetColor() != current) {
            if (started)
                close(current);
            current = seg.GetColor();
            started = true;
            Clear();
        }
        // Without a drawing area nothing is counted, yet each run is still closed, so images and
        // colours stay in step.
        if (canDraw)
            CountSegment(seg.GetRep()->m_Points, scale);
    }
    // No colour change follows the last run, so it is closed here.
    if (started)
        close(current);

    // whole has collected outlines up to here; with a single run, that run's filled image replaces
    // it, frame and marks included.
    if (images) {
        DrawFrameAndMarks(whole, *marks);
        if (colorImages == 1)
            whole = *images->back();
    }
}

void CStitchPreview::RenderDesign(const CMorvSew& design, int positionMark, int labelFlag, int labelB,
                                  int labelA, std::vector<std::unique_ptr<CMonoBitmap>>& images,
                                  CDWordArray& colors) {
    const Marks marks{positionMark, labelFlag, labelB, labelA};
    const size_t first = images.size();
    CMonoBitmap whole(m_width, m_height);
    Render(design, false, &marks, &images, &colors, whole);
    // The whole design goes before its runs, behind what images held already: with 2 images there
    // and 3 runs, it gets index 2 and the runs 3 to 5. colors gains one entry per run and none for
    // the whole design.
    images.insert(images.begin() + std::ptrdiff_t(first), std::make_unique<CMonoBitmap>(std::move(whole)));
}

// Gives the same order of images as RenderDesign, but with a fractional scale: 1000 units on 64
// pixels use 15.625 instead of 16, so the design fills the tighter axis.
void CStitchPreview::RenderScaled(const CMorvSew& design, int positionMark, int labelFlag, int labelB,
                                  int labelA, std::vector<std::unique_ptr<CMonoBitmap>>& images,
                                  CDWordArray& colors) {
    const Marks marks{positionMark, labelFlag, labelB, labelA};
    const size_t first = images.size();
    CMonoBitmap whole(m_width, m_height);
    Render(design, true, &marks, &images, &colors, whole);
    images.insert(images.begin() + std::ptrdiff_t(first), std::make_unique<CMonoBitmap>(std::move(whole)));
}

std::unique_ptr<CMonoBitmap> CStitchPreview::RenderMerged(const CMorvSew& design) {
    auto whole = std::make_unique<CMonoBitmap>(m_width, m_height);
    // The null arguments choose the merging branch of Render: runs are laid over each other as
    // filled shapes, with no frame, marks or colours.
    Render(design, true, nullptr, nullptr, nullptr, *whole);
    return whole;
}
