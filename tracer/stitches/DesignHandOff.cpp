#include "tracer/stitches/DesignHandOff.h"

#include "tracer/stitches/DesignStitches.h"

#include "charts/ColData.h"
#include "shared/EmbThreadColArray.h"
#include "stitch/model/Sew.h"
#include "stitch/model/SewSeg.h"

#include "platform/core/archive/Archive.h"
#include "platform/core/base/Exceptions.h"
#include "platform/core/files/File.h"

#include <exception>
#include <vector>

namespace DesignHandOff {

int GetDesignExtent(CDesignStitches& stitches, CRect& rect) {
    rect.SetRectEmpty();
    if (stitches.HasCache() && stitches.GetFailed())
        return 2;
    int failed = 0;
    const CSew* sew = stitches.BuildDesignSew(CDesignStitches::kNaturalScale, &failed);
    int result = 0;
    if (sew) {
        if (failed) {
            result = 2;
        } else {
            sew->GetMinRect(&rect, 1);
            result = 1;
        }
    }
    stitches.DiscardCache();
    return result;
}

void ClearHandoffColors(CEmbThreadColArray& colours) {
    colours.RemoveAll();
    colours.FreeExtra();
}

void SetColorAt(CEmbThreadColArray& colours, int index, const CEmbThreadCol& thread) {
    if (index < 0)
        AfxThrowInvalidArgException();
    CEmbThreadCol copy = thread;
    colours.SetAtGrow(index, copy);
}

int WriteDesignForHoopdesk(CDesignStitches& stitches, CArchive& ar, int scale, const CColData& colData,
                           CEmbThreadColArray& colours) {
    int failed = 0;
    const CSew* sew = stitches.BuildDesignSew(scale, &failed);
    if (!sew)
        return 0;
    int result = 0;
    try {
        if (!failed) {
            ClearHandoffColors(colours);
            std::vector<UINT> ids;
            for (int i = 0; i < sew->GetSize(); ++i) {
                const UINT id = sew->GetAt(i).GetColor();
                bool listed = false;
                for (UINT known : ids)
                    listed |= known == id;
                if (!listed) {
                    ids.push_back(id);
                    CEmbThreadCol thread = colData.GetEmbThreadCol(id);
                    colours.Add(thread);
                }
            }
            ar << WORD(colours.GetSize());
            for (INT_PTR i = 0; i < colours.GetSize(); ++i)
                colours[i].Serialize(ar);
            CSewSeg::SerialForm& form = CSewSeg::Serial(ar);
            form.m_Version = SewSegVersionThreadList;
            form.m_pColData = const_cast<CColData*>(&colData);
            form.m_pEmbThreadColArray = &colours;
            CSew written(*sew);
            written.Serialize(ar);
            ar.Flush();
            const CFile* file = ar.GetFile();
            result = file && file->GetLength() > kMaxBlockBytes ? 0 : 1;
        }
    } catch (const std::exception&) {
        // The file could not grow or a colour could not be written: nothing is handed over.
        result = 0;
    }
    ClearHandoffColors(colours);
    stitches.DiscardCache();
    return result;
}

} // namespace DesignHandOff
