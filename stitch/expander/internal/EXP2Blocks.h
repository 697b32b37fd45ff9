// CEXP2Blocks: a block of a sewing figure, a band between two rails filled with rows from one rail
// to the other. Rung i joins rail-1 point i with rail-2 point i; rungs i and i + 1 bound quad i.
// The kind (2 to 5) names the rails the block starts and ends on: 2 rail 1 to 1, 3 rail 1 to 2,
// 4 rail 2 to 1, 5 rail 2 to 2.
//
// Each fill lives in a source of its own (EXP2Blocks<Fill>.cpp) and lays the block's rows through
// MakeRow, which SewRows then sews; the motif and piping fills lay their needle points themselves.
#pragma once

#include "stitch/expander/Expander2Settings.h"
#include "stitch/expander/internal/EXP2Seg.h"

#include <vector>

class CAffineTrans;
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
    // Inline: the fills read every rung several times.
    void GetRungPoints(int i, CFPoint& p1, CFPoint& p2, int bPullComp) const {
        p1 = m_Side1[i];
        p2 = m_Side2[i];
        const CExpander2Settings& s = Settings();
        if (bPullComp && !s.m_bUsePiping && s.m_nPullCompLength != 0 && p1 != p2)
            PullCompensate(p1, p2);
    }
    // The row fill the settings choose, sewn through SewRows.
    void ExpandFill();
    // +1 or -1: which way the rows turn, as the deviation sign of SewRows.
    int GetOrientation() const;

    // Row planning of the plain and radial fills: every quad measured and classed for half
    // stitches, the block's row count fitted to its kind and shared among the quads. A block
    // without quads gets its row count but no shares.
    void PlanRows();
    // The quad between rungs (p1, p2) and (q1, q2), by the radial switch: its length across the
    // rows and its half-stitch class.
    void MeasureQuad(const CFPoint& p1, const CFPoint& p2, const CFPoint& q1, const CFPoint& q2, float& length,
                     int& halfClass) const;
    void MeasureQuadPlain(const CFPoint& p1, const CFPoint& p2, const CFPoint& q1, const CFPoint& q2,
                          float& length, int& halfClass) const;
    void MeasureQuadRadial(const CFPoint& p1, const CFPoint& p2, const CFPoint& q1, const CFPoint& q2,
                           float& length, int& halfClass) const;
    // Shortens a row's ends by the half-stitch percentages or the feathered edges; row counts from
    // 1 in the whole block. The flags say which end moved.
    void ShapeRowEnds(CFPoint& start, CFPoint& finish, int row, int startPercent, int finishPercent,
                      int& startMoved, int& finishMoved) const;
    int GetRows() const { return m_nRows; }
    float GetRowsUnrounded() const { return m_fRows; }
    float GetRowShare(int quad) const { return m_RowShare.at(size_t(quad)); }
    float GetRowNatural(int quad) const { return m_RowNatural.at(size_t(quad)); }
    int GetHalfClass(int quad) const { return m_HalfClass.at(size_t(quad)); }

    int GetLast() const { return m_nLast; }
    const CFPoints& GetSide1() const { return m_Side1; }
    const CFPoints& GetSide2() const { return m_Side2; }
    float GetAcrossMin() const { return m_fAcrossMin; }
    float GetAcrossMax() const { return m_fAcrossMax; }
    int GetEntryAtMin() const { return m_bEntryAtMin; }

    // The row fills, each in its own source; ExpandFill picks one by the settings.
    void FillPlain(CLineSegArray& rows);
    void FillTurning(CLineSegArray& rows);
    void FillGradation(CLineSegArray& rows);
    void FillRadial(CLineSegArray& rows);

    // A fan-shaped quad of the radial fill: its rows are rays from the centre.
    struct FanQuad {
        int fan = 0;
        double cx = 0, cy = 0; // the centre
        int outer = 1;         // 1 when rail 1 is the outer rail
        int sign = 1;          // the way the ray angle grows from rung i to rung i + 1
        double angleMin = 0, angleMax = 0;
        double angle = 0; // of the next ray
        double step = 0;  // one row's pitch along the outer rail, 100 / RowDensity()
        // The next ray worked out ahead, while the row before it is laid: its direction, where
        // it meets the outer rail and the pitch there as an angle.
        int ahead = 0;
        double dx = 0, dy = 0;
        CFPoint outerCross;
        double pitch = 0;
    };
    // The plain fill's walk over the quads; the radial fill lays its rows as fans where it can.
    void FillQuads(CLineSegArray& rows, bool radial);
    // Rung i (a, b) set back from rung i + 1 (c, d) by the carry s of share r.
    static void BackOffRung(const CFPoint& a, const CFPoint& b, const CFPoint& c, const CFPoint& d, float s,
                            float r, CFPoint& e, CFPoint& f);
    // Row j of the m rows of a quad, laid between (e, f) and rung i + 1 (c, d).
    void GetRowEnds(const CFPoint& e, const CFPoint& f, const CFPoint& c, const CFPoint& d, int startSide,
                    float n, int halfClass, int j, int m, bool last, CFPoint& start, CFPoint& finish,
                    int& startPercent, int& finishPercent) const;
    // The fan of the quad between rungs (a, b) and (c, d), its first ray after the carry s; 1 for a
    // fan.
    int FanGeometry(const CFPoint& a, const CFPoint& b, const CFPoint& c, const CFPoint& d, float s,
                    FanQuad& fan) const;
    // Row j of the radial fill's quad: a ray of the fan, else as the plain fill lays it.
    void GetFanRowEnds(const CFPoint& a, const CFPoint& b, const CFPoint& c, const CFPoint& d, FanQuad& fan,
                       int startSide, float r0, float r, float s, int halfClass, int j, int m, bool last,
                       CFPoint& start, CFPoint& finish, int& startPercent, int& finishPercent) const;
    // The compensated rails turned so that the constant sewing direction runs along y (the frame
    // of the division positions), with the turn.
    void RotatedRails(CAffineTrans& turn, CFPoints& rail1, CFPoints& rail2) const;
    // Row density for the walks: at least one row per 100 units.
    int RowDensity() const;

private:
    friend class CEXP2Runs; // a run before the block may change the block's entry rail

    void ExpandMotif();
    void ExpandPiping();

    // Joins with the block after this one.
    int ConnectBlock(CEXP2Blocks& next, int* pRemoveNext);
    void RemoveRung(int i);
    // Both ends of a rung moved outward by the pull compensation.
    void PullCompensate(CFPoint& p1, CFPoint& p2) const;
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
