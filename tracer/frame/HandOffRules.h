// The hand-off's arithmetic: the scale at which the design is built for the size the editor asks
// for, the announced extent having been measured at scale 500.
#pragma once

#include "platform/framework/UiTypes.h"

#include <algorithm>
#include <functional>

namespace HandOffRules {

// The longer announced side (the width when both are equal) scaled to the wanted length, never
// below 10; 500 without an extent.
inline int ScaleFor(int designWidth, int designHeight, int wantedWidth, int wantedHeight) {
    if (designHeight > designWidth && designHeight > 0)
        return ((std::max(wantedHeight, 10) * 1000) / designHeight) / 2;
    if (designWidth > 0)
        return ((std::max(wantedWidth, 10) * 1000) / designWidth) / 2;
    return 500;
}

// What sending the design needs of the system: bringing the editor forward or starting it (false
// when it could not be started, which the user was told), its main window (null when none runs),
// the posted request, and telling the user that the editor did not come. The frame fills it;
// tests replace it.
struct EditorReach {
    std::function<bool()> activate;
    std::function<HWND()> find;
    std::function<void(HWND)> post;
    std::function<void()> noAnswer;
};

// The request goes to the editor's window once it was brought forward or started; when none is
// there afterwards, nothing is posted, not even to the partner of an earlier hand-off, which may
// be gone, and the user hears that the editor did not answer (unless its start failed, which was
// said). The window it went to, or null.
inline HWND SendDesign(const EditorReach& reach) {
    const bool reached = !reach.activate || reach.activate();
    HWND editor = reach.find ? reach.find() : nullptr;
    if (editor && reach.post)
        reach.post(editor);
    else if (!editor && reached && reach.noAnswer)
        reach.noAnswer();
    return editor;
}

} // namespace HandOffRules
