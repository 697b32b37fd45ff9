// What the font chooser and its row painter read of the program: the font catalogue, the
// installed TrueType faces, the letters selected in the active editing view and the view's unit.
// The program answers from the application; tests answer from their own catalogue.
#pragma once

#include "platform/core/collections/TypedArrays.h"

class CFontCatalogue;
class CTTFontList;

class IFontChooserSource {
public:
    virtual ~IFontChooserSource() = default;
    // Null while there are no fonts.
    virtual const CFontCatalogue* Catalogue() = 0;
    virtual CTTFontList* Faces() = 0;
    // The codes of the letters selected in the active editing view (none without a view).
    virtual void GetSelectedTextLetters(CWordArray& codes) = 0;
    // The active view's unit: 0 millimetres, 1 inches.
    virtual int GetViewUnit() = 0;

protected:
    IFontChooserSource() = default;
    IFontChooserSource(const IFontChooserSource&) = default;
    IFontChooserSource& operator=(const IFontChooserSource&) = default;
};
