// The two roots of the attribute view: CLineSewRoot (the outline stitch, 23 panels) and
// CRegionSewRoot (the inside stitch, 34 panels). Each builds a panel of SewAttrArrangement's
// numbering the first time a kind shows it (or someone asks for it), keeps it, and on a kind
// change shows only those its pane code needs. Values travel
// by the pane's attribute: a root offers each to its panels, and the panel that shows the
// attribute takes it.
#pragma once

#include "editor/ui/attributes/panels/AttrPanelBase.h"
#include "editor/ui/attributes/panels/SewAttrArrangement.h"

#include <functional>

class CRegionMotif;

// The one place that makes a root's panel by its number; null for a panel whose class is not
// there yet, which the root then leaves out of its list and never shows.
CAttrBaseDialog* CreateLinePanel(int number, CWnd* parent);
CAttrBaseDialog* CreateRegionPanel(int number, CWnd* parent);

class CLineSewRoot : public CAttrSewRootBase {
    DECLARE_DYNAMIC(CLineSewRoot)
public:
    enum { IDD = 7007 };
    explicit CLineSewRoot(CWnd* parent);

    BOOL OnInitDialog() override;
    void ArrangeForKind() override;
    void SetLineKind(int code);
    void EnableConnectionPoint(BOOL enable);

    // Whether the selected texts (or the text tool's font) allow a connection point for lines;
    // the active editing view answers, allowed without one.
    std::function<BOOL()> m_AllowsConnectionPoint;
    int m_nPaneCode = -1;

protected:
    CAttrBaseDialog* MakePanel(int number) override;
};

class CRegionSewRoot : public CAttrSewRootBase {
    DECLARE_DYNAMIC(CRegionSewRoot)
public:
    enum { IDD = 7022 };
    explicit CRegionSewRoot(CWnd* parent);

    BOOL OnInitDialog() override;
    void ArrangeForKind() override;
    void ApplyDisplayMode() override;
    void SetRegionKind(int code);
    void EnableConnectionPoint(BOOL enable);
    // The enabling rules between the region panels; each acts on the panels that are there.
    void UpdateFillEnabling();
    void OnGradationChanged();
    // The running route's first choice: not while a gradation is used, nor while its use is mixed.
    BOOL IsFirstRouteChoiceAllowed() const;
    void EnableFillParameterPanels(BOOL enable);
    // An attribute that two panels show is read from the one the pane code (or, for the undersew,
    // the target's class) uses.
    BOOL PullValue(SewAttrField field, SewAttrPanelValue& value) override;
    BOOL PullPattern(SewAttrField field, CTilePat& pattern) override;
    // The motif panel inside the piping motif panel; null without it.
    CRegionMotif* GetPipingInnerMotif() const;
    // The panel (by number) that answers for an attribute two panels show; 0 for the others.
    static int PullPanelFor(SewAttrField field, int paneCode, int target);
    // The target's class of the values being read (the undersew getters take it).
    int m_nPullTarget = 0;

    std::function<BOOL()> m_AllowsConnectionPoint;
    int m_nPaneCode = -1;

protected:
    CAttrBaseDialog* MakePanel(int number) override;
};
