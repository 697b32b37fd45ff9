// CArdi: the ink planes. The window of a line image's byte image is copied into the areas plane
// (ink that becomes region outlines) and the lines plane (ink that becomes centre lines); with a
// positive thickness strokes clearly thinner than it go to the lines plane and everything else to
// the areas plane. All blocks live in four memory slots; a fifth block is refused.
#pragma once

#include "platform/core/base/Rect.h"

#include <cstddef>
#include <cstdint>
#include <memory>

class CTraceProgress;

class CArdi {
public:
    static constexpr int kSlots = 4;
    // The distance transform holds four bytes a pixel: larger windows are refused.
    static constexpr int64_t kMaxWindowPixels = 16000000;

    explicit CArdi(CTraceProgress& progress) : m_progress(progress) {}
    virtual ~CArdi() = default;
    CArdi(const CArdi&) = delete;
    CArdi& operator=(const CArdi&) = delete;

    // The window (picture coordinates, top row 0, right and bottom exclusive) of a byte image of
    // stride x height bytes (0 or 1, rows bottom-up), split by thickness: 1 done, 0 refused or
    // failed (every slot freed).
    int Prepare(const uint8_t* bytes, int stride, int height, const RECT& window, int thickness);
    // Copies the byte image into the framed image: one blank column left, three right, a blank
    // row before and after, every diagonal link of ink made 4-connected.
    void AddFrame(const uint8_t* rows);
    // 0 done, 1 failed (every slot freed).
    int SplitInkPlanes(int thickness);
    // Frees every slot. Reached from a message pumped during a pass, it only marks the planes to
    // be freed when that pass returns, so no pass reads freed memory.
    void FreeSlots();

    // Whether a pass that pumps messages runs (a release now waits for its end).
    bool InPass() const { return m_nPassDepth > 0; }

    uint8_t* AllocSlot(size_t size);
    uint8_t* AllocZeroedSlot(size_t size);
    uint8_t* ReallocSlot(uint8_t* pointer, size_t size);
    int SlotsInUse() const;

    uint8_t* m_pFramed = nullptr;
    uint8_t* m_pAreas = nullptr;
    uint8_t* m_pLines = nullptr;
    int m_nStride = 0, m_nHeight = 0;
    int m_nWinWidth = 0, m_nWinHeight = 0, m_nWinLeft = 0, m_nWinBottom = 0;

private:
    uint8_t Framed(int x, int y) const {
        return m_pFramed[size_t(m_nWinBottom + y) * m_nStride + m_nWinLeft + x];
    }
    int Split(int thickness);
    void ReleaseAll();

    struct Slot {
        std::unique_ptr<uint8_t[]> block;
        size_t size = 0;
    };
    CTraceProgress& m_progress;
    Slot m_slots[kSlots];
    int m_nPassDepth = 0;
    bool m_bFreePending = false;
};

// Gives the fat components of thin ink back to the areas plane (clears them in the lines plane
// by their boxes): 0 done, 1 failed.
int RemoveFatComponents(CTraceProgress& progress, uint8_t* plane, int threshold, int width, int height);
