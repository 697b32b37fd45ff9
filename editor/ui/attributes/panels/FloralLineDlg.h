// CFloralLineDlg: the modal dialog (layout 2705) that turns an outline into a floral line. The
// user picks the shape of the loops from eight previews, or a free value on a slider, and the
// number of turns round the outline; OK makes the final curve at fine spacing into m_result.
//
// An outline of no length gives no curve: the previews stay empty and OK does nothing.
#pragma once

#include "editor/ui/attributes/panels/FloralLine.h"
#include "editor/ui/controls/PaintedStatic.h"

#include "platform/ui/controls/SliderCtrl.h"
#include "platform/ui/dialogs/Dialog.h"

#include <array>
#include <map>
#include <utility>

class CDC;

// The previews' curves, made once per shape and number of turns for one outline and kept until
// the outline changes: a repaint draws what was made.
class CFloralPreviewCache {
public:
    struct Entry {
        FloralPolyline curve;
        CRect bounds;
        bool made = false; // false: the outline gives no curve
    };

    // The curve of the outline for the shape and the turns at the previews' spacing.
    const Entry& Get(const FloralPolyline& outline, int turns, int shape, int spacing);
    void Clear();
    // How many curves were made since the cache was created (the previews' work).
    int Generated() const { return m_nGenerated; }
    // Curves kept at most: the free shape's slider passes 252 shapes, so older ones go.
    static constexpr size_t kMaxEntries = 64;
    size_t Size() const { return m_entries.size(); }

private:
    static bool SameOutline(const FloralPolyline& a, const FloralPolyline& b);

    FloralPolyline m_outline;
    int m_nSpacing = 0;
    std::map<std::pair<int, int>, Entry> m_entries;
    int m_nGenerated = 0;
};

class CFloralLineDlg : public CDialog {
public:
    enum { IDD = 2705 };
    static constexpr UINT IDC_MODE = 2703, IDC_FREE_PREVIEW = 1156, IDC_SHAPE = 2706, IDC_SHAPE_TEXT = 2709,
                          IDC_SHAPE_LABEL = 7011, IDC_TURNS = 2704, IDC_TURNS_TEXT = 2710, IDC_TURNS_LABEL = 2711;
    static constexpr UINT IDS_FREE_MODE = 2707, IDS_SWATCH_MODE = 2708;
    static constexpr std::array<UINT, 8> kSwatchIds = {1684, 1161, 1157, 1158, 1159, 1160, 2701, 2702};
    static constexpr int kPreviewSpacing = 30;
    static constexpr int kResultSpacing = 5;

    explicit CFloralLineDlg(CWnd* parent);
    ~CFloralLineDlg() override;

    BOOL OnInitDialog() override;
    void OnOK() override;
    void OnCancel() override;

    static int SwatchShape(int index) { return index >= 0 && index < 8 ? floral::kSwatchShapes[index] : -1; }
    // The same generator the dialog draws with: appends to *pResult and sets *pBounds.
    static bool MakeFloralLine(const FloralPolyline& outline, FloralPolyline* pResult, int nTurns, int nShape,
                               int nSpacing, CRect* pBounds) {
        return ::MakeFloralLine(outline, pResult, nTurns, nShape, nSpacing, pBounds);
    }

    FloralPolyline m_outline;
    FloralPolyline m_result;
    COLORREF m_rgbOutline = RGB(0, 0, 0);
    COLORREF m_rgbFloral = RGB(255, 0, 0);
    int m_nSwatch = -1;
    std::array<UINT, 8> m_swatchIds{};
    int m_bSwatchMode = 1;
    int m_nTurns = 6;
    int m_nShape = 251;
    CFloralPreviewCache m_previews;

    // ---- the steps, reachable for the tests ----
    void ArrangeMode();
    // Draws one preview (a swatch or the free shape's) again at once; false when the outline
    // gives no curve for its shape.
    bool DrawSample(UINT id);
    // A preview's drawing in its control's paint context.
    bool PaintSample(CDC* dc, UINT id, int shape, bool selected);
    // The point of the dialog's client area inside the control's client rectangle.
    BOOL PointInControl(UINT id, CPoint point) const;

protected:
    afx_msg void OnModeButton();
    afx_msg void OnLButtonUp(UINT flags, CPoint point);
    afx_msg void OnHScroll(UINT code, UINT position, CScrollBar* bar);
    afx_msg void OnPaint();
    DECLARE_MESSAGE_MAP()

private:
    void DrawPolyline(CDC* dc, const FloralPolyline& line, COLORREF colour, const CRect& bounds, double scale,
                      int offX, int offY) const;
    void MoveBeside(UINT id, const CRect& guide, int top, int height);

    // The shape and selection a preview control shows now.
    void SampleOf(UINT id, int* shape, bool* selected) const;
    void RedrawPreviews();

    CSliderCtrl m_turns;
    CSliderCtrl m_shape;
    // The eight swatches and the free shape's preview, each drawn in its own paint.
    std::array<CPaintedStatic, 9> m_previewControls;
};
