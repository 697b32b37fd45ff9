// The sewing-order dialog: the current letter's figures as a strip of small numbered frames in
// sewing order. Frames are selected by click, Ctrl+click, Shift+click and a rubber band, and moved
// with four buttons or by dragging; the view draws the dialog's order meanwhile and marches an
// outline around the selected frames' figures. OK gives the order to the letter as one undo step.
#pragma once

#include "fontmaker/rules/LetterDialogRules.h"

#include "platform/ui/controls/Button.h"
#include "platform/ui/controls/ToolTipCtrl.h"
#include "platform/ui/dialogs/Dialog.h"
#include "platform/ui/docview/ScrollView.h"

#include <vector>

class CFntObj;
class CFilmDialog;
class CFilmWindow;
class CGlyphwrightView;
class IGlyphProgram;

// One frame: its figure drawn in a 60 x 60 square with a border by state. Made by run-time class;
// it goes with its window.
class CFilmSubWnd : public CView {
    DECLARE_DYNCREATE(CFilmSubWnd)
public:
    CFilmSubWnd();
    ~CFilmSubWnd() override;

    void SetFigure(CFntObj* figure) { m_pFigure = figure; }
    void Select();
    void Deselect();
    BOOL IsSelected() const { return m_bSelected; }
    CFntObj* Figure() const { return m_pFigure; }
    int BorderState() const { return m_nBorder; }
    CRect m_Logical;

    void OnDraw(CDC* dc) override;

protected:
    afx_msg void OnLButtonDown(UINT flags, CPoint point);
    afx_msg void OnLButtonUp(UINT flags, CPoint point);
    afx_msg void OnMouseMove(UINT flags, CPoint point);
    afx_msg int OnMouseActivate(CWnd* topWindow, UINT hitTest, UINT message);
    DECLARE_MESSAGE_MAP()

private:
    CFilmWindow* Strip() const;
    CFilmDialog* Dialog() const;

    CFntObj* m_pFigure = nullptr;
    BOOL m_bButtonDown = FALSE;
    int m_nBorder = 0;
    BOOL m_bHover = FALSE;
    CPoint m_ptDown;
    BOOL m_bSelected = FALSE;
    BOOL m_bDragged = FALSE;
};

// The strip: a view that scrolls sideways over the frames, numbered under them. Made by run-time
// class inside the dialog; it goes with its window, and its frames with theirs.
class CFilmWindow : public CScrollView {
    DECLARE_DYNCREATE(CFilmWindow)
public:
    static constexpr UINT_PTR kScrollTimer = 2;

    CFilmWindow();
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

    CFilmDialog* Dialog() const;
    int FrameCount() const { return int(m_Frames.size()); }
    CFilmSubWnd* Frame(int i) const { return i >= 0 && i < FrameCount() ? m_Frames[size_t(i)] : nullptr; }
    int IndexOf(const CFilmSubWnd* frame) const;
    int TotalWidth() const { return m_nTotalWidth; }
    // Where frame i shows: its logical rectangle less the scroll offset.
    CRect VisibleRect(int i) const;
    // Where its window stands: the visible rectangle, parked near an edge when far outside.
    CRect PlacedRect(int i) const;
    // Strip pixels hidden left of the client area: the scroll position, scaled when the strip is
    // wider than the scroll range.
    int ScrollOffset() const;
    float ScrollScale() const { return m_fScrollScale; }
    void SetInsertion(int after) {
        m_nInsertAfter = after;
        m_bInsertionSet = TRUE;
    }
    CRect m_rcCommon;

    void OnDraw(CDC* dc) override;
    BOOL OnScrollBy(CSize sizeScroll, BOOL doScroll = TRUE) override;

protected:
    afx_msg int OnCreate(LPCREATESTRUCT cs);
    afx_msg void OnDestroy();
    afx_msg void OnSize(UINT type, int cx, int cy);
    afx_msg void OnHScroll(UINT code, UINT pos, CScrollBar* bar);
    afx_msg void OnPaint();
    afx_msg void OnLButtonDown(UINT flags, CPoint point);
    afx_msg void OnLButtonUp(UINT flags, CPoint point);
    afx_msg void OnMouseMove(UINT flags, CPoint point);
    afx_msg void OnTimer(UINT_PTR id);
    afx_msg int OnMouseActivate(CWnd* topWindow, UINT hitTest, UINT message);
    DECLARE_MESSAGE_MAP()

private:
    FilmStrip::Order CurrentOrder() const;
    void ApplyOrder(const FilmStrip::Order& order, int anchor);
    void DestroyFrames();
    void PlaceFrames();
    void DrawBand(CDC* dc);
    void DrawDragFeedback(CDC* dc);
    BOOL IsWide() const { return m_nTotalWidth > FilmStrip::kScrollLimit; }

    std::vector<CFilmSubWnd*> m_Frames;
    std::vector<CFntObj*>* m_pOrder = nullptr;
    int m_nTotalWidth = FilmStrip::kMargin;
    int m_nClientWidth = 0;
    int m_nPrevScroll = 0; // the offset before the last scroll: what an auto-scroll moved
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
    // Whether the exclusive-or band or drag feedback is on the screen (a repaint takes it away).
    BOOL m_bBandShown = FALSE;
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
    // The strip, made by run-time class; FALSE when it could not be.
    BOOL CreateFilmWindow();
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
    // The strip across the client width, its height for the numbers and the scroll bar.
    void FitStrip(int clientWidth);
    // The program the view was given (none without a view).
    IGlyphProgram* Program() const;

    CGlyphwrightView* m_pView;
    std::vector<CFntObj*>& m_Order;
    std::vector<CFntObj*> m_Selected;
    CFilmWindow* m_pStrip = nullptr;
    CSize m_MinSize{0, 0};
    int m_nTextHeight = 13;
    CButton m_Buttons[5];
    CToolTipCtrl m_Tips;
};
