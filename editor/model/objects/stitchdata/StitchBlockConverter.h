// CStitchBlockConverter: stitch data read back into punched objects through Blockconv, one punched
// object per colour part, and the pattern-keeping scale of a stitch-data object built on it. A
// small working object made on the caller's stack for one operation.
#pragma once

#include "editor/model/objects/stitchdata/ColorParts.h"
#include "editor/model/services/DesignServices.h"

#include "makerlibs/blockconv/Blockconv.h"
#include "stitch/patterns/StampInfo.h"

#include "platform/core/base/Rect.h"
#include "platform/core/base/Types.h"

#include <memory>
#include <vector>

class CEmbOne;
class CEmbPunch;
class CHoopdeskView;
class CSew;

class CStitchBlockConverter {
public:
    // The progress messages of the rescale and the frame's task code for it.
    static constexpr DWORD ProgressBegin = 5121;
    static constexpr DWORD ProgressRange = 5122;
    static constexpr DWORD ProgressPos = 5123;
    static constexpr DWORD ProgressEnd = 5124;
    static constexpr int ProgressTask = 8;
    // "The stitches cannot be converted" (satin segments, or a block the converter cannot use).
    static constexpr UINT MessageCannotConvert = 662;

    explicit CStitchBlockConverter(const CDesignServices& services);

    // The input records of the stitches (object coordinates, feeds included, as the colour list
    // counts them): a colour change at each part's first segment after the first part, a
    // stitch's points, a feed's points but its first. Satin segments show message 662 and give
    // FALSE.
    BOOL BuildStitchInput(const CSew& stitches, const CColorList& colors, std::vector<SStitchToConvert>* input);
    // One punched object per colour part of the block records, appended to result. A record of
    // a kind outside the table frees the records, shows message 662 and gives FALSE; the objects
    // already made are left in result for the caller to drop.
    BOOL BuildPunchObjects(STBBlockList& blocks, const CColorList& colors,
                           std::vector<std::unique_ptr<CEmbPunch>>* result);
    // Converts the object's stitches (with an identity placement) to blocks and stamp areas,
    // scales them about the centre and sews them again: the stitch spacing and pattern scale
    // stay as they were. FALSE, with the object unchanged, when the stitches cannot be converted.
    // Progress goes to the frame under task code 8 and ends on every exit.
    BOOL RescaleStitchObject(CEmbOne* object, int cx, int cy, float sx, float sy);

    // The document's stitch-to-block command on the view's selection of stitch-data objects:
    // the parameter dialog, then every object read into punched objects, which replace it as one
    // undo step. FALSE, the design untouched and everything built freed, on Cancel, for a
    // selection holding anything but stitch-data objects, and when an object cannot be read.
    // Lives with the view (the editing view's library), which it edits.
    BOOL ConvertSelection(CHoopdeskView& view);
    // The same after the dialog, with its parameter record.
    BOOL ConvertSelection(CHoopdeskView& view, const SStitchToBlockParams& params);
    // The punched objects of one stitch-data object as it lies in the design (its placement
    // applied), appended to result. FALSE as BuildStitchInput and BuildPunchObjects give it.
    BOOL ConvertObject(CEmbOne& object, const SStitchToBlockParams& params,
                       std::vector<std::unique_ptr<CEmbPunch>>* result);

    // One stamp area's outline cut into pieces that fit a 1024 x 1024 box, each a stamp centred on
    // its piece's box (its points moved to the box's middle), appended to stamps.
    static void CutStampArea(const STBPoints& list, std::vector<CStampInfo>& stamps);

    // Per colour part, 1 when the part has stamp areas; parts beyond the end count as 0.
    std::vector<BYTE> m_StampFlags;

private:
    void JoinRect(CRect& partRect, const CRect& rect);

    CDesignServices m_Services;
    BOOL m_bFirstRect = TRUE;
};
