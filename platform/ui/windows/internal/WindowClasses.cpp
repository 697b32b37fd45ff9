/*
 * Finds the WindowClass for a class name. Find looks in the fixed table of controls first and then
 * in a map that starts with the framework's own four classes and grows through Register. Names
 * pass through Key on every path, so both sides of a comparison are in lower case. g_lock guards
 * the map, whose accessor does not lock by itself; the control table never changes and is read
 * without need of it.
 */
#include "platform/ui/windows/internal/WindowClasses.h"

#include "platform/gdi/objects/SysColors.h"
#include "platform/ui/app/Cursors.h"
#include "platform/ui/windows/Styles.h"

#include <map>
#include <mutex>

namespace {

struct BuiltIn {
    const char* name;
    WindowKind kind;
};

const BuiltIn kControls[] = {
    {"BUTTON", WindowKind::Button},
    {"STATIC", WindowKind::Static},
    {"EDIT", WindowKind::Edit},
    {"COMBOBOX", WindowKind::ComboBox},
    {"LISTBOX", WindowKind::ListBox},
    {"SCROLLBAR", WindowKind::ScrollBar},
    {"msctls_trackbar32", WindowKind::Slider},
    {"msctls_updown32", WindowKind::Spin},
    {"msctls_progress32", WindowKind::Progress},
    {"SysTabControl32", WindowKind::Tab},
    {"SysListView32", WindowKind::ListView},
    {"SysTreeView32", WindowKind::TreeView},
    {"tooltips_class32", WindowKind::ToolTip},
    {"RichEdit20A", WindowKind::RichEdit},
    {"RichEdit20W", WindowKind::RichEdit},
    {"RICHEDIT50W", WindowKind::RichEdit},
    {"SysDateTimePick32", WindowKind::DateTime},
};

CString Key(LPCTSTR name) {
    // A null name becomes the empty key, which Register never stores, so Unregister(nullptr)
    // returns false.
    CString key(name ? name : "");
    key.MakeLower();
    return key;
}

std::mutex g_lock;

std::map<CString, WindowClass>& Registered() {
    static std::map<CString, WindowClass> classes = [] {
        std::map<CString, WindowClass> init;
        const auto add = [&](const char* name, UINT style, HBRUSH background, bool dialog) {
            WindowClass cls;
            cls.name = name;
            cls.style = style;
            cls.cursor = LoadCursor(nullptr, IDC_ARROW);
            cls.background = background;
            cls.dialog = dialog;
            init.emplace(Key(name), cls);
        };
        // The + 1 keeps system colour index 0 apart from a null brush; COLOR_WINDOW, index 5, is
        // stored as 6.
        const auto sys = [](int index) { return reinterpret_cast<HBRUSH>(UINT_PTR(index + 1)); };
        add(WindowClasses::kPlainWindow, CS_DBLCLKS, nullptr, false);
        add(WindowClasses::kFrameOrView, CS_DBLCLKS | CS_HREDRAW | CS_VREDRAW, sys(COLOR_WINDOW), false);
        add(WindowClasses::kControlBar, CS_DBLCLKS, sys(COLOR_BTNFACE), false);
        add(WindowClasses::kDialog, CS_DBLCLKS | CS_SAVEBITS, sys(COLOR_BTNFACE), true);
        return init;
    }();
    return classes;
}

} // namespace

namespace WindowClasses {

bool Register(const WNDCLASS& wc) {
    if (!wc.lpszClassName || !*wc.lpszClassName)
        return false;
    std::lock_guard<std::mutex> guard(g_lock);
    const CString key = Key(wc.lpszClassName);
    // Find would return the control first, so a program's class under such a name could never be
    // reached.
    for (const BuiltIn& control : kControls)
        if (Key(control.name) == key)
            return false;
    WindowClass cls;
    cls.name = wc.lpszClassName;
    cls.style = wc.style;
    cls.cursor = wc.hCursor;
    cls.background = wc.hbrBackground;
    cls.icon = wc.hIcon;
    // emplace leaves an existing entry alone, so a second registration fails and the first class
    // stays.
    return Registered().emplace(key, cls).second;
}

bool Unregister(LPCTSTR name) {
    std::lock_guard<std::mutex> guard(g_lock);
    return Registered().erase(Key(name)) > 0;
}

std::optional<WindowClass> Find(LPCTSTR name) {
    if (!name || !*name)
        name = kPlainWindow;
    const CString key = Key(name);
    for (const BuiltIn& control : kControls) {
        if (Key(control.name) == key) {
            WindowClass cls;
            cls.name = control.name;
            cls.kind = control.kind;
            cls.style = CS_DBLCLKS;
            cls.cursor = LoadCursor(nullptr, control.kind == WindowKind::Edit ? IDC_IBEAM : IDC_ARROW);
            return cls;
        }
    }
    std::lock_guard<std::mutex> guard(g_lock);
    auto it = Registered().find(key);
    if (it == Registered().end())
        return std::nullopt;
    // Returned as a copy, so a later Unregister does not touch what the caller holds.
    return it->second;
}

HBRUSH BackgroundBrush(HBRUSH classBrush) {
    const auto value = reinterpret_cast<UINT_PTR>(classBrush);
    // Undoes the + 1 of a stored index: 6 gives colour 5. 0 stays null, and a value above 31 is
    // taken as a brush handle.
    if (value > 0 && value <= 31)
        return GetSysColorBrush(int(value) - 1);
    return classBrush;
}

} // namespace WindowClasses
