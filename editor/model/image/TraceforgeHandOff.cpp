#include "editor/model/image/TraceforgeHandOff.h"

namespace TraceforgeHandOff {

namespace {

HWND Find(const Steps& steps) {
    return steps.find ? steps.find() : nullptr;
}

void Show(const Steps& steps, UINT message) {
    if (steps.showMessage)
        steps.showMessage(message);
}

} // namespace

BOOL Run(const Steps& steps) {
    HWND program = Find(steps);
    const bool started = !program;
    int waited = 0;
    if (program) {
        if (steps.bringForward)
            steps.bringForward(program);
    } else if (steps.start && steps.start() < 32) {
        Show(steps, kStartFailed);
    } else {
        // The program takes a moment to open its window: looked for again while events go on.
        for (; waited < kWaitMs && !program; waited += kPollMs) {
            if (steps.wait)
                steps.wait(kPollMs);
            program = Find(steps);
        }
    }
    if (!program)
        program = Find(steps);
    if (steps.remember)
        steps.remember(program);
    if (!program) {
        Show(steps, kNoAnswer);
        return FALSE;
    }
    std::vector<BYTE> dib;
    if (!steps.packPicture || !steps.packPicture(dib) || dib.empty()) {
        Show(steps, kNoPicture);
        return FALSE;
    }
    // The program's answer is 1 once its main window took the message; a program started now
    // answers 0 until it has one, and is told again until the time is up.
    for (;;) {
        const std::optional<LRESULT> answer = steps.tell ? steps.tell(program, dib, kWaitMs) : std::nullopt;
        if (!answer)
            break;
        if (*answer != 0)
            return TRUE;
        if (!started || waited >= kWaitMs)
            break;
        if (steps.wait)
            steps.wait(kPollMs);
        waited += kPollMs;
    }
    Show(steps, kNoAnswer);
    return FALSE;
}

} // namespace TraceforgeHandOff
