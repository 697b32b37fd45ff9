// What the window layer keeps for each window behind its handle: the widget, the object that
// receives the messages, the class, styles and id, the invalid area and the backing picture, the
// scroll bars and the timers. Internal to the window layer.
#pragma once

#include "platform/ui/windows/Wnd.h"
#include "platform/ui/windows/internal/WindowClasses.h"

#include <QImage>
#include <QPointer>
#include <QRegion>
#include <QWidget>

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <vector>

class QEventLoop;
class QPaintEvent;
class QScrollBar;
class QTimer;
struct DialogState;

struct ScrollBarState {
    int min = 0;
    int max = 0;
    UINT page = 0;
    int pos = 0;
    int trackPos = 0;
    bool shown = false;
    bool enabled = true;
};

struct WindowState : std::enable_shared_from_this<WindowState> {
    WindowState();
    ~WindowState();

    HWND hwnd = nullptr;
    CWnd* wnd = nullptr;                  // receives the messages
    std::unique_ptr<CWnd> ownedWrapper;   // a wrapper the layer made (a dialog's control)
    QPointer<QWidget> widget;
    WindowClass cls;
    DWORD style = 0;
    DWORD exStyle = 0;
    UINT id = 0;
    HWND owner = nullptr;
    CString text;  // the title of windows that are not controls
    HFONT font = nullptr;
    HICON icons[2] = {nullptr, nullptr};
    LONG_PTR userData = 0;
    bool destroying = false;
    bool created = false; // WM_CREATE has been answered
    // The outer rectangle a top-level window was placed at before the window system knew the
    // frame it adds (the window had not shown yet); its client area is made smaller by the frame
    // once the frame is known (SettlePlacement).
    std::optional<QRect> unsettledOuter;
    // A top-level window's client rectangle on the screen as its last size or move left it (the
    // frame aside, which the window system adds when it likes): a size change
    // that the program did not make itself (placing) is the user's sizing, and which of its
    // edges moved says the edge WM_SIZING names.
    std::optional<QRect> sizedOuter;
    int placing = 0;

    // Painting: the client area's picture, and what of it waits for WM_PAINT.
    QImage backing;
    QRegion invalid;
    bool erase = false;
    bool inPaint = false;
    bool redrawOff = false;
    int renderingNative = 0; // the widget paints itself into the picture (default painting)
    // While a control's own WM_PAINT runs inside the control's paint event: that event; whether
    // the default painting has drawn the native control onto the event's device; and what the
    // program draws after it, over the native picture (transparent elsewhere).
    QPaintEvent* controlPaint = nullptr;
    bool nativePainted = false;
    QImage overNative;
    int dcsOut = 0;          // contexts that draw on the picture now: it keeps its size meanwhile
    // The window region (SetWindowRgn), which the widget's mask applies; none: the whole window.
    std::optional<QRegion> windowRegion;

    // Scroll bars of the window (generic windows), or the state of a scroll bar control.
    ScrollBarState bars[2];
    QScrollBar* scrollBars[2] = {nullptr, nullptr};
    QWidget* sizeBox = nullptr;

    // Timers go once the event that may be running them is over.
    struct LaterDeleter {
        void operator()(QTimer* timer) const;
    };
    std::map<UINT_PTR, std::unique_ptr<QTimer, LaterDeleter>> timers;
    std::unique_ptr<DialogState> dialog;
    // The loop of a modal dialog or of RunModalLoop while it runs.
    QEventLoop* modalLoop = nullptr;
    bool continueModal = false;

    // What a control keeps besides its widget: its images (bitmap, icon) and, for the kinds that
    // need more, a record of their own.
    HANDLE images[2] = {nullptr, nullptr};
    struct Extra {
        virtual ~Extra() = default;
    };
    std::unique_ptr<Extra> extra;
    // A control that paints itself its own way (owner-drawn items); false leaves it to the widget.
    std::function<bool(QPaintEvent*)> paintHook;
    int settingText = 0; // the program is setting the text: no notification where the control sends none
    // The window's keys reach it before any PreTranslateMessage (so no accelerator takes them):
    // an edit box opened in place over another window.
    bool keysStraight = false;

    // The client area in widget coordinates (the widget less its scroll bars).
    QRect ClientRect() const;
    // The picture of the client area, at the client area's size.
    QImage& Backing();
    bool IsControl() const { return cls.kind != WindowKind::Generic; }
    bool IsChild() const { return (style & 0x40000000u) != 0; }
};

// Qt widgets that the layer puts between windows (the docking frame's main window, its dock
// widgets): the windows inside one belong to the window around it, also while it floats as a
// window of its own, and what it shows besides them (titles, separators, tabs) takes its input
// the Qt way. Marked with this property.
constexpr const char* kLayerContainer = "platformui.container";
bool IsLayerContainer(const QObject* object);

// Handles of live windows, and the window of a widget.
namespace WindowTable {
HWND Register(const std::shared_ptr<WindowState>& state);
void Remove(HWND handle);
WindowState* Find(HWND handle);
std::shared_ptr<WindowState> Keep(HWND handle);
void MapWidget(QWidget* widget, WindowState* state);
void UnmapWidget(QWidget* widget);
// The window of a widget, or of the nearest widget above it inside the same top-level window.
WindowState* OfWidget(const QObject* object);
// Exactly this widget's window, or null.
WindowState* OfWidgetExactly(const QObject* object);
// The top-level widget the widget belongs to, past the layer's floating containers.
QWidget* TopWindowOf(QWidget* widget);
// Every live window, in creation order.
std::vector<WindowState*> All();
// The windows <owner> owns, in creation order.
std::vector<HWND> OwnedBy(HWND owner);
} // namespace WindowTable

// The layer's access to a window object's state.
struct WindowAccess {
    static WindowState* State(const CWnd* wnd) { return wnd ? wnd->m_state.get() : nullptr; }
    static std::shared_ptr<WindowState>& Holder(CWnd* wnd) { return wnd->m_state; }
    static int& ModalResult(CWnd* wnd) { return wnd->m_nModalResult; }
    static BOOL& InModalLoop(CWnd* wnd) { return wnd->m_bInModalLoop; }
};

inline WindowState* StateOf(const CWnd* wnd) { return WindowAccess::State(wnd); }
inline WindowState* StateOf(HWND handle) { return WindowTable::Find(handle); }
inline QWidget* WidgetOf(HWND handle) {
    WindowState* s = WindowTable::Find(handle);
    return s ? s->widget.data() : nullptr;
}
