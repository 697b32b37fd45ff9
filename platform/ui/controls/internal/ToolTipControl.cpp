// Tooltips: tips for tools (windows, or rectangles of them) shown when the mouse rests there.
#include "platform/gdi/objects/SysColors.h"
#include "platform/ui/messages/ControlMessages.h"
#include "platform/ui/resources/Resources.h"
#include "platform/ui/controls/internal/ControlProcs.h"
#include "platform/ui/controls/internal/ControlText.h"
#include "platform/ui/messages/internal/Dispatch.h"
#include "platform/ui/controls/internal/ToolTips.h"
#include "platform/ui/windows/Wnd.h"
#include "platform/ui/windows/internal/WindowState.h"

#include <QEvent>
#include <QFontMetrics>
#include <QPointer>
#include <QTimer>
#include <QToolTip>

#include <algorithm>
#include <cstring>
#include <memory>
#include <vector>

namespace {

// Where the window layer has the pointer (the tips open beside it).
QPoint PointerPos() {
    POINT at{};
    ::GetCursorPos(&at);
    return QPoint(at.x, at.y);
}

struct Tool {
    UINT flags = 0;
    HWND window = nullptr;
    UINT_PTR id = 0;
    RECT rect{};
    CString text;
    bool callback = false;
    HINSTANCE module = nullptr;
    UINT textId = 0;
    LPARAM param = 0;
};

void PopTip(HWND tip);

// The window the current tool's mouse moves came to: when the pointer leaves it for a window
// whose moves this tooltip never hears, the tool is left all the same, so that coming back
// shows its tip again.
class LeaveWatch : public QObject {
public:
    explicit LeaveWatch(HWND tip) : m_tip(tip) {}
    ~LeaveWatch() override { Watch(nullptr); }
    void Watch(QWidget* widget) {
        if (m_widget == widget)
            return;
        if (m_widget)
            m_widget->removeEventFilter(this);
        m_widget = widget;
        if (widget)
            widget->installEventFilter(this);
    }
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Leave && watched == m_widget && !PointerInside(*m_widget)) {
            Watch(nullptr);
            PopTip(m_tip); // last: the tooltip may go with it
        }
        return false;
    }

private:
    // A leave the window system reports while the pointer is still over the window (into a
    // child, or as a window appears under it) leaves nothing.
    static bool PointerInside(const QWidget& widget) {
        POINT at{};
        if (!::GetCursorPos(&at))
            return false;
        return widget.rect().contains(widget.mapFromGlobal(QPoint(int(at.x), int(at.y))));
    }

    HWND m_tip;
    QPointer<QWidget> m_widget;
};

struct TipExtra : WindowState::Extra {
    std::vector<Tool> tools;
    bool active = true;
    int initial = 500;
    int autopop = 5000;
    int maxWidth = -1;
    int current = -1; // the tool under the mouse
    bool shown = false; // the current tool's tip is shown
    COLORREF background = CLR_INVALID; // CLR_INVALID: the system's tip colour
    QTimer show;
    QTimer hide;
    std::unique_ptr<LeaveWatch> leave;
};

TipExtra* TipExtraOf(WindowState& state) {
    return static_cast<TipExtra*>(state.extra.get());
}

// The tooltips that watch their tools' windows by themselves (TTF_SUBCLASS).
std::vector<HWND>& Watching() {
    static std::vector<HWND> tips;
    return tips;
}

bool Matches(const Tool& tool, HWND window, UINT_PTR id) {
    if (tool.flags & TTF_IDISHWND)
        return reinterpret_cast<HWND>(tool.id) == window || (tool.window == window && tool.id == id);
    return tool.window == window && tool.id == id;
}

// Whether a tool's own window is a disabled child of window that holds the client point: the
// mouse over it comes to window, and its tip shows all the same.
bool OverDisabledTool(const Tool& tool, HWND window, POINT client) {
    if (tool.window != window)
        return false;
    const HWND child = reinterpret_cast<HWND>(tool.id);
    if (!::IsWindow(child) || ::IsWindowEnabled(child) || !::IsWindowVisible(child) || ::GetParent(child) != window)
        return false;
    CWnd* parent = CWnd::FromHandle(window);
    CRect r;
    CWnd::FromHandle(child)->GetWindowRect(&r);
    parent->ScreenToClient(&r);
    return r.PtInRect(client);
}

int ToolAt(TipExtra& extra, HWND window, POINT client) {
    for (size_t i = 0; i < extra.tools.size(); ++i) {
        const Tool& tool = extra.tools[i];
        if (tool.flags & TTF_IDISHWND) {
            if (reinterpret_cast<HWND>(tool.id) == window || OverDisabledTool(tool, window, client))
                return int(i);
            continue;
        }
        if (tool.window == window && CRect(tool.rect).PtInRect(client))
            return int(i);
    }
    return -1;
}

CString TextOf(WindowState& state, const Tool& tool) {
    if (!tool.callback)
        return tool.textId ? AfxLoadString(tool.textId) : tool.text;
    NMTTDISPINFO info{};
    info.hdr.hwndFrom = state.hwnd;
    info.hdr.idFrom = tool.id;
    info.hdr.code = TTN_NEEDTEXT;
    info.uFlags = tool.flags;
    info.lParam = tool.param;
    // The tool's window supplies the text: a pointer, the record's own buffer or a string id.
    if (std::shared_ptr<WindowState> owner = WindowTable::Keep(tool.window))
        Dispatch::Call(*owner, WM_NOTIFY, tool.id, reinterpret_cast<LPARAM>(&info));
    if (info.lpszText && IS_INTRESOURCE(info.lpszText))
        return AfxLoadString(UINT(reinterpret_cast<UINT_PTR>(info.lpszText)));
    if (info.lpszText)
        return CString(info.lpszText);
    return CString(info.szText, int(strnlen(info.szText, sizeof info.szText)));
}

// A notification of the tooltip to its owner (the window it was made for).
LRESULT Notify(WindowState& state, UINT code, const Tool& tool) {
    NMHDR header{};
    header.hwndFrom = state.hwnd;
    header.idFrom = tool.id;
    header.code = code;
    const HWND to = state.owner ? state.owner : tool.window;
    std::shared_ptr<WindowState> target = WindowTable::Keep(to);
    return target ? Dispatch::Call(*target, WM_NOTIFY, tool.id, reinterpret_cast<LPARAM>(&header)) : 0;
}

// Room between the tip's edge and its text.
constexpr int kOwnTipMarginX = 4;
constexpr int kOwnTipMarginY = 2;

// A tooltip of a class with a WM_PAINT handler of its own paints its tip itself.
bool TipPaintsItself(const WindowState& state) {
    return state.wnd && CCmdTarget::FindMessageEntry(
                            static_cast<const CCmdTarget*>(state.wnd)->GetMessageMap(), WM_PAINT, 0, 0);
}

// The tooltip's own window shows as the tip: as large as the text in its font, below the mouse.
void ShowSelfPaintedTip(WindowState& state, const CString& text) {
    QWidget* widget = state.widget;
    if (!widget)
        return;
    if (!widget->isWindow()) {
        widget->setWindowFlags(Qt::ToolTip | Qt::FramelessWindowHint);
        widget->setAttribute(Qt::WA_ShowWithoutActivating);
    }
    const QSize textSize = QFontMetrics(widget->font()).size(0, ControlText::ToWidget(text, true));
    widget->setGeometry(
        QRect(PointerPos() + QPoint(0, 20), textSize + QSize(2 * kOwnTipMarginX, 2 * kOwnTipMarginY)));
    widget->show();
    widget->update();
}

void HideSelfPaintedTip(WindowState& state) {
    if (state.widget && state.widget->isWindow())
        state.widget->hide();
}

void Show(HWND hwnd) {
    WindowState* state = WindowTable::Find(hwnd);
    TipExtra* extra = state ? TipExtraOf(*state) : nullptr;
    if (!extra || extra->current < 0 || size_t(extra->current) >= extra->tools.size() || !extra->active)
        return;
    const Tool tool = extra->tools[size_t(extra->current)];
    const CString text = TextOf(*state, tool);
    if (text.IsEmpty())
        return;
    // A tooltip class that paints its own tip answers TTN_SHOW (reflected to it by the window
    // that receives it) with a non-zero result; the system's tip is then left out.
    extra->shown = true;
    if (Notify(*state, TTN_SHOW, tool) == 0) {
        if (!(state = WindowTable::Find(hwnd)))
            return;
        if (TipPaintsItself(*state)) {
            ShowSelfPaintedTip(*state, text);
        } else {
            QWidget* owner = WidgetOf(tool.window);
            QToolTip::showText(PointerPos() + QPoint(0, 20), ControlText::ToWidget(text, true), owner);
        }
    }
    if ((state = WindowTable::Find(hwnd)) && (extra = TipExtraOf(*state)) && extra->autopop > 0)
        extra->hide.start(extra->autopop);
}

void Pop(WindowState& state) {
    TipExtra* extra = TipExtraOf(state);
    if (!extra)
        return;
    extra->show.stop();
    extra->hide.stop();
    if (extra->leave)
        extra->leave->Watch(nullptr);
    const int current = extra->current;
    const bool shown = extra->shown;
    extra->current = -1;
    extra->shown = false;
    QToolTip::hideText();
    HideSelfPaintedTip(state);
    if (shown && current >= 0 && size_t(current) < extra->tools.size())
        Notify(state, TTN_POP, extra->tools[size_t(current)]);
}

void Relay(WindowState& state, const MSG& msg) {
    TipExtra* extra = TipExtraOf(state);
    if (!extra || !extra->active)
        return;
    switch (msg.message) {
    case WM_MOUSEMOVE: {
        const int tool = ToolAt(*extra, msg.hwnd, POINT{GET_X_LPARAM(msg.lParam), GET_Y_LPARAM(msg.lParam)});
        if (tool == extra->current)
            return;
        Pop(state);
        if (!(extra = TipExtraOf(state)))
            return;
        extra->current = tool;
        if (tool >= 0) {
            extra->show.start(extra->initial);
            if (!extra->leave)
                extra->leave = std::make_unique<LeaveWatch>(state.hwnd);
            extra->leave->Watch(WidgetOf(msg.hwnd));
        }
        return;
    }
    case WM_LBUTTONDOWN:
    case WM_RBUTTONDOWN:
    case WM_MBUTTONDOWN:
    case WM_LBUTTONUP:
    case WM_RBUTTONUP:
    case WM_MBUTTONUP:
        Pop(state);
        return;
    default:
        return;
    }
}

void PopTip(HWND tip) {
    if (WindowState* state = WindowTable::Find(tip))
        Pop(*state);
}

// The tip's time is over: it goes, but its tool stays current until the mouse leaves it.
void HideShown(HWND hwnd) {
    QToolTip::hideText();
    WindowState* state = WindowTable::Find(hwnd);
    if (state)
        HideSelfPaintedTip(*state);
    TipExtra* extra = state ? TipExtraOf(*state) : nullptr;
    if (!extra || !extra->shown)
        return;
    extra->shown = false;
    if (extra->current >= 0 && size_t(extra->current) < extra->tools.size())
        Notify(*state, TTN_POP, extra->tools[size_t(extra->current)]);
}

} // namespace

namespace ToolTips {
void Relay(const MSG& msg) {
    for (HWND tip : Watching())
        if (WindowState* state = WindowTable::Find(tip))
            if (TipExtra* extra = TipExtraOf(*state))
                for (const Tool& tool : extra->tools)
                    if ((tool.flags & TTF_SUBCLASS) &&
                        (tool.window == msg.hwnd || reinterpret_cast<HWND>(tool.id) == msg.hwnd)) {
                        ::Relay(*state, msg);
                        break;
                    }
}
} // namespace ToolTips

QWidget* ControlProcs::CreateToolTip(WindowState& state, QWidget* parent) {
    // The tip itself is shown by the window system's tooltip; the window only holds the tools.
    auto* widget = new QWidget(parent);
    widget->hide();
    auto extra = std::make_unique<TipExtra>();
    const HWND hwnd = state.hwnd;
    extra->show.setSingleShot(true);
    extra->hide.setSingleShot(true);
    QObject::connect(&extra->show, &QTimer::timeout, widget, [hwnd] { Show(hwnd); });
    QObject::connect(&extra->hide, &QTimer::timeout, widget, [hwnd] { HideShown(hwnd); });
    state.extra = std::move(extra);
    return widget;
}

LRESULT ControlProcs::ToolTip(WindowState& state, UINT message, WPARAM wParam, LPARAM lParam, bool& handled) {
    handled = true;
    TipExtra* extra = TipExtraOf(state);
    if (!extra) {
        handled = false;
        return 0;
    }
    const auto* info = reinterpret_cast<const TOOLINFO*>(lParam);
    const auto find = [&]() -> Tool* {
        if (!info)
            return nullptr;
        for (Tool& tool : extra->tools)
            if (Matches(tool, info->hwnd, info->uId))
                return &tool;
        return nullptr;
    };
    const auto takeText = [&](Tool& tool) {
        tool.callback = info->lpszText == LPSTR_TEXTCALLBACK();
        tool.textId = 0;
        tool.text.Empty();
        if (tool.callback)
            return;
        if (info->lpszText && IS_INTRESOURCE(info->lpszText))
            tool.textId = UINT(reinterpret_cast<UINT_PTR>(info->lpszText));
        else if (info->lpszText)
            tool.text = info->lpszText;
    };
    switch (message) {
    case TTM_ADDTOOL: {
        if (!info)
            return FALSE;
        Tool tool;
        tool.flags = info->uFlags;
        tool.window = info->hwnd;
        tool.id = info->uId;
        tool.rect = info->rect;
        tool.module = info->hinst;
        tool.param = info->lParam;
        takeText(tool);
        extra->tools.push_back(tool);
        if ((tool.flags & TTF_SUBCLASS) &&
            std::find(Watching().begin(), Watching().end(), state.hwnd) == Watching().end())
            Watching().push_back(state.hwnd);
        return TRUE;
    }
    case TTM_DELTOOL:
        if (info)
            for (size_t i = 0; i < extra->tools.size(); ++i)
                if (Matches(extra->tools[i], info->hwnd, info->uId)) {
                    if (extra->current == int(i))
                        Pop(state);
                    extra->tools.erase(extra->tools.begin() + std::ptrdiff_t(i));
                    break;
                }
        return 0;
    case TTM_UPDATETIPTEXT:
        if (Tool* tool = find())
            takeText(*tool);
        return 0;
    case TTM_NEWTOOLRECT:
        if (Tool* tool = find())
            tool->rect = info->rect;
        return 0;
    case TTM_ACTIVATE:
        extra->active = wParam != 0;
        if (!extra->active)
            Pop(state);
        return 0;
    case TTM_SETDELAYTIME:
        switch (UINT(wParam)) {
        case TTDT_INITIAL:
            extra->initial = int(lParam);
            break;
        case TTDT_AUTOPOP:
            extra->autopop = int(lParam);
            break;
        case TTDT_AUTOMATIC:
            extra->initial = int(lParam) >= 0 ? int(lParam) : 500;
            extra->autopop = extra->initial * 10;
            break;
        default:
            break;
        }
        return 0;
    case TTM_SETMAXTIPWIDTH: {
        const int old = extra->maxWidth;
        extra->maxWidth = int(lParam);
        return old;
    }
    case TTM_RELAYEVENT:
        if (const auto* msg = reinterpret_cast<const MSG*>(lParam))
            Relay(state, *msg);
        return 0;
    case TTM_POP:
        Pop(state);
        return 0;
    case TTM_UPDATE:
        if (extra->shown && extra->current >= 0 && size_t(extra->current) < extra->tools.size()) {
            const CString text = TextOf(state, extra->tools[size_t(extra->current)]);
            if (TipPaintsItself(state) && !text.IsEmpty() && state.widget && state.widget->isVisible())
                ShowSelfPaintedTip(state, text);
        }
        return 0;
    case TTM_GETTIPBKCOLOR:
        return LRESULT(extra->background != CLR_INVALID ? extra->background : GetSysColor(COLOR_INFOBK));
    case TTM_SETTIPBKCOLOR:
        extra->background = COLORREF(wParam);
        if (state.widget)
            state.widget->update();
        return 0;
    case TTM_GETCURRENTTOOL: {
        if (extra->current < 0 || size_t(extra->current) >= extra->tools.size())
            return FALSE;
        if (auto* out = reinterpret_cast<TOOLINFO*>(lParam)) {
            const Tool& tool = extra->tools[size_t(extra->current)];
            out->uFlags = tool.flags;
            out->hwnd = tool.window;
            out->uId = tool.id;
            out->rect = tool.rect;
            out->hinst = tool.module;
            out->lParam = tool.param;
        }
        return TRUE;
    }
    case TTM_GETTEXT: {
        // wParam: the size of the buffer that lpszText points to, terminating zero included.
        auto* out = reinterpret_cast<TOOLINFO*>(lParam);
        if (!out || !out->lpszText || wParam == 0)
            return 0;
        const Tool* tool = find();
        const CString text = tool ? TextOf(state, *tool) : CString();
        const size_t count = std::min(size_t(text.GetLength()), size_t(wParam) - 1);
        std::memcpy(out->lpszText, text.GetString(), count);
        out->lpszText[count] = 0;
        return LRESULT(count);
    }
    case TTM_GETTOOLCOUNT:
        return LRESULT(extra->tools.size());
    case WM_DESTROY: {
        auto& watching = Watching();
        watching.erase(std::remove(watching.begin(), watching.end(), state.hwnd), watching.end());
        Pop(state);
        handled = false;
        return 0;
    }
    default:
        handled = false;
        return 0;
    }
}
