// Segmentor: the engine of picture segmentation and tracing. A packed 24-bit picture is smoothed,
// reduced to a few colours and cut into connected colour regions; the regions' outlines run along
// pixel edges, so neighbours share their borders exactly, and come out straight or fitted with
// cubic sections in design units. Regions can be left out, marked for thinning and thinned to
// centre lines. The Bezier fit of a dense point path serves the drawing tools as well.
#pragma once

#include "platform/core/base/Point.h"
#include "platform/core/base/Rect.h"
#include "platform/core/base/Types.h"
#include "platform/core/collections/TypedArrays.h"

#include <cstdint>
#include <vector>

class CDC;

// One section of an outline: kind 1 a cubic Bezier, 0 straight (the controls then repeat the ends).
struct CGTLine {
    int m_nKind = 0;
    float m_fStartX = 0, m_fStartY = 0;
    float m_fCtrl1X = 0, m_fCtrl1Y = 0;
    float m_fCtrl2X = 0, m_fCtrl2Y = 0;
    float m_fEndX = 0, m_fEndY = 0;
};

// A chain of sections, each starting where the one before ends; a ring closes on its first start.
struct CGTPolygon {
    int m_nCount = 0;
    std::vector<CGTLine> m_lines;

    void Clear() {
        m_nCount = 0;
        m_lines.clear();
    }
};

// One region: its outer ring, then its holes; the mark word asks for satin; the colour number is
// 1-based in the colour list of mode 1.
struct CGTRegion {
    std::vector<CGTPolygon> m_polygons;
    int m_nMark = 0;
    int m_nColor = 0;
};

struct CGTRegions {
    std::vector<CGTRegion> m_regions;
    int Count() const { return int(m_regions.size()); }
    void Clear() { m_regions.clear(); }
};

// A piece of a centre line with its links to other centre lines (negative: none).
struct CGTThinPiece {
    CGTPolygon m_polygon;
    int m_nLink1 = -1;
    int m_nNotStart = 0;
    int m_nLink2 = -1;
    int m_nSkip = 0;
};

struct CGTThinLine {
    std::vector<CGTThinPiece> m_pieces;
    int m_nMark = 0;
    int m_nColor = 0;
};

struct CGTThinLines {
    std::vector<CGTThinLine> m_lines;
    int Count() const { return int(m_lines.size()); }
    void Clear() { m_lines.clear(); }
};

// Where a long step reports how far it is; the owner answers it (the editor's main frame).
class ISegmentorProgress {
public:
    virtual ~ISegmentorProgress() = default;
    virtual void Begin(int kind) = 0;
    virtual void Range(int count) = 0;
    virtual void Position(int position) = 0;
    virtual void End() = 0;
};

class CSegmentor {
public:
    // Largest distance, in the points' units, of an input point from the fitted sections; the
    // callers truncate the floats to whole units, which the margin to 3 units leaves room for.
    static constexpr double kFitTolerance = 1.5;
    // Nearest-thread list kinds.
    enum { kListRGB = 0, kListLab = 1, kListLightness = 2 };

    CSegmentor();
    ~CSegmentor();
    CSegmentor(const CSegmentor&) = delete;
    CSegmentor& operator=(const CSegmentor&) = delete;

    // The owner's progress sink (or null).
    ISegmentorProgress* m_pOwner = nullptr;
    // The caller's thread colour table, which the nearest-thread lists choose from.
    COLORREF* m_pThreadColors = nullptr;
    int m_nThreadColors = 0;
    int m_nListKind = kListLab;
    // Colours the last segmentation found: a thinning needs at least two.
    int m_nColorsFound = 0;

    // Fits cubic sections to the path; fewer than two distinct points give a count of 0 (no fit).
    // Returns the section count.
    int ConvertToBezier(const CPoint* points, int count, CGTPolygon* result) const;

    // ---- the picture
    void SetImageRealRect(int left, int top, int right, int bottom);
    // 1 when the outlines come fitted (kind 1), 0 straight; for the background outlines.
    void SetOutputLineType(int type) { m_nOutputLineType = type; }
    // A packed DIB: 40-byte header, 24 bits, bottom-up rows padded to 4 bytes, sizes within the
    // block. 0 when refused (nothing changes); the engine keeps a copy.
    int SetDIBData(const BYTE* block, std::size_t size);
    int HasDIBData() const { return m_nWidth > 0; }
    CSize GetDIBSize() const { return CSize(m_nWidth, m_nHeight); }
    CSize GetOutputSize() const { return GetDIBSize(); }
    int HasOutlines() const { return m_bOutlines ? 1 : 0; }
    // One int a pixel in the picture's row order; -1 leaves the pixel out of every region.
    void SetMASKData(const int* mask);
    const int* GetMaskBuf() const { return m_mask.empty() ? nullptr : m_mask.data(); }
    void CopyBMPData_DataToOriginal();
    void CopyBMPData_OriginalToData();
    void ClearStoredRegions();

    // ---- segmentation
    void SetSegmentationSensitivity(int sensitivity);
    // The smallest region in pixels; smaller ones join their neighbour of the longest border.
    void NoiseReduction(double area);
    // Reduces the picture to at most colourCount colours and cuts it into regions. With the
    // thinning flag the regions of the last segmentation stay, less those thinned into the work
    // buffer (which is emptied when it holds no line).
    int DoSegmentation(int colourCount, const CDWordArray& fixedColours, double radius, int thinning,
                       std::vector<int>* workBuffer);
    void CopyOutlines();

    // ---- colours (the caller frees the array with delete[])
    // Mode 0: the segmented colours; 1: by first appearance, as the colour numbers count;
    // 2: the region colours (for the thinning).
    void GetColorList(short* count, COLORREF** colours, BYTE mode) const;
    void GetLineColorList(short* count, COLORREF** colours, int mode) const;
    int SetLineColorList();
    void SetNearestThreadColorList(int kind);
    void SetNearestThreadLineColorList(int kind);
    void GetNearestThreadColorFromList(COLORREF* colour) const;
    void GetNearestThreadLineColorFromList(COLORREF* colour) const;

    // ---- marks (x, y pixels with y counted from the bottom row)
    int MarkRegion(int x, int y, int thinning);
    int MarkLine(int x, int y);
    // By colour (its own or its thread's): flag 1 leaves the regions out; with the thinning flag,
    // flag 1 keeps them regions and 0 marks them for thinning.
    void MarkRegions(COLORREF colour, int flag, int thinning);
    void MarkLines(COLORREF colour, int flag);
    void MarkBackground();

    // ---- results
    void GetRegions(CGTRegions* regions, int kind) const;
    // Form 0: each background area; form 1: the outlines the background encloses, one region
    // per inner ring, largest first.
    void GetBackgroundRegions(CGTRegions* regions, int form) const;
    void GetThinLines(CGTThinLines* lines) const;

    // ---- thinning
    void StoreRegionsOnlyThinningFlag(CWordArray& marks) const;
    void SetRegionsOnlyThinningFlag(const CWordArray& marks);
    void SetThinningFlag(int flag) { m_bThinning = flag != 0; }
    int IsThinning() const { return m_bThinning ? 1 : 0; }
    // The thinning picture (a packed DIB of the current regions) and a work buffer; 0 without
    // regions.
    int MakeThinningTmpBitmap(std::vector<BYTE>* picture, std::vector<int>* workBuffer) const;
    // Thins the regions of lineColour marked for thinning, draws them 3 pixels wide in the marker
    // colour into the picture and keeps them in the buffer; 0 when nothing was thinned.
    int ThinningAndFat(std::vector<BYTE>* picture, std::vector<int>* workBuffer, COLORREF lineColour,
                       COLORREF marker);
    int DoTraceThinningLine(const std::vector<int>& workBuffer, const std::vector<BYTE>& picture, double tolerance);
    // The thinned lines and their colours (emptied by a new analysis).
    void ClearThinResult();

    // ---- drawing (raster pixels into the rectangle)
    void DrawDIB(CDC* dc, const CRect& rect, int kept) const;
    void DrawPolygon(CDC* dc, const CRect& rect, int outlines, int thinningMarks) const;
    void DrawThinLine(CDC* dc, const CRect& rect) const;

    // What the tests look at: the region of a pixel (top-down rows), -1 for none.
    int RegionAt(int x, int yFromTop) const;
    int RegionCount() const { return int(m_regions.size()); }

private:
    struct Region {
        int colour = 0;      // index into m_palette
        int firstPixel = 0;  // top-down, row-major
        int area = 0;
        bool leftOut = false;
        bool thinning = false;
        int mark = 0;
        int colourNumber = 0; // 1-based, mode 1
    };
    struct Ring {
        std::vector<CPoint> corners; // pixel lattice, top-down
        std::vector<int> breaks;     // indexes of corners where the border changes neighbour
    };
    struct CentreLine {
        std::vector<CPoint> pixels; // top-down
        int colour = 0;             // index into m_lineColours
        int link1 = -1, link2 = -1;
        bool skip = false;
        bool notStart = false;
    };

    void Smooth(double radius, std::vector<uint8_t>& bgr) const;
    void Cluster(const std::vector<uint8_t>& bgr, int colourCount, const CDWordArray& fixedColours,
                 std::vector<int>& cluster);
    void BuildRegions(const std::vector<int>& cluster);
    void MergeRegions();
    void JoinEdgeBlends(const std::vector<uint8_t>& bgr);
    bool JoinSmallRegions();
    bool RemoveCornerContacts();
    void SplitRegions();
    void Tidy();
    double FloorPixels() const;
    void Relabel();
    void NumberColours();
    void TraceRings() const;
    void MakePolygon(const Ring& ring, int kind, CGTPolygon& out) const;
    std::vector<std::vector<CPoint>> RingChains(const Ring& ring) const;
    void FittedRegions(const std::vector<int>& order, std::vector<CGTRegion>& out) const;
    std::vector<int> RegionsByColour() const;
    float MapX(double x) const;
    float MapY(double y) const;
    std::vector<int> BackgroundRegions() const;
    COLORREF DisplayColour(int region) const;
    COLORREF Nearest(COLORREF colour, int kind) const;
    void Report(int position) const;
    std::vector<uint8_t> PixelsOf(const std::vector<BYTE>& dib) const;

    int m_nWidth = 0, m_nHeight = 0;
    int m_nOutputLineType = 1;
    int m_nSensitivity = 65;
    double m_fMinArea = 0;
    double m_rcReal[4] = {0, 0, 0, 0};
    std::vector<BYTE> m_dib;  // the working picture
    std::vector<BYTE> m_kept; // the reference picture
    std::vector<int> m_mask;  // as given (bottom-up)
    std::vector<int> m_label; // region per pixel, top-down, -1 none
    std::vector<Region> m_regions;
    std::vector<COLORREF> m_palette;
    std::vector<COLORREF> m_paletteThread;
    std::vector<COLORREF> m_lineColours;
    std::vector<COLORREF> m_lineThread;
    std::vector<CentreLine> m_centreLines;
    std::vector<CGTThinLine> m_thinFitted;
    bool m_bOutlines = false;
    bool m_bThinning = false;
    // The rings per region, traced on demand from the label map.
    mutable std::vector<std::vector<Ring>> m_rings;
    mutable bool m_bRingsValid = false;
};
