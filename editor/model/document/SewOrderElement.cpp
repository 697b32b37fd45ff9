// The stitches and presence of one sewing-order element, by the object's class.
#include "editor/model/services/SewOrderElement.h"

#include "editor/model/lettering/EmbText.h"
#include "editor/model/lettering/Letter.h"
#include "editor/model/objects/path/EmbPath.h"
#include "editor/model/objects/punch/EmbPunch.h"
#include "editor/model/objects/stitchdata/EmbOne.h"
#include "stitch/expander/Expander2Enums.h"

// A text has two parts per letter, the even one for the region and the odd one for the line: part
// 5 is the line of letter 2. The letters are prepared before they are counted, and a text without
// letters gives null, as does an object of no class handled here.
CSew* CSewOrderElement::GetSew() const {
    if (auto* text = dynamic_cast<CEmbText*>(m_pObject)) {
        text->PrepareLetters();
        if (text->GetLetterCount() == 0)
            return nullptr;
        // A negative part must not round towards letter 0.
        CLetter* letter = text->GetLetter(m_nPart < 0 ? -1 : m_nPart / 2);
        return m_nPart % 2 ? letter->GetLineStitches() : letter->GetRegionStitches();
    }
    if (auto* path = dynamic_cast<CEmbPath*>(m_pObject)) {
        if (m_nPart == 0)
            return path->GetRegionStitches(StopNone);
        if (m_nPart == 1)
            return path->GetLineStitches(StopNone);
        // Every part other than 0 and 1 ends up at the second region.
        return path->GetRegion2Stitches(StopNone);
    }
    if (auto* one = dynamic_cast<CEmbOne*>(m_pObject))
        return one->GetPartSew(m_nPart);
    // A punch has one stitch list, so the part is not looked at.
    if (auto* punch = dynamic_cast<CEmbPunch*>(m_pObject))
        return punch->GetStitches(StopNone);
    return nullptr;
}

// Uses the same part numbering as GetSew but builds no stitches. The element must have an object,
// as the last line calls it directly.
int CSewOrderElement::IsPresent() const {
    if (auto* text = dynamic_cast<CEmbText*>(m_pObject)) {
        if (text->GetLetterCount() == 0)
            return 0;
        const CLetter* letter = text->GetLetter(m_nPart < 0 ? -1 : m_nPart / 2);
        return m_nPart % 2 ? letter->IsLinePartSewn() : letter->IsRegionPartSewn();
    }
    return m_pObject->IsPartSewn(m_nPart);
}
