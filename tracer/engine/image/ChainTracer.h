// The state the tracers keep for turning chain codes into polylines: CTssm (the conversion's
// pipeline state between codes), CGoam (the growable work blocks), CChvec (the tracing parameters
// and the context of one conversion). The region tracer (RegionTracer.h) and the line tracer
// (LineTracer.h) derive from CChvec; the conversion itself is CGeocore's.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

// The moves of the chain codes 1 to 8, counter-clockwise from right with y growing downwards
// (0 does not move).
inline constexpr int kChainDX[9] = {0, 1, 1, 0, -1, -1, -1, 0, 1};
inline constexpr int kChainDY[9] = {0, 0, -1, -1, -1, 0, 1, 1, 1};

// The pipeline state of one chain: crack or midpoint stage, chord stage, vertex stage.
struct CTssm {
    int outX = 0, outY = 0; // the input and output of every stage
    int cx = 0, cy = 0;     // the current pixel
    uint8_t cornerState = 0;
    uint8_t code1 = 0, code2 = 0, code3 = 0; // newest first
    int runX = 0, runY = 0;
    // Vertex stage.
    int vCount = 0, vWriteIndex = 0, vReadIndex = 0;
    int refDx = 0, refDy = 0;
    int straight = 0;
    int hold = 0;
    int vRingX[4] = {}, vRingY[4] = {};
    // Chord stage.
    int cCount = 0, window = 0, cWriteIndex = 0, cReadIndex = 0;
    int cRingX[8] = {}, cRingY[8] = {};
};

// Growable work blocks by number, each with a fixed element size and growth step. Only blocks 2
// (chain codes), 4 (region items) and 5 (line nodes) are used; the numbering is kept so that the
// limits read as they are stated.
class CGoam {
public:
    static constexpr int kBlocks = 6;
    static constexpr size_t kElementSize[kBlocks] = {1, 1, 1, 1, 40, 56};
    static constexpr size_t kGrowCount[kBlocks] = {4096, 4096, 4096, 4096, 16384, 8192};

    virtual ~CGoam() = default;

    // The block with at least its initial count; null when the memory cannot be had.
    uint8_t* LockBlock(int block);
    // The block larger by its growth count; on failure the block is freed and null returned.
    uint8_t* GrowBlock(int block);
    // Elements the block holds (0 without a block).
    size_t BlockCapacity(int block) const;
    void FreeBlock(int block);
    void FreeBlocks();

    CTssm m_tssm;

protected:
    // A test seam: the largest number of bytes a block may take (the machine's memory otherwise).
    size_t m_nBlockByteLimit = size_t(1) << 34;

private:
    std::vector<uint8_t> m_blocks[kBlocks];
};

// The tracing parameters and the context of the chain-code conversion.
class CChvec : public CGoam {
public:
    int m_nWidth = 0, m_nHeight = 0;
    int m_nScaleX = 1, m_nScaleY = 1;
    int m_nSmoothing = 3;        // L: the chord window is L - 1
    int m_nShortestOuter = 9;    // the first chain of a region
    int m_nShortestInner = 14;   // its other chains
    int m_nStartX = 0, m_nStartY = 0;
    int m_nFailed = 0;
};
