// CFKColumnSet: the satin columns of one letter, the links between them, and their conversion
// into one connected sewing route of runs, satin blocks and underlay. The only class the host
// drives: construct, set scale, connect type and mixed runs, InputSew; DecideConnectPoint between
// consecutive letters; then, whenever stitches are needed, SetUnderlayKind and Convert.
#pragma once

#include "branching/FKColumn.h"

#include <memory>
#include <vector>

class CFKColumnSet {
    friend class CFKColumn;
    friend class CFKLink;

public:
    CFKColumnSet();
    CFKColumnSet(const CFKColumnSet&) = delete;
    CFKColumnSet& operator=(const CFKColumnSet&) = delete;
    virtual ~CFKColumnSet();

    // A letter beyond these is refused by InputSew and sewn without branching: the router's
    // trees and overlap tests grow with the square of the columns.
    static constexpr int kMaxColumns = 1000;
    static constexpr int kMaxPoints = 10000;
    // Coordinates beyond this are no design coordinates.
    static constexpr double kMaxCoordinate = 1e6;

    FKUnderlayKind GetUnderlayKind() const { return m_UnderlayKind; }
    void SetUnderlayKind(FKUnderlayKind kind) { m_UnderlayKind = kind; }
    FKConnectType GetConnectType() const { return m_ConnectType; }
    void SetConnectType(FKConnectType type) { m_ConnectType = type; }
    // Divisor of the size-dependent tolerances: the letter height / 100.
    double GetScale() const { return m_Scale; }
    void SetScale(double scale) { m_Scale = scale; }
    int GetIsUseFeedMixedRun() const { return m_MixedRuns; }
    void SetIsUseFeedMixedRun(int mixed) { m_MixedRuns = mixed; }

    // Reads the letter: column segments become columns, runs the links between them. 1 when at
    // least one column was found; 0 for none, and for a letter too big or with coordinates that
    // are no design coordinates.
    int InputSew(const CFKSew& sew);
    // Decides this set's exit point and next's entry point by this set's connect type.
    void DecideConnectPoint(CFKColumnSet& next);
    // Appends the routed segments to out (not cleared first); nothing when there is no column.
    void Convert(CFKSew* out);
    CFKFPoint GetEntryPoint() const;
    CFKFPoint GetExitPoint() const;

protected:
    int DecideClosestPoint(CFKColumnSet& next, CFKCoPoint& p, CFKCoPoint& q);
    int DecideFurthestPoint(CFKColumnSet& next, CFKCoPoint& p, CFKCoPoint& q);
    void SetDefaultEntryPoint();
    void SetDefaultExitPoint();
    // Takes ownership.
    void AddLink(CFKLink* link);
    void ExpandConnected(CFKColumn* root, CFKCoPoint start, CFKCoPoint end, CFKSew* sew);
    void Expand(CFKLink* in, CFKLink* out, CFKSew* sew, FKLinkKind kind);
    int IsConnected(CFKColumn* a, CFKColumn* b, CFKCoPoint& pa, CFKCoPoint& pb, int& direct);
    int SplitColumn1ByColumn2(CFKColumn* c1, CFKColumn* c2, CFKLink& link, CFKLink** previous);
    int SplitColumnAtCrossPoint(CFKColumn* c, CFKColumn* d, CFKCoPoint min, CFKCoPoint max,
                                CFKCoPoint& linkPoint, CFKCoPoint& piece1, CFKCoPoint& piece2,
                                CFKCoPoint& onD);
    void SplitColumn(CFKColumn* c, CFKCoPoint cut, int direction, FKLinkKind kind, CFKCoPoint& out1,
                     CFKCoPoint& out2, int overlap);
    void ChangeToHonuiTreeRootColumn(CFKLink& link);

    // What the set holds, for the columns and links working on it and for inspection.
    const std::vector<std::unique_ptr<CFKColumn>>& GetColumns() const { return m_Columns; }
    const std::vector<std::unique_ptr<CFKLink>>& GetLinks() const { return m_Links; }
    CFKLink* GetFirstLink() const { return m_pFirstLink; }
    CFKLink* GetLastLink() const { return m_pLastLink; }
    const CFKCoPoint& GetEntryCoPoint() const { return *m_pEntryPoint; }
    const CFKCoPoint& GetExitCoPoint() const { return *m_pExitPoint; }
    void SetEntryCoPoint(const CFKCoPoint& p) { *m_pEntryPoint = p; }
    void SetExitCoPoint(const CFKCoPoint& p) { *m_pExitPoint = p; }

private:
    // A start point at the very end of its column moved 3 units inward and off its rail.
    CFKCoPoint MoveInward(CFKCoPoint p) const;
    // Inserts a new column after `after` (or at the end), numbered after the last.
    CFKColumn* InsertColumn(CFKColumn* after);

    std::vector<std::unique_ptr<CFKColumn>>
        m_Columns;                                 // input order; split pieces after the column they replace
    std::vector<std::unique_ptr<CFKLink>> m_Links; // input links first, then those of the conversion
    CFKLink* m_pFirstLink = nullptr;               // leads into the first column
    CFKLink* m_pLastLink = nullptr;                // leaves the last column
    double m_Scale = 1.0;
    FKUnderlayKind m_UnderlayKind = FKUNDER_CONTOUR;
    FKConnectType m_ConnectType = FKCONNECT_CLOSEST;
    std::unique_ptr<CFKCoPoint> m_pEntryPoint = std::make_unique<CFKCoPoint>();
    std::unique_ptr<CFKCoPoint> m_pExitPoint = std::make_unique<CFKCoPoint>();
    int m_MixedRuns = 0;
};
