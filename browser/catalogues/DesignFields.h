// The facts both catalogues report about a design, each read from the list item in one place and
// turned into text one way: lengths in the browser's unit, the folder without its final
// separator, the five design texts and the thread colours' names and descriptions.
#pragma once

#include "browser/formats/DesignListItem.h"

#include "platform/core/strings/String.h"

#include <array>
#include <vector>

class CColData;

// What the text forms depend on outside the item.
struct DesignFieldContext {
    const CColData* colData = nullptr;
    BOOL metric = TRUE; // the frame's unit: millimetres, else inches
    BOOL japaneseEdition = FALSE;
};

// The header texts of the facts, from the resource library (500, 504, 505, 516, 517, 501, 509 to
// 513, 514, 515), and the inch unit text 632 of the HTML cards.
struct CatalogueTexts {
    CString fileName, width, height, stitches, colours, folder;
    std::array<CString, 5> designTexts;
    CString colourNames, colourDescriptions;
    CString inchUnit;
};
// The texts as the resource library holds them.
CatalogueTexts LoadCatalogueTexts();

// Tenths of a millimetre as "%3.1f" millimetres or "%3.2f" inches, no unit.
CString FormatDesignLength(int tenths, BOOL metric);
// The folder without its final character when it is longer than three characters.
CString CatalogueFolderText(const CString& folder);
// Whether the numbers are known: a design with a stitch segment, or a PEN design.
BOOL HasDesignValues(const DesignListItem& item);
// The five design texts; empty without PES information that holds them.
std::array<CString, 5> DesignTexts(const DesignListItem& item);

struct ThreadField {
    UINT id = 0;
    CString name;        // the machine colour name
    CString description; // chart " #" code, or the name for the special ids 100 to 104
};
// One entry per colour in sewing order; none when the colour count is negative.
std::vector<ThreadField> ThreadFields(const DesignListItem& item, const DesignFieldContext& context);
