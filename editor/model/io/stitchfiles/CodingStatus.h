// What a stitch decoder, encoder or file reader tells its caller beside TRUE or FALSE. The coders
// never show anything themselves (a thumbnail thread has no window); the caller that has a window
// shows the message that belongs to the status (ShowCodingMessage, editor/ui/io).
#pragma once

#include "platform/core/base/Types.h"

enum class CodingStatus {
    Ok,
    Invalid,       // bytes that are not codes or records of the format: the caller reports it
    BadColorBlock, // a colour block beyond the colour list
    OutOfMemory,
    OutOfRange, // a needle position outside the coordinate range the point lists hold
    TooLarge,   // more needle points than the largest design the editor holds
};

// The message of the resource library that tells the user of a status, 0 for none: the coders'
// message 8850 for a damaged colour block, for memory and for a design too large to hold.
UINT CodingStatusMessage(CodingStatus status);

// Stores the status where a caller asked for it.
inline void ReportStatus(CodingStatus* out, CodingStatus status) {
    if (out)
        *out = status;
}
