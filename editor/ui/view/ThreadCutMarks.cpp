#include "editor/ui/view/ThreadCutMarks.h"

#include "editor/model/lettering/EmbText.h"
#include "editor/model/objects/base/EmbObj.h"

#include "stitch/model/Sew.h"

#include <optional>

namespace {

// Whether the segment has the needle point it ends on (a damaged list may hold fewer).
bool ThreadCutHasEndPoint(const CSewSeg& seg) {
    const int n = seg.GetRep()->m_Points.GetSize();
    const SewSegType type = seg.GetType();
    return n >= (type == SewSegSatin11 || type == SewSegSatin21 ? 2 : 1);
}

} // namespace

std::vector<CThreadCutMark> ListThreadCutMarks(const CSewOrderList& order) {
    std::vector<CThreadCutMark> marks;
    // The segment walked last: its last needle point, its cut, and whether it is the line of a
    // cut line (a blade's path, after which nothing is cut).
    struct Walked {
        CPoint last;
        bool cut = false;
        bool cutLine = false;
    };
    std::optional<Walked> previous;
    std::optional<UINT> previousColor;
    for (POSITION pos = order.GetHeadPosition(); pos;) {
        const CSewOrderElement& element = order.GetNext(pos);
        CEmbObj* object = element.m_pObject;
        if (auto* text = dynamic_cast<CEmbText*>(object); text && text->IsFrame() && text->GetLetterCount() == 0)
            continue;
        const CSew* sew = element.GetSew();
        if (!sew || sew->GetSize() == 0)
            continue;
        const UINT color = object->GetPartColor(element.m_nPart);
        const bool cutLine = element.m_nPart == 1 && object->IsCutLine();
        // A part that begins with a feed changes colour at its first needle segment.
        bool firstOfPart = true;
        for (int i = 0; i < sew->GetSize(); ++i) {
            const CSewSeg seg = sew->GetAt(i);
            if (seg.GetType() == SewSegFeed || !ThreadCutHasEndPoint(seg))
                continue;
            const bool colorChange = firstOfPart && previous && previousColor && *previousColor != color;
            firstOfPart = false;
            if (previous && previous->cut && !previous->cutLine)
                marks.push_back({previous->last, colorChange ? kThreadCutColorChangeBitmap : kThreadCutBitmap});
            previous = Walked{seg.GetEndPoint(), seg.GetCut() != 0, cutLine};
        }
        previousColor = color;
    }
    if (previous && !previous->cutLine)
        marks.push_back({previous->last, kThreadCutBitmap});
    return marks;
}
