// The auto-hide edges of a docking area: a strip of tabs along each edge that has auto-hidden
// panes (a tab group shows a tab per pane), and the panel in which one of them slides out over
// the view, with its caption. A click or a rest of the mouse on a tab slides its pane out; the
// pane slides back when the mouse has left it for a moment, when the focus goes elsewhere, or
// when another slides out. Internal to the docking panes.
#pragma once

#include "platform/ui/docking/internal/DockingLayout.h"

#include <QPointer>
#include <QRect>
#include <QWidget>

class QTimer;
class AutoHideStrip;
class SlidePanel;

class AutoHideEdges {
public:
    AutoHideEdges(CDockingManager::Impl& impl, QWidget* frameWidget);
    ~AutoHideEdges();
    AutoHideEdges(const AutoHideEdges&) = delete;
    AutoHideEdges& operator=(const AutoHideEdges&) = delete;

    // r is the placed record (a pane or a tab group), folded to a tab on the edge.
    void Add(DockRecord& r, DWORD edge);
    void Remove(DockRecord& r);
    // The tabs of the edges are drawn afresh (a pane shown or hidden, a name changed).
    void Refresh();
    // Lays the strips out along the edges of area (the frame's client coordinates) that have
    // tabs; what is left for the docking area.
    QRect Place(QRect area);
    // The tabs of an edge, in order (for the stored layout).
    std::vector<DockRecord*> OnEdge(DWORD edge) const;

    void SlideOut(DockRecord& r, bool animate);
    void SlideIn(bool animate);
    DockRecord* SlidOut() const { return m_slidOut; }
    // The record shown in the panel is going away: the panel lets its window go at once.
    void Forget(DockRecord& r);

private:
    friend class AutoHideStrip;
    friend class SlidePanel;
    AutoHideStrip* Strip(DWORD edge) const;
    QRect PanelRect(const DockRecord& r, int step) const;
    void Step();

    CDockingManager::Impl& m_impl;
    QPointer<QWidget> m_frameWidget;
    QPointer<AutoHideStrip> m_strips[4];
    QPointer<SlidePanel> m_panel;
    QTimer* m_animation = nullptr;
    DockRecord* m_slidOut = nullptr;
    int m_step = 0;
    int m_stepsWanted = 0;
    int m_direction = 0; // +1 out, -1 back
    QRect m_area;        // the docking area, where panels slide
};
