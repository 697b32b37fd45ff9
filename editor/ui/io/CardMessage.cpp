/*
 * Turns the numeric result of a card session into a string id, which for some results depends on
 * the context, and shows that string in a message box whose answer goes back to the caller.
 */
#include "editor/ui/io/CardMessage.h"

#include "platform/ui/dialogs/MessageBox.h"

UINT CardResultMessageId(int result, int context) {
    const bool reading = context == CardMessageContextImport;
    switch (result) {
    case 0:
        return 5311;
    case 1:
        // Result 1 has a text of its own only in contexts 0 and 1; the import context gets 5312,
        // the text of unlisted results.
        return (context == 0 || context == 1) ? 5300 : 5312;
    case 2:
        return reading ? 5314 : 5313;
    case 3:
    case 7:
    case 8:
        return reading ? 5301 : 5302;
    case 4:
        return reading ? 5301 : 5303;
    case 5:
        return reading ? 5301 : 5304;
    case 6:
        return 5305;
    case 9:
        return 5306;
    case 11:
        return 8850;
    case 12:
        return 5307;
    case 13:
        return 5308;
    case 14:
        return 5309;
    case 16:
    case 18:
        return 652;
    case 23:
        return 5316;
    case 25:
        return 5315;
    default: // 10, 15, 17, 19 to 22, 24, from 26 on, and anything below 0
        return 5312;
    }
}

int ShowCardResultMessage(int result, int context, BOOL offerRetry) {
    const UINT buttons = offerRetry ? MB_RETRYCANCEL : MB_OK;
    return AfxMessageBox(CardResultMessageId(result, context), buttons | MB_ICONEXCLAMATION);
}
