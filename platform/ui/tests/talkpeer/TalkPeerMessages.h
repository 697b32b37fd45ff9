// The registered messages the talk tests and their peer program exchange, and how the peer sums
// the bytes it is handed.
#pragma once

#include "platform/ui/windows/Wnd.h"

#include <cstdint>
#include <span>

// Sent with bytes: answers the sum of the bytes XOR lParam.
inline const UINT g_talkSum = RegisterWindowMessage("Talk.Test.Sum");
// Posted with bytes: keeps the sum of the bytes XOR lParam, which g_talkLastPosted answers.
inline const UINT g_talkKeep = RegisterWindowMessage("Talk.Test.Keep");
inline const UINT g_talkLastPosted = RegisterWindowMessage("Talk.Test.LastPosted");
// Sent with the sender's window in wParam: the peer sends g_talkCallback back with bytes before it
// answers, and answers the callback's answer + 1.
inline const UINT g_talkAskBack = RegisterWindowMessage("Talk.Test.AskBack");
inline const UINT g_talkCallback = RegisterWindowMessage("Talk.Test.Callback");
// Sent: answers 7 after a second and a half.
inline const UINT g_talkSlow = RegisterWindowMessage("Talk.Test.Slow");
// Sent: the peer's main window's state.
inline const UINT g_talkState = RegisterWindowMessage("Talk.Test.State");
constexpr LRESULT kTalkPeerIconic = 1;
constexpr LRESULT kTalkPeerActive = 2;
// Sent with bytes: answers their number (the block freed unread).
inline const UINT g_talkSize = RegisterWindowMessage("Talk.Test.Size");
// Posted with the sender's window in wParam: the peer posts g_talkEchoed back to it at once.
inline const UINT g_talkEcho = RegisterWindowMessage("Talk.Test.Echo");
inline const UINT g_talkEchoed = RegisterWindowMessage("Talk.Test.Echoed");
// Sent: the peer reads the text on the desktop's clipboard and answers its length (-1 for none).
inline const UINT g_talkReadClipboard = RegisterWindowMessage("Talk.Test.ReadClipboard");
// Posted: the peer ends.
inline const UINT g_talkQuit = RegisterWindowMessage("Talk.Test.Quit");

// FNV-1a over the bytes, with their count folded in.
inline std::uint64_t TalkPeerSum(std::span<const std::uint8_t> bytes) {
    std::uint64_t hash = 14695981039346656037ull;
    for (std::uint8_t b : bytes)
        hash = (hash ^ b) * 1099511628211ull;
    return hash ^ (std::uint64_t(bytes.size()) << 40);
}
