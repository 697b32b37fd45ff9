// The auto punch analysis: CFullAuto owns one segmentation engine for one run of the auto punch
// wizard or one automatic outline of the mask page, holds the settings the settings dialog edits,
// runs that dialog and turns the engine's regions and centre lines into outline records
// (APElement): anchor paths in design units with their flattened polylines, a colour index and
// start and end points. The conversions are free functions, shared with the cross stitch wizard.
#pragma once

#include "geometry/AnchorPoints.h"
#include "geometry/LLine.h"
#include "geometry/PolylineBuf.h"
#include "makerlibs/segmentor/Segmentor.h"
#include "platform/core/strings/String.h"
#include "platform/core/collections/TypedArrays.h"

#include <functional>
#include <memory>
#include <vector>

class CColData;
class CWnd;
class CFPoints;
class CAPunchSetupAPunchDlg;

struct APElement {
    CArray<CAnchorPoints, CAnchorPoints&> m_Paths;
    CArray<CPolylineBufI, CPolylineBufI&> m_Polylines;
    int m_nColorIndex = 0;
    int m_nSatin = 0;
    int m_nStartX = 0, m_nStartY = 0;
    int m_nEndX = 0, m_nEndY = 0;
};
// Records belong to their list.
using APElementList = std::vector<std::unique_ptr<APElement>>;

namespace AutoPunch {

// The frame's progress kind of the analysis.
constexpr int kProgressKind = 9;
constexpr double kRadiusFactor = 1.0;

// What the analysis needs of the program around it; every member may be empty.
struct Host {
    CWnd* mainWindow = nullptr;
    std::function<void(int)> setProgressKind;
    std::function<void(UINT, int, int)> sendProgress;
    std::function<void(const CString&)> showText;
    const CColData* colours = nullptr;
    int languageId = 0;
    // The design's cloth colour and the frame shape (thousandths) for the frame outline drawn on
    // the segmentation page.
    COLORREF clothColour = RGB(255, 255, 255);
    const CFPoints* outlineShape = nullptr;
    // Runs the settings dialog in place of DoModal (the tests answer it); empty: the dialog runs.
    std::function<int(CAPunchSetupAPunchDlg&)> runSettings;
};

// The engine's progress passed on to the frame.
class CHostProgress : public ISegmentorProgress {
public:
    explicit CHostProgress(const Host* host) : m_pHost(host) {}
    void Begin(int kind) override;
    void Range(int count) override;
    void Position(int position) override;
    void End() override;

private:
    const Host* m_pHost;
};

// Chart list indexes count the user charts first: with n charts of which s are system charts,
// an index below n - s stands for chart index + s, any other for index - (n - s).
int ChartOfListIndex(int index, int chartCount, int systemCount);
int ListIndexOfChart(int chart, int chartCount, int systemCount);

} // namespace AutoPunch

class CFullAuto {
public:
    explicit CFullAuto(int showBack, const AutoPunch::Host* host = nullptr);
    ~CFullAuto();
    CFullAuto(const CFullAuto&) = delete;
    CFullAuto& operator=(const CFullAuto&) = delete;

    int m_nChartIndex = 0;
    int m_nNoiseLevel = 1;
    int m_nSensitivity = 65;
    int m_nFrameOutline = 0;
    int m_nColorCount = 10;
    CStringArray m_ChartNames;

    void SetChartList(const CStringArray& names, int index);
    void GetChartIndex(int* index) const {
        if (index)
            *index = m_nChartIndex;
    }
    void SetImageRealRect(float left, float top, float right, float bottom);
    void GetColorList(short* count, COLORREF** colours, BYTE mode) const { m_Engine.GetColorList(count, colours, mode); }
    void GetLineColorList(short* count, COLORREF** colours, int mode) const {
        m_Engine.GetLineColorList(count, colours, mode);
    }

    // The wizard's analysis: result 1 done, 0 refused or cancelled, -1 Back. An exception inside
    // shows "FULLAUTO:AutoPunchAnalyze error" and gives 0 with both lists emptied.
    void AutoPunchAnalyze(const BYTE* dib, std::size_t size, const int* mask, APElementList& regions,
                          APElementList& lines, int* result);
    // The background regions of a fixed segmentation, as outline records.
    void ExtractBackground(const BYTE* dib, std::size_t size, APElementList& regions, int colourCount);

    // The RGB colour of every thread of the chart at the list index (a chart without threads:
    // chart 0's); the count.
    int GetChartColors(std::vector<COLORREF>* table, int listIndex) const;
    // Fills the engine's thread colour table from the chart at the list index.
    void LoadChartColors(int listIndex);

    CSegmentor& Engine() { return m_Engine; }
    const AutoPunch::Host* GetHost() const { return m_pHost; }
    int GetShowBack() const { return m_nShowBack; }

    // The background pass's smoothing radius for a picture of that size.
    static double BackgroundRadius(int width, int height);

private:
    void Tell(const CString& text) const;

    CSegmentor m_Engine;
    std::vector<COLORREF> m_ThreadColors;
    AutoPunch::CHostProgress m_Progress;
    int m_nShowBack;
    const AutoPunch::Host* m_pHost;
};

// ---- the conversions

// One record per usable region, in list order; a record failing its checks is rebuilt from the
// fallback list's region of the same index (straight outlines, repaired) or dropped.
void ConvertRegionsToOutlines(const CGTRegions& list, APElementList& out, int kind, const CGTRegions* fallback);
// One record per centre line not skipped, linked lines following each other depth first.
void ConvertThinLinesToOutlines(const CGTThinLines& list, APElementList& out);
// Runs of one colour are put in sewing order and each region's exit set where the next enters.
void SortRegionOutlines(APElementList& records);

namespace AutoPunch {

// One region into one record (the outer outline's first anchor becomes start and end point).
// An outer outline without any anchor raises the invalid-argument exception.
void MakeRegionOutline(const CGTRegion& region, APElement& record);
// The checks (checkOnly 1) or the repairs (0) of a record's polygons; 1 when it passes.
int ValidateOutlinePolygons(CArray<CAnchorPoints, CAnchorPoints&>& paths,
                            CArray<CPolylineBufI, CPolylineBufI&>& polylines, int checkOnly);
void MakeThinLineOutline(const CGTThinLine& line, APElement& record, bool following, bool second);
// The handle clipping of one curved section: both handles end at their crossing when it lies
// inside both.
void ClipHandles(CGTLine& line);

} // namespace AutoPunch
