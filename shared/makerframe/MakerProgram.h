// What a maker program's windows ask of its application: the settings kept under the edition's
// key, the pictures of its resource library, its edition and whether the frame shows the splash.
// The application implements it and hands it to its frame, view and dialogs, which so need
// neither the application's class nor the process's application object.
#pragma once

#include "platform/core/base/Types.h"
#include "platform/core/strings/String.h"
#include "platform/framework/UiTypes.h"

class IMakerProgram {
public:
    virtual ~IMakerProgram() = default;

    virtual int ProfileInt(LPCTSTR section, LPCTSTR entry, int fallback) = 0;
    virtual void StoreProfileInt(LPCTSTR section, LPCTSTR entry, int value) = 0;
    virtual CString ProfileString(LPCTSTR section, LPCTSTR entry, LPCTSTR fallback) = 0;
    virtual void StoreProfileString(LPCTSTR section, LPCTSTR entry, LPCTSTR value) = 0;

    // The resource library's own cursor and icon (null when it has none), a system cursor.
    virtual HCURSOR ResourceCursor(UINT id) const = 0;
    virtual HCURSOR StandardCursor(LPCTSTR name) const = 0;
    virtual HICON ResourceIcon(UINT id) const = 0;

    // The edition's language (English when the resource library names none) and brand.
    virtual int Language() const = 0;
    virtual BOOL Partner() const = 0;
    // The splash while the frame first shows (the scripted sessions start without it).
    virtual BOOL ShowsSplash() const = 0;

protected:
    IMakerProgram() = default;
    IMakerProgram(const IMakerProgram&) = default;
    IMakerProgram& operator=(const IMakerProgram&) = default;
};
