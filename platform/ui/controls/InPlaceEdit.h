// CInPlaceEdit: an edit box opened over a part of a window to edit a name in place (a list's
// label, a cell's name). Enter, or the focus leaving it, ends the edit with the text typed; Escape
// cancels it. Its keys go straight to the box, before any accelerator or dialog key: Delete
// deletes text, Ctrl+A selects it, not the designs of the window beneath.
// The box is destroyed before its owner hears how it ended, so the owner may open it again there.
#pragma once

#include "platform/ui/controls/Edit.h"

#include <functional>
#include <memory>

class CInPlaceEdit : public CEdit {
public:
    CInPlaceEdit();
    ~CInPlaceEdit() override;

    // Opens the box (child id 1 of parent) at the rectangle with the text selected, and gives it
    // the focus; an open box is cancelled first. ended hears, once, the text typed, or null when
    // cancelled.
    BOOL Open(CWnd* parent, const RECT& rect, const CString& text, std::function<void(const CString* text)> ended);
    // Ends the open edit: cancelled as by Escape, or kept as by Enter.
    void End(bool cancel);
    BOOL IsOpen() const { return m_hWnd != nullptr; }

private:
    class Keys;
    std::function<void(const CString* text)> m_Ended;
    // Lives while the object does: a deferred end checks it.
    std::shared_ptr<int> m_pAlive;
};
