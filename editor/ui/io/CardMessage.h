// The one way the window side tells the user what a card session answered: the message of the
// resource library that belongs to the card result, in the context of the caller.
#pragma once

#include "platform/ui/windows/UiTypes.h"

// Contexts that change a result's message: 3 is the import window's card mode, which reads.
constexpr int CardMessageContextImport = 3;

// The string id of the card result's message in the context.
UINT CardResultMessageId(int result, int context);

// Shows the result's message with an exclamation icon, with Retry and Cancel when retry is
// offered, else OK; the button chosen (IDRETRY is 4).
int ShowCardResultMessage(int result, int context, BOOL offerRetry);
