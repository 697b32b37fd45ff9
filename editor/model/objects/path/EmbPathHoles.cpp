// The holes of an outline object: a closed outline can own other closed outlines, and its region
// is then sewn around them. Neither link owns the other object.
#include "editor/model/objects/path/EmbPath.h"

#include <algorithm>
#include <vector>

namespace {

template <class Each> void ForEachPath(const CObList& list, Each each) {
    for (POSITION pos = list.GetHeadPosition(); pos;) {
        CObject* object = list.GetNext(pos);
        if (object && object->IsKindOf(RUNTIME_CLASS(CEmbPath)))
            each(static_cast<CEmbPath*>(object));
    }
}

} // namespace

void CEmbPath::SetDoughnut(const CObList& holes) {
    ForEachPath(holes, [&](CEmbPath* hole) {
        // A hole already listed keeps its owner pointer as it is.
        if (!m_Holes.Find(hole)) {
            m_Holes.AddTail(hole);
            hole->m_pOwner = this;
        }
    });
    InvalidateLineFigure();
    InvalidateAllStitches();
}

void CEmbPath::ClearDoughnut(const CObList& holes) {
    ForEachPath(holes, [&](CEmbPath* hole) {
        if (const POSITION pos = m_Holes.Find(hole))
            m_Holes.RemoveAt(pos);
        hole->m_pOwner = nullptr;
    });
    InvalidateLineFigure();
    InvalidateAllStitches();
}

CEmbPath* CEmbPath::GetDoughnutRoot() {
    // Iterative, so that a damaged chain of owners cannot recurse without end.
    CEmbPath* root = this;
    for (int depth = 0; root->m_pOwner && depth < 0x10000; ++depth)
        root = root->m_pOwner;
    return root;
}

void CEmbPath::GetDoughnutHoles(CObList& list) {
    for (POSITION pos = m_Holes.GetHeadPosition(); pos;)
        list.AddTail(m_Holes.GetNext(pos));
}

void CEmbPath::GetDoughnutMembers(CObList& list) {
    std::vector<const CEmbPath*> expanding{this};
    CollectMembers(list, expanding);
}

void CEmbPath::CollectMembers(CObList& list, std::vector<const CEmbPath*>& expanding) {
    for (POSITION pos = m_Holes.GetHeadPosition(); pos;) {
        CEmbPath* hole = static_cast<CEmbPath*>(m_Holes.GetNext(pos));
        if (!list.Find(hole))
            list.AddTail(hole);
        // A family that loops back on itself is not walked round again.
        if (hole->HasDoughnutHoles() && std::find(expanding.begin(), expanding.end(), hole) == expanding.end()) {
            expanding.push_back(hole);
            hole->CollectMembers(list, expanding);
            expanding.pop_back();
        }
    }
}
