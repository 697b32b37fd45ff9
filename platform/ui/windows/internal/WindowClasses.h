// Window classes: the controls' built-in classes, the framework's own classes and those the
// programs register, each with its class style, cursor, background brush and icon. Internal.
#pragma once

#include "platform/core/strings/String.h"
#include "platform/ui/windows/UiTypes.h"

#include <optional>

enum class WindowKind {
    Generic, // a window the program paints itself
    Button,
    Static,
    Edit,
    ComboBox,
    ListBox,
    ScrollBar,
    Slider,
    Spin,
    Progress,
    Tab,
    ListView,
    TreeView,
    ToolTip,
    RichEdit,
    DateTime,
};

struct WindowClass {
    CString name;
    UINT style = 0;
    HCURSOR cursor = nullptr;
    HBRUSH background = nullptr; // a brush, or a system colour index + 1
    HICON icon = nullptr;
    WindowKind kind = WindowKind::Generic;
    bool dialog = false; // the dialog class: its own keyboard and background handling
};

namespace WindowClasses {
constexpr const char* kPlainWindow = "AfxWnd";
constexpr const char* kFrameOrView = "AfxFrameOrView";
constexpr const char* kControlBar = "AfxControlBar";
constexpr const char* kDialog = "#32770";

// false when a class of that name exists already.
bool Register(const WNDCLASS& wc);
bool Unregister(LPCTSTR name);
// Class names compare without regard to case.
std::optional<WindowClass> Find(LPCTSTR name);
// The brush a class paints its background with (a system colour's when it names one), or null.
HBRUSH BackgroundBrush(HBRUSH classBrush);
} // namespace WindowClasses
