// The region stitch's numeric panels: the densities (fill and satin of shapes and punched
// objects, texts, concentric circles, radial, spiral, piping of punched objects and of shapes),
// the fill and piping frequencies with their wrapping spins, the motif row offset and run pitch,
// the net fill interval and the pull compensation: one row each of the numeric panel family, on
// the region background.
#pragma once

#include "editor/ui/attributes/panels/NumPanelFamily.h"

#include "stitch/patterns/GradPat.h"

#include <functional>
#include <span>

enum class RegionNumKind : int {
    Density0,
    Density1,
    Density2,
    Density3,
    Density4,
    Density5,
    Density6,
    Frequency0,
    Frequency1,
    MotifRowOffset,
    MotifRunPitch,
    NetFillInterval,
    PullComp,
};

namespace RegionNumPanels {
std::span<const SewAttrNumRow> Rows();
const SewAttrNumRow& Row(RegionNumKind kind);
// The density row of a use (0 for a use out of 0 to 6).
RegionNumKind DensityKindOfUse(int use);
} // namespace RegionNumPanels

template <class Base> class CRegionNumPanelOf : public CNumPanelOf<Base> {
public:
    CRegionNumPanelOf(RegionNumKind kind, CWnd* parent)
        : CNumPanelOf<Base>(RegionNumPanels::Row(kind), TRUE, parent) {}
};
using CRegionNumPanel = CRegionNumPanelOf<CAttrNumSetBase>;

// The gradation part of the fill density: whether a gradation is used, and the dialog that edits
// its pattern with the region's colours.
class CRegionDensGradation : public CAttrBaseDialog {
    DECLARE_DYNAMIC(CRegionDensGradation)
public:
    enum { IDD = 7060 };
    static constexpr int IDC_USE = 7038, IDC_EDIT_GRADATION = 7139;

    // What the gradation dialog edits; it answers IDOK when the user confirmed.
    struct DialogValues {
        CGradPat pattern;
        int densityPerCm = 0;
        int color1 = 0, color2 = 0;
        BOOL useColor2 = FALSE;
    };
    using DialogRunner = std::function<INT_PTR(CWnd* owner, DialogValues& values)>;

    explicit CRegionDensGradation(CWnd* parent);

    int HintId() const override { return 83; }
    BOOL PushValue(SewAttrField field, const SewAttrPanelValue& value, int* defined) override;
    BOOL PullValue(SewAttrField field, SewAttrPanelValue& value) override;

    void SetUseGradation(BOOL use, int* defined);
    void SetGradPat(const CGradPat& pattern, int* defined);
    void SetColor1(int color, int* defined);
    void SetColor2(int color, int* defined);
    void SetUseColor2(BOOL use, int* defined);
    BOOL GetUseGradation() const;
    const CGradPat& GetGradPat() const { return m_gradPat; }
    int IsUseGradationDefined() const { return m_pUseDefined ? *m_pUseDefined : 0; }
    void EnableGradation(BOOL enable);
    void OnUseClicked();
    void OnEditGradation();
    // The density the dialog shows, in lines per centimetre, from the density panel's value.
    static int DensityPerCm(float shown, BOOL inch);

    CGradPat m_gradPat;
    int m_nColor1 = 0, m_nColor2 = 0;
    BOOL m_bUseColor2 = FALSE;
    int* m_pUseDefined = nullptr;
    int* m_pPatDefined = nullptr;
    int* m_pColor1Defined = nullptr;
    int* m_pColor2Defined = nullptr;
    int* m_pUseColor2Defined = nullptr;
    // The gradation dialog.
    DialogRunner m_RunDialog;

protected:
    afx_msg void OnUse() { OnUseClicked(); }
    afx_msg void OnEdit() { OnEditGradation(); }
    DECLARE_MESSAGE_MAP()

private:
    void RefreshAfterChange();
};

// The density of use 0 to 6 (0 shapes and punched objects, 1 texts, 2 concentric circles,
// 3 radial, 4 spiral, 5 piping of punched objects, 6 piping of shapes).
class CRegionDensity : public CRegionNumPanelOf<CDensityBase> {
public:
    CRegionDensity(int use, CWnd* parent);
    // The root switches the piping density between 5 and 6, then applies the unit.
    void SetUse(int use);
    ~CRegionDensity() override;
    // Whether the region kind can take a gradation; its part shows for use 0 in expert mode.
    void SetGradationAvailable(BOOL available);
    void EnableGradation(BOOL enable);
    void UpdateGradationVisibility();
    void ApplyDisplayMode() override;
    BOOL PushValue(SewAttrField field, const SewAttrPanelValue& value, int* defined) override;
    BOOL PullValue(SewAttrField field, SewAttrPanelValue& value) override;
    CRegionDensGradation* Gradation() const { return m_pGradation; }

    int m_nUse;
    CRegionDensGradation* m_pGradation = nullptr;
    BOOL m_bGradationAvailable = FALSE;
    int m_nWidth = 0, m_nBaseHeight = 0;

private:
    void MeasureBase();
};

class CRegionFrequency : public CRegionNumPanel {
public:
    // 0 the fill frequency, 1 the piping frequency.
    CRegionFrequency(int use, CWnd* parent);
    int m_nUse;
};

class CRegionMotifRowOffset : public CRegionNumPanel {
public:
    explicit CRegionMotifRowOffset(CWnd* parent) : CRegionNumPanel(RegionNumKind::MotifRowOffset, parent) {}
};
class CRegionMotifRunPitch : public CRegionNumPanel {
public:
    // Laid out for the mode at once: its motif panel does not pass the mode on at creation.
    explicit CRegionMotifRunPitch(CWnd* parent) : CRegionNumPanel(RegionNumKind::MotifRunPitch, parent) {
        ApplyDisplayMode();
    }
};
class CRegionNetFillInterval : public CRegionNumPanel {
public:
    explicit CRegionNetFillInterval(CWnd* parent) : CRegionNumPanel(RegionNumKind::NetFillInterval, parent) {}
};
class CRegionPullComp : public CRegionNumPanel {
public:
    explicit CRegionPullComp(CWnd* parent) : CRegionNumPanel(RegionNumKind::PullComp, parent) {}
};
