/*
 * Drives the CSegmentor inside a CFullAuto to answer the conversion's questions. Prepare hands
 * over picture, mask and design rectangle; Segment then splits the picture into colours,
 * SegmentedColors reads them back mapped to threads, and Regions returns the areas as rings of
 * points. Those last three do nothing while the engine holds no picture, so Prepare has to come
 * first. The engine reports its steps to CCrossProgress, which passes them on through the owner's
 * two callbacks.
 */
#include "editor/ui/image/cross/CrossSegmentation.h"

#include "editor/ui/image/autopunch/FullAuto.h"
#include "editor/model/services/FrameIds.h"

#include "charts/ColData.h"
#include "photolines/bitmap/BitmapEx.h"

namespace {

// The engine's steps shown as the conversion's progress.
class CCrossProgress : public ISegmentorProgress {
public:
    explicit CCrossProgress(const CCrossStitchEngine& owner) : m_Owner(owner) {}
    void Begin(int) override {
        if (m_Owner.setProgressKind)
            m_Owner.setProgressKind(CAPunchCrossConvDlg::kProgressConversion);
        Send(FrameIds::MsgProgressBegin, 0, 0);
    }
    void Range(int count) override { Send(FrameIds::MsgProgressRange, 0, count); }
    void Position(int position) override {
        Send(FrameIds::MsgProgressStep, position, CAPunchCrossConvDlg::kProgressConversion);
    }
    void End() override { Send(FrameIds::MsgProgressEnd, 0, 0); }

private:
    // The callbacks are looked up in the owner at each message, so they can be set after the
    // engine is built; an empty one just drops its messages.
    void Send(UINT message, int wParam, int lParam) const {
        if (m_Owner.sendProgress)
            m_Owner.sendProgress(message, wParam, lParam);
    }
    const CCrossStitchEngine& m_Owner;
};

} // namespace

struct CCrossStitchEngine::State {
    explicit State(const CCrossStitchEngine& owner) : progress(owner) {}
    // The analysis is given this object's address, so it is declared first and destroyed after the
    // analysis.
    AutoPunch::Host host;
    std::unique_ptr<CFullAuto> analysis;
    CCrossProgress progress;
};

CCrossStitchEngine::CCrossStitchEngine(CColData& colours)
    : m_Colours(colours), m_State(std::make_unique<State>(*this)) {
    m_State->host.colours = &colours;
    m_State->analysis = std::make_unique<CFullAuto>(0, &m_State->host);
    m_State->analysis->Engine().m_pOwner = &m_State->progress;
}

// Defined here because State is complete only in this file, and the unique_ptr needs the full type
// to delete it.
CCrossStitchEngine::~CCrossStitchEngine() = default;

void CCrossStitchEngine::Prepare(CBitmapEx& picture, const std::vector<int>* mask, const CRect& design) {
    CSegmentor& engine = m_State->analysis->Engine();
    // The engine's answers are not needed: a refused picture leaves an empty grid.
    if (picture.GetDIB())
        engine.SetDIBData(picture.GetDIB(), picture.GetBlockSize());
    // An empty mask counts as no mask, the same as a null pointer.
    engine.SetMASKData(mask && !mask->empty() ? mask->data() : nullptr);
    engine.SetOutputLineType(0);
    engine.SetImageRealRect(design.left, design.top, design.right, design.bottom);
}

int CCrossStitchEngine::ChartOf(int chartPosition) const {
    const int chart = AutoPunch::ChartOfListIndex(chartPosition, m_Colours.GetChartNum(), m_Colours.GetSysChartNum());
    // A position that leads to no chart, or to a chart without threads, falls back to chart 0.
    return chart >= 0 && chart < m_Colours.GetChartNum() && m_Colours.GetThreadNum(chart) > 0 ? chart : 0;
}

void CCrossStitchEngine::LoadChartColors(int chartPosition) {
    m_State->analysis->LoadChartColors(chartPosition);
}

void CCrossStitchEngine::Segment(int colours) {
    CSegmentor& engine = m_State->analysis->Engine();
    if (!engine.HasDIBData())
        return;
    engine.SetSegmentationSensitivity(60);
    engine.DoSegmentation(colours, CDWordArray(), 1.0, 0, nullptr);
}

std::vector<COLORREF> CCrossStitchEngine::SegmentedColors(int listKind, bool markBackground) {
    CSegmentor& engine = m_State->analysis->Engine();
    std::vector<COLORREF> out;
    if (!engine.HasDIBData())
        return out;
    engine.SetNearestThreadColorList(listKind);
    if (markBackground)
        engine.MarkBackground();
    short count = 0;
    COLORREF* colours = nullptr;
    // The colours as the regions number them, so that a region's colour index finds its colour.
    engine.GetColorList(&count, &colours, 1);
    // Position i of the result has to stay the engine's colour index i, so colours that map to the
    // same thread are kept as duplicates.
    for (int i = 0; i < count && colours; ++i) {
        COLORREF colour = colours[i];
        engine.GetNearestThreadColorFromList(&colour);
        out.push_back(colour);
    }
    // The engine leaves the array to its caller; deleting a null one is harmless.
    delete[] colours;
    return out;
}

namespace {

void CrossRegionsOf(const CGTRegions& list, std::vector<CrossRegion>& out) {
    APElementList records;
    ConvertRegionsToOutlines(list, records, 0, nullptr);
    for (const auto& record : records) {
        CrossRegion region;
        // The index is stored unsigned, so a negative one becomes colour 0 instead of wrapping to
        // a large number.
        region.colour = WORD(std::max(0, record->m_nColorIndex));
        for (INT_PTR i = 0; i < record->m_Polylines.GetSize(); ++i) {
            // Ring order is kept because the cell grid reads ring 0 as the outline and the later
            // rings as holes.
            const CPolylineBufI& line = record->m_Polylines[i];
            region.rings.emplace_back(line.m_pBuf.get(), line.m_pBuf.get() + line.m_nCount);
        }
        out.push_back(std::move(region));
    }
}

} // namespace

void CCrossStitchEngine::Regions(std::vector<CrossRegion>& foreground, std::vector<CrossRegion>& background) {
    CSegmentor& engine = m_State->analysis->Engine();
    if (!engine.HasDIBData())
        return;
    CGTRegions regions, backgrounds;
    engine.GetRegions(&regions, 0);
    engine.GetBackgroundRegions(&backgrounds, 0);
    // Both calls append, so the caller passes empty lists if it wants this segmentation's regions
    // alone.
    CrossRegionsOf(regions, foreground);
    CrossRegionsOf(backgrounds, background);
}

bool CCrossStitchEngine::HasMask() const {
    return m_State->analysis->Engine().GetMaskBuf() != nullptr;
}

DWORD CCrossStitchEngine::NearestThread(int chartPosition, COLORREF colour) {
    return m_Colours.GetNearestColorID(ChartOf(chartPosition), colour);
}
