/*
 * Creates, attaches and ends windows by tying three things together: the CWnd object, a shared
 * WindowState found by handle in WindowTable, and a Qt widget. Create and the rectangle form of
 * CreateEx only convert their arguments for the handle form, which registers the state, makes and
 * places the widget, sends WM_CREATE and then shows the window. Handlers run during that sequence
 * may destroy the window or the object, so the later steps look the handle up again. Destruction
 * and subclassing go through Lifecycle.
 */
#include "platform/ui/windows/Wnd.h"

#include "platform/ui/messages/MessageMap.h"
#include "platform/ui/resources/Resources.h"
#include "platform/ui/windows/Styles.h"
#include "platform/ui/app/WinApp.h"
#include "platform/ui/controls/internal/ControlProcs.h"
#include "platform/ui/dragdrop/internal/DropSites.h"
#include "platform/ui/messages/internal/Dispatch.h"
#include "platform/ui/windows/internal/Lifecycle.h"
#include "platform/ui/system/internal/ProgramTalk.h"
#include "platform/ui/app/internal/Runtime.h"
#include "platform/ui/windows/internal/ScrollBars.h"
#include "platform/ui/windows/internal/Text.h"
#include "platform/ui/windows/internal/WindowState.h"
#include "platform/ui/windows/internal/WndWidget.h"

#include <QApplication>
#include <QScreen>

#include <algorithm>
#include <climits>

IMPLEMENT_DYNCREATE(CWnd, CCmdTarget)

const CWnd CWnd::wndTop(reinterpret_cast<HWND>(0));
const CWnd CWnd::wndBottom(reinterpret_cast<HWND>(1));
const CWnd CWnd::wndTopMost(reinterpret_cast<HWND>(-1));
const CWnd CWnd::wndNoTopMost(reinterpret_cast<HWND>(-2));

BEGIN_MESSAGE_MAP(CWnd, CCmdTarget)
    ON_WM_DRAWITEM()
    ON_WM_MEASUREITEM()
    ON_WM_DELETEITEM()
    ON_WM_CTLCOLOR()
    ON_WM_HSCROLL()
    ON_WM_VSCROLL()
    ON_WM_NCDESTROY()
END_MESSAGE_MAP()

CWnd::CWnd() = default;

// Stores a position code in m_hWnd without looking for a window or making a WindowState, so the
// wndTop family can be passed where SetWindowPos takes a CWnd.
CWnd::CWnd(HWND place) : m_hWnd(place) {}

CWnd::~CWnd() {
    // A window outliving its object is destroyed with it; the object is going, so nothing may
    // call back into it.
    if (WindowState* state = StateOf(this)) {
        // Another object may have taken the window over by subclassing; then it is not this
        // object's to destroy. The link is cleared before Destroy because the derived parts of the
        // object are already gone here.
        if (state->wnd == this) {
            state->wnd = nullptr;
            Lifecycle::Destroy(*state);
        }
    }
    m_state.reset();
}

CWnd* CWnd::FromHandle(HWND handle) {
    WindowState* state = WindowTable::Find(handle);
    return state ? state->wnd : nullptr;
}

CWnd* CWnd::FromHandlePermanent(HWND handle) {
    // Both lookups give the same answer, since FromHandle makes no temporary objects.
    return FromHandle(handle);
}

BOOL CWnd::SubclassWindow(HWND handle) {
    WindowState* state = WindowTable::Find(handle);
    // One object serves one window: an object that already has a handle must let go of it first.
    if (!state || m_hWnd)
        return FALSE;
    Lifecycle::Attach(this, *state);
    PreSubclassWindow();
    return TRUE;
}

BOOL CWnd::SubclassDlgItem(UINT id, CWnd* parent) {
    CWnd* item = parent ? parent->GetDlgItem(int(id)) : nullptr;
    return item ? SubclassWindow(item->m_hWnd) : FALSE;
}

HWND CWnd::UnsubclassWindow() {
    WindowState* state = StateOf(this);
    if (!state)
        return nullptr;
    // Copied before detaching, so the answer does not depend on what Detach does to m_hWnd.
    const HWND handle = m_hWnd;
    Lifecycle::Detach(*state);
    return handle;
}

namespace {

// The extent of a rectangle's side, also for rectangles no window can have.
int Extent(LONG from, LONG to) {
    // Subtracts in 64 bits, because opposite extremes overflow an int: from -2000000000 to
    // 2000000000 is 4000000000, which is clamped to 2147483647.
    return int(std::clamp<long long>((long long)to - from, INT_MIN, INT_MAX));
}

} // namespace

BOOL CWnd::Create(LPCTSTR className, LPCTSTR windowName, DWORD style, const RECT& rect, CWnd* parent, UINT id,
                  CCreateContext* context) {
    // The context travels as the creation parameter, so WM_CREATE handlers find it in the
    // CREATESTRUCT.
    return CreateEx(0, className, windowName, style | WS_CHILD, rect.left, rect.top, Extent(rect.left, rect.right),
                    Extent(rect.top, rect.bottom), parent ? parent->m_hWnd : nullptr, id, context);
}

BOOL CWnd::CreateEx(DWORD exStyle, LPCTSTR className, LPCTSTR windowName, DWORD style, const RECT& rect,
                    CWnd* parent, UINT id, LPVOID param) {
    return CreateEx(exStyle, className, windowName, style, rect.left, rect.top, Extent(rect.left, rect.right),
                    Extent(rect.top, rect.bottom), parent ? parent->m_hWnd : nullptr, id, param);
}

BOOL CWnd::CreateEx(DWORD exStyle, LPCTSTR className, LPCTSTR windowName, DWORD style, int x, int y, int width,
                    int height, HWND parent, UINT id, LPVOID param) {
    // A refusal here leaves the object as it was; PostNcDestroy is not called, unlike in the next
    // two failures.
    if (m_hWnd || !Runtime::Ensure())
        return FALSE;
    // PreCreateWindow may change any of these fields, so everything after it reads cs and not the
    // arguments. A child's control id travels in the menu field.
    CREATESTRUCT cs{param,  AfxGetInstanceHandle(), reinterpret_cast<HMENU>(UINT_PTR(id)), parent, height, width, y, x,
                    LONG(style), windowName, className, exStyle};
    if (!PreCreateWindow(cs)) {
        // Lets a window that deletes itself in PostNcDestroy do so when creation fails too. The
        // object may be gone after this call, so nothing may touch it before the return.
        PostNcDestroy();
        return FALSE;
    }
    const std::optional<WindowClass> cls = WindowClasses::Find(cs.lpszClass);
    const bool child = (DWORD(cs.style) & WS_CHILD) != 0;
    WindowState* parentState = WindowTable::Find(cs.hwndParent);
    if (!cls || (child && (!parentState || !parentState->widget))) {
        PostNcDestroy();
        return FALSE;
    }

    auto state = std::make_shared<WindowState>();
    state->cls = *cls;
    state->style = DWORD(cs.style);
    state->exStyle = cs.dwExStyle;
    state->id = child ? UINT(UINT_PTR(cs.hMenu)) : 0;
    state->text = cs.lpszName ? cs.lpszName : "";
    // The owner is the top-level window around the given parent: a popup given a button as parent
    // belongs to the button's frame. If no state is found for that window, the parent itself is
    // used.
    if (!child && parentState) {
        QWidget* ownerTop = WindowTable::TopWindowOf(parentState->widget);
        WindowState* top = ownerTop ? WindowTable::OfWidgetExactly(ownerTop) : nullptr;
        state->owner = top ? top->hwnd : parentState->hwnd;
    }
    // The handle is read from the state only after registering. Object and state are linked before
    // the widget is made, so that anything its creation sets off can already find the object.
    WindowTable::Register(state);
    state->wnd = this;
    m_hWnd = state->hwnd;
    m_state = state;

    QWidget* parentWidget = nullptr;
    if (child)
        parentWidget = parentState->widget;
    else if (parentState && parentState->widget)
        parentWidget = parentState->widget->window();
    QWidget* widget = nullptr;
    if (cls->kind == WindowKind::Generic) {
        Qt::WindowFlags flags = Qt::Widget;
        if (!child) {
            flags = parentWidget ? Qt::Dialog : Qt::Window;
            const DWORD s = state->style;
            // A popup without a caption replaces the flags chosen above; the tool and topmost
            // styles then add to whichever were chosen.
            if ((s & WS_POPUP) && !(s & WS_CAPTION))
                flags = Qt::Tool | Qt::FramelessWindowHint;
            if (state->exStyle & WS_EX_TOOLWINDOW)
                flags |= Qt::Tool;
            if (state->exStyle & WS_EX_TOPMOST)
                flags |= Qt::WindowStaysOnTopHint;
        }
        widget = new WndWidget(state.get(), parentWidget, flags);
    } else {
        widget = ControlProcs::CreateWidget(*state, parentWidget);
        widget->installEventFilter(ControlFilter::Instance());
    }
    state->widget = widget;
    WindowTable::MapWidget(widget, state.get());
    if (state->exStyle & WS_EX_ACCEPTFILES)
        DropSites::Update(m_hWnd);

    if (child) {
        // Negative sizes become 0. A combo box needs its own height, since in Windows the height
        // given at creation includes the drop-down list.
        int height = std::max(cs.cy, 0);
        if (cls->kind == WindowKind::ComboBox)
            height = ControlProcs::ComboBoxHeight(*state, height);
        widget->setGeometry(cs.x == CW_USEDEFAULT ? 0 : cs.x, cs.y == CW_USEDEFAULT ? 0 : cs.y, std::max(cs.cx, 0),
                            height);
    } else {
        QRect area(0, 0, 1024, 768);
        if (QScreen* screen = QGuiApplication::primaryScreen())
            area = screen->availableGeometry();
        // A default x or width replaces the whole placement, including any y and height given. On
        // a free area of 1920 by 1040 at the origin the window becomes 1440 by 780 at (120, 65).
        if (cs.x == CW_USEDEFAULT || cs.cx == CW_USEDEFAULT) {
            widget->resize(area.width() * 3 / 4, area.height() * 3 / 4);
            widget->move(area.x() + area.width() / 16, area.y() + area.height() / 16);
        } else {
            widget->resize(std::max(cs.cx, 1), std::max(cs.cy, 1));
            widget->move(cs.x, cs.y);
        }
        widget->setWindowTitle(ToQString(state->text));
    }
    if (state->style & WS_DISABLED)
        widget->setEnabled(false);
    if (!state->IsControl()) {
        for (int bar : {SB_HORZ, SB_VERT}) {
            if (state->style & (bar == SB_HORZ ? WS_HSCROLL : WS_VSCROLL)) {
                // Range end of a new bar until the program sets another. The style bit is cleared
                // before Show, so that Show does not take the bar for one already visible.
                state->bars[bar].max = 100;
                state->style &= ~(bar == SB_HORZ ? WS_HSCROLL : WS_VSCROLL);
                ScrollBars::Show(*state, bar, true);
            }
        }
    }

    // Kept in a local because WM_CREATE may delete this object, after which m_hWnd cannot be read.
    // The local shared pointer likewise keeps the state alive through the call.
    const HWND handle = m_hWnd;
    if (Dispatch::Call(*state, WM_CREATE, 0, reinterpret_cast<LPARAM>(&cs)) == -1) {
        // The object may be gone with its window (windows that delete themselves).
        if (WindowState* failed = WindowTable::Find(handle))
            Lifecycle::Destroy(*failed);
        return FALSE;
    }
    // A handler can destroy the window and still not answer -1, so success is believed only while
    // the handle is known.
    if (!WindowTable::Find(handle))
        return FALSE;
    state->created = true;
    if (!child)
        ProgramTalk::TopLevelWindowMade(state->cls.name);
    if (cls->kind == WindowKind::Spin)
        ControlProcs::SpinCreated(*state);
    // Size and position are reported after WM_CREATE, so their handlers can rely on what OnCreate
    // built.
    WindowResized(*state, widget->size());
    WindowMoved(*state);
    if (state->style & WS_VISIBLE) {
        // Cleared so that ShowWindow sees a hidden window and carries out the change.
        state->style &= ~WS_VISIBLE;
        ShowWindow(SW_SHOW);
    } else if (child) {
        // A child made without WS_VISIBLE stays hidden when its parent is shown later.
        widget->hide();
    }
    return TRUE;
}

BOOL CWnd::DestroyWindow() {
    WindowState* state = StateOf(this);
    // The destroying flag turns away a second call made by a handler while the window is already
    // going.
    if (!state || state->destroying)
        return FALSE;
    // The main window going ends the program: what its windows and the application store on the
    // way out is written once, at the end.
    if (CWinApp* app = AfxGetApp(); app && app->m_pMainWnd == this)
        app->HoldSettingsForTheEnd();
    return Lifecycle::Destroy(*state) ? TRUE : FALSE;
}

BOOL CWnd::PreCreateWindow(CREATESTRUCT& cs) {
    // Overrides that need a class name in cs should call this first, as it fills in only a null
    // one.
    if (!cs.lpszClass)
        cs.lpszClass = WindowClasses::kPlainWindow;
    return TRUE;
}

void CWnd::CalcWindowRect(LPRECT clientRect, UINT) {
    // Children have no frame of their own; a top-level window's frame belongs to the window
    // system and is not counted.
    (void)clientRect;
}
