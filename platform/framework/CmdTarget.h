// CCmdTarget: the base of every object that receives commands and messages through a message
// map. A class lists what it handles in a map (MessageMap.h); a message or command is looked up
// in the map of the object's class, then of its base classes, and the first entry that matches
// calls its handler.
#pragma once

#include "platform/core/base/Object.h"
#include "platform/framework/Messages.h"
#include "platform/framework/UiTypes.h"

class CCmdTarget;

// A message or command on its way to a handler; each map entry's invoker unpacks it for the
// handler's own signature and leaves the handler's answer in result.
struct AFX_MSGCALL {
    UINT message = 0;
    WPARAM wParam = 0;
    LPARAM lParam = 0;
    UINT nID = 0;
    void* pExtra = nullptr;
    LRESULT result = 0;
};
// FALSE when the handler declines (the command goes on along its route).
using AFX_PINVOKE = BOOL (*)(CCmdTarget* target, AFX_MSGCALL& call);

struct AFX_MSGMAP_ENTRY {
    UINT nMessage; // the window message; WM_COMMAND or WM_NOTIFY (or their reflected forms) for commands
    UINT nCode;    // the notification or command code
    UINT nID;      // first control or command id
    UINT nLastID;  // last id of a range
    const UINT* pRegistered; // a registered message: the variable that holds its number
    AFX_PINVOKE pfn;
};

struct AFX_MSGMAP {
    const AFX_MSGMAP* (*pfnGetBaseMap)();
    const AFX_MSGMAP_ENTRY* lpEntries;
};

// Filled when OnCmdMsg is only asked whether a handler exists.
struct AFX_CMDHANDLERINFO {
    CCmdTarget* pTarget;
    const AFX_MSGMAP_ENTRY* pEntry;
};

// What a WM_NOTIFY handler receives through OnCmdMsg's pExtra.
struct AFX_NOTIFY {
    LRESULT* pResult;
    NMHDR* pNMHDR;
};

class CCmdTarget : public CObject {
    DECLARE_DYNAMIC(CCmdTarget)
public:
    CCmdTarget() = default;
    ~CCmdTarget() override = default;

    // Handles a command (nCode CN_COMMAND, or a control's notification code; for WM_NOTIFY
    // MAKELONG(code, WM_NOTIFY)) or a command update (CN_UPDATE_COMMAND_UI with a CCmdUI in
    // pExtra) from this object's maps. With pHandlerInfo it only says whether a handler exists.
    // Derived classes extend the route (a view passes on to its document, and so on).
    virtual BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo);

    // The wait cursor while a long operation runs; calls nest.
    void BeginWaitCursor();
    void EndWaitCursor();
    void RestoreWaitCursor();

    static const AFX_MSGMAP* GetThisMessageMap();
    virtual const AFX_MSGMAP* GetMessageMap() const;

    // The first entry of the map chain that takes the message (for windows: nCode and nID 0).
    static const AFX_MSGMAP_ENTRY* FindMessageEntry(const AFX_MSGMAP* map, UINT message, UINT code, UINT id);
};

// The marker of handler declarations, as the framework writes them.
#define afx_msg

// In the body of a class with its own message map (see MessageMap.h).
#define DECLARE_MESSAGE_MAP()                                                                              \
protected:                                                                                                 \
    static const AFX_MSGMAP* GetThisMessageMap();                                                          \
    const AFX_MSGMAP* GetMessageMap() const override;
