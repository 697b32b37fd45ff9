// CSplitterWnd: a static splitter: a grid of panes (views made from run-time classes) in its
// frame's view area, with bars between them that the user drags. Each column and row has an
// ideal size and a minimum; the last one takes what the others leave.
#pragma once

#include "platform/ui/messages/Ids.h"
#include "platform/ui/windows/Styles.h"
#include "platform/ui/windows/Wnd.h"

#include <vector>

class CSplitterWnd : public CWnd {
    DECLARE_DYNAMIC(CSplitterWnd)
public:
    CSplitterWnd();
    ~CSplitterWnd() override;

    // rows x columns panes (1 to 16 each), made afterwards with CreateView.
    virtual BOOL CreateStatic(CWnd* parent, int rows, int columns, DWORD style = WS_CHILD | WS_VISIBLE,
                              UINT id = AFX_IDW_PANE_FIRST);
    // The pane at row, column: a view of the class, of its document (context), initially of the
    // size (the size of its column and its row when they have none yet).
    virtual BOOL CreateView(int row, int column, const CRuntimeClass* viewClass, SIZE initialSize,
                            CCreateContext* context);
    CWnd* GetPane(int row, int column) const;
    int IdFromRowCol(int row, int column) const;
    BOOL IsChildPane(CWnd* window, int* row, int* column) const;
    int GetRowCount() const { return int(m_rows.size()); }
    int GetColumnCount() const { return int(m_columns.size()); }

    void SetColumnInfo(int column, int ideal, int minimum);
    void GetColumnInfo(int column, int& current, int& minimum) const;
    void SetRowInfo(int row, int ideal, int minimum);
    void GetRowInfo(int row, int& current, int& minimum) const;
    // Places the panes by their sizes again.
    virtual void RecalcLayout();

    // The room between two panes, where the bar is.
    static constexpr int kBarWidth = 6;

protected:
    struct Track {
        int ideal = 0;
        int minimum = 0;
        int current = 0;
    };
    // Shares length out: the tracks get their ideal sizes, the last what is left, every track
    // keeping its minimum while the length allows.
    static void Share(std::vector<Track>& tracks, int length);
    // The bar under the point: its index in columns (>= 0) or, below 0, -1 - its index in rows.
    int BarAt(CPoint point) const;

    afx_msg void OnSize(UINT type, int cx, int cy);
    afx_msg void OnPaint();
    afx_msg BOOL OnEraseBkgnd(CDC* dc);
    afx_msg void OnLButtonDown(UINT flags, CPoint point);
    afx_msg void OnLButtonUp(UINT flags, CPoint point);
    afx_msg void OnMouseMove(UINT flags, CPoint point);
    afx_msg BOOL OnSetCursor(CWnd* window, UINT hitTest, UINT message);

    std::vector<Track> m_rows;
    std::vector<Track> m_columns;
    int m_dragBar = 0;      // a bar index as BarAt gives it
    bool m_dragging = false;
    CPoint m_dragFrom;
    int m_dragStart = 0;

    DECLARE_MESSAGE_MAP()
};
