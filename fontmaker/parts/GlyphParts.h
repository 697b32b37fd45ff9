// What the font maker's windows ask of the two objects above them. IGlyphProgram: the values of
// the application (the shared font maker values, the colour data, the documents folder, and the
// settings and pictures every maker program gives); the application implements it and hands it
// to its frame and view, which hand it on to their dialogs. IGlyphFrame: what the view, its
// dialogs and the tools ask of the main frame (the stitch preview, the ribbon's slider, grid
// combo and punch gallery, the status bar); the frame implements it.
#pragma once

#include "shared/makerframe/MakerProgram.h"

#include "platform/core/base/Types.h"
#include "platform/core/strings/String.h"

class CColData;
struct FontMakerValues;

class IGlyphProgram : public virtual IMakerProgram {
public:
    virtual FontMakerValues& Values() = 0;
    virtual CColData& ColorData() = 0;
    // The edition's documents folder of the maker programs.
    virtual BOOL GetDocumentsFolder(CString& folder) const = 0;
};

class IGlyphFrame {
public:
    virtual ~IGlyphFrame() = default;

    virtual void InvalidatePreview() = 0;
    virtual void SetTemplateSlider(int position) = 0;
    // The grid interval combo's chosen entry (-1: none).
    virtual int GridIntervalEntry() const = 0;
    virtual void SetGridIntervalEntry(int index) = 0;
    // The status bar's text (a tooltip's first part); without one the idle prompt.
    virtual void SetStatusInfo(const CString& text) = 0;
    virtual void SetStatusInfo() = 0;
    virtual void ShowGalleryItemImage(UINT id, int item, int first, int outside) = 0;

protected:
    IGlyphFrame() = default;
    IGlyphFrame(const IGlyphFrame&) = default;
    IGlyphFrame& operator=(const IGlyphFrame&) = default;
};
