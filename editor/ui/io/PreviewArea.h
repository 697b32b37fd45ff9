// The preview area of the preview dialogs: a control of the dialog's layout that paints what its
// dialog draws into it, and the drawing of a design scaled into such an area.
#pragma once

#include "platform/ui/windows/Wnd.h"

#include <functional>

class CColData;
class CDC;
class CMorvSew;

class CPreviewArea : public CWnd {
public:
    // Called with the area's device context and client rectangle on every paint.
    std::function<void(CDC*, const CRect&)> m_Paint;

protected:
    afx_msg void OnPaint();
    afx_msg BOOL OnEraseBkgnd(CDC* dc);
    DECLARE_MESSAGE_MAP()
};

// Draws the design into the client rectangle on white, its extent as large as fits (margin: the
// pixels of the side the mapping leaves free); string emptyId centred on white for a design
// without stitches, string 3000 for an empty extent. FALSE when nothing but a message was drawn.
BOOL DrawStitchPreview(CDC* dc, const CRect& client, const CMorvSew& design, CColData* colData, int margin,
                       BOOL outline);
