// CFont: a logical font (LOGFONT). The face is looked up among the installed fonts when it is
// drawn with; a face that is not installed falls back to the nearest installed one.
#pragma once

#include "platform/core/strings/String.h"
#include "platform/gdi/objects/GdiObject.h"

class CDC;

class CFont : public CGdiObject {
    DECLARE_DYNAMIC(CFont)
public:
    static CFont* FromHandle(HFONT handle);
    operator HFONT() const { return static_cast<HFONT>(m_hObject); }

    BOOL CreateFontIndirect(const LOGFONT* logFont);
    BOOL CreateFontIndirect(const LOGFONTW* logFont);
    BOOL CreateFont(int height, int width, int escapement, int orientation, int weight, BYTE italic,
                    BYTE underline, BYTE strikeOut, BYTE charSet, BYTE outPrecision, BYTE clipPrecision,
                    BYTE quality, BYTE pitchAndFamily, LPCTSTR faceName);
    // A font of pointSize tenths of a point on dc (the screen when null), its height converted to
    // dc's logical units.
    BOOL CreatePointFont(int pointSize, LPCTSTR faceName, CDC* dc = nullptr);
    BOOL CreatePointFontIndirect(const LOGFONT* logFont, CDC* dc = nullptr);

    int GetLogFont(LOGFONT* logFont) const;
};

HFONT CreateFontIndirect(const LOGFONT* logFont);

// The installed face that text in faceName is drawn with (faceName itself when installed).
CString ResolveFontFace(const CString& faceName);

// Adds the fonts of a font file for this process (the flags are FR_PRIVATE; fonts are never added
// for other processes here): the number of faces added, 0 when the file holds none or cannot be
// read. Adding a file again adds nothing and counts its faces again.
int AddFontResourceEx(LPCTSTR path, DWORD flags, void* reserved);
// Takes back what AddFontResourceEx added from that path; FALSE when nothing was.
BOOL RemoveFontResourceEx(LPCTSTR path, DWORD flags, void* reserved);
// TRUE when text in that face is drawn with the face itself (it is installed or added).
BOOL IsFontFaceInstalled(LPCTSTR faceName);
