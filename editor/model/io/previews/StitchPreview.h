// CStitchPreview: the small black-and-white pictures of a design that machines and design files
// carry: one of the whole design and one per colour run. It counts how much stitching falls into
// each pixel and keeps the densest pixels that hold 90 % of it, so filled shapes stay filled.
#pragma once

#include "editor/model/io/previews/MonoBitmap.h"
#include "editor/model/io/previews/internal/CellCounts.h"

#include "platform/core/collections/TypedArrays.h"

#include <memory>
#include <vector>

class CColData;
class CMorvSew;
class CPoints;

class CStitchPreview {
public:
    // Images of width x height; with the frame flag they get a frame and marks where the margins
    // leave room. Frame margins start at 2, drawing margins at 3. The colour database gives the
    // colour runs' RGB values (0 without one); it stays the caller's.
    CStitchPreview(int width, int height, BOOL frame, const CColData* colData = nullptr);

    void SetMargins(int frameLeft, int frameRight, int frameTop, int frameBottom, int drawLeft, int drawRight,
                    int drawTop, int drawBottom);
    void Clear();

    // Appends the whole-design image and then one image per colour run, and each run's RGB value,
    // at a whole-number scale (RenderDesign) or a fractional one (RenderScaled). With several runs
    // the whole-design image outlines them; with one it is the filled run. The position mark
    // (>= 0) tells the hooping of a multi-position hoop; labelFlag 255 draws the label glyphs.
    void RenderDesign(const CMorvSew& design, int positionMark, int labelFlag, int labelB, int labelA,
                      std::vector<std::unique_ptr<CMonoBitmap>>& images, CDWordArray& colors);
    void RenderScaled(const CMorvSew& design, int positionMark, int labelFlag, int labelB, int labelA,
                      std::vector<std::unique_ptr<CMonoBitmap>>& images, CDWordArray& colors);
    // One image of the whole design, each colour run filled by itself, without frame.
    std::unique_ptr<CMonoBitmap> RenderMerged(const CMorvSew& design);

private:
    struct Scale;
    struct Marks {
        int position;
        int labelFlag;
        int labelB;
        int labelA;
    };
    void Render(const CMorvSew& design, bool fractional, const Marks* marks,
                std::vector<std::unique_ptr<CMonoBitmap>>* images, CDWordArray* colors, CMonoBitmap& whole);
    void CountSegment(const CPoints& points, const Scale& scale);
    CMonoBitmap Threshold(double scale) const;
    void DrawFrameAndMarks(CMonoBitmap& image, const Marks& marks) const;
    int DrawWidth() const { return m_width - m_drawLeft - m_drawRight; }
    int DrawHeight() const { return m_height - m_drawTop - m_drawBottom; }

    int m_width;
    int m_height;
    int m_frameLeft = 2, m_frameRight = 2, m_frameTop = 2, m_frameBottom = 2;
    int m_drawLeft = 3, m_drawRight = 3, m_drawTop = 3, m_drawBottom = 3;
    std::vector<int> m_counts; // width * height, row-major
    // The cells counted into since the last Clear: all others hold 0, which no image shows.
    previews::TouchedBox m_Touched;
    BOOL m_bFrame;
    const CColData* m_pColData;
};
