/*
 * Measures the finished design and writes it out for the editor. Both tasks ask CDesignStitches
 * for its stitch list, check for a null list and a raised failure flag, and drop the kept list
 * once they have used it. The writing one first gathers the threads, then stores their count, the
 * threads and the stitches, in that order.
 */
#include "tracer/stitches/DesignHandOff.h"

#include "tracer/stitches/DesignStitches.h"

#include "charts/BasicColors.h"
#include "charts/ColData.h"
#include "charts/EmbThreadColArray.h"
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
    // A kept list already marked as failed answers 2 without a new build.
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
    // The copy keeps the value valid even if thread refers to an element of this same list, whose
    // storage may move when it grows.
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
            // A colour the database does not know goes over as "not defined", as the editor
            // would read it; the rest of the design still goes.
            CSew written(*sew);
            // Runs parallel to colours, so each thread goes over once: segments of colours 3, 5, 3
            // give two threads, and all unknown colours share one entry.
            std::vector<UINT> ids;
            for (int i = 0; i < written.GetSize(); ++i) {
                CSewSeg seg = written.GetAt(i);
                UINT id = seg.GetColor();
                CEmbThreadCol thread = colData.GetEmbThreadCol(id);
                if (thread.GetID() != id) {
                    id = BasicColors::NotDefinedID;
                    thread = colData.GetEmbThreadCol(id);
                    seg.SetColor(id);
                    written.SetAt(i, seg);
                }
                bool listed = false;
                for (UINT known : ids)
                    listed |= known == id;
                if (!listed) {
                    ids.push_back(id);
                    colours.Add(thread);
                }
            }
            ar << WORD(colours.GetSize());
            for (INT_PTR i = 0; i < colours.GetSize(); ++i)
                colours[i].Serialize(ar);
            // The form tells the segments how to store themselves, so it is filled before
            // Serialize, and colours must stay filled until that returns.
            CSewSeg::SerialForm& form = CSewSeg::Serial(ar);
            form.m_Version = SewSegVersionThreadList;
            form.m_pColData = const_cast<CColData*>(&colData);
            form.m_pEmbThreadColArray = &colours;
            written.Serialize(ar);
            // Buffered bytes have to reach the file before its length is compared; exactly 256 MiB
            // still passes.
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
