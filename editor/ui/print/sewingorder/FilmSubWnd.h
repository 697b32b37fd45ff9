// CFilmSubWnd: one frame of the sewing-order strip, a small child window with the thumbnail of
// one sewing step (its entries' stitches, or an unsewn object's outline) in a border that shows
// whether the frame is hot or selected. A press selects it (Ctrl toggles, Shift a range), a move
// of more than 10 pixels with the left button alone hands a drag to the strip, the right button
// opens the frame's menu and a double click selects its objects in the view. The strip makes and
// destroys the frames and owns their entries.
#pragma once

#include "editor/model/print/sewingorder/SewOrderData.h"

#include "platform/core/base/Point.h"
#include "platform/core/base/Rect.h"
#include "platform/ui/docview/View.h"

#include <vector>

class CFilmDialog;
class CFilmWindow;
class CSewOrderElement;

class CFilmSubWnd : public CView {
    DECLARE_DYNCREATE(CFilmSubWnd)
public:
    enum VisualState { StateNormal = 0, StateHot = 2, StateSelected = 3 };

    CFilmSubWnd();
    ~CFilmSubWnd() override;

    // Selected: the frame's entries join the pane's selection; notify reports the change to the
    // view and the frame's panes.
    void Select(BOOL repaintWhole, BOOL notify);
    void Deselect(BOOL notify);
    BOOL IsFrameSelected() const { return m_bSelected; }
    int GetVisualState() const { return m_nState; }
    // The colour of the first entry with stitches and a thread colour; -1 without.
    int GetFrameColor() const;
    // The element of the first outline entry (an unsewn object's or letter's line); null.
    CSewOrderElement* FindOutlineEntry() const;
    BOOL HasOutlineEntry() const { return FindOutlineEntry() != nullptr; }
    // An unsewn outline's line record, or an unsewn letter's: its frame shows the outline.
    static BOOL IsOutlineEntry(const SewOrderData& entry);

    std::vector<SewOrderData*> m_Entries; // borrowed from the strip
    CRect m_rcFrame;                      // strip coordinates
    BOOL m_bDragRequested = FALSE;

    void OnDraw(CDC* dc) override;
    // The window layer deletes views with their windows; the strip owns its frames.
    void PostNcDestroy() override {}

    // The frame's thumbnail mapping: the design rectangle centred in the thumbnail rectangle and
    // fitted along its relatively longer side.
    static void SetThumbnailMapping(CDC* dc, const CRect& thumb, const CRect& design);

    // Handlers, public for the strip's tests that drive them as the mouse does.
    afx_msg void OnPaint();
    afx_msg void OnLButtonDown(UINT flags, CPoint point);
    afx_msg void OnLButtonUp(UINT flags, CPoint point);
    afx_msg void OnMouseMove(UINT flags, CPoint point);
    afx_msg void OnRButtonDown(UINT flags, CPoint point);
    afx_msg void OnRButtonUp(UINT flags, CPoint point);
    afx_msg void OnLButtonDblClk(UINT flags, CPoint point);
    afx_msg int OnMouseActivate(CWnd* topWindow, UINT hitTest, UINT message);
    afx_msg void OnFrameCommand(UINT id);

protected:
    DECLARE_MESSAGE_MAP()

private:
    CFilmWindow* Strip() const;
    CFilmDialog* Pane() const;
    void DrawBorder(CDC* dc, int state);
    void DrawStitchThumbnail(CDC* dc, const CRect& thumb);
    void DrawOutlineThumbnail(CDC* dc, const CRect& thumb);
    void InvalidateBorder();
    void BeginDrag();
    void BeginHover();
    void EndHover();
    void ShowContextMenu(CPoint screen);

    BOOL m_bPressed = FALSE;
    int m_nState = StateNormal;
    BOOL m_bHovering = FALSE;
    CPoint m_ptPress{0, 0};
    BOOL m_bSelected = FALSE;
};
