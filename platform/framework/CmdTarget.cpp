/*
 * Finds the handler of a command in a chain of static message maps and calls it. OnCmdMsg splits
 * its code into message and notification code, FindMessageEntry walks the maps, and the wait
 * cursor calls pass to the window side.
 */
#include "platform/framework/CmdTarget.h"

#include "platform/framework/WindowSide.h"

IMPLEMENT_DYNAMIC(CCmdTarget, CObject)

const AFX_MSGMAP* CCmdTarget::GetThisMessageMap() {
    static const AFX_MSGMAP_ENTRY entries[] = {{0, 0, 0, 0, nullptr, nullptr}};
    static const AFX_MSGMAP map = {nullptr, &entries[0]};
    return &map;
}

const AFX_MSGMAP* CCmdTarget::GetMessageMap() const {
    return GetThisMessageMap();
}

const AFX_MSGMAP_ENTRY* CCmdTarget::FindMessageEntry(const AFX_MSGMAP* map, UINT message, UINT code, UINT id) {
    // A null pfn ends a map's entries and a null pfnGetBaseMap ends the chain, so every map needs
    // its closing entry.
    for (; map; map = map->pfnGetBaseMap ? map->pfnGetBaseMap() : nullptr) {
        for (const AFX_MSGMAP_ENTRY* e = map->lpEntries; e->pfn; ++e) {
            const bool sameMessage = e->pRegistered ? *e->pRegistered == message && message != 0 : e->nMessage == message;
            if (sameMessage && e->nCode == code && id >= e->nID && id <= e->nLastID)
                return e;
        }
    }
    return nullptr;
}

BOOL CCmdTarget::OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) {
    UINT message = WM_COMMAND;
    UINT code = UINT(nCode);
    // MAKELONG(code, WM_NOTIFY) splits into WM_NOTIFY and code; a plain code below 0x10000 has
    // high word 0 and becomes WM_COMMAND. The update code must stay whole to match its entries.
    if (nCode != CN_UPDATE_COMMAND_UI) {
        message = HIWORD(UINT(nCode));
        code = LOWORD(UINT(nCode));
        if (message == 0)
            message = WM_COMMAND;
    }
    const AFX_MSGMAP_ENTRY* entry = FindMessageEntry(GetMessageMap(), message, code, nID);
    if (!entry)
        return FALSE;
    if (pHandlerInfo) {
        pHandlerInfo->pTarget = this;
        pHandlerInfo->pEntry = entry;
        return TRUE;
    }
    AFX_MSGCALL call;
    call.message = message;
    call.nID = nID;
    call.pExtra = pExtra;
    return entry->pfn(this, call);
}

void CCmdTarget::BeginWaitCursor() {
    AfxGetWindowSide().BeginWaitCursor();
}

void CCmdTarget::EndWaitCursor() {
    AfxGetWindowSide().EndWaitCursor();
}

void CCmdTarget::RestoreWaitCursor() {
    // The wait cursor stays until its end; nothing to bring back.
}
