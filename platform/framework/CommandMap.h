// The windowless part of the message maps (the window layer's MessageMap.h adds the window
// messages and the controls' notifications): the map of a class,
//
//     BEGIN_MESSAGE_MAP(CMyDoc, CDocument)
//         ON_COMMAND(ID_FILE_SAVE, &CMyDoc::OnFileSave)
//         ON_UPDATE_COMMAND_UI(ID_FILE_SAVE, &CMyDoc::OnUpdateFileSave)
//     END_MESSAGE_MAP()
//
// with DECLARE_MESSAGE_MAP() in its body, and its entries for commands, command updates and
// messages by number. Each entry holds a small invoker that unpacks the call for the handler's
// signature, so a handler of the wrong signature does not compile.
#pragma once

#include "platform/framework/CmdTarget.h"
#include "platform/framework/CmdUI.h"
#include "platform/framework/Messages.h"

#define BEGIN_MESSAGE_MAP(theClass, baseClass)                                                             \
    const AFX_MSGMAP* theClass::GetMessageMap() const { return GetThisMessageMap(); }                      \
    const AFX_MSGMAP* theClass::GetThisMessageMap() {                                                      \
        using ThisClass [[maybe_unused]] = theClass;                                                       \
        using TheBaseClass = baseClass;                                                                    \
        static const AFX_MSGMAP_ENTRY messageEntries_[] = {

#define END_MESSAGE_MAP()                                                                                  \
    {0, 0, 0, 0, nullptr, nullptr}                                                                         \
    }                                                                                                      \
    ;                                                                                                      \
    static const AFX_MSGMAP messageMap_ = {&TheBaseClass::GetThisMessageMap, &messageEntries_[0]};         \
    return &messageMap_;                                                                                   \
    }

// A message by number, or a registered message by the variable that holds its number; the
// handler is LRESULT (WPARAM, LPARAM).
#define ON_MESSAGE(message, memberFxn)                                                                     \
    {UINT(message), 0, 0, 0, nullptr,                                                                      \
     [](CCmdTarget* t_, AFX_MSGCALL& c_) -> BOOL {                                                         \
         c_.result = (static_cast<ThisClass*>(t_)->*(memberFxn))(c_.wParam, c_.lParam);                    \
         return TRUE;                                                                                      \
     }},
#define ON_REGISTERED_MESSAGE(messageVariable, memberFxn)                                                  \
    {0, 0, 0, 0, &(messageVariable),                                                                       \
     [](CCmdTarget* t_, AFX_MSGCALL& c_) -> BOOL {                                                         \
         c_.result = (static_cast<ThisClass*>(t_)->*(memberFxn))(c_.wParam, c_.lParam);                    \
         return TRUE;                                                                                      \
     }},

// Commands (menus, accelerators, buttons): void () handlers, or UINT (id) for ranges; the _EX
// forms answer FALSE to let the command go on along its route.
#define AFX_CMD_ENTRY(message, code, id, lastId, ...)                                                      \
    {UINT(message), UINT(code), UINT(id), UINT(lastId), nullptr,                                          \
     [](CCmdTarget* t_, [[maybe_unused]] AFX_MSGCALL& c_) -> BOOL {                                        \
         [[maybe_unused]] auto* p_ = static_cast<ThisClass*>(t_);                                          \
         __VA_ARGS__;                                                                                      \
     }},
#define ON_COMMAND(id, memberFxn) AFX_CMD_ENTRY(WM_COMMAND, CN_COMMAND, id, id, (p_->*(memberFxn))(); return TRUE)
#define ON_COMMAND_EX(id, memberFxn) AFX_CMD_ENTRY(WM_COMMAND, CN_COMMAND, id, id, return (p_->*(memberFxn))(c_.nID))
#define ON_COMMAND_RANGE(id, lastId, memberFxn)                                                            \
    AFX_CMD_ENTRY(WM_COMMAND, CN_COMMAND, id, lastId, (p_->*(memberFxn))(c_.nID); return TRUE)
#define ON_COMMAND_EX_RANGE(id, lastId, memberFxn)                                                         \
    AFX_CMD_ENTRY(WM_COMMAND, CN_COMMAND, id, lastId, return (p_->*(memberFxn))(c_.nID))
#define AFX_UPDATE_BODY(memberFxn)                                                                         \
    auto* ui_ = static_cast<CCmdUI*>(c_.pExtra);                                                           \
    (p_->*(memberFxn))(ui_);                                                                               \
    const BOOL handled_ = !ui_->m_bContinueRouting;                                                        \
    ui_->m_bContinueRouting = FALSE;                                                                       \
    return handled_
#define ON_UPDATE_COMMAND_UI(id, memberFxn)                                                                \
    AFX_CMD_ENTRY(WM_COMMAND, CN_UPDATE_COMMAND_UI, id, id, AFX_UPDATE_BODY(memberFxn))
#define ON_UPDATE_COMMAND_UI_RANGE(id, lastId, memberFxn)                                                  \
    AFX_CMD_ENTRY(WM_COMMAND, CN_UPDATE_COMMAND_UI, id, lastId, AFX_UPDATE_BODY(memberFxn))
