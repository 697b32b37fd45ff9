// CMatrixToolTipCtrl: the tip over the character table of the text and monogram text dialogs. It
// shows the one character under the mouse, enlarged to 50 points, and asks its dialog which one
// that is.
#pragma once

#include "platform/core/strings/String.h"
#include "platform/gdi/objects/Font.h"
#include "platform/ui/controls/ToolTipCtrl.h"

#include <variant>

// What the tip asks the dialog that owns it.
class IMatrixCharOwner {
public:
    virtual ~IMatrixCharOwner() = default;
    // The code in the dialog's character table under the mouse; 0 outside the table.
    virtual UINT GetMatrixCharAtCursor() = 0;

protected:
    IMatrixCharOwner() = default;
    IMatrixCharOwner(const IMatrixCharOwner&) = default;
    IMatrixCharOwner& operator=(const IMatrixCharOwner&) = default;
};

class CMatrixToolTipCtrl : public CToolTipCtrl {
public:
    CMatrixToolTipCtrl() = default;
    ~CMatrixToolTipCtrl() override;

    // The table's face at 50 points becomes the tip's font; a tip on show is measured anew.
    void SetMatrixFont(LOGFONT lf);
    // The owner: kind 1 the monogram text dialog, 0 the text dialog.
    void SetOwner(int kind, IMatrixCharOwner* owner) {
        m_nOwnerKind = kind;
        m_pOwnerDlg = owner;
    }
    int GetOwnerKind() const { return m_nOwnerKind; }
    CFont& GetMatrixFont() { return m_Font; }

    // What a code is drawn as: a symbol font's one byte (the low 8 bits), else one UTF-16 unit
    // (the low 16 bits).
    static std::variant<char, WCHAR> CharOfCode(UINT code, BYTE charSet);

protected:
    afx_msg void OnPaint();
    afx_msg BOOL OnEraseBkgnd(CDC* dc);

    CFont m_Font;
    int m_nOwnerKind = 0;
    IMatrixCharOwner* m_pOwnerDlg = nullptr;

    DECLARE_MESSAGE_MAP()
};
