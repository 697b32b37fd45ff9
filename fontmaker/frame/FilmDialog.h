// The sewing-order dialog: the current letter's figures as a strip of small numbered frames in
// sewing order. Frames are selected by click, Ctrl+click, Shift+click and a rubber band, and moved
// with four buttons or by dragging; the view draws the dialog's order meanwhile and marches an
// outline around the selected frames' figures. OK gives the order to the letter as one undo step.
#pragma once

#include "fontmaker/frame/LetterDialogRules.h"

#include "platform/ui/controls/Button.h"
#include "platform/ui/controls/ToolTipCtrl.h"
#include "platform/ui/dialogs/Dialog.h"
#include "platform/ui/windows/Wnd.h"

#include <vector>

class CFntObj;
class CFilmDialog;
class CFilmWindow;
class CGlyphwrightView;

// One frame: its figure drawn in a 60 x 60 square with a border by state.
class CFilmSubWnd : public CWnd {
public:
    CFilmSubWnd(CFilmWindow& strip, CFntObj* figure) : m_Strip(strip), m_pFigure(figure) {}
    void Select();
    void Deselect();
    BOOL IsSelected() const { return m_bSelected; }
    CFntObj* Figure() const { return m_pFigure; }
    int BorderState() const { return m_nBorder; }
    CRect m_Logical;

protected:
    afx_msg void OnPaint();
    afx_msg void OnLButtonDown(UINT flags, CPoint point);
    afx_msg void OnLButtonUp(UINT flags, CPoint point);
    afx_msg void OnMouseMove(UINT flags, CPoint point);
    DECLARE_MESSAGE_MAP()

private:
    CFilmWindow& m_Strip;
    CFntObj* m_pFigure;
    BOOL m_bButtonDown = FALSE;
    int m_nBorder = 0;
    BOOL m_bHover = FALSE;
    CPoint m_ptDown;
    BOOL m_bSelected = FALSE;
    BOOL m_bDragged = FALSE;
};

class CFilmWindow : public CWnd {
public:
    explicit CFilmWindow(CFilmDialog& dialog) : m_Dialog(dialog) {}
    ~CFilmWindow() override;

    void SetOrderList(std::vector<CFntObj*>* order) { m_pOrder = order; }
    void RebuildFrames();
    void AddFrame(CFntObj* figure);
    void LayoutFrames();
    void PublishOrder();
    void MoveSelectedFrames();
    void MoveSelectedEarlier();
    void MoveSelectedLater();
    BOOL CanMoveEarlier() const;
    BOOL CanMoveLater() const;
    void FindInsertPosition(int x);
    void SelectFramesInBand(BOOL keep);
    void UpdateScrollSizes();

    // A frame's click as its keys ask; the start of a drag of the selected frames.
    void OnFrameClick(CFilmSubWnd& frame, UINT flags);
    void StartDrag(CFilmSubWnd& frame, CPoint stripPoint);
    void RedrawFrames();

    int FrameCount() const { return int(m_Frames.size()); }
    CFilmSubWnd* Frame(int i) const { return i >= 0 && i < FrameCount() ? m_Frames[size_t(i)] : nullptr; }
    int IndexOf(const CFilmSubWnd* frame) const;
    int TotalWidth() const { return m_nTotalWidth; }
    CRect VisibleRect(int i) const;
    int ScrollOffset() const;
    void SetInsertion(int after) {
        m_nInsertAfter = after;
        m_bInsertionSet = TRUE;
    }
    CRect m_rcCommon;

protected:
    afx_msg int OnCreate(LPCREATESTRUCT cs);
    afx_msg void OnSize(UINT type, int cx, int cy);
    afx_msg void OnHScroll(UINT code, UINT pos, CScrollBar* bar);
    afx_msg void OnPaint();
    afx_msg void OnLButtonDown(UINT flags, CPoint point);
    afx_msg void OnLButtonUp(UINT flags, CPoint point);
    afx_msg void OnMouseMove(UINT flags, CPoint point);
    afx_msg void OnTimer(UINT_PTR id);
    DECLARE_MESSAGE_MAP()

private:
    FilmStrip::Order CurrentOrder() const;
    void ApplyOrder(const FilmStrip::Order& order, int anchor);
    void DrawDragFeedback(CDC* dc);
    void ScrollTo(int pixels);

    CFilmDialog& m_Dialog;
    std::vector<CFilmSubWnd*> m_Frames;
    std::vector<CFntObj*>* m_pOrder = nullptr;
    int m_nTotalWidth = FilmStrip::kMargin;
    int m_nClientWidth = 0;
    int m_nScrollPos = 0;
    float m_fScrollScale = 1.0f;
    BOOL m_bBand = FALSE;
    BOOL m_bDrag = FALSE;
    CPoint m_ptBandStart, m_ptBandEnd;
    CRect m_rcDragAnchor;
    std::vector<CRect> m_DragRects;
    int m_nMarkerX = 0;
    int m_nInsertAfter = -1;
    BOOL m_bInsertionSet = FALSE;
    int m_nAnchor = -1;
    BOOL m_bFeedbackShown = FALSE;
};

class CFilmDialog : public CDialog {
public:
    static constexpr UINT kTemplate = 196;
    static constexpr int kStrip = 197;
    static constexpr int kToStart = 1015;
    static constexpr int kEarlier = 1016;
    static constexpr int kLater = 1017;
    static constexpr int kToEnd = 1018;
    static constexpr int kFitFrames = 1019;

    CFilmDialog(CGlyphwrightView* view, std::vector<CFntObj*>& order);
    ~CFilmDialog() override;

    BOOL OnInitDialog() override;
    BOOL PreTranslateMessage(MSG* msg) override;

    BOOL m_bFitFrames = FALSE;
    int TextHeight() const { return m_nTextHeight; }
    CFilmWindow* Strip() const { return m_pStrip; }
    std::vector<CFntObj*>& SelectedFigures() { return m_Selected; }
    // The view's highlight follows the selected frames.
    void SelectionChanged();
    void UpdateButtons();
    void EnableOk();
    CSize MinimumSize() const { return m_MinSize; }

protected:
    afx_msg void OnGetMinMaxInfo(MINMAXINFO* info);
    afx_msg void OnSize(UINT type, int cx, int cy);
    afx_msg void OnDestroy();
    afx_msg void OnToStart();
    afx_msg void OnEarlier();
    afx_msg void OnLater();
    afx_msg void OnToEnd();
    afx_msg void OnFitFrames();
    afx_msg BOOL OnToolTipNeedText(UINT id, NMHDR* header, LRESULT* result);
    DECLARE_MESSAGE_MAP()

private:
    CGlyphwrightView* m_pView;
    std::vector<CFntObj*>& m_Order;
    std::vector<CFntObj*> m_Selected;
    CFilmWindow* m_pStrip = nullptr;
    CSize m_MinSize{0, 0};
    int m_nTextHeight = 13;
    CButton m_Buttons[5];
    CToolTipCtrl m_Tips;
};
