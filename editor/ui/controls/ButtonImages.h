// Pictures on the buttons of the editor's dialogs: a bitmap of the resource library in the
// system's 3-D colours (freed again by ClearButtonBitmap), or one of the icons the application
// loads at start and keeps until it ends.
#pragma once

#include "platform/core/base/Types.h"
#include "platform/ui/windows/UiTypes.h"

class CButton;

// What the application answers for the icons it keeps: the icon of a resource id, null for an id
// it does not keep.
class IButtonIcons {
public:
    virtual ~IButtonIcons() = default;
    virtual HICON GetButtonIcon(UINT iconId) const = 0;

protected:
    IButtonIcons() = default;
    IButtonIcons(const IButtonIcons&) = default;
    IButtonIcons& operator=(const IButtonIcons&) = default;
};

// The bitmap becomes the button's; the one it held before is deleted.
void SetButtonBitmap(CButton* button, UINT bitmapId);
// Deletes the bitmap the button holds, if any.
void ClearButtonBitmap(CButton* button);
// The application's icon of that id (the application implements IButtonIcons); any other id leaves
// the button as it is. The icon stays the application's.
void SetButtonIcon(CButton* button, UINT iconId);
