/*
 * Routes a message by its handle alone, either through ProgramTalk to another program or through
 * the ordinary window functions to a window of this one. Bytes sent to a local window are put in
 * the same kind of marked block that ProgramTalk makes for bytes from outside, so a handler takes
 * them with TakeMessageBlock in both cases. Bad sizes and dead windows are refused before a block
 * is made, and a delivered block belongs to the handler.
 */
#include "platform/ui/system/Programs.h"

#include "platform/core/memory/GlobalMemory.h"
#include "platform/os/talk/TalkFrame.h"
#include "platform/ui/system/internal/HandoffBlocks.h"
#include "platform/ui/system/internal/ProgramTalk.h"
#include "platform/ui/windows/Wnd.h"

LRESULT SendMessageTimeout(HWND window, UINT message, WPARAM wParam, LPARAM lParam, UINT, UINT timeout,
                           DWORD_PTR* result) {
    if (result)
        *result = 0;
    if (ProgramTalk::IsProgramHandle(window)) {
        bool answered = false;
        const LRESULT value = ProgramTalk::Send(window, message, wParam, lParam, nullptr, timeout, &answered);
        if (result)
            *result = DWORD_PTR(value);
        // TRUE says that a reply came, not what it was: a handler that answers 0 gives TRUE with
        // *result 0, while a time-out gives 0 with *result 0.
        return answered ? TRUE : 0;
    }
    if (!::IsWindow(window))
        return 0;
    const LRESULT value = ::SendMessage(window, message, wParam, lParam);
    if (result)
        *result = DWORD_PTR(value);
    return TRUE;
}

namespace {

// The block a window of this program gets, made as another program's bytes would arrive.
WPARAM LocalBlock(const void* data, size_t size) {
    // No bytes give no block, so wParam 0 means the same here as for an empty payload from another
    // program.
    if (size == 0)
        return 0;
    const auto* bytes = static_cast<const std::uint8_t*>(data);
    return reinterpret_cast<WPARAM>(
        HandoffBlocks::Make(std::vector<std::uint8_t>(bytes, bytes + size), HandoffBlocks::kThisProgram));
}

} // namespace

LRESULT SendMessageWithData(HWND window, UINT message, const void* data, size_t size, LPARAM lParam) {
    DWORD_PTR result = 0;
    SendMessageWithDataTimeout(window, message, data, size, lParam, kProgramReplyTimeout, &result);
    return LRESULT(result);
}

LRESULT SendMessageWithDataTimeout(HWND window, UINT message, const void* data, size_t size, LPARAM lParam,
                                   UINT timeout, DWORD_PTR* result) {
    if (result)
        *result = 0;
    // Null data passes only with size 0.
    if (size > kTalkMaxPayload || (size > 0 && !data))
        return 0;
    if (ProgramTalk::IsProgramHandle(window)) {
        const ProgramTalk::Data bytes{data, size};
        bool answered = false;
        const LRESULT value = ProgramTalk::Send(window, message, 0, lParam, &bytes, timeout, &answered);
        if (result)
            *result = DWORD_PTR(value);
        return answered ? TRUE : 0;
    }
    if (!::IsWindow(window))
        return 0;
    const LRESULT value = ::SendMessage(window, message, LocalBlock(data, size), lParam);
    if (result)
        *result = DWORD_PTR(value);
    return TRUE;
}

BOOL PostMessageWithData(HWND window, UINT message, const void* data, size_t size, LPARAM lParam) {
    if (size > kTalkMaxPayload || (size > 0 && !data))
        return FALSE;
    if (ProgramTalk::IsProgramHandle(window)) {
        const ProgramTalk::Data bytes{data, size};
        return ProgramTalk::Post(window, message, 0, lParam, &bytes) ? TRUE : FALSE;
    }
    if (!::IsWindow(window))
        return FALSE;
    const WPARAM block = LocalBlock(data, size);
    if (::PostMessage(window, message, block, lParam))
        return TRUE;
    // A block whose message was not queued will reach no handler to free it, so it is freed here.
    HandoffBlocks::Free(reinterpret_cast<HANDLE>(block));
    return FALSE;
}

std::vector<std::uint8_t> TakeMessageBlock(WPARAM wParam) {
    const auto block = reinterpret_cast<HGLOBAL>(wParam);
    if (GlobalBlocks::MessageBlockSender(block) == 0)
        return {};
    const std::span<const std::uint8_t> bytes = HandoffBlocks::Bytes(block);
    // Copied before the block is freed, because the span points into the block's own memory.
    std::vector<std::uint8_t> taken(bytes.begin(), bytes.end());
    HandoffBlocks::Free(block);
    return taken;
}

BOOL ClaimProgramInstance(LPCTSTR className) {
    return ProgramTalk::Claim(className) ? TRUE : FALSE;
}
