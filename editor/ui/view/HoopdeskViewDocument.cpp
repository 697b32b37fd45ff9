// What the document's services read of the view: the stitch-point edit, the look of the
// stitches and the selection's TrueType face.
#include "editor/ui/view/HoopdeskView.h"

#include "editor/model/lettering/EmbMText.h"
#include "editor/model/objects/stitchdata/EmbOne.h"

CEmbOne* CHoopdeskView::GetStitchEditObject() const {
    return dynamic_cast<CEmbOne*>(m_pEditObj);
}

// The stitches draw their feeds, as every object's own drawing does; the realistic look takes
// the application's screen values or, on paper, the print settings' values.
CStitchDrawOptions CHoopdeskView::GetStitchDrawOptions(BOOL printing) const {
    CStitchDrawOptions options;
    options.bShowFeeds = 1;
    if (printing) {
        const CPrintSettings settings = m_pFrame->GetPrintSettings();
        options.bRealistic = settings.bReal;
        options.fThreadWidth = float(settings.nRPLineWidth);
        options.nContrast = settings.nRPContrast;
        options.nBrightness = settings.nRPBrightness;
    } else {
        int width = 5, contrast = 5, brightness = 5;
        m_pFrame->GetRealisticValues(width, contrast, brightness);
        options.bRealistic = m_nDisplayMode == 2 ? 1 : 0;
        options.fThreadWidth = float(width);
        options.nContrast = contrast;
        options.nBrightness = brightness;
    }
    return options;
}

int CHoopdeskView::GetSelectionFont(LOGFONT* font) const {
    if (m_SelectList.IsEmpty())
        return 0;
    int id = 0;
    LOGFONT face{};
    if (dynamic_cast<CEmbMText*>(static_cast<CObject*>(m_SelectList.GetHead()))) {
        if (GetSelectionMonogramFont(id, face) && font)
            *font = face;
        return 2;
    }
    if (GetSelectionTextFont(id, face) && font)
        *font = face;
    return 1;
}
