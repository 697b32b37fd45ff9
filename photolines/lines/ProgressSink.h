// Where the photo-line generator sends its progress: one call with the position and its kind
// (0 directions and strengths, 1 placing and drawing strokes, 2 connecting them), made on the
// generator's own thread and waited for. The editor's wizards pass one that sends
// WM_PROGRESS_SETPOS to the main frame; the library itself has no window layer.
#pragma once

#include "platform/core/base/Types.h"

// The message the editor's sink sends: wParam the position, lParam the kind.
constexpr UINT WM_PROGRESS_SETPOS = 0x1403;

class CProgressSink {
public:
    virtual ~CProgressSink() = default;
    virtual void SetPos(int position, int kind) = 0;
};
