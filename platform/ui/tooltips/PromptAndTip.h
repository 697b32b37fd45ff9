// A command's or control's string is "prompt\ntip": the prompt goes to the status bar, the tip to
// the tooltip. The windows that answer a tooltip's text request with such a string share this.
#pragma once

#include "platform/core/strings/String.h"

struct NMTTDISPINFO;

struct PromptAndTip {
    CString prompt;
    CString tip;
};

// The text up to its first line feed, and what follows it up to the next one; a text without a
// line feed is a prompt alone.
PromptAndTip SplitPromptAndTip(const CString& text);

// The tip copied into the request's own buffer, cut to fit, and given as its text.
void SetToolTipText(NMTTDISPINFO& info, const CString& tip);
