// CRotateLine: the photo-stitch line generator. It lays short straight strokes along the local
// direction of a picture's edges and tones, gives each stroke one of the usable thread colours,
// and joins the strokes of each colour into polylines.
//
// The caller's order, as the photo stitch wizard runs it:
//   1. construct; SetMainFrame(progress sink); SetUsableColor(...)
//   2. per run: FreeMembers(1); SetBMPOrg; SetBMPOrgRect; SetBMPMask (optional)
//   3. m_nProgressStep; ConvertToBmpLaplace(windowSize, angleStep, 0)
//   4. MakeRSP(outputWidth, outputHeight, outputScale, picture); GetRSPWidth / GetRSPHight
//   5. CreateRotateLines(param, W, H, &directions, &strengths)   (the caller deletes[] both)
//   6. DecideColorForRotateLine(param, W, H, directions, strengths)
//   7. ConnectLines(param); read GetRLines and GetUseColor
//   8. FreeMembers(1)
// Steps 4 to 6 may be repeated with other settings on the same feature image.
//
// Image rows are addressed as stored (row 0 the bottom of the picture); every (x, y) is (column,
// stored row). Results are return values; nothing throws. The stages are in files of their own:
// RotateLine.cpp (lifetime, colours, working image), RotateLineFeature.cpp (feature image and
// directions), RotateLinePlacement.cpp, RotateLineDrawing.cpp, RotateLineJumps.cpp and
// RotateLineConnect.cpp.
#pragma once

#include "photolines/bitmap/BitmapEx.h"
#include "photolines/lines/FLPointArray.h"
#include "photolines/lines/ProgressSink.h"

#include <memory>
#include <utility>
#include <vector>

// The settings of one run, owned and filled by the caller. The words marked unread belong to the
// caller. The defaults are the editor's initial values.
struct RotateLineParam {
    int* useFlags = nullptr; // per table entry: non-zero = this colour may be used
    int lineLength = 6;      // stroke length in working pixels, also the block edge; at least 1
    int pitch = 30;          // the caller's line pitch (0.1 mm); unread
    int unread1 = 0;
    double outputScale = 1.0; // working pixels per output unit
    int outputWidth = 100;    // result size in output units
    int outputHeight = 100;
    BYTE colorSampleWidth = 1; // half-width of the band across a stroke where its colour is measured
    int colorSpace = 0;        // colour-space selector of the colour decision
    int placeLines = 1;        // non-zero: fixed-length strokes placed by CheckDeg
    int unread2 = 0;
    double previewScale = 1.0; // preview pixels per working pixel
    unsigned int windowSize = 5;
    int unread3 = 2;
    int strengthStep = 30;      // placeLines 0: strength per extra pixel of stroke length
    int strengthThreshold = 40; // written by CheckDeg when placeLines is set
    float jumpLimit = 2.0f;     // largest visibility of a connecting stitch ConnectLines accepts
    int unread4 = 0;
    int mergeTolerance = 1; // degrees
    int angleStep = 5;      // directions are multiples of this many degrees
    int unread5 = 1;
    int unread6 = 80;
    int mergeStrokes = 0; // non-zero: collinear overlapping strokes of one colour merge
    int unread7 = 1;
    int unread8 = 150;
    int fixedAngle = 0; // non-zero: every filled-in stroke runs at fixedAngleDegrees
    int fixedAngleDegrees = 0;
    int useBackground = 1; // non-zero: the background colour is a thread colour too
    int useMask = 1;       // non-zero: the mask of SetBMPMask is honoured when one is set
    int reduceJumps = 0;   // non-zero: strokes are ordered along block routes
    int unread9 = 1;
    int unread10 = 0;
};

// One thread colour's polylines, in output units (tenths of the output unit, y down).
struct RotateLineGroup {
    int usePosition = 0; // position of the colour in the use order (GetUseColor turns it into a table index)
    int unread = 0;
    int polylineCount = 0;
    CFLPointArray* polylines = nullptr;
};

struct RotateLines {
    int count = 0;
    RotateLineGroup* groups = nullptr;
};

class CRotateLine {
public:
    CRotateLine();
    virtual ~CRotateLine();
    // A generator owns its images and results; no stage copies one.
    CRotateLine(const CRotateLine&) = delete;
    CRotateLine& operator=(const CRotateLine&) = delete;

    // --- Set-up (RotateLine.cpp) ------------------------------------------------------------------

    void SetBMPOrg(CBitmapEx* picture);
    // r in top-down rows, cut to the picture; frees the working image.
    void SetBMPOrgRect(CRect r);
    void SetBMPMask(CBitmapEx* mask);
    // The sink that receives the progress positions; null runs silently.
    void SetMainFrame(CProgressSink* sink);
    // The table of thread colours: count usable entries (0 to count - 1), the background entry,
    // and the entry whose colour marks an untouched preview pixel.
    void SetUsableColor(int tableSize, int count, int backIndex, int blankIndex, RGBQUAD* table);
    // Frees the working images and the result; with all, the feature image and arrays too.
    void FreeMembers(int all);
    void FreeRSPMASK();
    // The working image: the working rectangle resampled to fit width x height output units at
    // scale working pixels each (a null picture means the source).
    void MakeRSP(int width, int height, double scale, CBitmapEx* picture);
    // How many threads the row-independent stages may use: 0 every processor, 1 forces one.
    // Results never depend on it.
    void SetThreadCount(int threads);

    void ShowProgress();
    void ClearUseColor();
    void ClearRotateLines();
    int TotalPointSize();

    // Keys[low..high] descending, every exchange applied to values.
    void QSort(int low, int high, int* keys, int* values);
    void SortUsableColor();
    void SortTmpUseColor(int n, int* out, int* in);
    // Position of the colour in the use order, or -1.
    int GetLumIndex(RGBQUAD colour);
    // Position of the colour among list[0..n-1], or -1.
    int GetTmpLumIndex(RGBQUAD colour, int n, int* list);

    // --- Feature image and directions (RotateLineFeature.cpp) ------------------------------------

    // The feature image and every source pixel's direction and strength. windowSize is made odd
    // (written back).
    void ConvertToBmpLaplace(unsigned int& windowSize, int angleStep, int prewitt);
    void CalcEachDotFeature(int width, int height, unsigned int& windowSize, int angleStep, int prewitt);
    void EdgePreservingSmooth(CBitmapEx& image);
    void CalcDegree(int width, int height, double* directions, int* strengths, unsigned int& windowSize,
                    int angleStep);
    void ClacPrewitt(int width, int height, double* directions, int* strengths, int angleStep);
    // Directions and strengths of the working rectangle at working size, placed: two new arrays
    // through the out-pointers (the caller deletes[] them). 0 when the mask cannot be brought to
    // the working size or there are no features.
    int CreateRotateLines(RotateLineParam* param, int width, int height, double** directions, int** strengths);
    void ResamplingFeature(double** directions, int** strengths, int sourceWidth, int sourceHeight, int width,
                           int height, int angleStep);

    // --- Stroke placement (RotateLinePlacement.cpp) ------------------------------------------------

    void CheckDeg(RotateLineParam* param, int W, int H, double* directions, int* strengths);
    void CheckEachDot(int x, int y, int W, int H, int length, double* directions, int* strengths, int threshold);
    double CalcAroundDegree(int x, int y, int W, int H, int length, double* directions, int* strengths,
                            int angleStep);
    void CheckDegSpread(CBitmapEx& occupancy, int blockX, int blockY, int B, int& count, int W, int H,
                        double* directions, int* strengths, double mean, int threshold, double scale);
    float CheckMatrix(BYTE* bits, int stride, int index, int W, int H, double direction, double dx, double dy);
    float CheckMatrixWrite(BYTE* bits, int stride, int index, int W, int H, double direction, double dx,
                           double dy);

    // --- Stroke drawing and colour decision (RotateLineDrawing.cpp) --------------------------------

    // Colours and draws the placed strokes; the total stroke length, or 0 without a preview.
    double DecideColorForRotateLine(RotateLineParam* param, int W, int H, double* directions, int* strengths);
    void ConvertToRotateLineStitchQuality(RotateLineParam* param, CBitmapEx& canvas, int W, int H,
                                          double* directions, int* strengths);
    void DrawDeg(RotateLineParam* param, CBitmapEx& canvas, int W, int H, int x, int y, double direction,
                 int strength, int& overlaps, RGBQUAD* colours, int count, int backPos, int* indices, int force);
    int CheckAroundColor(RotateLineParam* param, CBitmapEx& canvas, int length, int x, int y, int W, int H,
                         double ex, double ey, double direction, double tangent, double sine, double cosine,
                         int& red, int& green, int& blue, RGBQUAD* colours, int count, int backPos);
    void CalcAroundColor(CBitmapEx& canvas, int cx, int cy, int x, int y, int W, int H, int& canvasRed,
                         int& canvasGreen, int& canvasBlue, int& pictureRed, int& pictureGreen, int& pictureBlue,
                         double& canvasFirst, double& canvasSecond, double& canvasThird, double& pictureFirst,
                         double& pictureSecond, double& pictureThird, double unread1, double unread2, double sine,
                         double cosine, int& canvasCount, int& pictureCount, BYTE halfWidth, double s);
    int CalcEachAroundColor(BYTE* bits, int stride, int x, int y, int width, int height, int& red, int& green,
                            int& blue, double& first, double& second, double& third, int includeBlank, int space);
    void DrawPreview(RotateLineParam* param, CBitmapEx& canvas, int W, int H, int x, int y, double ex, double ey,
                     int tableIndex, double direction, double tangent, RGBQUAD colour, int& overlaps, int force);
    void SetStartEndPoint(float x1, float y1, float x2, float y2, int width, int height, CFLPoint& start,
                          CFLPoint& end, int byX);
    void DrawEachDot(CBitmapEx& canvas, CFLPoint start, CFLPoint end, int width, int height, RGBQUAD colour,
                     int& overlaps, int precedence, int force);
    void DrawEachDot2(BYTE* bits, int stride, int x, int y, RGBQUAD colour, int& overlaps, int precedence,
                      int force);
    void OptimizeNew(CFLPointArray& strokes, CFLPoint start, CFLPoint end, int tolerance);
    int OptimizePoints(CFLPoint a1, CFLPoint a2, CFLPoint b1, CFLPoint b2, int tolerance);
    int IsPointOnLine(CFLPoint p, double slope, double intercept, float maxX, float minX, float maxY, float minY);
    void XYMaxMin(CFLPoint a, CFLPoint b, float& maxX, float& minX, float& maxY, float& minY);
    double TotalPath(int minimum, int includeBackground, int* useFlags);

    // --- Jump reduction (RotateLineJumps.cpp) -------------------------------------------------------

    void ConvertToRotateLineJumpReduction(RotateLineParam* param, CBitmapEx& canvas, int W, int H,
                                          double* directions, int* strengths);
    // Block counts are per block (row-major) and, for colours, per list colour: [block * n + c].
    // routes[c] holds the block positions of colour c's routes one after another, routeSizes[c]
    // the points of each route.
    void MakeBlockOrder(CFLPointArray* routes, std::vector<int>* routeSizes, int* strengths, int* colourCounts,
                        int* strokeCounts, int BX, int BY, int W, int H, int B, RGBQUAD* list, int n, int useMask,
                        int colorSpace);
    void MakePassableArea(BYTE* grid, int* strengths, int* colourCounts, int* strokeCounts, int* used, int BX, int BY,
                          int W, int H, int B, int colour, RGBQUAD* list, int n, int useMask, int colorSpace);
    int CheckPassableArea(BYTE* grid, int* colourCounts, int* used, float x1, float y1, float x2, float y2, int BX,
                          int colour, int n, int testOnly);
    void MakeStitchOrder(RotateLineParam* param, CBitmapEx& canvas, CBitmapEx& reducedImage, CFLPointArray* routes,
                         std::vector<int>* routeSizes, int* strengths, double* directions, int* colourCounts,
                         int* strokeCounts, int BX, int BY, int W, int H, int B, int* listIndices, RGBQUAD* list,
                         int n);
    int sales_point(float* xs, float* ys, float* tourX, float* tourY, int* order, int BX, int BY);
    void sales_line(float* xs, float* ys, float* outX, float* outY, int count, int fixedEnds);
    float distance(float x1, float y1, float x2, float y2);
    // The next block of a route from (x, y): 1 to 8 with its offset, or 0.
    char CheckTraceBlock(BYTE* grid, int x, int y, int& dx, int& dy, int BX, int BY);
    void TraceBlock(CFLPointArray& route, BYTE* grid, int x, int y, int BX, int BY);

    // --- Connecting (RotateLineConnect.cpp) ---------------------------------------------------------

    // Joins each colour's strokes into polylines in m_RLines; the number of joints merged.
    int ConnectLines(RotateLineParam* param);
    void SortRLine(int cell, int includeBackground, int* useFlags, int totalPoints);
    CFLPoint AddNearestPoint(CFLPointArray& source, int index, int tableIndex);
    double CheckPath(RGBQUAD colour, int usePosition, float x, float y, int maskFlag, double divisor, int space);
    void SortPoints1(CFLPointArray& strokes);
    void SortPoints2(int first, int last, CFLPointArray& strokes);

    // --- Accessors --------------------------------------------------------------------------------

    CBitmapEx* GetRLINEpbmp() { return &m_bmpRLINE; }
    BYTE* GetRLINEpDIB() { return m_bmpRLINE.GetDIB(); }
    BYTE* GetLAPpDIB() { return m_bmpLAP.GetDIB(); }
    BYTE* GetRSPpDIB() { return m_bmpRSP.GetDIB(); }
    BYTE* GetRSPMAKSpDIB() { return m_bmpRSPMASK.GetDIB(); }
    int GetRSPWidth() { return m_bmpRSP.GetWidth(); }
    int GetRSPHight() { return m_bmpRSP.GetHeight(); }
    RotateLines* GetRLines() { return &m_RLines; }
    CFLPointArray* GetFPAr() { return m_pLinePoints.get(); }
    int GetUseIndex(int i) { return m_pUseIndex[size_t(i)]; }
    int GetUseColor(int group) { return m_pUseIndex[size_t(m_RLines.groups[group].usePosition)]; }
    int GetProgress() { return m_nProgress; }
    int GetProgressKind() { return m_nProgressKind; }
    void SetLAPMembers(CBitmapEx& image) { image.SetMembers(m_bmpLAP); }
    void SetRLINEMembers(CBitmapEx& image) { image.SetMembers(m_bmpRLINE); }

    // Our own: the working rectangle (stored rows), the route sizes of a colour (strokes per
    // route) after a jump-reducing run, and the number of usable colours.
    CRect GetOrgRect() const { return CRect(m_rcOrg.left, m_rcOrg.top, m_rcOrg.right, m_rcOrg.bottom); }
    const std::vector<int>& GetBlockSizes(int tableIndex) const { return m_blockSizes[size_t(tableIndex)]; }
    int GetUseColorCount() const { return m_nUseColor; }
    // Our own: the feature arrays handed to another generator for its direction step and taken
    // back after it (the same exchange both ways), so that previews need not make their own.
    void SwapFeatures(CRotateLine& other) {
        m_pDegree.swap(other.m_pDegree);
        m_pFeature.swap(other.m_pFeature);
        std::swap(m_nFeatureWidth, other.m_nFeatureWidth);
        std::swap(m_nFeatureHeight, other.m_nFeatureHeight);
    }

    // A progress position is sent every m_nProgressStep steps; the caller sets it before each stage.
    int m_nProgressStep = 0;

protected:
    // The run's colour list: the enabled colours of the use order (from its first entry, or from
    // its last) and the background last; m_pTmpUseIndex is made from it.
    void MakeRunList(RotateLineParam* param, bool fromLast, std::vector<RGBQUAD>& colours,
                     std::vector<int>& indices);
    // CalcAroundDegree over cosines and sines taken beforehand.
    double AroundDegree(int x, int y, int W, int H, int length, const double* cosines, const double* sines,
                        const int* strengths, int angleStep);
    // Our own step of the progress tests: modulo a step of at least 1.
    int ProgressStep() const { return m_nProgressStep < 1 ? 1 : m_nProgressStep; }

    CBitmapEx* m_pBMPOrg = nullptr;
    CBitmapEx* m_pBMPMask = nullptr;
    CBitmapEx m_bmpLAP;
    CBitmapEx m_bmpRLINE;
    CBitmapEx m_bmpRSP;
    CBitmapEx m_bmpRSPMASK;
    CBitmapEx m_bmpTool;
    RGBQUAD* m_pColorTable = nullptr;
    int m_nTableSize = 0;
    int m_nUseColor = 0;
    int m_nBackIndex = 0;
    std::vector<int> m_pUseIndex;
    std::vector<int> m_pTmpUseIndex;
    int m_nTmpUseColor = 0;
    std::unique_ptr<CFLPointArray[]> m_pLinePoints;
    std::vector<std::vector<int>> m_blockSizes;
    bool m_hasBlockSizes = false;
    RotateLines m_RLines;
    RECT m_rcOrg{0, 0, 0, 0};
    int m_nProgress = 0;
    int m_nProgressKind = 0;
    CProgressSink* m_pMainFrame = nullptr;
    RGBQUAD m_colorBlank{0, 0, 0, 0};
    std::unique_ptr<double[]> m_pDegree;
    std::unique_ptr<int[]> m_pFeature;
    int m_nFeatureWidth = 0;
    int m_nFeatureHeight = 0;
    int m_nThreads = 0;

private:
    // The storage behind m_RLines.
    std::vector<RotateLineGroup> m_groups;
    std::vector<std::unique_ptr<CFLPointArray[]>> m_groupLines;
};
