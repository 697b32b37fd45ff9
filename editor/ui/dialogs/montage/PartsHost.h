// What the drawing-parts objects and the face montage reach of the program: its language, its
// list of face panels, its profile, its face fonts, its montage switches and the design's
// background colour. The application's assembly implements it; the tests give their own.
#pragma once

#include "editor/ui/parts/PartInterfaces.h"

#include "platform/core/strings/String.h"
#include "platform/gdi/objects/GdiTypes.h"

#include <functional>

class CFaceFonts;

// The montage's switches, kept while the program runs and never saved.
struct CMontageSettings {
    // A change of number, size or place of a paired part applies to its pair too.
    BOOL symmetric = TRUE;
    // The chooser's cells show the whole face with the candidate part.
    BOOL wholeFace = TRUE;
};

class IPartsHost {
public:
    virtual ~IPartsHost() = default;
    // The user-interface language id (1041 in the Japanese edition).
    virtual int LanguageId() const = 0;
    // The first panel of the program's list that matches; null when none does.
    virtual IFacePanel* FindPanel(const std::function<bool(IFacePanel&)>& match) = 0;
    // Appends a panel to the list, which owns it from then on.
    virtual void AddPanel(IFacePanel* panel) = 0;
    // The profile of the program, by section and key.
    virtual CString ReadProfileText(LPCTSTR section, LPCTSTR key) = 0;
    virtual int ReadProfileNumber(LPCTSTR section, LPCTSTR key, int defaultValue) = 0;
    virtual void WriteProfileText(LPCTSTR section, LPCTSTR key, LPCTSTR value) = 0;
    // The face fonts the program installed at start-up.
    virtual const CFaceFonts& FaceFonts() const = 0;
    virtual CMontageSettings& MontageSettings() = 0;
    // The design's background colour index (the page's colour in the drawing layer's default
    // palette of twenty colours).
    virtual int BackgroundColorIndex() = 0;
};
