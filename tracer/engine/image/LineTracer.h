// CHldi: the line tracer. It thins the strokes of a byte plane to one-pixel centre lines and
// follows each connected centre line with an 8-direction chain code (1 right, counter-clockwise,
// 7 down), cut at junctions and free ends into branches: a tree of nodes (root at the line's first
// pixel in stored order) whose branches are point lists in 1/8 pixel.
#pragma once

#include "tracer/engine/image/RegionTracer.h"

#include <vector>

class ITraceProgram;

struct TraceNode {
    int x = 0, y = 0; // eighths of a pixel
    int nChildren = 0;
    TraceNode* parent = nullptr;
    const std::vector<CPoint>* branch = nullptr; // from the parent; null for the root
    std::vector<CPoint> points;                  // the branch's own points, which branch names
    struct Child {
        TraceNode* node = nullptr;
        const std::vector<CPoint>* branch = nullptr;
    } children[4];
};

struct BranchStackEntry {
    TraceNode* node = nullptr;
    size_t pixel = 0; // offset of the node's pixel in the plane
    uint8_t direction = 0;
    int x = 0, y = 0;
};

class CHldi : public COlza {
public:
    static constexpr int kMaxPasses = 40;
    static constexpr int kMaxNodes = 1000; // besides the root
    static constexpr int kMaxChain = 50000;
    static constexpr int kStackStart = 1536;

    CHldi(ITraceProgram& program, CTraceProgress& progress) : COlza(progress), m_program(program) {}

    // 1 when the plane holds no ink of that value; otherwise frames the plane, marks the ink
    // 129 and records its box.
    int MarkLineInk(uint8_t* plane, int width, int height, int inkValue);
    // 0 when the lines are one pixel wide, 1 when 40 passes did not get there.
    int Thin();
    void BeginTrees(int smoothing);
    // Nodes of the next tree (the root counts), 0 when no ink is left, -1 on failure or while the
    // previous tree is not freed.
    int NextTree();
    const TraceNode& Root() const { return m_root; }
    int NodeCount() const { return m_nNodes; }
    void FreeTree();
    void EndTrees();

    int m_nInkLeft = 0, m_nInkTop = 0, m_nInkWidth = 0, m_nInkRows = 0;

private:
    int TraceTree(int x, int y);
    int FollowBranches(int x, int y, int direction);
    int NextCandidates(int direction, int* out);
    // Converts the chain into the branch of a new node at pixel (x, y), which becomes the parent;
    // a branch not kept is dropped.
    bool CloseBranch(int x, int y, bool keep);
    bool IsInk(size_t pixel, int direction) const;

    ITraceProgram& m_program;
    int m_nResumeCol = 0, m_nResumeRows = 0;
    int m_nNodes = 0;
    TraceNode m_root;
    std::vector<TraceNode> m_nodes; // element 0 unused
    TraceNode* m_pParent = nullptr;
    size_t m_nPixel = 0;
    int m_nX = 0, m_nY = 0;
    int m_nBranchX = 0, m_nBranchY = 0;
    std::vector<uint8_t> m_chain;
    std::vector<BranchStackEntry> m_stack;
    bool m_bNodesInUse = false;
};
