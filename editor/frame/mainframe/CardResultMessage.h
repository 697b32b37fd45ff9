// The message that tells the user a card result: one string per result code, some depending on
// where the card was used (context 3: the import dialog's card mode).
#pragma once

#include "platform/core/base/Types.h"

// The string id of a card result's message.
UINT CardResultMessageId(int result, int context);
// Shows it with an exclamation icon, with Retry and Cancel when retry is offered (else OK); the
// button chosen.
int ShowCardResultMessage(int result, int context, BOOL offerRetry);
