// The row of buttons that both toolbar classes show: their commands, images and states, their
// places, their painting, and their update from the commands' handlers. Internal to the toolbars.
#pragma once

#include "platform/core/strings/String.h"
#include "platform/ui/controls/ImageList.h"
#include "platform/ui/toolbars/internal/ToolTips.h"
#include "platform/ui/tooltips/TooltipManager.h"
#include "platform/ui/windows/UiTypes.h"

#include <vector>

class CCmdTarget;
class CDC;
class CMFCToolBarImages;
class CWnd;

// Button styles (GetButtonStyle): the kind in the low byte, the state above it.
constexpr UINT TBBS_BUTTON = 0x0000;
constexpr UINT TBBS_SEPARATOR = 0x0001;
constexpr UINT TBBS_CHECKBOX = 0x0002;
constexpr UINT TBBS_GROUP = 0x0004;
constexpr UINT TBBS_CHECKGROUP = TBBS_GROUP | TBBS_CHECKBOX;
constexpr UINT TBBS_CHECKED = 0x0100;
constexpr UINT TBBS_PRESSED = 0x0200;
constexpr UINT TBBS_DISABLED = 0x0400;
constexpr UINT TBBS_INDETERMINATE = 0x0800;
constexpr UINT TBBS_HIDDEN = 0x1000;

class ButtonStrip {
public:
    struct Button {
        UINT id = 0;
        UINT style = TBBS_BUTTON;
        int image = -1;
    };

    std::vector<Button> buttons;
    CSize buttonSize{23, 22};
    CSize imageSize{16, 15};
    CRect borders;
    CImageList images;
    // When set, the pictures are drawn from here instead (a feature-pack bar's own strip, which
    // the program may refill at run time).
    CMFCToolBarImages* pictures = nullptr;

    // The images of a bitmap resource, imageSize wide each.
    bool LoadImages(UINT bitmapId);
    // Buttons of the commands, 0 a separator; the images in order of the buttons.
    void SetButtons(const UINT* ids, int count);
    // The toolbar resource of the id: its buttons, its image size and the bitmap of that id.
    bool Load(UINT toolbarId);

    CSize Size(bool horizontal) const;
    CRect ItemRect(int index, bool horizontal) const;
    int HitTest(CPoint point, bool horizontal) const;
    int CommandToIndex(UINT id) const;
    bool Enabled(int index) const;
    void Paint(CDC* dc, const CRect& client, bool horizontal, int hot, int pressed) const;
    // Runs the buttons' update handlers along target's route; true when a state changed.
    bool Update(CCmdTarget* target, BOOL disableIfNoHandler);

    // ---- the bar's input: both toolbar classes hand their mouse messages here ----
    int hot = -1;     // the button under the mouse
    int pressed = -1; // the button the left button went down on
    // The tip of the hot button (with CBRS_TOOLTIPS), from a tooltip of this kind.
    ToolBarTips::BarTip tip;
    UINT tipKind = AFX_TOOLTIP_TYPE_DEFAULT;
    // barStyle: the bar's CBRS_ styles (tooltips, fly-by prompts).
    void SetHot(CWnd* bar, int index, DWORD barStyle, bool horizontal);
    void MouseDown(CWnd* bar, CPoint point, DWORD barStyle, bool horizontal);
    // A release over the button pressed sends its command to receiver.
    void MouseUp(CWnd* bar, CPoint point, bool horizontal, CWnd* receiver);
    void MouseMove(CWnd* bar, CPoint point, DWORD barStyle, bool horizontal);
    // The tooltip's request for its text: an owner that is no frame (a dialog, a pane) gives the
    // tip itself when it handles TTN_NEEDTEXT, asked with the hot button's command as the tool's
    // id; else the command's string does. True when the request was answered.
    bool AnswerTip(CWnd* owner, LPARAM notification);
    // The bar's leave timer: the mouse has gone.
    void LeaveCheck(CWnd* bar, DWORD barStyle, bool horizontal);
    void PaintBar(CWnd* bar, bool horizontal) const;
};
