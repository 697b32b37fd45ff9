// CLineEV: the E and V stitch group: the kind (E or V), the interval, stroke and pitch with a
// drawing of the stitch, and as children the run and stroke counts. Interval and pitch hold
// each other: the pitch never ends up larger than the interval. In beginner mode a vertical
// slider sets the stroke alone.
#pragma once

#include "editor/ui/attributes/panels/AttrPanelBase.h"

#include <initializer_list>

class CEVArrange;
class CLineEVTime;

class CLineEV : public CAttrSewFoldBase {
    DECLARE_DYNAMIC(CLineEV)
public:
    enum { IDD = 7063 };
    static constexpr int IDC_KIND = 7019;
    static constexpr int IDC_INTERVAL = 7064, IDC_INTERVAL_SPIN = 7065, IDC_INTERVAL_UNIT = 7066;
    static constexpr int IDC_STROKE = 7067, IDC_STROKE_SPIN = 7068, IDC_STROKE_UNIT = 7069;
    static constexpr int IDC_PITCH = 7070, IDC_PITCH_SPIN = 7071, IDC_PITCH_UNIT = 7072;
    static constexpr int IDC_STROKE_VALUE = 7073;

    explicit CLineEV(CWnd* parent);

    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* dx) override;
    void ApplyDisplayMode() override;
    void ApplyUnit() override;
    void RecalcLayout() override;
    int HintId() const override { return m_nKind == 1 ? 19 : 15; }
    BOOL PushValue(SewAttrField field, const SewAttrPanelValue& value, int* defined) override;
    BOOL PullValue(SewAttrField field, SewAttrPanelValue& value) override;

    void SetKind(int kind, int* defined);
    void SetInterval(float value, int* defined);
    void SetStroke(float value, int* defined);
    void SetPitch(float value, int* defined);
    int GetKind() const { return m_nKind; }
    float GetInterval() const { return m_Interval.GetValue(); }
    float GetStroke() const { return m_Stroke.GetValue(); }
    float GetPitch() const { return m_Pitch.GetValue(); }
    void EnableStrokeCount(BOOL enable);
    void RestoreDefault();
    CLineEVTime* RunCount() const { return m_pRunCount; }
    CLineEVTime* StrokeCount() const { return m_pStrokeCount; }
    CEVArrange* Arrange() const { return m_pArrange; }

    CFloatEdit m_Interval, m_Stroke, m_Pitch;
    CFloatSpinButtonCtrl m_IntervalSpin, m_StrokeSpin, m_PitchSpin;
    CSliderCtrl m_Slider;
    int m_nKind = -1;
    int m_nShownKind = -1;
    int* m_pKindDefined = nullptr;
    int* m_pIntervalDefined = nullptr;
    int* m_pStrokeDefined = nullptr;
    int* m_pPitchDefined = nullptr;

protected:
    afx_msg void OnKindChange();
    afx_msg void OnIntervalChange();
    afx_msg void OnStrokeChange();
    afx_msg void OnPitchChange();
    afx_msg void OnVScroll(UINT code, UINT pos, CScrollBar* bar);
    afx_msg void OnPaint();
    afx_msg void OnFocusToPart();
    afx_msg void OnDefaultButton() { RestoreDefault(); }
    DECLARE_MESSAGE_MAP()

private:
    // Shows a length as the numeric panels do: a flag of 0 empties the edit without defining it.
    void ShowLength(CFloatEdit& edit, float value, int* defined, int*& kept);
    void PlaceSlider();
    void UpdateStrokeLabel();
    // The lengths, the label and the slider placed round the drawing from the layout's places.
    void PlaceInitially();
    void MoveItems(std::initializer_list<int> ids, int dx, int dy);
    // The interval's and the pitch's ranges in the unit in force, bounds included.
    bool InIntervalRange(float value) const;
    bool InPitchRange(float value) const;

    CLineEVTime* m_pRunCount = nullptr;
    CLineEVTime* m_pStrokeCount = nullptr;
    CEVArrange* m_pArrange = nullptr;
};
