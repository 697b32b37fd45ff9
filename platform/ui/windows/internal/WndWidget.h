// The widget of a window that the program paints itself (frames, views, dialogs, bars and the
// programs' own window classes), and the event filter that brings a control widget's painting
// and sizing to its window. Input reaches both through the input router. Internal.
#pragma once

#include <QWidget>

struct WindowState;

class WndWidget : public QWidget {
public:
    WndWidget(WindowState* state, QWidget* parent, Qt::WindowFlags flags);

    WindowState* State() const { return m_state; }
    void Forget() { m_state = nullptr; }

protected:
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void moveEvent(QMoveEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    WindowState* m_state;
};

// Sends a window its WM_SIZE (and lays out its scroll bars) after the widget changed size.
void WindowResized(WindowState& state, QSize before);
// Asks a top-level window for WM_GETMINMAXINFO and bounds its size by the tracking sizes given.
void ApplyTrackLimits(WindowState& state);
// WM_MOVE with the client area's new position (in the parent's client area, or on the screen).
void WindowMoved(WindowState& state);
void ReportUserSizing(WindowState& state);
// Takes the window system's frame off a top-level window placed before it knew the frame, once
// the frame is known (WndGeometry.cpp).
void SettlePlacement(WindowState& state);

// Installed on every control widget.
class ControlFilter : public QObject {
public:
    static ControlFilter* Instance();
    bool eventFilter(QObject* watched, QEvent* event) override;
};
