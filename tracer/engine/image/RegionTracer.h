// COlza: the region tracer. It scans a byte plane (0 paper, 1 ink) for connected components,
// follows the outer contour of each and the contour of each of its holes with a 4-direction chain
// code (1 right, 3 up, 5 left, 7 down), marks the component visited (2) and hands the contours out
// as items with point lists in 1/8 pixel. The plane is consumed: it cannot be traced twice.
#pragma once

#include "tracer/engine/image/ChainTracer.h"
#include "tracer/engine/image/TraceFault.h"

#include "platform/core/base/Rect.h"

#include <vector>

class CTraceProgress;

// One contour of a component: item 0 is the outer contour (kind 0), its holes (kind 1) hang from
// it in a doubly linked list.
struct RegionItem {
    RegionItem* nextHole = nullptr;
    RegionItem* prevHole = nullptr;
    RegionItem* firstHole = nullptr; // in the outer item
    RegionItem* outer = nullptr;     // in the first hole
    int reserved = 0;
    std::vector<CPoint> points;
    int kind = 0;
};

class COlza : public CChvec {
public:
    static constexpr size_t kChainByteLimit = 500001;
    static constexpr int kWalkLimit = 500000;

    explicit COlza(CTraceProgress& progress) : m_progress(progress) {}
    ~COlza() override;

    // Points the tracer at the plane (width x height bytes, rows in stored order) and clears the
    // plane's frame. Short contours: the shortest kept contours are 5 and 8 instead of 9 and 14.
    void Begin(uint8_t* plane, int width, int height, int smoothing, int shortContours);
    // Items of the next component with a kept outer contour (1 + its kept holes), 0 at the end of
    // the plane, -1 on failure or while the items of the previous call are still in use.
    int NextRegion();
    const RegionItem* Items() const { return m_items.data(); }
    int ItemsInUse() const { return m_nItemsInUse; }
    void FreeItems();
    void End();
    // The summed contour length of the next component and its pixel count; 0 at the end, -1 on
    // failure.
    int MeasureNextComponent(int& area);

    RECT m_rcLast = {}; // box of the last traced outer contour, right and bottom exclusive
    // Why the last call that gave -1 failed.
    TraceFault Fault() const { return m_fault; }
    // The run's stop: the long passes end early once the bit of the word is cleared (null: none).
    void WatchStop(const uint32_t* flags, uint32_t bit) {
        m_pStopFlags = flags;
        m_nStopBit = bit;
    }
    bool Stopped() const { return m_pStopFlags && !(*m_pStopFlags & m_nStopBit); }

protected:
    // Returns -1 with the reason kept.
    int Fail(TraceFault fault) {
        m_fault = fault;
        return -1;
    }
    TraceFault m_fault = TraceFault::None;
    const uint32_t* m_pStopFlags = nullptr;
    uint32_t m_nStopBit = 0;
    // Chooses and takes the next contour step from (x, y) after the step last; 0 for none. Marks
    // the pixel left as visited where the sweep needs it.
    int ContourStep(int x, int y, int last);
    CTraceProgress& m_progress;
    uint8_t* m_pPlane = nullptr;
    int m_nStride = 0;

private:
    int FindNextComponent();
    int TraceComponent(int x, int y);
    // Writes the chain into block 2 after m_nChainUsed; its length, -1 on failure, 0 isolated.
    int TraceContour(int x, int y, bool outer);
    int WalkContour(int x, int y, bool outer, int& length);
    int MeasureComponent(int x, int y, int& length, int& area);
    int AddItem();
    bool AppendCode(uint8_t code);

    int m_nItemCapacity = 0;
    std::vector<RegionItem> m_items;
    int m_nItemsInUse = 0;
    int m_nScanX = 1, m_nScanY = 1;
    int m_nLimitX = 0, m_nLimitY = 0;
    std::vector<CPoint> m_starts;
    size_t m_nChainUsed = 0;
    int m_nError = 0;
    bool m_bStarted = false;
};
