/*
 * Runs the caller's steps in a fixed order, skipping unset ones, and copies the picture before
 * telling the program, so that it is ready when the message arrives.
 */
#include "editor/image/TraceforgeHandOff.h"

namespace TraceforgeHandOff {

BOOL Run(const Steps& steps) {
    HWND program = steps.find ? steps.find() : nullptr;
    if (program) {
        if (steps.bringForward)
            steps.bringForward(program);
    } else if (steps.start && steps.start() < 32) {
        if (steps.showMessage)
            steps.showMessage(kStartFailed);
    } else {
        // The program takes a moment to open its window: looked for again while events go on.
        for (int waited = 0; waited < kWaitMs && !program; waited += kPollMs) {
            if (steps.wait)
                steps.wait(kPollMs);
            program = steps.find ? steps.find() : nullptr;
        }
    }
    // Also looks once more after a failed start; if that finds a window, the hand-off still goes
    // ahead.
    if (!program && steps.find)
        program = steps.find();
    // Called with null too when no window was found.
    if (steps.remember)
        steps.remember(program);
    if (!program) {
        if (steps.showMessage)
            steps.showMessage(kNoAnswer);
        return FALSE;
    }
    if (steps.copyPicture)
        steps.copyPicture();
    if (steps.tell)
        steps.tell(program);
    return TRUE;
}

} // namespace TraceforgeHandOff
