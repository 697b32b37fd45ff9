/*
 * Reads the list of dropped files out of its block and frees it. Both queries parse the block
 * afresh on each call and keep nothing between calls, so DragFinish has to come after the last of
 * them.
 */
#include "platform/ui/dragdrop/FileDrops.h"

#include "platform/core/strings/CodePage.h"
#include "platform/ui/dragdrop/internal/FileList.h"

#include <cstring>

UINT DragQueryFile(HDROP drop, UINT index, LPSTR buffer, UINT size) {
    const std::optional<FileList::Files> files = FileList::ReadBlock(drop);
    if (!files)
        return 0;
    if (index == 0xFFFFFFFF)
        return UINT(files->paths.size());
    if (index >= files->paths.size())
        return 0;
    const std::string& path = files->paths[index];
    if (!buffer)
        return UINT(path.size());
    if (size == 0)
        return 0;
    // Cut at a character's start, so no lead byte is left without its trail byte.
    size_t length = 0;
    while (length < path.size()) {
        // With size 3 there is room for 2 bytes: a one-byte character followed by a two-byte one
        // gives length 1, as 1 + 2 exceeds 2.
        const size_t step = CodePage::IsLeadByte(BYTE(path[length])) && length + 1 < path.size() ? 2 : 1;
        if (length + step > size_t(size) - 1)
            break;
        length += step;
    }
    std::memcpy(buffer, path.data(), length);
    buffer[length] = '\0';
    return UINT(length);
}

BOOL DragQueryPoint(HDROP drop, LPPOINT point) {
    const std::optional<FileList::Files> files = FileList::ReadBlock(drop);
    if (!files || !point)
        return FALSE;
    *point = files->point;
    // The point is filled in even when the answer is FALSE for a drop outside the client area.
    return files->nonClient ? FALSE : TRUE;
}

void DragFinish(HDROP drop) {
    HGLOBAL block = reinterpret_cast<HGLOBAL>(drop);
    // When the value is not a valid handle it is taken as the locked address, and the handle is
    // looked up from it.
    if (GlobalFlags(block) == GMEM_INVALID_HANDLE)
        block = GlobalHandle(drop);
    GlobalFree(block);
}
