// CEXP2Blocks: a block of a sewing figure, a band between two rails filled with rows from one rail
// to the other. Rung i joins rail-1 point i with rail-2 point i; rungs i and i + 1 bound quad i.
// The kind (2 to 5) names the rails the block starts and ends on: 2 rail 1 to 1, 3 rail 1 to 2,
// 4 rail 2 to 1, 5 rail 2 to 2.
//
// Each fill lives in a source of its own (EXP2Blocks<Fill>.cpp) and lays the block's rows through
// MakeRow, which SewRows then sews; the motif and piping fills lay their needle points themselves.
#pragma once

#include "stitch/internal/EXP2Seg.h"

#include <vector>

class CEXP2Runs;

class CEXP2Blocks : public CEXP2Seg {
public:
    // The rails from the figure segment's alternating points, collapsed end rungs trimmed. A
    // figure segment of fewer than three points makes a block of fewer than two rungs, which
    // the expander does not expand.
    CEXP2Blocks(CExpander2* owner, const CSewFigSeg& seg);

    void Expand() override;
    // Both lock a block along its first or last quad whatever their argument.
    void AddFirstFastenStitch(int bNoStitchAfter) override;
    void AddLastFastenStitch(int bNoStitchBefore) override;
    CFPoint GetEndPoint() const override;
    CFPoint GetStartPoint() const override;
    void MeasureExtent() override;
    // Without rows: kinds 2 and 5 are sewn along the rail they start and end on, 3 and 4 not at all.
    void AddEdgeRun() override;
    int ConnectNext(CEXP2Seg* next, int* pRemoveThis, int* pRemoveNext) override;

    bool StartsOnSide1() const { return m_nType == 2 || m_nType == 3; }
    bool StartsOnSide2() const { return m_nType == 4 || m_nType == 5; }
    bool EndsOnSide1() const { return m_nType == 2 || m_nType == 4; }
    bool EndsOnSide2() const { return m_nType == 3 || m_nType == 5; }
    // Each keeps the other end's rail.
    void SetStartSide1() { m_nType = EndsOnSide1() ? 2 : 3; }
    void SetStartSide2() { m_nType = EndsOnSide1() ? 4 : 5; }
    void SetEndSide1() { m_nType = StartsOnSide1() ? 2 : 4; }
    void SetEndSide2() { m_nType = StartsOnSide1() ? 3 : 5; }

    // Rung i; with bPullComp both ends moved outward by the pull compensation (not for piping).
    void GetRungPoints(int i, CFPoint& p1, CFPoint& p2, int bPullComp) const;
    // The row fill the settings choose, sewn through SewRows.
    void ExpandFill();
    // +1 or -1: which way the rows turn, as the deviation sign of SewRows.
    int GetOrientation() const;

    int GetLast() const { return m_nLast; }
    const CFPoints& GetSide1() const { return m_Side1; }
    const CFPoints& GetSide2() const { return m_Side2; }
    float GetAcrossMin() const { return m_fAcrossMin; }
    float GetAcrossMax() const { return m_fAcrossMax; }
    int GetEntryAtMin() const { return m_bEntryAtMin; }

private:
    friend class CEXP2Runs; // a run before the block may change the block's entry rail

    // The fills, each in its own source.
    void FillPlain(CLineSegArray& rows);
    void FillTurning(CLineSegArray& rows);
    void FillGradation(CLineSegArray& rows);
    void FillRadial(CLineSegArray& rows);
    void ExpandMotif();
    void ExpandPiping();
    // What the plain, radial and piping fills share: the rows of the block and their shares of the
    // quads, and the shortening of a row's ends for half stitches and feathered edges.
    void PlanRows();
    void ShapeRowEnds(CFPoint& start, CFPoint& finish, int row, int startPercent, int finishPercent,
                      int& startMoved, int& finishMoved);

    // Joins with the block after this one.
    int ConnectBlock(CEXP2Blocks& next, int* pRemoveNext);
    void RemoveRung(int i);
    // The per-quad arrays sized to the quads.
    void SizeQuadArrays();

    int m_nLast = 0;                 // the index of the last rung, the number of quads
    std::vector<float> m_RowShare;   // per quad: its length, then its share of the rows
    std::vector<float> m_RowNatural; // per quad: density x length / 100
    std::vector<int> m_HalfClass;    // per quad: half-stitch class
    int m_nRows = 0;
    float m_fRows = 0.0f;
    CFPoints m_Side1;
    CFPoints m_Side2;
    float m_fAcrossMin = 0.0f;
    float m_fAcrossMax = 0.0f;
    int m_bEntryAtMin = 0; // the start lies at least as near the minimum as the maximum
};
