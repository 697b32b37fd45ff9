// CSewAttrView: the scrolling form view of the sewing-attribute pane, holding the line root above
// the region root. It is the pane's ISewAttrPanels: values go to the panels that show them with
// their defined flags and come back from them; an attribute that no panel shows yet reads back as
// it was pushed, so that the pane's values are never taken from a panel that is not there. The
// roots build a panel when it is first shown; it then gets what was pushed, in the same order.
#pragma once

#include "editor/ui/attributes/panels/SewAttrRoots.h"
#include "editor/model/attrrules/sewing/SewAttrPaneParts.h"

#include "platform/ui/docview/FormView.h"

#include <array>
#include <map>

class CRegionDensGradation;
class CRegionFeatherTB;
class CTabSewAttr;

class CSewAttrView : public CFormView, public ISewAttrPanels {
    DECLARE_DYNAMIC(CSewAttrView)
public:
    enum { IDD = 7020 };

    // Creates the view as a child of the pane (any window for the tests) with its roots. The
    // view belongs to its window: destroying the window deletes it.
    explicit CSewAttrView(CWnd* parent);

    void CreateRoots();
    void UpdateLayout() override;
    void SetExpertMode(BOOL expert) override;
    void SetInchUnit(BOOL inch) override;

    CLineSewRoot* LineRoot() const { return m_pLineRoot; }
    CRegionSewRoot* RegionRoot() const { return m_pRegionRoot; }
    // The active editing view's answer for texts' connection points (line flag 0, region 1).
    void SetConnectionPointQuery(std::function<BOOL(int regionFlag)> query);

    // ISewAttrPanels
    void PushMeasure(SewAttrField field, float display, int* defined) override;
    void PushNumber(SewAttrField field, int value, int* defined) override;
    void PushMotifUses(int use1, int* defined1, int use2, int* defined2) override;
    void PushTilePat(SewAttrField field, const CTilePat& pattern, int* defined) override;
    void PushFeatherPat(SewAttrField field, const CFeatherPat& pattern, int* defined) override;
    void PushGradPat(const CGradPat& gradation, int* defined) override;
    void SetLineKind(int lineCode) override;
    void SetRegionKind(int regionCode) override;
    float PullMeasure(SewAttrField field) override;
    int PullNumber(SewAttrField field, int target) override;
    CTilePat PullTilePat(SewAttrField field) override;
    CFeatherPat PullFeatherPat(SewAttrField field) override;
    CGradPat PullGradPat() override;
    BOOL ExchangeData() override;
    void UpdateFillEnabling() override;
    void OnGradationChanged() override;
    void SetDirectionType(int type) override;
    CWnd* GetWindow() override { return this; }
    void SetRedraw(BOOL redraw) override { CWnd::SetRedraw(redraw); }
    void RedrawNow() override;
    int GetScrollPosition() override { return int(CScrollView::GetScrollPosition().y); }
    void SetScrollPosition(int position) override;

protected:
    ~CSewAttrView() override;
    afx_msg void OnSize(UINT type, int cx, int cy);
    afx_msg BOOL OnEraseBkgnd(CDC* dc);
    afx_msg int OnMouseActivate(CWnd* topWindow, UINT hitTest, UINT message);
    afx_msg void OnDestroy();
    DECLARE_MESSAGE_MAP()

private:
    void Push(SewAttrField field, const SewAttrPanelValue& value, int* defined);
    SewAttrPanelValue Pull(SewAttrField field);
    // The fill density's gradation part, where the gradation pattern lives.
    CRegionDensGradation* GradationPart() const;
    // The feathered edge whose pattern the field is; null without the feather panels.
    CRegionFeatherTB* FeatherEdge(SewAttrField field) const;
    // Gives a panel just built the values pushed before it was there.
    void ReplayInto(CAttrBaseDialog* panel);
    void Record(SewAttrField field, int* defined);
    void BuildAllPanels();
    // A value no panel built so far answers for reads back as pushed, but a mixed one reads as
    // its panel shows it (empty): the first such read builds every panel; true when it did.
    bool BuildForMixed(SewAttrField field);

    CLineSewRoot* m_pLineRoot = nullptr;
    CRegionSewRoot* m_pRegionRoot = nullptr;
    CTabSewAttr* m_pPane = nullptr;
    // What was pushed, for the attributes no panel shows yet.
    std::array<SewAttrPanelValue, kSewAttrFieldCount> m_Pushed{};
    std::map<SewAttrField, CTilePat> m_TilePats;
    std::map<SewAttrField, CFeatherPat> m_FeatherPats;
    CGradPat m_GradPat;
    // Each attribute's last defined flag and when it was pushed (0: never), for the replay.
    std::array<int*, kSewAttrFieldCount> m_Defined{};
    std::array<unsigned, kSewAttrFieldCount> m_PushOrder{};
    unsigned m_nPushes = 0;
    bool m_bAllBuilt = false;
};
