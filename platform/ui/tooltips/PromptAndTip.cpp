/*
 * Cuts a command's string into its parts and copies a tip into a tooltip request's fixed buffer,
 * where it no longer depends on the string it came from.
 */
#include "platform/ui/tooltips/PromptAndTip.h"

#include "platform/ui/messages/ControlMessages.h"

#include <algorithm>
#include <cstring>

PromptAndTip SplitPromptAndTip(const CString& text) {
    PromptAndTip parts;
    const int newline = text.Find('\n');
    if (newline < 0) {
        parts.prompt = text;
        return parts;
    }
    parts.prompt = text.Left(newline);
    const int next = text.Find('\n', newline + 1);
    // Both line feeds are left out: in "Save\nSave file\nx" they stand at 4 and 14, so Mid(5, 9)
    // gives "Save file".
    parts.tip = next >= 0 ? text.Mid(newline + 1, next - newline - 1) : text.Mid(newline + 1);
    return parts;
}

void SetToolTipText(NMTTDISPINFO& info, const CString& tip) {
    const size_t length = std::min(size_t(tip.GetLength()), sizeof info.szText - 1);
    std::memcpy(info.szText, tip.GetString(), length);
    info.szText[length] = '\0';
    info.lpszText = info.szText;
}
