// CFilmWindow: the sewing-order pane's scrolling strip. It owns the records of the design's sewing
// order and the frames that show them in one column (20 pixels from the left, 60 x 60, 10 apart),
// paints each frame's number, lock, thread-cut and cutwork markers and the open/close buttons of
// colour groups, and runs the band selection and the dragging of selected frames with their
// auto-scroll (timer 2, 100 ms). Strips taller than 32767 pixels keep a scroll range of 32767 and
// scale positions, as the window system's coordinates are 16-bit.
#pragma once

#include "editor/model/print/sewingorder/SewOrderData.h"

#include "platform/core/base/Point.h"
#include "platform/core/base/Rect.h"
#include "platform/ui/docview/ScrollView.h"

#include <memory>
#include <set>
#include <utility>
#include <vector>

class CEmbObj;
class CFilmDialog;
class CFilmSubWnd;

// An (object, part) pair of a selected entry, kept across a rebuild; matched only against the
// design's objects of the new entries, never followed itself.
using FilmSelectionKey = std::pair<const CEmbObj*, int>;

class CFilmWindow : public CScrollView {
    DECLARE_DYNCREATE(CFilmWindow)
public:
    static constexpr int kLeft = 20, kTop = 10, kFrameSize = 60, kGap = 10, kStep = 70;
    static constexpr int kMaxScroll = 32767;

    CFilmWindow();
    ~CFilmWindow() override;

    // ---- entries and frames
    void SetEntries(SewOrderEntries entries);
    void DeleteAllEntries();
    const std::vector<std::unique_ptr<SewOrderData>>& Entries() const { return m_Entries; }
    const CRect& DesignBounds() const { return m_rcDesign; }
    void BuildFrames();
    int FrameCount() const { return int(m_Frames.size()); }
    CFilmSubWnd* Frame(int index) const;
    int IndexOf(const CFilmSubWnd* frame) const;
    int StripHeight() const { return m_nStripHeight; }
    // The frames' entries written back in frame order, the selection and the anchor carried
    // over by entry; reopen opens the colour groups that hold selected entries.
    void RebuildKeepingSelection(BOOL reopen);
    void UpdateColorGroupStates(const std::vector<const SewOrderData*>* selected);
    void RepaintFrames();

    // ---- selection
    void SelectOnly(CFilmSubWnd* frame);
    void ToggleFrame(CFilmSubWnd* frame);
    void SelectRange(CFilmSubWnd* frame);
    void DeselectAll(BOOL notify);
    void SelectAll();
    void SetAnchor(CFilmSubWnd* frame) { m_nAnchor = IndexOf(frame); }
    int GetAnchor() const { return m_nAnchor; }
    BOOL CanMoveSelectionUp() const;
    BOOL CanMoveSelectionDown() const;
    void SaveSelection(CPoint& scroll, std::vector<FilmSelectionKey>& keys) const;
    void RestoreSelection(std::vector<FilmSelectionKey> keys, CPoint scroll);

    // ---- reordering
    void MoveSelectionToFirst();
    void MoveSelectionUp();
    void MoveSelectionDown();
    void MoveSelectionToLast();

    // ---- geometry (client coordinates)
    CRect StripToClient(const CRect& strip) const;
    int PixelScrollOffset() const;
    static CRect GetBoxRect(const CRect& r) { return CRect(r.left - 4, r.top - 4, r.right + 45, r.bottom + 4); }
    static CRect GetButtonRect(const CRect& r) { return CRect(r.left - 15, r.top, r.left - 2, r.top + 13); }
    // The labels the last paint gave the frames ("" for an outline frame), in frame order.
    const std::vector<CString>& Labels() const { return m_Labels; }
    // The open/close buttons of the last paint: rectangle, its frames, the state a click sets.
    struct OpenCloseButton {
        CRect rect;
        std::vector<CFilmSubWnd*> frames;
        int stateToSet = 0;
    };
    const std::vector<OpenCloseButton>& Buttons() const { return m_Buttons; }
    // Whether the last paint drew a thread-cut marker.
    int ThreadCutMarkersDrawn() const { return m_nCutMarkers; }

    BOOL IsBanding() const { return m_bBanding; }
    BOOL IsDragging() const { return m_bDragging; }
    int GetMarkerHeight() const { return m_nMarkerY; }

    void OnDraw(CDC* dc) override;
    void OnInitialUpdate() override;
    void PostNcDestroy() override {}

    // Handlers, public for the tests that drive them as the mouse and the timer do.
    afx_msg int OnCreate(LPCREATESTRUCT cs);
    afx_msg void OnSize(UINT type, int cx, int cy);
    afx_msg void OnVScroll(UINT code, UINT pos, CScrollBar* bar);
    afx_msg void OnPaint();
    afx_msg void OnLButtonDown(UINT flags, CPoint point);
    afx_msg void OnMouseMove(UINT flags, CPoint point);
    afx_msg void OnLButtonUp(UINT flags, CPoint point);
    afx_msg void OnTimer(UINT_PTR id);
    afx_msg int OnMouseActivate(CWnd* topWindow, UINT hitTest, UINT message);
    afx_msg BOOL OnMouseWheel(UINT flags, short delta, CPoint point);

protected:
    DECLARE_MESSAGE_MAP()

private:
    CFilmDialog* Pane() const;
    void AddFrame(const std::vector<SewOrderData*>& entries);
    void DestroyFrames();
    void GrowStrip();
    void UpdateScrollSizes();
    BOOL IsFrameOutline(const CFilmSubWnd& frame) const;
    // Frame order written into the entry list; then the preview, the rebuild and the commit.
    void ApplyFrameOrder(std::vector<int> order);
    void MoveSelectedFrames(int dropAfter);
    void SelectFramesInBand(BOOL keep);
    void DrawBand(CDC* dc);
    void EraseBand();
    void PickUpDraggedFrames();
    void CollectSelectedFrameRects();
    void DrawDragFeedback(CDC* dc);
    void EraseDragFeedback();
    void TrackDrag(CPoint point);
    void FindDropPosition(int y);
    void StartTimer();
    void StopTimer();
    void DrawDecorations(CDC* dc);
    BOOL Visible(const CRect& r) const { return r.top > -100 && r.bottom < m_nClientHeight + 100; }
    // Marker bitmaps with cyan as their transparent key: at the box's right, centred or at its
    // bottom, or left of the frame.
    enum { kCentreInBox, kBottomOfBox, kLeftOfFrame };
    void DrawMarkerBitmap(CDC* dc, UINT id, int place, const CRect& near);
    static std::vector<const SewOrderData*> Borrowed(const CFilmSubWnd& frame);

    int m_nStripHeight = kTop;
    int m_nClientHeight = 0;
    int m_nPrevScroll = 0;
    BOOL m_bScrolled = FALSE;
    BOOL m_bTimer = FALSE;
    std::vector<std::unique_ptr<CFilmSubWnd>> m_Frames;
    BOOL m_bBanding = FALSE;
    BOOL m_bDragging = FALSE;
    BOOL m_bFirstDragMove = TRUE;
    CPoint m_ptBandStart{0, 0};
    CPoint m_ptPointer{0, 0};
    CRect m_rcBand;
    CRect m_rcDrag;
    std::vector<CRect> m_DragRects;
    int m_nMarkerY = 0;
    int m_nDropAfter = -1; // frame index after which dropped frames go; -1 before the first
    BOOL m_bDropValid = FALSE;
    int m_nAnchor = -1;
    CRect m_rcDesign;
    std::vector<std::unique_ptr<SewOrderData>> m_Entries;
    double m_dScrollScale = 1.0;
    std::vector<OpenCloseButton> m_Buttons;
    std::vector<CString> m_Labels;
    int m_nCutMarkers = 0;
};
