// The Qt side of a docking pane: the dock widget that holds it in the docking area (or floating),
// and the caption drawn over it and over a pane that slides out from an auto-hide edge, with the
// pane's name, its auto-hide pin and its close button. Internal to the docking panes.
#pragma once

#include <QDockWidget>
#include <QPointer>

#include <functional>

class CDockablePane;
struct DockRecord;

// What the buttons of a caption ask for; the docking manager does it.
struct CaptionActions {
    std::function<void()> pin;   // auto-hide on or off
    std::function<void()> close; // hide the pane
};

class PaneCaption : public QWidget {
public:
    // pane: whose name and buttons the caption shows (for a tab group, its front tab's name).
    PaneCaption(QWidget* parent, std::function<CDockablePane*()> pane, CaptionActions actions);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;
    // The pin shows the auto-hidden state (pointing sideways) or the docked one.
    void SetPinned(bool pinned);
    // The docking manager is gone: the caption shows nothing more and does nothing.
    void Forget();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    enum class Button { None, Pin, Close };
    QRect ButtonRect(Button button) const;
    Button ButtonAt(QPoint point) const;
    bool HasButton(Button button) const;

    std::function<CDockablePane*()> m_pane;
    CaptionActions m_actions;
    Button m_pressed = Button::None;
    bool m_pinned = true;
};

class PaneDock : public QDockWidget {
public:
    // A hidden dock widget of the docking area for the record's pane.
    PaneDock(QWidget* host, DockRecord& record, CaptionActions actions);
    ~PaneDock() override;

    PaneCaption* Caption() const { return m_caption; }
    // Takes the pane's name, what the user may do with it and the edges it may dock at.
    void Refresh();
    // The record is going (with its docking manager): the widget lets go of it.
    void Forget();
    // The pane's own size below its caption, as the docking area shares an edge out.
    QSize sizeHint() const override;

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    DockRecord* m_record;
    PaneCaption* m_caption;
};
